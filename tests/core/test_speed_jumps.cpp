// Speed jumps of a complete profile: a section that ends at a speed the next
// one does not start at.  The run says where, the summary says so and the
// chart marks the place; a profile without one says nothing.

#include <gtest/gtest.h>

#include <cmath>

#include "inputs/InputsFile.h"
#include "plot/ChartLines.h"
#include "results/ResultsText.h"
#include "results/RunResults.h"
#include "tests/core/RunTestSupport.h"
#include "run/RunPlot.h"
#include "run/SpeedJumps.h"
#include "tests/core/ExportTestSupport.h"

namespace vantrel::test {
namespace {

// T0 runs from a stand to the 20 m/s its exit speed asks (20 s and 200 m at
// 1 m/s², then 800 m at 20 m/s: it ends at 1000 m and 60 s); T1 is given an
// entry speed of 20 m/s but a limit of 15, and starts at 15.
const std::vector<TableRow> kJumpRows = {
    Row("T0", {"1000", "1", "-1", "0", "20", "20", "0", "0", "-1", "0"}),
    Row("T1", {"1000", "1", "-1", "20", "15", "0", "0", "0", "-1", "0"}),
};

TEST(SpeedJumps, AreFoundWhereASectionEndsAtAnotherSpeedThanTheNextStarts) {
    StepRun run;
    RecordingSink sink;
    run.BuildRoute(kJumpRows, '.', sink);
    ASSERT_TRUE(run.ProfileComplete);
    const std::vector<SpeedJump> jumps = FindSpeedJumps(run.Route);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].Before, 0);
    EXPECT_EQ(jumps[0].Distance, 1000);
    EXPECT_EQ(jumps[0].Time, 60);
    EXPECT_EQ(jumps[0].SpeedBefore, 20);
    EXPECT_EQ(jumps[0].SpeedAfter, 15);
    EXPECT_EQ(SpeedJumpBoundaries(run.Route), std::vector<int>{0});
    // The run's message names the place, both sections and both speeds.
    EXPECT_EQ(sink.messages,
              std::vector<std::string>{"Speed jump at 1000.00 m (60.00 s): T0 ends at 20.00 m/s, T1 starts at 15.00 m/s"});
    // With the other separator.
    EXPECT_EQ(SpeedJumpMessage(jumps[0], "A", "B", ','),
              "Speed jump at 1000,00 m (60,00 s): A ends at 20,00 m/s, B starts at 15,00 m/s");
}

TEST(SpeedJumps, NoneOnRoutesWhoseSpeedsMeet) {
    struct Case {
        const char* name;
        std::vector<TableRow> rows;
    };
    TableRows example;
    ASSERT_TRUE(LoadInputs(kExampleRoute, example));
    const Case cases[] = {
        {"the example route", example.ToVector()},
        {"the same speed written on both sides",
         {Row("T0", {"1000", "1", "-1", "0", "20", "17.5804533540229", "0", "0", "-1", "0"}),
          Row("T1", {"1000", "1", "-1", "17.5804533540229", "20", "0", "0", "0", "-1", "0"})}},
        {"a stop between them", {Row("T0", {"1000", "1", "-1", "0", "20", "0", "0", "30", "-1", "0"}),
                                 Row("T1", {"1000", "1", "-1", "0", "15", "0", "0", "0", "-1", "0"})}},
        {"one section", {Row("T0", {"1000", "1", "-1", "0", "20", "0", "0", "0", "-1", "0"})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepRun run;
        RecordingSink sink;
        run.BuildRoute(c.rows, '.', sink);
        ASSERT_TRUE(run.ProfileComplete);
        EXPECT_TRUE(FindSpeedJumps(run.Route).empty());
        EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();
        EXPECT_TRUE(results::ComputeRunResults(run, {}).SpeedJumps.empty());
    }
    // A run that stopped at an error reports the error alone.
    StepRun run;
    RecordingSink sink;
    run.BuildRoute({kJumpRows[0], Row("T1", {"1000", "1", "-1", "20", "0", "0", "0", "0", "-1", "0"})}, '.', sink);
    EXPECT_FALSE(run.ProfileComplete);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Error Vlimit = 0"});
}

// A table of many jumps gets a few messages (each a box in the window) and
// a count of the rest, and a summary of a few lines.
TEST(SpeedJumps, ManyJumpsAreCountedNotListed) {
    std::vector<TableRow> rows;
    for (int i = 0; i < 40; ++i) {
        rows.push_back(Row("T" + std::to_string(2 * i), {"1000", "1", "-1", "-1", "20", "20", "0", "0", "-1", "0"}));
        rows.push_back(Row("T" + std::to_string(2 * i + 1), {"1000", "1", "-1", "20", "15", "-1", "0", "0", "-1", "0"}));
    }
    StepRun run;
    RecordingSink sink;
    run.BuildRoute(rows, '.', sink);
    ASSERT_TRUE(run.ProfileComplete);
    const std::size_t jumps = FindSpeedJumps(run.Route).size();
    ASSERT_GE(jumps, 40u);  // at least every T(2i)/T(2i+1)
    ASSERT_EQ(sink.messages.size(), kMaxSpeedJumpMessages + 1);
    for (std::size_t k = 0; k < kMaxSpeedJumpMessages; ++k)
        EXPECT_EQ(sink.messages[k].rfind("Speed jump at ", 0), 0u) << sink.messages[k];
    EXPECT_EQ(sink.messages.back(), "Speed jumps at " + std::to_string(jumps - kMaxSpeedJumpMessages) + " more boundaries");

    const results::RunResults r = results::ComputeRunResults(run, {});
    EXPECT_EQ(r.SpeedJumps.size(), jumps);
    const std::vector<std::string> lines = results::SpeedJumpLines(r, '.');
    ASSERT_EQ(lines.size(), results::kMaxSpeedJumpLines + 1);
    EXPECT_EQ(lines.back(), "and " + std::to_string(jumps - results::kMaxSpeedJumpLines) + " more speed jumps");
}

TEST(SpeedJumps, TheSummarySaysTheProfileHoldsOne) {
    StepRun run;
    RecordingSink sink;
    run.BuildRoute(kJumpRows, '.', sink);
    run.Route.InitialChainage = 500;
    const std::vector<std::string> names = {"Up", "Down"};
    const results::RunResults r = results::ComputeRunResults(run, names);
    ASSERT_EQ(r.SpeedJumps.size(), 1u);
    EXPECT_EQ(r.SpeedJumps[0].Before, "Up");
    EXPECT_EQ(r.SpeedJumps[0].After, "Down");
    EXPECT_EQ(r.SpeedJumps[0].Chainage, 1500);
    const std::string line = "The profile holds a speed jump at 1.500 km (Up/Down): from 20.00 to 15.00 m/s\n";
    const std::string text = results::SummaryText(r, nullptr, '.');
    ASSERT_GE(text.size(), line.size());
    EXPECT_EQ(text.substr(text.size() - line.size()), line);
    // Beside a kept run too.
    const results::RunComparison compared = results::CompareRuns(r, r);
    const std::string both = results::SummaryText(r, &compared, '.');
    EXPECT_EQ(both.substr(both.size() - line.size()), line);
}

TEST(SpeedJumps, TheChartMarksThemOnBothDiagrams) {
    StepRun run;
    RecordingSink sink;
    run.BuildRoute(kJumpRows, '.', sink);
    run.BuildCurveArrays();
    run.BuildSampleTable("10", '.', sink);
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "as long as the route");
        plot::Scene scene;
        plot::PlotExtents extents;
        extents.PlotSpeedMax = 20;
        const plot::PlotData data = PlotDataOf(run);
        plot::DrawChartLines(scene, data, extents, compressed, plot::ChartLineSwitches{});
        plot::DrawSpeedJumpMarks(scene, data, extents, compressed, SpeedJumpBoundaries(run.Route));
        const plot::SceneObject* marks = scene.FindByName(plot::kSpeedJumpsName);
        ASSERT_NE(marks, nullptr);
        EXPECT_EQ(marks->Kind(), plot::ObjectKind::Points);
        ASSERT_EQ(marks->Nodes().size(), 2u);
        // Halfway between 20 and 15 m/s at 60 s, and at 1000 m over the
        // distance diagram's base of 2 x 20 (1000 m of 2000 is 60 s of the
        // run's 134.17 when compressed).
        EXPECT_FLOAT_EQ(marks->Nodes()[0].X, 60.0f);
        EXPECT_FLOAT_EQ(marks->Nodes()[0].Y, 17.5f);
        const double end = static_cast<double>(run.CurveTime.back());
        EXPECT_FLOAT_EQ(marks->Nodes()[1].X, compressed ? static_cast<float>(end * 1000 / 2000) : 1000.0f);
        EXPECT_FLOAT_EQ(marks->Nodes()[1].Y, 57.5f);
        EXPECT_EQ(marks->Color(), plot::kSpeedJumpColor);
    }
    // No jump, no mark.
    plot::Scene scene;
    plot::DrawChartLines(scene, PlotDataOf(run), plot::PlotExtents{}, false, plot::ChartLineSwitches{});
    plot::DrawSpeedJumpMarks(scene, PlotDataOf(run), plot::PlotExtents{}, false, {});
    EXPECT_EQ(scene.FindByName(plot::kSpeedJumpsName), nullptr);
}

TEST(SpeedJumps, TheToolSaysSoAndEndsWithStatus1) {
    TempDir dir;
    std::string text;
    for (const TableRow& row : kJumpRows) {
        text += row.Name;
        for (const std::string& cell : row.Cells) text += ";" + cell;
        text += "\r\n";
    }
    WriteFile(dir.file("jump.txt"), text);
    const ToolResult r = RunTool(dir, "--summary jump.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Speed jump at 1000.00 m (60.00 s): T0 ends at 20.00 m/s, T1 starts at 15.00 m/s\n");
    EXPECT_NE(r.out.find("\nThe profile holds a speed jump at 1.000 km (T0/T1): from 20.00 to 15.00 m/s\n"),
              std::string::npos)
        << r.out;
    // The files are written: the run is complete.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "outputTimeSpeed.lsp"));
}

}  // namespace
}  // namespace vantrel::test
