#pragma once
// A run kept as three parts that never change once built, shared by whoever
// reads them: the route, the break points of the speed/time curve and the
// sampled speed/distance table.  A step of a run builds its part anew and
// makes a new result that shares the other two parts with the previous
// result; so whoever still shows a part of an earlier result (a memo) keeps
// it alive on its own, and a step that builds nothing leaves its part as it
// was.  The window keeps its run this way; the command-line tool keeps one
// CalculationRun.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "run/CalculationRun.h"

namespace vantrel {

class RunResult : public RunView {
public:
    struct RoutePart {
        Ttratte Route;
        // TableFingerprint of the rows the route was built from, and whether
        // every section was computed; see CalculationRun.
        std::optional<std::uint64_t> BuiltFromTable;
        bool ProfileComplete = false;
    };
    struct CurvePart {
        std::vector<long double> Time, Speed, Space;
    };
    struct SamplePart {
        std::vector<long double> Space, Speed, Time;
    };

    // A route of no sections (InitialChainage 0) and no arrays.
    RunResult();
    // None of the parts may be null.
    RunResult(std::shared_ptr<const RoutePart> route, std::shared_ptr<const CurvePart> curve,
              std::shared_ptr<const SamplePart> samples);

    const std::shared_ptr<const RoutePart>& RouteData() const { return route_; }
    const std::shared_ptr<const CurvePart>& Curve() const { return curve_; }
    const std::shared_ptr<const SamplePart>& Samples() const { return samples_; }

    // This result with one part replaced; the other two are shared.
    RunResult WithRoute(std::shared_ptr<const RoutePart> route) const;
    RunResult WithCurve(std::shared_ptr<const CurvePart> curve) const;
    RunResult WithSamples(std::shared_ptr<const SamplePart> samples) const;

private:
    std::shared_ptr<const RoutePart> route_;
    std::shared_ptr<const CurvePart> curve_;
    std::shared_ptr<const SamplePart> samples_;
};

}  // namespace vantrel
