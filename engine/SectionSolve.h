#pragma once
// The solve loop of one section: passes at the section's limit, lowering it
// by kLimitStep while the section is too short for the profile it asks for.

namespace vantrel {

// The values one pass of the solve loop works on.
struct SolveState {
    long double Vl, Vi, Ve, Vmax, T1, T2, T3;
};

enum class Pass { Done, Lower, ErrorVlimit, ErrorAcceleration, ErrorDeceleration };

// One pass of the solve loop at the limit s.Vl on a section of length L,
// acceleration A and deceleration D.  Lower means: lower the limit by one
// step and pass again.
Pass SolvePass(SolveState& s, long double L, long double A, long double D);

// Work allowed for the solves of one whole computation, counted in passes:
// a fixed part and a part for each section.  Only inputs far outside anything
// a route holds come near it.
inline constexpr long long kSolveWorkPerRoute = 10000000;
inline constexpr long long kSolveWorkPerSection = 50000;

// Runs the solve loop from the state `s` (its Vl is the limit of the first
// pass) until a pass ends it with Done or an error, and returns that pass's
// outcome with the state it left.
//
// With `literal` every lowering is one subtraction of kLimitStep followed by a
// pass, exactly as the loop reads; it never gives up, and where a subtraction
// no longer changes the limit it never ends.
//
// Otherwise the result is bit for bit the literal one: a run of steps is taken
// in one go (LimitAfterSteps) only where every pass of it is shown to lower
// the limit again (LoweringProven), and the pass at the run's last limit is
// then made as the literal loop makes it; every other step is literal.  Where
// a subtraction no longer changes the limit, the loop comes down through the
// values below it in runs shown the same way, then steps from where the
// subtraction works again.  `work`, shared by the whole computation, and a
// bound for each solve limit the effort; an input that exhausts them (none
// short of absurd) gets a bounded search for a limit that ends the solve.
// Before the general proof, the long runs of short sections are tried with
// the cheap bound of LoweringBound.h, unless `cheapBound` is off.
Pass SolveLoop(SolveState& s, long double L, long double A, long double D, bool literal, long long& work,
               bool cheapBound = true);

}  // namespace vantrel
