#pragma once
// The summary and the timetable of stops as CSV files, in the format of the
// run's other CSV files (CsvExport.h): RFC 4180, CR LF line ends, a header
// row, numbers in the 15-digit general format with "." whatever the locale,
// stop names kept as text.  A run without a result gives the header row
// alone.  Written through a temporary file; a failure throws FileError and
// leaves the old file as it was.

#include <string>

#include "results/RunResults.h"

namespace vantrel {
class TextFileWriter;
}

namespace vantrel::results {

inline constexpr const char* kStopsCsvHeader = "stop,chainage_m,arrival_s,departure_s,dwell_s";
inline constexpr const char* kSummaryCsvHeader = "quantity,value,unit";

// The names the command-line tool gives them in its CSV folder.
inline constexpr const char* kStopsCsvFile = "outputStops.csv";
inline constexpr const char* kSummaryCsvFile = "outputSummary.csv";

// One row per stop: its name, chainage, arrival, departure and dwell; the
// origin's arrival and the terminus's departure are empty fields.
void WriteStopsCsv(const std::string& path, const RunResults& results);

// One row per summary figure: its quantity name, value and unit.
void WriteSummaryCsv(const std::string& path, const RunResults& results);

// The same into a file being written (which the caller completes).
void WriteStopsCsv(TextFileWriter& file, const RunResults& results);
void WriteSummaryCsv(TextFileWriter& file, const RunResults& results);

// Both files under their names in `directory` (which must exist).
void WriteResultsCsvFiles(const std::string& directory, const RunResults& results);

}  // namespace vantrel::results
