#pragma once
// The step of the sampled speed/distance table, examined before anything is
// sampled or written: a run whose step is refused writes no output.

#include <optional>
#include <string>

#include "engine/Messages.h"
#include "engine/Route.h"

namespace vantrel {

// Largest number of distance samples a run builds; a table asking for more is
// refused with a message, like a bad step.
constexpr long long kMaxSamples = 10000000;

// The step text as typed ("Step" field, --step), converted with `separator`.
// Shows "Error step value" when it is not a number and "Error step invalid
// value" when it is not above 0, and returns nothing then.  Needs no route:
// a caller can examine the step before it changes anything.
std::optional<long double> ReadSampleStep(const std::string& stepText, char separator, IMessageSink& messages);

// What the samples of a route at a step will be: Samples distances
// 0, Step, 2 Step, ..., the last cut to Length (the route's end, S3 of its
// last section).
struct SamplePlan {
    long double Step = 0;
    long double Length = 0;
    long long Samples = 0;
};

// The step examined against a computed route, in the order the table is
// built: an empty route throws ListIndexError(-1) before the step is read;
// then ReadSampleStep; then a route whose length is not a finite number, one
// that ends far below 0 (beyond -2 kMaxSamples steps), or one which would
// need more than kMaxSamples samples, is refused with a message.
// Returns nothing after a message.
std::optional<SamplePlan> PlanSamples(const Ttratte& route, const std::string& stepText, char separator,
                                      IMessageSink& messages);

}  // namespace vantrel
