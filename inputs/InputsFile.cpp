#include "inputs/InputsFile.h"

#include "fileio/SafeFile.h"

namespace vantrel {

std::string FormatInputs(const TableRows& rows) {
    std::size_t size = 0;
    for (const TableRowView row : rows) {
        size += row.Name.size() + 2;
        for (std::string_view cell : row.Cells) size += 1 + cell.size();
    }
    std::string text;
    text.reserve(size);
    for (const TableRowView row : rows) {
        text += row.Name;
        for (std::string_view cell : row.Cells) {
            text += ';';
            text += cell;
        }
        text += "\r\n";
    }
    return text;
}

namespace {

// Each line is walked once, character by character.  The first ";" of a line
// makes a new row named by the text before it; every later ";" closes one more
// cell of that row.  At the end of the line the last field becomes a cell
// only when it is not empty, so a line ending in ";" adds no empty cell.
//
// A non-empty line without any ";" makes no row of its own: its whole text is
// appended as one more cell of the row made by the nearest earlier line.  When
// no row has been made yet, the line is ignored.
template <typename Sink>
void WalkInputs(std::string_view text, Sink& sink) {
    std::size_t fieldStart = 0;
    bool lineMadeRow = false;
    auto endLine = [&](std::size_t at) {
        // Either the last field of this line's row, or a line without ";".
        if (at > fieldStart && sink.HasRow()) sink.Cell(text.substr(fieldStart, at - fieldStart));
        lineMadeRow = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            endLine(i);
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            fieldStart = i + 1;
        } else if (c == ';') {
            const std::string_view field = text.substr(fieldStart, i - fieldStart);
            if (!lineMadeRow) {
                sink.Row(field);
                lineMadeRow = true;
            } else {
                sink.Cell(field);
            }
            fieldStart = i + 1;
        }
    }
    endLine(text.size());
}

}  // namespace

// A first walk counts the rows, fields and characters, so the table is sized
// once and exactly: no growth by doubling, whatever the shape of the text.
TableRows ParseInputs(std::string_view text) {
    return BuildTableRows([text](auto& sink) { WalkInputs(text, sink); });
}

std::optional<std::size_t> InputsLineOfRow(std::string_view text, std::size_t row) {
    std::size_t line = 1, rowsMade = 0;
    bool lineMadeRow = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++line;
            lineMadeRow = false;
        } else if (c == ';' && !lineMadeRow) {
            if (rowsMade == row) return line;
            ++rowsMade;
            lineMadeRow = true;
        }
    }
    return std::nullopt;
}

void SaveInputs(const std::string& path, const TableRows& rows) { WriteInputsFile(path, rows); }

FileStamp WriteInputsFile(const std::string& path, const TableRows& rows) {
    const std::string text = FormatInputs(rows);
    WriteFileAtomically(path, text);
    return StampOfContent(text);
}

bool LoadInputs(const std::string& path, TableRows& rows) {
    std::optional<LoadedInputs> loaded = ReadInputsFile(path);
    if (!loaded) return false;
    rows = std::move(loaded->Rows);
    return true;
}

std::optional<LoadedInputs> ReadInputsFile(const std::string& path, std::optional<char> checkSeparator) {
    std::string text;
    if (!ReadWholeFile(path, text, kMaxInputsFileSize)) return std::nullopt;
    LoadedInputs loaded;
    loaded.Stamp = StampOfContent(text);
    loaded.Rows = ParseInputs(text);
    if (checkSeparator) loaded.Check = CheckInputs(text, loaded.Rows, *checkSeparator);
    std::string().swap(text);  // freed before the caller's old table is replaced
    return loaded;
}

}  // namespace vantrel
