#include "app/window/RunController.h"

#include <memory>
#include <stdexcept>

#include "app/pages/Workspace.h"
#include "run/CalculationRun.h"

namespace vantrel::app {

namespace {

const RunResult& RunOf(const Workspace& workspace) {
    if (workspace.Run() == nullptr) throw std::logic_error("The route does not exist");
    return *workspace.Run();
}

}  // namespace

void RunController::BuildRoute() {
    auto part = std::make_shared<RunResult::RoutePart>();
    part->Route.InitialChainage = RunOf(workspace_).Route.InitialChainage;
    try {
        BuildRouteFromRows(part->Route, part->BuiltFromTable, part->ProfileComplete, workspace_.Table().Rows(),
                           separator_, messages_, [this] { workspace_.CurrentSection() = -1; });
    } catch (...) {
        // The route holds the rows before the fault, as far as they went.
        workspace_.SetRoute(std::move(part));
        throw;
    }
    workspace_.SetRoute(std::move(part));
}

void RunController::BuildCurveArrays() {
    auto part = std::make_shared<RunResult::CurvePart>();
    BuildCurveArraysOf(RunOf(workspace_).Route, part->Time, part->Speed, part->Space);
    workspace_.SetCurve(std::move(part));
}

void RunController::BuildSampleTable() {
    auto part = std::make_shared<RunResult::SamplePart>();
    if (BuildSampleTableOf(RunOf(workspace_).Route, workspace_.Options().Step, separator_, messages_,
                           SampleLookup::Sweep, part->Space, part->Speed, part->Time))
        workspace_.SetSamples(std::move(part));
}

}  // namespace vantrel::app
