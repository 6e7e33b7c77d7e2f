// The axes of the plot: ticks and texts for every curve point, the four axes
// with their arrowheads and letters, sizes from the label unit, and the world
// rectangle of everything drawn.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/PlotTestSupport.h"

namespace vantrel::plot::test {
namespace {

// Expected colour of the axes, the ticks and their texts alike. It is compared exactly, so it has
// to match the drawn colour in every component.
const Rgba kAxis{0.1f, 0.2f, 0.2f, 1.0f};

// One section from 0 s to `timeMax` s at 20 m/s; a five-point curve; a
// 500 m route sampled three times.
struct AxesData {
    // `timeMax` goes into the route alone; the curve ends at 40 s whatever is passed. That is how
    // the 200 s cases show that the time axis takes its end from the route: 200 + 0.32 = 200.32
    // although the last curve point is at 40. With `samples` false both sample vectors stay empty.
    explicit AxesData(long double timeMax, bool samples = true)
        : route(HandRoute({{0, timeMax, 20}})),
          curveTime{0, 12.5L, 20, 30.25L, 40},
          curveSpeed{0, 10, 20, 10, 0},
          sampleSpace(samples ? std::vector<long double>{0, 250, 500} : std::vector<long double>{}),
          sampleSpeed(samples ? std::vector<long double>{0, 20, 0} : std::vector<long double>{}) {}

    // The result points at this object's `route`, so the AxesData must outlive each PlotData taken
    // from it. The tests keep it in a local variable for that reason.
    PlotData Data() const {
        PlotData d;
        d.Route = &route;
        d.CurveTime = curveTime;
        d.CurveSpeed = curveSpeed;
        d.SampleSpace = sampleSpace;
        d.SampleSpeed = sampleSpeed;
        return d;
    }

    Ttratte route;
    // Times and speeds are paired by index, as are distances and speeds of the samples, so each
    // pair must keep equal lengths.
    std::vector<long double> curveTime, curveSpeed, sampleSpace, sampleSpeed;
};

// Objects before the ticks: one band and the two curves.
constexpr int kFirstTick = 3;
// Must equal the number of entries in AxesData's `curveTime` and in each TickCase's `times`; the
// tick test indexes both up to this count.
constexpr int kCurvePoints = 5;
// A curve point adds three objects in a row: tick, number, time. With five points the ticks take
// children 3 to 17 and the axes start at 18.
constexpr int kFirstAxis = kFirstTick + 3 * kCurvePoints;

// One expected child of the DC. The kind decides which checks apply: a text is compared by `text`
// and its single point, a line or polygon by its whole node list in order.
struct Shape {
    ObjectKind kind;
    std::string text;         // texts only
    std::vector<XY> points;   // nodes, or a text's position
};

Shape Line(XY a, XY b) { return {ObjectKind::Lines, "", {a, b}}; }
Shape Head(std::vector<XY> nodes) { return {ObjectKind::Polygon, "", std::move(nodes)}; }
Shape Text(std::string text, XY at) { return {ObjectKind::FlatText, std::move(text), {at}}; }

// One setup and the objects it must give. `axes` is in drawing order and has to be complete,
// because its size enters the expected child count.
struct AxesCase {
    const char* name;
    long double scale;
    bool compressed;
    long double timeMax;
    bool samples;
    std::vector<Shape> axes;
};

// The numbers are worked out by hand from the layout: U = 0.32 (32 pt / 100)
// times the scale, base B = 2 × 20 = 40, the distance axis ending at the
// route length 500 or, compressed, at PlotTimeMax.
const AxesCase kAxesCases[] = {
    {"default",
     1,
     false,
     40,
     true,
     {Line({0, 0}, {40.32L, 0}), Line({0, 0}, {0, 20}),
      Head({{40.32L, 0}, {40.32L, 0.16L}, {40.64L, 0}, {40.32L, -0.16L}}),
      Head({{0, 20}, {0.16L, 20}, {0, 20.32L}, {-0.16L, 20}}), Text("t", {40.64L, -0.384L}),
      Text("v", {-0.64L, 20.64L}), Line({0, 40}, {500.32L, 40}), Line({0, 40}, {0, 60}),
      Head({{500.32L, 40}, {500.32L, 40.16L}, {500.64L, 40}, {500.32L, 39.84L}}),
      Head({{0, 60}, {0.16L, 60}, {0, 60.32L}, {-0.16L, 60}}), Text("s", {500.64L, 39.616L}),
      Text("v", {-0.64L, 60.64L})}},
    {"scale 2",
     2,
     false,
     40,
     true,
     {Line({0, 0}, {40.64L, 0}), Line({0, 0}, {0, 20}),
      Head({{40.64L, 0}, {40.64L, 0.32L}, {41.28L, 0}, {40.64L, -0.32L}}),
      Head({{0, 20}, {0.32L, 20}, {0, 20.64L}, {-0.32L, 20}}), Text("t", {41.28L, -0.768L}),
      Text("v", {-1.28L, 21.28L}), Line({0, 40}, {500.64L, 40}), Line({0, 40}, {0, 60}),
      Head({{500.64L, 40}, {500.64L, 40.32L}, {501.28L, 40}, {500.64L, 39.68L}}),
      Head({{0, 60}, {0.32L, 60}, {0, 60.64L}, {-0.32L, 60}}), Text("s", {501.28L, 39.232L}),
      Text("v", {-1.28L, 61.28L})}},
    {"compressed to 200 s",
     1,
     true,
     200,
     true,
     {Line({0, 0}, {200.32L, 0}), Line({0, 0}, {0, 20}),
      Head({{200.32L, 0}, {200.32L, 0.16L}, {200.64L, 0}, {200.32L, -0.16L}}),
      Head({{0, 20}, {0.16L, 20}, {0, 20.32L}, {-0.16L, 20}}), Text("t", {200.64L, -0.384L}),
      Text("v", {-0.64L, 20.64L}), Line({0, 40}, {200.32L, 40}), Line({0, 40}, {0, 60}),
      Head({{200.32L, 40}, {200.32L, 40.16L}, {200.64L, 40}, {200.32L, 39.84L}}),
      Head({{0, 60}, {0.16L, 60}, {0, 60.32L}, {-0.16L, 60}}), Text("s", {200.64L, 39.616L}),
      Text("v", {-0.64L, 60.64L})}},
    {"uncompressed 200 s run",
     1,
     false,
     200,
     true,
     {Line({0, 0}, {200.32L, 0}), Line({0, 0}, {0, 20}),
      Head({{200.32L, 0}, {200.32L, 0.16L}, {200.64L, 0}, {200.32L, -0.16L}}),
      Head({{0, 20}, {0.16L, 20}, {0, 20.32L}, {-0.16L, 20}}), Text("t", {200.64L, -0.384L}),
      Text("v", {-0.64L, 20.64L}), Line({0, 40}, {500.32L, 40}), Line({0, 40}, {0, 60}),
      Head({{500.32L, 40}, {500.32L, 40.16L}, {500.64L, 40}, {500.32L, 39.84L}}),
      Head({{0, 60}, {0.16L, 60}, {0, 60.32L}, {-0.16L, 60}}), Text("s", {500.64L, 39.616L}),
      Text("v", {-0.64L, 60.64L})}},
    // Without sampled distances the distance axis has no end: it is left
    // out with its arrowhead and its letter.
    {"no samples",
     1,
     false,
     40,
     false,
     {Line({0, 0}, {40.32L, 0}), Line({0, 0}, {0, 20}),
      Head({{40.32L, 0}, {40.32L, 0.16L}, {40.64L, 0}, {40.32L, -0.16L}}),
      Head({{0, 20}, {0.16L, 20}, {0, 20.32L}, {-0.16L, 20}}), Text("t", {40.64L, -0.384L}),
      Text("v", {-0.64L, 20.64L}), Line({0, 40}, {0, 60}), Head({{0, 60}, {0.16L, 60}, {0, 60.32L}, {-0.16L, 60}}),
      Text("v", {-0.64L, 60.64L})}},
    {"no samples compressed",
     1,
     true,
     40,
     false,
     {Line({0, 0}, {40.32L, 0}), Line({0, 0}, {0, 20}),
      Head({{40.32L, 0}, {40.32L, 0.16L}, {40.64L, 0}, {40.32L, -0.16L}}),
      Head({{0, 20}, {0.16L, 20}, {0, 20.32L}, {-0.16L, 20}}), Text("t", {40.64L, -0.384L}),
      Text("v", {-0.64L, 20.64L}), Line({0, 40}, {0, 60}), Head({{0, 60}, {0.16L, 60}, {0, 60.32L}, {-0.16L, 60}}),
      Text("v", {-0.64L, 60.64L})}},
};

class PlotAxes : public ::testing::TestWithParam<AxesCase> {};

// Walks the children from kFirstAxis on and compares them one by one with the case's list. It
// relies on the route having a single section: a second band would shift every index after it.
TEST_P(PlotAxes, FollowTheExtentsAndTheLabelUnit) {
    const AxesCase& c = GetParam();
    AxesData data(c.timeMax, c.samples);
    PlotWindow w;
    // Scale and compression must be set before Redraw, since the objects checked below are the
    // ones that call builds.
    w.look.PlotScale = c.scale;
    w.compressed = c.compressed;
    w.Redraw(data.Data());
    const SceneObject& dc = w.DC();
    // Fatal on purpose: a wrong count would make the Child calls below run past the end or compare
    // shifted objects.
    ASSERT_EQ(dc.ChildCount(), kFirstAxis + static_cast<int>(c.axes.size()));
    for (std::size_t k = 0; k < c.axes.size(); ++k) {
        SCOPED_TRACE("axis object " + std::to_string(k));
        const Shape& want = c.axes[k];
        const int index = kFirstAxis + static_cast<int>(k);
        const SceneObject& o = dc.Child(index);
        ASSERT_EQ(o.Kind(), want.kind);
        EXPECT_EQ(o.Color(), kAxis);
        if (want.kind == ObjectKind::FlatText) {
            EXPECT_EQ(o.Text(), want.text);
            // A text's name carries its child index plus one. The letter "t" is the fifth axis
            // object, so its index is 18 + 4 = 22 and its name "X23".
            EXPECT_EQ(o.Name(), "X" + std::to_string(index + 1));
            ExpectPosition(o, want.points[0].first, want.points[0].second);
            EXPECT_FLOAT_EQ(o.Scale().X, static_cast<float>(0.01L * c.scale));
        } else {
            EXPECT_TRUE(o.Name().empty());
            ExpectNodes(o, want.points, 0.02L);
            if (want.kind == ObjectKind::Lines) {
                // The opposite of the ticks, which are anti-aliased and have the pattern 0x0001.
                EXPECT_FALSE(o.AntiAliased());
                EXPECT_EQ(o.LinePattern(), 0xFFFF);
            }
        }
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so "scale 2" becomes
// "scale_2". Names must still differ after the replacement.
INSTANTIATE_TEST_SUITE_P(Cases, PlotAxes, ::testing::ValuesIn(kAxesCases), [](const auto& test) {
    std::string n = test.param.name;
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
});

// Heights and rows follow the label unit U = 0.32 × scale: the tick is U / 2 high, the number row
// lies at -1.2 U and the time row at -3 U. At scale 2, U is 0.64, which gives 0.32, -0.768 and
// -1.92.
struct TickCase {
    const char* name;
    long double scale;
    char separator;
    long double height, numberRow, timeRow;
    // One text per curve point, with two decimals whatever the value: 12.5 gives "12.50". The
    // scale changes sizes and places, not these texts.
    std::vector<std::string> times;
};

const TickCase kTickCases[] = {
    {"default", 1, '.', 0.16L, -0.384L, -0.96L, {"0.00", "12.50", "20.00", "30.25", "40.00"}},
    {"comma", 1, ',', 0.16L, -0.384L, -0.96L, {"0,00", "12,50", "20,00", "30,25", "40,00"}},
    {"scale 2", 2, '.', 0.32L, -0.768L, -1.92L, {"0.00", "12.50", "20.00", "30.25", "40.00"}},
    {"scale 0.5", 0.5L, '.', 0.08L, -0.192L, -0.48L, {"0.00", "12.50", "20.00", "30.25", "40.00"}},
};

class PlotTicks : public ::testing::TestWithParam<TickCase> {};

// Reads the three objects of each curve point by their fixed places. For the last point, i = 4,
// they are children 15, 16 and 17, just before the first axis.
TEST_P(PlotTicks, EveryCurvePointHasATickItsNumberAndItsTime) {
    const TickCase& c = GetParam();
    AxesData data(40);
    PlotWindow w;
    w.look.PlotScale = c.scale;
    w.separator = c.separator;
    w.Redraw(data.Data());
    const SceneObject& dc = w.DC();
    for (int i = 0; i < kCurvePoints; ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        const long double t = data.curveTime[static_cast<std::size_t>(i)];
        const SceneObject& tick = dc.Child(kFirstTick + 3 * i);
        const SceneObject& number = dc.Child(kFirstTick + 3 * i + 1);
        const SceneObject& time = dc.Child(kFirstTick + 3 * i + 2);
        ASSERT_EQ(tick.Kind(), ObjectKind::Lines);
        EXPECT_TRUE(tick.Name().empty());
        ExpectNodes(tick, {{t, 0}, {t, c.height}}, 0.02L);
        EXPECT_EQ(tick.LinePattern(), 0x0001);
        EXPECT_TRUE(tick.AntiAliased());
        EXPECT_EQ(tick.Color(), kAxis);

        ASSERT_EQ(number.Kind(), ObjectKind::FlatText);
        EXPECT_EQ(number.Text(), "t" + std::to_string(i));
        // The number is child kFirstTick + 3i + 1 and names count from one, hence the + 2: "X5"
        // for the first point.
        EXPECT_EQ(number.Name(), "X" + std::to_string(kFirstTick + 3 * i + 2));
        ExpectPosition(number, t, c.numberRow);
        ASSERT_EQ(time.Kind(), ObjectKind::FlatText);
        EXPECT_EQ(time.Text(), c.times[static_cast<std::size_t>(i)]);
        ExpectPosition(time, t, c.timeRow);
        for (const SceneObject* text : {&number, &time}) {
            EXPECT_EQ(text->Color(), kAxis);
            EXPECT_EQ(text->Font(), FontSlot::Plot);
            // Multiplied as long double and rounded once to float, because the Vec3f comparison
            // below is exact.
            const float s = static_cast<float>(0.01L * c.scale);
            EXPECT_EQ(text->Scale(), (Vec3f{s, s, s}));
        }
    }
}

// The dot needs replacing here as well: "scale 0.5" becomes "scale_0_5".
INSTANTIATE_TEST_SUITE_P(Cases, PlotTicks, ::testing::ValuesIn(kTickCases), [](const auto& test) {
    std::string n = test.param.name;
    std::replace(n.begin(), n.end(), ' ', '_');
    std::replace(n.begin(), n.end(), '.', '_');
    return n;
});

TEST(PlotAxesCount, FiveCurvePointsGiveFifteenPointObjectsAndTwelveAxisObjects) {
    AxesData data(40);
    PlotWindow w;
    w.Redraw(data.Data());
    // One band, two curves, five points of three objects, then four axes with a line, an arrowhead
    // and a letter each: 30 in all. The total leaves no room for the two lines the DC holds at
    // design time.
    EXPECT_EQ(w.DC().ChildCount(), 1 + 2 + 15 + 12);
    int texts = 0;
    for (int i = kFirstTick; i < kFirstAxis; ++i)
        if (w.DC().Child(i).Kind() == ObjectKind::FlatText) ++texts;
    EXPECT_EQ(texts, 10);
}

// Before the first text come N bands, two curves and the first tick, so its child index is N + 3
// and its name one more: 12 sections give "X16".
TEST(PlotAxesCount, FirstTextOfARouteOfNSectionsIsNamedXNPlusFour) {
    for (int n : {1, 3, 12}) {
        SCOPED_TRACE(n);
        std::vector<TableRow> rows;
        for (int i = 0; i < n; ++i) rows.push_back(Row("S" + std::to_string(i), Cells("800", "18")));
        auto run = ComputedRun(rows);
        PlotWindow w;
        w.Redraw(run);
        const SceneObject* first = nullptr;
        for (const auto& child : w.DC().Children())
            if (child->Kind() == ObjectKind::FlatText) {
                first = child.get();
                break;
            }
        // Stops the test when no text was found, before the pointer is used.
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Name(), "X" + std::to_string(n + 4));
        EXPECT_EQ(first->Text(), "t0");
    }
}

// Node order is part of the expectation: the base's middle, one side, the tip, the other side. For
// right and left the sides stay the same and only the tip moves, to 1 + 3 = 4 or 1 - 3 = -2.
struct ArrowCase {
    int direction;
    std::vector<XY> nodes;
};

// Base point (1, 2), half-width 0.5, length 3.
const ArrowCase kArrowCases[] = {
    {0, {{1, 2}, {1.5L, 2}, {1, 5}, {0.5L, 2}}},    // up
    {1, {{1, 2}, {1, 2.5L}, {4, 2}, {1, 1.5L}}},    // right
    {2, {{1, 2}, {1, 2.5L}, {-2, 2}, {1, 1.5L}}},   // left
    {3, {{1, 2}, {1.5L, 2}, {1, -1}, {0.5L, 2}}},   // down
    {-1, {{1, 2}, {1.5L, 2}, {1, -1}, {0.5L, 2}}},  // any other: down
    {7, {{1, 2}, {1.5L, 2}, {1, -1}, {0.5L, 2}}},
};

class PlotArrowHeads : public ::testing::TestWithParam<ArrowCase> {};

// Adds the head straight through a builder, without a Redraw. An empty PlotData is enough because
// the expected shape depends on the arguments alone.
TEST_P(PlotArrowHeads, StartAtTheBaseAndPointTheirWay) {
    PlotWindow w;
    PlotData data;
    PlotBuilder b = w.Builder(data);
    const Rgba color{0.3f, 0.3f, 0.9f, 1.0f};
    SceneObject& head = b.AddArrowHead(GetParam().direction, color, 1, 2, 0.5L, 3);
    EXPECT_EQ(head.Kind(), ObjectKind::Polygon);
    EXPECT_EQ(head.Parent(), &w.DC());
    EXPECT_TRUE(head.Name().empty());
    EXPECT_EQ(head.Color(), color);
    ExpectNodes(head, GetParam().nodes, 0.02L);
}

// Without a name generator the tests are numbered by their place in the array, so a row inserted
// in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(Directions, PlotArrowHeads, ::testing::ValuesIn(kArrowCases));

TEST(PlotLabels, LieAtZOneHundredthWhateverZIsGiven) {
    PlotWindow w;
    w.look.PlotScale = 3;
    PlotData data;
    PlotBuilder b = w.Builder(data);
    const ObjectTag tag{ObjectRole::PointTime, 4};
    // The 7 is the z that has to be ignored: the position below expects 0.01 in its place, while x
    // and y arrive unchanged.
    SceneObject& label = b.AddLabel("hello", kAxis, 1.5L, -2, 7, tag);
    EXPECT_EQ(label.Name(), "X3");  // after DC's two design-time lines
    EXPECT_EQ(label.Tag(), tag);
    EXPECT_EQ(label.Text(), "hello");
    EXPECT_EQ(label.Position(), (Vec3f{1.5f, -2.0f, 0.01f}));
    EXPECT_EQ(label.Scale(), (Vec3f{0.03f, 0.03f, 0.03f}));
}

TEST(PlotLabels, LabelUnitFollowsThePlotFontAndTheScale) {
    PlotWindow w;
    PlotData data;
    // The default plot font has size 32. This comparison is exact in long double, while the later
    // ones round to float first.
    EXPECT_EQ(w.Builder(data).LabelUnit(), 32.0L / 100.0L);
    w.scene.SetFont(FontSlot::Plot, FontSettings{"Arial", 1, 0, 12, 1});
    // Font size over 100 times the scale: 12 / 100 = 0.12 here, and 0.24 once the scale is 2. Each
    // check asks a new builder, so it sees the font and scale set just before.
    EXPECT_EQ(static_cast<float>(w.Builder(data).LabelUnit()), 0.12f);
    w.look.PlotScale = 2;
    EXPECT_EQ(static_cast<float>(w.Builder(data).LabelUnit()), 0.24f);
    // The title font does not count.
    w.scene.SetFont(FontSlot::Title, FontSettings{"Arial", 1, 0, 40, 0});
    EXPECT_EQ(static_cast<float>(w.Builder(data).LabelUnit()), 0.24f);
}

TEST(PlotWorldRectTest, EnclosesAxesArrowTipsAndTexts) {
    AxesData data(40);
    PlotWindow w;
    EstimatedTextMetrics metrics;
    EXPECT_EQ(PlotWorldRect(w.scene, metrics).Width(), 0.0);  // nothing drawn yet
    w.Redraw(data.Data());
    // Texts measure 0.258 per character and 0.516 high (43 px at scale 0.01):
    // left edge the letters "v" at -0.64, right edge the letter "s" at 500.64
    // plus one character, bottom the time row at -0.96 less one text height,
    // top the upper letter "v" at 60.64.
    const WorldRect r = PlotWorldRect(w.scene, metrics);
    // The tolerance allows for float positions, which near 500 are about 0.00003 apart.
    EXPECT_NEAR(r.Left, -0.64, 1e-4);
    EXPECT_NEAR(r.Right, 500.898, 1e-4);
    EXPECT_NEAR(r.Bottom, -1.476, 1e-4);
    EXPECT_NEAR(r.Top, 60.64, 1e-4);

    // Fitting the camera to it shows every corner.
    Camera cam;
    cam.SetViewport(760, 226);
    cam.Fit(r, 8);
    const WorldRect seen = cam.VisibleRect();
    // Inequalities, since the rectangle is about 501.5 by 62.1 and the viewport 760 by 226: the
    // proportions differ, so the camera may show more than the rectangle.
    EXPECT_LE(seen.Left, r.Left);
    EXPECT_GE(seen.Right, r.Right);
    EXPECT_LE(seen.Bottom, r.Bottom);
    EXPECT_GE(seen.Top, r.Top);
}

}  // namespace
}  // namespace vantrel::plot::test
