#pragma once
// The steps of the calculation run behind "Start": route, curve arrays,
// sample table, and the two exports into the memos and the .lsp files.  The
// window runs them in order with the plot between the table and the exports.

#include <functional>
#include <string>
#include <vector>

#include "engine/Messages.h"
#include "inputs/TableRow.h"
#include "run/CalculationRun.h"

namespace vantrel::app {

class MemoView;

class RunController {
public:
    // `messages` gets the plain messages of the engine and of the step check;
    // they never stop a run.  Errors that end a run are thrown.
    RunController(IMessageSink& messages, char separator) : messages_(messages), separator_(separator) {}

    void BuildRoute(CalculationRun& run, const TableRows& rows) const;
    void BuildCurveArrays(CalculationRun& run) const;
    void BuildSampleTable(CalculationRun& run, const std::string& stepText) const;
    // Fill the memo (also when the file then fails) and write the .lsp file.
    // The memo shows the lines from a copy of the curve's arrays.
    void ExportTimeSpeedLisp(const CalculationRun& run, MemoView* memo) const;
    void ExportSpaceSpeedLisp(const CalculationRun& run, MemoView* memo) const;

    // Folder of the .lsp files; empty: the working directory.
    void SetExportDirectory(std::string directory) { exportDirectory_ = std::move(directory); }
    // Called now and then during a long export.
    void SetProgress(std::function<void()> progress) { progress_ = std::move(progress); }

private:
    IMessageSink& messages_;
    char separator_;
    std::string exportDirectory_;
    std::function<void()> progress_;
};

}  // namespace vantrel::app
