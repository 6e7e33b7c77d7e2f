/*
 * Turns a run's figures, stops, speed jumps and failed queries into text, with the decimal
 * separator the caller passes in. Numbers are first rounded to text, then grouped in thousands,
 * then given a sign or unit; clock times take a path of their own. The cells made this way are
 * gathered into rows, which are either padded into aligned columns or joined by tabs. A comparison
 * with a kept run is optional and adds columns when it has a result. Nothing is kept between
 * calls.
 */
#include "results/ResultsText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "numtext/NumberText.h"

namespace vantrel::results {

namespace {

// From this many seconds on FormatClock gives a plain number; the limit also keeps the whole
// seconds well within a long long for std::stoll.
constexpr long double kLargestClock = 1e12L;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Characters a terminal shows for a UTF-8 text: every byte that does not
// continue a sequence.
std::size_t Width(std::string_view text) {
    // Continuation bytes have the top bits 10, which the mask 0xC0 singles out: "é" is the bytes
    // C3 A9, and only C3 is counted, giving width 1.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Text wider than `width` is kept whole; the test before the subtraction stops the unsigned
// difference from wrapping round to a huge fill.
void Pad(std::string& out, std::string_view text, std::size_t width, bool right) {
    const std::size_t w = Width(text);
    const std::string fill(w < width ? width - w : 0, ' ');
    if (right) out += fill;
    out += text;
    if (!right) out += fill;
}

// Rows of cells as aligned text: columns two blanks apart, the first column
// left-aligned, the others right-aligned; no blanks at the ends of lines.
std::string Aligned(const std::vector<std::vector<std::string>>& rows) {
    // All rows are measured before any is written, since a late row can widen a column. Rows may
    // differ in length: the widths grow to the longest one.
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        if (widths.size() < row.size()) widths.resize(row.size(), 0);
        for (std::size_t k = 0; k < row.size(); ++k) widths[k] = std::max(widths[k], Width(row[k]));
    }
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t k = 0; k < row.size(); ++k) {
            if (k > 0) line += "  ";
            Pad(line, row[k], widths[k], k > 0);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line;
        out += '\n';
    }
    return out;
}

// A null comparison and one without a result count the same. Callers dereference the pointer only
// after this has said yes.
bool Compared(const RunComparison* comparison) { return comparison && comparison->HasResult; }

}  // namespace

std::string AlignedText(const std::vector<std::vector<std::string>>& rows) { return Aligned(rows); }

// Picks whichever of comma and point is not the decimal separator, so the two marks in a number
// cannot be confused.
char GroupMark(char separator) { return separator == ',' ? '.' : ','; }

// Groups the digits before the separator in threes and leaves the sign and decimals alone:
// "-1234567.5" with '.' becomes "-1,234,567.5". Text that is not a plain decimal, such as "inf" or
// "1.5e+20", comes back unchanged.
std::string GroupDigits(std::string_view number, char separator) {
    std::size_t start = 0;
    if (!number.empty() && (number[0] == '-' || number[0] == '+')) start = 1;
    std::size_t end = start;
    while (end < number.size() && IsDigit(number[end])) ++end;
    // Only a plain decimal: digits, then nothing or the separator and digits.
    if (end == start) return std::string(number);
    if (end < number.size()) {
        if (number[end] != separator) return std::string(number);
        for (std::size_t i = end + 1; i < number.size(); ++i)
            if (!IsDigit(number[i])) return std::string(number);
    }
    const char mark = GroupMark(separator);
    std::string out(number.substr(0, start));
    for (std::size_t i = start; i < end; ++i) {
        // A mark goes where a multiple of three digits remains. The test against start keeps it
        // from leading the number: "123456" has six digits left at its first one, but becomes
        // "123,456".
        if (i > start && (end - i) % 3 == 0) out.push_back(mark);
        out.push_back(number[i]);
    }
    out.append(number.substr(end));
    return out;
}

std::string FormatGrouped(long double value, int decimals, char separator) {
    return GroupDigits(numtext::FormatFixed(value, decimals, separator), separator);
}

std::string FormatClock(long double seconds, char separator) {
    // The negated comparison also catches NaN, for which every comparison is false, so it never
    // reaches the parsing below.
    if (!(fabsl(seconds) < kLargestClock)) return numtext::FormatGeneral(seconds, 15, separator);
    // Rounded to the tenth as the fixed format rounds it: "ddd.d".
    const std::string tenths = numtext::FormatFixed(fabsl(seconds), 1, '.');
    // The fixed text was made with '.' whatever the caller's separator, so this search does not
    // depend on it. Splitting the rounded text, not the value, lets the rounding carry: 59.96
    // becomes "60.0" and then 0:01:00.0, not a seconds field of 60.
    const std::size_t dot = tenths.find('.');
    const long long whole = std::stoll(tenths.substr(0, dot));
    const char tenth = tenths[dot + 1];
    // For 3725.5 s the whole part 3725 gives 1 hour, 62 % 60 = 2 minutes and 5 seconds, shown as
    // 1:02:05.5. Hours do not wrap at a day: 90000 s is 25:00:00.0.
    const long long h = whole / 3600, m = whole / 60 % 60, s = whole % 60;
    std::string out;
    // The sign depends on the rounded digits, so -0.04 s shows as 0:00:00.0 without a minus.
    if (seconds < 0 && (whole != 0 || tenth != '0')) out.push_back('-');
    out += std::to_string(h);
    out.push_back(':');
    out.push_back(static_cast<char>('0' + m / 10));
    out.push_back(static_cast<char>('0' + m % 10));
    out.push_back(':');
    out.push_back(static_cast<char>('0' + s / 10));
    out.push_back(static_cast<char>('0' + s % 10));
    out.push_back(separator);
    out.push_back(tenth);
    return out;
}

// Three decimals of a kilometre show whole metres: 12345.6 m becomes 12.346. The unit is left to
// the caller.
std::string FormatKm(long double metres, char separator) { return FormatGrouped(metres / 1000.0L, 3, separator); }

std::string FormatDifference(long double value, int decimals, std::string_view unit, char separator) {
    std::string magnitude = FormatGrouped(fabsl(value), decimals, separator);
    std::string out;
    // Zero is judged on the rounded text, not the value: with one decimal, 0.04 gives "0.0"
    // without a sign, while 0.06 gives "+0.1".
    const bool zero = magnitude.find_first_of("123456789") == std::string::npos;
    if (!std::isnan(value) && !zero) out.push_back(value < 0 ? '-' : '+');
    out += magnitude;
    if (!unit.empty()) {
        out.push_back(' ');
        out += unit;
    }
    return out;
}

std::string FigureText(FigureKind kind, long double value, char separator) {
    switch (kind) {
        case FigureKind::Duration: return FormatClock(value, separator);
        case FigureKind::Distance:
        case FigureKind::Chainage: return FormatKm(value, separator) + " km";
        case FigureKind::Speed: return FormatGrouped(value, 2, separator) + " m/s";
        case FigureKind::Energy: return FormatGrouped(value, 1, separator) + " kWh";
        case FigureKind::EnergyPerDistance: return FormatGrouped(value, 2, separator) + " kWh/km";
        case FigureKind::Count: break;
    }
    // Counts leave the switch and get no decimals and no unit.
    return FormatGrouped(value, 0, separator);
}

// Units and decimals follow FigureText, except that a duration's difference is in seconds instead
// of a clock: 90 s longer reads "+90.0 s". Lengths come in metres, so 250 becomes "+0.250 km".
std::string FigureDifferenceText(FigureKind kind, long double difference, char separator) {
    switch (kind) {
        case FigureKind::Duration: return FormatDifference(difference, 1, "s", separator);
        case FigureKind::Distance:
        case FigureKind::Chainage: return FormatDifference(difference / 1000.0L, 3, "km", separator);
        case FigureKind::Speed: return FormatDifference(difference, 2, "m/s", separator);
        case FigureKind::Energy: return FormatDifference(difference, 1, "kWh", separator);
        case FigureKind::EnergyPerDistance: return FormatDifference(difference, 2, "kWh/km", separator);
        case FigureKind::Count: break;
    }
    return FormatDifference(difference, 0, "", separator);
}

// The order of the cells must match kStopColumns, which StopsText puts above them. A missing
// arrival or departure gives an empty cell, so the later cells keep their columns.
std::array<std::string, 5> StopCells(const Stop& stop, char separator) {
    return {stop.Name, FormatKm(stop.Chainage, separator),
            stop.Arrival ? FormatClock(*stop.Arrival, separator) : std::string(),
            stop.Departure ? FormatClock(*stop.Departure, separator) : std::string(),
            FormatGrouped(stop.Dwell, 1, separator)};
}

std::string ArrivalDifferenceText(const StopComparison& stop, char separator) {
    return stop.ArrivalDifference ? FormatDifference(*stop.ArrivalDifference, 1, "s", separator) : std::string();
}

namespace {

// The summary's lines as cells: label and value, or under a header line
// label, this run, the kept run and the difference.  Needs a result.
std::vector<std::vector<std::string>> SummaryRows(const RunResults& results, const RunComparison* comparison,
                                                  char separator) {
    std::vector<std::vector<std::string>> rows;
    // With a comparison, both runs' values come from its figures and results.Summary is not read,
    // so the comparison must have been made for these same results.
    if (Compared(comparison)) {
        rows.push_back({"", "This run", "Kept run", "Difference"});
        for (const FigureComparison& f : comparison->Figures)
            rows.push_back({f.Current.Label, FigureText(f.Current.Kind, f.Current.Value, separator),
                            FigureText(f.Kept.Kind, f.Kept.Value, separator),
                            FigureDifferenceText(f.Current.Kind, f.Difference, separator)});
    } else {
        for (const SummaryFigure& f : SummaryFigures(results.Summary))
            rows.push_back({f.Label, FigureText(f.Kind, f.Value, separator)});
    }
    return rows;
}

}  // namespace

std::string SummaryText(const RunResults& results, const RunComparison* comparison, char separator) {
    if (!results.HasResult) return std::string(kNoResultText) + "\n";
    std::string text = Aligned(SummaryRows(results, comparison, separator));
    // The sentences are added after the alignment; as rows of the table they would stretch its
    // first column to their length.
    for (const std::string& line : SpeedJumpLines(results, separator)) text += line + "\n";
    return text;
}

std::string SummaryTabText(const RunResults& results, const RunComparison* comparison, char separator) {
    if (!results.HasResult) return std::string(kNoResultText) + "\n";
    std::string out;
    for (const std::vector<std::string>& row : SummaryRows(results, comparison, separator)) {
        for (std::size_t k = 0; k < row.size(); ++k) {
            // The tab goes between cells only. The empty first cell of the comparison's header
            // therefore still yields a leading tab, which keeps the headings over their values.
            if (k > 0) out.push_back('\t');
            out += row[k];
        }
        out.push_back('\n');
    }
    // The lines about speed jumps, one cell each.
    for (const std::string& line : SpeedJumpLines(results, separator)) out += line + "\n";
    return out;
}

std::vector<std::string> SpeedJumpLines(const RunResults& results, char separator) {
    std::vector<std::string> lines;
    const std::size_t n = results.SpeedJumps.size();
    for (std::size_t k = 0; k < n && k < kMaxSpeedJumpLines; ++k)
        lines.push_back(SpeedJumpText(results.SpeedJumps[k], separator));
    // The closing line counts what the limit left out, so the result has at most
    // kMaxSpeedJumpLines + 1 lines; three jumps over the limit read "and 3 more speed jumps".
    if (n > kMaxSpeedJumpLines) lines.push_back("and " + std::to_string(n - kMaxSpeedJumpLines) + " more speed jumps");
    return lines;
}

std::string SpeedJumpText(const SpeedJumpAt& jump, char separator) {
    return "The profile holds a speed jump at " + FormatKm(jump.Chainage, separator) + " km (" + jump.Before + "/" +
           jump.After + "): from " + FormatGrouped(jump.SpeedBefore, 2, separator) + " to " +
           FormatGrouped(jump.SpeedAfter, 2, separator) + " m/s";
}

std::string StopsText(const RunResults& results, const RunComparison* comparison, char separator) {
    if (!results.HasResult) return {};
    const bool compared = Compared(comparison);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header(kStopColumns.begin(), kStopColumns.end());
    if (compared) header.emplace_back(kArrivalDifferenceColumn);
    rows.push_back(std::move(header));
    for (std::size_t i = 0; i < results.Stops.size(); ++i) {
        const auto cells = StopCells(results.Stops[i], separator);
        std::vector<std::string> row(cells.begin(), cells.end());
        // Read by the stop's own index, so a comparison with a result must hold an entry for every
        // stop, in the same order.
        if (compared) row.push_back(ArrivalDifferenceText(comparison->Stops[i], separator));
        rows.push_back(std::move(row));
    }
    return Aligned(rows);
}

// Gives the chosen stops without a header, in the order of `rows`; an index given twice gives its
// line twice.
std::string StopsTabText(const RunResults& results, const RunComparison* comparison,
                         std::span<const std::size_t> rows, char separator) {
    const bool compared = Compared(comparison);
    std::string out;
    for (std::size_t i : rows) {
        // An index beyond the stops is skipped without a line.
        if (i >= results.Stops.size()) continue;
        const auto cells = StopCells(results.Stops[i], separator);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            if (k > 0) out.push_back('\t');
            out += cells[k];
        }
        // A stop the comparison does not reach gets its line without the difference cell.
        if (compared && i < comparison->Stops.size()) {
            out.push_back('\t');
            out += ArrivalDifferenceText(comparison->Stops[i], separator);
        }
        out.push_back('\n');
    }
    return out;
}

std::string OutsideRunText(QueryKind kind, long double value, const Ttratte& route, char separator) {
    // Must come first, as the limits below are read from the first and last entries of the route.
    if (route.Count() == 0) return "There is no run to query";
    const char* unit = kind == QueryKind::Time ? " s" : " m";
    const long double start = kind == QueryKind::Time ? route[0].Ti : route[0].S0;
    const Ttratta& last = route[route.Count() - 1];
    const long double end = kind == QueryKind::Time ? last.Tf : last.S3;
    // The asked value keeps up to 15 digits while the limits are rounded to one decimal. With '.',
    // a time of 5000 on a run ending at 4800 reads "5,000 s is after the end of the run (4,800.0
    // s)".
    const std::string shown = GroupDigits(numtext::FormatGeneral(value, 15, separator), separator) + unit;
    if (value > end) return shown + " is after the end of the run (" + FormatGrouped(end, 1, separator) + unit + ")";
    if (value < start)
        return shown + " is before the start of the run (" + FormatGrouped(start, 1, separator) + unit + ")";
    // Left for a value neither above the end nor below the start, which includes NaN, so both
    // limits are named.
    return shown + " is not within the run (" + FormatGrouped(start, 1, separator) + unit + " to " +
           FormatGrouped(end, 1, separator) + unit + ")";
}

}  // namespace vantrel::results
