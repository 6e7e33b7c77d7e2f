/*
 * Computes the speed profile of a route of consecutive sections and tells the state of motion at a
 * given distance or time. Speeds are settled from the last section to the first, in two sweeps;
 * times and then distances are accumulated from the first section on. The queries only read those
 * stored times and distances, so they need a profile that ran to its end. Neighbours are linked
 * through their speeds: an open exit speed comes from the next section, an open entry speed from
 * the previous one.
 */
#include "engine/Route.h"

#include "engine/SectionSolve.h"

#include <cmath>

namespace vantrel {

// Vmax starts at the limit because the first sweep reaches a section before its predecessor is
// solved and already reads that predecessor's Vmax.
Ttratta::Ttratta(long double length, long double vlimit, long double vinit, long double vexit,
                 long double acceleration, long double deceleration)
    : Length(length),
      Acceleration(acceleration),
      Deceleration(deceleration),
      Vinit(vinit),
      Vlimit(vlimit),
      Vmax(vlimit),
      Vexit(vexit) {}

void Ttratte::AddSection(long double length, long double vlimit, long double vinit, long double vexit,
                         long double acceleration, long double deceleration, long double initStopTime,
                         long double endStopTime, long double visibility, long double reactionTime) {
    Ttratta s(length, vlimit, vinit, vexit, acceleration, deceleration);
    s.InitStopTime = initStopTime;
    s.EndStopTime = endStopTime;
    s.Visibility = visibility;
    s.ReactionTime = reactionTime;
    sections_.push_back(s);
}

bool Ttratte::SolveSection(int i, bool firstSweep, IMessageSink& messages, const ProfileOptions& options,
                           long long& work) {
    const int n = Count();
    Ttratta& t = sections_[static_cast<std::size_t>(i)];
    // The solve overwrites Vinit and Vexit, so the second sweep needs these copies to tell a given
    // speed from an open (negative) one.
    if (firstSweep) {
        t.VinitInput = t.Vinit;
        t.VexitInput = t.Vexit;
    }
    if (!(t.VexitInput >= 0)) t.Vexit = (i == n - 1) ? 0.0L : sections_[static_cast<std::size_t>(i) + 1].Vinit;
    t.T0 = 0;
    t.Ti = 0;
    if (t.VinitInput < 0) {
        if (i == 0) {
            t.Vinit = 0;
        } else {
            const Ttratta& p = sections_[static_cast<std::size_t>(i) - 1];
            // The lowest of the own limit, the previous peak and the previous exit speed, if that
            // is set: 20, 15 and 12 give 12.
            long double v = t.Vlimit;
            if (p.Vmax < v) v = p.Vmax;
            if (p.Vexit >= 0 && p.Vexit < v) v = p.Vexit;
            t.Vinit = v;
        }
    }
    // A stop forces speed 0 at its end of the section, whatever was given or inherited, so this
    // must follow the lines above.
    if (t.EndStopTime > 0) t.Vexit = 0;
    if (t.InitStopTime > 0) t.Vinit = 0;

    const long double savedLimit = t.Vlimit;

    // Highest speed from which reacting for RT and then braking at D (negative) down to Vexit fits
    // in the visible distance. With D = -2, RT = 1, Vexit = 0 and Visibility = 24: sqrt(96 + 4) -
    // 2 = 8, which uses 8 + 16 = 24. A negative root term gives NaN and leaves the limit alone.
    if (t.Visibility > 0) {
        const long double D = t.Deceleration, RT = t.ReactionTime;
        long double vcap = sqrtl(t.Vexit * t.Vexit - 2 * D * t.Visibility + (D * D) * (RT * RT)) + D * RT;
        if (!std::isnan(vcap) && !(t.Vlimit <= vcap)) t.Vlimit = vcap;
    }

    SolveState s{t.Vlimit, t.Vinit, t.Vexit, t.Vmax, t.T1, t.T2, t.T3};
    const Pass p =
        SolveLoop(s, t.Length, t.Acceleration, t.Deceleration, options.literalSteps, work, options.cheapBound);
    t.Vlimit = s.Vl;
    t.Vinit = s.Vi;
    t.Vexit = s.Ve;
    t.Vmax = s.Vmax;
    t.T1 = s.T1;
    t.T2 = s.T2;
    t.T3 = s.T3;
    if (p != Pass::Done) {
        messages.ShowMessage(p == Pass::ErrorVlimit         ? "Error Vlimit = 0"
                             : p == Pass::ErrorAcceleration ? "Error Acceleration = 0"
                                                            : "Error Deceleration = 0");
        return false;
    }

    // The visibility cap and the solve lowered Vlimit only for this solve; the second sweep must
    // start from the full limit again.
    t.Vlimit = savedLimit;
    return true;
}

bool Ttratte::ComputeProfile(IMessageSink& messages, const ProfileOptions& options) {
    const int n = Count();
    failedSection_ = -1;
    if (n == 0) return true;
    // One work allowance is drawn down by both sweeps.
    long long work = kSolveWorkPerRoute + kSolveWorkPerSection * n;
    // Going backwards, each section finds the next one's entry speed already settled in the same
    // sweep. Entry speeds look the other way, and the second sweep gives them the previous
    // section's solved values.
    for (int sweep = 0; sweep < 2; ++sweep)
        for (int i = n - 1; i >= 0; --i)
            if (!SolveSection(i, sweep == 0, messages, options, work)) {
                failedSection_ = i;
                return false;
            }

    // The solve leaves T1 to T3 counted from the section's departure. They are shifted in place to
    // route time, so this runs once per solve, in ascending order since Ti is the previous Tf.
    for (int i = 0; i < n; ++i) {
        Ttratta& t = sections_[static_cast<std::size_t>(i)];
        t.Ti = i == 0 ? 0.0L : sections_[static_cast<std::size_t>(i) - 1].Tf;
        t.T0 = t.Ti + t.InitStopTime;
        t.T1 = t.T1 + t.T0;
        t.T2 = t.T2 + t.T0;
        t.T3 = t.T3 + t.T0;
        t.Tf = t.T3 + t.EndStopTime;
    }
    for (int i = 0; i < n; ++i) {
        Ttratta& t = sections_[static_cast<std::size_t>(i)];
        t.S0 = i == 0 ? 0.0L : sections_[static_cast<std::size_t>(i) - 1].S3;
        // Mean speed times duration: from 0 to 10 in 5 s covers 25.
        t.S1 = t.S0 + (t.Vinit + t.Vmax) * (t.T1 - t.T0) / 2;
        t.S2 = t.S1 + t.Vmax * (t.T2 - t.T1);
        t.S3 = t.S2 + (t.Vexit + t.Vmax) * (t.T3 - t.T2) / 2;
    }
    return true;
}

void Ttratta::StateAtDistance(long double x, int32_t& phase, long double& t, long double& v) const {
    phase = -1;
    t = -1.0L;
    v = -1.0L;
    const long double A = Acceleration, D = Deceleration;
    if (x < S0) {
        return;
    } else if (x == S0) {
        phase = 0;
        t = T0;
        v = Vinit;
    } else if (x < S1) {
        phase = 1;
        // Speed squared at x. With A = 2, Vinit = 0 and 9 travelled, q1 = 36, so t is T0 + 3 and v
        // is 6.
        long double q1 = 2 * A * (x - S0) + Vinit * Vinit;
        t = T0 + (sqrtl(q1) - Vinit) / A;
        v = Vinit + A * (t - T0);
    } else if (x <= S2) {
        phase = 2;
        t = T1 + (x - S1) / Vmax;
        v = Vmax;
    } else if (x < S3) {
        phase = 3;
        // Speed squared at x, worked back from the exit. With D = -2, Vexit = 0, T3 - T2 = 4 and x
        // 7 past S2: 64 - 28 = 36, so t is T3 - 3 and v is 6.
        long double q3 = (D * D) * ((T3 - T2) * (T3 - T2)) + Vexit * Vexit - 2 * D * (S2 - x + Vexit * (T3 - T2));
        t = T3 + (sqrtl(q3) - Vexit) / D;
        v = Vexit + D * (t - T3);
    } else if (x == S3) {
        phase = 4;
        t = T3;
        v = Vexit;
    }
}

void Ttratta::StateAtTime(long double x, int32_t& phase, long double& s, long double& v) const {
    phase = -1;
    s = -1.0L;
    v = -1.0L;
    const long double A = Acceleration, D = Deceleration;
    if (x < Ti) {
        return;
    } else if (x < T0) {
        phase = 0;
        s = S0;
        v = Vinit;
    } else if (x < T1) {
        phase = 1;
        s = S0 + (x - T0) * (A * (x - T0) + 2 * Vinit) / 2;
        v = Vinit + A * (x - T0);
    } else if (x <= T2) {
        phase = 2;
        s = S1 + (x - T1) * Vmax;
        v = Vmax;
    } else if (x <= T3) {
        phase = 3;
        v = Vexit + D * (x - T3);
        // Start of braking, reckoned back from T3: D = -2, Vmax = 8, Vexit = 0 and T3 = 10 give tb
        // = 6.
        long double tb = T3 + (Vmax - Vexit) / D;
        s = S2 + (v + Vmax) * (x - tb) / 2;
    } else if (x <= Tf) {
        phase = 4;
        s = S3;
        v = Vexit;
    }
}

void Ttratte::FindByDistance(int32_t& index, int32_t& phase, long double x, long double& t,
                             long double& v) const {
    // A junction belongs to both sections' ranges; the earlier one is asked first and answers.
    for (int i = 0; i < Count(); ++i) {
        sections_[static_cast<std::size_t>(i)].StateAtDistance(x, phase, t, v);
        if (phase >= 0) {
            index = i;
            return;
        }
    }
}

void Ttratte::FindByTime(int32_t& index, int32_t& phase, long double x, long double& s,
                         long double& v) const {
    for (int i = 0; i < Count(); ++i) {
        sections_[static_cast<std::size_t>(i)].StateAtTime(x, phase, s, v);
        if (phase >= 0) {
            index = i;
            return;
        }
    }
}

bool Ttratte::DistancesMonotone() const {
    long double last = 0;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const Ttratta& t = sections_[i];
        // The negated comparisons make NaN fail. Exact equality holds after ComputeProfile, which
        // copies S3 into the next S0.
        if (i == 0 ? !(t.S0 == 0) : !(t.S0 == last)) return false;
        if (!(t.S0 <= t.S1 && t.S1 <= t.S2 && t.S2 <= t.S3)) return false;
        last = t.S3;
    }
    return true;
}

}  // namespace vantrel
