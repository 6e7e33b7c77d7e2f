/*
 * Builds a run result from three shared parts and presents them through the RunView base. Each
 * With method makes a new result through the same constructor, so the null check applies there too
 * and the result it is called on stays unchanged.
 */
#include "run/RunResult.h"

#include <stdexcept>

namespace vantrel {

namespace {

template <typename Part>
const Part& Checked(const std::shared_ptr<const Part>& part) {
    if (!part) throw std::invalid_argument("A run result needs all three parts");
    return *part;
}

}  // namespace

RunResult::RunResult()
    : RunResult(std::make_shared<const RoutePart>(), std::make_shared<const CurvePart>(),
                std::make_shared<const SamplePart>()) {}

// The base is initialised before the members, so the parts are checked and read while the
// parameters still own them; the moves come afterwards.
RunResult::RunResult(std::shared_ptr<const RoutePart> route, std::shared_ptr<const CurvePart> curve,
                     std::shared_ptr<const SamplePart> samples)
    : RunView(Checked(route).Route, Checked(route).BuiltFromTable, Checked(route).ProfileComplete,
              Checked(curve).Time, Checked(curve).Speed,
              Checked(curve).Space, Checked(samples).Space, Checked(samples).Speed, Checked(samples).Time),
      route_(std::move(route)),
      curve_(std::move(curve)),
      samples_(std::move(samples)) {}

RunResult RunResult::WithRoute(std::shared_ptr<const RoutePart> route) const {
    return RunResult(std::move(route), curve_, samples_);
}

RunResult RunResult::WithCurve(std::shared_ptr<const CurvePart> curve) const {
    return RunResult(route_, std::move(curve), samples_);
}

RunResult RunResult::WithSamples(std::shared_ptr<const SamplePart> samples) const {
    return RunResult(route_, curve_, std::move(samples));
}

}  // namespace vantrel
