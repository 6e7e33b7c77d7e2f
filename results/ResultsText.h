#pragma once
// The texts of the results as people read them, the same in the window and
// in the command-line tool: times as h:mm:ss with tenths, chainages in km
// with 3 decimals, differences with their sign and unit ("+12.4 s"), the
// summary and the timetable of stops as aligned text, and the line that says
// why a point query found nothing.
//
// Digit grouping: the whole part of a number read by people is grouped in
// threes ("1,032.4").  The group mark is "," when the decimal separator is
// "." and "." when it is ","; numbers that are read back by programs (the
// fields of the query bar, the memos, CSV and AutoLISP files) are never
// grouped.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Route.h"
#include "results/RunResults.h"

namespace vantrel::results {

// The group mark that goes with a decimal separator.
char GroupMark(char separator);

// `number`, a plain decimal text such as "-12345.67" with `separator`, with
// the group mark between every three digits of its whole part.  Texts in
// scientific notation and texts that are not numbers come back unchanged.
std::string GroupDigits(std::string_view number, char separator);

// Fixed-point with `decimals` decimals, grouped.
std::string FormatGrouped(long double value, int decimals, char separator);

// A time of day since the start of the run: h:mm:ss with tenths
// ("0:17:12.4", "27:46:40.0", "-0:00:05.0"), rounded to the tenth first.  Not
// a number or beyond 10^12 s: the general format.
std::string FormatClock(long double seconds, char separator);

// A chainage or a distance in metres as km with 3 decimals, grouped
// ("14.950", "1,234.567").
std::string FormatKm(long double metres, char separator);

// A difference rounded to `decimals` decimals with its sign and the unit
// after a blank ("+12.4 s", "-0.250 km"); a difference that rounds to zero
// has no sign ("0.0 s").  An empty unit adds nothing.
std::string FormatDifference(long double value, int decimals, std::string_view unit, char separator);

// A summary figure as the summary shows it: durations as a clock, distances
// and chainages as km ("14.950 km"), speeds with 2 decimals ("22.20 m/s"),
// counts as whole numbers.
std::string FigureText(FigureKind kind, long double value, char separator);

// A difference between two figures of that kind: durations in seconds with
// tenths ("+12.4 s"), distances and chainages in km ("+0.250 km"), speeds
// ("+0.12 m/s"), counts ("+1").
std::string FigureDifferenceText(FigureKind kind, long double difference, char separator);

// What the summary says when the run has no result.
inline constexpr const char* kNoResultText = "The run has no result";

// The timetable's columns and one stop's cells: its name, the chainage in km,
// the arrival and the departure as clocks (empty where there is none), the
// dwell in seconds with tenths.
inline constexpr std::array<const char*, 5> kStopColumns = {"Stop", "Chainage [km]", "Arrival", "Departure",
                                                            "Dwell [s]"};
std::array<std::string, 5> StopCells(const Stop& stop, char separator);

// The column added beside a kept run, and a stop's cell there: the arrival
// difference ("+12.4 s"), empty where the kept run has no arrival at the same
// chainage.
inline constexpr const char* kArrivalDifferenceColumn = "Arrival difference";
std::string ArrivalDifferenceText(const StopComparison& stop, char separator);

// What the summary says of a speed jump of the profile: "The profile holds a
// speed jump at 8.293 km (T8/T9): from 17.58 to 15.00 m/s".
std::string SpeedJumpText(const SpeedJumpAt& jump, char separator);

// The summary's lines of the speed jumps of a run: SpeedJumpText of the
// first kMaxSpeedJumpLines, then "and 990 more speed jumps" for the rest.
inline constexpr std::size_t kMaxSpeedJumpLines = 10;
std::vector<std::string> SpeedJumpLines(const RunResults& results, char separator);

// The summary as aligned text, one figure a line: label and value, or, with
// a comparison that has a result, label, this run, the kept run and the
// difference under a header line; then SpeedJumpLines.  A run without a result gives kNoResultText and a
// line end.
std::string SummaryText(const RunResults& results, const RunComparison* comparison, char separator);

// The same lines as tab-separated text (the clipboard's copy of the
// summary), each ended by LF: label and value, or, under the header line
// "\tThis run\tKept run\tDifference", label, this run, the kept run and the
// difference; then SpeedJumpLines, one line each.  Without a result
// kNoResultText and a line end.
std::string SummaryTabText(const RunResults& results, const RunComparison* comparison, char separator);

// The timetable as aligned text under a header line, the arrival difference
// added with a comparison that has a result.  Nothing without a result.
std::string StopsText(const RunResults& results, const RunComparison* comparison, char separator);

// Rows of the timetable as tab-separated text (the clipboard's copy): the
// cells of each stop in `rows` (indices into results.Stops, in the order
// given; indices past the end are left out), one line each ended by LF,
// the arrival difference added with a comparison that has a result.
std::string StopsTabText(const RunResults& results, const RunComparison* comparison,
                         std::span<const std::size_t> rows, char separator);

// Rows of cells as aligned text, one line each: the first column left, the
// others right-aligned, two blanks between columns.
std::string AlignedText(const std::vector<std::vector<std::string>>& rows);

// The line under the plot when a distance or time query found no section:
// "5,000 s is after the end of the run (1,032.4 s)", "-3 m is before the
// start of the run (0.0 m)"; for a route without sections "There is no run
// to query".  The value in the general format, grouped; the run's end with
// tenths.
enum class QueryKind : unsigned char { Distance, Time };
std::string OutsideRunText(QueryKind kind, long double value, const Ttratte& route, char separator);

}  // namespace vantrel::results
