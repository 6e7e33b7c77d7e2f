#pragma once
// The steps of the calculation run behind "Start": route, curve arrays,
// sample table, and the two exports into the memos and the .lsp files.  The
// window runs them in order with the plot between the table and the exports.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Messages.h"
#include "inputs/TableRow.h"
#include "run/CalculationRun.h"

namespace vantrel::app {

class MemoView;
class CurveMemoLines;

class RunController {
public:
    // `messages` gets the plain messages of the engine and of the step check;
    // they never stop a run.  Errors that end a run are thrown.
    RunController(IMessageSink& messages, char separator) : messages_(messages), separator_(separator) {}

    void BuildRoute(CalculationRun& run, const TableRows& rows) const;
    void BuildCurveArrays(CalculationRun& run) const;
    void BuildSampleTable(CalculationRun& run, const std::string& stepText);
    // Fill the memo (also when the file then fails) and write the .lsp file.
    // The speed/time memo shows its lines from a copy of the curve's arrays
    // (a few points a section).  The speed/distance memo draws from the
    // run's sample table itself, and takes it over when BuildSampleTable is
    // about to replace it or ReleaseRun is called.
    void ExportTimeSpeedLisp(const CalculationRun& run, MemoView* memo) const;
    void ExportSpaceSpeedLisp(const CalculationRun& run, MemoView* memo);
    // Before the run goes away: the memo keeps its lines.
    void ReleaseRun(CalculationRun& run);

    // Folder of the .lsp files; empty: the working directory.
    void SetExportDirectory(std::string directory) { exportDirectory_ = std::move(directory); }
    // Called now and then during a long export.
    void SetProgress(std::function<void()> progress) { progress_ = std::move(progress); }

private:
    IMessageSink& messages_;
    char separator_;
    std::string exportDirectory_;
    std::function<void()> progress_;
    // The speed/distance memo's lines while they draw from a run's arrays.
    std::weak_ptr<CurveMemoLines> sampleLines_;
};

}  // namespace vantrel::app
