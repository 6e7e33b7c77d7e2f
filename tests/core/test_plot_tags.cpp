// What every drawn object is to the program: the tag each drawing gives it
// (bands, curves and texts of the plot, markers, the query point, a kept
// run's curves), worked out here from the run and the drawing order alone.

#include <gtest/gtest.h>

#include <string>

#include "common/Names.h"
#include "interaction/Markers.h"
#include "interaction/PointQueries.h"
#include "numtext/NumberText.h"
#include "plot/ReferenceCurves.h"
#include "tests/core/PlotTestSupport.h"

namespace vantrel::plot {
namespace {

using test::Cells;
using test::ComputedRun;
using test::PlotWindow;
using vantrel::test::Row;

// Under DC, in order: one band per section, the two curves, then for every
// point of the speed/time curve its tick, its number and its time, then the
// axes with their arrowheads and letters.
TEST(PlotTags, EveryObjectOfThePlotSaysWhatItIs) {
    const auto run = ComputedRun({Row("A", Cells("1000", "20")), Row("B", Cells("600", "15", "0", "20")),
                                  Row("C", Cells("900", "25"))});
    PlotWindow w;
    w.Redraw(run);
    const SceneObject& dc = w.DC();
    const int sections = run.Route.Count();
    const int points = static_cast<int>(run.CurveTime.size());
    ASSERT_GT(points, 3);
    for (int i = 0; i < sections; ++i) EXPECT_EQ(dc.Child(i).Tag(), (ObjectTag{ObjectRole::SectionBand, i})) << i;
    EXPECT_EQ(dc.Child(sections).Tag(), (ObjectTag{ObjectRole::RunCurve, 0}));
    EXPECT_EQ(dc.Child(sections + 1).Tag(), (ObjectTag{ObjectRole::RunCurve, 1}));
    const int firstPoint = sections + 2;
    for (int i = 0; i < points; ++i) {
        SCOPED_TRACE(i);
        const SceneObject& tick = dc.Child(firstPoint + 3 * i);
        const SceneObject& number = dc.Child(firstPoint + 3 * i + 1);
        const SceneObject& time = dc.Child(firstPoint + 3 * i + 2);
        EXPECT_EQ(tick.Tag(), ObjectTag{});
        EXPECT_EQ(number.Text(), "t" + std::to_string(i));
        EXPECT_EQ(number.Tag(), (ObjectTag{ObjectRole::PointNumber, i}));
        EXPECT_EQ(time.Text(), numtext::FormatFixed(run.CurveTime[static_cast<std::size_t>(i)], 2, '.', 8));
        EXPECT_EQ(time.Tag(), (ObjectTag{ObjectRole::PointTime, i}));
    }
    // The axes: lines and arrowheads have no role, the letters "t", "v",
    // "s", "v" are the axis letters 0 to 3.
    int letters = 0;
    const char* const letterTexts[] = {"t", "v", "s", "v"};
    for (int i = firstPoint + 3 * points; i < dc.ChildCount(); ++i) {
        const SceneObject& o = dc.Child(i);
        if (o.Kind() != ObjectKind::FlatText) {
            EXPECT_EQ(o.Tag(), ObjectTag{}) << i;
            continue;
        }
        ASSERT_LT(letters, 4);
        EXPECT_EQ(o.Text(), letterTexts[letters]);
        EXPECT_EQ(o.Tag(), (ObjectTag{ObjectRole::AxisLetter, letters}));
        ++letters;
    }
    EXPECT_EQ(letters, 4);
    // Every text is a plot text; nothing else is.
    for (const auto& child : dc.Children())
        EXPECT_EQ(IsPlotText(child->Tag().Role), child->Kind() == ObjectKind::FlatText) << child->Name();
}

// A band's tag is its section, as its name is, after a redraw of fewer
// sections too.
TEST(PlotTags, BandsOfARedrawCarryTheirSection) {
    PlotWindow w;
    w.Redraw(ComputedRun({Row("A", Cells("1000", "20")), Row("B", Cells("600", "15")), Row("C", Cells("900", "25"))}));
    w.Redraw(ComputedRun({Row("A", Cells("500", "20")), Row("B", Cells("700", "15"))}));
    int bands = 0;
    for (const auto& child : w.DC().Children()) {
        if (child->Tag().Role != ObjectRole::SectionBand) continue;
        EXPECT_EQ(child->Name(), SectionName(static_cast<std::size_t>(child->Tag().Index)));
        EXPECT_EQ(child->Tag().Index, bands);
        ++bands;
    }
    EXPECT_EQ(bands, 2);
}

TEST(PlotTags, MarkersTheQueryPointAndTheKeptCurves) {
    Scene scene;
    PlotAppearance appearance;
    interaction::Tmarkers markers;
    for (int i = 0; i < 3; ++i) markers.AddMarker(std::to_string(i), 10.0L * i, 5, 0);
    interaction::RedrawMarkers(scene, appearance, markers);
    ASSERT_EQ(scene.MC().ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const SceneObject& line = scene.MC().Child(i);
        EXPECT_EQ(line.Tag(), (ObjectTag{ObjectRole::MarkerLine, i}));
        ASSERT_EQ(line.ChildCount(), 1);
        EXPECT_EQ(line.Child(0).Tag(), (ObjectTag{ObjectRole::MarkerLabel, i}));
    }
    // Deleting the first renumbers the rest: the labels follow the list.
    markers.DeleteMarker("0");
    interaction::RedrawMarkers(scene, appearance, markers);
    ASSERT_EQ(scene.MC().ChildCount(), 2);
    EXPECT_EQ(scene.MC().Child(1).Child(0).Tag(), (ObjectTag{ObjectRole::MarkerLabel, 1}));
    EXPECT_EQ(scene.MC().Child(1).Child(0).Name(), "MT1");

    const SceneObject& point = interaction::ShowPoint(scene, 1, 2, 3, interaction::PointPlotContext{});
    EXPECT_EQ(point.Tag().Role, ObjectRole::QueryPoint);

    const auto run = ComputedRun({Row("A", Cells("1000", "20"))});
    const PlotData data = PlotDataOf(run);
    const SceneObject& group = DrawReferenceCurves(scene, &data, data, PlotExtents{}, false);
    ASSERT_EQ(group.ChildCount(), 2);
    EXPECT_EQ(group.Child(0).Tag(), (ObjectTag{ObjectRole::KeptCurve, 0}));
    EXPECT_EQ(group.Child(1).Tag(), (ObjectTag{ObjectRole::KeptCurve, 1}));
}

}  // namespace
}  // namespace vantrel::plot
