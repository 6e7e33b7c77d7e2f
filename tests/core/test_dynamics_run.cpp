// The dynamics mode as a way to build the run: a train that pulls a constant
// force without resistance accelerates at F/m, so its run has the closed form
// of constant acceleration, and everything the run gives (sections, queries,
// break points, sample rows kept or swept, summary, energy) is checked
// against it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/Errors.h"
#include "results/PointsOfInterest.h"
#include "results/RunResults.h"
#include "run/Run.h"
#include "tests/core/DynamicsTestSupport.h"
#include "tests/core/TestSupport.h"

namespace vantrel {
namespace {

constexpr long double kMass = 100000;  // kg
constexpr long double kForce = 50000;  // N: 0.5 m/s²

// One section of 1000 m, limit 20 m/s, braking at 1 m/s²: powering 40 s over
// 400 m, holding 20 s over 400 m, braking 20 s over 200 m.
const TableRows kRows{{"T0", {"1000", "-1", "-1", "-1", "20", "-1", "0", "0", "-1", "0"}}};

RunOptions DynamicsOptions(bool keep = true) {
    RunOptions o;
    o.Step = "7";
    o.KeepSamples = keep;
    o.Train = std::make_shared<const dynamics::Train>(dynamics::testing::ConstantForceTrain(kMass, kForce));
    return o;
}

void ExpectNear(long double actual, long double expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_LE(std::fabs(actual - expected), 1e-9L * std::max<long double>(1, std::fabs(expected)))
        << static_cast<double>(actual) << " vs " << static_cast<double>(expected);
}

class SampleCollector : public ISampleRowSink {
public:
    void AddRows(std::span<const SampleRow> rows) override { all.insert(all.end(), rows.begin(), rows.end()); }
    std::vector<SampleRow> all;
};

TEST(DynamicsRun, TheSectionsHoldTheRunOfConstantAcceleration) {
    test::RecordingSink messages;
    const auto run = BuildRun(kRows, DynamicsOptions(), messages);
    ASSERT_TRUE(run->Complete());
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_NE(run->Dynamics(), nullptr);
    EXPECT_TRUE(run->Dynamics()->Error.empty());
    ASSERT_EQ(run->Route.Count(), 1);
    const Ttratta& s = run->Route[0];
    ExpectNear(s.Vinit, 0, "Vinit");
    ExpectNear(s.Vmax, 20, "Vmax");
    ExpectNear(s.Vexit, 0, "Vexit");
    ExpectNear(s.T0, 0, "T0");
    ExpectNear(s.T1, 40, "T1: powering ends");
    ExpectNear(s.S1, 400, "S1");
    ExpectNear(s.T2, 60, "T2: braking starts");
    ExpectNear(s.S2, 800, "S2");
    ExpectNear(s.T3, 80, "T3");
    ExpectNear(s.S3, 1000, "S3");
    ExpectNear(s.Length, 1000, "the table's length kept");
    // Break points: start and end of the run, the regimes' changes.
    ASSERT_GE(run->CurveTime.size(), 4u);
    ExpectNear(run->CurveTime.front(), 0, "first point");
    ExpectNear(run->CurveTime.back(), 80, "last point");
    ExpectNear(run->CurveSpace.back(), 1000, "last point's distance");
}

TEST(DynamicsRun, QueriesAreTheProfilesAnswers) {
    test::RecordingSink messages;
    const auto run = BuildRun(kRows, DynamicsOptions(), messages);
    struct Case {
        long double distance, time, speed;
        int phase;
    };
    const Case cases[] = {
        {25, 10, 5, 1},                 // powering: s = a t²/2
        {500, 45, 20, 2},               // holding
        {1000 - 50, 70, 10, 3},         // braking: 10 s before the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.distance));
        const PointAnswer byDistance = run->FindByDistance(c.distance);
        ASSERT_TRUE(byDistance.Found);
        EXPECT_EQ(byDistance.Section, 0);
        EXPECT_EQ(byDistance.Phase, c.phase);
        ExpectNear(byDistance.Value, c.time, "time at the distance");
        ExpectNear(byDistance.Speed, c.speed, "speed at the distance");
        const PointAnswer byTime = run->FindByTime(c.time);
        ASSERT_TRUE(byTime.Found);
        ExpectNear(byTime.Value, c.distance, "distance at the time");
        ExpectNear(byTime.Speed, c.speed, "speed at the time");
    }
    EXPECT_FALSE(run->FindByDistance(1000.5L).Found);
    EXPECT_FALSE(run->FindByTime(80.5L).Found);
}

TEST(DynamicsRun, SampleRowsAreTheSameKeptOrSweptAndFollowTheCurve) {
    test::RecordingSink messages;
    const auto kept = BuildRun(kRows, DynamicsOptions(true), messages);
    const auto swept = BuildRun(kRows, DynamicsOptions(false), messages);
    ASSERT_TRUE(kept->Complete() && swept->Complete());
    EXPECT_TRUE(swept->SampleSpace.empty());
    SampleCollector a, b;
    kept->FeedSamples(a);
    swept->FeedSamples(b);
    ASSERT_EQ(a.all.size(), b.all.size());
    ASSERT_EQ(a.all.size(), kept->SampleSpace.size());
    std::size_t samplesAtStep = 0;
    for (std::size_t i = 0; i < a.all.size(); ++i) {
        EXPECT_EQ(a.all[i].Space, b.all[i].Space);
        EXPECT_EQ(a.all[i].Speed, b.all[i].Speed);
        EXPECT_EQ(a.all[i].Time, b.all[i].Time);
        if (i > 0) {
            EXPECT_GE(a.all[i].Space, a.all[i - 1].Space);
        }
        const long double d = a.all[i].Space;
        if (std::fmod(d, 7.0L) == 0) ++samplesAtStep;
        // Speed by the closed form at that distance.
        const long double v = d <= 400 ? std::sqrt(2 * 0.5L * d) : d <= 800 ? 20 : std::sqrt(2 * 1.0L * (1000 - d));
        ExpectNear(a.all[i].Speed, v, "speed of a row");
    }
    // 0, 7, ..., 994 and the end (1000) cut to the route: 143 + 1 samples.
    EXPECT_GE(samplesAtStep, 143u);
}

TEST(DynamicsRun, TheSummaryHasTheRegimesTimesAndTheEnergy) {
    test::RecordingSink messages;
    const auto run = BuildRun(kRows, DynamicsOptions(), messages);
    const results::RunResults r = results::ComputeRunResults(*run, std::vector<std::string>{"T0"});
    ASSERT_TRUE(r.HasResult);
    ASSERT_TRUE(r.Summary.Dynamics);
    ExpectNear(r.Summary.Dynamics->TimePowering, 40, "powering");
    ExpectNear(r.Summary.Dynamics->TimeHolding, 20, "holding: no resistance, no traction");
    ExpectNear(r.Summary.Dynamics->TimeBraking, 20, "braking");
    // F over the 400 m of powering; holding without resistance takes none.
    ExpectNear(r.Summary.Dynamics->TractionEnergy, kForce * 400 / 3.6e6L, "energy, kWh");
    ExpectNear(r.Summary.Dynamics->EnergyPerKilometre, kForce * 400 / 3.6e6L, "per km of a 1 km route");
    ExpectNear(r.Summary.TopSpeedChainage, 400, "where 20 m/s is first reached");
    std::vector<std::string> quantities;
    for (const results::SummaryFigure& f : results::SummaryFigures(r.Summary)) quantities.emplace_back(f.Quantity);
    const std::vector<std::string> expected{"running_time",  "distance",      "intermediate_stops",
                                            "time_standing", "time_moving",   "average_speed",
                                            "average_moving_speed", "top_speed", "top_speed_chainage",
                                            "time_powering", "time_holding",  "time_braking",
                                            "final_dwell",   "traction_energy", "traction_energy_per_km"};
    EXPECT_EQ(quantities, expected);
    // A kinematic run beside it compares the figures both have.
    RunOptions kinematic;
    kinematic.Step = "7";
    const TableRows table{{"T0", {"1000", "0.5", "-1", "-1", "20", "-1", "0", "0", "-1", "0"}}};
    const results::RunResults k = results::ComputeRunResults(*BuildRun(table, kinematic, messages), {});
    EXPECT_FALSE(k.Summary.Dynamics);
    const results::RunComparison c = results::CompareRuns(r, k);
    ASSERT_TRUE(c.HasResult);
    ASSERT_EQ(c.Figures.size(), 11u);  // all but the regimes' powering and holding and the energies
    for (const auto& f : c.Figures) EXPECT_EQ(std::string(f.Current.Quantity), f.Kept.Quantity);
    // The same acceleration gives the same run: the running time does not differ.
    EXPECT_LE(std::fabs(c.Figures[0].Difference), 1e-9L);
}

TEST(DynamicsRun, ARefusedProfileEndsTheRunIncompleteWithItsMessage) {
    // A climb of 60 permille: 0.5 m/s² of traction against 0.59 of gradient.
    const TableRows steep{{"T0", {"1000", "-1", "-1", "-1", "20", "-1", "0", "0", "-1", "0", "60"}}};
    test::RecordingSink messages;
    const auto run = BuildRun(steep, DynamicsOptions(), messages);
    EXPECT_FALSE(run->Complete());
    EXPECT_FALSE(run->ProfileComplete);
    ASSERT_NE(run->Dynamics(), nullptr);
    EXPECT_NE(run->Dynamics()->Error.find("T0"), std::string::npos) << run->Dynamics()->Error;
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], run->Dynamics()->Error);
    EXPECT_FALSE(run->FindByDistance(10).Found);
}

TEST(DynamicsRun, ATableOfNoRowsIsAnErrorOnlyWhenItIsToBeSampled) {
    test::RecordingSink messages;
    EXPECT_THROW(BuildRun(TableRows{}, DynamicsOptions(), messages), ListIndexError);
    RunOptions unsampled = DynamicsOptions();
    unsampled.SampleTable = false;
    const auto run = BuildRun(TableRows{}, unsampled, messages);
    EXPECT_TRUE(run->Complete());
    EXPECT_EQ(run->Route.Count(), 0);
    EXPECT_FALSE(results::ComputeRunResults(*run, {}).HasResult);
    // As the kinematic mode builds it.
    RunOptions kinematic;
    kinematic.SampleTable = false;
    EXPECT_EQ(BuildRun(TableRows{}, kinematic, messages)->Complete(), run->Complete());
}

TEST(DynamicsRun, AGradientThatIsNoNumberNamesItsCell) {
    const TableRows bad{{"T0", {"1000", "-1", "-1", "-1", "20", "-1", "0", "0", "-1", "0", "steep"}}};
    test::RecordingSink messages;
    try {
        BuildRun(bad, DynamicsOptions(), messages);
        ADD_FAILURE() << "built without error";
    } catch (const CellConversionError& e) {
        EXPECT_EQ(e.Cell().Column, 10);
        EXPECT_EQ(std::string(e.what()), "'steep' is not a valid floating point value");
    }
}

TEST(DynamicsRun, PointsOfInterestArePassedByTheFrontOrTheRear) {
    test::RecordingSink messages;
    RunOptions options = DynamicsOptions();
    auto train = dynamics::testing::ConstantForceTrain(kMass, kForce, 100);
    options.Train = std::make_shared<const dynamics::Train>(train);
    const auto run = BuildRun(kRows, options, messages);
    ASSERT_TRUE(run->Complete());
    dynamics::RunningPath path;
    path.Rows = {{5000, 20, 0}, {6000, 20, 0}};  // distances from the first station, 5000
    path.Points = {{5025, "front at 25 m", false}, {5400, "rear at 400 m", true}, {5950, "rear past the end", true}};
    const std::vector<results::PointPassing> points = results::PassPoints(*run, path, train.Length);
    ASSERT_EQ(points.size(), 3u);
    ExpectNear(points[0].Chainage, 25, "chainage from the first station");
    ASSERT_TRUE(points[0].Time);
    ExpectNear(*points[0].Time, 10, "front at 25 m after 10 s");
    // The rear at 400 m: the front at 500 m, holding since 400 m.
    ASSERT_TRUE(points[1].Time);
    ExpectNear(*points[1].Time, 45, "rear at 400 m");
    ExpectNear(*points[1].Speed, 20, "at 20 m/s");
    EXPECT_FALSE(points[2].Time);  // the rear never gets there
    EXPECT_EQ(results::PointCells(points[2], '.')[3], "");
    EXPECT_EQ(results::PointCells(points[1], '.')[1], "rear");
}

}  // namespace
}  // namespace vantrel
