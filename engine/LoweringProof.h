#pragma once
// Showing, for a whole range of limits at once, that the solve loop's passes
// there all lower the limit again.

#include "engine/SectionSolve.h"

namespace vantrel {

// Whether every pass at a limit in [lo, hi] (0 < lo <= hi, all below s.Vl)
// returns Lower and leaves behind nothing that the pass at the last limit of
// the range does not overwrite: either no pass of the range sets Vmax, or
// every one does.  `s` is the state after the pass at s.Vl; L, A and D are the
// section's length, acceleration and deceleration.  False means only that it
// was not shown.
bool LoweringProven(const SolveState& s, long double lo, long double hi, long double L, long double A,
                    long double D);

}  // namespace vantrel
