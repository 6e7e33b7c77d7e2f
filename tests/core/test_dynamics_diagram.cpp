// The tractive effort diagram: balancing speeds solved by hand (a constant
// force against the air resistance, a falling force against a constant
// resistance, a climb the train cannot start on, a train that reaches its
// limit), the curves at the diagram's speeds, and the route's steepest
// gradients read from the table.

#include <gtest/gtest.h>

#include <cmath>

#include "dynamics/TractionDiagram.h"

namespace vantrel::dynamics {
namespace {

// A traction unit alone: resistance only from its air term,
// F_R = k (v + Δv)² with k = f_t2/1000 · m · g / v00².
Train AirOnly(long double force) {
    Train t;
    t.Mass = t.EmptyMass = t.TractionMass = t.TractionDrivingMass = 100000;
    t.TractionAirResistance = 4;
    t.SpeedLimit = 100;
    t.TractiveEffort = {{0, force}};
    return t;
}

long double AirK(const Train& t) {
    return t.TractionAirResistance / 1000 * t.TractionMass * kGravity / (kReferenceSpeed * kReferenceSpeed);
}

TEST(BalancingSpeed, ConstantForceAgainstAirOnTheLevelAndOnAClimb) {
    const Train t = AirOnly(20000);
    const long double k = AirK(t);
    const auto level = BalancingSpeed(t, 0);
    ASSERT_TRUE(level.has_value());
    EXPECT_NEAR(static_cast<double>(*level), static_cast<double>(sqrtl(20000 / k) - kAirSpeedOffset), 1e-9);
    const long double grade = 10;  // ‰: 10/1000 · m · g more
    const auto climb = BalancingSpeed(t, grade);
    ASSERT_TRUE(climb.has_value());
    const long double g = grade / 1000 * t.Mass * kGravity;
    EXPECT_NEAR(static_cast<double>(*climb), static_cast<double>(sqrtl((20000 - g) / k) - kAirSpeedOffset), 1e-9);
    EXPECT_LT(*climb, *level);
}

TEST(BalancingSpeed, AFallingForceAgainstAConstantResistance) {
    Train t;
    t.Mass = t.EmptyMass = t.TractionMass = t.TractionDrivingMass = 50000;
    t.TractionBaseResistance = 20;  // C0 = 0.02 · m · g
    t.SpeedLimit = 60;
    t.TractiveEffort = {{0, 30000}, {40, 2000}};
    const long double c0 = 0.02L * 50000 * kGravity;  // 9806.65 N
    const auto v = BalancingSpeed(t, 0);
    ASSERT_TRUE(v.has_value());
    // 30000 − 700 v = C0
    EXPECT_NEAR(static_cast<double>(*v), static_cast<double>((30000 - c0) / 700), 1e-9);
}

TEST(BalancingSpeed, NoneAtTheLimitAndZeroWhereTheTrainCannotStart) {
    const Train t = AirOnly(20000);
    Train fast = t;
    fast.SpeedLimit = 10;  // F still above F_R at 10 m/s
    EXPECT_FALSE(BalancingSpeed(fast, 0).has_value());
    // 25 ‰ of 100 t is 24.5 kN, more than the 20 kN the unit pulls.
    const auto stuck = BalancingSpeed(t, 25);
    ASSERT_TRUE(stuck.has_value());
    EXPECT_EQ(*stuck, 0);
    // Downhill the gradient pushes: the balancing speed is higher than on
    // the level.
    EXPECT_GT(*BalancingSpeed(t, -5), *BalancingSpeed(t, 0));
}

TEST(TractionDiagram, CurvesAtTheDiagramsSpeedsWithTheTablesCorners) {
    Train t = AirOnly(20000);
    t.TractiveEffort = {{0, 20000}, {12.5L, 20000}, {30, 8000}};
    t.SpeedLimit = 40;
    const TractionDiagram d = MakeTractionDiagram(t, 12.0L, -8.0L, 9);
    ASSERT_GE(d.Speed.size(), 9u);
    EXPECT_EQ(d.Speed.front(), 0);
    EXPECT_EQ(d.Speed.back(), 40);
    for (std::size_t i = 1; i < d.Speed.size(); ++i) EXPECT_LT(d.Speed[i - 1], d.Speed[i]);
    // The corner at 12.5 m/s (not on the 5 m/s grid) is among the speeds.
    EXPECT_NE(std::find(d.Speed.begin(), d.Speed.end(), 12.5L), d.Speed.end());
    ASSERT_EQ(d.Resistance.size(), 3u);
    EXPECT_EQ(d.Resistance[0].Gradient, 0);
    EXPECT_EQ(d.Resistance[1].Gradient, 12);
    EXPECT_EQ(d.Resistance[2].Gradient, -8);
    for (std::size_t i = 0; i < d.Speed.size(); ++i) {
        const long double v = d.Speed[i];
        EXPECT_EQ(d.Tractive[i], t.MaxTractiveEffort(v));
        const long double air = AirK(t) * (v + kAirSpeedOffset) * (v + kAirSpeedOffset);
        EXPECT_NEAR(static_cast<double>(d.Resistance[0].Force[i]), static_cast<double>(air), 1e-6);
        EXPECT_NEAR(static_cast<double>(d.Resistance[1].Force[i] - d.Resistance[0].Force[i]),
                    static_cast<double>(0.012L * t.Mass * kGravity), 1e-6);
    }
    EXPECT_EQ(d.Resistance[0].Balancing, BalancingSpeed(t, 0));
    // A climb below 0 or a descent above 0 is no curve.
    EXPECT_EQ(MakeTractionDiagram(t, -3.0L, 4.0L).Resistance.size(), 1u);
    EXPECT_EQ(MakeTractionDiagram(t, std::nullopt, std::nullopt).Resistance.size(), 1u);
}

TEST(SteepestGradients, TheLargestClimbAndTheSteepestDescentOfTheTable) {
    const std::vector<std::string> ten(10, "1");
    auto row = [&](const char* gradient) {
        TableRow r{"T", ten};
        if (gradient != nullptr) r.Cells.push_back(gradient);
        return r;
    };
    struct Case {
        std::vector<TableRow> rows;
        char separator;
        std::optional<long double> climb, descent;
    };
    const Case cases[] = {
        {{row("3"), row("12.5"), row("-4"), row("-9"), row("0")}, '.', 12.5L, -9.0L},
        {{row(nullptr), row("")}, '.', std::nullopt, std::nullopt},
        {{row("7,5"), row("-2,5")}, ',', 7.5L, -2.5L},
        {{row("steep"), row("2")}, '.', 2.0L, std::nullopt},
        {{row("-1"), row("-1.5")}, '.', std::nullopt, -1.5L},
    };
    for (const Case& c : cases) {
        const SteepestGradients s = FindSteepestGradients(TableRows(c.rows), c.separator);
        EXPECT_EQ(s.Climb, c.climb);
        EXPECT_EQ(s.Descent, c.descent);
    }
}

}  // namespace
}  // namespace vantrel::dynamics
