#include "engine/SectionSolve.h"

#include <algorithm>
#include <cmath>

#include "engine/LimitSteps.h"
#include "engine/LoweringBound.h"
#include "engine/LoweringProof.h"

namespace vantrel {

namespace {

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

}  // namespace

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

namespace {

// Outcome of a pass at a trial limit, without touching the state: 1 the solve
// ends there, 0 it lowers again, -1 the trial limit is not above 0.
int TrialOutcome(const SolveState& from, long double limit, long double L, long double A, long double D) {
    if (!(limit > 0)) return -1;
    SolveState s = from;
    s.Vl = limit;
    return SolvePass(s, L, A, D) == Pass::Lower ? 0 : 1;
}

// Last resort, for inputs that exhaust the work allowed: a limit of the 0.001
// grid below from.Vl at which the solve ends, found by doubling and bisection
// on the values the literal steps would give (or on from.Vl - k * 0.001 where
// a literal step cannot change the limit); 0 when none is found.  Where the
// passes do not lower on one side of a single boundary only, this need not be
// the first such limit.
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

// Work allowed for one solve, so that one hopeless section leaves the others
// theirs, counted in passes; a range check costs about as much as 32.
constexpr long long kSolveWorkPerSolve = 1000000;
constexpr long long kRangeCheckWork = 32;
// Literal steps before the first range check of a solve (short lowerings are
// cheaper stepped), and the most taken between checks after even a run of two
// steps could not be shown.
constexpr long long kFirstChecksAfter = 32;
constexpr long long kMaxPause = 256;
// Longest run of steps tried at once (an exact count as a long double).
constexpr long double kMaxStride = 0x1p62L;
// Where a step of 0.001 no longer changes the limit: passes at the next value
// below that lower the limit but could not be shown to, before giving up.
constexpr int kMaxUnshownBelow = 1000;
// Work of one try of the cheap bound.
constexpr long long kCheapBoundWork = 4;

// Which of the entry and exit speeds follow a limit `next` below the state's.
int CheapRegion(const SolveState& s, long double next) { return (next <= s.Vi ? 1 : 0) + (next < s.Ve ? 2 : 0); }

}  // namespace

Pass SolveLoop(SolveState& s, long double L, long double A, long double D, bool literal, long long& work,
               bool cheapBound) {
    Pass p = SolvePass(s, L, A, D);
    if (literal) {
        while (p == Pass::Lower) {
            const long double next = s.Vl - kLimitStep;
            s.Vl = next > 0 ? next : 0.0L;
            p = SolvePass(s, L, A, D);
        }
        return p;
    }

    long long solveWork = 0;
    auto spend = [&](long long n) {
        solveWork += n;
        work -= n;
        return solveWork <= kSolveWorkPerSolve && work >= 0;
    };
    long double stride = 2;  // steps tried in one run
    long long pause = kFirstChecksAfter, backoff = 1;
    int fraction = 1;  // where a step no longer changes the limit: runs of 2^-fraction of it
    int unshownBelow = 0;
    int cheapTriedIn = -1;  // where the cheap bound was last tried (CheapRegion)
    while (p == Pass::Lower) {
        const long double next = s.Vl - kLimitStep;
        if (!spend(1) || !std::isfinite(s.Vl) || unshownBelow > kMaxUnshownBelow) {
            s.Vl = SearchLimit(s, L, A, D);
            return SolvePass(s, L, A, D);
        }
        // The long runs of short sections, shown at a glance (LoweringBound.h).
        // A run ends where the bound ends, so the bound is tried again only
        // once the entry or exit speed follows the limit where it did not.
        if (cheapBound && next > 0 && next != s.Vl && CheapRegion(s, next) != cheapTriedIn) {
            spend(kCheapBoundWork);
            cheapTriedIn = CheapRegion(s, next);
            const long double far = CheapLoweringRun(s, next, L, A, D);
            if (far > 0) {
                s.Vl = far;
                p = SolvePass(s, L, A, D);
                continue;
            }
        }
        if (next == s.Vl) {
            // The literal loop would never end.  Come down through the values
            // below the limit instead, in runs of a fraction of it, the
            // smallest being the next value below.
            const long double below = nextafterl(s.Vl, 0.0L);
            long double far = fraction < 64 ? s.Vl - ldexpl(s.Vl, -fraction) : below;
            if (!(far < below)) far = below;
            spend(kRangeCheckWork);
            if (LoweringProven(s, far, below, L, A, D)) {
                s.Vl = far;
                p = SolvePass(s, L, A, D);
                if (fraction > 1) --fraction;
            } else if (far == below) {
                ++unshownBelow;
                s.Vl = below;
                p = SolvePass(s, L, A, D);
            } else {
                ++fraction;
            }
            continue;
        }
        if (next > 0 && pause == 0) {
            // Every pass of the run lowers the limit and leaves nothing behind
            // that the pass at its last limit does not overwrite: going there
            // at once gives the state the literal steps give.
            const long double far = LimitAfterSteps(s.Vl, stride);
            spend(kRangeCheckWork);
            if (far > 0 && far < next && LoweringProven(s, far, next, L, A, D)) {
                s.Vl = far;
                p = SolvePass(s, L, A, D);
                stride = std::min(stride * 2, kMaxStride);
                backoff = 1;
                continue;
            }
            if (stride > 2) {
                stride /= 2;
                continue;
            }
            pause = backoff;
            backoff = std::min(backoff * 2, kMaxPause);
        }
        if (pause > 0) --pause;
        s.Vl = next > 0 ? next : 0.0L;
        p = SolvePass(s, L, A, D);
    }
    return p;
}

}  // namespace vantrel
