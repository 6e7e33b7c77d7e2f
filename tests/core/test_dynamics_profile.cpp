// The dynamics profile on cases solved by hand: a quadratic resistance with
// closed-form time and distance, the approach to a balancing speed, limits
// and the train's length, braking across sections, stops, the acceleration
// cap, climbs the train cannot or can just cross, and the errors.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DynamicsTestSupport.h"
#include "dynamics/Profile.h"

namespace vantrel::dynamics {
namespace {

using testing::ConstantForceTrain;
using testing::QuadraticTrain;
using testing::Section;

void ExpectRel(long double expected, long double actual, long double tolerance, const std::string& what) {
    EXPECT_LE(fabsl(expected - actual), tolerance * std::max(1.0L, fabsl(expected)))
        << what << ": expected " << static_cast<double>(expected) << ", got " << static_cast<double>(actual);
}

// ---- a = A - k v²: t = atanh(v/vb)/(k vb), x = -ln(1 - v²/vb²)/(2k) -------

struct QuadraticCase {
    const char* name;
    long double mass, force, airPermille, xi, gradient, limit;
};

class QuadraticResistance : public ::testing::TestWithParam<QuadraticCase> {};

TEST_P(QuadraticResistance, AcceleratesAsTheClosedFormSays) {
    const QuadraticCase& c = GetParam();
    const Train train = QuadraticTrain(c.mass, c.force, c.airPermille, c.xi);
    const long double mxi = c.mass * c.xi;
    const long double A = (c.force - c.gradient / 1000 * c.mass * kGravity) / mxi;
    const long double k = c.mass * kGravity * c.airPermille / 1000 / (kReferenceSpeed * kReferenceSpeed) / mxi;
    const long double vb = sqrtl(A / k);
    ASSERT_LT(c.limit, vb);
    const DynamicsProfile p = ComputeDynamicsProfile({Section("T1", 30000, c.limit, -0.5L, c.gradient)}, train);
    auto xAt = [&](long double v) { return -log1pl(-v * v / (vb * vb)) / (2 * k); };
    auto tAt = [&](long double v) { return atanhl(v / vb) / (k * vb); };
    const DynamicsSectionResult& r = p.Sections().at(0);
    ExpectRel(xAt(c.limit), r.S1, 1e-12L, "end of powering");
    ExpectRel(tAt(c.limit), r.T1, 1e-12L, "time at the limit");
    for (int q = 1; q < 20; ++q) {
        const long double v = c.limit * q / 20;
        const ProfileState st = p.AtDistance(xAt(v));
        ASSERT_TRUE(st.Found);
        EXPECT_EQ(1, st.Phase);
        ExpectRel(v, st.Speed, 1e-12L, "speed at distance");
        ExpectRel(tAt(v), st.Value, 1e-12L, "time at distance");
        const ProfileState byTime = p.AtTime(tAt(v));
        ExpectRel(v, byTime.Speed, 1e-12L, "speed at time");
        ExpectRel(xAt(v), byTime.Value, 1e-12L, "distance at time");
    }
    // Traction: the force over the powering stretch, then the resistance
    // at the limit (when the line does not pull the train by itself).
    const long double holdForce = std::max(0.0L, mxi * k * c.limit * c.limit + c.gradient / 1000 * c.mass * kGravity);
    const long double expected = c.force * r.S1 + holdForce * (r.S2 - r.S1);
    ExpectRel(expected, r.TractionEnergy, 1e-12L, "traction energy");
    ExpectRel(expected, p.TractionEnergy(), 1e-12L, "run's traction energy");
    // Braking at the end: v² linear at 0.5 m/s² down to 0.
    ExpectRel(30000 - c.limit * c.limit / (2 * 0.5L), r.S2, 1e-12L, "start of braking");
}

INSTANTIATE_TEST_SUITE_P(Cases, QuadraticResistance,
                         ::testing::Values(QuadraticCase{"level", 500000, 250000, 5, 1, 0, 40},
                                           QuadraticCase{"climb", 800000, 300000, 3, 1.06L, 12, 25},
                                           QuadraticCase{"descent", 400000, 100000, 8, 1.09L, -6, 35}),
                         [](const ::testing::TestParamInfo<QuadraticCase>& param) {
                             return std::string(param.param.name);
                         });

// A long climb: the speed converges to the balancing speed, where F_max = F_R.
TEST(DynamicsBalancing, LongClimbConvergesToTheBalancingSpeed) {
    const long double mass = 600000, force = 180000, air = 4, gradient = 15;
    const Train train = QuadraticTrain(mass, force, air);
    const long double A = (force - gradient / 1000 * mass * kGravity) / mass;
    const long double k = kGravity * air / 1000 / (kReferenceSpeed * kReferenceSpeed);
    const long double vb = sqrtl(A / k);
    const DynamicsProfile p = ComputeDynamicsProfile({Section("T1", 250000, 60, -0.5L, gradient)}, train);
    // v(x) = vb y, y = sqrt(1 - e^(-2kx)); t(x) = (ln(1 + y) + k x) / (k vb).
    for (long double x : {100.0L, 1000.0L, 5000.0L, 30000.0L, 150000.0L, 235000.0L, 246000.0L}) {
        const long double eps = expl(-2 * k * x), y = sqrtl(1 - eps);
        const ProfileState st = p.AtDistance(x);
        ASSERT_TRUE(st.Found);
        EXPECT_EQ(1, st.Phase) << static_cast<double>(x);
        ExpectRel(vb * y, st.Speed, 1e-9L, "speed on the climb");
        ExpectRel((log1pl(y) + k * x) / (k * vb), st.Value, 1e-9L, "time on the climb");
    }
    const DynamicsSectionResult& r = p.Sections().at(0);
    EXPECT_LE(r.Vmax, vb);
    EXPECT_GE(r.Vmax, vb * (1 - 1e-9L));
    EXPECT_EQ(0, r.TimeHolding);
}

// ---- limits and the train's length --------------------------------------

TEST(DynamicsLimits, HigherLimitCountsOnceTheRearHasLeft) {
    // a = 0.5 m/s², train 200 m long, 10 m/s for 1000 m then 30 m/s.
    const Train train = ConstantForceTrain(100000, 50000, 200);
    const DynamicsProfile p =
        ComputeDynamicsProfile({Section("T1", 1000, 10, -1), Section("T2", 3000, 30, -1)}, train);
    bool holdEndsAt1200 = false;
    for (const MotionPiece& piece : p.Pieces())
        if (piece.Mode == Regime::Holding && fabsl(piece.S1 - 1200) <= 1e-12L) holdEndsAt1200 = true;
    EXPECT_TRUE(holdEndsAt1200);
    struct Point {
        long double x, v, t;
        int phase, section;
    };
    const Point points[] = {
        {50, 10 / sqrtl(2), 10 * sqrtl(2), 1, 0},  // v² = x
        {1100, 10, 20 + 1000 / 10.0L, 2, 1},
        {1199.5L, 10, 20 + 1099.5L / 10, 2, 1},
        {1500, 20, 130 + 20, 1, 1},  // v² = 100 + (x - 1200)
        {2500, 30, 130 + 40 + 500 / 30.0L, 2, 1},
    };
    // The second section holds 10 m/s, powers to 30 m/s at 2000 m, holds,
    // and brakes from 3550 m: T1/S1 end the powering, T2/S2 start braking.
    const DynamicsSectionResult& second = p.Sections()[1];
    ExpectRel(2000, second.S1, 1e-12L, "S1");
    ExpectRel(170, second.T1, 1e-12L, "T1");
    ExpectRel(3550, second.S2, 1e-12L, "S2");
    ExpectRel(170 + 1550 / 30.0L, second.T2, 1e-12L, "T2");
    ExpectRel(40, second.TimePowering, 1e-12L, "time powering");
    ExpectRel(30, second.TimeBraking, 1e-12L, "time braking");
    ExpectRel(20 + 1550 / 30.0L, second.TimeHolding, 1e-12L, "time holding");
    ExpectRel(30, second.Vmax, 1e-15L, "Vmax");
    for (const Point& q : points) {
        const ProfileState st = p.AtDistance(q.x);
        ExpectRel(q.v, st.Speed, 1e-12L, "speed at " + std::to_string(static_cast<double>(q.x)));
        ExpectRel(q.t, st.Value, 1e-12L, "time at " + std::to_string(static_cast<double>(q.x)));
        EXPECT_EQ(q.phase, st.Phase) << static_cast<double>(q.x);
        EXPECT_EQ(q.section, st.Section) << static_cast<double>(q.x);
    }
}

TEST(DynamicsLimits, LowerLimitCountsFromTheFrontUntilTheRearLeaves) {
    // 20 m/s, a 100 m stretch at 10 m/s, 20 m/s again; the train is 150 m long.
    const Train train = ConstantForceTrain(100000, 50000, 150);
    const DynamicsProfile p = ComputeDynamicsProfile(
        {Section("T1", 1000, 20, -1), Section("T2", 100, 10, -1), Section("T3", 2000, 20, -1)}, train);
    // Powering to 20 (400 m, 40 s), holding to 850, braking to 10 at 1000
    // (10 s), 10 m/s until the rear leaves at 1250 (25 s), then powering.
    struct Point {
        long double x, v, t;
        int phase, section;
    };
    const Point points[] = {
        {600, 20, 40 + 200 / 20.0L, 2, 0},
        {925, sqrtl(100 + 2 * 75), 62.5L + (20 - sqrtl(250)), 3, 0},
        {1000, 10, 72.5L, 4, 0},
        {1050, 10, 77.5L, 2, 1},
        {1249, 10, 72.5L + 24.9L, 2, 2},
        {1400, sqrtl(250), 97.5L + (sqrtl(250) - 10) / 0.5L, 1, 2},
    };
    for (const Point& q : points) {
        const ProfileState st = p.AtDistance(q.x);
        ExpectRel(q.v, st.Speed, 1e-12L, "speed at " + std::to_string(static_cast<double>(q.x)));
        ExpectRel(q.t, st.Value, 1e-12L, "time at " + std::to_string(static_cast<double>(q.x)));
        EXPECT_EQ(q.phase, st.Phase) << static_cast<double>(q.x);
        EXPECT_EQ(q.section, st.Section) << static_cast<double>(q.x);
    }
}

TEST(DynamicsLimits, TrainSpeedLimitAndTheDefaultLimit) {
    Train slow = ConstantForceTrain(100000, 100000);
    slow.SpeedLimit = 15;
    EXPECT_EQ(15, ComputeDynamicsProfile({Section("T1", 5000, 30)}, slow).Sections()[0].Vmax);
    // Without a limit of its own a train runs at most 140 m/s.
    const Train fast = ConstantForceTrain(100000, 100000);
    EXPECT_EQ(140, ComputeDynamicsProfile({Section("T1", 30000, 300)}, fast).Sections()[0].Vmax);
    Train unlimited = fast;
    unlimited.SpeedLimit = INFINITY;
    EXPECT_EQ(140, ComputeDynamicsProfile({Section("T1", 30000, 300)}, unlimited).Sections()[0].Vmax);
}

TEST(DynamicsLimits, VisibilityCapTakesTheSpeedTheSectionMustEndAt) {
    const Train train = ConstantForceTrain(100000, 100000);
    DynamicsSection a = Section("T1", 3000, 40, -1);
    a.Visibility = 200;
    a.ReactionTime = 1;
    // Ve: the next section's limit; before a stop, 0.
    const DynamicsProfile p = ComputeDynamicsProfile({a, Section("T2", 2000, 10, -1)}, train);
    ExpectRel(sqrtl(100 + 400 + 1) - 1, p.Sections()[0].Vmax, 1e-15L, "cap before a lower limit");
    a.EndStopTime = 30;
    const DynamicsProfile q = ComputeDynamicsProfile({a, Section("T2", 2000, 10, -1)}, train);
    ExpectRel(sqrtl(400 + 1) - 1, q.Sections()[0].Vmax, 1e-15L, "cap before a stop");
}

// ---- braking across sections of different decelerations -----------------

struct BrakingCase {
    const char* name;
    std::vector<std::pair<long double, long double>> sections;  // length, deceleration
};

class BrakingAcross : public ::testing::TestWithParam<BrakingCase> {};

TEST_P(BrakingAcross, SpeedSquaredIsPiecewiseLinear) {
    const BrakingCase& c = GetParam();
    std::vector<DynamicsSection> table;
    std::vector<long double> starts{0};
    for (std::size_t i = 0; i < c.sections.size(); ++i) {
        table.push_back(Section("T" + std::to_string(i + 1), c.sections[i].first, 30, c.sections[i].second));
        starts.push_back(starts.back() + c.sections[i].first);
    }
    const long double end = starts.back();
    // v² needed at x to stop at the end: 2 Σ |D| over the rest of the route.
    auto needed = [&](long double x) {
        long double w = 0;
        for (std::size_t i = 0; i < c.sections.size(); ++i) {
            const long double lo = std::max(x, starts[i]), hi = starts[i + 1];
            if (hi > lo) w += 2 * -c.sections[i].second * (hi - lo);
        }
        return w;
    };
    const DynamicsProfile p = ComputeDynamicsProfile(table, ConstantForceTrain(100000, 100000));
    for (int q = 1; q < 200; ++q) {
        const long double x = end * q / 200;
        const long double expected = std::min(30.0L, std::min(sqrtl(needed(x)), sqrtl(2 * x)));
        const ProfileState st = p.AtDistance(x);
        ExpectRel(expected, st.Speed, 1e-12L, std::string(c.name) + " at " + std::to_string(static_cast<double>(x)));
    }
    // The time of the braking: Σ Δv / |D| from 30 m/s down.
    long double braking = 0;
    for (std::size_t i = 0; i < c.sections.size(); ++i) {
        const long double v0 = std::min(30.0L, sqrtl(needed(starts[i]))), v1 = sqrtl(needed(starts[i + 1]));
        if (v0 > v1) braking += (v0 - v1) / -c.sections[i].second;
    }
    long double measured = 0;
    for (const DynamicsSectionResult& r : p.Sections()) measured += r.TimeBraking;
    ExpectRel(braking, measured, 1e-12L, std::string(c.name) + " braking time");
}

INSTANTIATE_TEST_SUITE_P(Cases, BrakingAcross,
                         ::testing::Values(BrakingCase{"two", {{2000, -0.5L}, {300, -1.0L}}},
                                           BrakingCase{"three", {{3000, -1.0L}, {400, -0.25L}, {200, -0.8L}}},
                                           BrakingCase{"short ones", {{2500, -0.6L}, {50, -0.3L}, {60, -1.2L},
                                                                      {70, -0.4L}, {80, -0.9L}}}),
                         [](const ::testing::TestParamInfo<BrakingCase>& param) {
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// ---- stops ---------------------------------------------------------------

TEST(DynamicsStops, StopsAddUpAndAnswerQueries) {
    const Train train = ConstantForceTrain(100000, 100000);  // a = 1
    DynamicsSection a = Section("T1", 1000, 20, -1), b = Section("T2", 1000, 20, -1);
    a.InitStopTime = 15;
    a.EndStopTime = 20;
    b.InitStopTime = 10;
    b.EndStopTime = 40;
    const DynamicsProfile p = ComputeDynamicsProfile({a, b}, train);
    const auto& r = p.Sections();
    // Each section: 20 s to 20 m/s, 30 s at it, 20 s braking (70 s).
    ExpectRel(0, r[0].Ti, 1e-15L, "Ti");
    ExpectRel(15, r[0].T0, 1e-15L, "T0");
    ExpectRel(85, r[0].T3, 1e-15L, "T3");
    ExpectRel(105, r[0].Tf, 1e-15L, "Tf");
    ExpectRel(105, r[1].Ti, 1e-15L, "Ti of the second");
    ExpectRel(115, r[1].T0, 1e-15L, "T0 of the second");
    ExpectRel(185, r[1].T3, 1e-15L, "T3 of the second");
    ExpectRel(185, p.ArrivalTime(), 1e-15L, "arrival");
    ExpectRel(225, p.EndTime(), 1e-15L, "end");
    EXPECT_EQ(15, p.AtDistance(0).Value);  // the time at 0 is the end of the first stop
    struct TimeQuery {
        long double t, s;
        int phase, section;
    };
    const TimeQuery queries[] = {{0, 0, 0, 0},       {14.9L, 0, 0, 0},    {15, 0, 1, 0},  {85, 1000, 3, 0},
                                 {95, 1000, 4, 0},   {105, 1000, 4, 0},   {110, 1000, 0, 1}, {115, 1000, 1, 1},
                                 {185, 2000, 3, 1},  {200, 2000, 4, 1},   {225, 2000, 4, 1}};
    for (const TimeQuery& q : queries) {
        const ProfileState st = p.AtTime(q.t);
        ASSERT_TRUE(st.Found) << static_cast<double>(q.t);
        EXPECT_EQ(q.phase, st.Phase) << static_cast<double>(q.t);
        EXPECT_EQ(q.section, st.Section) << static_cast<double>(q.t);
        ExpectRel(q.s, st.Value, 1e-15L, "distance at " + std::to_string(static_cast<double>(q.t)));
        if (q.phase == 0 || q.phase == 4) {
            EXPECT_EQ(0, st.Speed);
        }
    }
    EXPECT_FALSE(p.AtTime(225.001L).Found);
    EXPECT_FALSE(p.AtTime(-0.001L).Found);
}

TEST(DynamicsStops, GivenSpeedsAreMaxima) {
    const Train train = ConstantForceTrain(100000, 50000);  // a = 0.5
    DynamicsSection a = Section("T1", 1000, 20, -1);
    a.Vinit = 10;
    EXPECT_EQ(10, ComputeDynamicsProfile({a}, train).AtDistance(0).Speed);
    a.Vinit = 30;  // lowered to the limit
    EXPECT_EQ(20, ComputeDynamicsProfile({a}, train).AtDistance(0).Speed);
    // A given exit speed the train cannot reach is not forced on it.
    DynamicsSection shortOne = Section("T1", 10, 20, -1);
    shortOne.Vexit = 5;
    ExpectRel(sqrtl(10), ComputeDynamicsProfile({shortOne}, train).Sections()[0].Vexit, 1e-15L, "short exit");
    DynamicsSection longOne = Section("T1", 1000, 20, -1);
    longOne.Vexit = 5;
    ExpectRel(5, ComputeDynamicsProfile({longOne}, train).Sections()[0].Vexit, 1e-15L, "braked exit");
}

// ---- the acceleration cap ------------------------------------------------

TEST(DynamicsCap, CapsAConstantForce) {
    const long double mass = 100000;
    const Train train = ConstantForceTrain(mass, 2 * mass);  // a_max = 2
    DynamicsSection s = Section("T1", 1000, 20, -1);
    s.Acceleration = 0.5L;
    const DynamicsProfile p = ComputeDynamicsProfile({s}, train);
    ExpectRel(400, p.Sections()[0].S1, 1e-15L, "S1");
    ExpectRel(40, p.Sections()[0].T1, 1e-15L, "T1");
    // F_T = m ξ cap over the capped stretch, no resistance while holding.
    ExpectRel(mass * 0.5L * 400, p.TractionEnergy(), 1e-15L, "energy");
}

TEST(DynamicsCap, CapUntilTheTractiveEffortFallsBelowIt) {
    // a_max = A - k v² with A = 0.5; cap 0.3 up to v_c² = (A - cap) / k.
    const long double mass = 500000, force = 250000, air = 5;
    const Train train = QuadraticTrain(mass, force, air);
    const long double A = 0.5L, k = kGravity * air / 1000 / (kReferenceSpeed * kReferenceSpeed), cap = 0.3L;
    const long double vc = sqrtl((A - cap) / k);
    DynamicsSection s = Section("T1", 30000, 70, -0.5L);
    s.Acceleration = cap;
    const DynamicsProfile p = ComputeDynamicsProfile({s}, train);
    const long double xc = vc * vc / (2 * cap);
    // Beyond v_c: x = x_c + ln((A - k v_c²) / (A - k v²)) / (2k).
    for (long double v : {vc / 2, vc, (vc + 70) / 2, 69.0L}) {
        const long double x = v <= vc ? v * v / (2 * cap) : xc + logl((A - k * vc * vc) / (A - k * v * v)) / (2 * k);
        const ProfileState st = p.AtDistance(x);
        ExpectRel(v, st.Speed, 1e-12L, "speed at " + std::to_string(static_cast<double>(x)));
    }
}

TEST(DynamicsCap, NoTractionWhereTheDescentGivesTheCap) {
    // 50 ‰ down pulls at 0.49 m/s²; a cap of 0.3 is held by the brakes.
    const Train train = ConstantForceTrain(100000, 50000);
    DynamicsSection s = Section("T1", 2000, 25, -1, -50);
    s.Acceleration = 0.3L;
    const DynamicsProfile p = ComputeDynamicsProfile({s}, train);
    EXPECT_EQ(0, p.TractionEnergy());
    ExpectRel(25.0L * 25 / 0.6L, p.Sections()[0].S1, 1e-15L, "capped stretch");
}

// ---- climbs --------------------------------------------------------------

// 1000 t, 200 kN against 30 ‰ (294.2 kN): a = -0.0942 m/s² at every speed.
Train WeakTrain() { return ConstantForceTrain(1e6L, 200000); }
long double WeakAcceleration() { return (200000 - 0.030L * 1e6L * kGravity) / 1e6L; }

TEST(DynamicsClimb, StallNamesTheSection) {
    const std::vector<std::vector<DynamicsSection>> routes = {
        {Section("T1", 1000, 20, -1), Section("T2", 3000, 20, -1, 30), Section("T3", 1000, 20, -1)},
        {Section("T2", 3000, 20, -1, 30), Section("T3", 1000, 20, -1)},  // from rest on the climb
    };
    for (const auto& route : routes) {
        try {
            ComputeDynamicsProfile(route, WeakTrain());
            ADD_FAILURE() << "no error";
        } catch (const DynamicsError& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find("the train cannot climb section T2"))
                << e.what();
            EXPECT_EQ(route.size() == 3 ? 1 : 0, e.Section());
        }
    }
}

TEST(DynamicsClimb, CrossingWithSpeedToSpareIsNoError) {
    // In at 20 m/s, 1500 m of the climb: out at v² = 400 + 2 a 1500.
    const DynamicsProfile p = ComputeDynamicsProfile(
        {Section("T1", 1500, 20, -1), Section("T2", 1500, 20, -1, 30), Section("T3", 3000, 20, -1)}, WeakTrain());
    ExpectRel(sqrtl(400 + 2 * WeakAcceleration() * 1500), p.Sections()[1].Vexit, 1e-12L, "exit of the climb");
    EXPECT_EQ(0, p.Sections()[1].TimeBraking);
    EXPECT_EQ(20, p.Sections()[1].Vinit);
}

TEST(DynamicsClimb, FullTractionBelowABrakingCurveItCannotFollow) {
    // Braking at 0.2 m/s²; on the 40 ‰ climb full traction slows the train
    // at 0.2923 m/s²: it brakes to the curve's speed at the climb's foot and
    // then runs under full traction, below the curve, to the given exit.
    const Train train = ConstantForceTrain(1e6L, 100000);
    const long double a = (100000 - 0.040L * 1e6L * kGravity) / 1e6L;
    DynamicsSection climb = Section("T2", 300, 30, -0.2L, 40);
    climb.Vexit = 10;
    const DynamicsProfile p =
        ComputeDynamicsProfile({Section("T1", 8000, 30, -0.2L), climb, Section("T3", 5000, 30, -0.2L)}, train);
    const long double foot = 100 + 2 * 0.2L * 300;  // v² of the curve at the foot
    ExpectRel(sqrtl(foot), p.Sections()[0].Vexit, 1e-12L, "speed at the foot");
    ExpectRel(sqrtl(foot + 2 * a * 300), p.Sections()[1].Vexit, 1e-12L, "speed at the top");
    EXPECT_EQ(0, p.Sections()[1].TimeBraking);
    ExpectRel(8000 - (900 - foot) / (2 * 0.2L), p.Sections()[0].S2, 1e-12L, "start of braking");
}

TEST(DynamicsClimb, BrakingGivesWayToTractionWhereTractionSlowsFaster) {
    // A tractive effort rising with speed on 60 ‰: a_max(v) = -0.5 + 0.01 v,
    // so below 20 m/s full traction slows the train faster than braking at
    // 0.3 m/s².  Braking to the curve towards 12 m/s at the climb's top, the
    // train brakes down to 20 m/s, then runs under full traction.
    const long double mass = 1e6L, slope = 0.01L * mass;
    const long double f0 = 0.060L * mass * kGravity - 0.5L * mass;
    Train train = ConstantForceTrain(mass, f0);
    train.TractiveEffort = {{0, f0}, {100, f0 + 100 * slope}};
    DynamicsSection climb = Section("T2", 800, 30, -0.3L, 60);
    climb.Vexit = 12;
    const DynamicsProfile p =
        ComputeDynamicsProfile({Section("T1", 5000, 30, -0.3L), climb, Section("T3", 3000, 30, -0.3L)}, train);
    const long double foot = sqrtl(144 + 0.6L * 800);
    ExpectRel(foot, p.Sections()[0].Vexit, 1e-12L, "speed at the foot");
    ExpectRel((foot - 20) / 0.3L, p.Sections()[1].TimeBraking, 1e-12L, "braking on the climb");
    const long double y = 800 - (400 - 144) / 0.6L;  // where the curve is at 20 m/s
    // Under full traction from 20 m/s: x(v) = 100 (50 ln(w/0.3) - 100 (w - 0.3)), w = 0.5 - 0.01 v.
    auto x = [](long double v) {
        const long double w = 0.5L - 0.01L * v;
        return 100 * (50 * logl(w / 0.3L) - 100 * (w - 0.3L));
    };
    long double lo = 0, hi = 20;
    for (int i = 0; i < 200; ++i) {
        const long double mid = (lo + hi) / 2;
        (x(mid) > 800 - y ? lo : hi) = mid;
    }
    ExpectRel(lo, p.Sections()[1].Vexit, 1e-12L, "speed at the top");
    ExpectRel(20, p.AtDistance(5000 + y).Speed, 1e-12L, "speed where braking ends");
}

// ---- errors --------------------------------------------------------------

struct ErrorCase {
    const char* name;
    DynamicsSection bad;
    const char* message;
};

class DynamicsErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(DynamicsErrors, NameTheSection) {
    const ErrorCase& c = GetParam();
    try {
        ComputeDynamicsProfile({Section("T1", 1000, 20), c.bad}, ConstantForceTrain(1000, 1000));
        ADD_FAILURE() << "no error";
    } catch (const DynamicsError& e) {
        EXPECT_EQ(std::string(c.message), e.what());
        EXPECT_EQ(1, e.Section());
    }
}

DynamicsSection With(long double DynamicsSection::*field, long double value) {
    DynamicsSection s = Section("T5", 1000, 20, -1);
    s.*field = value;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicsErrors,
    ::testing::Values(
        ErrorCase{"deceleration0", With(&DynamicsSection::Deceleration, 0), "Error Deceleration = 0 (T5)"},
        ErrorCase{"decelerationPositive", With(&DynamicsSection::Deceleration, 0.5L),
                  "Error Deceleration > 0 (braking must be negative) (T5)"},
        ErrorCase{"vlimit0", With(&DynamicsSection::Vlimit, 0), "Error Vlimit = 0 (T5)"},
        ErrorCase{"vlimitNegative", With(&DynamicsSection::Vlimit, -3), "Error Vlimit < 0 (T5)"},
        ErrorCase{"visibilityCapToNothing",
                  [] {
                      DynamicsSection s = With(&DynamicsSection::Visibility, 1e-30L);
                      s.EndStopTime = 10;
                      return s;
                  }(),
                  "Error Vlimit = 0 (T5)"},
        ErrorCase{"length0", With(&DynamicsSection::Length, 0), "Error Length is not above 0 (T5)"},
        ErrorCase{"lengthNaN", With(&DynamicsSection::Length, NAN), "Error Length is not a finite number (T5)"},
        ErrorCase{"gradientInfinite", With(&DynamicsSection::Gradient, INFINITY),
                  "Error Gradient is not a finite number (T5)"},
        ErrorCase{"stopNaN", With(&DynamicsSection::EndStopTime, NAN),
                  "Error EndStopTime is not a finite number (T5)"}),
    [](const ::testing::TestParamInfo<ErrorCase>& param) { return std::string(param.param.name); });

TEST(DynamicsErrorsRoute, EmptyRouteAndBadTrain) {
    EXPECT_THROW(ComputeDynamicsProfile({}, ConstantForceTrain(1000, 1000)), DynamicsError);
    Train massless = ConstantForceTrain(1000, 1000);
    massless.Mass = 0;
    try {
        ComputeDynamicsProfile({Section("T1", 1000, 20)}, massless);
        ADD_FAILURE() << "no error";
    } catch (const DynamicsError& e) {
        EXPECT_EQ(std::string("The train's mass is not above 0"), e.what());
        EXPECT_EQ(-1, e.Section());
    }
}

}  // namespace
}  // namespace vantrel::dynamics
