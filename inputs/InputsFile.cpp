#include "inputs/InputsFile.h"

#include "inputs/SafeFile.h"

namespace vantrel {

std::string FormatInputs(const std::vector<TableRow>& rows) {
    std::string text;
    for (const auto& row : rows) {
        text += row.Name;
        for (const auto& cell : row.Cells) {
            text += ';';
            text += cell;
        }
        text += "\r\n";
    }
    return text;
}

// Each line is walked once, character by character.  The first ";" of a line
// makes a new row named by the text before it; every later ";" closes one more
// cell of that row.  At the end of the line the last field becomes a cell
// only when it is not empty, so a line ending in ";" adds no empty cell.
//
// A non-empty line without any ";" makes no row of its own: its whole text is
// appended as one more cell of the row made by the nearest earlier line.  When
// no row has been made yet, the line is ignored.
std::vector<TableRow> ParseInputs(const std::string& text) {
    std::vector<TableRow> rows;
    std::string field;
    bool lineMadeRow = false;

    auto endLine = [&]() {
        if (!field.empty()) {
            // Either the last field of this line's row, or a line without ";".
            if (!rows.empty()) rows.back().Cells.push_back(field);
        }
        field.clear();
        lineMadeRow = false;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            endLine();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == ';') {
            if (!lineMadeRow) {
                rows.push_back(TableRow{field, {}});
                lineMadeRow = true;
            } else {
                rows.back().Cells.push_back(field);
            }
            field.clear();
        } else {
            field.push_back(c);
        }
    }
    endLine();
    return rows;
}

void SaveInputs(const std::string& path, const std::vector<TableRow>& rows) {
    WriteFileAtomically(path, FormatInputs(rows));
}

bool LoadInputs(const std::string& path, std::vector<TableRow>& rows) {
    std::string text;
    if (!ReadWholeFile(path, text)) return false;
    rows = ParseInputs(text);
    return true;
}

}  // namespace vantrel
