/*
 * Writes the stops and the summary figures of a run as two CSV tables, row by row. For each table,
 * the overload that takes a path opens the file, passes it to the overload that fills an open
 * writer, and finishes it.
 */
#include "results/ResultsCsv.h"

#include <filesystem>

#include "fileio/TextFileWriter.h"
#include "numtext/NumberText.h"
#include "run/CsvExport.h"

namespace vantrel::results {

namespace {

void AppendNumber(std::string& row, const std::optional<long double>& value) {
    row.push_back(',');
    if (value) numtext::AppendGeneral15(row, *value);
}

// Writes the finished row and empties the string, which the callers reuse; without the clear, each
// write would repeat the rows before it.
void EndRow(std::string& row, TextFileWriter& file) {
    row += "\r\n";
    file.Write(row);
    row.clear();
}

}  // namespace

void WriteStopsCsv(const std::string& path, const RunResults& results) {
    TextFileWriter file(path);
    WriteStopsCsv(file, results);
    // Reached only when no row threw, so a file is completed only with all its rows.
    file.Finish();
}

void WriteStopsCsv(TextFileWriter& file, const RunResults& results) {
    std::string row = kStopsCsvHeader;
    EndRow(row, file);
    for (const Stop& s : results.Stops) {
        row += CsvTextField(s.Name);
        AppendNumber(row, s.Chainage);
        AppendNumber(row, s.Arrival);
        AppendNumber(row, s.Departure);
        AppendNumber(row, s.Dwell);
        EndRow(row, file);
    }
}

void WriteSummaryCsv(const std::string& path, const RunResults& results) {
    TextFileWriter file(path);
    WriteSummaryCsv(file, results);
    file.Finish();
}

void WriteSummaryCsv(TextFileWriter& file, const RunResults& results) {
    std::string row = kSummaryCsvHeader;
    EndRow(row, file);
    if (results.HasResult) {
        for (const SummaryFigure& f : SummaryFigures(results.Summary)) {
            // Quantity and Unit go in as they are, unlike the stop names, so they must hold no
            // comma, quote or line break.
            row += f.Quantity;
            AppendNumber(row, f.Value);
            row.push_back(',');
            row += f.Unit;
            EndRow(row, file);
        }
    }
}

void WriteResultsCsvFiles(const std::string& directory, const RunResults& results) {
    const std::filesystem::path dir(directory);
    // The stops file is finished before the summary is begun, so a failure in the second leaves
    // the new stops file in place.
    WriteStopsCsv((dir / kStopsCsvFile).string(), results);
    WriteSummaryCsv((dir / kSummaryCsvFile).string(), results);
}

}  // namespace vantrel::results
