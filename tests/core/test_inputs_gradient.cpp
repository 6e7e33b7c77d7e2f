// The optional eleventh cell of a row, its gradient: kept by the file, by a
// Change and by its undo, left alone by the load's question; a table without
// it is what it always was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inputs/InputTable.h"
#include "inputs/InputsCheck.h"
#include "inputs/InputsFile.h"
#include "inputs/TableEdits.h"

namespace vantrel {
namespace {

const std::vector<std::string> kTen{"1200", "0.8", "-0.6", "0", "22.2", "0", "30", "0", "-1", "0"};

std::vector<std::string> WithGradient(const std::string& gradient) {
    std::vector<std::string> cells = kTen;
    cells.push_back(gradient);
    return cells;
}

CellTexts Edits(const char* length) {
    CellTexts cells;
    for (std::size_t c = 0; c < cells.size(); ++c) cells[c] = kTen[c];
    cells[0] = length;
    return cells;
}

TEST(InputsGradient, TheCellIsTheEleventhAndCalledGradient) {
    EXPECT_EQ(kGradientCell, 10);
    EXPECT_STREQ(kGradientCaption, "Gradient");
}

TEST(InputsGradient, TheFileKeepsTenCellRowsAndElevenCellRowsByteForByte) {
    const std::string text =
        "T0;1200;0.8;-0.6;0;22.2;0;30;0;-1;0\r\n"
        "T1;1200;0.8;-0.6;0;22.2;0;30;0;-1;0;-12.5\r\n"
        "T2;1200;0.8;-0.6;0;22.2;0;30;0;-1;0;\r\n";
    const TableRows rows = ParseInputs(text);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Cells.size(), 10u);
    ASSERT_EQ(rows[1].Cells.size(), 11u);
    EXPECT_EQ(rows[1].Cells[kGradientCell], "-12.5");
    // A trailing ";" adds no empty cell: that row is a ten-cell row again.
    EXPECT_EQ(rows[2].Cells.size(), 10u);
    EXPECT_EQ(FormatInputs(rows),
              "T0;1200;0.8;-0.6;0;22.2;0;30;0;-1;0\r\n"
              "T1;1200;0.8;-0.6;0;22.2;0;30;0;-1;0;-12.5\r\n"
              "T2;1200;0.8;-0.6;0;22.2;0;30;0;-1;0\r\n");
}

// The load's check is the kinematic mode's: whatever the gradient cell holds,
// the row is a section (the dynamics run reports a gradient that is no number).
TEST(InputsGradient, TheLoadCheckDoesNotReadTheGradient) {
    for (const char* gradient : {"4.5", "-15", "", "steep"}) {
        SCOPED_TRACE(gradient);
        const TableRows rows{TableRow{"T0", WithGradient(gradient)}};
        EXPECT_TRUE(IsSectionRow(rows[0], '.'));
    }
}

TEST(InputsGradient, ChangeReplacesTheTenCellsAndKeepsTheGradient) {
    InputTable table;
    table.AppendRow({"T0", WithGradient("7.5")});
    table.AppendRow({"T1", kTen});
    table.ChangeCells(0, Edits("900"));
    table.ChangeCells(1, Edits("800"));
    std::vector<std::string> expected0 = WithGradient("7.5");
    expected0[0] = "900";
    std::vector<std::string> expected1 = kTen;
    expected1[0] = "800";
    EXPECT_EQ(table.Row(0).Cells.ToVector(), expected0);
    EXPECT_EQ(table.Row(1).Cells.ToVector(), expected1);
}

TEST(InputsGradient, AChangeEditKeepsTheGradientThroughUndoAndRedo) {
    InputTable table;
    table.AppendRow({"T0", WithGradient("-3")});
    const TableRows before = table.Rows();
    // The same ten cells: nothing to change, the gradient is not a difference.
    EXPECT_EQ(MakeChangeEdit(table, 0, Edits("1200")), nullptr);
    auto edit = MakeChangeEdit(table, 0, Edits("600"));
    ASSERT_NE(edit, nullptr);
    edit->Redo(table);
    std::vector<std::string> changed = WithGradient("-3");
    changed[0] = "600";
    EXPECT_EQ(table.Row(0).Cells.ToVector(), changed);
    edit->Undo(table);
    EXPECT_EQ(table.Rows(), before);
    edit->Redo(table);
    EXPECT_EQ(table.Row(0).Cells.ToVector(), changed);
}

}  // namespace
}  // namespace vantrel
