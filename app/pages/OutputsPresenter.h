#pragma once
// The "Outputs" page's behaviour: the two exports of a run (steps 5 and 6 of
// Start) fill the memos and write the AutoLISP files, and each memo saves its
// table as CSV ("Save as CSV…").  The memos show the run's own arrays and
// keep them as long as they show them.  The summary of the run above them
// is SummaryPresenter's.  It binds the page's own controls; the operations
// throw on failure.

#include <QObject>
#include <functional>
#include <memory>

namespace vantrel::app {

class HandlerGuard;
class OutputsPage;
class PageBinder;
class SummaryPresenter;
class Workspace;

class OutputsPresenter : public QObject {
public:
    OutputsPresenter(OutputsPage& page, Workspace& workspace, const HandlerGuard& guard, char separator);
    ~OutputsPresenter() override;

    // The summary and the timetable of stops.
    SummaryPresenter& Summary() const { return *summary_; }

    // The speed/time points into MemoTimeSpeed and "outputTimeSpeed.lsp",
    // the speed/distance points into MemoSpaceSpeed and
    // "outputSpaceSpeed.lsp", in the working directory.  The memo is filled
    // also when the file then fails (FileError); running out of memory
    // leaves it empty.  `progress` is called now and then.
    void ExportTimeSpeedLisp(const std::function<void()>& progress);
    void ExportSpaceSpeedLisp(const std::function<void()>& progress);

    // "Save as CSV…": the break points, or the sampled table, through the
    // save dialog.
    void SaveTimeSpeedCsv();
    void SaveSpaceSpeedCsv();

private:
    void Bind(const PageBinder& binder);

    OutputsPage& page_;
    Workspace& workspace_;
    const HandlerGuard& guard_;
    char separator_;
    std::unique_ptr<SummaryPresenter> summary_;
};

}  // namespace vantrel::app
