// The speed-profile computation and the queries of a computed route.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/TestSupport.h"
#include "engine/LimitSteps.h"

namespace vantrel::test {
namespace {

struct Expected {
    int section;
    long double Vinit, Vmax, Vexit, Ti, T0, T1, T2, T3, Tf, S0, S1, S2, S3;
};

struct ProfileCase {
    const char* name;
    std::vector<SectionSpec> route;
    std::vector<Expected> expected;
};

// Worked examples: A = 1, D = -1, no stops, speeds not given unless stated.
const ProfileCase kProfileCases[] = {
    {"trapezoid", {{1000, 20}}, {{0, 0, 20, 0, 0, 0, 20, 50, 70, 70, 0, 200, 800, 1000}}},
    {"triangle", {{100, 20}}, {{0, 0, 10, 0, 0, 0, 10, 10, 20, 20, 0, 50, 50, 100}}},
    {"stops then a second section",
     {{1000, 20, -1, -1, 1, -1, 30, 60}, {1000, 20}},
     {{0, 0, 20, 0, 0, 30, 50, 80, 100, 160, 0, 200, 800, 1000},
      {1, 0, 20, 0, 160, 160, 180, 210, 230, 230, 1000, 1200, 1800, 2000}}},
    {"two sections through the boundary",
     {{1000, 20}, {1000, 20}},
     {{0, 0, 20, 20, 0, 0, 20, 60, 60, 60, 0, 200, 1000, 1000},
      {1, 20, 20, 0, 60, 60, 60, 100, 120, 120, 1000, 1000, 1800, 2000}}},
    {"end stop on the first of two",
     {{1000, 20, -1, -1, 1, -1, 0, 10}, {1000, 20}},
     {{0, 0, 20, 0, 0, 0, 20, 50, 70, 80, 0, 200, 800, 1000},
      {1, 0, 20, 0, 80, 80, 100, 130, 150, 150, 1000, 1200, 1800, 2000}}},
};

void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }

class ProfileExamples : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileExamples, SettlesSpeedsTimesAndDistances) {
    const ProfileCase& c = GetParam();
    RecordingSink sink;
    Ttratte route = ComputedRoute(c.route, &sink);
    EXPECT_TRUE(sink.messages.empty());
    for (const Expected& e : c.expected) {
        SCOPED_TRACE(e.section);
        const Ttratta& s = route[e.section];
        EXPECT_EQ(s.Vinit, e.Vinit);
        EXPECT_EQ(s.Vmax, e.Vmax);
        EXPECT_EQ(s.Vexit, e.Vexit);
        EXPECT_EQ(s.Ti, e.Ti);
        EXPECT_EQ(s.T0, e.T0);
        EXPECT_EQ(s.T1, e.T1);
        EXPECT_EQ(s.T2, e.T2);
        EXPECT_EQ(s.T3, e.T3);
        EXPECT_EQ(s.Tf, e.Tf);
        EXPECT_EQ(s.S0, e.S0);
        EXPECT_EQ(s.S1, e.S1);
        EXPECT_EQ(s.S2, e.S2);
        EXPECT_EQ(s.S3, e.S3);
        // The limit itself is never left changed by a successful solve.
        EXPECT_EQ(s.Vlimit, c.route[static_cast<std::size_t>(e.section)].vlimit);
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, ProfileExamples, ::testing::ValuesIn(kProfileCases),
                         [](const auto& test) {
                             std::string n = test.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(Engine, ConstructionSetsVmaxToTheLimitAndZeroesResults) {
    Ttratte route;
    AddSpec(route, {500, 17, 3, 4, 1, -1, 5, 6, 100, 2});
    const Ttratta& s = route[0];
    EXPECT_EQ(s.Vmax, 17);
    EXPECT_EQ(s.Vinit, 3);
    EXPECT_EQ(s.Vexit, 4);
    EXPECT_EQ(s.InitStopTime, 5);
    EXPECT_EQ(s.EndStopTime, 6);
    EXPECT_EQ(s.Visibility, 100);
    EXPECT_EQ(s.ReactionTime, 2);
    for (long double v : {s.T0, s.T1, s.T2, s.T3, s.Ti, s.Tf, s.S0, s.S1, s.S2, s.S3}) EXPECT_EQ(v, 0);
}

TEST(Engine, VisibilityCapsTheTopSpeedButNotTheLimit) {
    Ttratte route = ComputedRoute({{1000, 30, -1, -1, 1, -1, 0, 0, 100, 2}});
    EXPECT_EQ(route[0].Vmax, sqrtl(204.0L) - 2);
    EXPECT_EQ(route[0].Vlimit, 30);
}

TEST(Engine, ShortSectionWithStopLowersItsLimitInExactSteps) {
    RecordingSink sink;
    Ttratte route = ComputedRoute({{2000, 30}, {100, 30, -1, -1, 1, -1, 0, 10}}, &sink);
    EXPECT_TRUE(sink.messages.empty());
    const Ttratta& s = route[1];
    const long double root = sqrtl(200.0L);
    EXPECT_LE(s.Vinit, root);
    EXPECT_GT(s.Vinit, root - 0.001L);
    EXPECT_EQ(s.Vmax, s.Vinit);
    EXPECT_EQ(route[0].Vexit, s.Vinit);
    EXPECT_EQ(s.Vexit, 0);
    EXPECT_EQ(s.T1, s.T0);
    EXPECT_LT(s.T2 - s.T1, 0.001L);  // braking starts at once
    EXPECT_EQ(s.Vlimit, 30);
    // The limit came down by repeated subtraction of 0.001 from 30.
    long double v = 30;
    while (v > s.Vmax) v -= 0.001L;
    EXPECT_EQ(v, s.Vmax);
}

TEST(Engine, GivenEntrySpeedAboveTheLimitEntersAtTheLimit) {
    Ttratte route = ComputedRoute({{1000, 3, 5}});
    EXPECT_EQ(route[0].Vinit, 3);
}

TEST(Engine, ErrorsStopTheComputationAtOnce) {
    struct Case {
        SectionSpec spec;
        const char* message;
    };
    const Case cases[] = {
        {{1000, 0}, "Error Vlimit = 0"},
        {{1000, 20, -1, -1, 0, -1}, "Error Acceleration = 0"},
        {{1000, 20, -1, -1, 1, 0}, "Error Deceleration = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        RecordingSink sink;
        Ttratte route = ComputedRoute({{1000, 20}, c.spec}, &sink);
        ASSERT_EQ(sink.messages, std::vector<std::string>{c.message});
        // Neither the timing nor the distance sweep ran.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(route[i].Ti, 0);
            EXPECT_EQ(route[i].Tf, 0);
            EXPECT_EQ(route[i].S3, 0);
        }
    }
}

TEST(Engine, EmptyRouteCompletesSilently) {
    RecordingSink sink;
    Ttratte route;
    EXPECT_TRUE(route.ComputeProfile(sink));
    EXPECT_TRUE(sink.messages.empty());
}

// Whatever a section does, the rest of the program relies on these.
void ExpectSoundSection(const Ttratta& s, long double limit) {
    const long double tol = 1e-9L;
    EXPECT_LE(s.T0, s.T1);
    EXPECT_LE(s.T1, s.T2);
    EXPECT_LE(s.T2, s.T3);
    EXPECT_LE(s.Vmax, limit);
    EXPECT_LE(s.Vexit, s.Vmax + tol);
    EXPECT_LE(s.Vinit, s.Vmax + tol);
    EXPECT_NEAR(static_cast<double>(s.S3 - s.S0), static_cast<double>(s.Length), 1e-9);
}

TEST(Engine, ShortSectionBeforeASlowerOneBrakesToItsEntrySpeed) {
    // 50 m cannot reach 30 m/s, and accelerating over the whole length would
    // leave at 10 m/s, faster than the next section's 5 m/s.
    RecordingSink sink;
    Ttratte route = ComputedRoute({{50, 30}, {1000, 5}}, &sink);
    EXPECT_TRUE(sink.messages.empty());
    const Ttratta& s = route[0];
    ExpectSoundSection(s, 30);
    EXPECT_EQ(s.Vexit, route[1].Vinit);
    EXPECT_EQ(s.Vexit, 5);
    EXPECT_NEAR(static_cast<double>(s.Vmax), std::sqrt(250.0) / 2, 1e-12);  // the triangle's peak
    EXPECT_LT(s.T2, s.T3);
    ExpectSoundSection(route[1], 5);
}

TEST(Engine, SectionEnteredTooFastLowersItsEntrySpeedUntilBrakingFits) {
    // Entered at 20 m/s with 10 m to reach 10 m/s: braking needs 150 m.
    RecordingSink sink;
    Ttratte route = ComputedRoute({{10, 40, 20, 10}}, &sink);
    EXPECT_TRUE(sink.messages.empty());
    const Ttratta& s = route[0];
    ExpectSoundSection(s, 40);
    EXPECT_EQ(s.Vexit, 10);
    EXPECT_LE(s.Vinit, sqrtl(120.0L));
    EXPECT_GT(s.Vinit, sqrtl(120.0L) - 0.001L);
}

TEST(Engine, AbsurdLimitsEndWithoutStepping) {
    // A limit typed far too high on a section that must come down to about
    // 15 m/s ends where a sensible limit ends, within the step.
    Ttratte reference = ComputedRoute({{100, 16, 10}});
    for (long double limit : {1e12L, 1e30L, 1e300L}) {
        SCOPED_TRACE(static_cast<double>(limit));
        RecordingSink sink;
        Ttratte route = ComputedRoute({{100, limit, 10}}, &sink);
        EXPECT_TRUE(sink.messages.empty());
        EXPECT_NEAR(static_cast<double>(route[0].Vmax), static_cast<double>(reference[0].Vmax), 2e-6);
        EXPECT_NEAR(static_cast<double>(route[0].T3), static_cast<double>(reference[0].T3), 1e-5);
        EXPECT_EQ(route[0].Vlimit, limit);
    }
}

TEST(Engine, LimitsThatCanOnlyFallPastZeroEndAsALimitOfZero) {
    // A negative length or the wrong signs (only from an edited file).
    const std::vector<SectionSpec> routes[] = {
        {{-100, 20, 10}},
        {{0.001L, 1e12L, 31.79L, 38.43L, -0.18L, -0.07L, 10, 0, -1, 2}},
        {{100, 20, 10, -1, 1, 0.5L}},
    };
    for (const auto& specs : routes) {
        RecordingSink sink;
        Ttratte route = ComputedRoute(specs, &sink);
        ASSERT_LE(sink.messages.size(), 1u);
        if (!sink.messages.empty()) {
            EXPECT_EQ(sink.messages[0], "Error Vlimit = 0");
            EXPECT_EQ(route[0].Vlimit, 0);
        }
    }
}

// Queries on one section of 1000 m at 20 m/s.
struct QueryCase {
    bool byTime;
    long double x;
    int phase;
    long double first, speed;  // time (by distance) or distance (by time), and speed
    long double tol;
};

TEST(Queries, AnswerPhaseTimeDistanceAndSpeed) {
    const long double r = sqrtl(200.0L);
    const QueryCase cases[] = {
        {false, 100, 1, r, r, 1e-15L},
        {false, 200, 2, 20, 20, 0},
        {false, 800, 2, 50, 20, 0},
        {false, 900, 3, 70 - r, r, 1e-14L},
        {false, 1000, 4, 70, 0, 0},
        {false, 1001, -1, -1, -1, 0},
        {false, -1, -1, -1, -1, 0},
        {true, 10, 1, 50, 10, 0},
        {true, 60, 3, 950, 10, 0},
        {true, 70, 3, 1000, 0, 0},
        {true, 70.1L, -1, -1, -1, 0},
    };
    Ttratte route = ComputedRoute({{1000, 20}});
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.x));
        int32_t index = 7, phase = 99;
        long double a = 0, v = 0;
        if (c.byTime)
            route.FindByTime(index, phase, c.x, a, v);
        else
            route.FindByDistance(index, phase, c.x, a, v);
        EXPECT_EQ(phase, c.phase);
        EXPECT_NEAR(static_cast<double>(a), static_cast<double>(c.first), static_cast<double>(c.tol));
        EXPECT_NEAR(static_cast<double>(v), static_cast<double>(c.speed), static_cast<double>(c.tol));
        EXPECT_EQ(index, c.phase >= 0 ? 0 : 7);
    }
}

TEST(Queries, StopsAndBoundaries) {
    Ttratte stops = ComputedRoute({{1000, 20, -1, -1, 1, -1, 30, 60}});
    int32_t index = -1, phase = -1;
    long double a, v;
    stops.FindByTime(index, phase, 10, a, v);
    EXPECT_EQ(phase, 0);
    EXPECT_EQ(a, 0);
    stops.FindByTime(index, phase, 120, a, v);
    EXPECT_EQ(phase, 4);
    EXPECT_EQ(a, 1000);
    stops.FindByDistance(index, phase, 0, a, v);
    EXPECT_EQ(phase, 0);
    EXPECT_EQ(a, 30);  // the end of the stop

    Ttratte two = ComputedRoute({{1000, 20, -1, -1, 1, -1, 0, 10}, {1000, 20}});
    index = -1;
    two.FindByDistance(index, phase, 1000, a, v);
    EXPECT_EQ(index, 0);  // the earlier section answers
    EXPECT_EQ(phase, 4);
    EXPECT_EQ(a, two[0].T3);

    Ttratte empty;
    index = 5;
    phase = 3;
    a = v = 42;
    empty.FindByDistance(index, phase, 10, a, v);
    empty.FindByTime(index, phase, 10, a, v);
    EXPECT_EQ(index, 5);
    EXPECT_EQ(phase, 3);
    EXPECT_EQ(a, 42);
    EXPECT_EQ(v, 42);
}

}  // namespace
}  // namespace vantrel::test

namespace vantrel::test {
namespace {

TEST(Engine, LongLoweringLandsOnTheValueTheStepsGive) {
    // Entered at 300 m/s under a limit of 400 on 100 m: the limit has to come
    // down by about 250 m/s, more than the solve steps through one by one.
    for (long double limit : {400.0L, 1000.0L, 5000.0L}) {
        SCOPED_TRACE(static_cast<double>(limit));
        RecordingSink sink;
        Ttratte route = ComputedRoute({{100, limit, 300}}, &sink);
        EXPECT_TRUE(sink.messages.empty());
        const Ttratta& s = route[0];
        ExpectSoundSection(s, limit);
        long double v = limit;
        while (v > s.Vmax) v -= 0.001L;
        EXPECT_EQ(v, s.Vmax);
        // The first value of the grid that fits: one step more is not needed.
        Ttratte above = ComputedRoute({{100, s.Vmax + 0.001L, 300}});
        EXPECT_EQ(above[0].Vmax, s.Vmax);
    }
}

}  // namespace
}  // namespace vantrel::test

namespace vantrel::test {
namespace {

TEST(Engine, LimitAfterStepsMatchesRepeatedSubtraction) {
    // Long runs within one binade, crossings of binades down to the smallest
    // values, and counts that run the value past zero.
    const struct {
        long double start;
        long long steps;
    } cases[] = {{30, 15858}, {400, 249700}, {5000, 4999000}, {4.1L, 4098}, {1.0L, 999}, {0.0125L, 20},
                 {1024.0L, 1}, {1024.0005L, 3}, {65536.25L, 70000}, {16.0L, 17000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.start));
        long double literal = c.start;
        for (long long k = 1; k <= c.steps; ++k) {
            literal -= kLimitStep;
            if (k % 997 == 0 || k == c.steps || literal <= 0) {
                ASSERT_EQ(LimitAfterSteps(c.start, static_cast<long double>(k)), literal) << k;
                if (literal <= 0) break;
            }
        }
    }
    EXPECT_EQ(LimitAfterSteps(1e30L, 1e6L), 1e30L);  // the step no longer changes the value
}

}  // namespace
}  // namespace vantrel::test
