#include "engine/LoweringBound.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/LimitSteps.h"

namespace vantrel {

namespace {

// The pass works out T1, T2 and T3 in a handful of rounded operations, each
// off by at most 2^-64 of its result, so its T2 and its T3 - T1 are within 9
// such units of the magnitudes of their terms of the exact values; the sums
// here are off by no more than 8.  64 units cover both with room to spare.
constexpr long double kRounding = 0x1p-58L;
// How far above the sign change of a quadratic a run is to end, relative.
constexpr long double kMargin = 0x1p-40L;

// Values far from overflow and underflow, or 0: no rounded operation of a
// pass or of the bounds below on them leaves the normal numbers.
bool Moderate(long double v) {
    const long double a = fabsl(v);
    return a == 0 || (a >= 0x1p-1000L && a <= 0x1p1000L);
}

// The largest real root below `top` of c2 x^2 + c1 x + c0, roughly (the run
// is shown by the bounds, not by this); -inf when there is none.
long double LargestRootBelow(long double c2, long double c1, long double c0, long double top) {
    const long double none = -std::numeric_limits<long double>::infinity();
    long double r1, r2;
    if (c2 == 0) {
        if (c1 == 0) return none;
        r1 = r2 = -c0 / c1;
    } else {
        const long double disc = c1 * c1 - 4 * c2 * c0;
        if (!(disc >= 0)) return none;
        const long double q = -(c1 + copysignl(sqrtl(disc), c1)) / 2;
        if (q == 0) {
            r1 = r2 = 0;
        } else {
            r1 = q / c2;
            r2 = c0 / q;
        }
        if (r1 > r2) std::swap(r1, r2);
    }
    if (r2 < top) return r2;
    if (r1 < top) return r1;
    return none;
}

// Every limit Vl in [lo, hi] with the entry speed following it (Vi = Vl) and
// the exit speed not (Vl >= Ve): T1 is 0 and T3 is above it (L / Vl > 0 plus
// a term that is not negative), so the pass lowers exactly when T2 < 0, and
// sets nothing but the times every pass sets.  Vl T2 = L + (Vl^2 - Ve^2) / 2D
// falls as Vl grows: its largest value is at lo.
bool EntryFollowingLowers(long double lo, long double hi, long double Ve, long double L, long double D) {
    const long double ad = -D;
    const long double atLo = L + (lo * lo - Ve * Ve) / (2 * D) + (L + (lo * lo + Ve * Ve) / (2 * ad)) * kRounding;
    // The rounding of the pass's T2 times Vl, its terms L, (Vl - Ve)^2 / 2|D|
    // and Vl (Vl - Ve) / |D| at their largest.
    const long double de = hi - Ve;
    const long double pass = (L + de * de / (2 * ad) + hi * de / ad) * kRounding;
    return atLo + 2 * pass < 0;
}

// Every limit Vl in [lo, hi] above the entry speed and not below the exit
// speed, which both keep their values: the pass lowers when T3 >= T1 (not the
// short-section case) and T2 < 0 (braking would start before the section),
// which also puts T2 below T1 > 0, and it returns then before it sets the top
// speed.
bool EntryFreeLowers(long double lo, long double hi, long double Vi, long double Ve, long double L, long double A,
                     long double D) {
    const long double ad = -D;
    // Vl T2 = L + (Vl - Vi)^2 / 2A + (Vl^2 - Ve^2) / 2D.  Where it curves
    // down (A + D > 0) its top lies at Vi D / (A + D) <= 0, so on [lo, hi]
    // its largest value is at lo or hi.
    auto t2Upper = [&](long double x) {
        const long double di = x - Vi;
        const long double value = L + di * di / (2 * A) + (x * x - Ve * Ve) / (2 * D);
        return value + (L + di * di / (2 * A) + (x * x + Ve * Ve) / (2 * ad)) * kRounding;
    };
    // Vl (T3 - T1) = L - (Vl^2 - Vi^2) / 2A - (Vl - Ve)^2 / 2D: its smallest
    // value at lo or hi, or where it curves up (A + D > 0) near its bottom at
    // Ve A / (A + D), above the tangent there.
    auto t31 = [&](long double x) {
        const long double de = x - Ve;
        return L - (x * x - Vi * Vi) / (2 * A) - de * de / (2 * D);
    };
    auto t31Rounding = [&](long double x) {
        const long double de = x - Ve;
        return (L + (x * x + Vi * Vi) / (2 * A) + de * de / (2 * ad)) * kRounding;
    };
    long double t31Lower = std::min(t31(lo) - t31Rounding(lo), t31(hi) - t31Rounding(hi));
    if (A + D > 0) {
        const long double bottom = Ve * A / (A + D);
        if (bottom > lo && bottom < hi) {
            const long double slope = fabsl(-bottom / A - (bottom - Ve) / D);
            const long double slopeRounding = (bottom / A + fabsl(bottom - Ve) / ad) * kRounding;
            t31Lower = std::min(t31Lower, t31(bottom) - t31Rounding(bottom) - (slope + slopeRounding) * (hi - lo));
        }
    }
    // The rounding of the pass's T2 and T3 - T1 times Vl, their terms at their
    // largest: Vl - Vi in (0, hi - Vi], Vl - Ve in [0, hi - Ve].
    const long double di = hi - Vi, de = hi - Ve;
    const long double pass = (L + di * di / (2 * A) + de * de / (2 * ad) + hi * de / ad + hi * di / A) * kRounding;
    return t2Upper(lo) + 2 * pass < 0 && t2Upper(hi) + 2 * pass < 0 && t31Lower - 2 * pass > 0;
}

}  // namespace

long double CheapLoweringRun(const SolveState& s, long double next, long double L, long double A, long double D) {
    if (!(A > 0 && D < 0 && L > 0 && next > 0 && next < s.Vl && s.Vi >= 0 && s.Ve >= 0)) return 0;
    for (long double v : {L, A, D, s.Vi, s.Ve, s.Vl, next})
        if (!Moderate(v)) return 0;
    if (next < s.Ve) return 0;  // the exit speed follows the limit
    // Below s.Vi the entry speed follows the limit (it did already when s.Vi
    // is the last limit); above, it is the section's own.
    const bool entryFollows = next <= s.Vi;
    const long double Vi = s.Vi, Ve = s.Ve;
    long double lo;
    if (entryFollows) {
        // Vl T2 < 0 above sqrt(Ve^2 - 2 D L).
        lo = sqrtl(Ve * Ve - 2 * D * L);
    } else {
        const long double c2 = 1 / (2 * A) + 1 / (2 * D);
        const long double t2Root = LargestRootBelow(c2, -Vi / A, L + Vi * Vi / (2 * A) - Ve * Ve / (2 * D), next);
        const long double t31Root = LargestRootBelow(c2, -Ve / D, Ve * Ve / (2 * D) - Vi * Vi / (2 * A) - L, next);
        lo = std::max({Vi, Ve, t2Root, t31Root});
    }
    lo += fabsl(lo) * kMargin;
    if (!(lo < next)) return 0;

    // The last limit the steps reach at or above lo.  The steps are 0.001
    // rounded to the spacing of the values, so the count is nearly exact.
    long double k = floorl((s.Vl - lo) / kLimitStep);
    if (!(k >= 2)) return 0;
    long double far = LimitAfterSteps(s.Vl, k);
    for (int tries = 0; far < lo; ++tries) {
        if (tries == 3 || k <= 2) return 0;
        k -= 1;
        far = LimitAfterSteps(s.Vl, k);
    }
    if (!(far < next)) return 0;
    if (entryFollows) return far >= Ve && EntryFollowingLowers(far, next, Ve, L, D) ? far : 0;
    return far > Vi && far >= Ve && EntryFreeLowers(far, next, Vi, Ve, L, A, D) ? far : 0;
}

}  // namespace vantrel
