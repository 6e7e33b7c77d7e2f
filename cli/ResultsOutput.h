#pragma once
// What --summary, --compare, --at-distance and --at-time print on standard
// output.

#include <memory>
#include <optional>
#include <string>

#include "cli/CliOptions.h"
#include "engine/Messages.h"
#include "results/RunResults.h"
#include "run/Run.h"

namespace vantrel::cli {

// The summary and the timetable of stops, aligned, with the numbers in
// `separator`.  With a kept run that has a result, each figure stands beside
// the kept one with the difference, and every stop gets its arrival
// difference; a kept run without a result is said so before the summary.
void PrintSummary(const results::RunResults& current, const results::RunResults* kept,
                  const std::string& keptFile, char separator);

// One line per point of --at-distance, then of --at-time, each list under a
// header ("Distance;Phase;Time;Speed", "Time;Phase;Distance;Speed"): the
// query, the phase code of the route's answer, the time or distance and the
// speed in the 15-digit general format with ".".  A point no section answers,
// and every point of a run without a result, has phase -1 and empty values.
void PrintPointQueries(const CliOptions& options, const Run& run);

// The kept run of --compare: the route of `rows` computed with `separator`,
// its results named by the rows.  The engine's messages and an error of a
// cell go to `messages` after the file's name ("FILE: Error Vlimit = 0",
// "FILE:LINE: column NAME: ..."); the results have no result then.  With a
// train, the kept run is the dynamics mode's run of that train.
results::RunResults ComputeKeptRun(const std::string& file, const TableRows& rows, char separator,
                                   IMessageSink& messages, std::shared_ptr<const dynamics::Train> train = nullptr);

// The names of the table's rows, for the results and the CSV files.
std::vector<std::string> RowNames(const TableRows& rows);

}  // namespace vantrel::cli
