/*
 * Turns computed runs into text on standard output, and computes the second run that a summary can
 * be compared with. The printing functions gather their whole text in one string and hand it to
 * Print in a single write. The kept run is built like any other, by BuildRun and then
 * ComputeRunResults, but an error while building it becomes a message and leaves a run without a
 * result, which PrintSummary then reports in words.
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

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// Messages of the kept run, named after its file.
class PrefixedMessages : public IMessageSink {
public:
    // Holds only a reference to the receiving sink, so that sink must outlive this object.
    PrefixedMessages(std::string prefix, IMessageSink& to) : prefix_(std::move(prefix)), to_(to) {}
    void ShowMessage(const std::string& text) override { to_.ShowMessage(prefix_ + text); }

private:
    std::string prefix_;
    IMessageSink& to_;
};

using Query = PointAnswer (Run::*)(long double) const;

// The member pointer lets one loop serve both the distance and the time queries. An empty list
// prints nothing, not even the header.
void PrintQueries(const char* header, const std::vector<long double>& points, const Run& run, Query query) {
    if (points.empty()) return;
    std::string out = header;
    out += '\n';
    for (long double x : points) {
        const PointAnswer a = (run.*query)(x);
        out += numtext::FormatGeneral(x, 15, '.');
        out += ';';
        out += std::to_string(a.Phase);
        out += ';';
        // The semicolons are written even when nothing was found, so each line keeps four fields:
        // a query at 12 with phase -1 gives "12;-1;;".
        if (a.Found) out += numtext::FormatGeneral(a.Value, 15, '.');
        out += ';';
        if (a.Found) out += numtext::FormatGeneral(a.Speed, 15, '.');
        out += '\n';
    }
    Print(out);
}

}  // namespace

void PrintSummary(const results::RunResults& current, const results::RunResults* kept, const std::string& keptFile,
                  char separator) {
    std::string out;
    std::optional<results::RunComparison> comparison;
    // When the current run has no result, the kept run is not mentioned at all.
    if (kept && current.HasResult) {
        if (kept->HasResult) {
            comparison = results::CompareRuns(current, *kept);
            out += "Kept run: " + keptFile + "\n\n";
        } else {
            out += "The kept run (" + keptFile + ") has no result\n\n";
        }
    }
    // Null means no comparison; otherwise it points into the local optional, which outlives both
    // calls below.
    const results::RunComparison* c = comparison ? &*comparison : nullptr;
    out += results::SummaryText(current, c, separator);
    if (current.HasResult) {
        out += '\n';
        out += results::StopsText(current, c, separator);
    }
    Print(out);
}

void PrintPointQueries(const CliOptions& o, const Run& run) {
    PrintQueries("Distance;Phase;Time;Speed", o.atDistances, run, &Run::FindByDistance);
    PrintQueries("Time;Phase;Distance;Speed", o.atTimes, run, &Run::FindByTime);
}

results::RunResults ComputeKeptRun(const std::string& file, const TableRows& rows, char separator,
                                   IMessageSink& messages, std::shared_ptr<const dynamics::Train> train) {
    PrefixedMessages named(file + ": ", messages);
    RunOptions options;
    options.Separator = separator;
    options.SampleTable = false;
    options.Train = std::move(train);
    // An empty run stands in from the start, so that the dereference at the end has an object even
    // when BuildRun throws.
    std::shared_ptr<const Run> run = std::make_shared<const Run>();
    try {
        run = BuildRun(rows, options, named);
    } catch (const CellConversionError& e) {
        // Goes to `messages` and not to `named`, because LocatedMessage already puts the file in
        // the text and the prefix would repeat it.
        messages.ShowMessage(LocatedMessage(file, e));
    } catch (const CellIndexError& e) {
        messages.ShowMessage(LocatedMessage(file, e));
    } catch (const std::exception& e) {
        named.ShowMessage(e.what());
    }
    return results::ComputeRunResults(*run, RowNames(rows));
}

std::vector<std::string> RowNames(const TableRows& rows) {
    std::vector<std::string> names;
    names.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) names.emplace_back(rows[i].Name);
    return names;
}

}  // namespace vantrel::cli
