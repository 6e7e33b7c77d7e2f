/*
 * Checks whether the rows of an inputs text are valid sections and words the question to ask when
 * some are not. CheckInputs counts the rows that fail with the current separator, notes whether
 * allowing the other one makes them readable, and finds the first failing line. Its result feeds
 * one of the two question builders, and WithSeparator makes the converted copy of the rows.
 */
#include "inputs/InputsCheck.h"

#include "common/MessageText.h"
#include "inputs/InputsFile.h"
#include "numtext/NumberText.h"

namespace vantrel {

namespace {

// Cells past the tenth are not checked, so a gradient that is no number leaves the row valid.
constexpr std::size_t kSectionCells = 10;

// Line `line` (1 for the first) of the text, without its line end.
std::string_view LineOf(std::string_view text, std::size_t line) {
    std::size_t start = 0;
    for (std::size_t n = 1; n < line; ++n) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) return {};
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    const std::size_t end = text.find_first_of("\r\n", start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Whether the ten value cells of the row are numbers, each with one of the
// two separators.
bool IsSectionRowWithEither(const TableRowView& row, char separator, char other) {
    if (row.Cells.size() < kSectionCells) return false;
    long double value = 0;
    // The separator is tried cell by cell, so a row holding both "1.5" and "2,5" passes.
    for (std::size_t c = 0; c < kSectionCells; ++c)
        if (!numtext::TryParse(row.Cells[c], separator, value) && !numtext::TryParse(row.Cells[c], other, value))
            return false;
    return true;
}

std::string Quoted(char c) { return std::string("\"") + c + "\""; }

}  // namespace

char OtherSeparator(char separator) { return separator == '.' ? ',' : '.'; }

TableRows WithSeparator(const TableRows& rows, char separator) {
    const char other = OtherSeparator(separator);
    TableRows out;
    long double value = 0;
    std::string changed;
    for (const TableRowView row : rows) {
        out.StartRow(row.Name);
        for (const std::string_view cell : row.Cells) {
            // A cell that reads as it stands, such as "100", or reads neither way, such as "abc",
            // is copied unchanged. With "," as the separator, "1.5" goes on and becomes "1,5".
            if (numtext::TryParse(cell, separator, value) || !numtext::TryParse(cell, other, value)) {
                out.AddCell(cell);
                continue;
            }
            changed.assign(cell);
            for (char& c : changed)
                if (c == other) c = separator;
            out.AddCell(changed);
        }
    }
    return out;
}

bool IsSectionRow(const TableRowView& row, char separator) {
    if (row.Cells.size() < kSectionCells) return false;
    long double value = 0;
    for (std::size_t c = 0; c < kSectionCells; ++c)
        if (!numtext::TryParse(row.Cells[c], separator, value)) return false;
    return true;
}

InputsCheck CheckInputs(std::string_view text, const TableRows& rows, char separator) {
    InputsCheck check;
    check.Rows = rows.size();
    std::optional<std::size_t> first;
    const char other = OtherSeparator(separator);
    bool otherReads = true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (IsSectionRow(rows[i], separator)) continue;
        if (!first) first = i;
        ++check.Invalid;
        otherReads = otherReads && IsSectionRowWithEither(rows[i], separator, other);
    }
    // otherReads starts true, so without the count a table with no failing row would report that
    // the other separator helps.
    check.OtherSeparatorReads = check.Invalid > 0 && otherReads;
    if (first) {
        // The line is looked up in `text`, so `rows` must have been read from that same text.
        check.FirstLine = InputsLineOfRow(text, *first).value_or(0);
        check.FirstText = std::string(LineOf(text, check.FirstLine));
    }
    return check;
}

// Fits only a check with OtherSeparatorReads set, since the wording states that the numbers use
// the other separator.
std::string OtherSeparatorQuestion(const InputsCheck& check, std::string_view fileName, char separator) {
    const std::string line = std::to_string(check.FirstLine);
    const std::string other = Quoted(OtherSeparator(separator));
    std::string question = std::to_string(check.Invalid) + " of " + std::to_string(check.Rows) + " rows of ";
    question += fileName;
    question += " are not valid sections (first: line " + line + "): their numbers have " + other +
                " as the decimal separator. Read them with " + other + " (the numbers changed to " +
                Quoted(separator) + ")?\n\nline " + line + ": ";
    question += MessageExcerpt(check.FirstText);
    return question;
}

std::string InvalidInputsQuestion(const InputsCheck& check, std::string_view fileName) {
    const std::string line = std::to_string(check.FirstLine);
    std::string question = std::to_string(check.Invalid) + " of " + std::to_string(check.Rows) + " rows of ";
    question += fileName;
    question += " are not valid sections (first: line " + line + "). Load it anyway?\n\nline " + line + ": ";
    question += MessageExcerpt(check.FirstText);
    return question;
}

}  // namespace vantrel
