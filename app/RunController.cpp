#include "app/RunController.h"

#include "app/OutputsPage.h"
#include "run/LispExport.h"

namespace vantrel::app {

namespace {

template <typename Export>
void ExportInto(QPlainTextEdit* target, Export&& body) {
    MemoLineSink memo(target);
    try {
        body(memo);
    } catch (...) {
        // The memo keeps the lines the export gave before it failed.
        memo.Flush();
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

void RunController::ExportTimeSpeedLisp(const CalculationRun& run, QPlainTextEdit* memo) const {
    ExportInto(memo, [&](MemoLineSink& sink) {
        vantrel::ExportTimeSpeedLisp(run, exportDirectory_, separator_, &sink);
    });
}

void RunController::ExportSpaceSpeedLisp(const CalculationRun& run, QPlainTextEdit* memo) const {
    ExportInto(memo, [&](MemoLineSink& sink) {
        vantrel::ExportSpaceSpeedLisp(run, exportDirectory_, separator_, &sink);
    });
}

}  // namespace vantrel::app
