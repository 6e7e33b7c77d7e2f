// The dynamics mode's sections read from the input table: the ten cells as
// the kinematic mode reads them and the gradient, with the cell of an error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Errors.h"
#include "dynamics/DynamicsTable.h"
#include "inputs/InputTable.h"

namespace vantrel::dynamics {
namespace {

TEST(DynamicsTable, EveryCellGoesToItsFieldAndTheGradientIsOptional) {
    // The first row gives ten different values, so two swapped columns would show. The rows have
    // ten cells, eleven cells, and eleven with the last one empty, which covers each form the
    // gradient can take.
    const TableRows rows{
        {"T0", {"1200", "0.8", "-0.6", "3", "22.5", "4", "30", "20", "150", "2"}},
        {"", {"800", "-1", "-0.75", "-1", "16", "-1", "0", "0", "-1", "0", "-12.5"}},
        {"Named", {"100", "1", "-1", "-1", "10", "-1", "0", "0", "-1", "0", ""}},
    };
    const std::vector<DynamicsSection> s = DynamicsSectionsFromRows(rows, '.');
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].Name, "T0");
    EXPECT_EQ(s[0].Length, 1200.0L);
    EXPECT_EQ(s[0].Acceleration, 0.8L);
    EXPECT_EQ(s[0].Deceleration, -0.6L);
    EXPECT_EQ(s[0].Vinit, 3.0L);
    EXPECT_EQ(s[0].Vlimit, 22.5L);
    EXPECT_EQ(s[0].Vexit, 4.0L);
    EXPECT_EQ(s[0].InitStopTime, 30.0L);
    EXPECT_EQ(s[0].EndStopTime, 20.0L);
    EXPECT_EQ(s[0].Visibility, 150.0L);
    EXPECT_EQ(s[0].ReactionTime, 2.0L);
    EXPECT_EQ(s[0].Gradient, 0.0L);  // ten cells: no gradient
    EXPECT_EQ(s[1].Name, "T1");      // an empty name: the row's index
    EXPECT_EQ(s[1].Gradient, -12.5L);
    EXPECT_EQ(s[2].Name, "Named");
    EXPECT_EQ(s[2].Gradient, 0.0L);  // an empty gradient is 0

    // With ',' as the separator the other decimal cells, such as "0,8" and "-0,6", must be
    // readable too, or the call would throw before the gradient is compared.
    const TableRows comma{{"T0", {"1200", "0,8", "-0,6", "3", "22,5", "4", "30", "20", "150", "2", "4,5"}}};
    EXPECT_EQ(DynamicsSectionsFromRows(comma, ',')[0].Gradient, 4.5L);
}

TEST(DynamicsTable, ACellThatCannotBeReadNamesItsRowAndColumn) {
    struct Case {
        const char* name;
        TableRow row;
        int column;
        bool missing;
    };
    // In the second case both the limit and the gradient are unreadable, and column 4 is expected:
    // the error is that of the limit. In the third the row has nine cells, indexes 0 to 8, so
    // index 9 is the first one missing.
    const Case cases[] = {
        {"a gradient that is no number", {"T0", {"1", "1", "-1", "-1", "10", "-1", "0", "0", "-1", "0", "up"}}, kGradientCell, false},
        {"a limit that is no number", {"T0", {"1", "1", "-1", "-1", "x", "-1", "0", "0", "-1", "0", "up"}}, 4, false},
        {"a missing reaction time", {"T0", {"1", "1", "-1", "-1", "10", "-1", "0", "0", "-1"}}, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good row goes first, so the bad one has index 1 and a row number left at 0 would fail
        // the check.
        const TableRows rows{{"T0", {"1", "1", "-1", "-1", "10", "-1", "0", "0", "-1", "0"}}, c.row};
        try {
            DynamicsSectionsFromRows(rows, '.');
            ADD_FAILURE() << "read without error";
        } catch (const CellConversionError& e) {
            // The exception's type tells an unreadable cell from an absent one, so each handler
            // checks that its case was meant to end there.
            EXPECT_FALSE(c.missing);
            EXPECT_EQ(e.Cell().Row, 1u);
            EXPECT_EQ(e.Cell().Column, c.column);
        } catch (const CellIndexError& e) {
            EXPECT_TRUE(c.missing);
            EXPECT_EQ(e.Cell().Row, 1u);
            EXPECT_EQ(e.Cell().Column, c.column);
        }
    }
    // A table without rows throws instead of giving an empty list of sections.
    EXPECT_THROW(DynamicsSectionsFromRows(TableRows{}, '.'), ListIndexError);
}

}  // namespace
}  // namespace vantrel::dynamics
