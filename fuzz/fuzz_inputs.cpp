// The inputs-file reader and a bounded calculation run on what it reads.
//
// Properties: reading never fails; the table stays within four bytes per
// byte of text beside the text; writing the table gives the text its rows
// were read from, line for line, where the rows can be written back (see
// below); every row has the line that made it; a run on the first rows never
// crashes or hangs, an error names a cell of the table, the sweep of the
// sampled table gives what the plain scan gives, and the run's results and
// their texts are made without fault, every stop matching itself.

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/Errors.h"
#include "engine/Messages.h"
#include "fuzz/FuzzCheck.h"
#include "inputs/InputsFile.h"
#include "numtext/NumberText.h"
#include "results/ResultsText.h"
#include "results/RunResults.h"
#include "run/Run.h"
#include "run/RunSteps.h"

namespace {

using namespace vantrel;

// Sections and samples of the run: enough to reach every branch of the
// engine, few enough that an input runs in milliseconds.
constexpr std::size_t kMaxRows = 64;
constexpr long double kSamples = 1000;

class NullSink : public IMessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

bool SameValues(const std::vector<long double>& a, const std::vector<long double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::isnan(a[i]) && std::isnan(b[i])) continue;
        if (!(a[i] == b[i])) return false;
    }
    return true;
}

// A route and its arrays, built by the run's own steps.
struct Steps {
    Ttratte Route;
    std::optional<std::uint64_t> BuiltFromTable;
    bool ProfileComplete = false;
    std::vector<long double> CurveTime, CurveSpeed, CurveSpace;
    std::vector<long double> SampleSpace, SampleSpeed, SampleTime;

    void BuildSampleTable(const std::string& step, char separator, IMessageSink& sink, SampleLookup lookup) {
        BuildSampleTableOf(Route, step, separator, sink, lookup, SampleSpace, SampleSpeed, SampleTime);
    }
};

void CheckResults(const Steps& run) {
    const results::RunResults r = results::ComputeRunResults(run.Route, run.ProfileComplete, {});
    FUZZ_CHECK(r.HasResult == (run.ProfileComplete && run.Route.Count() > 0));
    FUZZ_CHECK(!results::SummaryText(r, nullptr, '.').empty());
    const results::RunComparison same = results::CompareRuns(r, r);
    FUZZ_CHECK(same.Stops.size() == r.Stops.size());
    for (std::size_t i = 0; i < r.Stops.size(); ++i)
        if (!std::isnan(r.Stops[i].Chainage)) FUZZ_CHECK(same.Stops[i].KeptStop == i);
    results::StopsText(r, &same, ',');
    if (run.Route.Count() > 0) {
        const long double end = run.Route[run.Route.Count() - 1].Tf;
        results::OutsideRunText(results::QueryKind::Time, end + 1, run.Route, '.');
    }
}

void BoundedRun(const TableRows& all, char separator) {
    TableRows rows;
    for (std::size_t i = 0; i < all.size() && i < kMaxRows; ++i) rows.push_back(all[i].ToRow());
    NullSink sink;
    Steps run;
    try {
        BuildRouteFromRows(run.Route, run.BuiltFromTable, run.ProfileComplete, rows, separator, sink);
    } catch (const CellConversionError& e) {
        FUZZ_CHECK(e.Cell().Row < rows.size() && e.Cell().Column >= 0 && e.Cell().Column < 10);
        return;
    } catch (const CellIndexError& e) {
        FUZZ_CHECK(e.Cell().Row < rows.size() && e.Cell().Column >= 0 && e.Cell().Column < 10);
        return;
    }
    CheckResults(run);
    BuildCurveArraysOf(run.Route, run.CurveTime, run.CurveSpeed, run.CurveSpace);
    if (run.Route.Count() == 0) return;
    // A step that gives about kSamples samples over the route.
    const long double total = std::fabs(run.Route[run.Route.Count() - 1].S3);
    const long double step = std::isfinite(total) && total > 0 ? total / kSamples : 1;
    const std::string stepText = numtext::FormatGeneral(step, 15, separator);
    run.BuildSampleTable(stepText, separator, sink, SampleLookup::Sweep);
    Steps plain;
    plain.Route = run.Route;
    plain.BuildSampleTable(stepText, separator, sink, SampleLookup::PlainScan);
    FUZZ_CHECK(SameValues(run.SampleSpace, plain.SampleSpace));
    FUZZ_CHECK(SameValues(run.SampleSpeed, plain.SampleSpeed));
    FUZZ_CHECK(SameValues(run.SampleTime, plain.SampleTime));
    // The one run gives the same table, and a complete one holds numbers only.
    RunOptions options;
    options.Step = stepText;
    options.Separator = separator;
    const std::shared_ptr<const Run> built = BuildRun(rows, options, sink);
    if (built->Complete()) {
        FUZZ_CHECK(SameValues(built->SampleSpace, run.SampleSpace));
        for (std::size_t i = 0; i < built->SampleSpace.size(); ++i)
            FUZZ_CHECK(std::isfinite(built->SampleSpace[i]) && std::isfinite(built->SampleSpeed[i]) &&
                       std::isfinite(built->SampleTime[i]));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const TableRows rows = ParseInputs(text);
    FUZZ_CHECK(rows.StorageBytes() <= 4 * size + 64);

    // Rows with a name or a cell, whose last cell is not empty and whose
    // texts hold no ";" or line end, come back from their own text.
    const std::string written = FormatInputs(rows);
    const TableRows again = ParseInputs(written);
    bool writable = true;
    for (const TableRowView row : rows) {
        if (row.Cells.empty() || row.Cells[row.Cells.size() - 1].empty()) writable = false;
        if (row.Name.find_first_of(";\r\n") != std::string_view::npos) writable = false;
        for (std::string_view cell : row.Cells)
            if (cell.find_first_of(";\r\n") != std::string_view::npos) writable = false;
    }
    if (writable) FUZZ_CHECK(again == rows);
    FUZZ_CHECK(again.size() <= rows.size());
    FUZZ_CHECK(!InputsLineOfRow(text, rows.size()));
    if (!rows.empty()) FUZZ_CHECK(InputsLineOfRow(text, rows.size() - 1).has_value());

    BoundedRun(rows, fuzz::SeparatorFor(text));
    return 0;
}
