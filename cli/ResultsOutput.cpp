/*
 * Builds the text reports in memory and writes them to standard output, while messages go through
 * the caller's sink. For a comparison ComputeKeptRun calculates the kept run first, and its
 * results are then handed to PrintSummary; point queries work on the run itself.
 */
#include "cli/ResultsOutput.h"

#include <cstdio>
#include <exception>

#include "cli/InputErrors.h"
#include "common/Errors.h"
#include "numtext/NumberText.h"
#include "results/ResultsText.h"

namespace vantrel::cli {

namespace {

// Written by length, so a NUL byte inside the text does not cut it short.
void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// Messages of the kept run, named after its file.
class PrefixedMessages : public IMessageSink {
public:
    PrefixedMessages(std::string prefix, IMessageSink& to) : prefix_(std::move(prefix)), to_(to) {}
    void ShowMessage(const std::string& text) override { to_.ShowMessage(prefix_ + text); }

private:
    std::string prefix_;
    // Held by reference, so the sink must outlive this object.
    IMessageSink& to_;
};

using Query = void (Ttratte::*)(int32_t&, int32_t&, long double, long double&, long double&) const;

// One loop serves both lists: `query` points to the lookup, and the value it fills is a time or a
// distance accordingly.
void PrintQueries(const char* header, const std::vector<long double>& points, const CalculationRun& run,
                  Query query) {
    if (points.empty()) return;
    const bool answers = run.ProfileComplete;
    std::string out = header;
    out += '\n';
    for (long double x : points) {
        // These stand when the lookup is skipped, so point 5 of an incomplete run gives "5;-1;;".
        int32_t index = -1, phase = -1;
        long double value = -1.0L, speed = -1.0L;
        if (answers) (run.Route.*query)(index, phase, x, value, speed);
        out += numtext::FormatGeneral(x, 15, '.');
        out += ';';
        out += std::to_string(phase);
        out += ';';
        if (phase >= 0) out += numtext::FormatGeneral(value, 15, '.');
        out += ';';
        if (phase >= 0) out += numtext::FormatGeneral(speed, 15, '.');
        out += '\n';
    }
    Print(out);
}

}  // namespace

void PrintSummary(const results::RunResults& current, const results::RunResults* kept, const std::string& keptFile,
                  char separator) {
    std::string out;
    std::optional<results::RunComparison> comparison;
    // Without a current result there is nothing to set beside the kept run, so neither line about
    // it is printed.
    if (kept && current.HasResult) {
        if (kept->HasResult) {
            comparison = results::CompareRuns(current, *kept);
            out += "Kept run: " + keptFile + "\n\n";
        } else {
            out += "The kept run (" + keptFile + ") has no result\n\n";
        }
    }
    const results::RunComparison* c = comparison ? &*comparison : nullptr;
    out += results::SummaryText(current, c, separator);
    if (current.HasResult) {
        out += '\n';
        out += results::StopsText(current, c, separator);
    }
    Print(out);
}

void PrintPointQueries(const CliOptions& o, const CalculationRun& run) {
    PrintQueries("Distance;Phase;Time;Speed", o.atDistances, run, &Ttratte::FindByDistance);
    PrintQueries("Time;Phase;Distance;Speed", o.atTimes, run, &Ttratte::FindByTime);
}

results::RunResults ComputeKeptRun(const std::string& file, const TableRows& rows, char separator,
                                   IMessageSink& messages) {
    PrefixedMessages named(file + ": ", messages);
    CalculationRun run;
    // The cell errors derive from std::exception, so their handlers must come before the general
    // one.
    try {
        run.BuildRoute(rows, separator, named);
    } catch (const CellConversionError& e) {
        // LocatedMessage already starts with the file's name, so this goes to the plain sink;
        // `named` would print the name twice.
        messages.ShowMessage(LocatedMessage(file, e));
    } catch (const CellIndexError& e) {
        messages.ShowMessage(LocatedMessage(file, e));
    } catch (const std::exception& e) {
        named.ShowMessage(e.what());
    }
    // Reached after an error as well, so the caller gets results to test with HasResult.
    return results::ComputeRunResults(run, RowNames(rows));
}

std::vector<std::string> RowNames(const TableRows& rows) {
    std::vector<std::string> names;
    names.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) names.emplace_back(rows[i].Name);
    return names;
}

}  // namespace vantrel::cli
