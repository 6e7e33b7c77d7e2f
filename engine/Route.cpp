#include "engine/Route.h"

#include "engine/LimitSteps.h"

#include <cmath>

namespace vantrel {

namespace {

// Literal 0.001 steps allowed for one section's solve (200 m/s of lowering,
// beyond any train) and for a whole computation (well under a second).  Past
// either budget the solve finds the same answer by a search on the values the
// steps would give instead.
constexpr long long kStepsPerSolve = 200000;
constexpr long long kStepsPerProfile = 20000000;

// The values one pass of the solve loop works on.
struct SolveState {
    long double Vl, Vi, Ve, Vmax, T1, T2, T3;
};

enum class Pass { Done, Lower, ErrorVlimit, ErrorAcceleration, ErrorDeceleration };

// Peak of accelerating at A from Vi and braking at D to Ve over L.
Pass Triangle(SolveState& s, long double L, long double A, long double D, bool needNonNegativeT1) {
    const long double Vi = s.Vi, Ve = s.Ve;
    long double Q = (D - A) * (2 * A * D * L - A * (Ve * Ve) + D * (Vi * Vi));
    long double T3 = (A * Ve - D * Vi - sqrtl(Q)) / (A * D);
    long double T1 = (Ve - Vi - D * T3) / (A - D);
    if (needNonNegativeT1 && !(T1 >= 0)) return Pass::Lower;  // braking does not fit
    s.T3 = T3;
    s.T1 = T1;
    s.T2 = T1;
    s.Vmax = Vi + A * T1;
    if (s.Vmax > s.Vl) return Pass::Lower;
    return Pass::Done;
}

// One pass of the solve loop at the limit s.Vl.
Pass SolvePass(SolveState& s, long double L, long double A, long double D) {
    if (s.Vl <= s.Vi) s.Vi = s.Vl;
    if (s.Vl < s.Ve) s.Ve = s.Vl;
    if (s.Vl == 0) return Pass::ErrorVlimit;
    if (A == 0) return Pass::ErrorAcceleration;
    if (D == 0) return Pass::ErrorDeceleration;

    const long double Vl = s.Vl, Vi = s.Vi, Ve = s.Ve;
    long double T1 = (Vl - Vi) / A;
    long double T3 = L / Vl + (Vl - Vi) * (Vl - Vi) / (2 * A * Vl) - (Vl - Ve) * (Vl - Ve) / (2 * D * Vl);
    long double T2 = T3 + (Vl - Ve) / D;
    s.T1 = T1;
    s.T2 = T2;
    s.T3 = T3;

    if (T3 < T1) {
        // Case A: the section ends before the limit is reached.
        long double Vend = sqrtl(Vi * Vi + 2 * A * L);
        s.T1 = (Vend - Vi) / A;
        s.Vmax = Vi + A * s.T1;
        if (!(s.Vmax > s.Ve)) {
            s.Ve = s.Vmax;
            s.T2 = s.T1;
            s.T3 = s.T1;
            return Pass::Done;
        }
        // Accelerating over the whole length would leave the section faster
        // than its exit speed: accelerate to a peak and brake down to it.
        return Triangle(s, L, A, D, true);
    }
    if (T2 < T1) {
        // Case B: acceleration and braking overlap.
        if (T2 < 0) return Pass::Lower;
        return Triangle(s, L, A, D, false);
    }
    // Case C: trapezoid.
    s.Vmax = Vl;
    return Pass::Done;
}

// Outcome of a pass at a trial limit, without touching the state: 1 the solve
// ends there, 0 it lowers again, -1 the trial limit is not above 0.
int TrialOutcome(const SolveState& from, long double limit, long double L, long double A,
                 long double D) {
    if (!(limit > 0)) return -1;
    SolveState s = from;
    s.Vl = limit;
    return SolvePass(s, L, A, D) == Pass::Lower ? 0 : 1;
}

// The largest limit of the 0.001 grid below from.Vl at which the solve ends,
// found by doubling and bisection on the values the literal steps would give
// (or on from.Vl - k * 0.001 where a literal step cannot change the limit);
// 0 when no positive limit ends the solve.
long double SearchLimit(const SolveState& from, long double L, long double A, long double D) {
    const bool literalGrid = from.Vl - kLimitStep != from.Vl;
    auto limitAt = [&](long double k) {
        return literalGrid ? LimitAfterSteps(from.Vl, k) : from.Vl - k * kLimitStep;
    };
    long double lo = 0, hi = 1;
    while (TrialOutcome(from, limitAt(hi), L, A, D) == 0) {
        lo = hi;
        hi *= 2;
        if (std::isinf(hi)) return 0;
    }
    while (hi - lo > 1) {
        long double mid = floorl((lo + hi) / 2);
        if (!(mid > lo && mid < hi)) break;
        if (TrialOutcome(from, limitAt(mid), L, A, D) == 0)
            lo = mid;
        else
            hi = mid;
    }
    const long double limit = limitAt(hi);
    if (TrialOutcome(from, limit, L, A, D) != 1) return 0;
    return limit;
}

}  // namespace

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

bool Ttratte::SolveSection(int i, bool firstSweep, IMessageSink& messages, long long& budget) {
    const int n = Count();
    Ttratta& t = sections_[static_cast<std::size_t>(i)];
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
            long double v = t.Vlimit;
            if (p.Vmax < v) v = p.Vmax;
            if (p.Vexit >= 0 && p.Vexit < v) v = p.Vexit;
            t.Vinit = v;
        }
    }
    if (t.EndStopTime > 0) t.Vexit = 0;
    if (t.InitStopTime > 0) t.Vinit = 0;

    const long double savedLimit = t.Vlimit;

    if (t.Visibility > 0) {
        const long double D = t.Deceleration, RT = t.ReactionTime;
        long double vcap = sqrtl(t.Vexit * t.Vexit - 2 * D * t.Visibility + (D * D) * (RT * RT)) + D * RT;
        if (!std::isnan(vcap) && !(t.Vlimit <= vcap)) t.Vlimit = vcap;
    }

    SolveState s{t.Vlimit, t.Vinit, t.Vexit, t.Vmax, t.T1, t.T2, t.T3};
    const long double L = t.Length, A = t.Acceleration, D = t.Deceleration;
    long long steps = 0;
    for (;;) {
        Pass p = SolvePass(s, L, A, D);
        if (p != Pass::Lower) {
            t.Vlimit = s.Vl;
            t.Vinit = s.Vi;
            t.Vexit = s.Ve;
            t.Vmax = s.Vmax;
            t.T1 = s.T1;
            t.T2 = s.T2;
            t.T3 = s.T3;
            if (p == Pass::Done) break;
            messages.ShowMessage(p == Pass::ErrorVlimit         ? "Error Vlimit = 0"
                                 : p == Pass::ErrorAcceleration ? "Error Acceleration = 0"
                                                                : "Error Deceleration = 0");
            return false;
        }
        long double next = s.Vl - kLimitStep;
        if (next == s.Vl || ++steps > kStepsPerSolve || --budget < 0) {
            // Stepping would not end (the step vanishes against the limit) or
            // would take too long: jump to the answer on the same grid.
            next = SearchLimit(s, L, A, D);
        }
        // A limit lowered past zero cannot end the solve: it ends as a limit of 0.
        s.Vl = next > 0 ? next : 0.0L;
    }

    t.Vlimit = savedLimit;
    return true;
}

bool Ttratte::ComputeProfile(IMessageSink& messages) {
    const int n = Count();
    if (n == 0) return true;
    long long budget = kStepsPerProfile;
    for (int sweep = 0; sweep < 2; ++sweep)
        for (int i = n - 1; i >= 0; --i)
            if (!SolveSection(i, sweep == 0, messages, budget)) return false;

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
        long double q1 = 2 * A * (x - S0) + Vinit * Vinit;
        t = T0 + (sqrtl(q1) - Vinit) / A;
        v = Vinit + A * (t - T0);
    } else if (x <= S2) {
        phase = 2;
        t = T1 + (x - S1) / Vmax;
        v = Vmax;
    } else if (x < S3) {
        phase = 3;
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
        if (i == 0 ? !(t.S0 == 0) : !(t.S0 == last)) return false;
        if (!(t.S0 <= t.S1 && t.S1 <= t.S2 && t.S2 <= t.S3)) return false;
        last = t.S3;
    }
    return true;
}

}  // namespace vantrel
