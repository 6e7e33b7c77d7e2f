#pragma once
// The computing steps of the calculation run behind "Start", on the
// session's table: the route, the curve arrays and the sampled table.  Each
// step builds its part of a new run, held here apart from the session
// (with the run's own step functions, run/CalculationRun.h, and the step
// examined by PlanSamples before the table is sampled); the window writes the
// files of the complete run and then publishes it.  A run that fails at any
// step leaves the session's run, and so everything shown from it, as the
// last complete run left it.

#include <functional>
#include <memory>

#include "engine/Messages.h"
#include "run/RunResult.h"

namespace vantrel::session {
class Session;
}

namespace vantrel::app {

}  // namespace vantrel::app

namespace vantrel::session {
class Session;
}

namespace vantrel::app {


class RunController {
public:
    // `messages` gets the plain messages of the engine and of the step check.
    // Errors that end a run are thrown.
    RunController(session::Session& session, IMessageSink& messages, char separator)
        : session_(session), messages_(messages), separator_(separator) {}

    // The route of the input table, with the session route's initial
    // chainage.  A row that fails throws (CellConversionError,
    // CellIndexError); the run being built is dropped.
    void BuildRoute();
    void BuildCurveArrays();
    // At the step of the Options page, examined first: false after the
    // step's message ("Error step value", ...), the run being built dropped.
    // Throws ListIndexError(-1) for a route of no sections.
    bool BuildSampleTable();
    // The run built by the three steps; null before they all succeeded.
    std::shared_ptr<const RunResult> Built() const { return built_; }
    // The built run becomes the session's run; no section is current then.
    void Publish();

    // Called now and then during a long export.
    void SetProgress(std::function<void()> progress) { progress_ = std::move(progress); }
    const std::function<void()>& Progress() const { return progress_; }

private:
    void Drop();

    session::Session& session_;
    IMessageSink& messages_;
    char separator_;
    std::function<void()> progress_;
    std::shared_ptr<const RunResult::RoutePart> route_;
    std::shared_ptr<const RunResult::CurvePart> curve_;
    std::shared_ptr<const RunResult> built_;
};

}  // namespace vantrel::app
