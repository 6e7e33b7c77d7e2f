#pragma once
// Changes of the input table that can be undone and done again: Add, Change,
// Del, a row's drag, a loaded table and a section break's split.  Each edit
// keeps only what it changed, as it changed it: the rows it took out of the
// table (a deleted row, a changed row's old cells, the whole previous table
// of a load) and the names a renumbering replaced where they were not "T" +
// their index.  Undo puts back exactly the rows, names and order the table
// had; Redo does the operation again, renumbering as the operation does.
//
// An edit is made for a table and applied to that table with Redo; after that
// Undo and Redo alternate, each on the table the other left.  Both leave the
// table as it was when they throw (running out of memory).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "inputs/InputTable.h"
#include "inputs/TableRow.h"

namespace vantrel {

// The names of some rows of a table, by index, in ascending order.
class RowNames {
public:
    // Every row of `rows` whose name is not "T" + its index.
    static RowNames NotNumbered(const TableRows& rows);

    bool empty() const { return rows_.empty(); }
    std::size_t size() const { return rows_.size(); }
    std::size_t Row(std::size_t i) const { return rows_[i]; }
    std::string_view Name(std::size_t i) const { return names_[i].Name; }
    std::size_t HeldBytes() const {
        return rows_.empty() ? 0 : names_.StorageBytes() + rows_.capacity() * sizeof(std::uint32_t);
    }

private:
    std::vector<std::uint32_t> rows_;
    TableRows names_;  // one row per listed name, without cells
};

class TableEdit {
public:
    virtual ~TableEdit() = default;

    // Does the operation on the table it was made for (the first time, and
    // after every Undo).
    virtual void Redo(InputTable& table) = 0;
    // Puts the table back as it was before Redo.
    virtual void Undo(InputTable& table) = 0;
    // Bytes of rows and names the edit keeps.
    virtual std::size_t HeldBytes() const = 0;

    // What the edit is called: "Delete T3".
    const std::string& Text() const { return text_; }
    // The row to select after Redo and after Undo; -1: none.
    int SelectedAfterRedo() const { return selectedAfterRedo_; }
    int SelectedAfterUndo() const { return selectedAfterUndo_; }

protected:
    TableEdit(std::string text, int selectedAfterRedo, int selectedAfterUndo)
        : text_(std::move(text)), selectedAfterRedo_(selectedAfterRedo), selectedAfterUndo_(selectedAfterUndo) {}

private:
    std::string text_;
    int selectedAfterRedo_;
    int selectedAfterUndo_;
};

// Each returns the edit of an operation on `table` as it stands, not yet
// applied, or null when the operation would change nothing.  The operations
// are those of InputTable (InputTable.h), with the same names and renumbering.

// "Add": appended as "T" + the row count when `selected` is -1, else inserted
// above row `selected` and the table renumbered.  "Add T5".
std::unique_ptr<TableEdit> MakeAddEdit(const InputTable& table, int selected, const CellTexts& cells);
// "Change": the row's cells replaced, its name kept.  "Change T3".
std::unique_ptr<TableEdit> MakeChangeEdit(const InputTable& table, int index, const CellTexts& cells);
// The same with the edit row's Gradient: the row's eleventh cell becomes
// `gradient`; an empty text gives a row of ten cells (no gradient, as a row
// without one reads), or an empty eleventh cell when the row holds more.
std::unique_ptr<TableEdit> MakeAddEdit(const InputTable& table, int selected, const CellTexts& cells,
                                       const std::string& gradient);
std::unique_ptr<TableEdit> MakeChangeEdit(const InputTable& table, int index, const CellTexts& cells,
                                          const std::string& gradient);
// "Del": the row deleted and the table renumbered.  "Delete T3".
std::unique_ptr<TableEdit> MakeDeleteEdit(const InputTable& table, int index);
// A drop: row `from` moved above row `target` (indices before the move) and
// the table renumbered.  "Move T3".
std::unique_ptr<TableEdit> MakeMoveEdit(const InputTable& table, int from, int target);
// A loaded table in place of the whole table, whatever it holds.  `text`
// names the edit ("Load route.txt").  Never null: a load is a change even of
// equal rows.  The edit holds one table at a time, exchanged and never
// copied: the loaded one until Redo, then the one it replaced.
std::unique_ptr<TableEdit> MakeReplaceEdit(TableRows rows, std::string text);
// The section break's split of row `index`: `split` is the table the break
// makes (SplitRow): row `index` changed, a new row after it, all renumbered.
// "Break T2".
std::unique_ptr<TableEdit> MakeBreakEdit(const InputTable& table, int index, const TableRows& split);

}  // namespace vantrel
