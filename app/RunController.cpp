/*
 * Runs the single steps of a calculation, adding the separator, the message sink and the export
 * folder that the controller holds. For an export it copies the three arrays of the curve into a
 * shared line source and lets the export report its lines to a sink, which then fills the memo.
 */
#include "app/RunController.h"

#include <memory>

#include "app/OutputsPage.h"
#include "run/LispExport.h"

namespace vantrel::app {

namespace {

template <typename Export>
void ExportInto(MemoView* target, std::shared_ptr<CurveMemoLines> lines, const std::function<void()>& progress,
                Export&& body) {
    MemoLineSink memo(target, std::move(lines));
    memo.SetProgress(progress);
    try {
        body(memo);
    } catch (...) {
        // The memo keeps the lines the export gave before it failed.
        memo.Flush();
        // Thrown on after the flush, so the caller still learns that the export failed.
        throw;
    }
    memo.Flush();
}

}  // namespace

void RunController::BuildRoute(CalculationRun& run, const TableRows& rows) const {
    run.BuildRoute(rows, separator_, messages_);
}

void RunController::BuildCurveArrays(CalculationRun& run) const { run.BuildCurveArrays(); }

void RunController::BuildSampleTable(CalculationRun& run, const std::string& stepText) const {
    run.BuildSampleTable(stepText, separator_, messages_);
}

void RunController::ExportTimeSpeedLisp(const CalculationRun& run, MemoView* memo) const {
    auto lines = std::make_shared<CurveMemoLines>('t', run.CurveTime, run.CurveSpeed, run.CurveSpace, separator_);
    ExportInto(memo, std::move(lines), progress_, [&](MemoLineSink& sink) {
        // The qualified name is needed: without it the call would find this method instead of the
        // free function. The 's' export below does the same.
        vantrel::ExportTimeSpeedLisp(run, exportDirectory_, separator_, &sink);
    });
}

void RunController::ExportSpaceSpeedLisp(const CalculationRun& run, MemoView* memo) const {
    // The distance comes first here and the time last, the reverse of the 't' curve.
    auto lines = std::make_shared<CurveMemoLines>('s', run.SampleSpace, run.SampleSpeed, run.SampleTime, separator_);
    ExportInto(memo, std::move(lines), progress_, [&](MemoLineSink& sink) {
        vantrel::ExportSpaceSpeedLisp(run, exportDirectory_, separator_, &sink);
    });
}

}  // namespace vantrel::app
