// Undo and redo of the input table's edits: every operation done again gives
// the table the operation gives, undone gives back the rows, names and order
// exactly, and an edit keeps only what it changed.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Names.h"
#include "inputs/InputTable.h"
#include "inputs/SectionBreak.h"
#include "inputs/TableEdits.h"

namespace vantrel {
namespace {

CellTexts CellsTagged(const std::string& tag) {
    CellTexts cells;
    cells.fill("0");
    cells[0] = tag;
    return cells;
}

// Rows whose Length cell tells where each came from, under the given names.
InputTable TableNamed(const std::vector<std::string>& names) {
    InputTable table;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const CellTexts cells = CellsTagged("L" + std::to_string(i));
        table.AppendRow(TableRow{names[i], std::vector<std::string>(cells.begin(), cells.end())});
    }
    return table;
}

InputTable Numbered(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(SectionName(static_cast<std::size_t>(i)));
    return TableNamed(names);
}

// A table as loaded from a file: names that are not its positions, a
// duplicate, an empty one, one that is a position's name elsewhere, and a row
// with fewer cells.
InputTable Loaded() {
    InputTable table = TableNamed({"A", "T1", "x", "", "T0", "x"});
    TableRows rows = table.Rows();
    rows.StartRow("short");
    rows.AddCell("5");
    table.SetRows(std::move(rows));
    return table;
}

struct Operation {
    const char* name;
    // The edit for this table, and the same operation done by InputTable.
    std::function<std::unique_ptr<TableEdit>(const InputTable&)> make;
    std::function<void(InputTable&)> direct;
    const char* text;
};

const CellTexts kNew = CellsTagged("new");

std::vector<Operation> Operations() {
    return {
        {"append", [](const InputTable& t) { return MakeAddEdit(t, -1, kNew); },
         [](InputTable& t) { t.Append(kNew); }, "Add T7"},
        {"insert above row 2", [](const InputTable& t) { return MakeAddEdit(t, 2, kNew); },
         [](InputTable& t) { t.InsertAt(2, kNew); }, "Add T2"},
        {"insert above row 0", [](const InputTable& t) { return MakeAddEdit(t, 0, kNew); },
         [](InputTable& t) { t.InsertAt(0, kNew); }, "Add T0"},
        {"change row 3", [](const InputTable& t) { return MakeChangeEdit(t, 3, kNew); },
         [](InputTable& t) { t.ChangeCells(3, kNew); }, "Change row 4"},
        {"change the short row", [](const InputTable& t) { return MakeChangeEdit(t, 6, kNew); },
         [](InputTable& t) { t.ChangeCells(6, kNew); }, "Change short"},
        {"delete row 1", [](const InputTable& t) { return MakeDeleteEdit(t, 1); },
         [](InputTable& t) { t.Delete(1); }, "Delete T1"},
        {"delete the last row", [](const InputTable& t) { return MakeDeleteEdit(t, 6); },
         [](InputTable& t) { t.Delete(6); }, "Delete short"},
        {"drag row 1 onto row 4", [](const InputTable& t) { return MakeMoveEdit(t, 1, 4); },
         [](InputTable& t) { t.Move(1, 4); }, "Move T1"},
        {"drag row 5 onto row 0", [](const InputTable& t) { return MakeMoveEdit(t, 5, 0); },
         [](InputTable& t) { t.Move(5, 0); }, "Move x"},
        {"drag row 2 onto itself", [](const InputTable& t) { return MakeMoveEdit(t, 2, 2); },
         [](InputTable& t) { t.Move(2, 2); }, "Move x"},
        {"drag row 2 onto row 3", [](const InputTable& t) { return MakeMoveEdit(t, 2, 3); },
         [](InputTable& t) { t.Move(2, 3); }, "Move x"},
        {"load", [](const InputTable&) { return MakeReplaceEdit(Numbered(3).Rows(), "Load route.txt"); },
         [](InputTable& t) { t.SetRows(Numbered(3).Rows()); }, "Load route.txt"},
        {"break row 2",
         [](const InputTable& t) { return MakeBreakEdit(t, 2, SplitRow(t.Rows(), 2, 50, 10, 0, 100, '.')); },
         [](InputTable& t) { t.SetRows(SplitRow(t.Rows(), 2, 50, 10, 0, 100, '.')); }, "Break x"},
    };
}

TEST(TableEdits, RedoDoesTheOperationAndUndoGivesBackTheTableExactly) {
    for (const Operation& op : Operations()) {
        for (const bool loaded : {true, false}) {
            SCOPED_TRACE(std::string(op.name) + (loaded ? ", loaded names" : ", numbered"));
            const InputTable before = loaded ? Loaded() : Numbered(7);
            InputTable expected = before;
            op.direct(expected);

            InputTable table = before;
            std::unique_ptr<TableEdit> edit = op.make(table);
            if (edit == nullptr) {
                // Only where the operation changes nothing.
                EXPECT_EQ(expected.Rows(), before.Rows());
                continue;
            }
            if (loaded) {
                EXPECT_EQ(edit->Text(), op.text);
            }
            // Twice there and back: each Redo and Undo works on what the other left.
            for (int round = 0; round < 2; ++round) {
                edit->Redo(table);
                EXPECT_EQ(table.Rows(), expected.Rows());
                edit->Undo(table);
                EXPECT_EQ(table.Rows(), before.Rows());
            }
        }
    }
}

TEST(TableEdits, UndoingASequenceInReverseWalksBackThroughEveryState) {
    InputTable table = Loaded();
    std::vector<TableRows> states{table.Rows()};
    std::vector<std::unique_ptr<TableEdit>> done;
    const std::vector<std::function<std::unique_ptr<TableEdit>(const InputTable&)>> steps = {
        [](const InputTable& t) { return MakeChangeEdit(t, 0, CellsTagged("a")); },
        [](const InputTable& t) { return MakeDeleteEdit(t, 3); },
        [](const InputTable& t) { return MakeMoveEdit(t, 0, 4); },
        [](const InputTable& t) { return MakeAddEdit(t, -1, CellsTagged("b")); },
        [](const InputTable& t) { return MakeAddEdit(t, 1, CellsTagged("c")); },
        [](const InputTable&) { return MakeReplaceEdit(TableNamed({"P", "Q"}).Rows(), "Load q.txt"); },
        [](const InputTable& t) { return MakeAddEdit(t, -1, CellsTagged("d")); },
    };
    for (const auto& step : steps) {
        done.push_back(step(table));
        ASSERT_NE(done.back(), nullptr);
        done.back()->Redo(table);
        states.push_back(table.Rows());
    }
    for (std::size_t i = done.size(); i-- > 0;) {
        done[i]->Undo(table);
        EXPECT_EQ(table.Rows(), states[i]) << "after undoing step " << i;
    }
    for (std::size_t i = 0; i < done.size(); ++i) {
        done[i]->Redo(table);
        EXPECT_EQ(table.Rows(), states[i + 1]) << "after redoing step " << i;
    }
}

TEST(TableEdits, OperationsThatChangeNothingMakeNoEdit) {
    const InputTable numbered = Numbered(4);
    EXPECT_EQ(MakeMoveEdit(numbered, 2, 2), nullptr);
    EXPECT_EQ(MakeMoveEdit(numbered, 2, 3), nullptr);  // above the next row: where it is
    EXPECT_EQ(MakeDeleteEdit(numbered, 4), nullptr);
    EXPECT_EQ(MakeDeleteEdit(numbered, -1), nullptr);
    EXPECT_EQ(MakeChangeEdit(numbered, -1, kNew), nullptr);
    EXPECT_EQ(MakeAddEdit(numbered, 4, kNew), nullptr);
    EXPECT_EQ(MakeChangeEdit(numbered, 1, CellsTagged("L1")), nullptr);  // the same cells
    // A drop in place still renumbers a table of other names.
    EXPECT_NE(MakeMoveEdit(Loaded(), 2, 2), nullptr);
}

TEST(TableEdits, SelectionFollowsTheRowTheEditConcerns) {
    const InputTable table = Numbered(5);
    struct Case {
        std::unique_ptr<TableEdit> edit;
        int afterRedo, afterUndo;
    };
    Case cases[] = {
        {MakeAddEdit(table, -1, kNew), -1, -1}, {MakeAddEdit(table, 2, kNew), 3, 2},
        {MakeChangeEdit(table, 1, kNew), 1, 1}, {MakeDeleteEdit(table, 3), -1, 3},
        {MakeMoveEdit(table, 1, 4), 3, 1},      {MakeMoveEdit(table, 4, 0), 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit->Text());
        EXPECT_EQ(c.edit->SelectedAfterRedo(), c.afterRedo);
        EXPECT_EQ(c.edit->SelectedAfterUndo(), c.afterUndo);
    }
}

// What an edit keeps on a table of 2,000 rows.
TEST(TableEdits, AnEditHoldsOnlyWhatItChanged) {
    InputTable table = Numbered(2000);

    // Numbered rows get their names back from their positions: none is kept.
    for (auto make : std::vector<std::function<std::unique_ptr<TableEdit>(const InputTable&)>>{
             [](const InputTable& t) { return MakeDeleteEdit(t, 10); },
             [](const InputTable& t) { return MakeAddEdit(t, 10, kNew); },
             [](const InputTable& t) { return MakeChangeEdit(t, 10, kNew); },
             [](const InputTable& t) { return MakeMoveEdit(t, 10, 1500); },
         }) {
        std::unique_ptr<TableEdit> edit = make(table);
        edit->Redo(table);
        SCOPED_TRACE(edit->Text());
        EXPECT_LT(edit->HeldBytes(), 200u);
        edit->Undo(table);
        EXPECT_LT(edit->HeldBytes(), 200u);
    }

    // A load holds one table at a time, not a copy: the loaded one, then
    // the one it replaced.
    TableRows other = Numbered(2000).Rows();
    const std::size_t otherBytes = other.StorageBytes();
    const std::size_t tableBytes = table.Rows().StorageBytes();
    std::unique_ptr<TableEdit> load = MakeReplaceEdit(std::move(other), "Load");
    EXPECT_EQ(load->HeldBytes(), otherBytes);
    load->Redo(table);
    EXPECT_EQ(load->HeldBytes(), tableBytes);
    EXPECT_EQ(table.Rows().StorageBytes(), otherBytes);
    load->Undo(table);
    EXPECT_EQ(load->HeldBytes(), otherBytes);
    EXPECT_EQ(table.Rows().StorageBytes(), tableBytes);

    // The first renumbering of loaded names keeps those names, once.
    InputTable loaded = TableNamed(std::vector<std::string>(2000, "row"));
    std::unique_ptr<TableEdit> del = MakeDeleteEdit(loaded, 0);
    del->Redo(loaded);
    const std::size_t kept = del->HeldBytes();
    EXPECT_GT(kept, 2000u * 3);
    EXPECT_LT(kept, 2000u * 24);
    std::unique_ptr<TableEdit> next = MakeDeleteEdit(loaded, 0);
    next->Redo(loaded);
    EXPECT_LT(next->HeldBytes(), 200u);
}

// A table changed around the history (never by the window): the edit
// refuses instead of reading past the rows, and the table stays.
TEST(TableEdits, AnEditRefusesATableItWasNotMadeFor) {
    InputTable table = Numbered(5);
    std::unique_ptr<TableEdit> del = MakeDeleteEdit(table, 4);
    std::unique_ptr<TableEdit> move = MakeMoveEdit(table, 4, 0);
    std::unique_ptr<TableEdit> load = MakeReplaceEdit(Numbered(2).Rows(), "Load");
    del->Redo(table);
    table.SetRows(Numbered(2).Rows());
    const TableRows two = table.Rows();
    EXPECT_THROW(del->Undo(table), std::logic_error);
    EXPECT_THROW(move->Redo(table), std::logic_error);
    EXPECT_EQ(table.Rows(), two);
    // A load's range is the whole table, whatever it holds.
    load->Redo(table);
    load->Undo(table);
    EXPECT_EQ(table.Rows(), two);
}

TEST(TableEdits, ABreakNeedsTheSplitOfThisTable) {
    const InputTable table = Numbered(3);
    EXPECT_EQ(MakeBreakEdit(table, 1, table.Rows()), nullptr);
    EXPECT_EQ(MakeBreakEdit(table, 3, SplitRow(table.Rows(), 2, 50, 10, 0, 100, '.')), nullptr);
}

}  // namespace
}  // namespace vantrel
