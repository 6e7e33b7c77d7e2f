// Many random routes and trains, extreme values among them: every run
// either ends with a DynamicsError naming a section of the route, or gives a
// profile whose pieces chain, keep every limit and stop, and answer queries
// consistently.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "DynamicsTestSupport.h"
#include "dynamics/Profile.h"

namespace vantrel::dynamics {
namespace {

// Draws random routes and trains, computes a profile for each pair and checks properties that must
// hold whatever the numbers are. Both builders draw from the one generator the test owns, so each
// trial depends on the draws before it: adding, removing or reordering a draw changes the trials
// after it. A trial ends in the catch block, which checks the section the error names, or goes on
// to the motion pieces, then the results per section, then queries by distance and by time. The
// counts at the end make sure that both branches were really taken.
std::vector<DynamicsSection> RandomRoute(std::mt19937& rng) {
    std::uniform_int_distribution<int> count(1, 12), pick(0, 9);
    std::uniform_real_distribution<double> unit(0, 1);
    const int n = count(rng);
    std::vector<DynamicsSection> route;
    for (int i = 0; i < n; ++i) {
        DynamicsSection s;
        s.Name = "T" + std::to_string(i + 1);
        const int kind = pick(rng);
        // One section in ten is tiny, 0.01 to 1.01, one in ten reaches up to 20001 and the others
        // up to 3001. The added constants keep the length above 0 even when the draw is 0.
        s.Length = kind == 0 ? 0.01L + unit(rng) : kind == 1 ? 20000 * unit(rng) + 1 : 3000 * unit(rng) + 1;
        s.Vlimit = 1 + 59 * unit(rng);
        s.Deceleration = -(0.05L + 1.45L * unit(rng));
        s.Gradient = pick(rng) < 3 ? (unit(rng) - 0.5) * 80 : (unit(rng) - 0.5) * 20;
        // Each optional value has its own chance of two in ten; otherwise the field keeps its
        // default. Vinit and Vexit are drawn without regard to Vlimit, so they can lie above it.
        if (pick(rng) < 2) s.Acceleration = 0.05L + unit(rng);
        if (pick(rng) < 2) s.Vinit = 30 * unit(rng);
        if (pick(rng) < 2) s.Vexit = 30 * unit(rng);
        if (pick(rng) < 2) s.InitStopTime = 60 * unit(rng);
        if (pick(rng) < 2) s.EndStopTime = 60 * unit(rng);
        if (pick(rng) < 2) {
            s.Visibility = 2000 * unit(rng);
            s.ReactionTime = 5 * unit(rng);
        }
        route.push_back(s);
    }
    return route;
}

// Five kinds come up equally often. The length is overwritten for every kind, the example trains
// too, and is 0 one time in five.
Train RandomTrain(std::mt19937& rng) {
    std::uniform_int_distribution<int> pick(0, 4);
    std::uniform_real_distribution<double> unit(0, 1);
    Train t;
    switch (pick(rng)) {
        case 0: t = testing::ExampleEmu(); break;
        case 1: t = testing::ExampleFreight(); break;
        case 2: t = testing::ConstantForceTrain(1e5L + 1e6L * unit(rng), 1e4L + 4e5L * unit(rng)); break;
        case 3: t = testing::QuadraticTrain(2e5L + 1e6L * unit(rng), 5e4L + 3e5L * unit(rng), 1 + 8 * unit(rng)); break;
        default:
            t = testing::ExampleEmu();
            t.SpeedLimit = 5 + 40 * unit(rng);
            break;
    }
    t.Length = pick(rng) == 0 ? 0.0L : 800 * unit(rng);
    return t;
}

TEST(DynamicsRobustness, RandomRoutesGiveAConsistentRunOrANamedError) {
    std::mt19937 rng(20240613);
    int runs = 0, errors = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const std::vector<DynamicsSection> route = RandomRoute(rng);
        const Train train = RandomTrain(rng);
        SCOPED_TRACE("trial " + std::to_string(trial));
        DynamicsProfile p;
        try {
            p = ComputeDynamicsProfile(route, train);
        } catch (const DynamicsError& e) {
            ++errors;
            EXPECT_GE(e.Section(), 0);
            EXPECT_LT(e.Section(), static_cast<int>(route.size()));
            EXPECT_NE(std::string::npos, std::string(e.what()).find(route[static_cast<std::size_t>(e.Section())].Name))
                << e.what();
            continue;
        }
        ++runs;
        const auto& pieces = p.Pieces();
        // The ASSERT leaves the whole test when it fails, so back() below is never called on an
        // empty list.
        ASSERT_FALSE(pieces.empty());
        long double length = 0;
        for (const DynamicsSection& s : route) length += s.Length;
        EXPECT_LE(fabsl(p.Length() - length), 1e-12L * length);
        EXPECT_LE(fabsl(pieces.back().S1 - length), 1e-9L * length);
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const MotionPiece& q = pieces[k];
            ASSERT_TRUE(std::isfinite(q.T1) && std::isfinite(q.S1) && std::isfinite(q.V1) && std::isfinite(q.Energy));
            EXPECT_LE(q.S0, q.S1);
            EXPECT_LE(q.T0, q.T1);
            EXPECT_GE(q.Energy, 0);
            EXPECT_GE(q.V1, 0);
            const DynamicsSection& s = route[static_cast<std::size_t>(q.Section)];
            EXPECT_LE(q.V0, std::min(s.Vlimit, train.SpeedLimit) * (1 + 1e-12L));
            EXPECT_LE(q.V1, std::min(s.Vlimit, train.SpeedLimit) * (1 + 1e-12L));
            // The laws are the train's: full traction where not capped, the
            // cap only where the train can give it.
            const long double mxi = train.Mass * train.RotatingMassFactor;
            // Acceleration at full traction: effort less resistance on this piece's gradient,
            // divided by the mass including its rotating part.
            auto aMax = [&](long double v) {
                return (train.MaxTractiveEffort(v) - train.Resistance(v, s.Gradient)) / mxi;
            };
            if (q.Mode == Regime::Powering && q.Motion == Law::Tractive) {
                // The law is a quadratic in speed. The mean speed is used because it stays off the
                // piece's ends, where two laws can meet.
                const long double vm = (q.V0 + q.V1) / 2;
                EXPECT_NEAR(static_cast<double>(aMax(vm)),
                            static_cast<double>(q.Alpha + (q.Beta + q.Gamma * vm) * vm), 1e-12);
            }
            if (q.Mode == Regime::Powering && q.Motion == Law::ConstantAcceleration) {
                // Exact equality marks the capped case, as the piece then carries the section's
                // own value. The train must be able to give that much at both ends of the piece.
                if (s.Acceleration > 0 && q.Acceleration == s.Acceleration) {
                    EXPECT_GE(aMax(q.V0), q.Acceleration * (1 - 1e-9L));
                    EXPECT_GE(aMax(q.V1), q.Acceleration * (1 - 1e-9L));
                } else {
                    // A force and a resistance that do not change with speed.
                    EXPECT_NEAR(static_cast<double>(aMax((q.V0 + q.V1) / 2)), static_cast<double>(q.Acceleration),
                                1e-12);
                    if (s.Acceleration > 0) {
                        EXPECT_LE(q.Acceleration, s.Acceleration);
                    }
                }
            }
            if (q.Mode == Regime::Braking) {
                EXPECT_EQ(s.Deceleration, q.Acceleration);
            }
            if (k > 0) {
                // Place and time must pass from piece to piece unchanged to the last bit; only the
                // speed may differ by rounding.
                EXPECT_EQ(pieces[k - 1].S1, q.S0);
                EXPECT_EQ(pieces[k - 1].T1, q.T0);
                EXPECT_LE(fabsl(pieces[k - 1].V1 - q.V0), 1e-12L * std::max(1.0L, q.V0));
            }
        }
        // Stops and given speeds at the section boundaries.
        const auto& r = p.Sections();
        for (std::size_t i = 0; i < route.size(); ++i) {
            // The highest speed allowed here: a stop wins over a given speed, and 1e30 stands for
            // no bound. A stop time of 20 with Vinit 15 gives 0.
            const long double initMost = route[i].InitStopTime > 0 ? 0.0L : route[i].Vinit >= 0 ? route[i].Vinit : 1e30L;
            const long double exitMost = route[i].EndStopTime > 0 ? 0.0L : route[i].Vexit >= 0 ? route[i].Vexit : 1e30L;
            EXPECT_LE(r[i].Vinit, initMost * (1 + 1e-12L) + 1e-12L);
            EXPECT_LE(r[i].Vexit, exitMost * (1 + 1e-12L) + 1e-9L);
            EXPECT_LE(r[i].T0, r[i].T1);
            EXPECT_LE(r[i].T1, r[i].T2);
            EXPECT_LE(r[i].T2, r[i].T3);
            EXPECT_LE(r[i].S0, r[i].S1);
            EXPECT_LE(r[i].S1, r[i].S2);
            EXPECT_LE(r[i].S2, r[i].S3);
        }
        // Without a given exit speed the last section must end at a standstill, hence 0 here and
        // not 1e30.
        EXPECT_LE(r.back().Vexit, (route.back().Vexit >= 0 ? route.back().Vexit : 0) + 1e-9L);
        // Queries: time rises with distance, and the way back finds the place.
        long double lastTime = -1;
        for (int q = 0; q <= 50; ++q) {
            const long double x = length * q / 50;
            // Value holds the time when asked by distance, and the distance when asked by time.
            // The min keeps the last point from passing the profile's end when the two lengths
            // differ by rounding.
            const ProfileState st = p.AtDistance(std::min(x, p.Length()));
            ASSERT_TRUE(st.Found) << static_cast<double>(x);
            EXPECT_GE(st.Value, lastTime * (1 - 1e-15L));
            lastTime = st.Value;
            // The way back is tried only inside the route and above speed 0.5, which leaves out
            // the places where the train may stand.
            if (st.Speed > 0.5L && q > 0 && q < 50) {
                const ProfileState back = p.AtTime(st.Value);
                ASSERT_TRUE(back.Found);
                EXPECT_LE(fabsl(back.Value - x), 1e-9L * std::max(1.0L, x) + 1e-9L) << static_cast<double>(x);
            }
        }
    }
    // Both outcomes occur among the cases.
    EXPECT_GT(runs, 100);
    EXPECT_GT(errors, 0);
}

}  // namespace
}  // namespace vantrel::dynamics
