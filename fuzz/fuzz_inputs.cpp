// The inputs-file reader and a bounded calculation run on what it reads.
//
// Properties: reading never fails; the table stays within four bytes per
// byte of text beside the text; writing the table gives the text its rows
// were read from, line for line, where the rows can be written back (see
// below); a run on the first rows never crashes or hangs, and the sweep of
// the sampled table gives what the plain scan gives.

#include <cmath>
#include <cstring>
#include <string>

#include "common/Errors.h"
#include "engine/Messages.h"
#include "fuzz/FuzzCheck.h"
#include "inputs/InputsFile.h"
#include "numtext/NumberText.h"
#include "run/CalculationRun.h"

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

void BoundedRun(const TableRows& all, char separator) {
    TableRows rows;
    for (std::size_t i = 0; i < all.size() && i < kMaxRows; ++i) rows.push_back(all[i].ToRow());
    NullSink sink;
    CalculationRun run;
    try {
        run.BuildRoute(rows, separator, sink);
    } catch (const ConversionError&) {
        return;
    } catch (const ListIndexError&) {
        return;
    }
    run.BuildCurveArrays();
    if (run.Route.Count() == 0) return;
    // A step that gives about kSamples samples over the route.
    const long double total = std::fabs(run.Route[run.Route.Count() - 1].S3);
    const long double step = std::isfinite(total) && total > 0 ? total / kSamples : 1;
    const std::string stepText = numtext::FormatGeneral(step, 15, separator);
    run.BuildSampleTable(stepText, separator, sink, SampleLookup::Sweep);
    CalculationRun plain;
    plain.Route = run.Route;
    plain.BuildSampleTable(stepText, separator, sink, SampleLookup::PlainScan);
    FUZZ_CHECK(SameValues(run.SampleSpace, plain.SampleSpace));
    FUZZ_CHECK(SameValues(run.SampleSpeed, plain.SampleSpeed));
    FUZZ_CHECK(SameValues(run.SampleTime, plain.SampleTime));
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

    BoundedRun(rows, fuzz::SeparatorFor(text));
    return 0;
}
