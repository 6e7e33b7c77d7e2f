// The run's summary, its timetable of stops and the comparison with a kept
// run, on small routes worked out by hand; their texts and CSV files.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "common/Errors.h"
#include "inputs/InputsFile.h"
#include "results/ResultsCsv.h"
#include "results/ResultsText.h"
#include "results/RunResults.h"
#include "tests/core/RunTestSupport.h"
#include "tests/core/CsvTestSupport.h"
#include "tests/core/ExportTestSupport.h"

namespace vantrel::test {
namespace {

using results::ComputeRunResults;
using results::RunResults;
using results::Stop;
using results::StopKind;

// ExpectOptional tests for this value with ==, so it must stay outside the times the tables
// expect; those begin at 0.
constexpr long double kNone = -1;  // no arrival or departure

// One row of the expected timetable. The chainage includes the initial chainage of the route; the
// distance from the start is not stored here, since the test derives it as chainage less initial
// chainage.
struct ExpectedStop {
    StopKind kind;
    const char* name;
    long double chainage, arrival, departure, dwell;
};

// The cases fill these fields by position, so changing their order silently shifts the expected
// numbers. Times are in seconds, lengths in metres and speeds in m/s; topChainage is where the top
// speed is first reached, counted with the initial chainage.
struct ExpectedSummary {
    long double runningTime, distance;
    std::size_t stops;
    long double standing, moving, average, averageMoving, top, topChainage, accelerating, cruising, braking;
    long double finalDwell;  // the end stop after the arrival, not part of the running time
};

// Computes a route directly from section specs, without a table of inputs, and hands the
// completion flag on to ComputeRunResults. Sections without an entry in names are called "T" and
// their index, as the tests with no names expect.
RunResults ResultsOf(const std::vector<SectionSpec>& specs, long double initialChainage = 0,
                     const std::vector<std::string>& names = {}) {
    Ttratte route;
    route.InitialChainage = initialChainage;
    for (const auto& s : specs) AddSpec(route, s);
    RecordingSink sink;
    const bool complete = route.ComputeProfile(sink);
    // EXPECT and not ASSERT: an ASSERT macro returns without a value, which a function returning
    // RunResults cannot do.
    EXPECT_TRUE(complete);
    return ComputeRunResults(route, complete, names);
}

// EXPECT_NEAR compares doubles, hence the casts. The tolerance of 1e-9 is absolute and covers the
// rounding in sums and quotients such as 1000 / 70, which have no exact binary form.
void ExpectNear(long double actual, long double expected, const char* what) {
    EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected), 1e-9) << what;
}

// Expecting kNone demands an empty optional; a value of 0 would not pass for a missing one. This
// keeps "departs at 0" at the origin apart from "has no arrival".
void ExpectOptional(const std::optional<long double>& actual, long double expected, const char* what) {
    if (expected == kNone) {
        EXPECT_FALSE(actual.has_value()) << what;
    } else {
        // The ASSERT guards the dereference below. It leaves only this helper, so the calling test
        // goes on with its next check.
        ASSERT_TRUE(actual.has_value()) << what;
        ExpectNear(*actual, expected, what);
    }
}

// Sections of the tests: 1000 m, limit 20 m/s, A = 1 and D = -1 unless set:
// from a stand 20 s and 200 m of acceleration, 30 s and 600 m at 20 m/s, 20 s
// and 200 m of braking to a stand, 70 s in all.
TEST(RunResults, SmallRoutesWorkedByHand) {
    // A route with the timetable and summary it must give. The expected values were worked out
    // from the section lengths, speeds and stop times and not taken from a run.
    struct Case {
        const char* name;
        std::vector<SectionSpec> route;
        long double initialChainage;
        std::vector<ExpectedStop> stops;
        ExpectedSummary summary;
    };
    SectionSpec plain;
    SectionSpec toStand = plain;
    // An exit speed of 0 brings the train to a stand at the boundary without any waiting time, so
    // it must count as a stop whose arrival and departure are equal, as at 70 s in the second
    // case.
    toStand.vexit = 0;
    SectionSpec endStop = plain;
    // The 10 s here and the 20 s of initStop meet at one boundary and must give one stop: arrival
    // at 70 s, departure at 100 s, a dwell of 30 s. Two separate stops would make the count of
    // intermediate stops 2.
    endStop.endStop = 10;
    SectionSpec initStop = plain;
    initStop.initStop = 20;
    // The 700 m left between the two phases take 35 s at 20 m/s, so the run lasts 10 + 35 + 10 =
    // 55 s. It stands at neither end, and so has neither an origin nor a terminus among its stops.
    SectionSpec atSpeed = plain;  // 10 to 20 m/s in 10 s and 150 m, braking back in 10 s and 150 m
    atSpeed.vinit = 10;
    atSpeed.vexit = 10;
    // Braking from 20 to 10 m/s takes 10 s and 150 m. With 200 m of acceleration that leaves 650
    // m, or 32.5 s, at the limit: 20 + 32.5 + 10 = 62.5 s. The train never stands at the end, so
    // the timetable has no terminus.
    SectionSpec endsAtSpeed = plain;
    endsAtSpeed.vexit = 10;
    // The two waits count differently. The initial 30 s belong to the running time, 30 + 70 = 100
    // s, and to the time standing; the 60 s after the arrival appear only as the dwell of the
    // terminus and as the final dwell.
    SectionSpec bothStops = plain;
    bothStops.initStop = 30;
    bothStops.endStop = 60;

    // Both averages divide the same distance: the plain one by the running time, the moving one by
    // that time less the standing. In the third case these are 2000 / 170 and 2000 / 140. The top
    // speed is reached in both sections there, and the first place counts: 5000 + 200 = 5200 m.
    const Case cases[] = {
        {"origin and terminus only",
         {plain},
         0,
         {{StopKind::Origin, "Origin", 0, kNone, 0, 0}, {StopKind::Terminus, "Terminus", 1000, 70, kNone, 0}},
         {70, 1000, 0, 0, 70, 1000.0L / 70, 1000.0L / 70, 20, 200, 20, 30, 20, 0}},
        {"two stops of zero dwell",
         {toStand, toStand, plain},
         0,
         {{StopKind::Origin, "Origin", 0, kNone, 0, 0},
          {StopKind::Boundary, "T0/T1", 1000, 70, 70, 0},
          {StopKind::Boundary, "T1/T2", 2000, 140, 140, 0},
          {StopKind::Terminus, "Terminus", 3000, 210, kNone, 0}},
         {210, 3000, 2, 0, 210, 3000.0L / 210, 3000.0L / 210, 20, 200, 60, 90, 60, 0}},
        {"an end stop plus the next initial stop, at chainage 5 km",
         {endStop, initStop},
         5000,
         {{StopKind::Origin, "Origin", 5000, kNone, 0, 0},
          {StopKind::Boundary, "T0/T1", 6000, 70, 100, 30},
          {StopKind::Terminus, "Terminus", 7000, 170, kNone, 0}},
         {170, 2000, 1, 30, 140, 2000.0L / 170, 2000.0L / 140, 20, 5200, 40, 60, 40, 0}},
        {"a route that never stops", {atSpeed}, 0, {}, {55, 1000, 0, 0, 55, 1000.0L / 55, 1000.0L / 55, 20, 150, 10, 35, 10, 0}},
        {"a route ending at speed",
         {endsAtSpeed},
         0,
         {{StopKind::Origin, "Origin", 0, kNone, 0, 0}},
         {62.5, 1000, 0, 0, 62.5, 1000.0L / 62.5, 1000.0L / 62.5, 20, 200, 20, 32.5, 10, 0}},
        {"initial stop 30 s and end stop 60 s",
         {bothStops},
         0,
         {{StopKind::Origin, "Origin", 0, kNone, 30, 30}, {StopKind::Terminus, "Terminus", 1000, 100, kNone, 60}},
         // The run ends at the arrival, 100 s; the 60 s at the terminus follow it.
         {100, 1000, 0, 30, 70, 1000.0L / 100, 1000.0L / 70, 20, 200, 20, 30, 20, 60}},

    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResults r = ResultsOf(c.route, c.initialChainage);
        ASSERT_TRUE(r.HasResult);
        // The loop below indexes both lists by the same i, so the sizes must agree first. An
        // ASSERT here ends the whole test, leaving the later cases unrun.
        ASSERT_EQ(r.Stops.size(), c.stops.size());
        for (std::size_t i = 0; i < c.stops.size(); ++i) {
            SCOPED_TRACE("stop " + std::to_string(i));
            const Stop& s = r.Stops[i];
            const ExpectedStop& e = c.stops[i];
            EXPECT_EQ(s.Kind, e.kind);
            EXPECT_EQ(s.Name, e.name);
            ExpectNear(s.Chainage, e.chainage, "chainage");
            // The distance must not contain the initial chainage: the stop at 6000 m on the route
            // from 5000 m lies at 1000 m.
            ExpectNear(s.Distance, e.chainage - c.initialChainage, "distance");
            ExpectOptional(s.Arrival, e.arrival, "arrival");
            ExpectOptional(s.Departure, e.departure, "departure");
            ExpectNear(s.Dwell, e.dwell, "dwell");
        }
        const results::RunSummary& m = r.Summary;
        const ExpectedSummary& e = c.summary;
        ExpectNear(m.RunningTime, e.runningTime, "running time");
        ExpectNear(m.Distance, e.distance, "distance");
        EXPECT_EQ(m.IntermediateStops, e.stops);
        ExpectNear(m.TimeStanding, e.standing, "standing");
        ExpectNear(m.TimeMoving, e.moving, "moving");
        ExpectNear(m.AverageSpeed, e.average, "average speed");
        ExpectNear(m.AverageMovingSpeed, e.averageMoving, "average moving speed");
        ExpectNear(m.TopSpeed, e.top, "top speed");
        ExpectNear(m.TopSpeedChainage, e.topChainage, "top speed chainage");
        ExpectNear(m.TimeAccelerating, e.accelerating, "accelerating");
        ExpectNear(m.TimeCruising, e.cruising, "cruising");
        ExpectNear(m.TimeBraking, e.braking, "braking");
        ExpectNear(m.FinalDwell, e.finalDwell, "final dwell");
        // Checked on the computed figures themselves, so that the three stay consistent with each
        // other as well as with the table.
        ExpectNear(m.TimeMoving, m.RunningTime - m.TimeStanding, "moving is running less standing");
    }
}

// Runs the results on a route read from an inputs file, where the expected values come partly from
// the known stop times and partly from the fields of the computed sections.
TEST(RunResults, TheExampleRouteStopsAtItsFourStations) {
    TableRows rows;
    ASSERT_TRUE(LoadInputs(kExampleRoute, rows));
    const StepRun run = plot::test::ComputedRun(rows, "1");
    std::vector<std::string> names;
    // The names are handed over in the order of the rows, because a stop finds its names by
    // section index.
    for (std::size_t i = 0; i < rows.size(); ++i) names.emplace_back(rows[i].Name);
    const RunResults r = ComputeRunResults(run, names);
    ASSERT_TRUE(r.HasResult);
    // The end stops of T1, T4, T7 and T10 and of the terminus T13.
    const std::vector<std::pair<const char*, long double>> stops = {
        {"Origin", 0}, {"T1/T2", 30}, {"T4/T5", 35}, {"T7/T8", 30}, {"T10/T11", 40}, {"Terminus", 60}};
    ASSERT_EQ(r.Stops.size(), stops.size());
    long double standing = 0;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        EXPECT_EQ(r.Stops[i].Name, stops[i].first);
        ExpectNear(r.Stops[i].Dwell, stops[i].second, "dwell");
        // The sum takes in the terminus: 0 + 30 + 35 + 30 + 40 + 60 = 195 s. The 60 s are taken
        // off again below, which leaves 135 s of standing within the running time.
        standing += stops[i].second;
    }
    // The six stops less the origin and the terminus, which are not intermediate.
    EXPECT_EQ(r.Summary.IntermediateStops, 4u);
    // The run ends at the arrival at the terminus; its 60 s there are apart.
    EXPECT_EQ(r.Summary.RunningTime, run.Route[13].T3);
    // An exact comparison, since the final dwell must be this very difference of two section
    // times. The check against 60 needs a tolerance, because subtracting two large times leaves a
    // rounding error.
    EXPECT_EQ(r.Summary.FinalDwell, run.Route[13].Tf - run.Route[13].T3);
    ExpectNear(r.Summary.FinalDwell, 60, "final dwell");
    ExpectNear(r.Summary.TimeStanding, standing - 60, "standing");
    // Time moving is the time spent in the three phases.
    ExpectNear(r.Summary.TimeMoving,
               r.Summary.TimeAccelerating + r.Summary.TimeCruising + r.Summary.TimeBraking, "time moving");
    // Exact as well: the top speed is the limit that the section reaches and holds, not a value
    // recomputed from times and distances.
    EXPECT_EQ(r.Summary.TopSpeed, 33.3L);
    EXPECT_EQ(r.Summary.TopSpeedChainage, run.Route[8].S1);  // T8, the only 33.3 m/s section
}

// The ways in which a run ends without a profile must all lead to an empty result, and the texts
// must cope with it.
TEST(RunResults, NoResultWithoutAComputedProfile) {
    struct Case {
        const char* name;
        std::vector<TableRow> rows;
    };
    using plot::test::Cells;
    const Case cases[] = {
        {"an empty table", {}},
        {"a limit of 0", {Row("T0", Cells("1000", "20")), Row("T1", Cells("1000", "0"))}},
        {"a cell that is not a number", {Row("T0", Cells("1000", "20")), Row("T1", Cells("x", "20"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepRun run;
        RecordingSink sink;
        // Text that is no number makes the conversion throw, while the other cases may return
        // normally. The exception is swallowed because the run left behind is what matters here:
        // asking it for results must still be possible. Another type of exception would fail the
        // test.
        try {
            run.BuildRoute(c.rows, '.', sink);
        } catch (const ConversionError&) {
        }
        const RunResults r = ComputeRunResults(run, {});
        EXPECT_FALSE(r.HasResult);
        EXPECT_TRUE(r.Stops.empty());
        // The summary says in words that there is nothing to show, while the timetable stays
        // wholly empty, without even its header line.
        EXPECT_EQ(results::SummaryText(r, nullptr, '.'), "The run has no result\n");
        EXPECT_EQ(results::StopsText(r, nullptr, '.'), "");
    }
    // A good run after a failed one has its result again.
    StepRun run;
    // One StepRun is built twice on purpose. A limit of 0 leaves the profile incomplete, and the
    // next build must replace that state; a fresh object would not show a flag left over from the
    // failure.
    RecordingSink sink;
    run.BuildRoute({Row("T0", plot::test::Cells("1000", "0"))}, '.', sink);
    EXPECT_FALSE(run.ProfileComplete);
    run.BuildRoute({Row("T0", plot::test::Cells("1000", "20"))}, '.', sink);
    EXPECT_TRUE(run.ProfileComplete);
    EXPECT_TRUE(ComputeRunResults(run, {}).HasResult);
}

TEST(RunResults, StopsAreNamedByTheSectionsThatMeetThere) {
    SectionSpec toStand;
    toStand.vexit = 0;
    // Three sections but only two names, so that one boundary joins two given names and the next
    // joins a given name with a made-up one.
    const RunResults r = ResultsOf({toStand, toStand, SectionSpec{}}, 0, {"Depot", "Main"});
    ASSERT_EQ(r.Stops.size(), 4u);
    EXPECT_EQ(r.Stops[1].Name, "Depot/Main");
    EXPECT_EQ(r.Stops[2].Name, "Main/T2");  // no name given: "T" + index
    // These are indexes into the sections of the route. Both ends have one neighbour only, and -1
    // marks the side where none exists.
    EXPECT_EQ(r.Stops[1].SectionBefore, 0);
    EXPECT_EQ(r.Stops[1].SectionAfter, 1);
    EXPECT_EQ(r.Stops[0].SectionBefore, -1);
    EXPECT_EQ(r.Stops[3].SectionAfter, -1);
}

// ---------------------------------------------------------------------------
// A run beside a kept one

TEST(RunComparison, FiguresDifferAndStopsMatchByChainage) {
    SectionSpec toStand;
    toStand.vexit = 0;
    SectionSpec plain;
    // The kept run: stops at 1000 and 2000 m.  The current one is slower on
    // its first section and has no stop at 2000 m but one at 2500 m.
    const RunResults kept = ResultsOf({toStand, toStand, plain});
    // At 10 m/s the first section takes 10 s and 50 m to accelerate, 90 s for 900 m and 10 s to
    // brake: 110 s against 70 s in the kept run.
    SectionSpec slow = toStand;
    slow.vlimit = 10;
    SectionSpec longer = toStand;
    longer.length = 1500;
    // The lengths add up to 1000 + 1500 + 500 = 3000 m as in the kept run, so both have their
    // terminus at the same chainage. The sections take 110 + 95 + 45 = 250 s against 210 s, which
    // is 40 s more.
    SectionSpec shorter = plain;
    shorter.length = 500;
    const RunResults current = ResultsOf({slow, longer, shorter});
    const results::RunComparison c = results::CompareRuns(current, kept);
    ASSERT_TRUE(c.HasResult);
    ASSERT_EQ(c.Figures.size(), results::SummaryFigures(current.Summary).size());
    for (const auto& f : c.Figures) {
        SCOPED_TRACE(f.Current.Quantity);
        // Figures are paired by position, so each pair must name the same quantity; the strings
        // are compared by content and not by pointer.
        EXPECT_STREQ(f.Current.Quantity, f.Kept.Quantity);
        // The sign follows current less kept: a positive time difference means that the current
        // run takes longer.
        EXPECT_EQ(f.Difference, f.Current.Value - f.Kept.Value);
    }
    EXPECT_EQ(c.Figures[0].Difference, current.Summary.RunningTime - kept.Summary.RunningTime);
    EXPECT_GT(c.Figures[0].Difference, 0);

    ASSERT_EQ(current.Stops.size(), 4u);  // origin, 1000, 2500, terminus at 3000
    ASSERT_EQ(c.Stops.size(), 4u);
    // KeptStop is an optional index into the stops of the kept run. Comparing it with a number
    // also fails when it is empty, so no separate check for a value is needed.
    EXPECT_EQ(c.Stops[0].KeptStop, 0u);
    // This asks whether the optional is empty. A difference of 0 would count as present and fail
    // the check.
    EXPECT_FALSE(c.Stops[0].ArrivalDifference);  // the origin has no arrival
    EXPECT_EQ(c.Stops[0].DepartureDifference, 0);
    EXPECT_EQ(c.Stops[1].KeptStop, 1u);
    EXPECT_EQ(c.Stops[1].ArrivalDifference, *current.Stops[1].Arrival - *kept.Stops[1].Arrival);
    EXPECT_FALSE(c.Stops[2].KeptStop);  // 2500 m: the kept run stood at 2000 m
    EXPECT_FALSE(c.Stops[2].ArrivalDifference);
    // A stop without a partner does not upset the ones after it: the terminus still finds its
    // partner, with its arrival 250 - 210 = 40 s later.
    EXPECT_EQ(c.Stops[3].KeptStop, 3u);
    EXPECT_EQ(c.Stops[3].ArrivalDifference, *current.Stops[3].Arrival - *kept.Stops[3].Arrival);
    EXPECT_FALSE(c.Stops[3].DepartureDifference);  // the terminus has no departure
}

// Moves the middle stop while the terminus stays put, to find how far apart two stops may lie and
// still be compared. The limit itself is included, in both directions.
TEST(RunComparison, SameChainageIsWithinHalfAMetre) {
    struct Case {
        long double shift;
        bool same;
    };
    // 0.5 has an exact binary form, so 1000.5 m against 1000 m meets the limit itself and not a
    // value just beside it.
    const Case cases[] = {{0, true}, {1e-9L, true}, {0.5L, true}, {-0.5L, true}, {0.51L, false}, {-3, false}};
    SectionSpec toStand;
    toStand.vexit = 0;
    const RunResults kept = ResultsOf({toStand, SectionSpec{}});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.shift));
        SectionSpec moved = toStand;
        moved.length = 1000 + c.shift;
        SectionSpec rest;
        // What the first section gains the second loses, which keeps the total at 2000 m. The
        // terminus therefore has to match in each case, even where the middle stop does not.
        rest.length = 1000 - c.shift;
        const RunResults current = ResultsOf({moved, rest});
        const results::RunComparison cmp = results::CompareRuns(current, kept);
        ASSERT_EQ(cmp.Stops.size(), 3u);
        EXPECT_EQ(cmp.Stops[1].KeptStop.has_value(), c.same);
        EXPECT_EQ(cmp.Stops[2].KeptStop, 2u);  // the terminus, 2000 m in both
    }
}

// A comparison needs a result on both sides, whichever is missing. A default RunResults stands for
// the run without one, and comparing a result with itself is allowed.
TEST(RunComparison, NoResultOnEitherSideComparesNothing) {
    const RunResults good = ResultsOf({SectionSpec{}});
    const RunResults none;
    EXPECT_FALSE(results::CompareRuns(good, none).HasResult);
    EXPECT_FALSE(results::CompareRuns(none, good).HasResult);
    EXPECT_TRUE(results::CompareRuns(good, good).HasResult);
}

// ---------------------------------------------------------------------------
// Texts

TEST(ResultsText, NumbersAsPeopleReadThem) {
    // The text is made while the table is filled, so the loop only compares strings and one table
    // can hold calls of different functions.
    struct Case {
        const char* name;
        std::string text, expected;
    };
    // Rounding comes before splitting and before the sign. 59.96 s becomes 60.0 and so 0:01:00.0,
    // not 0:00:60.0, and -0.04 becomes 0.0 without a minus. Hours do not wrap at a day: 100000 s
    // are 27 h, 46 min and 40 s. The group mark is the comma or the point that is not the decimal
    // separator, and text that does not read as a plain number with that separator passes through
    // unchanged.
    const Case cases[] = {
        {"clock of 0", results::FormatClock(0, '.'), "0:00:00.0"},
        {"clock of the example", results::FormatClock(1032.43605277978L, '.'), "0:17:12.4"},
        {"clock rounds before it splits", results::FormatClock(59.96L, '.'), "0:01:00.0"},
        {"clock past a day", results::FormatClock(100000, '.'), "27:46:40.0"},
        {"clock with a comma", results::FormatClock(130.257601351351L, ','), "0:02:10,3"},
        {"negative clock", results::FormatClock(-5, '.'), "-0:00:05.0"},
        {"negative clock that rounds to 0", results::FormatClock(-0.04L, '.'), "0:00:00.0"},
        {"clock of no number", results::FormatClock(NAN, '.'), "NAN"},
        {"km", results::FormatKm(14950, '.'), "14.950"},
        {"km rounded", results::FormatKm(1799.9996L, '.'), "1.800"},
        {"km grouped", results::FormatKm(1234567, '.'), "1,234.567"},
        {"km with a comma", results::FormatKm(1234567, ','), "1.234,567"},
        {"difference up", results::FormatDifference(12.44L, 1, "s", '.'), "+12.4 s"},
        {"difference down", results::FormatDifference(-12.46L, 1, "s", '.'), "-12.5 s"},
        {"difference that rounds to 0", results::FormatDifference(-0.04L, 1, "s", '.'), "0.0 s"},
        {"difference grouped", results::FormatDifference(1234.5L, 1, "s", ','), "+1.234,5 s"},
        {"count difference", results::FigureDifferenceText(results::FigureKind::Count, 1, '.'), "+1"},
        {"distance difference", results::FigureDifferenceText(results::FigureKind::Distance, -250, '.'), "-0.250 km"},
        {"speed", results::FigureText(results::FigureKind::Speed, 22.2L, '.'), "22.20 m/s"},
        {"distance", results::FigureText(results::FigureKind::Distance, 14950, '.'), "14.950 km"},
        {"duration", results::FigureText(results::FigureKind::Duration, 195, '.'), "0:03:15.0"},
        {"count", results::FigureText(results::FigureKind::Count, 4, '.'), "4"},
        {"grouping a whole number", results::GroupDigits("1234567", '.'), "1,234,567"},
        {"grouping three digits", results::GroupDigits("-999.5", '.'), "-999.5"},
        {"grouping a negative", results::GroupDigits("-1000", '.'), "-1,000"},
        {"no grouping of an exponent", results::GroupDigits("1E20", '.'), "1E20"},
        {"no grouping of a text", results::GroupDigits("INF", '.'), "INF"},
        {"no grouping with the other separator", results::GroupDigits("1234.5", ','), "1234.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
    }
}

// The example run lasts about 1032.436 s over 14950 m. The message repeats the value asked for and
// adds the bound it missed, rounded to one decimal.
TEST(ResultsText, QueriesOutsideTheRunSayWhere) {
    TableRows rows;
    ASSERT_TRUE(LoadInputs(kExampleRoute, rows));
    const StepRun run = plot::test::ComputedRun(rows);
    using results::QueryKind;
    struct Case {
        QueryKind kind;
        long double value;
        char separator;
        const char* text;
    };
    // A value needs its own decimals only where it has some: 5000 shows as "5,000" but 1032.5 as
    // "1,032.5", just past the end. NAN compares false with both bounds, so it is neither before
    // nor after the run and gets the message with the whole range.
    const Case cases[] = {
        {QueryKind::Time, 5000, '.', "5,000 s is after the end of the run (1,032.4 s)"},
        {QueryKind::Time, 5000, ',', "5.000 s is after the end of the run (1.032,4 s)"},
        {QueryKind::Time, 1032.5L, '.', "1,032.5 s is after the end of the run (1,032.4 s)"},
        {QueryKind::Time, -3, '.', "-3 s is before the start of the run (0.0 s)"},
        {QueryKind::Distance, 20000, '.', "20,000 m is after the end of the run (14,950.0 m)"},
        {QueryKind::Distance, -0.5L, '.', "-0.5 m is before the start of the run (0.0 m)"},
        {QueryKind::Distance, NAN, '.', "NAN m is not within the run (0.0 m to 14,950.0 m)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(results::OutsideRunText(c.kind, c.value, run.Route, c.separator), c.text);
    }
    // A route without sections has no bounds to name, so this has to be answered before the value
    // is looked at.
    EXPECT_EQ(results::OutsideRunText(QueryKind::Time, 5, Ttratte{}, '.'), "There is no run to query");
}

TEST(ResultsText, TimetableCellsAndCopiedRows) {
    SectionSpec endStop;
    endStop.endStop = 10;
    // The first section arrives at 70 s and waits 10 s; the second leaves at 80 s and arrives at
    // 150 s, which is 0:02:30.0.
    const RunResults r = ResultsOf({endStop, SectionSpec{}}, 0, {"A", "B"});
    ASSERT_EQ(r.Stops.size(), 3u);
    using Cells5 = std::array<std::string, 5>;
    // The cells are name, kilometres, arrival, departure and dwell. A missing time gives an empty
    // cell, so that the columns keep their places, and the dwell is in plain seconds and not in
    // clock form.
    EXPECT_EQ(results::StopCells(r.Stops[0], '.'), (Cells5{"Origin", "0.000", "", "0:00:00.0", "0.0"}));
    EXPECT_EQ(results::StopCells(r.Stops[1], '.'), (Cells5{"A/B", "1.000", "0:01:10.0", "0:01:20.0", "10.0"}));
    EXPECT_EQ(results::StopCells(r.Stops[2], ','), (Cells5{"Terminus", "2,000", "0:02:30,0", "", "0,0"}));

    // The rows come out in the order asked for, here the terminus before the origin. Index 7 lies
    // beyond the three stops and is skipped without leaving an empty line.
    const std::size_t rows[] = {2, 0, 7};
    EXPECT_EQ(results::StopsTabText(r, nullptr, rows, '.'),
              "Terminus\t2.000\t0:02:30.0\t\t0.0\nOrigin\t0.000\t\t0:00:00.0\t0.0\n");
    // Comparing a run with itself matches each stop, so the extra cell that a comparison adds to
    // the row holds 0.0 s.
    const results::RunComparison same = results::CompareRuns(r, r);
    const std::size_t one[] = {1};
    EXPECT_EQ(results::StopsTabText(r, &same, one, '.'), "A/B\t1.000\t0:01:10.0\t0:01:20.0\t10.0\t0.0 s\n");
}

// Checks the column layout character by character, since these texts are lined up with spaces and
// a changed width or label would shift them.
TEST(ResultsText, AlignedSummaryAndTimetable) {
    SectionSpec endStop;
    endStop.endStop = 10;
    const RunResults r = ResultsOf({endStop, SectionSpec{}});
    const std::string summary = results::SummaryText(r, nullptr, '.');
    // The inner find gives the first line end and the outer one the second; the + 1 keeps that
    // line end in the text. Only the first two lines are compared.
    EXPECT_EQ(summary.substr(0, summary.find('\n', summary.find('\n') + 1) + 1),
              "Running time                0:02:30.0\n"
              "Distance                     2.000 km\n");
    EXPECT_NE(summary.find("\nIntermediate stops                  1\n"), std::string::npos) << summary;
    // Empty times are filled with spaces to hold the columns, unlike in the tab-separated form,
    // where the tabs do this.
    EXPECT_EQ(results::StopsText(r, nullptr, '.'),
              "Stop      Chainage [km]    Arrival  Departure  Dwell [s]\n"
              "Origin            0.000             0:00:00.0        0.0\n"
              "T0/T1             1.000  0:01:10.0  0:01:20.0       10.0\n"
              "Terminus          2.000  0:02:30.0                   0.0\n");

    SectionSpec longer = endStop;
    // 12.4 s more than the 10 s in the other run. The arrival at T0/T1 is unchanged and only what
    // follows the stop is later: the terminus at 150 + 12.4 = 162.4 s, or 0:02:42.4.
    longer.endStop = 22.4L;
    const RunResults slower = ResultsOf({longer, SectionSpec{}});
    const results::RunComparison c = results::CompareRuns(slower, r);
    const std::string compared = results::SummaryText(slower, &c, '.');
    EXPECT_EQ(compared.substr(0, compared.find('\n', compared.find('\n') + 1) + 1),
              "                             This run   Kept run  Difference\n"
              "Running time                0:02:42.4  0:02:30.0     +12.4 s\n");
    EXPECT_EQ(results::StopsText(slower, &c, '.'),
              "Stop      Chainage [km]    Arrival  Departure  Dwell [s]  Arrival difference\n"
              "Origin            0.000             0:00:00.0        0.0\n"
              "T0/T1             1.000  0:01:10.0  0:01:32.4       22.4               0.0 s\n"
              "Terminus          2.000  0:02:42.4                   0.0             +12.4 s\n");
}

// The summary as the clipboard takes it: one figure a line, the cells apart
// by tabs, as shown; beside a kept run under a header line.
TEST(ResultsText, CopiedSummaryIsTabSeparated) {
    // Splits a text at its line feeds and drops them. A last piece without a line feed would be
    // lost, so the check at the end makes that a failure: from reaches the size of the text only
    // if it ends with one.
    const auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::size_t from = 0;
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
            out.push_back(text.substr(from, at - from));
            from = at + 1;
        }
        EXPECT_EQ(from, text.size()) << "the last line ends with LF";
        return out;
    };
    // One section: 70 s over 1000 m, 20 s accelerating to 20 m/s (200 m),
    // 30 s at it, 20 s braking; 1000 / 70 = 14.2857 m/s on average.
    const RunResults one = ResultsOf({SectionSpec{}});
    const std::vector<std::string> plain = lines(results::SummaryTabText(one, nullptr, '.'));
    // One line per figure, with no header when there is no kept run to compare with.
    ASSERT_EQ(plain.size(), results::SummaryFigures(one.Summary).size());
    // Each pair carries its own line number, so the list need not cover every line. A wrong number
    // cannot read past the end, because at() throws.
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {0, "Running time\t0:01:10.0"},
        {1, "Distance\t1.000 km"},
        {2, "Intermediate stops\t0"},
        {3, "Time standing\t0:00:00.0"},
        {4, "Time moving\t0:01:10.0"},
        {5, "Average speed\t14.29 m/s"},
        {7, "Top speed\t20.00 m/s"},
        {8, "Top speed first reached at\t0.200 km"},
        {9, "Time accelerating\t0:00:20.0"},
        {10, "Time cruising\t0:00:30.0"},
        {11, "Time braking\t0:00:20.0"},
    };
    for (const auto& [line, text] : expected) EXPECT_EQ(plain.at(line), text);
    // The decimal separator in use, the group mark with it.
    EXPECT_EQ(lines(results::SummaryTabText(one, nullptr, ',')).at(5), "Average speed\t14,29 m/s");

    // Beside a kept run 12.4 s faster: a header line, then four cells.
    SectionSpec endStop;
    endStop.endStop = 10;
    SectionSpec longer = endStop;
    longer.endStop = 22.4L;
    const RunResults kept = ResultsOf({endStop, SectionSpec{}});
    const RunResults slower = ResultsOf({longer, SectionSpec{}});
    const results::RunComparison c = results::CompareRuns(slower, kept);
    const std::vector<std::string> compared = lines(results::SummaryTabText(slower, &c, '.'));
    ASSERT_EQ(compared.size(), c.Figures.size() + 1);
    // The leading tab leaves the first cell empty, above the names of the quantities, so the
    // headings stand over their own columns when pasted.
    EXPECT_EQ(compared[0], "\tThis run\tKept run\tDifference");
    EXPECT_EQ(compared[1], "Running time\t0:02:42.4\t0:02:30.0\t+12.4 s");
    EXPECT_EQ(compared[2], "Distance\t2.000 km\t2.000 km\t0.000 km");

    // A speed jump's note follows the figures, a line of its own.
    RunResults jumped = one;
    // The jump is added to a finished result by hand, which tests the wording alone without
    // needing a route whose profile has one. The note rounds 8293.1 m to 8.293 km and gives both
    // speeds two decimals.
    jumped.SpeedJumps.push_back(results::SpeedJumpAt{"T8", "T9", 8293.1L, 8293.1L, 17.58L, 15.0L});
    const std::vector<std::string> noted = lines(results::SummaryTabText(jumped, nullptr, '.'));
    ASSERT_EQ(noted.size(), plain.size() + 1);
    EXPECT_EQ(noted.back(), "The profile holds a speed jump at 8.293 km (T8/T9): from 17.58 to 15.00 m/s");

    // No result: the line the summary shows.
    EXPECT_EQ(results::SummaryTabText(RunResults{}, nullptr, '.'), "The run has no result\n");
}

// ---------------------------------------------------------------------------
// CSV files

TEST(ResultsCsv, ReadBackToTheSectionsValues) {
    TableRows rows;
    ASSERT_TRUE(LoadInputs(kExampleRoute, rows));
    StepRun run = plot::test::ComputedRun(rows);
    // Set after the profile was computed and before the results are taken. The section distances
    // still count from the start of the route, so a chainage in the file is right only if this
    // value was added to them.
    run.Route.InitialChainage = 12345.678L;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < rows.size(); ++i) names.emplace_back(rows[i].Name);
    const RunResults r = ComputeRunResults(run, names);
    TempDir dir;
    results::WriteResultsCsvFiles(dir.path().string(), r);

    const Records stops = ParseCsv(ReadFile(dir.file(results::kStopsCsvFile)));
    // The header and six stops: the origin, four on the way and the terminus.
    ASSERT_EQ(stops.size(), 7u);
    EXPECT_EQ(stops[0], (std::vector<std::string>{"stop", "chainage_m", "arrival_s", "departure_s", "dwell_s"}));
    // The section before and after every stop, -1 for none.
    const int sections[6][2] = {{-1, 0}, {1, 2}, {4, 5}, {7, 8}, {10, 11}, {13, -1}};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE("stop " + std::to_string(i));
        const auto& rec = stops[i + 1];
        ASSERT_EQ(rec.size(), 5u);
        const int before = sections[i][0], after = sections[i][1];
        EXPECT_EQ(rec[0], r.Stops[i].Name);
        // The origin has no section before it and takes the start of the first one; any other stop
        // lies at the end of the section before it.
        ExpectCell(rec[1], run.Route.InitialChainage + (before < 0 ? run.Route[0].S0 : run.Route[before].S3));
        if (before < 0) {
            EXPECT_EQ(rec[2], "");
        } else {
            ExpectCell(rec[2], run.Route[before].T3);
        }
        if (after < 0) {
            EXPECT_EQ(rec[3], "");
        } else {
            ExpectCell(rec[3], run.Route[after].T0);
        }
        // The origin dwells from the start of its section to the departure, the terminus from the
        // arrival to the end of its section. A stop between two sections spans both, from the
        // arrival in one to the departure in the next, so an end stop and a following initial stop
        // are counted together.
        const long double dwell = before < 0  ? run.Route[0].T0 - run.Route[0].Ti
                                  : after < 0 ? run.Route[before].Tf - run.Route[before].T3
                                              : run.Route[after].T0 - run.Route[before].T3;
        ExpectCell(rec[4], dwell);
    }

    const Records summary = ParseCsv(ReadFile(dir.file(results::kSummaryCsvFile)));
    const auto figures = results::SummaryFigures(r.Summary);
    // The file holds a header and then the same figures in the same order as SummaryFigures, so
    // row i + 1 belongs to figure i.
    ASSERT_EQ(summary.size(), figures.size() + 1);
    EXPECT_EQ(summary[0], (std::vector<std::string>{"quantity", "value", "unit"}));
    for (std::size_t i = 0; i < figures.size(); ++i) {
        SCOPED_TRACE(figures[i].Quantity);
        ASSERT_EQ(summary[i + 1].size(), 3u);
        EXPECT_EQ(summary[i + 1][0], figures[i].Quantity);
        ExpectCell(summary[i + 1][1], figures[i].Value);
        EXPECT_EQ(summary[i + 1][2], figures[i].Unit);
    }
    ExpectCell(summary[1][1], run.Route[13].T3);  // running_time: up to the arrival at the terminus
    // Compared as text: a count is written as a whole number without decimals.
    EXPECT_EQ(summary[3][1], "4");                // intermediate_stops
    // The dwell at the terminus has a row of its own, after the others.
    ASSERT_EQ(summary.back().size(), 3u);
    EXPECT_EQ(summary.back()[0], "final_dwell");
    ExpectCell(summary.back()[1], run.Route[13].Tf - run.Route[13].T3);
    EXPECT_EQ(summary.back()[2], "s");
}

// Without a result both files are still written, so a reader finds the usual columns with no rows
// below them. The header constants carry no line end of their own; the writer adds CR LF.
TEST(ResultsCsv, NoResultWritesTheHeadersAlone) {
    TempDir dir;
    results::WriteResultsCsvFiles(dir.path().string(), RunResults{});
    EXPECT_EQ(ReadFile(dir.file(results::kStopsCsvFile)), std::string(results::kStopsCsvHeader) + "\r\n");
    EXPECT_EQ(ReadFile(dir.file(results::kSummaryCsvFile)), std::string(results::kSummaryCsvHeader) + "\r\n");
}

TEST(ResultsCsv, StopNamesThatLookLikeFormulasStayText) {
    SectionSpec toStand;
    toStand.vexit = 0;
    // The names give the middle stop a text that begins with an equals sign and holds both quotes
    // and a comma, and the initial chainage gives the origin a cell that begins with a minus.
    const RunResults r = ResultsOf({toStand, SectionSpec{}}, -500, {"=HYPERLINK(\"x\")", "B,C"});
    TempDir dir;
    results::WriteStopsCsv(dir.file("s.csv"), r);
    const Records stops = ParseCsv(ReadFile(dir.file("s.csv")));
    ASSERT_EQ(stops.size(), 4u);
    // The apostrophe in front makes a spreadsheet take the cell as text and not as a formula. The
    // quotes and the comma come back unchanged and within one cell, which shows that the field was
    // quoted when written.
    EXPECT_EQ(stops[2][0], "'=HYPERLINK(\"x\")/B,C");
    // The apostrophe is for names only. In front of a number it would turn the chainage into text
    // that no longer reads back as a value.
    EXPECT_EQ(stops[1][1], "-500");  // a number keeps its sign
}

}  // namespace
}  // namespace vantrel::test
