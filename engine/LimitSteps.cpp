#include "engine/LimitSteps.h"

#include <cmath>

namespace vantrel {

// The limit after k literal subtractions of the step from v (v > 0), without
// doing them one by one: within one binade [b, 2b) every subtraction whose
// exact result stays at or above b removes the same amount (the step rounded
// to the binade's spacing), so whole runs of steps are taken at once and only
// the steps that cross into the next binade are done literally.
long double LimitAfterSteps(long double v, long double k) {
    while (k > 0 && v > 0) {
        const long double next = v - kLimitStep;
        if (next == v) return v;  // the step vanishes against the limit
        const long double base = ldexpl(1.0L, ilogbl(v));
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
