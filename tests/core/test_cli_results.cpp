// vantrel-cli's summary, timetable, CSV files of both, kept-run comparison
// and point queries, run as a user's script runs them.

#include <gtest/gtest.h>

#include <sstream>

#include "inputs/InputsFile.h"
#include "results/ResultsCsv.h"
#include "results/ResultsText.h"
#include "results/RunResults.h"
#include "tests/core/CsvTestSupport.h"
#include "tests/core/ExportTestSupport.h"

namespace vantrel::test {
namespace {

using plot::test::ComputedRun;

// A newline at the end adds no empty line, but blank lines inside the text stay, which the tests
// need where they count lines or expect an empty one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Splits a line at runs of blanks.
std::vector<std::string> Words(const std::string& line) {
    // Widths of columns and leading blanks do not matter to the result. An empty column leaves no
    // word, so the words after it move up by one place.
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

StepRun ExampleRun() {
    TableRows rows;
    // EXPECT and not ASSERT, since a failing ASSERT returns without a value and does not compile
    // in a function that returns a run.
    EXPECT_TRUE(LoadInputs(kExampleRoute, rows));
    return ComputedRun(rows, "1");
}

TEST(CliSummary, PrintsTheExampleSummaryAndItsStops) {
    TempDir dir;
    const ToolResult r = RunTool(dir, "--summary '" + kExampleRoute + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // Thirteen figures, a blank line, the header and six stops.
    ASSERT_EQ(lines.size(), 13u + 1 + 1 + 6) << r.out;
    // The run ends at the arrival at the terminus (0:16:12.4 in the
    // timetable below); the 60 s standing there are the final dwell.
    EXPECT_EQ(Words(lines[0]), (std::vector<std::string>{"Running", "time", "0:16:12.4"}));
    EXPECT_EQ(Words(lines[1]), (std::vector<std::string>{"Distance", "14.950", "km"}));
    EXPECT_EQ(Words(lines[2]), (std::vector<std::string>{"Intermediate", "stops", "4"}));
    // 30 + 35 + 30 + 40 s at the four stations.
    EXPECT_EQ(Words(lines[3]), (std::vector<std::string>{"Time", "standing", "0:02:15.0"}));
    // The 60 s at the terminus are a figure of their own. They are not in the 0:02:15.0 of
    // standing time, which is the 135 s of the four stations.
    EXPECT_EQ(Words(lines[12]), (std::vector<std::string>{"Final", "dwell", "0:01:00.0"}));
    EXPECT_EQ(lines[13], "");
    EXPECT_EQ(lines[14], "Stop      Chainage [km]    Arrival  Departure  Dwell [s]");
    // The stops: chainage, arrival and departure from the sections (T3 of
    // the section before, T0 of the one after), the dwell its end stop.
    const StepRun run = ExampleRun();
    // before and after are the indices of the sections that end and begin at the stop; -1 means
    // there is none. T1/T2 takes its chainage and arrival from section 1 and its departure from
    // section 2.
    const struct {
        const char* name;
        int before, after;
        const char* dwell;
    } stops[] = {{"Origin", -1, 0, "0.0"},   {"T1/T2", 1, 2, "30.0"},   {"T4/T5", 4, 5, "35.0"},
                 {"T7/T8", 7, 8, "30.0"},    {"T10/T11", 10, 11, "40.0"}, {"Terminus", 13, -1, "60.0"}};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(stops[i].name);
        // The words are put together in the order of the columns. The origin has no arrival and
        // the terminus no departure, so each of them gives four words where the other stops give
        // five. The origin's chainage is 0, as no section ends there.
        std::vector<std::string> expected{stops[i].name,
                                          results::FormatKm(stops[i].before < 0 ? 0 : run.Route[stops[i].before].S3, '.')};
        if (stops[i].before >= 0) expected.push_back(results::FormatClock(run.Route[stops[i].before].T3, '.'));
        if (stops[i].after >= 0) expected.push_back(results::FormatClock(run.Route[stops[i].after].T0, '.'));
        expected.push_back(stops[i].dwell);
        EXPECT_EQ(Words(lines[15 + i]), expected);
    }
    // One row is also given as plain text, because the expected rows above use the library's own
    // formatting: 0:02:10.3 plus 30 s is 0:02:40.3.
    EXPECT_EQ(Words(lines[16]), (std::vector<std::string>{"T1/T2", "1.800", "0:02:10.3", "0:02:40.3", "30.0"}));
    // The same text in a run that writes nothing else new.
    EXPECT_EQ(r.err, "");
}

TEST(CliSummary, UsesTheDecimalSeparatorInUse) {
    TempDir dir;
    const ToolResult r = RunTool(dir, "--summary --decimal-separator , '" + kExampleRoute + "'");
    // The table has points: every number cell fails with a comma separator.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "The run has no result\n");

    // Replacing the points in the whole text is enough, as the cells are separated by semicolons
    // and the new commas cannot split them.
    std::string text = ReadFile(kExampleRoute);
    for (char& c : text)
        if (c == '.') c = ',';
    WriteFile(dir.file("comma.txt"), text);
    const ToolResult c = RunTool(dir, "--summary --decimal-separator , comma.txt");
    ASSERT_EQ(c.status, 0) << c.err;
    // Whole lines are compared here, so the padding of the columns counts too. The comma also has
    // to appear in the tenths of the clock times.
    EXPECT_NE(c.out.find("Distance                    14,950 km\n"), std::string::npos) << c.out;
    EXPECT_NE(c.out.find("T1/T2             1,800  0:02:10,3  0:02:40,3       30,0\n"), std::string::npos) << c.out;
}

TEST(CliSummary, CsvFilesHoldTheStopsAndTheSummary) {
    TempDir dir;
    const ToolResult r = RunTool(dir, "--csv out '" + kExampleRoute + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const StepRun run = ExampleRun();
    // The names are those of the 14 sections in their order; the list must grow with the example
    // route.
    const results::RunResults expected =
        results::ComputeRunResults(run, std::vector<std::string>{"T0", "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8",
                                                                 "T9", "T10", "T11", "T12", "T13"});
    const Records stops = ParseCsv(ReadFile(dir.file("out/outputStops.csv")));
    ASSERT_EQ(stops.size(), 7u);
    EXPECT_EQ(stops[0], (std::vector<std::string>{"stop", "chainage_m", "arrival_s", "departure_s", "dwell_s"}));
    EXPECT_EQ(stops[1][0], "Origin");
    EXPECT_EQ(stops[1][2], "");  // the origin has no arrival
    EXPECT_EQ(stops[6][0], "Terminus");
    EXPECT_EQ(stops[6][3], "");  // the terminus has no departure
    // Record 0 is the header and record 1 the origin, so record 2 is the stop T1/T2. The file
    // holds metres and seconds, not the kilometres and clock times of the printed summary.
    ExpectCell(stops[2][1], run.Route[1].S3);
    ExpectCell(stops[2][2], run.Route[1].T3);
    ExpectCell(stops[2][3], run.Route[2].T0);
    ExpectCell(stops[6][2], run.Route[13].T3);
    // The terminus has no departure, so its dwell is taken inside the last section, from the
    // arrival T3 to the end Tf.
    ExpectCell(stops[6][4], run.Route[13].Tf - run.Route[13].T3);

    const Records summary = ParseCsv(ReadFile(dir.file("out/outputSummary.csv")));
    const auto figures = results::SummaryFigures(expected.Summary);
    ASSERT_EQ(summary.size(), figures.size() + 1);
    EXPECT_EQ(summary[1][0], "running_time");
    // The running time ends at T3 of the last section. Tf would add the 60 s of the final dwell.
    ExpectCell(summary[1][1], run.Route[13].T3);
    EXPECT_EQ(summary[1][2], "s");
    EXPECT_EQ(summary.back()[0], "final_dwell");
    ExpectCell(summary.back()[1], 60);
    // Row i + 1 must hold figure i, as row 0 is the header. This ties the order of the file to
    // that of SummaryFigures.
    for (std::size_t i = 0; i < figures.size(); ++i) {
        SCOPED_TRACE(figures[i].Quantity);
        EXPECT_EQ(summary[i + 1][0], figures[i].Quantity);
        ExpectCell(summary[i + 1][1], figures[i].Value);
    }
}

TEST(CliSummary, ComparesWithAKeptRun) {
    TempDir dir;
    // T8 at 25 m/s instead of 33.3: the last two stops come later.
    std::string text = ReadFile(kExampleRoute);
    const std::string fast = "T8;2100;0.8;-0.6;-1;33.3;";
    // If this row of the example changes, find gives npos and replace throws, so the test cannot
    // compare a run with itself unnoticed.
    text.replace(text.find(fast), fast.size(), "T8;2100;0.8;-0.6;-1;25;");
    WriteFile(dir.file("slower.txt"), text);
    const ToolResult r = RunTool(dir, "--summary --compare '" + kExampleRoute + "' slower.txt");
    ASSERT_EQ(r.status, 0) << r.err;

    TableRows rows;
    ASSERT_TRUE(LoadInputs(dir.file("slower.txt"), rows));
    const StepRun slower = ComputedRun(rows, "1");
    const StepRun example = ExampleRun();
    // The final dwell is the same in both runs, so the difference of the ends Tf is also that of
    // the arrivals at the terminus and of the running times.
    const long double later = slower.Route[13].Tf - example.Route[13].Tf;
    // More than one second makes sure that the difference still shows, with its plus sign, after
    // rounding to one decimal.
    ASSERT_GT(later, 1);
    const std::string difference = results::FormatDifference(later, 1, "s", '.');
    EXPECT_EQ(difference.front(), '+');

    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Kept run: " + kExampleRoute);
    EXPECT_EQ(Words(lines[2]), (std::vector<std::string>{"This", "run", "Kept", "run", "Difference"}));
    std::vector<std::string> running{"Running", "time", results::FormatClock(slower.Route[13].T3, '.'),
                                     results::FormatClock(example.Route[13].T3, '.')};
    // The difference is a number and its unit, so it adds two words to the expected line.
    for (const std::string& w : Words(difference)) running.push_back(w);
    EXPECT_EQ(Words(lines[3]), running);
    // Stops before T8 arrive as before; the terminus as much later as the run ends.
    EXPECT_NE(r.out.find("Arrival difference\n"), std::string::npos) << r.out;
    // Returns the last two words of the first line that begins with the stop's name, which are its
    // arrival difference and unit. The blank after the name keeps a longer name with the same
    // start from matching. With no such line the result is empty and the comparison fails.
    auto lastWords = [&](const std::string& stop) {
        for (const std::string& line : lines)
            if (line.starts_with(stop + " ")) {
                const std::vector<std::string> w = Words(line);
                return std::vector<std::string>(w.end() - 2, w.end());
            }
        return std::vector<std::string>{};
    };
    for (const char* stop : {"T1/T2", "T4/T5", "T7/T8"})
        EXPECT_EQ(lastWords(stop), (std::vector<std::string>{"0.0", "s"})) << stop;
    EXPECT_EQ(lastWords("Terminus"), Words(difference));

    // A kept run without a result is said so; its message names its file.
    WriteFile(dir.file("bad.txt"), "T0;1000;1;-1;-1;0;-1;0;0;-1;0\r\n");
    const ToolResult bad = RunTool(dir, "--summary --compare bad.txt slower.txt");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "bad.txt: Error Vlimit = 0 (T0)\n");
    EXPECT_TRUE(bad.out.starts_with("The kept run (bad.txt) has no result\n\nRunning time ")) << bad.out;
}

TEST(CliSummary, CompareNeedsSummaryAndAReadableFile) {
    struct Case {
        const char* name;
        std::string args, message;
    };
    // In the second case --compare is the last argument and has nothing to take as its value. The
    // last two get past the options and fail at the file, whose name must be in the message.
    const Case cases[] = {
        {"without --summary", "--compare t.txt t.txt", "option --compare needs --summary"},
        {"no file given", "--summary t.txt --compare", "option --compare needs a value"},
        {"missing file", "--summary --compare missing.txt t.txt", "missing.txt"},
        {"a folder", "--summary --compare sub t.txt", "sub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::create_directory(dir.path() / "sub");
        // t.txt is a table that can be computed, so an error can come only from the use of
        // --compare.
        WriteFile(dir.file("t.txt"), "T0;1000;1;-1;-1;20;-1;0;0;-1;0\r\n");
        const ToolResult r = RunTool(dir, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("outputTimeSpeed.lsp")));
    }
}

TEST(CliQueries, AnswerAsTheEngineDoes) {
    TempDir dir;
    const ToolResult r =
        RunTool(dir, "--at-distance 0,100,1800,14950,20000,-1 --at-time 10,1032.4,5000 '" + kExampleRoute + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const StepRun run = ExampleRun();
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1u + 6 + 1 + 3) << r.out;
    EXPECT_EQ(lines[0], "Distance;Phase;Time;Speed");
    EXPECT_EQ(lines[7], "Time;Phase;Distance;Speed");
    auto check = [&](const std::string& line, bool byDistance, long double x) {
        SCOPED_TRACE(line);
        // All four start at -1, and a phase below 0 is what counts as no answer further down.
        int32_t index = -1, phase = -1;
        long double value = -1, speed = -1;
        if (byDistance)
            run.Route.FindByDistance(index, phase, x, value, speed);
        else
            run.Route.FindByTime(index, phase, x, value, speed);
        std::vector<std::string> fields;
        std::size_t from = 0;
        // Splitting by hand keeps an empty last field: "20000;-1;;" gives four fields.
        // std::getline with ';' would give three and lose the empty speed.
        for (;;) {
            const std::size_t semi = line.find(';', from);
            fields.push_back(line.substr(from, semi - from));
            if (semi == std::string::npos) break;
            from = semi + 1;
        }
        ASSERT_EQ(fields.size(), 4u);
        ExpectCell(fields[0], x);
        EXPECT_EQ(fields[1], std::to_string(phase));
        // Outside the run the line still has its four fields, but time or distance and speed stay
        // empty, so no made-up number can be mistaken for an answer.
        if (phase < 0) {
            EXPECT_EQ(fields[2], "");
            EXPECT_EQ(fields[3], "");
        } else {
            ExpectCell(fields[2], value);
            ExpectCell(fields[3], speed);
        }
    };
    // The values must match the lists on the command line in number and order. They cover the
    // start, a stop, the end, a point beyond it and one before the start.
    const long double distances[] = {0, 100, 1800, 14950, 20000, -1};
    for (std::size_t i = 0; i < 6; ++i) check(lines[1 + i], true, distances[i]);
    const long double times[] = {10, 1032.4L, 5000};
    for (std::size_t i = 0; i < 3; ++i) check(lines[8 + i], false, times[i]);
    // The train stands at 1800 m for 30 s, so many times belong to this distance. The answer is
    // the first of them, 130.26 s, and not the departure at 160.26 s.
    EXPECT_EQ(lines[3], "1800;4;130.257601351351;0");  // the arrival at the end of T1
    EXPECT_EQ(lines[5], "20000;-1;;");
    EXPECT_EQ(lines[10], "5000;-1;;");
}

TEST(CliQueries, ListsTakeThePointWhateverTheLocale) {
    TempDir dir;
    WriteFile(dir.file("t.txt"), "T0;1000;1;-1;-1;20;-1;0;0;-1;0\r\n");
    const ToolResult point = RunTool(dir, "--at-distance 100.5,1e2 --decimal-separator , t.txt");
    // The table's numbers have no comma, so they read with either separator.
    ASSERT_EQ(point.status, 0) << point.err;
    EXPECT_EQ(Lines(point.out)[1].rfind("100.5;1;", 0), 0u) << point.out;
    // From rest at 1 m/s² the train needs sqrt(2 · 100 / 1) = 14.142 s for 100 m and is then at
    // 14.1 m/s, still below its limit of 20. The 1e2 comes back as 100, and the answer keeps its
    // point despite the comma separator.
    EXPECT_EQ(Lines(point.out)[2].rfind("100;1;14.142135623731", 0), 0u) << point.out;

    // A comma always separates list items here, so "100,5," is 100, 5 and an empty item, and it is
    // the empty one that fails. One bad item refuses the whole list.
    for (const char* list : {"100,5,", "1;2", "abc", "", "1,,2", "1,2e"}) {
        SCOPED_TRACE(list);
        const ToolResult bad = RunTool(dir, std::string("--at-time '") + list + "' t.txt");
        EXPECT_EQ(bad.status, 2);
        EXPECT_NE(bad.err.find("--at-time takes comma-separated numbers"), std::string::npos) << bad.err;
    }
}

TEST(CliQueries, ARunWithoutAResultAnswersNothing) {
    TempDir dir;
    // Only T1 has a speed limit of 0. The point at 100 m lies in T0, which could be computed, but
    // the queries are answered from a whole run or not at all.
    WriteFile(dir.file("t.txt"), "T0;1000;1;-1;-1;20;-1;0;0;-1;0\r\nT1;1000;1;-1;-1;0;-1;0;0;-1;0\r\n");
    const ToolResult r = RunTool(dir, "--at-distance 100 --at-time 10 --summary t.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error Vlimit = 0 (T1)\n");
    // The headers and the values asked for are still printed, with phase -1 and empty fields, so a
    // script finds the same number of lines as after a good run.
    EXPECT_EQ(r.out, "The run has no result\nDistance;Phase;Time;Speed\n100;-1;;\nTime;Phase;Distance;Speed\n10;-1;;\n");
}

}  // namespace
}  // namespace vantrel::test
