#pragma once
// The calculation run behind "Start", on the workspace's table: the run is
// built apart from the workspace (BuildRun, run/Run.h), its two AutoLISP
// files are written (WriteRunFiles, run/RunOutputs.h), and only then is it
// published.  A run that fails at any step leaves the workspace's run, and
// so everything shown from it, as the last complete run left it.

#include <functional>
#include <memory>

#include "engine/Messages.h"
#include "run/Run.h"

namespace vantrel::app {

class Workspace;

class RunController {
public:
    // `messages` gets the messages of the run (the engine's, the step's).
    RunController(Workspace& workspace, IMessageSink& messages, char separator)
        : workspace_(workspace), messages_(messages), separator_(separator) {}

    // The run of the input table at the step of the Options page, with the
    // workspace route's initial chainage.  A row that fails throws
    // (CellConversionError, CellIndexError), an empty table ListIndexError;
    // a run that ended with a message comes back not Complete().
    std::shared_ptr<const Run> Build() const;
    // The run's "outputTimeSpeed.lsp" and "outputSpaceSpeed.lsp" in the
    // working directory, both or neither.  Throws FileError.
    void Write(const Run& run) const;
    // The run becomes the workspace's run; no section is current then.
    void Publish(std::shared_ptr<const Run> run) const;

    // Called now and then during a long export.
    void SetProgress(std::function<void()> progress) { progress_ = std::move(progress); }

private:
    Workspace& workspace_;
    IMessageSink& messages_;
    char separator_;
    std::function<void()> progress_;
};

}  // namespace vantrel::app
