// The dynamics profile against an independent reference: a fixed-step RK4
// integration in time of the same model, with its own limits in force, its
// own braking envelope (a brute-force minimum over every constraint ahead)
// and events located by bisection, run at decreasing steps until it has
// converged, on the example train over the example hilly line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "DynamicsTestSupport.h"
#include "dynamics/Profile.h"

namespace vantrel::dynamics {
namespace {

struct Record {
    long double x, t, v;
};

struct ReferenceRun {
    std::vector<Record> at;  // at every event point, in order
    long double energy = 0;
    long double arrival = 0;
};

class Reference {
public:
    Reference(const std::vector<DynamicsSection>& s, const Train& train, long double probeStep)
        : s_(s), train_(train), n_(s.size()) {
        X_.push_back(0);
        for (const auto& sec : s_) X_.push_back(X_.back() + sec.Length);
        // Each section's own limit, with the visibility cap: braking within
        // the visibility (after the reaction time) to the speed the section
        // must end at, found from the last section back.
        own_.assign(n_, 0);
        for (std::size_t k = n_; k-- > 0;) {
            const DynamicsSection& sec = s_[k];
            long double c = std::min(sec.Vlimit, train_.SpeedLimit);
            if (sec.Visibility > 0) {
                const bool stop = sec.EndStopTime > 0 || (k + 1 < n_ && s_[k + 1].InitStopTime > 0);
                long double ve = 0;
                if (!stop && k + 1 == n_) ve = sec.Vexit >= 0 ? sec.Vexit : 0;
                if (!stop && k + 1 < n_) {
                    ve = own_[k + 1];
                    if (sec.Vexit >= 0) ve = std::min(ve, sec.Vexit);
                    if (s_[k + 1].Vinit >= 0) ve = std::min(ve, s_[k + 1].Vinit);
                }
                // v RT + (v² - ve²) / (2 |D|) = visibility, solved for v.
                const long double b = -sec.Deceleration, rt = sec.ReactionTime;
                const long double v = -b * rt + sqrtl(b * b * rt * rt + ve * ve + 2 * b * sec.Visibility);
                c = std::min(c, v);
            }
            own_[k] = c;
        }
        for (std::size_t k = 0; k <= n_; ++k) grid_.push_back(X_[k]);
        for (std::size_t k = 0; k < n_; ++k)
            if (X_[k + 1] + train.Length < X_.back()) grid_.push_back(X_[k + 1] + train.Length);
        for (long double p = probeStep; p < X_.back(); p += probeStep) grid_.push_back(p);
        std::sort(grid_.begin(), grid_.end());
        grid_.erase(std::unique(grid_.begin(), grid_.end()), grid_.end());
    }

    std::size_t SectionAt(long double x) const {
        for (std::size_t k = 0; k < n_; ++k)
            if (x < X_[k + 1]) return k;
        return n_ - 1;
    }
    // The lowest limit of the sections the train covers, front at x.
    long double Limit(long double x) const {
        long double c = 1e30L;
        for (std::size_t k = 0; k < n_; ++k)
            if (X_[k] <= x && x < X_[k + 1] + train_.Length) c = std::min(c, own_[k]);
        return c;
    }
    long double PointMax(std::size_t k) const {
        long double p = 1e30L;
        if (k > 0) {
            if (s_[k - 1].Vexit >= 0) p = std::min(p, s_[k - 1].Vexit);
            if (s_[k - 1].EndStopTime > 0) p = 0;
        }
        if (k < n_) {
            if (s_[k].Vinit >= 0) p = std::min(p, s_[k].Vinit);
            if (s_[k].InitStopTime > 0) p = 0;
        }
        if (k == n_) p = std::min(p, s_[n_ - 1].Vexit >= 0 ? s_[n_ - 1].Vexit : 0.0L);
        return p;
    }
    // ∫ |D| over [x, y].
    long double Brake(long double x, long double y) const {
        long double w = 0;
        for (std::size_t k = 0; k < n_; ++k) {
            const long double lo = std::max(x, X_[k]), hi = std::min(y, X_[k + 1]);
            if (hi > lo) w += -s_[k].Deceleration * (hi - lo);
        }
        return w;
    }
    // The most the train may have at x: every limit and point ahead, braked
    // to; a point at x itself counts when arriving there, not after.
    long double Envelope(long double x, bool arriving = true) const {
        long double e = Limit(x);
        for (long double g : grid_)
            if (g >= x) {
                const long double c = Limit(g);
                e = std::min(e, sqrtl(c * c + 2 * Brake(x, g)));
            }
        for (std::size_t k = 0; k <= n_; ++k)
            if (arriving ? X_[k] >= x : X_[k] > x) {
                const long double p = PointMax(k);
                if (p < 1e29L) e = std::min(e, sqrtl(p * p + 2 * Brake(x, X_[k])));
            }
        return e;
    }
    long double AMax(long double x, long double v) const { return AMaxIn(SectionAt(x), v); }
    long double AMaxIn(std::size_t k, long double v) const {
        const long double grad = s_[k].Gradient;
        return (train_.MaxTractiveEffort(v) - train_.Resistance(v, grad)) / (train_.Mass * train_.RotatingMassFactor);
    }
    // Powering in section k: acceleration and traction force.
    void Powering(std::size_t k, long double v, long double& a, long double& force) const {
        const DynamicsSection& sec = s_[k];
        a = AMaxIn(k, v);
        force = train_.MaxTractiveEffort(v);
        if (sec.Acceleration > 0 && a > sec.Acceleration) {
            a = sec.Acceleration;
            force = std::max(0.0L, train_.Mass * train_.RotatingMassFactor * a + train_.Resistance(v, sec.Gradient));
        }
    }

    struct State {
        long double x, v, t, e;
    };
    // One RK4 step, in the section of its start (a step ends at the next
    // boundary at the latest).
    State Step(State s, long double h) const {
        const std::size_t k = SectionAt(s.x);
        auto f = [&](const State& q, long double& dx, long double& dv, long double& de) {
            long double a, force;
            Powering(k, q.v, a, force);
            dx = q.v;
            dv = a;
            de = force * q.v;
        };
        long double k1x, k1v, k1e, k2x, k2v, k2e, k3x, k3v, k3e, k4x, k4v, k4e;
        f(s, k1x, k1v, k1e);
        f({s.x + h / 2 * k1x, s.v + h / 2 * k1v, 0, 0}, k2x, k2v, k2e);
        f({s.x + h / 2 * k2x, s.v + h / 2 * k2v, 0, 0}, k3x, k3v, k3e);
        f({s.x + h * k3x, s.v + h * k3v, 0, 0}, k4x, k4v, k4e);
        return {s.x + h / 6 * (k1x + 2 * k2x + 2 * k3x + k4x), s.v + h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v), s.t + h,
                s.e + h / 6 * (k1e + 2 * k2e + 2 * k3e + k4e)};
    }

    ReferenceRun Run(long double h) const {
        ReferenceRun out;
        State s{0, std::min(PointMax(0) < 1e29L ? PointMax(0) : 0.0L, Envelope(0, false)), 0, 0};
        if (!(s_[0].Vinit >= 0)) s.v = 0;
        if (s_[0].InitStopTime > 0) s.t += s_[0].InitStopTime;
        std::size_t next = 1;  // next grid point
        out.at.push_back({0, s.t, s.v});
        int mode = -1;  // 0 power, 1 hold, 2 brake
        const long double end = X_.back();
        while (s.x < end) {
            const long double xg = grid_[next];
            const long double E = Envelope(s.x, false), c = Limit(s.x);
            const std::size_t k = SectionAt(s.x);
            const long double D = s_[k].Deceleration;
            if (mode != 0 && s.v >= E * (1 - 1e-12L)) {
                s.v = E;
                if (E < c * (1 - 1e-12L)) mode = AMax(s.x, s.v) >= D ? 2 : 0;
                else mode = AMax(s.x, c) >= 0 ? 1 : 0;
            } else if (mode != 0) {
                mode = 0;
            }
            if (mode == 1) {
                // To the grid point, or where the envelope falls below the limit.
                long double lo = s.x, hi = xg;
                if (Envelope(hi) < c * (1 - 1e-12L)) {
                    for (int i = 0; i < 200 && hi - lo > 1e-12L * hi; ++i) {
                        const long double m = (lo + hi) / 2;
                        (Envelope(m) < c * (1 - 1e-12L) ? hi : lo) = m;
                    }
                }
                const long double to = hi;
                const long double fr = std::min(std::max(0.0L, train_.Resistance(c, s_[k].Gradient)),
                                                train_.MaxTractiveEffort(c));
                s.e += fr * (to - s.x);
                s.t += (to - s.x) / c;
                s.x = to;
                mode = -1;
            } else if (mode == 2) {
                // Exactly along the parabola to the grid point, or to where
                // full traction would slow the train faster than braking.
                auto along = [&](long double x) { return sqrtl(std::max(0.0L, s.v * s.v + 2 * D * (x - s.x))); };
                long double to = xg;
                if (AMaxIn(k, along(xg)) < D) {
                    long double lo = s.x, hi = xg;
                    for (int i = 0; i < 200 && hi - lo > 1e-13L * hi; ++i) {
                        const long double m = (lo + hi) / 2;
                        (AMaxIn(k, along(m)) < D ? hi : lo) = m;
                    }
                    to = lo;
                }
                const long double v1 = along(to);
                s.t += (s.v - v1) / -D;
                s.v = v1;
                s.x = to;
                mode = to < xg ? 0 : -1;
            } else {
                // One RK4 step, or less up to the first event within it.
                const State full = Step(s, h);
                // Events: the next point, the limit, the envelope, a stall,
                // and a speed of the tractive effort table (where the force's
                // slope jumps, which a step across would integrate to a
                // lower order).
                auto event = [&](const State& q) {
                    if (q.x >= xg || q.v >= c || q.v >= Envelope(std::min(q.x, xg)) || q.v <= 0) return true;
                    for (const TractiveEffortPoint& pt : train_.TractiveEffort)
                        if ((s.v < pt.Speed && q.v > pt.Speed) || (s.v > pt.Speed && q.v < pt.Speed)) return true;
                    // Where a_max crosses the cap the acceleration has a kink too.
                    const long double cap = s_[k].Acceleration;
                    if (cap > 0 && (AMaxIn(k, s.v) > cap) != (AMaxIn(k, q.v) > cap)) return true;
                    return false;
                };
                if (!event(full)) {
                    s = full;
                    continue;
                }
                long double lo = 0, hi = h;
                for (int i = 0; i < 80; ++i) {
                    const long double m = (lo + hi) / 2;
                    (event(Step(s, m)) ? hi : lo) = m;
                }
                State q = Step(s, hi);
                if (q.v <= 1e-9L && q.x < xg - 1e-9L) {
                    ADD_FAILURE() << "the reference stalls at " << static_cast<double>(q.x);
                    return out;
                }
                if (q.x >= xg - 1e-12L * xg) q.x = xg;
                if (q.v > c) q.v = c;
                s = q;
                mode = -1;
            }
            if (s.x >= xg) {
                s.x = xg;
                out.at.push_back({s.x, s.t, s.v});
                const auto atBoundary = std::find(X_.begin(), X_.end(), xg);
                if (atBoundary != X_.end()) {
                    const std::size_t b = static_cast<std::size_t>(atBoundary - X_.begin());
                    if (b > 0 && s_[b - 1].EndStopTime > 0) s.t += s_[b - 1].EndStopTime;
                    if (b < n_ && s_[b].InitStopTime > 0) s.t += s_[b].InitStopTime;
                    if (b < n_ && PointMax(b) < s.v) s.v = PointMax(b);
                }
                ++next;
                mode = -1;
            }
        }
        out.energy = s.e;
        out.arrival = out.at.back().t;
        return out;
    }

private:
    const std::vector<DynamicsSection>& s_;
    const Train& train_;
    const std::size_t n_;
    std::vector<long double> X_, own_, grid_;
};

void CompareWithReference(const std::vector<DynamicsSection>& route, const Train& train) {
    const DynamicsProfile profile = ComputeDynamicsProfile(route, train);
    const Reference reference(route, train, 500);
    ReferenceRun last = reference.Run(0.5L);
    long double h = 0.25L;
    for (; h > 0.005L; h /= 2) {
        ReferenceRun finer = reference.Run(h);
        const bool converged = fabsl(finer.arrival - last.arrival) <= 1e-9L * finer.arrival &&
                               fabsl(finer.energy - last.energy) <= 1e-9L * finer.energy;
        last = std::move(finer);
        if (converged) break;
    }
    ASSERT_GT(h, 0.005L) << "the reference did not converge";
    // The run must be within 1e-6 of the model; the reference has converged to 1e-9.
    const long double tol = 1e-8L;
    EXPECT_LE(fabsl(profile.ArrivalTime() - last.arrival), tol * last.arrival)
        << "arrival " << static_cast<double>(profile.ArrivalTime()) << " vs " << static_cast<double>(last.arrival);
    EXPECT_LE(fabsl(profile.TractionEnergy() - last.energy), tol * last.energy)
        << "energy " << static_cast<double>(profile.TractionEnergy()) << " vs " << static_cast<double>(last.energy);
    // Every 500 m and at every boundary: the time by distance, and the speed.
    for (const Record& r : last.at) {
        const ProfileState st = profile.AtDistance(r.x);
        ASSERT_TRUE(st.Found) << static_cast<double>(r.x);
        if (r.x > 0) {
            EXPECT_LE(fabsl(st.Value - r.t), tol * r.t)
                << "time at " << static_cast<double>(r.x) << ": " << static_cast<double>(st.Value) << " vs "
                << static_cast<double>(r.t);
        }
        // (At a stop the speed is a square root of rounding: 1e-7 m/s apart.)
        EXPECT_LE(fabsl(st.Speed - r.v), std::max(tol * r.v, 1e-7L))
            << "speed at " << static_cast<double>(r.x) << ": " << static_cast<double>(st.Speed) << " vs "
            << static_cast<double>(r.v);
        // And the way back: the distance at that time.
        if (r.v > 1 && r.x > 0) {
            // (The reference's arrival may lie a rounding beyond the run's end.)
            const ProfileState back = profile.AtTime(std::min(r.t, profile.EndTime()));
            EXPECT_LE(fabsl(back.Value - r.x), tol * r.x) << "distance at " << static_cast<double>(r.t);
        }
    }
}

TEST(DynamicsReference, ExampleTrainOnTheHillyLine) {
    const Train emu = testing::ExampleEmu();
    CompareWithReference(testing::HillyPath(emu.BrakingDeceleration), emu);
}

// The freight train crawls up the climbs towards its balancing speeds; with
// stops, a cap and a given exit speed on the way.
TEST(DynamicsReference, FreightTrainWithStopsCapAndGivenSpeeds) {
    const Train freight = testing::ExampleFreight();
    for (int variant = 0; variant < 2; ++variant) {
        std::vector<DynamicsSection> route = testing::HillyPath(freight.BrakingDeceleration);
        if (variant == 1) {
            route[0].InitStopTime = 20;
            route[0].Acceleration = 0.1L;
            route[6].EndStopTime = 30;
            route[7].InitStopTime = 15;
            route[11].Vexit = 15;
            route[16].Vinit = 12;
        }
        SCOPED_TRACE(variant);
        CompareWithReference(route, freight);
    }
}

// Random short routes: limits, stops, given speeds, caps and visibility in
// any order.
TEST(DynamicsReference, RandomRoutes) {
    std::mt19937 rng(4242);
    std::uniform_real_distribution<double> unit(0, 1);
    int compared = 0;
    for (int trial = 0; trial < 24; ++trial) {
        Train train = trial % 2 == 0 ? testing::ExampleEmu() : testing::ExampleFreight();
        train.Length = 400 * unit(rng);
        std::vector<DynamicsSection> route;
        const int n = 3 + static_cast<int>(6 * unit(rng));
        for (int i = 0; i < n; ++i) {
            DynamicsSection s = testing::Section("T" + std::to_string(i + 1), 200 + 2800 * unit(rng), 8 + 32 * unit(rng),
                                                 -(0.4L + 0.8L * unit(rng)), (unit(rng) - 0.5) * 24);
            if (unit(rng) < 0.2) s.Acceleration = 0.1L + 0.5L * unit(rng);
            if (unit(rng) < 0.2) s.Vinit = 20 * unit(rng);
            if (unit(rng) < 0.2) s.Vexit = 20 * unit(rng);
            if (unit(rng) < 0.15) s.InitStopTime = 30 * unit(rng);
            if (unit(rng) < 0.15) s.EndStopTime = 30 * unit(rng);
            if (unit(rng) < 0.25) {
                s.Visibility = 50 + 400 * unit(rng);
                s.ReactionTime = 3 * unit(rng);
            }
            route.push_back(s);
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        try {
            ComputeDynamicsProfile(route, train);
        } catch (const DynamicsError&) {
            continue;  // a stall: nothing to compare
        }
        CompareWithReference(route, train);
        ++compared;
    }
    EXPECT_GE(compared, 16);
}

// Steep climbs and weak braking: full traction below braking curves it
// cannot follow.
TEST(DynamicsReference, RandomSteepRoutes) {
    std::mt19937 rng(977);
    std::uniform_real_distribution<double> unit(0, 1);
    int compared = 0;
    for (int trial = 0; trial < 40; ++trial) {
        Train train = testing::ExampleFreight();
        train.Length = 300 * unit(rng);
        std::vector<DynamicsSection> route;
        const int n = 3 + static_cast<int>(6 * unit(rng));
        for (int i = 0; i < n; ++i) {
            const bool steep = i > 0 && unit(rng) < 0.4;
            DynamicsSection s = testing::Section("T" + std::to_string(i + 1),
                                                 steep ? 100 + 300 * unit(rng) : 500 + 2000 * unit(rng),
                                                 8 + 20 * unit(rng), -(0.1L + 0.15L * unit(rng)),
                                                 steep ? 30 + 20 * unit(rng) : (unit(rng) - 0.5) * 10);
            if (unit(rng) < 0.3) s.Vexit = 5 + 15 * unit(rng);
            route.push_back(s);
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        try {
            ComputeDynamicsProfile(route, train);
        } catch (const DynamicsError&) {
            continue;
        }
        CompareWithReference(route, train);
        ++compared;
    }
    EXPECT_GE(compared, 16);
}

}  // namespace
}  // namespace vantrel::dynamics
