#pragma once
// The "Outputs" page's behaviour: the two memos that show the run, and each
// memo's table saved as CSV ("Save as CSV…").  The files of a run are
// written before the run is published (RunController) and the memos show the
// published run, so both show the last complete run.  The memos
// show the run's own arrays and keep them as long as they show them.  The
// summary of the run above them is SummaryPresenter's (it follows the
// workspace's run).  It binds the page's own controls; the operations throw
// on failure.

#include <QObject>
#include <functional>
#include <memory>

#include "run/Run.h"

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

    // The published run's speed/time points in MemoTimeSpeed and its
    // speed/distance points in MemoSpaceSpeed.
    void ShowTimeSpeed();
    void ShowSpaceSpeed();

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
