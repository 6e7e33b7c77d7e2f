#pragma once
// Errors that end the handler they occur in.  The window shows their text in
// its error box; the command-line tool prints it.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/MessageText.h"

namespace vantrel {

// A text that was converted without a check and is not a number.  The
// message shows at most the first 60 characters of the text, control
// characters escaped (MessageExcerpt).
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text) : std::runtime_error(Text(text)) {}

private:
    static std::string Text(std::string_view text) {
        std::string message = "'";
        message += MessageExcerpt(text);
        message += "' is not a valid floating point value";
        return message;
    }
};

// An index past the end of a list (a row with too few cells, an empty route).
// `what`, when given, says what failed after the list's own text: "List
// index out of bounds (-1): the input table is empty".
class ListIndexError : public std::runtime_error {
public:
    explicit ListIndexError(long long index, std::string_view what = {})
        : std::runtime_error(Text(index, what)) {}

private:
    static std::string Text(long long index, std::string_view what) {
        std::string message = "List index out of bounds (" + std::to_string(index) + ")";
        if (!what.empty()) {
            message += ": ";
            message += what;
        }
        return message;
    }
};

// What an empty route's ListIndexError says.
inline constexpr std::string_view kEmptyTableText = "the input table is empty";

// Where in the input table a run could not read a cell: the row (0-based, in
// table order) and the value column (0 = Length ... 9 = Reaction time, the
// name not counted).  The window selects that cell; the command-line tool
// names the file's line and the column.
struct TableCell {
    std::size_t Row = 0;
    int Column = 0;
};

// A cell of the input table that is not a number.  Same text as
// ConversionError; the cell comes with it.
class CellConversionError : public ConversionError {
public:
    CellConversionError(std::string_view text, TableCell cell) : ConversionError(text), cell_(cell) {}
    const TableCell& Cell() const { return cell_; }

private:
    TableCell cell_;
};

// A cell missing from a row of the input table (a row with fewer than ten
// cells).  The text of ListIndexError for the cell's index, then the row and
// how many of its cells it has: "List index out of bounds (9): row T3 has 9
// of its 10 cells" (a row without a name is named by its position, "row 4").
class CellIndexError : public ListIndexError {
public:
    explicit CellIndexError(TableCell cell) : ListIndexError(cell.Column), cell_(cell) {}
    CellIndexError(TableCell cell, std::string_view rowName, std::size_t cells)
        : ListIndexError(cell.Column, RowText(cell, rowName, cells)), cell_(cell) {}
    const TableCell& Cell() const { return cell_; }

private:
    static std::string RowText(TableCell cell, std::string_view rowName, std::size_t cells) {
        std::string text = "row ";
        if (rowName.empty()) {
            text += std::to_string(cell.Row + 1);
        } else {
            text += MessageExcerpt(rowName);
        }
        text += " has " + std::to_string(cells) + " of its 10 cells";
        return text;
    }

    TableCell cell_;
};

// A file that could not be created or written.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& path, const std::string& reason)
        : std::runtime_error("Cannot create file \"" + path + "\". " + reason) {}
};

// A file that could not be read.
class FileReadError : public std::runtime_error {
public:
    FileReadError(const std::string& path, const std::string& reason)
        : std::runtime_error("Cannot open file \"" + path + "\". " + reason) {}
};

}  // namespace vantrel
