#include "app/window/RunController.h"

#include <memory>
#include <new>

#include "app/pages/OutputsPage.h"
#include "run/LispExport.h"

namespace vantrel::app {

namespace {

// The export formats no memo line: the memo formats the lines it draws
// from `lines`.  The file is written after the last point, so a failure of
// the file (FileError) leaves a complete memo; only running out of memory
// can stop the points half-way, and the memo is then left empty.
template <typename Export>
void ExportInto(MemoView* memo, std::shared_ptr<CurveMemoLines> lines, Export&& body) {
    try {
        body();
    } catch (const std::bad_alloc&) {
        if (memo) memo->clear();
        throw;
    } catch (...) {
        if (memo) memo->SetLines(std::move(lines));
        throw;
    }
    if (memo) memo->SetLines(std::move(lines));
}

}  // namespace

void RunController::BuildRoute(CalculationRun& run, const TableRows& rows) const {
    run.BuildRoute(rows, separator_, messages_);
}

void RunController::BuildCurveArrays(CalculationRun& run) const { run.BuildCurveArrays(); }

void RunController::BuildSampleTable(CalculationRun& run, const std::string& stepText) {
    run.BuildSampleTable(stepText, separator_, messages_, SampleLookup::Sweep, [this, &run] { ReleaseRun(run); });
}

void RunController::ReleaseRun(CalculationRun& run) {
    if (auto lines = sampleLines_.lock()) lines->TakeOver(run.SampleSpace, run.SampleSpeed, run.SampleTime);
    sampleLines_.reset();
}

void RunController::ExportTimeSpeedLisp(const CalculationRun& run, MemoView* memo) const {
    auto lines = std::make_shared<CurveMemoLines>('t', run.CurveTime, run.CurveSpeed, run.CurveSpace, separator_);
    ExportInto(memo, std::move(lines),
               [&] { vantrel::ExportTimeSpeedLisp(run, exportDirectory_, separator_, nullptr, progress_); });
}

void RunController::ExportSpaceSpeedLisp(const CalculationRun& run, MemoView* memo) {
    auto lines = CurveMemoLines::Borrowing('s', run.SampleSpace, run.SampleSpeed, run.SampleTime, separator_);
    sampleLines_ = lines;
    ExportInto(memo, std::move(lines),
               [&] { vantrel::ExportSpaceSpeedLisp(run, exportDirectory_, separator_, nullptr, progress_); });
}

}  // namespace vantrel::app
