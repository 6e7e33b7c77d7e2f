#pragma once

namespace vantrel {

// The step by which a section's limit is lowered while it is too short for
// the profile the limit asks for.
inline constexpr long double kLimitStep = 0.001L;

// The value `limit` takes after `steps` repeated subtractions of kLimitStep
// (limit > 0), bit for bit, without doing them one by one.  Stops early when
// the value reaches 0 or below, or when a subtraction no longer changes it.
long double LimitAfterSteps(long double limit, long double steps);

}  // namespace vantrel
