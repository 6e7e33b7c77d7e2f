#pragma once
// A cheap bound for the long runs of lowering on short sections.
//
// A section too short for the profile its limit asks for lowers the limit by
// 0.001 at a time, tens of thousands of times, while braking to the exit
// speed would have to start before the section does.  There the pass's
// outcome follows the sign of two quadratics in the limit: Vl T2 and
// Vl (T3 - T1), worked out exactly from the section's values.  Wherever
// both keep their sign by more than the rounding of the pass can move them,
// every pass lowers the limit, and nothing but the limit, the entry speed when
// it follows the limit, and the times every pass overwrites changes: the
// steps can be taken at once.  LoweringProven shows the same for any range
// but costs some hundred times more.

#include "engine/SectionSolve.h"

namespace vantrel {

// For the state `s` left by a pass that lowers, and `next` its limit less one
// step (0 < next < s.Vl): the lowest limit `far` below `next` that the steps
// from s.Vl reach (LimitAfterSteps(s.Vl, k) for some k >= 2) such that every
// pass at a limit in [far, next] lowers the limit and sets nothing that the
// pass at `far` does not set too.  Returns 0 when no such run is shown: for
// sections without a positive length and acceleration and a negative
// deceleration, while the exit speed follows the limit, or where the passes
// near `next` do not lower by a clear margin.
long double CheapLoweringRun(const SolveState& s, long double next, long double L, long double A, long double D);

}  // namespace vantrel
