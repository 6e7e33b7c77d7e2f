#pragma once
// The first three steps of the calculation run behind "Start", on the
// workspace: the route from the input table, the curve arrays and the
// sampled table.  Each step builds its part of the run anew (with the
// run's own step functions, run/CalculationRun.h) and puts it in the
// workspace's run in place of the previous one, which whoever still shows it
// keeps.  The window runs these, then the plot and the two exports.

#include <functional>

#include "engine/Messages.h"

namespace vantrel::app {

class Workspace;

class RunController {
public:
    // `messages` gets the plain messages of the engine and of the step check;
    // they never stop a run.  Errors that end a run are thrown.
    RunController(Workspace& workspace, IMessageSink& messages, char separator)
        : workspace_(workspace), messages_(messages), separator_(separator) {}

    // The route of the input table; CurrentSection := -1 once every row is a
    // section.  A row that fails leaves the route of the rows before it,
    // uncomputed, in the workspace, and throws.
    void BuildRoute();
    void BuildCurveArrays();
    // At the step of the Options page; a refused step keeps the table.
    void BuildSampleTable();

    // Called now and then during a long export.
    void SetProgress(std::function<void()> progress) { progress_ = std::move(progress); }
    const std::function<void()>& Progress() const { return progress_; }

private:
    Workspace& workspace_;
    IMessageSink& messages_;
    char separator_;
    std::function<void()> progress_;
};

}  // namespace vantrel::app
