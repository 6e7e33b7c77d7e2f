#pragma once
// The input table: rows of a name and ten cell texts, with the editing
// operations of the "Input table" page.  The window shows this model; the
// model decides.  A row may hold an eleventh cell, its `Gradient` (permille,
// positive uphill), which only the dynamics mode reads; absent or empty it
// is 0.  The edit row has the ten cells; a Change keeps the row's gradient.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "inputs/TableRow.h"

namespace vantrel {

constexpr int kCellCount = 10;
using CellTexts = std::array<std::string, kCellCount>;

// Column captions, name first.
extern const std::array<const char*, kCellCount + 1> kColumnCaptions;

// The optional eleventh cell of a row and its caption.
constexpr int kGradientCell = kCellCount;
inline constexpr const char* kGradientCaption = "Gradient";

// The cells a Change gives row `row`: the ten edit cells, then whatever the
// row holds past its tenth cell (its gradient), unchanged.
std::vector<std::string> ChangedCells(const TableRowView& row, const CellTexts& cells);

// The two change filters of the numeric edits: keep only 0-9 "," "." (plain)
// or 0-9 "," "." "-" (signed), in their order.
std::string FilterPlain(std::string_view text);
std::string FilterSigned(std::string_view text);

enum class FilterKind { None, Plain, Signed };
std::string ApplyFilter(FilterKind kind, std::string_view text);

// Filter bound to each cell's edit (Length plain, Deceleration signed, ...).
FilterKind CellFilter(int cell);

// True when nothing is left of the text after removing every "-", "." and ",".
bool IsBlankEntry(std::string_view text);

class InputTable {
public:
    int Count() const { return static_cast<int>(rows_.size()); }
    const TableRows& Rows() const { return rows_; }
    // Valid until the table changes.  Throws std::out_of_range.
    TableRowView Row(int i) const { return rows_.at(static_cast<std::size_t>(i)); }

    void Clear() { rows_.clear(); }
    void SetRows(TableRows rows) { rows_ = std::move(rows); }
    // Exchanges the table's rows with `rows`, copying nothing.
    void SwapRows(TableRows& rows) noexcept { std::swap(rows_, rows); }
    void AppendRow(const TableRow& row) { rows_.push_back(row); }

    // Names every row "T" + its index.
    void Renumber();

    // Add with no row selected: appends a row named "T" + the row count
    // before the append; no other row is renamed.
    void Append(const CellTexts& cells);
    // Add with row `index` selected: inserts above it and renumbers.
    void InsertAt(int index, const CellTexts& cells);
    // Change: overwrites the row's ten cells; the name and the gradient stay.
    void ChangeCells(int index, const CellTexts& cells);
    // Del: removes the row and renumbers.
    void Delete(int index);
    // Drop: moves row `from` just above row `target` (indices before the
    // move) and renumbers.  Dropping a row on itself keeps the order.
    void Move(int from, int target);

private:
    TableRows rows_;
};

// The texts Add reads besides the edit row: the typical parameters of the
// Options page (by edit, not by caption).
struct TypicalParameterTexts {
    std::string Acceleration;   // EditgenericAcceleration
    std::string Deceleration;   // EditGenericDeceleration
    std::string Visibility;     // EditGenericVisibility
    std::string ReactionTime;   // EditGenericReactionTime
};

enum class AddCheck { Ok, BlankLength };

// Steps of Add that change the edit row, in place, as the window's edits
// would change (every text set passes the cell's filter).  Returns
// BlankLength (and changes nothing) when the Length is blank.  Throws
// ConversionError when a typical value or the Acceleration/Deceleration edit
// does not parse; the edits rewritten before that keep their new texts.
AddCheck PrepareAdd(CellTexts& edits, const TypicalParameterTexts& typical, char separator);

// Step 1 of Change: Acceleration := |a|, Deceleration := -|d|.  Throws
// ConversionError (edits rewritten before keep their texts).
void RewriteSigns(CellTexts& edits, char separator);

// Step 3 of Change: every other empty edit gets "0" (Visibility "-1").
void ApplyChangeDefaults(CellTexts& edits);

}  // namespace vantrel
