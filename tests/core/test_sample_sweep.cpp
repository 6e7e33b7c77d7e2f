// The sweep that finds the section answering each sample distance, checked
// against the literal scan from the first section: the section ranges
// against StateAtDistance itself, the sweep against FindByDistance, and the
// sampled table against the table built with the plain scan, bit for bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>

#include "tests/core/TestSupport.h"
#include "numtext/NumberText.h"
#include "tests/core/RunTestSupport.h"
#include "run/SampleSweep.h"

namespace vantrel::test {
namespace {

static_assert(LDBL_MANT_DIG == 64, "the bit comparisons read the 10 bytes of an 80-bit value");

constexpr long double kNan = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

// Same value to the last bit (NaN equals NaN, -0 differs from 0).
bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

std::string Show(long double v) {
    std::ostringstream s;
    s.precision(21);
    s << v;
    return s.str();
}

// Distances worth asking about: the given values and their neighbours.
std::vector<long double> WithNeighbours(const std::vector<long double>& values) {
    std::vector<long double> out;
    for (long double v : values) {
        out.push_back(v);
        if (!std::isnan(v)) {
            out.push_back(nextafterl(v, -kInf));
            out.push_back(nextafterl(v, kInf));
        }
    }
    return out;
}

// Rows of the sampled tables equal, value by value and bit by bit.
void ExpectSameRows(const StepRun& swept, const StepRun& plain) {
    ASSERT_EQ(swept.SampleSpace.size(), plain.SampleSpace.size());
    ASSERT_EQ(swept.SampleSpeed.size(), plain.SampleSpeed.size());
    ASSERT_EQ(swept.SampleTime.size(), plain.SampleTime.size());
    for (std::size_t i = 0; i < plain.SampleSpace.size(); ++i) {
        if (SameBits(swept.SampleSpace[i], plain.SampleSpace[i]) && SameBits(swept.SampleSpeed[i], plain.SampleSpeed[i]) &&
            SameBits(swept.SampleTime[i], plain.SampleTime[i]))
            continue;
        ADD_FAILURE() << "row " << i << ": swept (" << Show(swept.SampleSpace[i]) << ", " << Show(swept.SampleSpeed[i])
                      << ", " << Show(swept.SampleTime[i]) << "), plain scan (" << Show(plain.SampleSpace[i]) << ", "
                      << Show(plain.SampleSpeed[i]) << ", " << Show(plain.SampleTime[i]) << ")";
        return;
    }
}

// A section whose distances are set directly; the other values are those of
// a 1000 m section at 20 m/s, so the formulas give numbers.
Ttratta SectionAt(long double s0, long double s1, long double s2, long double s3) {
    Ttratta t(1000, 20, 0, 0, 1, -1);
    t.Vmax = 20;
    t.T0 = 0;
    t.T1 = 20;
    t.T2 = 50;
    t.T3 = 70;
    t.Tf = 70;
    t.S0 = s0;
    t.S1 = s1;
    t.S2 = s2;
    t.S3 = s3;
    return t;
}

// ---------------------------------------------------------------------------
// A route that runs backwards: the middle section brakes with a positive
// deceleration, from 20 m/s towards an exit speed of 5 m/s, so its braking
// "ends" 375 m before it starts (S2 = 2375 m, S3 = 2000 m), and the next
// section starts at 2000 m.

std::vector<TableRow> BackwardsRoute() {
    // Length, Acceleration, Deceleration, Vinit, Vlimit, Vexit, stops, visibility, reaction.
    return {Row("A", {"1000", "1", "-1", "-1", "20", "-1", "0", "0", "-1", "0"}),
            Row("B", {"1000", "1", "0.5", "-1", "20", "5", "0", "0", "-1", "0"}),
            Row("C", {"1000", "1", "-1", "-1", "20", "-1", "0", "0", "-1", "0"})};
}

TEST(SampleSweep, BackwardsRouteIsAnsweredByTheFirstSectionHoldingTheDistance) {
    RecordingSink sink;
    StepRun swept, plain;
    swept.BuildRoute(BackwardsRoute(), '.', sink);
    plain.BuildRoute(BackwardsRoute(), '.', sink);
    ASSERT_TRUE(sink.messages.empty());
    const Ttratta& b = swept.Route[1];
    const Ttratta& c = swept.Route[2];
    // B runs at 20 m/s from 1000 m (reached at 60 s) up to S2; C starts at B's S3.
    ASSERT_EQ(b.S1, 1000);
    ASSERT_EQ(b.T1, 60);
    ASSERT_EQ(b.Vmax, 20);
    ASSERT_EQ(b.S2, 2375);
    ASSERT_EQ(b.S3, 2000);
    ASSERT_EQ(c.S0, 2000);
    EXPECT_FALSE(swept.Route.DistancesMonotone());

    // Up to S2 of B the constant-speed test of B (x <= S2) holds before C is
    // asked, even at B's own S3: speed 20, time 60 + (d - 1000) / 20.
    SampleSweep sweep(swept.Route);
    EXPECT_EQ(sweep.FirstHolding(1000), 0);  // A's end
    EXPECT_EQ(sweep.FirstHolding(1999), 1);
    EXPECT_EQ(sweep.FirstHolding(2000), 1);
    EXPECT_EQ(sweep.FirstHolding(2375), 1);
    EXPECT_EQ(sweep.FirstHolding(nextafterl(2375.0L, kInf)), 2);
    EXPECT_EQ(sweep.FirstHolding(3000), 2);
    EXPECT_EQ(sweep.FirstHolding(3001), -1);

    swept.BuildSampleTable("125", '.', sink, SampleLookup::Sweep);
    plain.BuildSampleTable("125", '.', sink, SampleLookup::PlainScan);
    ASSERT_TRUE(sink.messages.empty());
    ExpectSameRows(swept, plain);

    struct Expected {
        long double d, v, t;
    };
    const Expected expected[] = {
        {2000, 20, 110},      // B at constant speed, not B's arrival (98.75 s, 5 m/s) nor C's start
        {2125, 20, 116.25L},  // C would still be accelerating here
        {2375, 20, 128.75L},  // B's S2, its T2
        // Past B's S2 the distance belongs to C alone: constant speed from its
        // S1 and T1, which the engine gives as 2187.5 m and 113.75 s.
        {2500, 20, c.T1 + (2500 - c.S1) / 20},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(Show(e.d));
        const auto row = std::find(swept.SampleSpace.begin(), swept.SampleSpace.end(), e.d);
        ASSERT_NE(row, swept.SampleSpace.end());
        const std::size_t i = static_cast<std::size_t>(row - swept.SampleSpace.begin());
        EXPECT_EQ(swept.SampleSpeed[i], e.v);
        EXPECT_EQ(swept.SampleTime[i], e.t);
    }
    EXPECT_EQ(c.S1, 2187.5L);
    EXPECT_EQ(c.T1, 113.75L);
}

// ---------------------------------------------------------------------------
// The ranges of one section hold exactly the distances StateAtDistance
// answers, for every combination of special values of S0..S3.

TEST(SampleSweep, RangesOfASectionHoldExactlyTheDistancesItAnswers) {
    const std::vector<long double> pool = {kNan, -kInf, -LDBL_MAX, -2, -0.0L, 0.0L, LDBL_TRUE_MIN, 1, 2, LDBL_MAX, kInf};
    const std::vector<long double> distances = WithNeighbours(pool);
    long long answered = 0, unanswered = 0;
    for (long double s0 : pool)
        for (long double s1 : pool)
            for (long double s2 : pool)
                for (long double s3 : pool) {
                    const Ttratta t = SectionAt(s0, s1, s2, s3);
                    SampleSweep::Range r[2];
                    const int n = SampleSweep::RangesOf(t, 7, r);
                    ASSERT_GE(n, 0);
                    ASSERT_LE(n, 2);
                    for (int k = 0; k < n; ++k) {
                        ASSERT_LE(r[k].Low, r[k].High);  // also false for a NaN end
                        ASSERT_EQ(r[k].Section, 7);
                    }
                    for (long double x : distances) {
                        int32_t phase;
                        long double time, speed;
                        t.StateAtDistance(x, phase, time, speed);
                        bool inRange = false;
                        for (int k = 0; k < n; ++k) inRange = inRange || (r[k].Low <= x && x <= r[k].High);
                        (phase >= 0 ? answered : unanswered)++;
                        if (inRange != (phase >= 0)) {
                            FAIL() << "S0..S3 = " << Show(s0) << ", " << Show(s1) << ", " << Show(s2) << ", "
                                   << Show(s3) << "; x = " << Show(x) << ": phase " << phase << ", in a range "
                                   << inRange;
                        }
                    }
                }
    EXPECT_GT(answered, 0);
    EXPECT_GT(unanswered, 0);
}

// ---------------------------------------------------------------------------
// The sweep against FindByDistance on routes of sections with arbitrary
// distances: rising, backwards, zero-length, overlapping, NaN and infinite.

TEST(SampleSweep, FirstHoldingIsTheSectionFindByDistanceAnswersFrom) {
    std::mt19937 rng(20240611);
    const std::vector<long double> pool = {kNan, -kInf, -1, 0, 1, 1.5L, 2, 3, 4, 5, kInf};
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<int> sections(0, 14), oneIn(0, 5);
    std::vector<long double> distances = WithNeighbours(pool);
    distances.erase(std::remove_if(distances.begin(), distances.end(), [](long double v) { return std::isnan(v); }),
                    distances.end());
    std::sort(distances.begin(), distances.end());

    for (int trial = 0; trial < 3000; ++trial) {
        Ttratte route;
        const int n = sections(rng);
        for (int i = 0; i < n; ++i) route.AddSection(1, 1, 0, 0, 1, -1, 0, 0, -1, 0);
        long double previousEnd = 0;
        for (int i = 0; i < n; ++i) {
            // Mostly a section starting where the previous one ends, with its
            // distances in any order; now and then anything at all.
            long double v[4];
            for (long double& x : v) x = pool[pick(rng)];
            if (oneIn(rng) != 0) v[0] = previousEnd;
            if (oneIn(rng) <= 2) std::sort(v, v + 4);
            route[i] = SectionAt(v[0], v[1], v[2], v[3]);
            previousEnd = v[3];
        }

        // Rising distances with repeats and NaNs between them, then falling
        // ones (each restarts the sweep), then rising again.
        std::vector<long double> asked;
        for (long double x : distances) {
            asked.push_back(x);
            if (oneIn(rng) == 0) asked.push_back(x);
            if (oneIn(rng) == 0) asked.push_back(kNan);
        }
        asked.insert(asked.end(), distances.rbegin(), distances.rend());
        asked.insert(asked.end(), distances.begin(), distances.end());

        SampleSweep sweep(route);
        for (long double x : asked) {
            int32_t index = -1, phase = -7;
            long double time = -7, speed = -7;
            route.FindByDistance(index, phase, x, time, speed);
            const int found = sweep.FirstHolding(x);
            ASSERT_EQ(found, index) << "trial " << trial << ", x = " << Show(x);
            if (found < 0) continue;
            int32_t p;
            long double t, v;
            route[found].StateAtDistance(x, p, t, v);
            ASSERT_EQ(p, phase);
            ASSERT_TRUE(SameBits(t, time) && SameBits(v, speed)) << "trial " << trial << ", x = " << Show(x);
        }
    }
}

TEST(SampleSweep, EmptyRouteHoldsNothing) {
    Ttratte route;
    SampleSweep sweep(route);
    EXPECT_EQ(sweep.FirstHolding(0), -1);
    EXPECT_EQ(sweep.FirstHolding(kNan), -1);
}

// ---------------------------------------------------------------------------
// Whole tables: the sweep against the plain scan, bit for bit.

// Random tables with positive decelerations, zero and negative lengths,
// stops, zero limits and accelerations (the engine stops with a message),
// visibility caps and given speeds.
TEST(SampleSweep, TablesOfRandomRoutesEqualThePlainScan) {
    std::mt19937 rng(4242);
    std::uniform_real_distribution<double> length(0, 2500), limit(3, 45), stop(-40, 60), unit(0, 1);
    auto text = [](double v) { return numtext::FormatGeneral(static_cast<long double>(v), 15, '.'); };
    auto choose = [&](std::initializer_list<const char*> options) {
        std::uniform_int_distribution<std::size_t> k(0, options.size() - 1);
        return std::string(options.begin()[k(rng)]);
    };
    int backwards = 0, withNan = 0, compared = 0;
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<TableRow> rows;
        const int n = 1 + trial % 17;
        for (int i = 0; i < n; ++i) {
            const double u = unit(rng);
            const std::string len = u < 0.1    ? "0"
                                    : u < 0.15 ? "-40"
                                    : u < 0.25 ? text(std::round(length(rng)))
                                               : text(length(rng));
            const double s1 = stop(rng), s2 = stop(rng);
            rows.push_back(Row("T",
                               {len, choose({"0.8", "0.8", "0.3", "1", "0"}), choose({"-0.6", "-0.6", "-1", "0.5", "0.2"}),
                                choose({"-1", "-1", "0", "12"}), unit(rng) < 0.03 ? "0" : text(limit(rng)),
                                choose({"-1", "-1", "0", "5"}), text(s1 > 0 ? s1 : 0), text(s2 > 0 ? s2 : 0),
                                choose({"-1", "-1", "300"}), "1.5"}));
        }
        RecordingSink sink;
        StepRun swept, plain;
        swept.BuildRoute(rows, '.', sink);
        plain.BuildRoute(rows, '.', sink);
        bool isBackwards = false, hasNan = false;
        for (int i = 0; i < swept.Route.Count(); ++i) {
            const Ttratta& s = swept.Route[i];
            isBackwards = isBackwards || s.S2 > s.S3 || s.S1 > s.S2 || s.S0 > s.S1;
            hasNan = hasNan || std::isnan(s.S1) || std::isnan(s.S2) || std::isnan(s.S3) || std::isnan(s.T3);
        }
        backwards += isBackwards;
        withNan += hasNan;
        for (const char* step : {"1", "7.3", "125"}) {
            SCOPED_TRACE("trial " + std::to_string(trial) + ", step " + step);
            RecordingSink a, b;
            swept.BuildSampleTable(step, '.', a, SampleLookup::Sweep);
            plain.BuildSampleTable(step, '.', b, SampleLookup::PlainScan);
            EXPECT_EQ(a.messages, b.messages);
            if (a.messages.empty()) ++compared;
            ExpectSameRows(swept, plain);
            if (HasFailure()) return;
        }
    }
    // The cases the sweep exists for did come up.
    EXPECT_GT(backwards, 10);
    EXPECT_GT(withNan, 5);
    EXPECT_GT(compared, 300);
}

// Routes whose section distances are set by hand to rising, falling, equal,
// NaN and infinite values (the last section ending at 10 m so a table is
// built), sampled over them.
TEST(SampleSweep, TablesOfRoutesWithSpecialDistancesEqualThePlainScan) {
    std::mt19937 rng(99);
    const std::vector<long double> pool = {kNan, -kInf, kInf, -0.0L, 0, 0.5L, 2, 2.25L, 3, 7, 10, 12};
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<int> count(1, 9);
    RecordingSink sink;
    for (int trial = 0; trial < 400; ++trial) {
        const int n = count(rng);
        std::vector<TableRow> rows(static_cast<std::size_t>(n),
                                   Row("T", {"10", "1", "-1", "-1", "3", "-1", "0", "0", "-1", "0"}));
        StepRun swept, plain;
        swept.BuildRoute(rows, '.', sink);
        for (int i = 0; i < n; ++i) {
            Ttratta& s = swept.Route[i];
            s.S0 = pool[pick(rng)];
            s.S1 = pool[pick(rng)];
            s.S2 = pool[pick(rng)];
            s.S3 = i == n - 1 ? 10.0L : pool[pick(rng)];
        }
        plain.Route = swept.Route;
        for (const char* step : {"0.25", "1", "3"}) {
            SCOPED_TRACE("trial " + std::to_string(trial) + ", step " + step);
            swept.BuildSampleTable(step, '.', sink, SampleLookup::Sweep);
            plain.BuildSampleTable(step, '.', sink, SampleLookup::PlainScan);
            ExpectSameRows(swept, plain);
            if (HasFailure()) return;
        }
    }
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace vantrel::test
