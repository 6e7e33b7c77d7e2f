// The plot under DC: section bands, the two curves, the compressed distance
// mapping and the extents that only grow.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/core/PlotTestSupport.h"

namespace vantrel::plot::test {
namespace {

// Redraws a plot from computed or hand-made runs and checks the objects left under DC: their
// order, names, colours and node coordinates. Most tests build a run with ComputedRun, pass it to
// the Redraw of a PlotWindow, then find the bands and curves by child index or by name. The window
// keeps its extents from one Redraw to the next, so a test starts with a fresh window unless it
// checks just that carry-over. Look and compression are set before Redraw, since the curves are
// checked right after it. Band corners and distance mapping run from case tables.
const Rgba kNormal{1.0f, 0.9f, 0.9f, 1.0f};
const Rgba kSelected{1.0f, 0.7f, 0.7f, 1.0f};

TEST(PlotBands, OneBandPerSectionNamedByIndexAndOnlyTheCurrentOneSelected) {
    auto run = ComputedRun({Row("A", Cells("1000", "20")), Row("B", Cells("600", "15", "0", "20")),
                            Row("C", Cells("900", "25"))});
    // -1 matches no band index, so all three bands must keep the normal colour; 1 and 2 show that
    // the selection follows CurrentSection.
    for (int current : {1, -1, 2}) {
        SCOPED_TRACE(current);
        run.CurrentSection = current;
        PlotWindow w;
        w.Redraw(run);
        SceneObject& dc = w.DC();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const SceneObject& band = dc.Child(i);
            EXPECT_EQ(band.Name(), "T" + std::to_string(i));
            EXPECT_EQ(band.Kind(), ObjectKind::Polygon);
            EXPECT_EQ(band.Color(), i == current ? kSelected : kNormal);
            const Ttratta& s = run.Route[i];
            // Corners go up at the start time, across at the limit and down at the departure time.
            // The last argument is the tolerance, and 0 asks for exact positions.
            ExpectNodes(band, {{s.Ti, 0}, {s.Ti, s.Vlimit}, {s.Tf, s.Vlimit}, {s.Tf, 0}}, 0);
        }
        // The curves come after the bands, so with three sections they are children 3 and 4.
        // Without a route they move to 0 and 1.
        EXPECT_EQ(dc.Child(3).Name(), "CurveTimeSpeed");
        EXPECT_EQ(dc.Child(4).Name(), "CurveSpaceSpeed");
        // The bands lie end to end in time: each starts where the previous left.
        EXPECT_EQ(run.Route[0].Ti, 0);
        EXPECT_EQ(run.Route[1].Ti, run.Route[0].Tf);
        EXPECT_EQ(run.Route[2].Ti, run.Route[1].Tf);
    }
}

// One hand-made section and the four corners its band must have, in drawing order.
struct BandCase {
    const char* name;
    long double ti, tf, vlimit;
    std::vector<XY> corners;
};

const BandCase kBandCases[] = {
    {"example", 10, 40, 20, {{10, 0}, {10, 20}, {40, 20}, {40, 0}}},
    {"not exact in single", 0.1L, 1234.567L, 13.9L, {{0.1L, 0}, {0.1L, 13.9L}, {1234.567L, 13.9L}, {1234.567L, 0}}},
    {"no length in time", 5, 5, 8, {{5, 0}, {5, 8}, {5, 8}, {5, 0}}},
};

class PlotBandCorners : public ::testing::TestWithParam<BandCase> {};

TEST_P(PlotBandCorners, RunFromTheStartTimeToTheDepartureUpToTheLimit) {
    const BandCase& c = GetParam();
    // A hand-made route bypasses the calculation, so a section can have times and limits that no
    // computed run would be sure to give, such as Ti equal to Tf.
    Ttratte route = HandRoute({{c.ti, c.tf, c.vlimit}});
    PlotWindow w;
    PlotData data;
    // PlotData holds only a pointer here, so the route must outlive the Redraw.
    data.Route = &route;
    w.Redraw(data);
    const SceneObject& band = *w.scene.FindByName("T0");
    ExpectNodes(band, c.corners, 0);
    // The band lies at z 0, while the distance curve's nodes are at 0.002, which keeps the two at
    // different depths.
    EXPECT_EQ(band.Nodes()[0].Z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotBandCorners, ::testing::ValuesIn(kBandCases),
                         [](const auto& test) {
                             std::string n = test.param.name;
                             // GoogleTest accepts no spaces in a parameter name: "no length in
                             // time" becomes "no_length_in_time". The names must also stay
                             // distinct within the suite.
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST(PlotBands, AddSectionRectNamesByTheChildCount) {
    PlotWindow w;
    // DC is emptied first so that the child count, and with it the band's name, depends only on
    // what this test adds.
    w.scene.DeleteChildren(w.DC());
    PlotData data;
    PlotBuilder b = w.Builder(data);
    b.AddLine(kNormal, kSolidPattern, 0, 0, 1, 1, false);
    b.AddLine(kNormal, kSolidPattern, 0, 0, 1, 1, false);
    // Two children before it: the band is the third, named "T2".
    SceneObject& band = b.AddSectionRect(kSelected, 1, 2, 3, 4);
    EXPECT_EQ(band.Name(), "T2");
    EXPECT_EQ(band.Color(), kSelected);
    // The arguments are two opposite corners, (1, 2) and (3, 4). Unlike the section bands above,
    // this rectangle does not start at y = 0.
    ExpectNodes(band, {{1, 2}, {1, 4}, {3, 4}, {3, 2}}, 0);
}

TEST(PlotCurves, TimeCurveHasOneNodePerBreakPoint) {
    auto run = ComputedRun({Row("A", Cells("1000", "20"))});
    PlotWindow w;
    w.look.TimeSpeedColor = Rgba{0.2f, 0.4f, 0.6f, 0.8f};
    w.Redraw(run);
    const SceneObject& curve = *w.scene.FindByName("CurveTimeSpeed");
    EXPECT_EQ(curve.Kind(), ObjectKind::Lines);
    // Accelerate to 20 m/s in 20 s, run 600 m, brake in 20 s.
    ExpectNodes(curve, {{0, 0}, {20, 20}, {50, 20}, {70, 0}}, 0.02L);
    EXPECT_TRUE(curve.AntiAliased());
    EXPECT_EQ(curve.LinePattern(), kSolidPattern);
    EXPECT_EQ(curve.LineWidth(), 1.0f);
    EXPECT_EQ(curve.Color(), (Rgba{0.2f, 0.4f, 0.6f, 0.8f}));
}

TEST(PlotCurves, DistanceCurveLiesTwiceTheLargestLimitUp) {
    // Limits 25 and 15: the distance diagram's zero line is y = 50.
    auto run = ComputedRun({Row("A", Cells("2000", "25")), Row("B", Cells("1000", "15"))}, "50");
    PlotWindow w;
    w.look.SpaceSpeedColor = Rgba{0.0f, 0.5f, 0.0f, 1.0f};
    w.Redraw(run);
    // The base of the distance diagram comes from this extent: 2 × 25 = 50.
    EXPECT_EQ(w.extents.PlotSpeedMax, 25);
    const SceneObject& curve = *w.scene.FindByName("CurveSpaceSpeed");
    // One node per sample is asserted, not just expected, because the loop indexes both lists with
    // the same i.
    ASSERT_EQ(curve.Nodes().size(), run.SampleSpace.size());
    float low = INFINITY, high = -INFINITY;
    for (std::size_t i = 0; i < curve.Nodes().size(); ++i) {
        const Vec3f& n = curve.Nodes()[i];
        EXPECT_EQ(n.X, static_cast<float>(run.SampleSpace[i]));  // uncompressed: the distance itself
        EXPECT_EQ(n.Z, 0.002f);
        low = std::min(low, n.Y);
        high = std::max(high, n.Y);
    }
    const long double top = *std::max_element(run.SampleSpeed.begin(), run.SampleSpeed.end());
    // The lowest node sits on the zero line itself, where the sampled speed is 0.
    EXPECT_EQ(low, 50.0f);
    EXPECT_EQ(high, static_cast<float>(50 + top));
    // The peak comes from the samples, so it is only bounded: above 20, which section B's limit of
    // 15 could not give, and not over the limit of 25.
    EXPECT_GT(top, 20);
    EXPECT_LE(top, 25);
    EXPECT_TRUE(curve.AntiAliased());
    EXPECT_EQ(curve.Color(), (Rgba{0.0f, 0.5f, 0.0f, 1.0f}));
}

TEST(PlotCurves, CompressedDistanceCurveSpansTheRunsTime) {
    // 3000 m: 20 s up to 20 m/s, 130 s at 20 m/s, 20 s down, 30 s stop = 200 s.
    auto run = ComputedRun({Row("A", Cells("3000", "20", "0", "30"))}, "100");
    // These two end values fix the scale, 200 / 3000, and the node positions below hold only if
    // both are exact.
    ASSERT_EQ(run.CurveTime.back(), 200);
    ASSERT_EQ(run.SampleSpace.back(), 3000);
    PlotWindow w;
    w.compressed = true;
    w.Redraw(run);
    const SceneObject& curve = *w.scene.FindByName("CurveSpaceSpeed");
    ASSERT_EQ(curve.Nodes().size(), run.SampleSpace.size());
    EXPECT_EQ(curve.Nodes().back().X, 200.0f);
    EXPECT_EQ(curve.Nodes().front().X, 0.0f);
    // The search needs a sample at exactly 1500. If there were none, the index below would run
    // past the nodes, hence the assertion.
    const auto mid = std::find(run.SampleSpace.begin(), run.SampleSpace.end(), 1500.0L);
    ASSERT_NE(mid, run.SampleSpace.end());
    // Nodes and samples share their indices, so the sample's offset finds its node: 1500 × 200 /
    // 3000 = 100.
    EXPECT_EQ(curve.Nodes()[static_cast<std::size_t>(mid - run.SampleSpace.begin())].X, 100.0f);
    EXPECT_EQ(curve.Nodes().back().Z, 0.002f);
}

// A mapping request with its end values, and what must come of it.
struct MappingCase {
    const char* name;
    // Whether compression is asked for; the field compressed tells whether it may take effect.
    bool checked;
    std::vector<long double> curveTime, sampleSpace;
    bool compressed;
    std::vector<float> xs;  // nodes' x for the samples
};

// A zero or missing end value would squash the diagram or divide by zero:
// those are drawn uncompressed.
const MappingCase kMappingCases[] = {
    {"compressed", true, {0, 50, 200}, {0, 1500, 3000}, true, {0, 100, 200}},
    {"unchecked", false, {0, 50, 200}, {0, 1500, 3000}, false, {0, 1500, 3000}},
    {"route of no length", true, {0, 10}, {0, 0}, false, {0, 0}},
    {"run of no time", true, {0, 0}, {0, 100}, false, {0, 100}},
    {"no curve points", true, {}, {0, 100}, false, {0, 100}},
    {"no samples", true, {0, 10}, {}, false, {}},
    {"stretched", true, {0, 100}, {0, 10}, true, {0, 100}},
};

class PlotDistanceMapping : public ::testing::TestWithParam<MappingCase> {};

// Each case is checked twice, on the mapping itself and on the drawn curve. A sample's x is
// multiplied by last time / last distance: "stretched" gives 10 × 100 / 10 = 100, so the factor
// may also exceed 1.
TEST_P(PlotDistanceMapping, CompressesOnlyWithBothEndValues) {
    const MappingCase& c = GetParam();
    const DistanceMapping m = MakeDistanceMapping(c.checked, c.curveTime, c.sampleSpace);
    EXPECT_EQ(m.Compressed, c.compressed);

    // Speeds play no part in the x positions, but each list must be as long as its partner, so
    // both are filled with zeros.
    std::vector<long double> speeds(c.sampleSpace.size(), 0.0L);
    std::vector<long double> curveSpeed(c.curveTime.size(), 0.0L);
    PlotData data;
    data.CurveTime = c.curveTime;
    data.CurveSpeed = curveSpeed;
    data.SampleSpace = c.sampleSpace;
    data.SampleSpeed = speeds;
    PlotWindow w;
    // The window gets the request, not the expected result, so that it has to fall back to
    // uncompressed by itself.
    w.compressed = c.checked;
    w.Redraw(data);
    const SceneObject& curve = *w.scene.FindByName("CurveSpaceSpeed");
    ASSERT_EQ(curve.Nodes().size(), c.xs.size());
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
        // A division by a zero end value would show up here as an infinity or a NaN.
        EXPECT_TRUE(std::isfinite(curve.Nodes()[i].X));
        EXPECT_EQ(curve.Nodes()[i].X, c.xs[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotDistanceMapping, ::testing::ValuesIn(kMappingCases),
                         [](const auto& test) {
                             std::string n = test.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST(PlotExtents, OnlyGrowAcrossRoutes) {
    auto fast = ComputedRun({Row("A", Cells("1000", "25")), Row("B", Cells("1000", "20"))});
    auto slow = ComputedRun({Row("A", Cells("500", "12"))});
    PlotWindow w;
    w.Redraw(fast);
    // Copied before the next Redraw, which may change the extents in place.
    const long double timeMax = w.extents.PlotTimeMax;
    EXPECT_EQ(w.extents.PlotSpeedMax, 25);
    EXPECT_EQ(timeMax, fast.Route[1].Tf);

    // A second route with lower limits and a shorter run keeps the extents,
    // and its distance diagram stays at the first one's base.
    w.Redraw(slow);
    EXPECT_EQ(w.extents.PlotSpeedMax, 25);
    EXPECT_EQ(w.extents.PlotTimeMax, timeMax);
    // Confirms that the second run really is shorter; otherwise an unchanged time extent would
    // prove nothing.
    EXPECT_LT(slow.Route[0].Tf, timeMax);
    const SceneObject& curve = *w.scene.FindByName("CurveSpaceSpeed");
    // 2 × 25 from the kept extent; the slow route's own limit of 12 would give 24.
    EXPECT_EQ(curve.Nodes().front().Y, 50.0f);
    // Only its own band is drawn.
    EXPECT_EQ(w.scene.FindByName("T1"), nullptr);

    // A faster one raises them again.
    w.Redraw(ComputedRun({Row("A", Cells("5000", "30"))}));
    EXPECT_EQ(w.extents.PlotSpeedMax, 30);
    EXPECT_GT(w.extents.PlotTimeMax, timeMax);
}

TEST(PlotRedraw, ReplacesOnlyDCAndCanRunAgain) {
    auto run = ComputedRun({Row("A", Cells("1000", "20")), Row("B", Cells("1000", "20"))});
    PlotWindow w;
    // One object is placed under each of the three roots, so the checks can tell which of them
    // Redraw clears.
    w.scene.AddChild(w.DC(), ObjectKind::Points, "PS");  // the queried point
    w.scene.AddChild(w.scene.MC(), ObjectKind::Lines, "M0");
    w.scene.AddChild(w.scene.EXT(), ObjectKind::Lines);
    w.Redraw(run);
    EXPECT_EQ(w.scene.FindByName("PS"), nullptr);
    EXPECT_EQ(w.scene.FindByName("GLLinesTimeSpeed"), nullptr);
    EXPECT_EQ(w.scene.MC().ChildCount(), 1);
    EXPECT_EQ(w.scene.EXT().ChildCount(), 1);
    // Counted after the first pass, so anything the second one failed to remove would show as
    // growth.
    const int children = w.DC().ChildCount();
    const std::size_t objects = w.scene.ObjectCount();
    // The same route again gives the same objects under the same names.
    EXPECT_NO_THROW(w.Redraw(run));
    EXPECT_EQ(w.DC().ChildCount(), children);
    EXPECT_EQ(w.scene.ObjectCount(), objects);
}

TEST(PlotRedraw, NoRouteGivesTwoEmptyCurvesAndTheAxes) {
    PlotWindow w;
    w.Redraw(PlotData{});
    const SceneObject& dc = w.DC();
    // Asserted because the lines below read children 0 and 1.
    ASSERT_GE(dc.ChildCount(), 2);
    EXPECT_EQ(dc.Child(0).Name(), "CurveTimeSpeed");
    EXPECT_TRUE(dc.Child(0).Nodes().empty());
    EXPECT_EQ(dc.Child(1).Name(), "CurveSpaceSpeed");
    EXPECT_TRUE(dc.Child(1).Nodes().empty());
    EXPECT_EQ(w.extents.PlotTimeMax, 0);
    EXPECT_EQ(w.extents.PlotSpeedMax, 0);
}

TEST(PlotRedraw, EveryNameIsUniqueAndTextsCarryTheirPosition) {
    auto run = ComputedRun({Row("A", Cells("1000", "20", "10", "30")), Row("B", Cells("700", "12")),
                            Row("C", Cells("1500", "28", "0", "60"))});
    PlotWindow w;
    w.Redraw(run);
    std::set<std::string> names;
    for (int i = 0; i < w.DC().ChildCount(); ++i) {
        const SceneObject& o = w.DC().Child(i);
        if (o.Kind() == ObjectKind::FlatText) {
            // A text is named by its one-based position, so the one at index 7 is "X8". Bands use
            // the zero-based index instead.
            EXPECT_EQ(o.Name(), "X" + std::to_string(i + 1));
        } else if (i >= 5) {
            EXPECT_TRUE(o.Name().empty());
        }
        // Nameless objects may repeat, so only real names go into the set; insert reports false
        // for one already there.
        if (!o.Name().empty()) {
            EXPECT_TRUE(names.insert(o.Name()).second) << o.Name();
        }
    }
}

// "Update colors" reads each component in single precision and keeps it in
// 0..1; a text that is no number leaves the component as it was.
TEST(CurveColors, ComponentTextIsClampedOrIgnored) {
    // An expected 0.7 means the text was ignored, as that is the value passed in. "0,25" is read
    // with a comma as separator but ignored with a point. 1E-50 is too small for single precision
    // and gives 0, while 1E300 is too large and is clamped to 1.
    struct Case {
        const char* text;
        char separator;
        float expected;
    } cases[] = {
        {"0.25", '.', 0.25f},   {"0,25", ',', 0.25f},  {"0,25", '.', 0.7f},  {"1", '.', 1.0f},
        {"1.0000001", '.', 1.0f}, {"250", '.', 1.0f},  {"-0.5", '.', 0.0f},  {"-0", '.', 0.0f},
        {"1E-50", '.', 0.0f},   {"1E300", '.', 1.0f},  {"", '.', 0.7f},      {"red", '.', 0.7f},
        {"0.1", '.', static_cast<float>(0.1L)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColorComponentFromText(c.text, c.separator, 0.7f), c.expected);
    }
}

}  // namespace
}  // namespace vantrel::plot::test
