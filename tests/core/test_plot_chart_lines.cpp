// The speed limit step line and the section boundaries: where they lie, that
// they leave the plot's own objects as they are, and that the pointer goes
// through them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/Picking.h"
#include "plot/ChartLines.h"
#include "plot/DrawOrder.h"
#include "tests/core/PlotTestSupport.h"

namespace vantrel::plot {
namespace {

using test::Cells;
using test::ComputedRun;
using test::PlotWindow;
using vantrel::test::Row;

const TableRows kRows = {Row("A", Cells("1000", "20")), Row("B", Cells("500", "10", "0", "10")),
                         Row("C", Cells("800", "10"))};

// Everything a scene object shows, as text, for comparing scenes.
std::string Describe(const SceneObject& root) {
    std::string out;
    ForEachObject(root, [&](const SceneObject& o) {
        out += o.Name() + "|" + std::to_string(static_cast<int>(o.Kind())) + "|" + o.Text() + "|";
        for (float c : o.Color()) out += std::to_string(c) + ",";
        out += std::to_string(o.LinePattern()) + "|";
        for (const Vec3f& n : o.Nodes()) out += std::to_string(n.X) + " " + std::to_string(n.Y) + " " + std::to_string(n.Z) + ";";
        out += std::to_string(o.Position().X) + "," + std::to_string(o.Position().Y) + "\n";
    });
    return out;
}

TEST(ChartLines, TheLimitIsAStepPerSectionOverItsDistances) {
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed);
        const StepRun run = ComputedRun(kRows);
        PlotWindow w;
        w.compressed = compressed;
        w.Redraw(run);
        DrawChartLines(w.scene, PlotDataOf(run), w.extents, compressed, ChartLineSwitches{});
        const SceneObject* limit = w.scene.FindByName(kSpeedLimitName);
        ASSERT_NE(limit, nullptr);
        EXPECT_EQ(limit->Kind(), ObjectKind::Lines);
        EXPECT_EQ(limit->Parent()->Name(), kChartLinesGroup);
        EXPECT_EQ(limit->Color(), kSpeedLimitColor);
        const long double k = compressed ? run.CurveTime.back() / run.SampleSpace.back() : 1.0L;
        // Sections 1000, 500 and 800 m at 20, 10 and 10 m/s over the base 40.
        test::ExpectNodes(*limit,
                          {{0, 60}, {1000 * k, 60}, {1000 * k, 50}, {1500 * k, 50}, {1500 * k, 50}, {2300 * k, 50}},
                          0.0015L);
        EXPECT_FLOAT_EQ(limit->Nodes().back().X, compressed ? static_cast<float>(run.CurveTime.back()) : 2300.0f);
    }
}

TEST(ChartLines, BoundariesOnBothDiagramsTellSectionsOfOneLimitApart) {
    const StepRun run = ComputedRun(kRows);
    PlotWindow w;
    w.Redraw(run);
    DrawChartLines(w.scene, PlotDataOf(run), w.extents, false, ChartLineSwitches{});
    const SceneObject* group = w.scene.FindByName(kSectionBoundariesName);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->ChildCount(), 8);  // 3 + 1 on each diagram
    std::vector<float> times, distances;
    for (int i = 0; i < group->ChildCount(); ++i) {
        const SceneObject& line = group->Child(i);
        ASSERT_EQ(line.Nodes().size(), 2u);
        EXPECT_EQ(line.Nodes()[0].X, line.Nodes()[1].X);
        EXPECT_EQ(line.Color(), kSectionBoundaryColor);
        EXPECT_FLOAT_EQ(line.Nodes()[0].Z, 0.001f);
        if (line.Nodes()[0].Y == 0.0f) {
            EXPECT_EQ(line.Nodes()[1].Y, 20.0f);
            times.push_back(line.Nodes()[0].X);
        } else {
            EXPECT_EQ(line.Nodes()[0].Y, 40.0f);
            EXPECT_EQ(line.Nodes()[1].Y, 60.0f);
            distances.push_back(line.Nodes()[0].X);
        }
    }
    const Ttratte& r = run.Route;
    EXPECT_EQ(times, (std::vector<float>{static_cast<float>(r[0].Ti), static_cast<float>(r[1].Ti),
                                         static_cast<float>(r[2].Ti), static_cast<float>(r[2].Tf)}));
    EXPECT_EQ(distances, (std::vector<float>{0.0f, 1000.0f, 1500.0f, 2300.0f}));
}

TEST(ChartLines, SwitchesAndRedrawsReplaceThemAndLeaveThePlotAlone) {
    const StepRun run = ComputedRun(kRows);
    PlotWindow w;
    w.Redraw(run);
    const std::string plotBefore = Describe(w.scene.DC());
    const std::size_t objectsBefore = w.scene.ObjectCount();
    DrawChartLines(w.scene, PlotDataOf(run), w.extents, false, ChartLineSwitches{});
    DrawChartLines(w.scene, PlotDataOf(run), w.extents, false, ChartLineSwitches{});
    EXPECT_EQ(Describe(w.scene.DC()), plotBefore);
    // The root objects of the scene stay first and in order; the group comes last, once.
    std::vector<std::string> roots;
    for (const auto& root : w.scene.Roots()) roots.push_back(root->Name());
    EXPECT_EQ(roots, (std::vector<std::string>{"GLDirectOpenGL1", "GLDummyCube1", "DC", "MC", "EXT", "ChartLines"}));
    EXPECT_EQ(w.scene.ObjectCount(), objectsBefore + 1 + 1 + 1 + 8);

    DrawChartLines(w.scene, PlotDataOf(run), w.extents, false, ChartLineSwitches{false, true});
    EXPECT_EQ(w.scene.FindByName(kSpeedLimitName), nullptr);
    EXPECT_NE(w.scene.FindByName(kSectionBoundariesName), nullptr);
    DrawChartLines(w.scene, PlotDataOf(run), w.extents, false, ChartLineSwitches{false, false});
    EXPECT_EQ(w.scene.FindByName(kChartLinesGroup)->ChildCount(), 0);
    // A redraw of the plot leaves the group; the plot's own objects are as before.
    DrawChartLines(w.scene, PlotDataOf(run), w.extents, false, ChartLineSwitches{});
    w.Redraw(run);
    EXPECT_EQ(Describe(w.scene.DC()), plotBefore);
    EXPECT_NE(w.scene.FindByName(kSpeedLimitName), nullptr);
    // Without a route nothing is drawn.
    DrawChartLines(w.scene, PlotData{}, w.extents, false, ChartLineSwitches{});
    EXPECT_EQ(w.scene.FindByName(kChartLinesGroup)->ChildCount(), 0);
}

TEST(ChartLines, ThePointerGoesThroughThem) {
    const StepRun run = ComputedRun(kRows);
    PlotWindow w;
    w.Redraw(run);
    Camera cam;
    cam.SetViewport(1000, 600);
    cam.Fit(PlotWorldRect(w.scene, EstimatedTextMetrics{}), 8);
    EstimatedTextMetrics metrics;
    // What every pixel picks without the lines...
    std::vector<const SceneObject*> before;
    for (int y = 0; y < 600; y += 3)
        for (int x = 0; x < 1000; x += 3) before.push_back(interaction::Pick(w.scene, cam, metrics, x, y));
    DrawChartLines(w.scene, PlotDataOf(run), w.extents, false, ChartLineSwitches{});
    // ... it picks with them, also right on a boundary and on the limit.
    interaction::Picker picker;
    std::size_t i = 0;
    for (int y = 0; y < 600; y += 3)
        for (int x = 0; x < 1000; x += 3, ++i) {
            ASSERT_EQ(interaction::Pick(w.scene, cam, metrics, x, y), before[i]) << x << "," << y;
            ASSERT_EQ(picker.Pick(w.scene, cam, metrics, x, y), before[i]) << x << "," << y;
        }
    const Point2 onBoundary = cam.WorldToPixel(static_cast<double>(run.Route[1].Ti), 5.0);
    const SceneObject* picked =
        interaction::Pick(w.scene, cam, metrics, static_cast<int>(onBoundary.X), static_cast<int>(onBoundary.Y));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->Name()[0], 'T');
}

// Each boundary fades with the gap to its nearer neighbour on its own
// diagram, in pixels: gone at 2 px and below, whole from 8 px on; a lone
// line stays whole.  Only changed colours are set again.
TEST(ChartLines, BoundariesFadeWhereTheyCrowd) {
    // Time diagram: boundaries at 0, 10, 30, 100 (gaps 10, 10, 20, 70);
    // distance diagram: at 0, 1000, 1500, 2300 (gaps 1000, 500, 500, 800).
    Scene scene;
    SceneObject& group = scene.RootGroup(kChartLinesGroup);
    SceneObject& lines = scene.AddChild(group, ObjectKind::DummyCube, kSectionBoundariesName);
    const auto add = [&](double x, double y) {
        SceneObject& line = scene.AddChild(lines, ObjectKind::Lines);
        line.AddNode(x, y, 0.001);
        line.AddNode(x, y + 20.0, 0.001);
        line.SetColor(kSectionBoundaryColor);
    };
    for (double t : {0.0, 10.0, 30.0, 100.0}) add(t, 0.0);
    for (double d : {0.0, 1000.0, 1500.0, 2300.0}) add(d, 40.0);
    add(5000.0, 80.0);  // alone on its diagram
    const auto alphas = [&] {
        std::vector<float> out;
        for (int i = 0; i < lines.ChildCount(); ++i) out.push_back(lines.Child(i).Color()[3]);
        return out;
    };
    struct Case {
        double ppu;
        std::vector<float> alpha;
    };
    const Case cases[] = {
        // 10 world units are 8 px: every line whole.
        {0.8, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        // 0.5 px a unit: nearer gaps 5, 5, 10, 35 px (5 px: half); distances whole.
        {0.5, {0.5f, 0.5f, 1, 1, 1, 1, 1, 1, 1}},
        // 0.005 px a unit: time gaps under 2 px (gone); distance gaps 5, 2.5,
        // 2.5, 4 px: 1/2, 1/12 and 1/3 in sixteenths.
        {0.005, {0, 0, 0, 0, 0.5f, 0.0625f, 0.0625f, 0.3125f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ppu);
        FadeSectionBoundaries(scene, c.ppu);
        EXPECT_EQ(alphas(), c.alpha);
        for (int i = 0; i < lines.ChildCount(); ++i) {
            const Rgba& color = lines.Child(i).Color();
            EXPECT_EQ((Rgba{color[0], color[1], color[2], 1.0f}), kSectionBoundaryColor);
        }
    }
    // The same scale again changes nothing.
    const std::uint64_t revision = scene.StyleRevision();
    FadeSectionBoundaries(scene, 0.005);
    EXPECT_EQ(scene.StyleRevision(), revision);
    // Without boundaries, or without a scale, nothing happens.
    Scene empty;
    FadeSectionBoundaries(empty, 1.0);
    FadeSectionBoundaries(scene, 0.0);
    EXPECT_EQ(alphas(), cases[2].alpha);
}

}  // namespace
}  // namespace vantrel::plot
