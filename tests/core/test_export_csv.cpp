// The CSV tables: read back as a spreadsheet reads them (RFC 4180), values
// equal to the run's arrays, numbers with "." in every locale.

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

#include "common/Errors.h"
#include "inputs/InputsFile.h"
#include "numtext/NumberText.h"
#include "run/CsvExport.h"
#include "tests/core/CsvTestSupport.h"
#include "tests/core/ExportTestSupport.h"

namespace vantrel::test {
namespace {

using plot::test::ComputedRun;

// Splits a header at every comma and knows nothing of quotes, so it suits only headers without
// quoted names. "a,b" gives "a", then "b"; an empty header gives one empty name.
std::vector<std::string> Split(const std::string& header) {
    std::vector<std::string> names;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = header.find(',', from);
        // For the last name comma is npos, and npos - from is a huge count that substr cuts down
        // to the end of the string.
        names.push_back(header.substr(from, comma - from));
        if (comma == std::string::npos) return names;
        from = comma + 1;
    }
}

// Checks the header, the number of data rows and that each record is as wide as the header. A
// failing ASSERT leaves only this helper, not its caller, so callers must still guard their own
// indexing.
void ExpectColumns(const Records& records, const char* header, std::size_t rows) {
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0], Split(header));
    ASSERT_EQ(records.size(), rows + 1);
    for (const auto& r : records) EXPECT_EQ(r.size(), records[0].size());
}

// Writes the three tables into dir and compares them cell by cell with the run's arrays. The files
// stay there, so a caller can go on to compare their bytes. names may be shorter than the route.
void ExpectRunTables(const StepRun& run, const std::string& dir, const std::vector<std::string>& names) {
    WriteRunCsvFiles(dir, run, names);

    const Records points = ParseCsv(ReadFile(dir + "/" + kTimeSpeedCsvFile));
    ExpectColumns(points, kCurvePointsCsvHeader, run.CurveTime.size());
    // Record 0 is the header, so point i is record i + 1. The second condition keeps the loop
    // inside the records when ExpectColumns has already found too few of them.
    for (std::size_t i = 0; i < run.CurveTime.size() && i + 1 < points.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        const auto& r = points[i + 1];
        EXPECT_EQ(r[0], std::to_string(i));
        ExpectCell(r[1], run.CurveTime[i]);
        ExpectCell(r[2], run.CurveSpeed[i]);
        ExpectCell(r[3], run.CurveSpace[i]);
    }

    const Records samples = ParseCsv(ReadFile(dir + "/" + kSpaceSpeedCsvFile));
    ExpectColumns(samples, kSampleTableCsvHeader, run.SampleSpace.size());
    for (std::size_t i = 0; i < run.SampleSpace.size() && i + 1 < samples.size(); ++i) {
        SCOPED_TRACE("sample " + std::to_string(i));
        const auto& r = samples[i + 1];
        ExpectCell(r[0], run.SampleSpace[i]);
        ExpectCell(r[1], run.SampleSpeed[i]);
        ExpectCell(r[2], run.SampleTime[i]);
    }

    const Records sections = ParseCsv(ReadFile(dir + "/" + kSectionsCsvFile));
    ExpectColumns(sections, kSectionsCsvHeader, static_cast<std::size_t>(run.Route.Count()));
    for (int i = 0; i < run.Route.Count() && static_cast<std::size_t>(i) + 1 < sections.size(); ++i) {
        SCOPED_TRACE("section " + std::to_string(i));
        const Ttratta& s = run.Route[i];
        const auto& r = sections[static_cast<std::size_t>(i) + 1];
        // A section without a name in the list must have an empty first cell.
        EXPECT_EQ(r[0], static_cast<std::size_t>(i) < names.size() ? names[static_cast<std::size_t>(i)] : "");
        // The order follows the columns: these 14 values fill columns 1 to 14, from Length to S3.
        // A column added or moved in the table has to be moved here too.
        const long double values[] = {s.Length, s.Vinit, s.Vmax, s.Vexit, s.Ti, s.T0, s.T1, s.T2, s.T3, s.Tf,
                                      s.S0,     s.S1,    s.S2,   s.S3};
        for (std::size_t k = 0; k < std::size(values); ++k) ExpectCell(r[k + 1], values[k]);
        const long double distances[] = {s.S0, s.S1, s.S2, s.S3};
        // Columns 15 to 18 repeat S0 to S3 with the route's initial chainage added.
        for (std::size_t k = 0; k < 4; ++k) ExpectCell(r[15 + k], run.Route.InitialChainage + distances[k]);
    }
}

// One route to compute and export. chainage is not part of the rows; the test sets it on the
// finished run.
struct RouteCase {
    const char* name;
    std::vector<TableRow> rows;
    std::string step;
    long double chainage;
};

std::vector<RouteCase> RouteCases() {
    return {
        {"stops", RouteWithStops(), "7", 0.0L},
        {"triangle", TriangleRoute(), "0.3", 0.0L},
        {"chainage", RouteWithStops(), "100", 12345.678L},
    };
}

TEST(CsvExport, TablesReadBackAsTheRunsArrays) {
    for (const RouteCase& c : RouteCases()) {
        SCOPED_TRACE(c.name);
        StepRun run = ComputedRun(c.rows, c.step);
        // Set after the computation, so the curve and sample arrays are not shifted. Only columns
        // 15 to 18 of the sections table depend on it.
        run.Route.InitialChainage = c.chainage;
        std::vector<std::string> names;
        for (const TableRow& r : c.rows) names.push_back(r.Name);
        TempDir dir;
        ExpectRunTables(run, dir.path().string(), names);
    }
}

TEST(CsvExport, TheRouteWithStopsHasItsStopsAsRows) {
    const StepRun run = ComputedRun(RouteWithStops(), "7");
    TempDir dir;
    WriteCurvePointsCsv(dir.file("p.csv"), run);
    const Records points = ParseCsv(ReadFile(dir.file("p.csv")));
    // The initial stop of 30 s: the train stands at 0 m until t = 30 s.
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(points[1], (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(points[2], (std::vector<std::string>{"1", "30", "0", "0"}));
    // The 60 s stop at the end of the first section: two rows at 1000 m, 60 s apart.
    int standing = 0;
    // Starting at 2 makes the first comparison the one between the two first data rows, as record
    // 0 is the header. Both rows must be at 1000 m with speed 0, so the initial stop at 0 m is not
    // counted.
    for (std::size_t i = 2; i < points.size(); ++i)
        if (points[i][3] == "1000" && points[i - 1][3] == "1000" && points[i][2] == "0" && points[i - 1][2] == "0") {
            EXPECT_NEAR(ReadNumber(points[i][1]) - ReadNumber(points[i - 1][1]), 60.0, 1e-9);
            ++standing;
        }
    EXPECT_EQ(standing, 1);
}

TEST(CsvExport, TheTriangleSectionPeaksWithoutAConstantPhase) {
    const StepRun run = ComputedRun(TriangleRoute(), "50");
    TempDir dir;
    WriteSectionsCsv(dir.file("s.csv"), run.Route, std::vector<std::string>{"Short"});
    const Records rows = ParseCsv(ReadFile(dir.file("s.csv")));
    ASSERT_EQ(rows.size(), 2u);
    const auto& r = rows[1];
    // 100 m up at 1 m/s² reach √200 m/s; the peak is at 100 m, both phases
    // last √200 s.
    EXPECT_NEAR(ReadNumber(r[3]), std::sqrt(200.0), 1e-12);  // vmax_m_s
    // Compared as text: without a constant phase both cells must show exactly the same digits, not
    // just close values.
    EXPECT_EQ(r[12], r[13]);                                // s1_m = s2_m
    EXPECT_NEAR(ReadNumber(r[12]), 100.0, 1e-9);
    EXPECT_EQ(r[7], r[8]);  // t1_s = t2_s
    // Column 10 is Tf: two phases of √200 s each, about 28.28 s in all.
    EXPECT_NEAR(ReadNumber(r[10]), 2 * std::sqrt(200.0), 1e-12);
}

TEST(CsvExport, NumbersKeepThePointInACommaLocale) {
    // Must exist before the run is computed and exported, so that all the formatting and reading
    // below happens under the comma locale.
    CommaLocale locale;
    if (!locale.Active()) GTEST_SKIP() << "no locale with a decimal comma installed";
    // The C library formats and reads with a comma now; the tables must not.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    const StepRun run = ComputedRun(RouteWithStops(), "7");
    TempDir dir;
    ExpectRunTables(run, dir.path().string(), {"Depot", "Main", "End"});
    // The speed after 7 m from a stand at 1 m/s²: √14 m/s.
    EXPECT_NE(ReadFile(dir.file(kSpaceSpeedCsvFile)).find("\r\n7,3.74165738677394,"), std::string::npos);
}

// A comma, a quote or a line break forces quotes around the field, and a quote inside is doubled.
// The names are checked once through CsvField alone and once through a whole table, where the CR
// LF inside a name must not start a new record.
TEST(CsvExport, NamesAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        std::string name, field;
    } cases[] = {
        {"Plain name", "Plain name"},
        {"Km 3,5", "\"Km 3,5\""},
        {"The \"long\" one", "\"The \"\"long\"\" one\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"", ""},
    };
    std::vector<std::string> names;
    std::vector<TableRow> rows;
    for (const Case& c : cases) {
        EXPECT_EQ(CsvField(c.name), c.field);
        names.push_back(c.name);
        rows.push_back(Row(c.name, plot::test::Cells("100", "10")));
    }
    const StepRun run = ComputedRun(rows, "10");
    TempDir dir;
    // One name short: the last section's name is empty.
    names.pop_back();
    WriteSectionsCsv(dir.file("s.csv"), run.Route, names);
    const Records records = ParseCsv(ReadFile(dir.file("s.csv")));
    ASSERT_EQ(records.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(records[i + 1][0], cases[i].name);
}

// A name beginning with one of = + - @, tab or CR gets an apostrophe in front, and the usual
// quoting is applied after that. "\rT1" therefore has the apostrophe inside its quotes, while
// "\tT1" needs no quotes. The same characters further on, as in "T1=T2" or " =1", change nothing.
TEST(CsvExport, NamesThatSpreadsheetsWouldEvaluateStayText) {
    struct Case {
        std::string name, field;
    } cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"=1+1", "'=1+1"},
        {"+41", "'+41"},
        {"-2", "'-2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tT1", "'\tT1"},
        {"\rT1", "\"'\rT1\""},
        {"T1=T2", "T1=T2"},
        {" =1", " =1"},
        {"'quoted", "'quoted"},
        {"", ""},
    };
    std::vector<std::string> names;
    std::vector<TableRow> rows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CsvTextField(c.name), c.field);
        names.push_back(c.name);
        rows.push_back(Row(c.name, plot::test::Cells("100", "10")));
    }
    StepRun run = ComputedRun(rows, "10");
    run.Route.InitialChainage = -5000;  // negative chainages stay numbers
    TempDir dir;
    WriteSectionsCsv(dir.file("s.csv"), run.Route, names);
    const Records records = ParseCsv(ReadFile(dir.file("s.csv")));
    ASSERT_EQ(records.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string& name = cases[i].name;
        // The apostrophe is part of the stored text, so it is still there after the table is read
        // back. Only the CSV quotes disappear.
        const bool guarded = !name.empty() && std::string("=+-@\t\r").find(name[0]) != std::string::npos;
        EXPECT_EQ(records[i + 1][0], guarded ? "'" + name : name);
        // The chainage cell also begins with a minus sign, but it is a number and must come
        // without an apostrophe.
        EXPECT_EQ(records[i + 1][15], numtext::FormatGeneral(-5000 + run.Route[static_cast<int>(i)].S0, 15, '.'));
    }
    EXPECT_EQ(records[1][15], "-5000");
}

// A run on which nothing was built has no points, samples or sections, and the tables must still
// be valid files with their header line.
TEST(CsvExport, EmptyArraysGiveTheHeaderAlone) {
    const StepRun run;
    TempDir dir;
    WriteRunCsvFiles(dir.path().string(), run, {});
    EXPECT_EQ(ReadFile(dir.file(kTimeSpeedCsvFile)), std::string(kCurvePointsCsvHeader) + "\r\n");
    EXPECT_EQ(ReadFile(dir.file(kSpaceSpeedCsvFile)), std::string(kSampleTableCsvHeader) + "\r\n");
    EXPECT_EQ(ReadFile(dir.file(kSectionsCsvFile)), std::string(kSectionsCsvHeader) + "\r\n");
}

TEST(CsvExport, AFailureNamesTheFileAndKeepsTheOldOne) {
    const StepRun run = ComputedRun(TriangleRoute(), "10");
    TempDir dir;
    // A folder where the file should be: refused, the folder stays.
    std::filesystem::create_directory(dir.file("taken.csv"));
    // The file inside shows that the failed export neither emptied nor replaced the folder.
    WriteFile(dir.file("taken.csv/inside"), "keep");
    try {
        WriteSampleTableCsv(dir.file("taken.csv"), run);
        // ADD_FAILURE records the failure and goes on, so the cases below are still tried.
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(dir.file("taken.csv")), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(dir.file("taken.csv/inside")), "keep");
    // A path below a plain file cannot be made.
    WriteFile(dir.file("plain"), "old");
    EXPECT_THROW(WriteSampleTableCsv(dir.file("plain/t.csv"), run), FileError);
    EXPECT_EQ(ReadFile(dir.file("plain")), "old");
    // A longer old file is replaced whole, without a tail of its own.
    WriteFile(dir.file("t.csv"), std::string(100000, 'x'));
    WriteSampleTableCsv(dir.file("t.csv"), run);
    // This works because the table itself holds no 'x': any 'x' found would come from the old
    // content.
    EXPECT_EQ(ReadFile(dir.file("t.csv")).find('x'), std::string::npos);
    // No temporary file stays behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    // The folder taken.csv and the files plain and t.csv. The iterator does not descend, so
    // taken.csv/inside is not counted.
    EXPECT_EQ(entries, 3);
}

// ---- the command-line tool --------------------------------------------------

TEST(CsvExportTool, WritesTheThreeTablesAsTheWritersDo) {
    TempDir dir;
    // Neither out nor out/tables exists in the fresh folder, so the tool has to create both
    // levels.
    const ToolResult r = RunTool(dir, "--csv out/tables '" + kExampleRoute + "'");
    ASSERT_EQ(r.status, 0) << r.err;

    TableRows rows;
    ASSERT_TRUE(LoadInputs(kExampleRoute, rows));
    // No --step is passed to the tool, so the "1" here has to agree with the step it uses by
    // default.
    const StepRun run = ComputedRun(rows, "1");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < rows.size(); ++i) names.emplace_back(rows[i].Name);
    TempDir ref;
    // Serves two purposes: it checks the reference tables against the run and leaves them in ref
    // for the byte comparison below.
    ExpectRunTables(run, ref.path().string(), names);
    for (const char* file : {kTimeSpeedCsvFile, kSpaceSpeedCsvFile, kSectionsCsvFile})
        EXPECT_EQ(ReadFile(dir.file(std::string("out/tables/") + file)), ReadFile(ref.file(file))) << file;
}

TEST(CsvExportTool, CommaTablesGiveCsvWithPoints) {
    TempDir dir;
    CommaLocale probe;
    if (!probe.Active()) GTEST_SKIP() << "no locale with a decimal comma installed";
    std::string text = ReadFile(kExampleRoute);
    for (char& c : text)
        if (c == '.') c = ',';
    WriteFile(dir.file("comma.txt"), text);
    // The tool is a process of its own, so the locale is handed to it through the environment. Its
    // step is written with a comma as well, like the numbers in the input.
    const ToolResult r = RunTool(dir, "--csv . --step 0,5 comma.txt", "LC_ALL=" + probe.Name());
    ASSERT_EQ(r.status, 0) << r.err;
    const Records samples = ParseCsv(ReadFile(dir.file(kSpaceSpeedCsvFile)));
    ASSERT_GT(samples.size(), 2u);
    // Record 0 is the header and record 1 the sample at 0 m, so record 2 is the first step, 0.5 m.
    EXPECT_EQ(samples[2][0], "0.5");
    // A decimal comma in an unquoted number would split its cell, and the record would have more
    // than three fields.
    for (const auto& record : samples) ASSERT_EQ(record.size(), 3u);
}

TEST(CsvExportTool, AFolderThatCannotBeUsedEndsWithStatusTwo) {
    TempDir dir;
    WriteFile(dir.file("plain"), "x");
    const ToolResult r = RunTool(dir, "--csv plain '" + kExampleRoute + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("plain"), std::string::npos) << r.err;
    // Nothing was written: the check comes before the run.
    EXPECT_FALSE(std::filesystem::exists(dir.file("outputTimeSpeed.lsp")));
    EXPECT_EQ(ReadFile(dir.file("plain")), "x");

    // A folder name the system cannot even look up: an error, not an abort.
    const std::string tooLong(300, 'a');
    for (const std::string& option : {"--csv " + tooLong + "/x", "--dxf " + tooLong + "/x/route.dxf"}) {
        const ToolResult bad = RunTool(dir, option + " '" + kExampleRoute + "'");
        EXPECT_EQ(bad.status, 2) << option;
        EXPECT_NE(bad.err.find("File name too long"), std::string::npos) << bad.err;
    }
}

}  // namespace
}  // namespace vantrel::test
