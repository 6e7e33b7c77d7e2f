#include "app/window/RunController.h"

#include <stdexcept>

#include "run/RunOutputs.h"
#include "session/Session.h"

namespace vantrel::app {

std::shared_ptr<const Run> RunController::Build() const {
    RunOptions options;
    options.Step = session_.Options().Step;
    options.Separator = separator_;
    options.InitialChainage = session_.Run().Route.InitialChainage;
    return BuildRun(session_.Table().Rows(), options, messages_);
}

void RunController::Write(const Run& run) const {
    RunFileSet files;
    files.Lisp = true;
    files.MemoSeparator = separator_;
    files.Progress = progress_;
    WriteRunFiles(run, files);
}

void RunController::Publish(std::shared_ptr<const Run> run) const {
    if (!run || !run->Complete()) throw std::logic_error("The run is not complete");
    session_.PublishRun(std::move(run));
}

}  // namespace vantrel::app
