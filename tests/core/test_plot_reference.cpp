// A kept run's curves in grey under the current run's: where they lie, that
// they are drawn under the current curves and over the bands, that the
// plot's redraw leaves them, and that the pointer goes through them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interaction/Picking.h"
#include "plot/ChartLines.h"
#include "plot/DrawOrder.h"
#include "plot/ReferenceCurves.h"
#include "tests/core/PlotTestSupport.h"

namespace vantrel::plot {
namespace {

using test::Cells;
using test::ComputedRun;
using test::PlotWindow;
using vantrel::test::Row;

// The kept run: 1000 m at 20 m/s with a stop of 30 s, then 800 m at 20 m/s.
// The current run is the same route after its limit was lowered to 10 m/s
// on the first section: slower, so both curves differ.
const TableRows kKeptRows = {Row("A", Cells("1000", "20", "0", "30")), Row("B", Cells("800", "20"))};
const TableRows kCurrentRows = {Row("A", Cells("1000", "10", "0", "30")), Row("B", Cells("800", "20"))};

std::vector<test::XY> TimePoints(const StepRun& run) {
    std::vector<test::XY> points;
    for (std::size_t i = 0; i < run.CurveTime.size(); ++i) points.emplace_back(run.CurveTime[i], run.CurveSpeed[i]);
    return points;
}

TEST(ReferenceCurves, TheKeptCurvesLieWhereTheyWereOverTheCurrentBase) {
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed);
        const StepRun kept = ComputedRun(kKeptRows);
        const StepRun current = ComputedRun(kCurrentRows);
        PlotWindow w;
        w.compressed = compressed;
        w.Redraw(current);
        const PlotData keptData = PlotDataOf(kept);
        DrawReferenceCurves(w.scene, &keptData, PlotDataOf(current), w.extents, compressed);

        const SceneObject* time = w.scene.FindByName(kReferenceTimeSpeedName);
        const SceneObject* space = w.scene.FindByName(kReferenceSpaceSpeedName);
        ASSERT_NE(time, nullptr);
        ASSERT_NE(space, nullptr);
        EXPECT_EQ(time->Parent()->Name(), kReferenceGroup);
        EXPECT_EQ(space->Parent()->Name(), kReferenceGroup);
        for (const SceneObject* curve : {time, space}) {
            EXPECT_EQ(curve->Kind(), ObjectKind::Lines);
            EXPECT_EQ(curve->Color(), kReferenceColor);
            EXPECT_FALSE(curve->Pickable());
        }
        test::ExpectNodes(*time, TimePoints(kept), 0.0018L);

        // The distance diagram of the current plot: base 2 × 20 and, when
        // compressed, the current run's time end over its length.
        const long double k = compressed ? current.CurveTime.back() / current.SampleSpace.back() : 1.0L;
        std::vector<test::XY> spacePoints;
        for (std::size_t i = 0; i < kept.SampleSpace.size(); ++i)
            spacePoints.emplace_back(kept.SampleSpace[i] * k, kept.SampleSpeed[i] + 40.0L);
        test::ExpectNodes(*space, spacePoints, 0.0018L);
        // The kept run's end lies where the current run's end lies (same route length).
        EXPECT_FLOAT_EQ(space->Nodes().back().X, w.scene.FindByName("CurveSpaceSpeed")->Nodes().back().X);
    }
}

TEST(ReferenceCurves, RedrawsReplaceThemAndLeaveThePlotAlone) {
    const StepRun kept = ComputedRun(kKeptRows);
    const StepRun current = ComputedRun(kCurrentRows);
    PlotWindow w;
    w.Redraw(current);
    const std::size_t plotObjects = static_cast<std::size_t>(w.scene.DC().ChildCount());
    const PlotData keptData = PlotDataOf(kept);
    DrawReferenceCurves(w.scene, &keptData, PlotDataOf(current), w.extents, false);
    DrawReferenceCurves(w.scene, &keptData, PlotDataOf(current), w.extents, false);
    EXPECT_EQ(w.scene.DC().ChildCount(), plotObjects);
    std::vector<std::string> roots;
    for (const auto& root : w.scene.Roots()) roots.push_back(root->Name());
    EXPECT_EQ(roots, (std::vector<std::string>{"GLDirectOpenGL1", "GLDummyCube1", "DC", "MC", "EXT", "Reference"}));
    EXPECT_EQ(w.scene.FindByName(kReferenceGroup)->ChildCount(), 2);
    EXPECT_FALSE(w.scene.FindByName(kReferenceGroup)->Pickable());

    // A redraw of the plot keeps them; without a kept run they go.
    w.Redraw(current);
    EXPECT_NE(w.scene.FindByName(kReferenceTimeSpeedName), nullptr);
    DrawReferenceCurves(w.scene, nullptr, PlotDataOf(current), w.extents, false);
    EXPECT_EQ(w.scene.FindByName(kReferenceGroup)->ChildCount(), 0);
    EXPECT_EQ(w.scene.FindByName(kReferenceTimeSpeedName), nullptr);
}

// Under the current curves, over the bands, the section boundaries and the
// speed limit.
TEST(ReferenceCurves, DrawnUnderTheCurrentCurvesOverEverythingBeneath) {
    const StepRun kept = ComputedRun(kKeptRows);
    const StepRun current = ComputedRun(kCurrentRows);
    PlotWindow w;
    w.Redraw(current);
    const PlotData keptData = PlotDataOf(kept);
    // Drawn before the guide lines, so that scene order alone would put them under.
    DrawReferenceCurves(w.scene, &keptData, PlotDataOf(current), w.extents, false);
    DrawChartLines(w.scene, PlotDataOf(current), w.extents, false, ChartLineSwitches{});
    const std::vector<DrawItem> order = DrawOrder(w.scene);
    const auto position = [&](const SceneObject* object) {
        const auto it = std::find_if(order.begin(), order.end(), [&](const DrawItem& d) { return d.Object == object; });
        EXPECT_NE(it, order.end());
        return it - order.begin();
    };
    const auto timeRef = position(w.scene.FindByName(kReferenceTimeSpeedName));
    const auto spaceRef = position(w.scene.FindByName(kReferenceSpaceSpeedName));
    for (const auto ref : {timeRef, spaceRef}) {
        EXPECT_GT(ref, position(w.scene.FindByName("T0")));
        EXPECT_GT(ref, position(w.scene.FindByName(kSpeedLimitName)));
        EXPECT_GT(ref, position(&w.scene.FindByName(kSectionBoundariesName)->Child(0)));
        EXPECT_LT(ref, position(w.scene.FindByName("CurveTimeSpeed")));
        EXPECT_LT(ref, position(w.scene.FindByName("CurveSpaceSpeed")));
    }
}

TEST(ReferenceCurves, ThePointerGoesThroughThem) {
    const StepRun kept = ComputedRun(kKeptRows);
    const StepRun current = ComputedRun(kCurrentRows);
    PlotWindow w;
    w.Redraw(current);
    Camera cam;
    cam.SetViewport(1000, 600);
    cam.Fit(PlotWorldRect(w.scene, EstimatedTextMetrics{}), 8);
    EstimatedTextMetrics metrics;
    std::vector<const SceneObject*> before;
    for (int y = 0; y < 600; y += 3)
        for (int x = 0; x < 1000; x += 3) before.push_back(interaction::Pick(w.scene, cam, metrics, x, y));
    const PlotData keptData = PlotDataOf(kept);
    DrawReferenceCurves(w.scene, &keptData, PlotDataOf(current), w.extents, false);
    interaction::Picker picker;
    std::size_t i = 0;
    for (int y = 0; y < 600; y += 3)
        for (int x = 0; x < 1000; x += 3, ++i) {
            ASSERT_EQ(interaction::Pick(w.scene, cam, metrics, x, y), before[i]) << x << "," << y;
            ASSERT_EQ(picker.Pick(w.scene, cam, metrics, x, y), before[i]) << x << "," << y;
        }
}

}  // namespace
}  // namespace vantrel::plot
