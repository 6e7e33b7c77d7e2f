// The input table: filters, blank test, row operations and the edit-row steps
// of Add and Change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inputs/InputTable.h"
#include "common/Errors.h"

namespace vantrel {
namespace {

// Checks the text rules of the input table from single characters up to whole rows. Filters and
// the blank test are tried on single texts, the row operations on InputTable, and the renumbering
// edits of TableRows against the plain edit followed by Renumber. On the Add path PrepareAdd
// completes the edit row before Append stores it; on the Change path RewriteSigns runs first, then
// ApplyChangeDefaults, then ChangeCells. Tests share constants but no table: each builds its own
// and compares names, Length tags or whole rows. Several also check what the edits hold after a
// refusal or a ConversionError.
CellTexts Cells(std::initializer_list<const char*> texts) {
    CellTexts cells;
    std::size_t i = 0;
    // Texts fill the row from Length onwards and cells not listed stay empty, which later tests
    // use as blank edits. at() makes a list longer than the row throw instead of writing past its
    // end.
    for (const char* t : texts) cells.at(i++) = t;
    return cells;
}

std::vector<std::string> Vec(const CellTexts& cells) { return {cells.begin(), cells.end()}; }

// Five rows named "R0".."R4" whose Length cell tells the original position.
InputTable FiveTaggedRows() {
    InputTable table;
    for (int i = 0; i < 5; ++i) {
        TableRow row{"R" + std::to_string(i), std::vector<std::string>(kCellCount, "0")};
        // The renumbering operations rewrite names, so the origin is kept in a cell, which travels
        // with its row.
        row.Cells[0] = std::to_string(i);
        table.AppendRow(row);
    }
    return table;
}

// Reads the first cell of each row, so every row passed in needs at least one cell. This shows the
// order of rows even after their names were rewritten.
std::vector<std::string> Tags(const InputTable& table) {
    std::vector<std::string> tags;
    for (const auto& row : table.Rows()) tags.emplace_back(row.Cells.at(0));
    return tags;
}

std::vector<std::string> Names(const InputTable& table) {
    std::vector<std::string> names;
    for (const auto& row : table.Rows()) names.emplace_back(row.Name);
    return names;
}

const std::vector<std::string> kRenumbered5{"T0", "T1", "T2", "T3", "T4"};

// There is one caption more than there are cells: the name takes column 0, so cell i stands in
// column i + 1, for example Length, cell 0, in column 1.
TEST(InputTableCaptions, NameFirstThenTheTenCellsInOrder) {
    const std::vector<std::string> expected{"Name",        "Length",       "Acceleration", "Deceleration",
                                            "Vinit",       "Vlimit",       "Vexit",        "InitStopTime",
                                            "EndStopTime", "Visibility",   "Reaction time"};
    EXPECT_EQ(std::vector<std::string>(kColumnCaptions.begin(), kColumnCaptions.end()), expected);
}

TEST(InputTableFilters, KeepOnlyTheCharactersOfANumber) {
    struct Case {
        const char* typed;
        const char* plain;
        const char* signedText;
    };
    // The filters drop characters but do not check the form: "1.2.3" passes whole, and the signed
    // filter keeps a minus at any place, so "1E-5" becomes "1-5" there and "15" in the plain one.
    // The last literal is split because a 9 directly after the escape would be read as part of it;
    // both bytes of that character are dropped.
    const Case cases[] = {
        {"a1b.2", "1.2", "1.2"}, {"-3", "3", "-3"},       {"1E-5", "15", "1-5"},   {"2,5", "2,5", "2,5"},
        {"", "", ""},            {"1.2.3", "1.2.3", "1.2.3"}, {"--5", "5", "--5"}, {" 7 m/s", "7", "7"},
        {"+4", "4", "4"},        {"\xC3\xA9" "9", "9", "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(FilterPlain(c.typed), c.plain);
        EXPECT_EQ(FilterSigned(c.typed), c.signedText);
        EXPECT_EQ(ApplyFilter(FilterKind::Plain, c.typed), c.plain);
        EXPECT_EQ(ApplyFilter(FilterKind::Signed, c.typed), c.signedText);
        EXPECT_EQ(ApplyFilter(FilterKind::None, c.typed), c.typed);
    }
}

TEST(InputTableFilters, EachCellHasItsEditsFilter) {
    // In cell order, a minus can be typed only in Deceleration, Vinit, Vexit and Visibility (cells
    // 2, 3, 5 and 8).
    const FilterKind expected[kCellCount] = {
        FilterKind::Plain,  FilterKind::Plain, FilterKind::Signed, FilterKind::Signed, FilterKind::Plain,
        FilterKind::Signed, FilterKind::Plain, FilterKind::Plain,  FilterKind::Signed, FilterKind::Plain};
    for (int cell = 0; cell < kCellCount; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(CellFilter(cell), expected[cell]);
    }
    // An index on either side of the valid range 0 to kCellCount - 1 gives the filter that changes
    // nothing, not an error.
    EXPECT_EQ(CellFilter(-1), FilterKind::None);
    EXPECT_EQ(CellFilter(kCellCount), FilterKind::None);
}

TEST(InputTableBlankEntry, OnlySignsAndSeparatorsCountAsBlank) {
    struct Case {
        const char* text;
        bool blank;
    };
    // Blank is not the opposite of numeric: "a" and a single space are no numbers and still not
    // blank. One character other than a minus, point or comma is enough, as the 5 in "--.5".
    const Case cases[] = {{"", true},   {"-", true},   {".", true},    {",", true},    {"-.,-", true},
                          {"0", false}, {"-0", false}, {" ", false},   {"a", false},   {"--.5", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsBlankEntry(c.text), c.blank);
    }
}

TEST(InputTableOperations, AppendNamesByCountAndRenamesNoOtherRow) {
    InputTable table;
    // SetRows takes names and short rows as they are given, so the names here do not match
    // positions and any renumbering by Append would show.
    table.SetRows({{"first", {"1"}}, {"second", {"2"}}});
    table.Append(Cells({"500"}));
    // The new name is "T" plus the row count before the append, here 2.
    EXPECT_EQ(Names(table), (std::vector<std::string>{"first", "second", "T2"}));
    // The appended row gets the full set of cells, although the rows before it have one each.
    EXPECT_EQ(table.Row(2).Cells.size(), static_cast<std::size_t>(kCellCount));
    EXPECT_EQ(table.Row(2).Cells[0], "500");
}

TEST(InputTableOperations, InsertGoesAboveTheSelectedRowAndRenumbers) {
    InputTable table;
    // The temporary string lives until the end of the whole expression, so its pointer is still
    // valid while Cells copies the text.
    for (int i = 0; i < 4; ++i) table.Append(Cells({std::to_string(i).c_str()}));
    // The new row takes index 2 itself; the former rows 2 and 3 move down to 3 and 4 and are named
    // after their new positions.
    table.InsertAt(2, Cells({"new"}));
    EXPECT_EQ(Names(table), (std::vector<std::string>{"T0", "T1", "T2", "T3", "T4"}));
    EXPECT_EQ(Tags(table), (std::vector<std::string>{"0", "1", "new", "2", "3"}));
}

TEST(InputTableOperations, ChangeOverwritesCellsAndKeepsTheName) {
    InputTable table;
    table.SetRows({{"keep", {"1", "2"}}, {"other", {"x"}}});
    const CellTexts cells = Cells({"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"});
    // The whole cell list is replaced, so row 0 grows from two cells to ten. No renumbering
    // follows: "keep" and "other" both survive.
    table.ChangeCells(0, cells);
    EXPECT_EQ(table.Row(0).Name, "keep");
    EXPECT_EQ(table.Row(0).Cells, Vec(cells));
    EXPECT_EQ(table.Row(1), (TableRow{"other", {"x"}}));
}

TEST(InputTableOperations, DeleteRemovesTheRowAndRenumbers) {
    InputTable one;
    one.Append(Cells({"1"}));
    one.Delete(0);
    EXPECT_EQ(one.Count(), 0);

    InputTable three;
    three.SetRows({{"a", {"A"}}, {"b", {"B"}}, {"c", {"C"}}});
    // With row 0 gone, "b" and "c" move up to positions 0 and 1 and take the names T0 and T1,
    // while their cells stay with them.
    three.Delete(0);
    EXPECT_EQ(three.Rows(), (std::vector<TableRow>{{"T0", {"B"}}, {"T1", {"C"}}}));
}

TEST(InputTableOperations, MovePutsTheDraggedRowJustAboveTheTarget) {
    struct Case {
        int from;
        int target;
        std::vector<std::string> order;
    };
    // Taking out a row above the target moves the target up by one, so a downward drag ends at
    // target - 1 and an upward drag at target. Dragging 1 onto 3 ends at index 2, and 3 onto 4
    // ends at 3, where it was. A drag therefore cannot make a row the last one unless it already
    // is.
    const Case cases[] = {
        {1, 3, {"0", "2", "1", "3", "4"}}, {3, 1, {"0", "3", "1", "2", "4"}}, {2, 2, {"0", "1", "2", "3", "4"}},
        {0, 4, {"1", "2", "3", "0", "4"}}, {4, 0, {"4", "0", "1", "2", "3"}}, {3, 4, {"0", "1", "2", "3", "4"}},
        {1, 0, {"1", "0", "2", "3", "4"}}, {0, 1, {"0", "1", "2", "3", "4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " onto " + std::to_string(c.target));
        InputTable table = FiveTaggedRows();
        table.Move(c.from, c.target);
        EXPECT_EQ(Tags(table), c.order);
        // The rows start as R0 to R4, so this also shows that a drop that leaves the order alone
        // still renumbers.
        EXPECT_EQ(Names(table), kRenumbered5);
    }
}

// The renumbering edits rename in the same pass; they must give what the edit
// followed by Renumber gives, on names of any length (empty, long, already
// "T" + index) and across 10 and 100 rows, where the new names grow a digit.
TEST(TableRowsRenumberingEdits, GiveTheEditFollowedByRenumber) {
    const auto table = [](std::size_t rows) {
        TableRows t;
        for (std::size_t i = 0; i < rows; ++i) {
            const std::string number = std::to_string(i);
            // Row 3 has an empty name, row 4 is already "T4" and row 5 is "a long name 5", so
            // renumbering has to lengthen, keep and shorten names within one table.
            const std::string name = i % 3 == 0 ? "" : i % 3 == 1 ? "T" + number : "a long name " + number;
            // Cell counts run through 0 to 3, so rows without cells, such as 0 and 4, are moved
            // and renamed too.
            t.push_back(TableRow{name, std::vector<std::string>(i % 4, "c" + std::to_string(i))});
        }
        return t;
    };
    const std::vector<std::string> cells{"1", "", "-2.5"};
    using Naming = TableRows::Naming;
    for (std::size_t rows : {1u, 2u, 9u, 10u, 11u, 99u, 100u, 101u}) {
        const TableRows before = table(rows);
        // These are the first, middle and last row. With a single row all three are 0, and the
        // erase below leaves an empty table.
        for (std::size_t i : {std::size_t{0}, rows / 2, rows - 1}) {
            SCOPED_TRACE(std::to_string(rows) + " rows at " + std::to_string(i));
            TableRows literal = before;
            TableRows fast = before;
            literal.Insert(i, "new", cells);
            literal.Renumber();
            fast.Insert(i, "new", cells, Naming::Renumber);
            EXPECT_EQ(fast, literal);

            // Both tables start again from the original names; otherwise the erase would work on
            // rows that the insert had already renumbered.
            literal = before;
            fast = before;
            literal.Erase(i);
            literal.Renumber();
            fast.Erase(i, Naming::Renumber);
            EXPECT_EQ(fast, literal);

            // When to equals i the order does not change, but the names must still be renumbered.
            for (std::size_t to : {std::size_t{0}, i, rows - 1}) {
                literal = before;
                fast = before;
                literal.Move(i, to);
                literal.Renumber();
                fast.Move(i, to, Naming::Renumber);
                EXPECT_EQ(fast, literal) << "to " << to;
            }
        }
    }
}

TEST(TableRowsRenumberingEdits, RenumberKeepsRowsThatAlreadyHaveTheirNames) {
    TableRows rows{{"T0", {"a"}}, {"T1", {}}, {"T2", {"b", "c"}}};
    const TableRows before = rows;
    rows.Renumber();
    EXPECT_EQ(rows, before);
    // "T01" is not taken for "T1": names are compared as text, not by their number. The row to be
    // renamed stands in the middle and has no cells, so damage to its neighbours would show.
    rows = TableRows{{"T0", {"a"}}, {"T01", {}}, {"T2", {"b", "c"}}};
    rows.Renumber();
    EXPECT_EQ(rows, before);
}

TEST(InputTableOperations, IndicesOutsideTheTableChangeNothing) {
    const InputTable before = FiveTaggedRows();
    // Each pair has one index outside 0 to 4, and either one is enough to stop the move. A target
    // of 5, the row count, does not mean the end of the table.
    const std::pair<int, int> moves[] = {{5, 1}, {-1, 0}, {1, 5}, {0, -1}};
    for (auto [from, target] : moves) {
        InputTable table = before;
        table.Move(from, target);
        EXPECT_EQ(table.Rows(), before.Rows()) << from << " onto " << target;
    }
    for (int index : {-1, 5}) {
        SCOPED_TRACE(index);
        InputTable table = before;
        table.InsertAt(index, Cells({"x"}));
        table.ChangeCells(index, Cells({"x"}));
        table.Delete(index);
        // One comparison covers all three calls. It includes the names, so a refused operation
        // must not renumber R0 to R4 either. Index 5 is no way to append: InsertAt needs an
        // existing row.
        EXPECT_EQ(table.Rows(), before.Rows());
    }
}

// Add and Change steps on the edit row.

const TypicalParameterTexts kFirstStartTypical{"1", "1", "-1", "0"};

TEST(InputTableAdd, OnlyLengthTypedGivesTheTypicalRow) {
    for (char sep : {'.', ','}) {
        SCOPED_TRACE(sep);
        InputTable table;
        CellTexts edits = Cells({"500"});
        // The typical texts go to Acceleration, Deceleration, Visibility and Reaction time in that
        // order, and the other blank cells get "0". The typical Deceleration "1" ends as "-1"
        // because the sign step runs after the defaults are filled in.
        ASSERT_EQ(PrepareAdd(edits, kFirstStartTypical, sep), AddCheck::Ok);
        table.Append(edits);
        ASSERT_EQ(table.Count(), 1);
        EXPECT_EQ(table.Row(0), (TableRow{"T0", {"500", "1", "-1", "0", "0", "0", "0", "0", "-1", "0"}}));
    }
}

TEST(InputTableAdd, BlankLengthIsRefusedAndChangesNothing) {
    for (const char* length : {"", "-", ".,-"}) {
        SCOPED_TRACE(length);
        // The "x" in Deceleration is no number, so parsing the edits before testing Length would
        // throw instead of returning BlankLength.
        CellTexts edits = Cells({length, "", "x", "", "", "", "", "", "", ""});
        const CellTexts before = edits;
        // A broken typical value is not even looked at.
        EXPECT_EQ(PrepareAdd(edits, {"bad", "bad", "", ""}, '.'), AddCheck::BlankLength);
        EXPECT_EQ(edits, before);
    }
}

TEST(InputTableAdd, AccelerationKeepsAndDecelerationGetsAMinus) {
    struct Case {
        char sep;
        const char* acc;
        const char* dec;
        const char* accAfter;
        const char* decAfter;
    };
    // Both texts are parsed and written anew, which removes spare zeros and completes bare points:
    // "2.50" becomes "2.5" and ".5" becomes "-0.5". A typed minus is not doubled, and zero stays
    // "0" rather than "-0".
    const Case cases[] = {
        {'.', "0.5", "0.5", "0.5", "-0.5"},  {'.', "0.5", "-0.5", "0.5", "-0.5"},
        {',', "0,5", "0,5", "0,5", "-0,5"},  {'.', "2.50", "-03", "2.5", "-3"},
        {'.', "0", "0", "0", "0"},           {'.', "1.", ".5", "1", "-0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.acc) + " / " + c.dec);
        CellTexts edits = Cells({"100", c.acc, c.dec, "1", "2", "3", "4", "5", "6", "7"});
        ASSERT_EQ(PrepareAdd(edits, kFirstStartTypical, c.sep), AddCheck::Ok);
        EXPECT_EQ(edits[1], c.accAfter);
        EXPECT_EQ(edits[2], c.decAfter);
        // Cells outside Acceleration and Deceleration are not rewritten.
        EXPECT_EQ(edits[3], "1");
        EXPECT_EQ(edits[9], "7");
    }
}

TEST(InputTableAdd, BlankEditsTakeTheirDefaultsThroughTheirFilters) {
    // Typical texts that the cells' filters change: the Acceleration and
    // Reaction time edits drop the sign, the signed edits keep it.
    const TypicalParameterTexts typical{"-2", "-3", "-50", "-1.5"};
    // A lone sign or separator is replaced just as an empty edit is, unlike in
    // ApplyChangeDefaults.
    CellTexts edits = Cells({"100", "", ".", "-", ",", "", "", "-.", "", "--"});
    ASSERT_EQ(PrepareAdd(edits, typical, '.'), AddCheck::Ok);
    EXPECT_EQ(Vec(edits), (std::vector<std::string>{"100", "2", "-3", "0", "0", "0", "0", "0", "-50", "1.5"}));

    // Typical values with an exponent are numbers, but their edits keep only
    // the digits: 1E0 lands as 10.
    CellTexts exponent = Cells({"100"});
    ASSERT_EQ(PrepareAdd(exponent, {"1E0", "2e0", "1E2", "5E-1"}, '.'), AddCheck::Ok);
    // Deceleration goes from "2e0" to "20" in the filter and then gets its minus. "5E-1" loses
    // both the E and the minus in the plain filter and lands as "51".
    EXPECT_EQ(Vec(exponent), (std::vector<std::string>{"100", "10", "-20", "0", "0", "0", "0", "0", "12", "51"}));
}

TEST(InputTableAdd, TypedEditsAreKeptAsTheyStand) {
    // Of the typed edits only Acceleration and Deceleration have to be numbers. "1.2.3", "1-" and
    // a "0,5" with the other separator pass through, and the result is still Ok.
    CellTexts edits = Cells({"1.2.3", "1", "-1", "-4", "22.2", "1-", "30", "0,5", "100", "2"});
    ASSERT_EQ(PrepareAdd(edits, kFirstStartTypical, '.'), AddCheck::Ok);
    EXPECT_EQ(Vec(edits),
              (std::vector<std::string>{"1.2.3", "1", "-1", "-4", "22.2", "1-", "30", "0,5", "100", "2"}));
}

TEST(InputTableAdd, RewrittenNumbersPassTheFilters) {
    // The general format writes very small values with an exponent; the
    // edits' filters then remove "E" (and the plain filter the "-").
    CellTexts edits = Cells({"1", "0.0000001", "0.0000002", "0", "0", "0", "0", "0", "0", "0"});
    ASSERT_EQ(PrepareAdd(edits, kFirstStartTypical, '.'), AddCheck::Ok);
    // 0.0000001 is written as 1E-7 and the plain filter leaves "17"; the negated 2E-7 keeps both
    // minus signs in the signed filter.
    EXPECT_EQ(edits[1], "17");
    EXPECT_EQ(edits[2], "-2-7");
}

TEST(InputTableAdd, BadTypicalValueStopsBeforeAnyChange) {
    struct Case {
        TypicalParameterTexts typical;
        char sep;
        const char* offending;
    };
    // An empty typical text is an error and not a zero, and the separator is strict both ways:
    // "0.5" fails with a comma set, "1,5" with a point.
    const Case cases[] = {
        {{"x", "1", "-1", "0"}, '.', "x"},
        {{"1", "", "-1", "0"}, '.', ""},
        {{"0.5", "1", "-1", "0"}, ',', "0.5"},
        {{"1", "1,5", "-1", "0"}, '.', "1,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offending);
        CellTexts edits = Cells({"500"});
        const CellTexts before = edits;
        try {
            PrepareAdd(edits, c.typical, c.sep);
            ADD_FAILURE() << "no conversion error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(c.offending) + "' is not a valid floating point value");
        }
        // Where the typical Acceleration is valid and the Deceleration is not, nothing is filled
        // in either, so these values are checked before the first edit is written.
        EXPECT_EQ(edits, before);
    }
}

TEST(InputTableAdd, BadEditStopsAndKeepsEarlierRewrites) {
    // Deceleration does not parse: the defaults and the new Acceleration stay.
    CellTexts edits = Cells({"500", "2.50", "--5", "", "", "", "", "", "", ""});
    EXPECT_THROW(PrepareAdd(edits, kFirstStartTypical, '.'), ConversionError);
    EXPECT_EQ(Vec(edits), (std::vector<std::string>{"500", "2.5", "--5", "0", "0", "0", "0", "0", "-1", "0"}));

    // Acceleration does not parse: Deceleration is not rewritten.
    edits = Cells({"500", "1.2.3", "4", "", "", "", "", "", "", ""});
    EXPECT_THROW(PrepareAdd(edits, kFirstStartTypical, '.'), ConversionError);
    EXPECT_EQ(edits[1], "1.2.3");
    EXPECT_EQ(edits[2], "4");
    EXPECT_EQ(edits[3], "0");
}

TEST(InputTableChange, RewriteSignsNeedsNumbersInBothEdits) {
    // Length is left empty on purpose: RewriteSigns does not look at it, while PrepareAdd would
    // refuse the row.
    CellTexts edits = Cells({"", "0.5", "0.5"});
    RewriteSigns(edits, '.');
    EXPECT_EQ(edits[1], "0.5");
    EXPECT_EQ(edits[2], "-0.5");
    EXPECT_EQ(edits[0], "");

    // No default is put in here, so an empty Acceleration throws, and it does so before
    // Deceleration "1" can become "-1".
    CellTexts emptyAcc = Cells({"1", "", "1"});
    EXPECT_THROW(RewriteSigns(emptyAcc, '.'), ConversionError);
    EXPECT_EQ(Vec(emptyAcc), Vec(Cells({"1", "", "1"})));

    // Acceleration is written before Deceleration is parsed, so "3.0" has already become "3" when
    // the empty edit throws.
    CellTexts emptyDec = Cells({"1", "3.0", ""});
    EXPECT_THROW(RewriteSigns(emptyDec, '.'), ConversionError);
    EXPECT_EQ(emptyDec[1], "3");
}

TEST(InputTableChange, OnlyEmptyEditsGetTheirDefaults) {
    CellTexts edits = Cells({"", "", "", "", "-", "", ".", "", "", ""});
    // An empty Length becomes "0" here instead of being refused, and Visibility gets a fixed "-1",
    // since no typical values are passed in.
    ApplyChangeDefaults(edits);
    // Acceleration and Deceleration are left to RewriteSigns; "-" and "." are
    // not empty and stay.
    EXPECT_EQ(Vec(edits), (std::vector<std::string>{"0", "", "", "0", "-", "0", ".", "0", "-1", "0"}));

    CellTexts full = Cells({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    const CellTexts before = full;
    ApplyChangeDefaults(full);
    EXPECT_EQ(full, before);
}

TEST(InputTableChange, ChangeFlowWritesVisibilityMinusOne) {
    InputTable table;
    table.Append(Cells({"1", "1", "-1", "0", "0", "0", "0", "0", "100", "0"}));
    CellTexts edits = Cells({"200", "0.8", "0.6", "", "", "", "", "", "", ""});
    // Running this first means that an Acceleration or Deceleration that is no number throws
    // before any default is filled in.
    RewriteSigns(edits, '.');
    ApplyChangeDefaults(edits);
    table.ChangeCells(0, edits);
    // The row's former Visibility of 100 is lost: an empty edit means the default, not the value
    // the row had.
    EXPECT_EQ(table.Row(0), (TableRow{"T0", {"200", "0.8", "-0.6", "0", "0", "0", "0", "0", "-1", "0"}}));
}

}  // namespace
}  // namespace vantrel
