// The cheap bound for the long runs of lowering on short sections: every run
// it shows lowers at every step, as the literal steps find; it shows the long
// runs of the usual short sections; and routes of short sections come out bit
// for bit as the literal steps give them, with the bound and without it.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/LimitSteps.h"
#include "engine/LoweringBound.h"
#include "engine/SectionSolve.h"
#include "tests/core/TestSupport.h"

namespace vantrel::test {
namespace {

bool SameValue(long double a, long double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

bool SameState(const SolveState& a, const SolveState& b) {
    return SameValue(a.Vl, b.Vl) && SameValue(a.Vi, b.Vi) && SameValue(a.Ve, b.Ve) && SameValue(a.Vmax, b.Vmax) &&
           SameValue(a.T1, b.T1) && SameValue(a.T2, b.T2) && SameValue(a.T3, b.T3);
}

std::string Describe(const SolveState& s, long double L, long double A, long double D) {
    std::ostringstream out;
    out.precision(21);
    out << "Vl " << s.Vl << " Vi " << s.Vi << " Ve " << s.Ve << " L " << L << " A " << A << " D " << D;
    return out.str();
}

// The state after the first pass at the limit, and whether it lowers.
SolveState FirstPass(long double limit, long double vi, long double ve, long double L, long double A, long double D,
                     Pass& p) {
    SolveState s{limit, vi, ve, limit, 0, 0, 0};
    p = SolvePass(s, L, A, D);
    return s;
}

// Steps literally from the state down to `far`: every pass must lower, and
// the state at the end must be the one the pass at `far` leaves after the
// jump.
void ExpectLiteralRunTo(SolveState s, long double far, long double L, long double A, long double D) {
    SolveState jumped = s;
    jumped.Vl = far;
    ASSERT_EQ(SolvePass(jumped, L, A, D), Pass::Lower);
    long long steps = 0;
    while (s.Vl > far) {
        s.Vl -= kLimitStep;
        ++steps;
        ASSERT_GE(s.Vl, far) << "the run's end is not a limit the steps reach";
        ASSERT_EQ(SolvePass(s, L, A, D), Pass::Lower) << "a pass of the run stops, at " << static_cast<double>(s.Vl)
                                                      << " after " << steps << " steps";
    }
    EXPECT_TRUE(SameState(s, jumped)) << "the state after the run differs from the one after the jump";
}

// Random short sections, many of them with lengths, entry and exit speeds
// that put the end of a run within a step or two of a limit the steps reach.
TEST(LoweringBound, EveryRunItShowsLowersAtEveryStep) {
    std::mt19937_64 rng(5150);
    auto uniform = [&](double lo, double hi) {
        return static_cast<long double>(lo + (hi - lo) * static_cast<double>(rng() >> 11) * 0x1p-53);
    };
    int runs = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const long double A = uniform(0.05, 2), D = -uniform(0.02, 2);
        long double L = uniform(0.001, 20);
        const long double limit = uniform(3, 60);
        const long double vi = trial % 3 == 0 ? uniform(0, 3) : uniform(0, static_cast<double>(limit) * 1.2);
        const long double ve = trial % 4 == 0 ? 0 : uniform(0, 4);
        if (trial % 5 == 0) {
            // Braking from a limit the steps reach to the exit speed fits
            // within a few units in the last place.
            const long double fitsAt = LimitAfterSteps(limit, floorl(uniform(100, 40000)));
            L = (fitsAt * fitsAt - ve * ve) / (-2 * D);
            for (int u = static_cast<int>(rng() % 5); u > 0; --u) L = nextafterl(L, rng() % 2 ? 1e9L : 0.0L);
        }
        Pass p;
        SolveState s = FirstPass(limit, vi, ve, L, A, D, p);
        SCOPED_TRACE(Describe(s, L, A, D));
        // Follow the solve as SolveLoop does with the bound: a run where it
        // shows one, else a literal step.
        for (int step = 0; p == Pass::Lower && step < 200; ++step) {
            const long double next = s.Vl - kLimitStep;
            if (!(next > 0)) break;
            const long double far = CheapLoweringRun(s, next, L, A, D);
            if (far > 0) {
                ++runs;
                ASSERT_LT(far, next);
                ExpectLiteralRunTo(s, far, L, A, D);
                if (HasFatalFailure()) return;
                s.Vl = far;
            } else {
                s.Vl = next;
            }
            p = SolvePass(s, L, A, D);
        }
    }
    EXPECT_GT(runs, 100) << "the bound showed too few runs to check";
}

// The runs of the route of 1 m sections the benchmark times.
TEST(LoweringBound, ShowsTheLongRunsOfShortSections) {
    const long double L = 1, A = 0.8L, D = -0.6L;
    // Entered at 25 m/s under 30 m/s, leaving at 1.5 m/s: braking does not
    // fit at any limit down to the entry speed; the run goes down to just
    // above it.
    Pass p;
    SolveState s = FirstPass(30, 25, 1.5L, L, A, D, p);
    ASSERT_EQ(p, Pass::Lower);
    long double far = CheapLoweringRun(s, s.Vl - kLimitStep, L, A, D);
    EXPECT_GT(far, 25);
    EXPECT_LT(far, 25.002L);
    // Below it the entry speed follows the limit down to where braking to
    // 1.5 m/s fits, sqrt(1.5^2 + 2 * 0.6 * 1).
    s.Vl = LimitAfterSteps(30, 5001);
    ASSERT_LT(s.Vl, 25);
    ASSERT_EQ(SolvePass(s, L, A, D), Pass::Lower);
    far = CheapLoweringRun(s, s.Vl - kLimitStep, L, A, D);
    const long double fits = sqrtl(1.5L * 1.5L + 2 * 0.6L * L);
    EXPECT_GT(far, fits);
    EXPECT_LT(far, fits + 0.002L);
    // In the second sweep the entry speed is low: the run goes down to just
    // above the limits at which the section ends before the limit is reached
    // (T3 < T1), the larger root of L - (Vl^2 - Vi^2) / 2A - (Vl - Ve)^2 / 2D.
    s = FirstPass(30, 2, 1.9L, L, A, D, p);
    ASSERT_EQ(p, Pass::Lower);
    far = CheapLoweringRun(s, s.Vl - kLimitStep, L, A, D);
    const double c2 = -1 / (2 * 0.8) - 1 / (2 * -0.6), c1 = 1.9 / -0.6, c0 = 1 + 4 / (2 * 0.8) - 1.9 * 1.9 / (2 * -0.6);
    const double shortFrom = (-c1 + std::sqrt(c1 * c1 - 4 * c2 * c0)) / (2 * c2);
    EXPECT_GT(far, shortFrom);
    EXPECT_LT(far, shortFrom + 0.002);
}

// Not shown: the signs the formulas do not expect, and the exit speed
// following the limit.
TEST(LoweringBound, LeavesOtherSectionsToTheGeneralProof) {
    struct Case {
        const char* name;
        long double limit, vi, ve, L, A, D;
    };
    const Case cases[] = {
        {"no length", 30, 25, 1.5L, 0, 0.8L, -0.6L},
        {"negative length", 30, 25, 1.5L, -1, 0.8L, -0.6L},
        {"positive deceleration", 30, 25, 1.5L, 1, 0.8L, 0.6L},
        {"negative acceleration", 30, 25, 1.5L, 1, -0.8L, -0.6L},
        // The exit speed, given above the limit, came down to it in the pass.
        {"exit speed following the limit", 30, 25, 30, 0.05L, 0.8L, -0.6L},
        {"a huge limit", 1e1000L, 25, 1.5L, 1, 0.8L, -0.6L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveState s{c.limit, c.vi, c.ve, c.limit, 0, 0, 0};
        EXPECT_EQ(CheapLoweringRun(s, s.Vl - kLimitStep, c.L, c.A, c.D), 0);
    }
    // The section in its usual form is shown a run.
    const SolveState usual{30, 25, 1.5L, 30, 0, 0, 0};
    EXPECT_GT(CheapLoweringRun(usual, usual.Vl - kLimitStep, 1, 0.8L, -0.6L), 0);
}

Ttratte Computed(const std::vector<SectionSpec>& specs, RecordingSink& sink, bool literal, bool cheapBound) {
    Ttratte route;
    for (const SectionSpec& s : specs) AddSpec(route, s);
    ProfileOptions options;
    options.literalSteps = literal;
    options.cheapBound = cheapBound;
    route.ComputeProfile(sink, options);
    return route;
}

// Routes of a few short sections as the benchmark's 1 m route has them (limits
// of 11 to 44 m/s, stops, signals seen late), and such sections after long
// ones: with the bound and without it, every value as the literal steps give it.
TEST(LoweringBound, ShortSectionRoutesMatchLiteralSteps) {
    std::mt19937_64 rng(777);
    auto uniform = [&](double lo, double hi) {
        return static_cast<long double>(lo + (hi - lo) * static_cast<double>(rng() >> 11) * 0x1p-53);
    };
    for (int route = 0; route < 40; ++route) {
        std::vector<SectionSpec> specs;
        const int n = 2 + static_cast<int>(rng() % 6);
        for (int i = 0; i < n; ++i) {
            SectionSpec s;
            s.length = route % 5 == 4 && i == 0 ? uniform(300, 2000) : uniform(0.2, 3);
            s.acc = uniform(0.3, 1.2);
            s.dec = -uniform(0.3, 1.2);
            s.vlimit = std::round(static_cast<double>(uniform(11, 44)) * 10) / 10;
            s.vinit = rng() % 4 == 0 ? uniform(0, 10) : -1;
            s.vexit = rng() % 4 == 0 ? uniform(0, 10) : -1;
            s.endStop = rng() % 5 == 0 ? 30 : 0;
            s.visibility = rng() % 5 == 0 ? 250 : -1;
            s.reaction = 1.5L;
            specs.push_back(s);
        }
        RecordingSink bounded, unbounded, literal;
        const Ttratte withBound = Computed(specs, bounded, false, true);
        const Ttratte withoutBound = Computed(specs, unbounded, false, false);
        const Ttratte stepped = Computed(specs, literal, true, true);
        EXPECT_EQ(bounded.messages, literal.messages);
        EXPECT_EQ(unbounded.messages, literal.messages);
        for (int i = 0; i < stepped.Count(); ++i)
            for (long double Ttratta::*field : {&Ttratta::Vinit, &Ttratta::Vmax, &Ttratta::Vexit, &Ttratta::Vlimit,
                                                &Ttratta::T1, &Ttratta::T2, &Ttratta::T3, &Ttratta::Tf,
                                                &Ttratta::S1, &Ttratta::S2, &Ttratta::S3}) {
                ASSERT_PRED2(SameValue, withBound[i].*field, stepped[i].*field)
                    << "route " << route << ", section " << i;
                ASSERT_PRED2(SameValue, withoutBound[i].*field, stepped[i].*field)
                    << "route " << route << ", section " << i;
            }
    }
}

}  // namespace
}  // namespace vantrel::test
