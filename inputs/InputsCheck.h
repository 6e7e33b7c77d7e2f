#pragma once
// The check "Load inputs" makes before a file replaces the table: how many of
// its rows would not make a section when the run reads them (fewer than the
// name and ten cells, or a value cell that is not a number), and where the
// first of them stands in the file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "inputs/TableRow.h"

namespace vantrel {

struct InputsCheck {
    std::size_t Rows = 0;     // rows the file makes
    std::size_t Invalid = 0;  // of them, rows that are not sections
    // The first invalid row: its line in the file (1 for the first) and the
    // line's text.
    std::size_t FirstLine = 0;
    std::string FirstText;
    // True when every invalid row would make a section with the other
    // decimal separator (OtherSeparator): each of its ten value cells a
    // number with one separator or the other.
    bool OtherSeparatorReads = false;

    bool Valid() const { return Invalid == 0; }
};

// True when the run can make a section of the row: ten value cells (more are
// not read) that are all numbers with `separator`.
bool IsSectionRow(const TableRowView& row, char separator);

// `rows` as read from `text` (ParseInputs).
InputsCheck CheckInputs(std::string_view text, const TableRows& rows, char separator);

// The other decimal separator: ',' for '.', '.' for anything else.
char OtherSeparator(char separator);

// `rows` read with the other separator too: every cell that is not a number
// with `separator` but is one with OtherSeparator(separator) has that
// separator replaced by `separator` ("12,5" becomes "12.5"); names and every
// other cell stay as they are.
TableRows WithSeparator(const TableRows& rows, char separator);

// The question asked first when the rows fail only because of the decimal
// separator (check.OtherSeparatorReads): the question below's count of rows,
// then what the separator is and what Yes does, the first line after it:
// "N of M rows of FILE are not valid sections (first: line L): their numbers
// have \",\" as the decimal separator. Read them with \",\" (the numbers
// changed to \".\")?".
std::string OtherSeparatorQuestion(const InputsCheck& check, std::string_view fileName, char separator);

// The question asked before an invalid file is loaded: "N of M rows of FILE
// are not valid sections (first: line L: TEXT). Load it anyway?", TEXT being
// the line's first 60 characters (MessageExcerpt).
std::string InvalidInputsQuestion(const InputsCheck& check, std::string_view fileName);

}  // namespace vantrel
