// The lowering of a section's limit in 0.001 steps: the computation as it
// runs, which takes provably needless steps in runs, against the same
// computation stepping one subtraction at a time.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/LimitSteps.h"
#include "tests/core/TestSupport.h"

namespace vantrel::test {
namespace {

// Equal bit for bit, a NaN matching any NaN.
bool SameValue(long double a, long double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

std::string Describe(const std::vector<SectionSpec>& specs) {
    std::ostringstream out;
    out.precision(21);
    for (const SectionSpec& s : specs)
        out << "\n  " << s.length << ';' << s.acc << ';' << s.dec << ';' << s.vinit << ';' << s.vlimit << ';'
            << s.vexit << ';' << s.initStop << ';' << s.endStop << ';' << s.visibility << ';' << s.reaction;
    return out.str();
}

Ttratte Computed(const std::vector<SectionSpec>& specs, RecordingSink& sink, bool literal) {
    Ttratte route;
    for (const SectionSpec& s : specs) AddSpec(route, s);
    ProfileOptions options;
    options.literalSteps = literal;
    route.ComputeProfile(sink, options);
    return route;
}

const struct {
    const char* name;
    long double Ttratta::*field;
} kResults[] = {
    {"Vinit", &Ttratta::Vinit}, {"Vmax", &Ttratta::Vmax}, {"Vexit", &Ttratta::Vexit}, {"Vlimit", &Ttratta::Vlimit},
    {"Ti", &Ttratta::Ti},       {"T0", &Ttratta::T0},     {"T1", &Ttratta::T1},       {"T2", &Ttratta::T2},
    {"T3", &Ttratta::T3},       {"Tf", &Ttratta::Tf},     {"S0", &Ttratta::S0},       {"S1", &Ttratta::S1},
    {"S2", &Ttratta::S2},       {"S3", &Ttratta::S3},
};

// The route computed as it runs, after checking it against the one-by-one
// steps: same messages, every speed, time and distance bit for bit.
Ttratte ExpectSameAsLiteralSteps(const std::vector<SectionSpec>& specs) {
    SCOPED_TRACE("route:" + Describe(specs));
    RecordingSink fastSink, literalSink;
    Ttratte fast = Computed(specs, fastSink, false);
    const Ttratte literal = Computed(specs, literalSink, true);
    EXPECT_EQ(fastSink.messages, literalSink.messages);
    for (int i = 0; i < fast.Count(); ++i)
        for (const auto& r : kResults) {
            const long double a = fast[i].*r.field, b = literal[i].*r.field;
            EXPECT_PRED2(SameValue, a, b) << "section " << i << ' ' << r.name;
        }
    return fast;
}

std::string General15(long double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15Lg", v);
    return text;
}

// Peak of accelerating at A from vi and braking at D to ve over the length L.
long double TrianglePeak(long double L, long double A, long double D, long double vi, long double ve) {
    return sqrtl((L + vi * vi / (2 * A) - ve * ve / (2 * D)) / (1 / (2 * A) - 1 / (2 * D)));
}

// 0.05 m entered at 3 m/s under 500 m/s, to leave at 2 m/s, braking at only
// 0.06 m/s^2.  The first sweep lowers the limit, and the entry speed with it
// once below 3, until braking to 2 fits: limit^2 <= 4 + 2 * 0.06 * 0.05.  The
// second sweep starts again from 500 with that entry speed, and the first
// limit at which it stops lowering lies near 2.3, where accelerating from the
// entry speed over the whole length ends below the limit; it runs the
// triangle from the entry speed up and down to 2 there.  Below that window
// there is a second place where the lowering would stop, at the entry speed.
const SectionSpec kIssueRow{0.05L, 500, 3, 2, 0.8L, -0.06L};

TEST(LimitLowering, SecondSweepStopsAtTheFirstWindowAsTheLiteralStepsDo) {
    const Ttratte route = ExpectSameAsLiteralSteps({kIssueRow});
    const Ttratta& s = route[0];
    const long double fits = sqrtl(4 + 2 * 0.06L * 0.05L);
    EXPECT_LE(s.Vinit, fits);
    EXPECT_GT(s.Vinit, fits - 0.001L);
    EXPECT_EQ(s.Vexit, 2);
    EXPECT_GT(s.Vmax, s.Vinit);  // not the stop at the entry speed
    EXPECT_NEAR(static_cast<double>(s.Vmax), static_cast<double>(TrianglePeak(0.05L, 0.8L, -0.06L, s.Vinit, 2)),
                1e-12);
    EXPECT_EQ(General15(s.Vmax), "2.00146459745947");
    EXPECT_EQ(s.Vlimit, 500);
}

TEST(LimitLowering, AbsurdLimitsOnThatSectionEndInTheSameWindow) {
    const long double fits = sqrtl(4 + 2 * 0.06L * 0.05L);
    for (long double limit : {1e12L, 1e30L, 1e300L}) {
        SCOPED_TRACE(static_cast<double>(limit));
        SectionSpec spec = kIssueRow;
        spec.vlimit = limit;
        RecordingSink sink;
        const Ttratte route = ComputedRoute({spec}, &sink);
        EXPECT_TRUE(sink.messages.empty());
        const Ttratta& s = route[0];
        EXPECT_LE(s.Vinit, fits);
        EXPECT_GT(s.Vinit, fits - 0.001L);
        EXPECT_GT(s.Vmax, s.Vinit);
        EXPECT_NEAR(static_cast<double>(s.Vmax),
                    static_cast<double>(TrianglePeak(0.05L, 0.8L, -0.06L, s.Vinit, 2)), 1e-12);
        EXPECT_EQ(s.Vlimit, limit);
    }
}

// Sections whose limits come down by a few hundred m/s, one by one.
struct LoweringCase {
    const char* name;
    std::vector<SectionSpec> route;
    std::vector<std::string> messages = {};
};

const LoweringCase kLoweringCases[] = {
    {"issue row at other limits", {{0.05L, 300, 3, 2, 0.8L, -0.06L}, {0.05L, 457.25L, 3, 2, 0.8L, -0.06L}}},
    {"entry and exit given, equal", {{0.3L, 400, 2.5L, 2.5L, 1, -0.05L}}},
    {"exit above entry", {{0.05L, 350, 1, 1.2L, 2, -0.8L}}},
    {"braking as hard as accelerating",
     {{1, 360, 0.3L, -1, 0.35L, -0.35L}, {0.05L, 280, -1, -1, 1, -1, 0, 10}}},
    {"entry follows the limit down to a stop", {{2000, 30}, {1, 390, -1, -1, 0.35L, -0.35L, 0, 10}}},
    {"short section before a stop, both sweeps",
     {{500, 300, -1, -1, 0.8L, -0.06L}, {0.05L, 300, -1, 2, 0.8L, -0.06L}, {100, 300, -1, -1, 1, -1, 0, 30}}},
    {"initial stop", {{0.01L, 420, 5, 4, 0.8L, -0.06L, 20}}},
    // Caps near 280 and 245 m/s, from where the steps start.
    {"visibility and reaction time", {{0.05L, 400, 3, 2, 0.8L, -2, 0, 0, 20000, 1.5L}}},
    {"visibility cap alone", {{0.2L, 390, 5, -1, 1, -2, 0, 0, 15000, 0}}},
    // Braking never fits in no length: the limit comes down to 0.
    {"no length", {{0, 300, 300, 0}}, {"Error Vlimit = 0"}},
    // Only from an edited inputs file: the signs the formulas do not expect.
    // The first comes down to 0 after passes that set the top speed.
    {"negative length and acceleration", {{-5, 300, 10, 3, -1, -1}}, {"Error Vlimit = 0"}},
    {"negative acceleration", {{5, 300, 10, 3, -1, -1}}},
    {"positive deceleration", {{100, 300, 10, -1, 1, 0.5L}}},
    {"long lowering through binades", {{0.001L, 300, 0.5L, 0.25L, 2, -0.02L}}},
    {"short section to a stop after a long one at 300 m/s", {{2000, 300}, {100, 300, -1, -1, 1, -1, 0, 10}}},
};

void PrintTo(const LoweringCase& c, std::ostream* os) { *os << c.name; }

class LoweringCases : public ::testing::TestWithParam<LoweringCase> {};

TEST_P(LoweringCases, MatchLiteralSteps) {
    RecordingSink sink;
    ComputedRoute(GetParam().route, &sink);
    EXPECT_EQ(sink.messages, GetParam().messages);
    ExpectSameAsLiteralSteps(GetParam().route);
}

INSTANTIATE_TEST_SUITE_P(LimitLowering, LoweringCases, ::testing::ValuesIn(kLoweringCases),
                         [](const auto& test) {
                             std::string n = test.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// Lengths within a few units in the last place of making braking fit exactly
// at a value the steps reach from 300 m/s: whether the pass there stops is
// down to rounding.  The entry speed, above the limit, follows it down; the
// section ends in a stop.
TEST(LimitLowering, StopsThatRoundingDecidesMatchLiteralSteps) {
    for (long double D : {-0.5L, -0.06L}) {
        const long double fitsAt = LimitAfterSteps(300, 150000);
        const long double length = fitsAt * fitsAt / (-2 * D);
        for (int ulps = -2; ulps <= 2; ++ulps) {
            long double L = length;
            for (int i = 0; i < std::abs(ulps); ++i) L = nextafterl(L, ulps > 0 ? INFINITY : -INFINITY);
            ExpectSameAsLiteralSteps({{L, 300, 1000, -1, 1, D, 0, 10}});
        }
    }
}

// Random routes of one to three sections with limits of up to a few hundred
// m/s: lengths from a millimetre up, accelerations and decelerations alike or
// far apart, entry and exit speeds, stops, visibility and reaction time given
// or not.  Short sections with entry and exit speeds close together are the
// ones where the lowering stops and starts again.
TEST(LimitLowering, RandomRoutesMatchLiteralSteps) {
    std::mt19937_64 rng(20240611);
    auto uniform = [&](double lo, double hi) {
        return static_cast<long double>(lo + (hi - lo) * static_cast<double>(rng() >> 11) * 0x1p-53);
    };
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const long double lengths[] = {0.001L, 0.01L, 0.05L, 0.3L, 1, 5, 100};
    const long double accelerations[] = {0.05L, 0.3L, 0.8L, 1, 2};
    const long double decelerations[] = {-0.02L, -0.06L, -0.5L, -1, -2};
    for (int route = 0; route < 60; ++route) {
        std::vector<SectionSpec> specs;
        const int n = 1 + pick(3);
        for (int i = 0; i < n; ++i) {
            SectionSpec s;
            s.length = pick(4) ? lengths[pick(7)] : uniform(0.001, 300);
            s.acc = accelerations[pick(5)];
            s.dec = pick(3) ? decelerations[pick(5)] : -s.acc;
            s.vlimit = uniform(50, 350);
            const long double v = uniform(0.5, 6);
            s.vinit = pick(3) ? v : -1;
            s.vexit = pick(3) ? std::max(0.0L, v - uniform(-0.3, 1)) : -1;
            s.initStop = pick(6) == 0 ? 15 : 0;
            s.endStop = pick(6) == 0 ? 15 : 0;
            s.visibility = pick(4) == 0 ? uniform(0.2, 30000) : -1;
            s.reaction = pick(2) ? uniform(0, 3) : 0;
            specs.push_back(s);
        }
        ExpectSameAsLiteralSteps(specs);
        if (HasFailure()) break;  // one route is enough to look at
    }
}

}  // namespace
}  // namespace vantrel::test
