#include "app/window/RunController.h"

#include <stdexcept>
#include <string>

#include "run/RunOutputs.h"
#include "session/Session.h"

namespace vantrel::app {

std::shared_ptr<const Run> RunController::Build() const {
    RunOptions options;
    options.Step = session_.Options().Step;
    options.Separator = separator_;
    options.InitialChainage = session_.Run().Route.InitialChainage;
    // "Compute with this train" on the Train page: the dynamics mode.
    const session::SessionTrain& train = session_.Train();
    if (train.Use) {
        if (!train.Train())
            throw std::runtime_error("The train of the Train page makes no train: " +
                                     (train.Error().empty() ? std::string("no train is loaded") : train.Error()));
        options.Train = train.Train();
    }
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
