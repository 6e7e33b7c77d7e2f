// The edit row's Gradient: Add and Change set the row's eleventh cell, an
// empty gradient leaves a row of ten cells, and undo gives the row back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inputs/InputTable.h"
#include "inputs/TableEdits.h"

namespace vantrel {
namespace {

// The length is the one cell that varies, so two calls with the same length give equal cells; the
// null-edit check at the end relies on that.
CellTexts Ten(const char* length) {
    CellTexts cells{"1200", "0.8", "-0.6", "0", "22.2", "0", "30", "0", "-1", "0"};
    cells[0] = length;
    return cells;
}

std::vector<std::string> Cells(const InputTable& table, int row) { return table.Row(row).Cells.ToVector(); }

// Builds an expected row: {} gives ten cells, {"7", "x"} gives twelve.
std::vector<std::string> TenAnd(const char* length, std::vector<std::string> more) {
    const CellTexts ten = Ten(length);
    std::vector<std::string> cells(ten.begin(), ten.end());
    cells.insert(cells.end(), more.begin(), more.end());
    return cells;
}

TEST(GradientEdits, AddWithAndWithoutAGradient) {
    InputTable table;
    auto add = MakeAddEdit(table, -1, Ten("100"), "12.5");
    add->Redo(table);
    EXPECT_EQ(Cells(table, 0), TenAnd("100", {"12.5"}));
    // Made after the first edit was applied; with -1 the new row lands behind the first, at index
    // 1, and is named T1.
    auto plain = MakeAddEdit(table, -1, Ten("200"), "");
    plain->Redo(table);
    EXPECT_EQ(Cells(table, 1), TenAnd("200", {}));
    EXPECT_EQ(table.Row(1).Name, "T1");
    // Undone in the reverse of the order they were applied, which must leave the table empty.
    plain->Undo(table);
    add->Undo(table);
    EXPECT_EQ(table.Count(), 0);
}

TEST(GradientEdits, ChangeSetsClearsAndUndoesTheGradient) {
    struct Case {
        std::vector<std::string> before;
        const char* gradient;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {TenAnd("100", {}), "-4", TenAnd("300", {"-4"})},
        {TenAnd("100", {"7"}), "-4", TenAnd("300", {"-4"})},
        {TenAnd("100", {"7"}), "", TenAnd("300", {})},
        // A cell past the gradient stays where it is.
        {TenAnd("100", {"7", "x"}), "", TenAnd("300", {"", "x"})},
        {TenAnd("100", {"7", "x"}), "2", TenAnd("300", {"2", "x"})},
    };
    for (const Case& c : cases) {
        InputTable table;
        table.AppendRow(TableRow{"Hill", c.before});
        auto change = MakeChangeEdit(table, 0, Ten("300"), c.gradient);
        // ASSERT, because the next line dereferences the edit.
        ASSERT_NE(change, nullptr);
        change->Redo(table);
        EXPECT_EQ(Cells(table, 0), c.after);
        // A change replaces cells; the row's name stays.
        EXPECT_EQ(table.Row(0).Name, "Hill");
        change->Undo(table);
        EXPECT_EQ(Cells(table, 0), c.before);
    }
    // Nothing changes: no edit.
    InputTable table;
    table.AppendRow(TableRow{"T0", TenAnd("100", {"7"})});
    // The ten cells are equal here, so the gradient alone decides: "7" over "7" gives no edit,
    // while clearing it to "" does.
    EXPECT_EQ(MakeChangeEdit(table, 0, Ten("100"), "7"), nullptr);
    EXPECT_NE(MakeChangeEdit(table, 0, Ten("100"), ""), nullptr);
}

}  // namespace
}  // namespace vantrel
