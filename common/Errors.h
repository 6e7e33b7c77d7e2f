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
class ListIndexError : public std::runtime_error {
public:
    explicit ListIndexError(long long index)
        : std::runtime_error("List index out of bounds (" + std::to_string(index) + ")") {}
};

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
// cells).  Same text as ListIndexError for the cell's index.
class CellIndexError : public ListIndexError {
public:
    explicit CellIndexError(TableCell cell) : ListIndexError(cell.Column), cell_(cell) {}
    const TableCell& Cell() const { return cell_; }

private:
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
