// The SVG writer writes, byte for byte, the document of the writer it
// replaced (bench/SvgBaseline.cpp, its frozen copy): on runs drawn as the
// window and the tool draw them, with and without a camera, its axes and a
// stretched speed axis, and on scenes whose coordinates reach the odd
// values (negative zeros, halves, whole numbers with trailing zeros, tiny
// and huge ones, values that are not numbers).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "bench/RouteGenerator.h"
#include "bench/SvgBaseline.h"
#include "inputs/InputsFile.h"
#include "interaction/Markers.h"
#include "plot/Chart.h"
#include "plot/ChartLines.h"
#include "plot/SvgExport.h"
#include "plot/ValueAxes.h"
#include "run/Run.h"
#include "run/RunOutputs.h"
#include "tests/core/DynamicsTestSupport.h"
#include "tests/core/ExportTestSupport.h"

namespace vantrel::test {
namespace {

using plot::ObjectKind;
using plot::test::Cells;
using plot::test::PlotWindow;

std::string Now(const plot::Scene& scene, const plot::SvgOptions& options) {
    plot::EstimatedTextMetrics metrics;
    std::string text;
    plot::RenderSvg(scene, metrics, options, [&](std::string_view piece) { text += piece; });
    return text;
}

std::string Before(const plot::Scene& scene, const plot::SvgOptions& options) {
    plot::EstimatedTextMetrics metrics;
    std::string text;
    bench::baseline::RenderSvg(scene, metrics, options, [&](std::string_view piece) { text += piece; });
    return text;
}

// The first place where the two documents part, for the failure message.
std::string Parting(const std::string& now, const std::string& before) {
    std::size_t i = 0;
    while (i < now.size() && i < before.size() && now[i] == before[i]) ++i;
    const std::size_t from = i < 40 ? 0 : i - 40;
    std::string text = "at byte ";
    text += std::to_string(i);
    text += ": now \"";
    text += now.substr(from, 80);
    text += "\", before \"";
    text += before.substr(from, 80);
    text += '"';
    return text;
}

void ExpectSameDocument(const plot::Scene& scene, const plot::SvgOptions& options) {
    const std::string now = Now(scene, options), before = Before(scene, options);
    ASSERT_GT(before.size(), 200u);
    EXPECT_TRUE(now == before) << Parting(now, before);
}

// The run as the Start button computes it; the generated routes' speed
// jumps are reported, which is no failure here.
StepRun RunOf(const TableRows& rows, const std::string& step) {
    StepRun run;
    RecordingSink sink;
    run.BuildRoute(rows, '.', sink);
    run.BuildCurveArrays();
    run.BuildSampleTable(step, '.', sink);
    EXPECT_TRUE(run.ProfileComplete);
    EXPECT_FALSE(run.SampleSpace.empty());
    return run;
}

struct RouteCase {
    const char* name;
    TableRows rows;
    std::string step;
    bool compressed;
    int stretch;  // the speed axis's wheel steps: 0 none
};

TEST(SvgExportSame, RunsAsTheWindowAndTheToolDrawThem) {
    TableRows example;
    ASSERT_TRUE(LoadInputs(kExampleRoute, example));
    const RouteCase cases[] = {
        {"stops", RouteWithStops(), "1", false, 0},
        {"stops compressed", RouteWithStops(), "0.5", true, 0},
        {"triangle", TriangleRoute(), "0.1", false, 9600},
        {"example", example, "1", false, 0},
        {"example compressed, stretched", example, "2.5", true, 4800},
        {"generated", bench::GenerateRoute(60, 30000), "1", false, 0},
        {"generated at 0.3 m", bench::GenerateRoute(25, 4000), "0.3", true, -2400},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StepRun run = RunOf(c.rows, c.step);
        PlotWindow w;
        w.compressed = c.compressed;
        w.Redraw(run);
        std::string title = "route <";
        title += c.name;
        title += '>';
        w.scene.Title().SetText(title);
        plot::DrawChartLines(w.scene, PlotDataOf(run), w.extents, c.compressed, plot::ChartLineSwitches{});
        interaction::DrawMarker(w.scene, w.look, 1, true, 30, 12, 0);

        // The whole scene, without a camera.
        ExpectSameDocument(w.scene, plot::SvgOptions{});

        // The camera's view with the value axes, as the picture of the tool
        // and the window's "Export SVG".
        plot::EstimatedTextMetrics metrics;
        const plot::ChartGeometry g = plot::MakeChartGeometry(PlotDataOf(run), w.extents, c.compressed);
        plot::Camera camera;
        camera.SetViewport(1600, 1000);
        plot::AxisStyle style;
        plot::FitRun(camera, g, plot::FitLeftPixels(g, style, metrics));
        if (c.stretch != 0) camera.WheelSpeedAxis(c.stretch, 250.0);
        const plot::ChartOverlay overlay = plot::LayoutValueAxes(camera, g, style, metrics);
        plot::SvgOptions options;
        options.View = &camera;
        options.Overlay = &overlay;
        ExpectSameDocument(w.scene, options);
    }
}

TEST(SvgExportSame, NodesAtOddValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float values[] = {0.0f,       -0.0f,     0.5f,      -0.5f,     1.0f,       100000.0f, 1000000.0f,
                            1200000.0f, 3e7f,      16777216.0f, 16777215.0f, 0.01f,  0.009999f, 1e-5f,
                            -1e-30f,    1e30f,     123.456f,  1.0f / 3, 2.5e-3f,   8388608.5f, 4194304.25f};
    plot::Scene scene;
    plot::SceneObject& line = scene.AddChild(scene.DC(), ObjectKind::Lines, "L");
    plot::SceneObject& flat = scene.AddChild(scene.DC(), ObjectKind::Lines, "Flat");
    plot::SceneObject& band = scene.AddChild(scene.DC(), ObjectKind::Polygon, "P");
    plot::SceneObject& dots = scene.AddChild(scene.DC(), ObjectKind::Points, "D");
    for (float x : values)
        for (float y : values) {
            line.AddNode(x, y, 0.02L);
            flat.AddNode(x, 7.25L, 0.02L);  // the same y again and again
            dots.AddNode(y, x, 0.02L);
        }
    // A node that is not a number breaks the line; the same y after it.
    line.AddNode(nan, 1, 0.02L);
    line.AddNode(2, 7.25L, 0.02L);
    line.AddNode(3, inf, 0.02L);
    line.AddNode(4, 7.25L, 0.02L);
    for (float x : {0.0f, -0.0f, 12.5f, 12.5f}) band.AddNode(x, -x, 0.0L);
    scene.Title().SetText("odd values");
    ExpectSameDocument(scene, plot::SvgOptions{});
    plot::SvgOptions framed;
    framed.Frame = plot::WorldRect{-10, -10, 1000, 1000};
    framed.LongSide = 777;
    ExpectSameDocument(scene, framed);
}

// The tool keeps no table: its picture is drawn from the rows' distances
// and speeds gathered as they go to the files.  The same picture as from a
// kept table, alone and beside the other files, also with the axes' values
// at the decimal comma.
TEST(SvgExportSame, ThePictureOfASweptRunIsThatOfAKeptTable) {
    TableRows example;
    ASSERT_TRUE(LoadInputs(kExampleRoute, example));
    const struct {
        const char* name;
        TableRows rows;
        std::string step;
        bool compressed, others;
        char separator;
        bool dynamics = false;  // the train dynamics mode
    } cases[] = {
        {"example", example, "1", false, true, '.'},
        {"example compressed, alone", example, "0.7", true, false, '.'},
        {"generated, comma", bench::GenerateRoute(40, 20000), "2", false, true, ','},
        {"stops, alone", RouteWithStops(), "0.25", false, false, '.'},
        {"example, dynamics", example, "1", false, true, '.', true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string pictures[2];
        for (int keep = 0; keep < 2; ++keep) {
            TempDir dir;
            RunOptions options;
            options.Step = c.step;
            options.KeepSamples = keep == 1;
            if (c.dynamics)
                options.Train =
                    std::make_shared<const dynamics::Train>(dynamics::testing::ConstantForceTrain(300000, 150000));
            RecordingSink sink;
            const std::shared_ptr<const vantrel::Run> run = BuildRun(c.rows, options, sink);
            ASSERT_TRUE(run->Complete());
            EXPECT_EQ(run->SampleSpace.empty(), keep == 0);
            RunFileSet files;
            files.Lisp = c.others;
            files.LispDirectory = dir.path().string();
            if (c.others) files.DxfFile = dir.file("d.dxf");
            files.Picture.Path = dir.file("p.svg");
            files.Picture.Title = c.name;
            files.Picture.Compressed = c.compressed;
            files.PictureSeparator = c.separator;
            WriteRunFiles(*run, files);
            pictures[keep] = ReadFile(dir.file("p.svg"));
        }
        ASSERT_GT(pictures[1].size(), 1000u);
        EXPECT_NE(pictures[1].find("CurveSpaceSpeed"), std::string::npos);
        EXPECT_TRUE(pictures[0] == pictures[1]) << Parting(pictures[0], pictures[1]);
    }
}

}  // namespace
}  // namespace vantrel::test
