// The calculation run: route from the table, curve break points and the
// sampled speed/distance table.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/core/TestSupport.h"
#include "common/Errors.h"
#include "tests/core/RunTestSupport.h"

namespace vantrel::test {
namespace {

// Cells: Length, Acceleration, Deceleration, Vinit, Vlimit, Vexit,
// InitStopTime, EndStopTime, Visibility, Reaction time.
std::vector<std::string> Cells(const std::string& length, const std::string& limit, const std::string& initStop = "0",
                               const std::string& endStop = "0") {
    // With an acceleration of 1 and a deceleration of -1 the expected values can be worked out by
    // hand: reaching 20 m/s takes 20 s and 200 m, and so does braking. The -1 for Vinit and Vexit
    // does not act as a speed; the expected curves start and end the route at 0 and cross an inner
    // boundary at full speed.
    return {length, "1", "-1", "-1", limit, "-1", initStop, endStop, "-1", "0"};
}

// One break point: time, speed and distance, in the order of the three curve arrays it is compared
// with.
struct Point {
    long double t, v, s;
};

struct CurveCase {
    const char* name;
    std::vector<TableRow> rows;
    std::vector<Point> points;
};

// In the first case 200 m go to speeding up and 200 m to braking, which leaves 600 m at 20 m/s, or
// 30 s: hence 20, 50 and 70 s. A stop adds a point at the same distance with speed 0. With 100 m
// the limit is not reached: the speed peaks at 10 m/s after 50 m, and the point where braking
// would start coincides with the peak and is left out.
const CurveCase kCurveCases[] = {
    {"one section", {Row("T0", Cells("1000", "20"))}, {{0, 0, 0}, {20, 20, 200}, {50, 20, 800}, {70, 0, 1000}}},
    {"stops",
     {Row("T0", Cells("1000", "20", "30", "60"))},
     {{0, 0, 0}, {30, 0, 0}, {50, 20, 200}, {80, 20, 800}, {100, 0, 1000}, {160, 0, 1000}}},
    {"through the boundary",
     {Row("T0", Cells("1000", "20")), Row("T1", Cells("1000", "20"))},
     {{0, 0, 0}, {20, 20, 200}, {60, 20, 1000}, {100, 20, 1800}, {120, 0, 2000}}},
    {"end stop on the first",
     {Row("T0", Cells("1000", "20", "0", "10")), Row("T1", Cells("1000", "20"))},
     {{0, 0, 0},
      {20, 20, 200},
      {50, 20, 800},
      {70, 0, 1000},
      {80, 0, 1000},
      {100, 20, 1200},
      {130, 20, 1800},
      {150, 0, 2000}}},
    {"triangle has no T2 point", {Row("T0", Cells("100", "20"))}, {{0, 0, 0}, {10, 10, 50}, {20, 0, 100}}},
    {"empty table", {}, {}},
};

// GoogleTest finds this function by its argument's namespace and prints the case's name in place
// of the raw bytes of the structure.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class CurveArrays : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveArrays, HoldTheBreakPointsOfTheSpeedTimeCurve) {
    const CurveCase& c = GetParam();
    RecordingSink sink;
    StepRun run;
    // Any value other than -1 will do; it shows that a successful BuildRoute clears the selection,
    // for the empty table too.
    run.CurrentSection = 3;
    run.BuildRoute(c.rows, '.', sink);
    EXPECT_EQ(run.CurrentSection, -1);
    run.BuildCurveArrays();
    ASSERT_EQ(run.CurveTime.size(), c.points.size());
    ASSERT_EQ(run.CurveSpeed.size(), c.points.size());
    ASSERT_EQ(run.CurveSpace.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        SCOPED_TRACE(i);
        // Exact comparison of long doubles works here because the lengths and limits were chosen
        // so that the expected values are whole numbers.
        EXPECT_EQ(run.CurveTime[i], c.points[i].t);
        EXPECT_EQ(run.CurveSpeed[i], c.points[i].v);
        EXPECT_EQ(run.CurveSpace[i], c.points[i].s);
    }
    // A second run on the same table gives the same arrays.
    auto time = run.CurveTime, speed = run.CurveSpeed, space = run.CurveSpace;
    // Both calls have to start afresh. Arrays that were appended to would come out twice as long.
    run.BuildRoute(c.rows, '.', sink);
    run.BuildCurveArrays();
    EXPECT_EQ(run.CurveTime, time);
    EXPECT_EQ(run.CurveSpeed, speed);
    EXPECT_EQ(run.CurveSpace, space);
}

INSTANTIATE_TEST_SUITE_P(Run, CurveArrays, ::testing::ValuesIn(kCurveCases), [](const auto& test) {
    // GoogleTest allows only letters, digits and underscores in these names, so "one section"
    // becomes one_section. Names that differ only in their punctuation would clash.
    std::string n = test.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(Run, BuildRouteReadsCellsInItsOrderAndStopsAtTheFirstBadOne) {
    struct Case {
        std::vector<std::string> cells;
        const char* error;
        int sectionsAdded;
    };
    // In the second case both Acceleration and Vlimit are bad, and Vlimit is the one reported.
    // With three cells the first one missed is therefore index 4 and not 3. In the fourth case
    // Vinit is bad and later cells are missing, and the bad cell comes first.
    const Case cases[] = {
        // Length first, then Vlimit before Acceleration.
        {{"x", "y", "-1", "-1", "20", "-1", "0", "0", "-1", "0"}, "'x' is not a valid floating point value", 1},
        {{"100", "y", "-1", "-1", "z", "-1", "0", "0", "-1", "0"}, "'z' is not a valid floating point value", 1},
        {{"100", "1", "-1"}, "List index out of bounds (4): row T1 has 3 of its 10 cells", 1},
        {{"100", "1", "-1", "bad", "20"}, "'bad' is not a valid floating point value", 1},
        {{"100", "1", "-1", "-1", "20", "-1", "0", "0", "-1"}, "List index out of bounds (9): row T1 has 9 of its 10 cells", 1},
        {{"100", "1", "-1", "-1", "20,5", "-1", "0", "0", "-1", "0"}, "'20,5' is not a valid floating point value", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        RecordingSink sink;
        StepRun run;
        // A good run first, so there is a curve and a selected section that the failing run could
        // damage.
        run.BuildRoute({Row("T0", Cells("1000", "20"))}, '.', sink);
        run.BuildCurveArrays();
        run.CurrentSection = 0;
        const auto curve = run.CurveTime;
        try {
            run.BuildRoute({Row("T0", Cells("500", "10")), Row("T1", c.cells)}, '.', sink);
            // FAIL records the failure and returns from the test, so the catch below does not see
            // it.
            FAIL() << "no error";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        EXPECT_EQ(run.Route.Count(), c.sectionsAdded);  // the sections added so far stay, uncomputed
        // T0 was read and added before T1 failed, but a T3 of 0 shows that no times have been
        // computed for it.
        EXPECT_EQ(run.Route[0].T3, 0);
        // The selection is cleared only once the whole table has been read, so a failed run leaves
        // it as it was, and the curve too.
        EXPECT_EQ(run.CurrentSection, 0);
        EXPECT_EQ(run.CurveTime, curve);
    }
}

// The window selects the cell an error names; the command-line tool names
// its line and column.
TEST(Run, BuildRouteErrorsNameTheirCell) {
    struct Case {
        std::vector<std::string> cells;
        // Counted from 0, so 4 is Vlimit and 9 the reaction time.
        int column;
        // Tells the two errors apart: a cell that is not there at all, or one whose text is no
        // number. An empty text, as in the fifth case, is a cell that exists.
        bool missing;
    };
    const Case cases[] = {
        {{"x", "y", "-1", "-1", "20", "-1", "0", "0", "-1", "0"}, 0, false},
        {{"100", "y", "-1", "-1", "z", "-1", "0", "0", "-1", "0"}, 4, false},
        {{"100", "y", "-1", "-1", "20", "-1", "0", "0", "-1", "0"}, 1, false},
        {{"100", "1", "-1"}, 4, true},
        {{"100", "1", "-1", "-1", "20", "-1", "0", "0", "-1", ""}, 9, false},
        {{"100", "1", "-1", "-1", "20", "-1", "0", "0", "-1"}, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        RecordingSink sink;
        StepRun run;
        // The faulty row stands between good rows and another bad one. Row 2, counted from 0, must
        // be named, so neither the first row nor the last bad one can pass for it.
        const std::vector<TableRow> rows{Row("T0", Cells("500", "10")), Row("T1", Cells("500", "10")),
                                         Row("T2", c.cells), Row("T3", {"bad"})};
        try {
            run.BuildRoute(rows, '.', sink);
            ADD_FAILURE() << "no error";
        } catch (const CellConversionError& e) {
            EXPECT_FALSE(c.missing);
            EXPECT_EQ(e.Cell().Row, 2u);
            EXPECT_EQ(e.Cell().Column, c.column);
        } catch (const CellIndexError& e) {
            EXPECT_TRUE(c.missing);
            EXPECT_EQ(e.Cell().Row, 2u);
            EXPECT_EQ(e.Cell().Column, c.column);
        }
    }
}

TEST(Run, BuildRouteUsesTheGivenSeparator) {
    RecordingSink sink;
    StepRun run;
    run.BuildRoute({Row("T0", {"1000", "0,5", "-0,5", "-1", "20,5", "-1", "0", "0", "-1", "0"})}, ',', sink);
    // 0.5 and 20.5 have exact binary values, so they can be compared without a tolerance.
    EXPECT_EQ(run.Route[0].Acceleration, 0.5L);
    EXPECT_EQ(run.Route[0].Vlimit, 20.5L);
}

// Sampled table of one 1000 m section at 20 m/s (break points 0, 200, 800, 1000 m).
struct SampleCase {
    std::string length;
    std::string step;
    std::size_t rows;
    // Checked only where the list is short enough to write down; the other cases rely on the row
    // count, the last distance and the order.
    std::vector<long double> firstDistances;  // leading rows to check, empty for none
};

TEST(SampleTable, MergesSamplesWithBreakPoints) {
    // The rows are the multiples of the step plus the break points that are not among them. Step 3
    // gives 334 samples from 0 to 999, and 200, 800 and 1000 m make it 337. With step 1 all break
    // points fall on samples and add nothing. A 5 m route peaks at 2.5 m, where speeding up ends
    // and braking begins, so that distance appears twice.
    const SampleCase cases[] = {
        {"1000", "1", 1001, {0, 1, 2, 3}},
        {"1000", "3", 337, {}},
        {"1000", "7", 146, {}},
        {"5", "2", 6, {0, 2, 2.5L, 2.5L, 4, 5}},
        {"7", "2", 7, {0, 2, 3.5L, 3.5L, 4, 6, 7}},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.length + " m, step " + c.step);
        RecordingSink sink;
        StepRun run;
        run.BuildRoute({Row("T0", Cells(c.length, "20"))}, '.', sink);
        run.BuildSampleTable(c.step, '.', sink);
        EXPECT_TRUE(sink.messages.empty());
        ASSERT_EQ(run.SampleSpace.size(), c.rows);
        EXPECT_EQ(run.SampleSpeed.size(), c.rows);
        EXPECT_EQ(run.SampleTime.size(), c.rows);
        for (std::size_t i = 0; i < c.firstDistances.size(); ++i)
            EXPECT_NEAR(static_cast<double>(run.SampleSpace[i]), static_cast<double>(c.firstDistances[i]), 1e-15);
        // The last row lies exactly at the end of the route, even when the step does not divide
        // its length.
        EXPECT_EQ(run.SampleSpace.back(), run.Route[0].S3);
        // Equal neighbours are allowed, since the peak of a short route gives two rows at one
        // distance.
        for (std::size_t i = 1; i < c.rows; ++i) ASSERT_LE(run.SampleSpace[i - 1], run.SampleSpace[i]);
    }
}

TEST(SampleTable, RowsCarryTheSpeedAndTimeAtTheirDistance) {
    RecordingSink sink;
    StepRun run;
    run.BuildRoute({Row("T0", Cells("1000", "20"))}, '.', sink);
    run.BuildSampleTable("1", '.', sink);
    // After 100 m at 1 m/s² the speed is the root of 2 · 100, about 14.14 m/s, and the time is the
    // same number of seconds. The profile is symmetric, so 100 m before the end the speed is the
    // same and the time is 70 minus that number. With step 1 the row index equals the distance in
    // metres.
    const long double r = sqrtl(200.0L);
    EXPECT_NEAR(static_cast<double>(run.SampleSpeed[100]), static_cast<double>(r), 1e-15);
    EXPECT_NEAR(static_cast<double>(run.SampleTime[100]), static_cast<double>(r), 1e-15);
    EXPECT_NEAR(static_cast<double>(run.SampleSpeed[900]), static_cast<double>(r), 1e-13);
    EXPECT_NEAR(static_cast<double>(run.SampleTime[900]), static_cast<double>(70 - r), 1e-13);
    EXPECT_EQ(run.SampleSpeed[200], 20);
    EXPECT_EQ(run.SampleTime[200], 20);
    EXPECT_EQ(run.SampleTime[0], 0);
    EXPECT_EQ(run.SampleTime[1000], 70);
}

TEST(SampleTable, AStopBetweenSectionsGivesTwoRowsAtTheBoundary) {
    RecordingSink sink;
    StepRun run;
    run.BuildRoute({Row("T0", Cells("1000", "20", "0", "10")), Row("T1", Cells("1000", "20"))}, '.', sink);
    run.BuildSampleTable("1", '.', sink);
    // The stop lasts from 70 to 80 s at 1000 m. One row there could not hold both times, so two
    // are expected, in order of time.
    std::vector<std::size_t> atBoundary;
    for (std::size_t i = 0; i < run.SampleSpace.size(); ++i)
        if (run.SampleSpace[i] == 1000) atBoundary.push_back(i);
    ASSERT_EQ(atBoundary.size(), 2u);
    EXPECT_EQ(run.SampleTime[atBoundary[0]], 70);  // arrival
    EXPECT_EQ(run.SampleTime[atBoundary[1]], 80);  // departure after the stop
    EXPECT_EQ(run.SampleSpeed[atBoundary[0]], 0);
    EXPECT_EQ(run.SampleSpeed[atBoundary[1]], 0);
}

TEST(SampleTable, RefusedStepsAndOversizedTablesKeepThePreviousRows) {
    struct Case {
        std::string length, step;
        char separator;
        std::string message;  // start of the message
    };
    // Texts that are no number with the given separator get one message, numbers that are not
    // above zero another. The last two are valid numbers that ask for far too many rows: 1,000,000
    // m in steps of 1E-9 m would be about 1E15.
    const Case cases[] = {
        {"1000", "abc", '.', "Error step value"},
        {"1000", "", '.', "Error step value"},
        {"1000", "0,5", '.', "Error step value"},
        {"1000", "0", '.', "Error step invalid value"},
        {"1000", "-2", '.', "Error step invalid value"},
        {"1E300", "1", '.', "Error step value: a route of"},
        {"1000000", "1E-9", '.', "Error step value: a route of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length + " / " + c.step);
        RecordingSink sink;
        StepRun run;
        // Fills the arrays from a 100 m route first. BuildRoute then changes the route but not the
        // samples, so the refused call has old rows it must leave alone.
        run.BuildRoute({Row("T0", Cells("100", "20"))}, '.', sink);
        run.BuildSampleTable("10", '.', sink);
        const auto space = run.SampleSpace, speed = run.SampleSpeed, time = run.SampleTime;
        run.BuildRoute({Row("T0", Cells(c.length, "20"))}, c.separator, sink);
        run.BuildSampleTable(c.step, c.separator, sink, SampleLookup::Sweep);
        // A refused step is reported to the sink and not thrown, and the earlier calls have added
        // no message of their own.
        ASSERT_EQ(sink.messages.size(), 1u);
        // rfind with position 0 matches only at the start of the text, so this tests a prefix.
        EXPECT_EQ(sink.messages[0].rfind(c.message, 0), 0u) << sink.messages[0];
        EXPECT_EQ(run.SampleSpace, space);
        EXPECT_EQ(run.SampleSpeed, speed);
        EXPECT_EQ(run.SampleTime, time);
    }
}

TEST(SampleTable, EmptyRouteEndsTheRunWithAnIndexError) {
    RecordingSink sink;
    StepRun run;
    run.BuildRoute({}, '.', sink);
    try {
        // An empty table passes BuildRoute. Here there is no last section, hence the index -1, and
        // the run ends with an exception where a bad step would only give a message.
        run.BuildSampleTable("1", '.', sink);
        FAIL() << "no error";
    } catch (const ListIndexError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (-1): the input table is empty");
    }
}

TEST(SampleTable, SweepingTheSectionsGivesTheSameRowsAsAskingFromTheFirst) {
    std::mt19937 rng(7);
    // Stops are drawn from -40 to 60 and negative ones become 0 below, so about two in five
    // sections have no stop at a given end.
    std::uniform_real_distribution<double> length(0, 3000), limit(5, 45), stop(-40, 60);
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<TableRow> rows;
        // Runs through 1 to 12 sections, so the single-section route is covered as well.
        const int n = 1 + trial % 12;
        for (int i = 0; i < n; ++i) {
            auto text = [](double v) { return std::to_string(v); };
            double initStop = stop(rng), endStop = stop(rng);
            rows.push_back(Row("T" + std::to_string(i),
                               {text(length(rng)), "0.8", "-0.6", "-1", text(limit(rng)), "-1",
                                text(initStop > 0 ? initStop : 0), text(endStop > 0 ? endStop : 0),
                                i % 4 == 1 ? "300" : "-1", "1.5"}));
        }
        if (trial % 10 == 9) rows.back().Cells[4] = "0";  // an engine error leaves a flat profile
        RecordingSink sink;
        // Both objects get the same rows and differ only in the lookup asked for, so any
        // difference in the samples comes from the lookup.
        StepRun swept, plain;
        swept.BuildRoute(rows, '.', sink);
        plain.BuildRoute(rows, '.', sink);
        // The same two objects serve all three steps, so each call also has to replace the rows of
        // the one before.
        for (const char* step : {"1", "7.3", "250"}) {
            swept.BuildSampleTable(step, '.', sink, SampleLookup::Sweep);
            plain.BuildSampleTable(step, '.', sink, SampleLookup::PlainScan);
            // Compared without tolerance: the two lookups must pick the same section for each row,
            // also where a distance lies on a boundary.
            ASSERT_EQ(swept.SampleSpace, plain.SampleSpace);
            ASSERT_EQ(swept.SampleSpeed, plain.SampleSpeed);
            ASSERT_EQ(swept.SampleTime, plain.SampleTime);
        }
    }
}

TEST(SampleTable, NonMonotoneProfileGivesThePlainScanRows) {
    // A negative length runs the distances backwards.
    RecordingSink sink;
    StepRun swept, plain;
    // The sections end at 500, 450 and 1250 m, so distances between 450 and 500 m occur in more
    // than one section and the order of the search matters.
    std::vector<TableRow> rows = {Row("T0", Cells("500", "20")), Row("T1", {"-50", "1", "-1", "-1", "3", "-1", "0", "0", "-1", "0"}),
                                  Row("T2", Cells("800", "25"))};
    swept.BuildRoute(rows, '.', sink);
    plain.BuildRoute(rows, '.', sink);
    // Makes sure the route really is of the kind meant here; with a monotone one this test would
    // only repeat the one before.
    EXPECT_FALSE(swept.Route.DistancesMonotone());
    swept.BuildSampleTable("3", '.', sink, SampleLookup::Sweep);
    plain.BuildSampleTable("3", '.', sink, SampleLookup::PlainScan);
    EXPECT_EQ(swept.SampleSpace, plain.SampleSpace);
    EXPECT_EQ(swept.SampleSpeed, plain.SampleSpeed);
    EXPECT_EQ(swept.SampleTime, plain.SampleTime);
}

}  // namespace
}  // namespace vantrel::test
