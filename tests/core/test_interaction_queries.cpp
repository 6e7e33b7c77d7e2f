// The query bar: distance and time queries, "Show" and the query point "PS".

#include <gtest/gtest.h>

#include "tests/core/RunTestSupport.h"

#include <cmath>

#include "TestSupport.h"
#include "common/Errors.h"
#include "inputs/InputTable.h"
#include "interaction/PointQueries.h"
#include "numtext/NumberText.h"
#include "plot/Scene.h"

namespace vantrel::test {
namespace {

using interaction::QueryFields;

// What the window selects after a query: the section that holds the point,
// or the selection as it was when none does.
void Select(int32_t& current, const std::optional<interaction::QueryHit>& hit) {
    if (hit) current = hit->Section;
}

// One section of 1000 m at 20 m/s, A = 1, D = -1: T0 0, T1 20, T2 50, T3 70;
// S1 200, S2 800, S3 1000.
Ttratte OneSection() { return ComputedRoute({{1000, 20}}); }

// The expected texts pin three rules: no exponent, no trailing zeros and the given decimal
// separator. 1.25e-7 with a comma must come out as 0,000000125, and 1.5e16 as seventeen plain
// digits.
TEST(QueryEditText, WritesNumbersTheQueryEditsKeep) {
    struct Case {
        long double value;
        char separator;
        const char* text;
    };
    const Case cases[] = {
        {70, '.', "70"},
        {14.142135623731L, '.', "14.142135623731"},
        {12.5L, ',', "12,5"},
        {0.00001L, '.', "0.00001"},
        {5e-7L, '.', "0.0000005"},
        {1.25e-7L, ',', "0,000000125"},
        {1e15L, '.', "1000000000000000"},
        {1.5e16L, '.', "15000000000000000"},
        {0, '.', "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = interaction::QueryEditText(c.value, c.separator);
        EXPECT_EQ(text, c.text);
        // The edit's filter keeps it as it is, and it reads back as the
        // general format's value.
        EXPECT_EQ(FilterPlain(text), text);
        // The two start values differ, so outputs that no parse has written could not compare
        // equal by accident.
        long double back = -1, general = -2;
        ASSERT_TRUE(numtext::TryParse(text, c.separator, back));
        // Both texts go through the same parser and are compared with each other rather than with
        // the case's value, because the 15-digit general format may already have rounded that
        // value.
        ASSERT_TRUE(numtext::TryParse(numtext::FormatGeneral(c.value, 15, c.separator), c.separator, general));
        EXPECT_EQ(back, general);
    }
}

struct DistanceCase {
    const char* distance;
    bool shown;
    const char* time;
    const char* speed;
    // The selection expected afterwards: 0 when the only section is found, 5 when the start value
    // must survive. The route has no section 5, so a wrong write shows.
    int section;
};

// The cases cover both ends and both phase changes. At 200 m the acceleration phase ends with v =
// sqrt(2 * 1 * 200) = 20 m/s after 20 s; 600 m at 20 m/s take 30 s more, which gives 50 s at 800
// m. Both 0 and 1000 count as inside the run.
TEST(DistanceQuery, FillsTimeAndSpeedOrNothing) {
    const DistanceCase cases[] = {
        {"0", true, "0", "0", 0},         // start: T0, Vinit
        {"200", true, "20", "20", 0},
        {"800", true, "50", "20", 0},
        {"1000", true, "70", "0", 0},
        {"1001", false, "old", "old", 5},  // outside: nothing changes
        {"-1", false, "old", "old", 5},
    };
    const Ttratte route = OneSection();
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(c.distance);
        QueryFields fields{c.distance, "old", "old"};
        int32_t current = 5;
        const auto hit = interaction::ShowByDistance(fields, RouteRun(route), '.');
        Select(current, hit);
        EXPECT_EQ(hit.has_value(), c.shown);
        // The field the user typed in stays as typed; only the other two may be rewritten.
        EXPECT_EQ(fields.Distance, c.distance);
        EXPECT_EQ(fields.Time, c.time);
        EXPECT_EQ(fields.Speed, c.speed);
        EXPECT_EQ(current, c.section);
    }
}

// Distance 1000 is the end of section 0 and the start of section 1, so both could claim it. The
// query must choose section 0 and give its T3, not a time of the next section.
TEST(DistanceQuery, BoundaryBelongsToTheEarlierSection) {
    const Ttratte route = ComputedRoute({{1000, 20, -1, -1, 1, -1, 0, 10}, {1000, 20}});
    QueryFields fields{"1000", "", ""};
    int32_t current = -1;
    const auto hit = interaction::ShowByDistance(fields, RouteRun(route), '.');
    ASSERT_TRUE(hit);
    // The selection starts at -1, so the 0 checked next can only come from the hit.
    Select(current, hit);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(fields.Time, numtext::FormatGeneral(route[0].T3, 15, '.'));
}

// Distance 0 holds during the whole 30 s initial stop, so one distance matches many times. The
// answer is the last of them, T0 = 30, still with speed 0.
TEST(DistanceQuery, InitialStopShowsItsEnd) {
    const Ttratte route = ComputedRoute({{1000, 20, -1, -1, 1, -1, 30, 60}});
    QueryFields fields{"0", "", ""};
    ASSERT_TRUE(interaction::ShowByDistance(fields, RouteRun(route), '.'));
    EXPECT_EQ(fields.Time, "30");
    EXPECT_EQ(fields.Speed, "0");
}

TEST(TimeQuery, FillsDistanceAndSpeedOrNothing) {
    struct Case {
        const char* time;
        bool shown;
        const char* distance;
        const char* speed;
        int section;
    };
    // At 10 s the distance is 10 * 10 / 2 = 50 m. At 60 s, 10 s of braking are left, so 50 m
    // remain and the answer is 950 m at 10 m/s. The end time 70 is still inside; 70.1 is not.
    const Case cases[] = {
        {"10", true, "50", "10", 0},
        {"60", true, "950", "10", 0},
        {"70", true, "1000", "0", 0},
        {"70.1", false, "old", "old", 3},
        {"-0.5", false, "old", "old", 3},
    };
    const Ttratte route = OneSection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        QueryFields fields{"old", c.time, "old"};
        int32_t current = 3;
        const auto hit = interaction::ShowByTime(fields, RouteRun(route), '.');
        Select(current, hit);
        EXPECT_EQ(hit.has_value(), c.shown);
        EXPECT_EQ(fields.Time, c.time);
        EXPECT_EQ(fields.Distance, c.distance);
        EXPECT_EQ(fields.Speed, c.speed);
        EXPECT_EQ(current, c.section);
    }
}

// A time inside the initial stop shows the start distance and the entry
// speed, as the distance query does there.
TEST(TimeQuery, InitialStopShowsStartDistanceAndEntrySpeed) {
    const Ttratte route = ComputedRoute({{500, 20, -1, -1, 1, -1, 0, 15}, {1000, 20, -1, -1, 1, -1, 30, 0}});
    const Ttratta& second = route[1];
    // The test needs a stop of real length: with Ti equal to T0 the time chosen next would not lie
    // inside a stop.
    ASSERT_LT(second.Ti, second.T0);
    // One second past the middle of the stop, so the time is neither of its ends and not the exact
    // midpoint either.
    QueryFields fields{"old", numtext::FormatGeneral((second.Ti + second.T0) / 2 + 1, 15, '.'), "old"};
    int32_t current = -1;
    const auto hit = interaction::ShowByTime(fields, RouteRun(route), '.');
    ASSERT_TRUE(hit);
    Select(current, hit);
    // The time is later than the second section's Ti, so the earlier section has no claim to it
    // and index 1 must be found.
    EXPECT_EQ(current, 1);
    EXPECT_EQ(fields.Distance, numtext::FormatGeneral(second.S0, 15, '.'));
    EXPECT_EQ(fields.Speed, numtext::FormatGeneral(second.Vinit, 15, '.'));
}

// A small time gives a distance whose general form has an exponent; the
// distance edit must get a text its filter keeps as it is.
TEST(TimeQuery, TinyDistanceSurvivesTheEditFilter) {
    // Under 1 m/s² the distance after 0.001 s is 0.001 * 0.001 / 2 = 0.0000005 m, while the speed
    // is 0.001 m/s.
    const Ttratte route = OneSection();
    QueryFields fields{"", "0.001", ""};
    ASSERT_TRUE(interaction::ShowByTime(fields, RouteRun(route), '.'));
    EXPECT_EQ(fields.Distance, "0.0000005");
    EXPECT_EQ(FilterPlain(fields.Distance), fields.Distance);
    EXPECT_EQ(fields.Speed, "0.001");
}

// An empty route must give an empty hit from both queries without an exception, although the texts
// are valid numbers. The same fields go through both calls, so a write by either would show in the
// final comparison.
TEST(TimeQuery, NoRouteChangesNothing) {
    const Ttratte empty;
    QueryFields fields{"1", "2", "3"};
    int32_t current = -1;
    const auto byTime = interaction::ShowByTime(fields, RouteRun(empty), '.');
    const auto byDistance = interaction::ShowByDistance(fields, RouteRun(empty), '.');
    Select(current, byTime);
    Select(current, byDistance);
    EXPECT_FALSE(byTime);
    EXPECT_FALSE(byDistance);
    EXPECT_EQ(fields, (QueryFields{"1", "2", "3"}));
    EXPECT_EQ(current, -1);
}

// ENTER in a query field (the page tells ENTER from other keys).
TEST(QueryKeys, EnterWithANumberRunsTheQuery) {
    struct Case {
        const char* text;
        bool ran;
    };
    // Ran and Hit answer different questions. 5000 is a number, so the query runs, but it lies
    // past both 1000 m and 70 s. Text that does not parse, empty or 2.0.0, must not run the query
    // at all.
    const Case cases[] = {
        {"70", true},
        {"5000", true},  // runs, finds nothing
        {"", false},
        {"2.0.0", false},
    };
    const Ttratte route = OneSection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 70 lies inside the run both as a distance and as a time, so one expectation serves both
        // halves of the loop.
        const bool found = c.ran && std::string(c.text) == "70";
        QueryFields byDistance{c.text, "t", "v"};
        int32_t current = -1;
        const interaction::QueryAnswer distanceAnswer = interaction::QueryByDistance(byDistance, RouteRun(route), '.');
        Select(current, distanceAnswer.Hit);
        EXPECT_EQ(distanceAnswer.Ran, c.ran);
        // Distance 70 gives the time sqrt(140), which is no round number, so only the change from
        // the placeholder is checked here. Time 70 gives exactly 1000, so the other half can
        // compare the text.
        EXPECT_EQ(byDistance.Time != "t", found);
        EXPECT_EQ(current, found ? 0 : -1);

        QueryFields byTime{"s", c.text, "v"};
        // The selection is reset, as otherwise the 0 left by the distance query would hide a time
        // query that finds nothing.
        current = -1;
        const interaction::QueryAnswer timeAnswer = interaction::QueryByTime(byTime, RouteRun(route), '.');
        Select(current, timeAnswer.Hit);
        EXPECT_EQ(timeAnswer.Ran, c.ran);
        EXPECT_EQ(byTime.Distance, found ? "1000" : "s");
        EXPECT_EQ(current, found ? 0 : -1);
    }
}

// What ENTER tells the user: the other fields when a section holds the
// value, otherwise the fields as they were and the line under the plot.
TEST(QueryAnswer, FoundFillsTheFieldsOutsideGivesTheLine) {
    struct Case {
        bool byTime;
        const char* text;
        char separator;
        bool ran;
        bool found;
        const char* line;
    };
    // The typed value keeps its own decimals and gains thousands separators, while the limit has
    // one decimal. With a comma as decimal separator the point groups the thousands, so 1234,5 is
    // shown as 1.234,5. A value before the start names 0.0 as the limit, and a found value or a
    // query that did not run leaves the line empty.
    const Case cases[] = {
        {true, "70", '.', true, true, ""},
        {true, "5000", '.', true, false, "5,000 s is after the end of the run (70.0 s)"},
        {true, "70.25", '.', true, false, "70.25 s is after the end of the run (70.0 s)"},
        {true, "-3", '.', true, false, "-3 s is before the start of the run (0.0 s)"},
        {true, "1234,5", ',', true, false, "1.234,5 s is after the end of the run (70,0 s)"},
        {false, "500", '.', true, true, ""},
        {false, "12000", '.', true, false, "12,000 m is after the end of the run (1,000.0 m)"},
        {false, "", '.', false, false, ""},
        {true, "2.0.0", '.', false, false, ""},
    };
    const Ttratte route = OneSection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QueryFields fields = c.byTime ? QueryFields{"s", c.text, "v"} : QueryFields{c.text, "t", "v"};
        // A copy of all three fields, so the comparison after the query also catches a change to
        // the typed field when nothing is found.
        const QueryFields before = fields;
        int32_t current = -1;
        const interaction::QueryAnswer answer =
            c.byTime ? interaction::AnswerTimeQuery(fields, RouteRun(route), c.separator)
                     : interaction::AnswerDistanceQuery(fields, RouteRun(route), c.separator);
        Select(current, answer.Hit);
        EXPECT_EQ(answer.Ran, c.ran);
        EXPECT_EQ(answer.Found, c.found);
        EXPECT_EQ(answer.OutsideRunLine, c.line);
        EXPECT_EQ(fields != before, c.found);
        EXPECT_EQ(current, c.found ? 0 : -1);
    }
}

TEST(QueryAnswer, WithoutARunTheLineSaysSo) {
    const Ttratte empty;
    QueryFields fields{"1", "2", "3"};
    // The fields are shared by both passes, so the distance query must leave them untouched for
    // the time query to start from the same texts.
    for (const bool byTime : {false, true}) {
        const interaction::QueryAnswer answer = byTime ? interaction::AnswerTimeQuery(fields, RouteRun(empty), '.')
                                                       : interaction::AnswerDistanceQuery(fields, RouteRun(empty), '.');
        // A missing run still counts as a query that ran, because the text was a number. The line
        // then says there is no run instead of naming a limit.
        EXPECT_TRUE(answer.Ran);
        EXPECT_FALSE(answer.Found);
        EXPECT_EQ(answer.OutsideRunLine, "There is no run to query");
        EXPECT_EQ(fields, (QueryFields{"1", "2", "3"}));
    }
}

// ShowByDistance converts the text itself and throws when it cannot, whereas QueryByDistance
// reports such text through Ran = false. A caller that passes unchecked input to the Show
// functions must expect the exception.
TEST(QueryKeys, QueryOfANonNumberThrowsTheConversionError) {
    const Ttratte route = OneSection();
    QueryFields fields{"abc", "", ""};
    EXPECT_THROW(interaction::ShowByDistance(fields, RouteRun(route), '.'), ConversionError);
}

TEST(QueryPointRead, NeedsAllThreeNumbers) {
    struct Case {
        QueryFields fields;
        bool read;
    };
    // Each field is left empty once, in the order distance, time, speed. The last case shows that
    // text which is present but not a number is refused as well.
    const Case cases[] = {
        {{"100", "10", "5"}, true},
        {{"", "10", "5"}, false},
        {{"100", "", "5"}, false},
        {{"100", "10", ""}, false},
        {{"100", "10", "five"}, false},
    };
    for (const Case& c : cases) {
        const auto point = interaction::ReadQueryPoint(c.fields, '.');
        EXPECT_EQ(point.has_value(), c.read);
        if (point) {
            EXPECT_EQ(point->Distance, 100);
            EXPECT_EQ(point->Time, 10);
            EXPECT_EQ(point->Speed, 5);
        }
    }
}

struct PointCase {
    const char* what;
    bool compressed;
    std::vector<long double> curveTime, sampleSpace;
    // The expected second node; the first one is the same in each case.
    plot::Vec3f second;
};

// The second node normally lies at (distance, speed + 2 * PlotSpeedMax), here (1500, 12 + 50).
// When compressed, X becomes the distance's share of the route on the curve's time scale: 1500 /
// 3000 * 200 = 100. Without a curve, without samples or with a route length of 0 that share cannot
// be formed, and the plain position is used.
TEST(QueryPoint, SecondPointFollowsTheDistanceDiagram) {
    // Time 30, speed 12, distance 1500, PlotSpeedMax 25 (shift 50).
    const PointCase cases[] = {
        {"plain", false, {0, 100, 200}, {0, 3000}, {1500, 62, 0.02f}},
        {"compressed", true, {0, 100, 200}, {0, 3000}, {100, 62, 0.5f}},
        {"compressed, no curve", true, {}, {0, 3000}, {1500, 62, 0.02f}},
        {"compressed, no samples", true, {0, 200}, {}, {1500, 62, 0.02f}},
        {"compressed, zero route", true, {0, 200}, {0, 0}, {1500, 62, 0.02f}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        plot::Scene scene;
        // The context holds the addresses of the case's vectors, so those must stay alive until
        // ShowPoint has read them.
        interaction::PointPlotContext context{c.compressed, &c.curveTime, &c.sampleSpace, 25};
        plot::SceneObject& points = interaction::ShowPoint(scene, 30, 12, 1500, context);
        EXPECT_EQ(points.Name(), "PS");
        EXPECT_EQ(points.Parent(), &scene.DC());
        // The point must be the last child of DC, not merely one of its children.
        EXPECT_EQ(&points, &scene.DC().Child(scene.DC().ChildCount() - 1));
        EXPECT_EQ(points.Kind(), plot::ObjectKind::Points);
        EXPECT_EQ(points.Color(), (plot::Rgba{0, 0, 1, 1}));
        EXPECT_EQ(points.Style(), plot::PointStyle::Smooth);
        EXPECT_EQ(points.PointSize(), 6.0f);
        // An assert, because the next two checks index the nodes.
        ASSERT_EQ(points.Nodes().size(), 2u);
        EXPECT_EQ(points.Nodes()[0], (plot::Vec3f{30, 12, 0.5f}));
        EXPECT_EQ(points.Nodes()[1], c.second);
    }
}

// The full distance must land exactly on the last curve time, 1000 / 1000 * 70 = 70, even though
// another sample lies only half a metre before the end.
TEST(QueryPoint, EndOfRouteLiesAtTheLastCurveTimeWhenCompressed) {
    const std::vector<long double> curveTime{0, 20, 50, 70};
    const std::vector<long double> sampleSpace{0, 100, 999.5L, 1000};
    plot::Scene scene;
    const plot::SceneObject& points =
        interaction::ShowPoint(scene, 70, 0, 1000, interaction::PointPlotContext{true, &curveTime, &sampleSpace, 20});
    EXPECT_EQ(points.Nodes()[1].X, 70.0f);
}

TEST(QueryPoint, ShowTwiceLeavesOnePoint) {
    plot::Scene scene;
    const interaction::PointPlotContext context{};
    const QueryFields fields{"100", "10", "5"};
    ASSERT_TRUE(interaction::ShowQueryPoint(scene, fields, context, '.'));
    // Counted after the first call, so the second must replace the point without leaving an extra
    // object of whatever name.
    const std::size_t objects = scene.ObjectCount();
    ASSERT_TRUE(interaction::ShowQueryPoint(scene, fields, context, '.'));
    EXPECT_EQ(scene.ObjectCount(), objects);
    int found = 0;
    // The whole scene is walked because FindByName returns a single object and could not reveal a
    // second one with the same name.
    plot::ForEachObject(scene, [&](const plot::SceneObject& o) { found += o.Name() == "PS" ? 1 : 0; });
    EXPECT_EQ(found, 1);
}

// "Show" uses the three fields as they are, even when they come from
// different queries.
TEST(QueryPoint, ShowUsesTheFieldsUnchanged) {
    plot::Scene scene;
    const QueryFields fields{"123,5", "7,25", "3"};
    // With compression off the two curve pointers may be null.
    ASSERT_TRUE(interaction::ShowQueryPoint(scene, fields, interaction::PointPlotContext{false, nullptr, nullptr, 10},
                                             ','));
    const plot::SceneObject* points = scene.FindByName("PS");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->Nodes()[0], (plot::Vec3f{7.25f, 3, 0.5f}));
    // The shift follows the context's PlotSpeedMax: 3 + 2 * 10 = 23 at distance 123.5.
    EXPECT_EQ(points->Nodes()[1], (plot::Vec3f{123.5f, 23, 0.02f}));
}

// Time is the empty field here. The refusal must come before the scene is touched, so both the
// object count and the lookup by name are checked.
TEST(QueryPoint, ShowWithAFieldMissingDrawsNothing) {
    plot::Scene scene;
    const std::size_t objects = scene.ObjectCount();
    EXPECT_FALSE(interaction::ShowQueryPoint(scene, QueryFields{"1", "", "3"}, {}, '.'));
    EXPECT_EQ(scene.ObjectCount(), objects);
    EXPECT_EQ(scene.FindByName("PS"), nullptr);
}

}  // namespace
}  // namespace vantrel::test
