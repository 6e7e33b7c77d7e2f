#include "app/pages/OutputsPresenter.h"

#include <QScopeGuard>
#include <memory>
#include <new>
#include <stdexcept>

#include "app/pages/OutputsPage.h"
#include "app/pages/PageBinder.h"
#include "app/pages/SummaryPresenter.h"
#include "app/widgets/Dialogs.h"
#include "app/widgets/QtText.h"
#include "app/pages/Workspace.h"
#include "run/CsvExport.h"
#include "run/LispExport.h"
#include "run/RunResult.h"

namespace vantrel::app {

namespace {

// The run, kept while it is exported (a dialog or the progress lets events
// through meanwhile).
std::shared_ptr<const RunResult> RequireRun(const Workspace& workspace) {
    if (workspace.Run() == nullptr) throw std::logic_error("The route does not exist");
    return workspace.SharedRun();
}

// The export formats no memo line: the memo formats the lines it draws from
// `lines`.  The file is written after the last point, so a failure of the
// file (FileError) leaves a complete memo; only running out of memory can
// stop the points half-way, and the memo is then left empty.
template <typename Export>
void ExportInto(MemoView* memo, std::shared_ptr<CurveMemoLines> lines, Export&& body) {
    try {
        body();
    } catch (const std::bad_alloc&) {
        memo->clear();
        throw;
    } catch (...) {
        memo->SetLines(std::move(lines));
        throw;
    }
    memo->SetLines(std::move(lines));
}

}  // namespace

OutputsPresenter::OutputsPresenter(OutputsPage& page, Workspace& workspace, const HandlerGuard& guard, char separator)
    : page_(page),
      workspace_(workspace),
      guard_(guard),
      separator_(separator),
      summary_(std::make_unique<SummaryPresenter>(*page.Summary(), workspace, guard, separator)) {
    Bind(PageBinder(*this, guard_));
}

OutputsPresenter::~OutputsPresenter() = default;

void OutputsPresenter::Bind(const PageBinder& binder) {
    binder.Triggered(page_.ActionSaveTimeSpeedCsv(), [this] { SaveTimeSpeedCsv(); });
    binder.Triggered(page_.ActionSaveSpaceSpeedCsv(), [this] { SaveSpaceSpeedCsv(); });
}

void OutputsPresenter::ExportTimeSpeedLisp(const std::function<void()>& progress) {
    const std::shared_ptr<const RunResult> kept = RequireRun(workspace_);
    const RunResult& run = *kept;
    // The memo keeps the run's curve part while it shows it.
    auto lines = std::make_shared<CurveMemoLines>('t', run.Curve(), run.CurveTime, run.CurveSpeed, run.CurveSpace,
                                                  separator_);
    // The memo shows its lines whole, also when the file then fails.
    const auto fit = qScopeGuard([this] { page_.FitTimeSpeedMemo(); });
    ExportInto(page_.MemoTimeSpeed(), std::move(lines),
               [&] { vantrel::ExportTimeSpeedLisp(run, std::string(), separator_, nullptr, progress); });
}

void OutputsPresenter::ExportSpaceSpeedLisp(const std::function<void()>& progress) {
    const std::shared_ptr<const RunResult> kept = RequireRun(workspace_);
    const RunResult& run = *kept;
    auto lines = std::make_shared<CurveMemoLines>('s', run.Samples(), run.SampleSpace, run.SampleSpeed,
                                                  run.SampleTime, separator_);
    ExportInto(page_.MemoSpaceSpeed(), std::move(lines),
               [&] { vantrel::ExportSpaceSpeedLisp(run, std::string(), separator_, nullptr, progress); });
}

void OutputsPresenter::SaveTimeSpeedCsv() {
    const std::shared_ptr<const RunResult> kept = RequireRun(workspace_);
    const RunResult& run = *kept;
    const QString fileName = AskExportFileName(guard_.Dialogs(), !run.CurveTime.empty(), QStringLiteral("CSV files"),
                                               QStringLiteral("csv"));
    if (!fileName.isEmpty()) WriteCurvePointsCsv(ToStd(fileName), run);
}

void OutputsPresenter::SaveSpaceSpeedCsv() {
    const std::shared_ptr<const RunResult> kept = RequireRun(workspace_);
    const RunResult& run = *kept;
    const QString fileName = AskExportFileName(guard_.Dialogs(), !run.SampleSpace.empty(),
                                               QStringLiteral("CSV files"), QStringLiteral("csv"));
    if (!fileName.isEmpty()) WriteSampleTableCsv(ToStd(fileName), run);
}

}  // namespace vantrel::app
