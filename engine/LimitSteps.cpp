#include "engine/LimitSteps.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace vantrel {

namespace {

// 2^ilogb(v), the bottom of v's binade, for v > 0: from v's bits where v is
// a normal value (its sign and exponent with the leading bit alone).
long double BinadeBase(long double v) {
    std::uint16_t signExp;
    std::memcpy(&signExp, reinterpret_cast<const char*>(&v) + 8, sizeof signExp);
    if ((signExp & 0x7FFF) == 0) return ldexpl(1.0L, ilogbl(v));
    const std::uint64_t leading = std::uint64_t{1} << 63;
    long double base = 0;
    std::memcpy(&base, &leading, sizeof leading);
    std::memcpy(reinterpret_cast<char*>(&base) + 8, &signExp, sizeof signExp);
    return base;
}

}  // namespace

// The limit after k literal subtractions of the step from v (v > 0), without
// doing them one by one: within one binade [b, 2b) every subtraction whose
// exact result stays at or above b removes the same amount (the step rounded
// to the binade's spacing), so whole runs of steps are taken at once and only
// the steps that cross into the next binade are done literally.
long double LimitAfterSteps(long double v, long double k) {
    while (k > 0 && v > 0) {
        const long double next = v - kLimitStep;
        if (next == v) return v;  // the step vanishes against the limit
        const long double base = BinadeBase(v);
        const long double d = v - next;
        long double m = next >= base ? floorl((v - base - kLimitStep) / d) + 1 : 1;
        if (!(m >= 1)) m = 1;
        if (m > k) m = k;
        // The last step of the run, checked literally (the count may be one
        // or two too high where the division rounded up).
        long double last = v - (m - 1) * d;
        for (int tries = 0; m > 1 && (last - kLimitStep != last - d || last - d < base); ++tries) {
            m = tries < 2 ? m - 1 : 1;
            last = v - (m - 1) * d;
        }
        v = (m == 1) ? next : last - d;
        k -= m;
    }
    return v;
}

}  // namespace vantrel
