/*
 * Keeps the section table as rows of a name and cell texts, and prepares the edit row that feeds
 * it. Text set into an edit goes through SetEdit and so through that cell's character filter. For
 * an Add, PrepareAdd fills blank edits and then fixes the signs; for a Change, RewriteSigns comes
 * first and ApplyChangeDefaults fills what is still empty. Inserting, deleting and moving rename
 * the rows by position, while Append names only the new row.
 */
#include "inputs/InputTable.h"

#include <cmath>
#include <string>

#include "common/Names.h"
#include "numtext/Convert.h"
#include "numtext/NumberText.h"

namespace vantrel {

const std::array<const char*, kCellCount + 1> kColumnCaptions = {
    "Name",        "Length",      "Acceleration", "Deceleration", "Vinit",        "Vlimit",
    "Vexit",       "InitStopTime", "EndStopTime", "Visibility",   "Reaction time"};

namespace {

// Cell indices of the edit row.
constexpr int kLength = 0;
constexpr int kAcceleration = 1;
constexpr int kDeceleration = 2;
constexpr int kVisibility = 8;
constexpr int kReactionTime = 9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Keep(std::string_view text, bool keepMinus) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (IsDigit(c) || c == ',' || c == '.' || (keepMinus && c == '-')) out.push_back(c);
    return out;
}

// Sets an edit's text the way the window does: the text passes the edit's
// change filter.
void SetEdit(CellTexts& edits, int cell, std::string_view text) {
    edits[static_cast<std::size_t>(cell)] = ApplyFilter(CellFilter(cell), text);
}

}  // namespace

std::string FilterPlain(std::string_view text) { return Keep(text, false); }

std::string FilterSigned(std::string_view text) { return Keep(text, true); }

std::string ApplyFilter(FilterKind kind, std::string_view text) {
    switch (kind) {
        case FilterKind::Plain: return FilterPlain(text);
        case FilterKind::Signed: return FilterSigned(text);
        case FilterKind::None: break;
    }
    return std::string(text);
}

// Signed cells are those where a minus has a meaning: Deceleration is stored negative, and a
// negative Vinit, Vexit or Visibility means not given or not used.
FilterKind CellFilter(int cell) {
    switch (cell) {
        case 0:  // Length
        case 1:  // Acceleration
        case 4:  // Vlimit
        case 6:  // InitStopTime
        case 7:  // EndStopTime
        case 9:  // Reaction time
            return FilterKind::Plain;
        case 2:  // Deceleration
        case 3:  // Vinit
        case 5:  // Vexit
        case 8:  // Visibility
            return FilterKind::Signed;
        default: return FilterKind::None;
    }
}

bool IsBlankEntry(std::string_view text) {
    for (char c : text)
        if (c != '-' && c != '.' && c != ',') return false;
    return true;
}

void InputTable::Renumber() { rows_.Renumber(); }

void InputTable::Append(const CellTexts& cells) {
    // Count() is read before the row starts, so a table of three rows gets "T3"; the cells then go
    // to the row just started.
    rows_.StartRow(SectionName(static_cast<std::size_t>(Count())));
    for (const auto& cell : cells) rows_.AddCell(cell);
}

void InputTable::InsertAt(int index, const CellTexts& cells) {
    if (index < 0 || index >= Count()) return;
    const auto at = static_cast<std::size_t>(index);
    rows_.Insert(at, SectionName(at), cells, TableRows::Naming::Renumber);
}

// A row of eleven cells gives the ten new texts and its own eleventh; a row of ten or fewer gives
// just the ten.
std::vector<std::string> ChangedCells(const TableRowView& row, const CellTexts& cells) {
    std::vector<std::string> out(cells.begin(), cells.end());
    for (std::size_t c = cells.size(); c < row.Cells.size(); ++c) out.emplace_back(row.Cells[c]);
    return out;
}

void InputTable::ChangeCells(int index, const CellTexts& cells) {
    if (index < 0 || index >= Count()) return;
    const auto at = static_cast<std::size_t>(index);
    if (rows_[at].Cells.size() <= cells.size()) {
        rows_.SetCells(at, cells);
        return;
    }
    // The texts are copied out first, because the row view is valid only until the table changes.
    const std::vector<std::string> changed = ChangedCells(rows_[at], cells);
    rows_.SetCells(at, changed);
}

void InputTable::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    rows_.Erase(static_cast<std::size_t>(index), TableRows::Naming::Renumber);
}

void InputTable::Move(int from, int target) {
    if (from < 0 || from >= Count() || target < 0 || target >= Count()) return;
    // The target row moved up by one when the dragged row stood above it.
    const int insertAt = target > from ? target - 1 : target;
    // Dragging row 1 onto row 4 inserts at 3, just above the old row 4; dragging row 4 onto row 1
    // inserts at 1.
    rows_.Move(static_cast<std::size_t>(from), static_cast<std::size_t>(insertAt), TableRows::Naming::Renumber);
}

void RewriteSigns(CellTexts& edits, char separator) {
    long double acc = StrToFloat(edits[kAcceleration], separator);
    SetEdit(edits, kAcceleration, numtext::FormatGeneral(std::fabs(acc), 15, separator));
    long double dec = StrToFloat(edits[kDeceleration], separator);
    // Negating the absolute value makes the sign independent of what was typed: 1.5 and -1.5 both
    // end as -1.5.
    SetEdit(edits, kDeceleration, numtext::FormatGeneral(-std::fabs(dec), 15, separator));
}

AddCheck PrepareAdd(CellTexts& edits, const TypicalParameterTexts& typical, char separator) {
    if (IsBlankEntry(edits[kLength])) return AddCheck::BlankLength;

    // The typical acceleration and deceleration must be numbers; their values
    // are not used here.
    StrToFloat(typical.Acceleration, separator);
    StrToFloat(typical.Deceleration, separator);

    for (int cell = kAcceleration; cell <= kReactionTime; ++cell) {
        if (!IsBlankEntry(edits[static_cast<std::size_t>(cell)])) continue;
        switch (cell) {
            case kAcceleration: SetEdit(edits, cell, typical.Acceleration); break;
            case kDeceleration: SetEdit(edits, cell, typical.Deceleration); break;
            case kVisibility: SetEdit(edits, cell, typical.Visibility); break;
            case kReactionTime: SetEdit(edits, cell, typical.ReactionTime); break;
            default: SetEdit(edits, cell, "0"); break;
        }
    }

    // Runs after the fill, so a typical deceleration given as 1.5 also ends up negative.
    RewriteSigns(edits, separator);
    return AddCheck::Ok;
}

void ApplyChangeDefaults(CellTexts& edits) {
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (cell == kAcceleration || cell == kDeceleration) continue;
        // Tests for empty only, unlike PrepareAdd, so a lone "-" stays. Acceleration and
        // Deceleration are left out because RewriteSigns has already given them numbers.
        if (edits[static_cast<std::size_t>(cell)].empty()) SetEdit(edits, cell, cell == kVisibility ? "-1" : "0");
    }
}

}  // namespace vantrel
