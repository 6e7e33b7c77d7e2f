// What the plot reads of a dynamics run for the line profile and the curves
// by regime: a train pulling a constant force without resistance powers,
// holds and brakes at closed-form times, and the regime curves follow them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "plot/LineProfile.h"
#include "run/Run.h"
#include "run/RunPlot.h"
#include "tests/core/DynamicsTestSupport.h"
#include "tests/core/TestSupport.h"

namespace vantrel {
namespace {

// 1000 m at a limit of 20 m/s, braking at 1 m/s², 0.5 m/s² from the train:
// powering 0-40 s (to 400 m); before a section of 10 m/s it brakes from 20
// to 10 m/s over (20² - 10²) / 2 = 150 m, so it holds from 400 to 850 m,
// 22.5 s, and brakes from 62.5 s.
RunOptions ConstantForce() {
    RunOptions o;
    o.Step = "10";
    o.Train = std::make_shared<const dynamics::Train>(dynamics::testing::ConstantForceTrain(100000, 50000));
    return o;
}

TEST(RunPlotRegimes, ADynamicsRunGivesItsRegimesAndGradients) {
    const TableRows rows{{"T0", {"1000", "-1", "-1", "-1", "20", "-1", "0", "0", "-1", "0"}},
                         {"T1", {"500", "-1", "-1", "-1", "10", "-1", "0", "0", "-1", "0", "-4"}}};
    test::RecordingSink messages;
    const auto run = BuildRun(rows, ConstantForce(), messages);
    ASSERT_NE(run->Dynamics(), nullptr);
    ASSERT_TRUE(run->Complete()) << run->Dynamics()->Error;
    EXPECT_EQ(SectionGradients(*run), (std::vector<long double>{0.0L, -4.0L}));

    const std::vector<plot::RegimeStretch> stretches = RegimeStretches(*run);
    ASSERT_FALSE(stretches.empty());
    EXPECT_EQ(stretches.front().Regime, plot::DrivingRegime::Powering);
    EXPECT_NEAR(static_cast<double>(stretches.front().T1), 40.0, 1e-9);
    // The first section's curve drawn by regime: powering to (40 s, 20 m/s),
    // holding to 62.5 s, braking after.
    plot::Scene scene;
    plot::PlotExtents extents;
    extents.PlotSpeedMax = 25.0L;
    const plot::SceneObject& group =
        plot::DrawRegimeCurves(scene, RegimePoints(*run), stretches, extents, plot::DistanceMapping{}, true);
    ASSERT_GE(group.ChildCount(), 6);
    const plot::SceneObject& powering = group.Child(0);
    const plot::SceneObject& holding = group.Child(2);
    const plot::SceneObject& braking = group.Child(4);
    EXPECT_EQ(powering.Color(), plot::kPoweringColor);
    EXPECT_EQ(holding.Color(), plot::kHoldingColor);
    EXPECT_EQ(braking.Color(), plot::kBrakingColor);
    EXPECT_FLOAT_EQ(powering.Nodes().front().X, 0.0f);
    EXPECT_FLOAT_EQ(powering.Nodes().back().X, 40.0f);
    EXPECT_FLOAT_EQ(powering.Nodes().back().Y, 20.0f);
    EXPECT_FLOAT_EQ(holding.Nodes().front().X, 40.0f);
    EXPECT_FLOAT_EQ(holding.Nodes().back().X, 62.5f);
    EXPECT_FLOAT_EQ(braking.Nodes().front().X, 62.5f);
    // Its distance curve: powering ends at 400 m, on the upper diagram's base 50.
    EXPECT_FLOAT_EQ(group.Child(1).Nodes().back().X, 400.0f);
    EXPECT_FLOAT_EQ(group.Child(1).Nodes().back().Y, 70.0f);
}

// Braking is a straight line against time but not against distance: on the
// distance diagram the braking line follows the sampled curve, v(s) =
// sqrt(20² - 2 (s - 850)) from 850 to 1000 m, not the chord of its ends.
TEST(RunPlotRegimes, TheDistanceDiagramsLinesFollowTheSampledCurve) {
    const TableRows rows{{"T0", {"1000", "-1", "-1", "-1", "20", "-1", "0", "0", "-1", "0"}},
                         {"T1", {"500", "-1", "-1", "-1", "10", "-1", "0", "0", "-1", "0", "-4"}}};
    test::RecordingSink messages;
    const auto run = BuildRun(rows, ConstantForce(), messages);
    ASSERT_TRUE(run->Complete());
    plot::Scene scene;
    plot::PlotExtents extents;
    extents.PlotSpeedMax = 25.0L;  // the distance diagram's base at 50
    const plot::SceneObject& group = plot::DrawRegimeCurves(scene, RegimePoints(*run), RegimeStretches(*run), extents,
                                                            plot::DistanceMapping{}, true, RegimeSamplesOf(*run));
    ASSERT_GE(group.ChildCount(), 6);
    const plot::SceneObject& braking = group.Child(5);
    EXPECT_EQ(braking.Color(), plot::kBrakingColor);
    // Its ends, and every 10 m sample between them on the curve.
    ASSERT_EQ(braking.Nodes().size(), 2u + 14u);
    EXPECT_FLOAT_EQ(braking.Nodes().front().X, 850.0f);
    EXPECT_FLOAT_EQ(braking.Nodes().back().X, 1000.0f);
    for (const auto& node : braking.Nodes()) {
        const double s = node.X;
        EXPECT_NEAR(node.Y, 50.0 + std::sqrt(400.0 - 2.0 * (s - 850.0)), 1e-4) << "at " << s << " m";
    }
    // The time diagram's braking line stays the straight line of its ends.
    EXPECT_EQ(group.Child(4).Nodes().size(), 2u);
    // Without samples the distance line is the chord, as before.
    const plot::SceneObject& chords =
        plot::DrawRegimeCurves(scene, RegimePoints(*run), RegimeStretches(*run), extents, plot::DistanceMapping{}, true);
    EXPECT_EQ(chords.Child(5).Nodes().size(), 2u);
}

TEST(RunPlotRegimes, AKinematicRunHasNone) {
    const TableRows rows{{"T0", {"1000", "1", "-1", "-1", "20", "-1", "0", "0", "-1", "0", "5"}}};
    test::RecordingSink messages;
    RunOptions o;
    o.Step = "10";
    const auto run = BuildRun(rows, o, messages);
    ASSERT_TRUE(run->Complete());
    EXPECT_TRUE(SectionGradients(*run).empty());
    EXPECT_TRUE(RegimeStretches(*run).empty());
    EXPECT_TRUE(RegimePoints(*run).empty());
}

}  // namespace
}  // namespace vantrel
