/*
 * Shows the published run's curves in the two memos and saves their tables as CSV. Each operation
 * first takes shared ownership of the run through RequireRun, which throws when there is none. The
 * memos then hold on to just the part of the run they draw from, while the CSV operations hold the
 * whole run until the file is written.
 */
#include "app/pages/OutputsPresenter.h"

#include <memory>
#include <stdexcept>

#include "app/pages/OutputsPage.h"
#include "app/pages/PageBinder.h"
#include "app/pages/SummaryPresenter.h"
#include "app/widgets/Dialogs.h"
#include "app/widgets/QtText.h"
#include "app/pages/Workspace.h"
#include "run/CsvExport.h"
#include "run/LispExport.h"
#include "run/Run.h"

namespace vantrel::app {

namespace {

// The run, kept while it is exported (a dialog or the progress lets events
// through meanwhile).
std::shared_ptr<const Run> RequireRun(const Workspace& workspace) {
    // Turns a missing run into an exception, so the callers can dereference the result without a
    // check.
    if (workspace.Run() == nullptr) throw std::logic_error("The route does not exist");
    return workspace.SharedRun();
}

}  // namespace

// The page must already have its summary panel, which is dereferenced here.
OutputsPresenter::OutputsPresenter(OutputsPage& page, Workspace& workspace, const HandlerGuard& guard, char separator)
    : page_(page),
      workspace_(workspace),
      guard_(guard),
      separator_(separator),
      summary_(std::make_unique<SummaryPresenter>(*page.Summary(), workspace, guard, separator)) {
    Bind(PageBinder(*this, guard_));
}

// Defined here because the header only declares SummaryPresenter, and unique_ptr needs the
// complete type to delete it.
OutputsPresenter::~OutputsPresenter() = default;

void OutputsPresenter::Bind(const PageBinder& binder) {
    binder.Triggered(page_.ActionSaveTimeSpeedCsv(), [this] { SaveTimeSpeedCsv(); });
    binder.Triggered(page_.ActionSaveSpaceSpeedCsv(), [this] { SaveSpaceSpeedCsv(); });
}

// The memo formats the lines it draws from the run's arrays, and keeps the
// run's part while it shows it.
void OutputsPresenter::ShowTimeSpeed() {
    const std::shared_ptr<const Run> kept = RequireRun(workspace_);
    const Run& run = *kept;
    // CurveMemoLines stores references to the three arrays, so the owner passed with them must be
    // the part that contains them. The lines must be set before the memo is fitted to their width.
    page_.MemoTimeSpeed()->SetLines(std::make_shared<CurveMemoLines>('t', run.Curve(), run.CurveTime,
                                                                     run.CurveSpeed, run.CurveSpace, separator_));
    // The memo shows its lines whole.
    page_.FitTimeSpeedMemo();
}

void OutputsPresenter::ShowSpaceSpeed() {
    const std::shared_ptr<const Run> kept = RequireRun(workspace_);
    const Run& run = *kept;
    // Distance comes first here and time last, the reverse of the time memo.
    page_.MemoSpaceSpeed()->SetLines(std::make_shared<CurveMemoLines>('s', run.Samples(), run.SampleSpace,
                                                                      run.SampleSpeed, run.SampleTime, separator_));
}

void OutputsPresenter::SaveTimeSpeedCsv() {
    const std::shared_ptr<const Run> kept = RequireRun(workspace_);
    const Run& run = *kept;
    // The run held in kept stays the one exported even if another is published while the dialog is
    // open.
    const QString fileName = AskExportFileName(guard_.Dialogs(), !run.CurveTime.empty(), QStringLiteral("CSV files"),
                                               QStringLiteral("csv"));
    if (!fileName.isEmpty()) WriteCurvePointsCsv(ToStd(fileName), run);
}

void OutputsPresenter::SaveSpaceSpeedCsv() {
    const std::shared_ptr<const Run> kept = RequireRun(workspace_);
    const Run& run = *kept;
    const QString fileName = AskExportFileName(guard_.Dialogs(), !run.SampleSpace.empty(),
                                               QStringLiteral("CSV files"), QStringLiteral("csv"));
    // An empty name means no file was chosen, and nothing is written.
    if (!fileName.isEmpty()) WriteSampleTableCsv(ToStd(fileName), run);
}

}  // namespace vantrel::app
