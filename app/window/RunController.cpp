#include "app/window/RunController.h"

#include <optional>
#include <stdexcept>

#include "run/CalculationRun.h"
#include "run/SampleStep.h"
#include "session/Session.h"

namespace vantrel::app {

void RunController::Drop() {
    route_.reset();
    curve_.reset();
    built_.reset();
}

void RunController::BuildRoute() {
    Drop();
    auto part = std::make_shared<RunResult::RoutePart>();
    part->Route.InitialChainage = session_.Run().Route.InitialChainage;
    BuildRouteFromRows(part->Route, part->BuiltFromTable, part->ProfileComplete, session_.Table().Rows(),
                       separator_, messages_);
    route_ = std::move(part);
}

void RunController::BuildCurveArrays() {
    if (!route_) throw std::logic_error("The route has not been built");
    auto part = std::make_shared<RunResult::CurvePart>();
    BuildCurveArraysOf(route_->Route, part->Time, part->Speed, part->Space);
    curve_ = std::move(part);
}

bool RunController::BuildSampleTable() {
    if (!route_ || !curve_) throw std::logic_error("The route has not been built");
    std::optional<SamplePlan> plan;
    try {
        plan = PlanSamples(route_->Route, session_.Options().Step, separator_, messages_);
    } catch (...) {
        Drop();
        throw;
    }
    if (!plan) {
        Drop();
        return false;
    }
    auto part = std::make_shared<RunResult::SamplePart>();
    BuildSampleTableOf(route_->Route, *plan, SampleLookup::Sweep, part->Space, part->Speed, part->Time);
    built_ = std::make_shared<const RunResult>(route_, curve_, std::move(part));
    return true;
}

void RunController::Publish() {
    if (!built_) throw std::logic_error("The run has not been built");
    session_.PublishRun(built_);
    Drop();
}

}  // namespace vantrel::app
