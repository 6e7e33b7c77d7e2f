// The inputs file text: writing and the line reading rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inputs/InputsCheck.h"
#include "inputs/InputsFile.h"

namespace vantrel {
namespace {

using Rows = std::vector<TableRow>;

// Checks the inputs file's text format in memory, without touching the disk. Rows become text with
// FormatInputs and come back with ParseInputs, which accepts any line and judges nothing.
// InputsLineOfRow leads from a row back to its line in the text, and CheckInputs then tells which
// of the parsed rows are not valid sections. The last tests cover what follows from a failed
// check: changing the decimal separator of the cells, and the wording of the questions put to the
// user.
TEST(InputsFileFormat, OneLinePerRowWithCrLf) {
    const Rows rows{{"T0", {"1200", "0.8", "-0.6", "0", "22.2", "0", "30", "0", "-1", "0"}},
                    {"T1", {"800", "0.8", "-0.6", "0", "16.7", "0", "0", "30", "-1", "0"}}};
    EXPECT_EQ(FormatInputs(rows),
              "T0;1200;0.8;-0.6;0;22.2;0;30;0;-1;0\r\n"
              "T1;800;0.8;-0.6;0;16.7;0;0;30;-1;0\r\n");
}

// Rows are neither padded to ten cells nor cut, and nothing is quoted or trimmed: a row without
// cells is its name alone, and an empty cell still gets its semicolon.
TEST(InputsFileFormat, WritesAsManyCellsAsTheRowHas) {
    struct Case {
        Rows rows;
        const char* text;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"A", {}}}, "A\r\n"},
        {{{"", {"5"}}}, ";5\r\n"},
        {{{"A", {"1", ""}}, {"B", {"", "2"}}}, "A;1;\r\nB;;2\r\n"},
        {{{"x y", {"1,5", " 2 "}}}, "x y;1,5; 2 \r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatInputs(c.rows), c.text);
    }
}

// Each semicolon ends a field, and the text after the last one counts only if it is not empty. So
// "A;1;;" gives the name A and the cells "1" and "", while "A;" gives a name without cells. A line
// with no semicolon starts no row.
TEST(InputsFileParse, LineReadingRules) {
    struct Case {
        const char* name;
        // A std::string rather than a char pointer, so that the NUL case can give its length of 9.
        // Its literal is split after the \0 because "\02" would be read as one octal escape.
        std::string text;
        Rows rows;
    };
    const Case cases[] = {
        {"empty last field adds nothing", "A;1;;\r\n", {{"A", {"1", ""}}}},
        {"leading ; gives an empty name", ";5\r\n", {{"", {"5"}}}},
        {"empty field between two ;", "A;;2\r\n", {{"A", {"", "2"}}}},
        {"empty lines add nothing", "\r\n\r\nA;1\r\n\r\n", {{"A", {"1"}}}},
        {"empty text", "", {}},
        {"a lone ; makes a row without cells", ";\r\n", {{"", {}}}},
        {"name only, then ;", "A;\r\n", {{"A", {}}}},
        {"last line without line end", "A;1\r\nB;2", {{"A", {"1"}}, {"B", {"2"}}}},
        {"CR, LF and CR LF all end lines", "A;1\rB;2\nC;3\r\nD;4", {{"A", {"1"}}, {"B", {"2"}}, {"C", {"3"}}, {"D", {"4"}}}},
        {"LF CR is two line ends", "A;1\n\rB;2\n\r", {{"A", {"1"}}, {"B", {"2"}}}},
        {"blanks belong to fields", " A ; 1 ;  \r\n", {{" A ", {" 1 ", "  "}}}},
        {"names are not checked or renumbered", "T5;1\r\nT5;2\r\nfoo;3\r\n",
         {{"T5", {"1"}}, {"T5", {"2"}}, {"foo", {"3"}}}},
        {"more than ten cells are kept", "A;1;2;3;4;5;6;7;8;9;10;11;12",
         {{"A", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}}}},
        {"line without ; adds a cell to the row above", "A;1\r\nextra\r\nB;2\r\n",
         {{"A", {"1", "extra"}}, {"B", {"2"}}}},
        {"line without ; after an empty line still goes to the row above", "A;1\r\n\r\nx\r\ny\r\n",
         {{"A", {"1", "x", "y"}}}},
        {"line without ; before any row is dropped", "orphan\r\nA;1\r\n", {{"A", {"1"}}}},
        {"only lines without ;", "x\r\ny", {}},
        {"NUL and other bytes are field text", std::string("A;1\0" "2;\xE9\r\n", 9), {{"A", {std::string("1\0" "2", 3), "\xE9"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseInputs(c.text), c.rows);
    }
}

// The rows hold text that is no number, empty cells and an empty name. Each last cell is filled,
// because an empty one would not come back: the parser adds nothing after a final semicolon.
TEST(InputsFileParse, TenCellRowsComeBackUnchanged) {
    const Rows rows{{"T0", {"1200", "0,8", "-0,6", "0", "22,2", "0", "30", "0", "-1", "0"}},
                    {"Start", {"1.2.3", "", "-", "x", "", "1E5", "0", "", "-1", "2.5"}},
                    {"", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}}};
    EXPECT_EQ(ParseInputs(FormatInputs(rows)), rows);
}

TEST(InputsFileParse, EveryRowKnowsItsLine) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::size_t> lines;  // of rows 0, 1, ...
    };
    const Case cases[] = {
        {"CR LF", "A;1\r\nB;2\r\n", {1, 2}},
        {"empty lines first", "\r\n\r\nA;1", {3}},
        {"a line without ;", "A;1\nx\nB;2", {1, 3}},
        {"CR, CR LF and LF", "A;1\rB;2\r\n\nC;3", {1, 2, 4}},
        {"only ;", ";;;\n;", {1, 2}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sizes must agree first, so that every index in the loop is a real row and the index
        // after the loop is the first one past the end.
        ASSERT_EQ(ParseInputs(c.text).size(), c.lines.size());
        for (std::size_t row = 0; row < c.lines.size(); ++row) EXPECT_EQ(InputsLineOfRow(c.text, row), c.lines[row]);
        EXPECT_EQ(InputsLineOfRow(c.text, c.lines.size()), std::nullopt);
    }
}

// What "Load inputs" checks before a file replaces the table.
TEST(InputsFileCheck, CountsTheRowsThatAreNotSectionsAndFindsTheFirst) {
    struct Case {
        const char* name;
        std::string text;
        char separator;
        // firstLine is the line in the text, not the row's index, and stays 0 with an empty
        // firstText when no row is invalid.
        std::size_t rows, invalid, firstLine;
        const char* firstText;
        // It is all or nothing: one invalid row that the change of separator does not mend, being
        // too short or holding an "x", keeps it false for the whole file.
        bool otherSeparatorReads = false;  // every invalid row a section with the other separator
    };
    // Ten cells with decimal points: valid where '.' is in use, invalid where ',' is.
    const std::string good = "T0;1200;0.8;-0.6;0;22.2;0;30;0;-1;0\r\n";
    const Case cases[] = {
        {"valid", good + good, '.', 2, 0, 0, ""},
        {"an empty file", "", '.', 0, 0, 0, ""},
        {"more cells than ten are not read", "T0;1;1;-1;0;20;0;0;0;-1;0;extra;x\r\n", '.', 1, 0, 0, ""},
        {"a cell that is not a number", good + "T1;800;0.8;-0.6;0;abc;0;0;30;-1;0\r\n" + good, '.', 3, 1, 2,
         "T1;800;0.8;-0.6;0;abc;0;0;30;-1;0"},
        {"an empty cell", "T0;1;;-1;0;20;0;0;0;-1;0\n" + good, '.', 2, 1, 1, "T0;1;;-1;0;20;0;0;0;-1;0"},
        {"nine cells", good + "T1;1;1;-1;0;20;0;0;0;-1\r\n", '.', 2, 1, 2, "T1;1;1;-1;0;20;0;0;0;-1"},
        // The measured curve: a title, the kind and then distance;speed lines.
        {"a measured curve", "Recorded run\r\n#sv\r\n0;0\r\n50;8.2\r\n100;11.5\r\n", '.', 3, 3, 3, "0;0"},
        {"the other separator", "T0;1200;0,8;-0,6;0;22,2;0;30;0;-1;0\r\n", '.', 1, 1, 1,
         "T0;1200;0,8;-0,6;0;22,2;0;30;0;-1;0", true},
        {"its own separator", "T0;1200;0,8;-0,6;0;22,2;0;30;0;-1;0\r\n", ',', 1, 0, 0, ""},
        {"points where ',' is in use", good + good, ',', 2, 2, 1, "T0;1200;0.8;-0.6;0;22.2;0;30;0;-1;0", true},
        {"both separators in one row", "T0;1,5;0.8;-0,6;0;22.2;0;30;0;-1;0\r\n", '.', 1, 1, 1,
         "T0;1,5;0.8;-0,6;0;22.2;0;30;0;-1;0", true},
        {"the other separator and a row too short", "T0;1200;0,8;-0,6;0;22,2;0;30;0;-1;0\r\nT1;1,5\r\n", '.', 2,
         2, 1, "T0;1200;0,8;-0,6;0;22,2;0;30;0;-1;0", false},
        {"the other separator and a cell that is no number",
         "T0;1200;0,8;-0,6;0;22,2;0;30;0;-1;0\r\nT1;1200;0,8;-0,6;0;x;0;30;0;-1;0\r\n", '.', 2, 2, 1,
         "T0;1200;0,8;-0,6;0;22,2;0;30;0;-1;0", false},
        {"lines without a row before", "\r\n\r\nnote\r\n" + good + "T1;5\r\n", '.', 2, 1, 5, "T1;5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows have to be parsed from the same text that is passed, since FirstLine and
        // FirstText are places in that text.
        const InputsCheck check = CheckInputs(c.text, ParseInputs(c.text), c.separator);
        EXPECT_EQ(check.Rows, c.rows);
        EXPECT_EQ(check.Invalid, c.invalid);
        EXPECT_EQ(check.Valid(), c.invalid == 0);
        EXPECT_EQ(check.FirstLine, c.firstLine);
        EXPECT_EQ(check.FirstText, c.firstText);
        EXPECT_EQ(check.OtherSeparatorReads, c.otherSeparatorReads);
        if (c.otherSeparatorReads) {
            // Read with the other separator too, every row is a section.
            const TableRows fixed = WithSeparator(ParseInputs(c.text), c.separator);
            EXPECT_TRUE(CheckInputs(c.text, fixed, c.separator).Valid());
        }
    }
}

TEST(InputsFileCheck, WithTheOtherSeparatorOnlyItsNumbersChange) {
    // "0,8" and "12,5E3" are numbers once the comma is a point, so they change. "x,y" and "1,2,3"
    // would still be none and stay as they are, as does the comma in the row's name.
    const TableRows rows{{"A,1", {"1200", "0,8", "-0.6", "x,y", "1,2,3", "", "12,5E3"}}, {"B", {}}};
    EXPECT_EQ(WithSeparator(rows, '.'), (std::vector<TableRow>{
                                            {"A,1", {"1200", "0.8", "-0.6", "x,y", "1,2,3", "", "12.5E3"}}, {"B", {}}}));
    // The other direction; a cell that already has the wanted separator stays as it is.
    EXPECT_EQ(WithSeparator(TableRows{{"T0", {"0.8", "0,8"}}}, ','), (std::vector<TableRow>{{"T0", {"0,8", "0,8"}}}));
    EXPECT_EQ(OtherSeparator('.'), ',');
    EXPECT_EQ(OtherSeparator(','), '.');
}

TEST(InputsFileCheck, TheOtherSeparatorsQuestionSaysWhatYesDoes) {
    // The check is filled by hand, so the wording is tested apart from CheckInputs.
    InputsCheck check;
    check.Rows = 14;
    check.Invalid = 14;
    check.FirstLine = 1;
    check.FirstText = "T0;450;0,8;-0,6";
    check.OtherSeparatorReads = true;
    // The argument is the separator in use, '.'; the comma named in the text is the other one,
    // which the file has.
    EXPECT_EQ(OtherSeparatorQuestion(check, "route.txt", '.'),
              "14 of 14 rows of route.txt are not valid sections (first: line 1): their numbers have \",\" as the "
              "decimal separator. Read them with \",\" (the numbers changed to \".\")?\n\nline 1: T0;450;0,8;-0,6");
}

TEST(InputsFileCheck, TheQuestionNamesTheCountsTheFileAndTheLine) {
    // Here some rows are valid, so the two counts differ and a mix-up of Rows and Invalid would
    // show.
    InputsCheck check;
    check.Rows = 302;
    check.Invalid = 300;
    check.FirstLine = 3;
    check.FirstText = "0;0";
    EXPECT_EQ(InvalidInputsQuestion(check, "measured.txt"),
              "300 of 302 rows of measured.txt are not valid sections (first: line 3). Load it anyway?\n\n"
              "line 3: 0;0");
    // A long line shows its first 60 characters.
    check.FirstText = std::string(100, '7');
    const std::string question = InvalidInputsQuestion(check, "f.txt");
    // The three bytes after the sevens are the UTF-8 form of the ellipsis, which marks the cut.
    EXPECT_NE(question.find("line 3: " + std::string(60, '7') + "\xE2\x80\xA6"), std::string::npos) << question;
    // No run of 61 sevens may appear, so together with the line above the cut falls after exactly
    // 60 characters.
    EXPECT_EQ(question.find(std::string(61, '7')), std::string::npos);
}

}  // namespace
}  // namespace vantrel
