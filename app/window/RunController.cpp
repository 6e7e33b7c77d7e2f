/*
 * Carries a run through three separate calls, made in the order build, write, publish. Building
 * gathers the table, the step, the chainage and perhaps a train; publishing alone replaces the
 * workspace's run, which it can do although const because the workspace is held by reference.
 */
#include "app/window/RunController.h"

#include <stdexcept>
#include <string>

#include "app/pages/Workspace.h"
#include "run/RunOutputs.h"

namespace vantrel::app {

std::shared_ptr<const Run> RunController::Build() const {
    if (workspace_.Run() == nullptr) throw std::logic_error("The route does not exist");
    RunOptions options;
    options.Step = workspace_.Options().Step;
    options.Separator = separator_;
    options.InitialChainage = workspace_.Run()->Route.InitialChainage;
    // "Compute with this train" on the Train page: the dynamics mode.
    const WorkspaceTrain& train = workspace_.Train();
    if (train.Use) {
        // A train that is asked for but absent stops the run, rather than letting it be computed
        // without one.
        if (!train.Train())
            throw std::runtime_error("The train of the Train page makes no train: " +
                                     (train.Error().empty() ? std::string("no train is loaded") : train.Error()));
        options.Train = train.Train();
    }
    return BuildRun(workspace_.Table().Rows(), options, messages_);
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
    workspace_.PublishRun(std::move(run));
    // An index kept from the former run could point at a different section of the new one, or past
    // its end.
    workspace_.CurrentSection() = -1;
}

}  // namespace vantrel::app
