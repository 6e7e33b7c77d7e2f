// The run itself: the limits in force, the braking envelope (a backward
// sweep) and the fastest motion under it (a forward sweep), piece by piece.

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <sstream>

#include "dynamics/ProfileData.h"

namespace vantrel::dynamics {

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
// Speeds at or below this are 0 (compared absolutely).
constexpr long double kZeroSpeed = 1e-9L;
// A speed this close (relatively) to the braking envelope is on it.
constexpr long double kOnEnvelope = 1e-13L;
// How close (relatively) powering comes to a balancing speed before it goes
// on at constant speed: the time that neglects is below 1e-10 of the run's.
constexpr long double kBalancingGap = 1e-10L;

std::string Label(const std::vector<DynamicsSection>& sections, int i) {
    const std::string& name = sections[static_cast<std::size_t>(i)].Name;
    return name.empty() ? "section " + std::to_string(i + 1) : name;
}

std::string Metres(long double x) {
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << static_cast<double>(x) << " m";
    return out.str();
}

// A segment of the tractive effort table: F_max(v) = F0 + F1 v on [Low, High].
struct TractionSegment {
    long double Low, High, F0, F1;
};

// A stretch of the route with one section under the front and one limit in force.
struct Cell {
    long double A, B;
    int Section;
    long double Limit;
    long double EEnd;  // the braking envelope at B
};

enum class Next { Any, Brake, Power };

class Builder {
public:
    Builder(const std::vector<DynamicsSection>& sections, const Train& train, DynamicsProfile::Data& out)
        : sec_(sections), train_(train), out_(out), n_(static_cast<int>(sections.size())) {}

    void Run() {
        Validate();
        Prepare();
        Limits();
        Envelope();
        Forward();
    }

private:
    const DynamicsSection& S(int i) const { return sec_[static_cast<std::size_t>(i)]; }

    [[noreturn]] void Fail(int i, const std::string& what) const {
        throw DynamicsError(what + " (" + Label(sec_, i) + ")", i);
    }

    void Validate() const {
        if (sec_.empty()) throw DynamicsError("The route has no sections", -1);
        const Train& tr = train_;
        auto trainValue = [](long double v, const char* what, bool positive) {
            if (!std::isfinite(v)) throw DynamicsError(std::string("The train's ") + what + " is not a finite number", -1);
            if (positive && !(v > 0)) throw DynamicsError(std::string("The train's ") + what + " is not above 0", -1);
        };
        trainValue(tr.Mass, "mass", true);
        trainValue(tr.RotatingMassFactor, "rotating mass factor", true);
        if (!(tr.SpeedLimit == std::numeric_limits<long double>::infinity()))
            trainValue(tr.SpeedLimit, "speed limit", true);
        trainValue(tr.Length, "length", false);
        if (tr.Length < 0) throw DynamicsError("The train's length is below 0", -1);
        for (long double c : {tr.TractionMass, tr.TractionDrivingMass, tr.TractionCarryingMass, tr.ConsistMass,
                              tr.TractionBaseResistance, tr.TractionRollingResistance, tr.TractionAirResistance,
                              tr.ConsistBaseResistance, tr.ConsistRollingResistance, tr.ConsistAirResistance})
            trainValue(c, "resistance data", false);
        for (std::size_t k = 0; k < tr.TractiveEffort.size(); ++k) {
            trainValue(tr.TractiveEffort[k].Speed, "tractive effort table", false);
            trainValue(tr.TractiveEffort[k].Force, "tractive effort table", false);
            if (k > 0 && !(tr.TractiveEffort[k].Speed > tr.TractiveEffort[k - 1].Speed))
                throw DynamicsError("The train's tractive effort table is not rising in speed", -1);
        }
        for (int i = 0; i < n_; ++i) {
            const DynamicsSection& s = S(i);
            const std::pair<const char*, long double> values[] = {
                {"Length", s.Length},         {"Acceleration", s.Acceleration}, {"Deceleration", s.Deceleration},
                {"Vinit", s.Vinit},           {"Vlimit", s.Vlimit},             {"Vexit", s.Vexit},
                {"InitStopTime", s.InitStopTime}, {"EndStopTime", s.EndStopTime}, {"Visibility", s.Visibility},
                {"Reaction time", s.ReactionTime}, {"Gradient", s.Gradient}};
            for (const auto& [name, value] : values)
                if (!std::isfinite(value)) Fail(i, std::string("Error ") + name + " is not a finite number");
            if (!(s.Length > 0)) Fail(i, "Error Length is not above 0");
            if (s.Vlimit == 0) Fail(i, "Error Vlimit = 0");
            if (s.Vlimit < 0) Fail(i, "Error Vlimit < 0");
            if (s.Deceleration == 0) Fail(i, "Error Deceleration = 0");
            if (s.Deceleration > 0) Fail(i, "Error Deceleration > 0 (braking must be negative)");
        }
    }

    void Prepare() {
        mxi_ = train_.Mass * train_.RotatingMassFactor;
        const auto& te = train_.TractiveEffort;
        if (te.empty()) {
            te_.push_back({-kInf, kInf, 0, 0});
        } else {
            te_.push_back({-kInf, te.front().Speed, te.front().Force, 0});
            for (std::size_t k = 0; k + 1 < te.size(); ++k) {
                const long double f1 = (te[k + 1].Force - te[k].Force) / (te[k + 1].Speed - te[k].Speed);
                te_.push_back({te[k].Speed, te[k + 1].Speed, te[k].Force - f1 * te[k].Speed, f1});
            }
            te_.push_back({te.back().Speed, kInf, te.back().Force, 0});
        }
        X_.assign(static_cast<std::size_t>(n_) + 1, 0);
        for (int i = 0; i < n_; ++i) X_[static_cast<std::size_t>(i) + 1] = X_[static_cast<std::size_t>(i)] + S(i).Length;
        res_.clear();
        for (int i = 0; i < n_; ++i) res_.push_back(train_.ResistanceAsPolynomial(S(i).Gradient));
        if (!std::isfinite(X_.back())) throw DynamicsError("The route's length is not a finite number", -1);
    }

    // The most the train may have at X_k (k = 0..n), from the points' rules.
    long double PointLimit(int k) const {
        long double p = kInf;
        if (k > 0) {
            const DynamicsSection& before = S(k - 1);
            if (before.Vexit >= 0) p = std::min(p, before.Vexit);
            if (before.EndStopTime > 0) p = 0;
        }
        if (k < n_) {
            const DynamicsSection& after = S(k);
            if (after.Vinit >= 0) p = std::min(p, after.Vinit);
            if (after.InitStopTime > 0) p = 0;
        }
        if (k == n_) p = std::min(p, S(n_ - 1).Vexit >= 0 ? S(n_ - 1).Vexit : 0.0L);
        if (k == 0 && !(S(0).Vinit >= 0)) p = 0;  // from rest unless a start speed is given
        return p;
    }

    bool StopAt(int k) const {
        return (k > 0 && S(k - 1).EndStopTime > 0) || (k < n_ && S(k).InitStopTime > 0);
    }

    // Each section's own limit (train's limit, visibility cap), then the
    // limit in force along the front's position: the lowest of the sections
    // the train's body covers, by a sliding-window minimum.
    void Limits() {
        std::vector<long double> own(static_cast<std::size_t>(n_));
        // A train without a limit of its own runs at most 140 m/s.
        const long double trainLimit = std::isinf(train_.SpeedLimit) ? kNoTrainSpeedLimit : train_.SpeedLimit;
        for (int i = n_ - 1; i >= 0; --i) {
            const DynamicsSection& s = S(i);
            long double c = std::min(s.Vlimit, trainLimit);
            if (s.Visibility > 0) {
                long double ve;
                if (StopAt(i + 1)) {
                    ve = 0;
                } else if (i == n_ - 1) {
                    ve = s.Vexit >= 0 ? s.Vexit : 0.0L;
                } else {
                    ve = own[static_cast<std::size_t>(i) + 1];
                    if (s.Vexit >= 0) ve = std::min(ve, s.Vexit);
                    if (S(i + 1).Vinit >= 0) ve = std::min(ve, S(i + 1).Vinit);
                }
                const long double D = s.Deceleration, RT = s.ReactionTime;
                const long double vcap = sqrtl(ve * ve - 2 * D * s.Visibility + (D * D) * (RT * RT)) + D * RT;
                if (!std::isnan(vcap) && !(c <= vcap)) c = vcap;
            }
            own[static_cast<std::size_t>(i)] = c;
        }
        for (int i = 0; i < n_; ++i)
            if (!(own[static_cast<std::size_t>(i)] > kZeroSpeed))
                Fail(i, "Error Vlimit = 0");  // a limit too small to move at, after the visibility cap

        const long double L = train_.Length, end = X_.back();
        std::deque<int> window;  // sections under the train, limits rising from the front
        int entered = 0, left = 0;
        long double pos = 0;
        cells_.clear();
        int section = 0;
        while (pos < end) {
            while (left < entered && X_[static_cast<std::size_t>(left) + 1] + L <= pos) {
                if (!window.empty() && window.front() == left) window.pop_front();
                ++left;
            }
            while (entered < n_ && X_[static_cast<std::size_t>(entered)] <= pos) {
                const long double c = own[static_cast<std::size_t>(entered)];
                while (!window.empty() && own[static_cast<std::size_t>(window.back())] >= c) window.pop_back();
                window.push_back(entered);
                ++entered;
            }
            while (section + 1 < n_ && X_[static_cast<std::size_t>(section) + 1] <= pos) ++section;
            long double next = end;
            if (entered < n_) next = std::min(next, X_[static_cast<std::size_t>(entered)]);
            if (left < entered) next = std::min(next, X_[static_cast<std::size_t>(left) + 1] + L);
            next = std::min(next, X_[static_cast<std::size_t>(section) + 1]);
            const long double limit = own[static_cast<std::size_t>(window.front())];
            if (!cells_.empty() && cells_.back().Section == section && cells_.back().Limit == limit)
                cells_.back().B = next;
            else
                cells_.push_back(Cell{pos, next, section, limit, 0});
            pos = next;
        }
    }

    long double Dec(const Cell& c) const { return S(c.Section).Deceleration; }

    // The highest speed at each cell's end from which braking meets every
    // later limit and point: v² linear in distance at each section's rate.
    void Envelope() {
        long double e = PointLimit(n_);
        for (std::size_t k = cells_.size(); k-- > 0;) {
            Cell& c = cells_[k];
            c.EEnd = std::min(e, c.Limit);
            const long double D = Dec(c);
            long double start = std::min(c.Limit, sqrtl(c.EEnd * c.EEnd - 2 * D * (c.B - c.A)));
            if (c.A == X_[static_cast<std::size_t>(c.Section)]) start = std::min(start, PointLimit(c.Section));
            e = start;
        }
        startSpeed_ = e;
    }

    long double EnvelopeAt(const Cell& c, long double x) const {
        const long double D = Dec(c);
        return std::min(c.Limit, sqrtl(c.EEnd * c.EEnd - 2 * D * (c.B - x)));
    }

    // The full-traction acceleration on segment g of section i: a quadratic in v.
    TractiveLaw FullLaw(int i, std::size_t g, long double offset = 0) const {
        const ResistancePolynomial& r = res_[static_cast<std::size_t>(i)];
        const TractionSegment& seg = te_[g];
        return TractiveLaw((seg.F0 - r.C0) / mxi_ - offset, (seg.F1 - r.C1) / mxi_, -r.C2 / mxi_);
    }
    // The segment holding v, going up (Low <= v < High) or down (Low < v <= High).
    // The segments tile the speeds in order, so a binary search on Low finds it.
    std::size_t Segment(long double v, bool up) const {
        const auto above = up ? std::upper_bound(te_.begin(), te_.end(), v,
                                                 [](long double x, const TractionSegment& g) { return x < g.Low; })
                              : std::lower_bound(te_.begin(), te_.end(), v,
                                                 [](const TractionSegment& g, long double x) { return g.Low < x; });
        if (above == te_.begin()) return 0;
        return static_cast<std::size_t>(above - te_.begin()) - 1;
    }
    long double AMax(int i, long double v) const {
        const TractionSegment& seg = te_[Segment(v, true)];
        return (seg.F0 + seg.F1 * v - res_[static_cast<std::size_t>(i)].At(v)) / mxi_;
    }
    long double FMax(long double v) const {
        const TractionSegment& seg = te_[Segment(v, true)];
        return seg.F0 + seg.F1 * v;
    }
    long double Resist(int i, long double v) const { return res_[static_cast<std::size_t>(i)].At(v); }

    // The root of `q` strictly beyond v in the direction of motion and not
    // beyond `limit` (inclusive), nearest to v; NaN when none.
    static long double RootBetween(const TractiveLaw& q, long double v, long double limit, bool up) {
        long double r[2];
        const int n = q.Roots(r);
        long double best = std::numeric_limits<long double>::quiet_NaN();
        for (int k = 0; k < n; ++k) {
            const bool beyond = up ? (r[k] > v && r[k] <= limit) : (r[k] < v && r[k] >= limit);
            if (beyond && (std::isnan(best) || (up ? r[k] < best : r[k] > best))) best = r[k];
        }
        return best;
    }

    MotionPiece& Add(Regime regime, Law law, int section, int phase, long double s1, long double t1, long double v1,
                     long double energy) {
        MotionPiece p;
        p.S0 = x_;
        p.T0 = t_;
        p.V0 = v_;
        p.S1 = s1;
        p.T1 = t1;
        p.V1 = v1;
        p.Mode = regime;
        p.Motion = law;
        p.Section = section;
        p.Phase = phase;
        p.Energy = energy;
        out_.Pieces.push_back(p);
        out_.Laws.emplace_back();
        x_ = s1;
        t_ = t1;
        v_ = v1;
        return out_.Pieces.back();
    }

    void Stand(int section, int phase, long double duration) {
        v_ = 0;
        Add(Regime::Standing, Law::Standing, section, phase, x_, t_ + duration, 0, 0);
    }

    void Forward() {
        out_.Pieces.clear();
        out_.Laws.clear();
        out_.Pieces.reserve(cells_.size() * 4 + 8);
        out_.Laws.reserve(cells_.size() * 4 + 8);
        x_ = 0;
        t_ = 0;
        v_ = startSpeed_;
        if (S(0).InitStopTime > 0) Stand(0, 0, S(0).InitStopTime);
        for (std::size_t k = 0; k < cells_.size(); ++k) {
            const Cell& c = cells_[k];
            const int i = c.Section;
            if (i > 0 && c.A == X_[static_cast<std::size_t>(i)]) {
                v_ = std::min(v_, PointLimit(i));
                if (S(i - 1).EndStopTime > 0) Stand(i - 1, 4, S(i - 1).EndStopTime);
                if (S(i).InitStopTime > 0) Stand(i, 0, S(i).InitStopTime);
            }
            RunCell(c);
            x_ = c.B;
        }
        if (S(n_ - 1).EndStopTime > 0) Stand(n_ - 1, 4, S(n_ - 1).EndStopTime);
    }

    void RunCell(const Cell& c) {
        const long double D = Dec(c);
        const long double xStar = c.B + (c.Limit * c.Limit - c.EEnd * c.EEnd) / (2 * D);
        Next next = Next::Any;
        for (int guard = 0; x_ < c.B; ++guard) {
            if (guard > 100000) Fail(c.Section, "Error the run does not settle in this section");
            const long double e = EnvelopeAt(c, x_);
            if (v_ > e) v_ = e;
            const bool onEnvelope = next == Next::Brake || (next != Next::Power && v_ >= e * (1 - kOnEnvelope));
            if (onEnvelope) {
                v_ = e;
                if (x_ < xStar && e == c.Limit) {
                    if (AMax(c.Section, v_) >= 0) {
                        Hold(c, std::min(xStar, c.B));
                        next = Next::Any;
                        continue;
                    }
                } else if (AMax(c.Section, v_) >= D) {
                    next = Brake(c);
                    continue;
                }
            }
            next = Power(c);
        }
    }

    void Hold(const Cell& c, long double end) {
        const long double v = v_;
        const long double force = std::min(std::max(0.0L, Resist(c.Section, v)), FMax(v));
        Add(Regime::Holding, Law::ConstantSpeed, c.Section, 2, end, t_ + (end - x_) / v, v, force * (end - x_));
    }

    // Brakes along the envelope to the cell's end, or to the speed below
    // which full traction would slow the train faster than braking does.
    Next Brake(const Cell& c) {
        const long double D = Dec(c);
        long double vEnd = c.EEnd, sEnd = c.B;
        Next next = Next::Any;
        // Scan the table's segments downwards for the first speed below
        // which a_max(v) < D.
        long double v = v_;
        while (v > vEnd) {
            const std::size_t g = Segment(v, false);
            const long double low = std::max(te_[g].Low, vEnd);
            const TractiveLaw q = FullLaw(c.Section, g, D);
            long double cuts[4] = {v, low, low, low};
            int m = 1;
            long double r[2];
            const int nr = q.Roots(r);
            for (int k = nr - 1; k >= 0; --k)
                if (r[k] < v && r[k] > low) cuts[m++] = r[k];
            cuts[m++] = low;
            bool found = false;
            for (int k = 0; k + 1 < m; ++k) {
                if (q.At((cuts[k] + cuts[k + 1]) / 2) < 0) {
                    vEnd = cuts[k];
                    sEnd = std::min(c.B, std::max(x_, c.B + (vEnd * vEnd - c.EEnd * c.EEnd) / (2 * D)));
                    next = Next::Power;
                    found = true;
                    break;
                }
            }
            if (found || !(low > vEnd)) break;
            v = low;
        }
        if (sEnd <= x_) return Next::Power;
        MotionPiece& p = Add(Regime::Braking, Law::ConstantAcceleration, c.Section, 3, sEnd, t_ + (v_ - vEnd) / (-D),
                             vEnd, 0);
        p.Acceleration = D;
        return next;
    }

    Next Power(const Cell& c);
    [[noreturn]] void Stall(const Cell& c, long double at) const {
        throw DynamicsError("the train cannot climb section " + Label(sec_, c.Section) +
                                ": under full traction its speed falls to 0 at " + Metres(at),
                            c.Section);
    }
    long double CappedEnergy(int i, long double cap, long double v0, long double v1) const;

    const std::vector<DynamicsSection>& sec_;
    const Train& train_;
    DynamicsProfile::Data& out_;
    const int n_;
    long double mxi_ = 1;
    std::vector<TractionSegment> te_;
    std::vector<ResistancePolynomial> res_;
    std::vector<long double> X_;
    std::vector<Cell> cells_;
    long double startSpeed_ = 0;
    long double x_ = 0, t_ = 0, v_ = 0;  // where the forward sweep is
};

// ∫ max(0, m ξ cap + F_R(v)) dx over capped powering from v0 to v1 (dx = v dv / cap).
long double Builder::CappedEnergy(int i, long double cap, long double v0, long double v1) const {
    const ResistancePolynomial& r = res_[static_cast<std::size_t>(i)];
    const long double c0 = mxi_ * cap + r.C0;
    auto force = [&](long double v) { return c0 + (r.C1 + r.C2 * v) * v; };
    auto primitive = [&](long double v) {
        const long double v2 = v * v;
        return c0 * v2 / 2 + r.C1 * v2 * v / 3 + r.C2 * v2 * v2 / 4;
    };
    // The roots of the force between v0 and v1 (ascending) cut the range.
    long double cuts[4] = {v0, v1, v1, v1};
    int m = 1;
    const TractiveLaw q(c0, r.C1, r.C2);
    long double roots[2];
    const int nr = q.Roots(roots);
    for (int k = 0; k < nr && k < 2; ++k)
        if (roots[k] > v0 && roots[k] < v1) cuts[m++] = roots[k];
    cuts[m++] = v1;
    long double sum = 0;
    for (int k = 0; k + 1 < m; ++k)
        if (force((cuts[k] + cuts[k + 1]) / 2) > 0) sum += primitive(cuts[k + 1]) - primitive(cuts[k]);
    return sum / cap;
}

// One piece of powering from (x_, v_): full traction, or the cap, on one
// segment of the table, up to the first of: the cell's end, the limit, the
// envelope, a segment's end, the cap's or the braking rate's crossing.
Next Builder::Power(const Cell& c) {
    const int i = c.Section;
    const DynamicsSection& s = S(i);
    const long double D = s.Deceleration;
    const long double cap = s.Acceleration > 0 ? s.Acceleration : 0;
    const long double v0 = v_, x0 = x_, t0 = t_;
    const long double aMax = AMax(i, v0);
    const long double rem = c.B - x0;
    const bool startsFromRest = v0 <= kZeroSpeed;
    if (startsFromRest && !(aMax > 0))
        throw DynamicsError("the train cannot climb section " + Label(sec_, i) +
                                ": under full traction it cannot start from rest at " + Metres(x0),
                            i);

    const std::size_t gUp = Segment(v0, true);
    const TractiveLaw upLaw = FullLaw(i, gUp);
    const long double slopeUp = upLaw.Beta() + 2 * upLaw.Gamma() * v0;
    // Capped where a_max is above the cap; at a speed where the two meet
    // (within rounding, as at the end of a piece that ran up to the
    // crossing) the way a_max goes from there decides.
    const bool nearCap = cap > 0 && fabsl(aMax - cap) <= 1e-12L * cap;
    const bool capped = cap > 0 && (nearCap ? slopeUp > 0 || (slopeUp == 0 && aMax >= cap) : aMax > cap);
    const bool up = capped || aMax > 0;
    // The braking curve of the cell, as v² against x: h(v) > 0 beyond it.
    auto curveAt = [&](long double x) { return c.EEnd * c.EEnd - 2 * D * (c.B - x); };

    if (!capped && aMax == 0) {
        // Exactly at a balancing speed: constant speed until the curve.
        long double end = c.B;
        const long double meet = c.B + (v0 * v0 - c.EEnd * c.EEnd) / (2 * D);
        Next next = Next::Any;
        if (meet < end) {
            end = std::max(meet, x0);
            next = Next::Brake;
        }
        if (end > x0) Add(Regime::Powering, Law::ConstantSpeed, i, 1, end, t0 + (end - x0) / v0, v0, FMax(v0) * (end - x0));
        return next;
    }

    const std::size_t g = up ? gUp : Segment(v0, false);
    const TractiveLaw law = capped ? TractiveLaw(cap, 0, 0) : FullLaw(i, g);
    const TractionSegment& seg = te_[g];
    long double target = up ? std::min(seg.High, c.Limit) : std::max(seg.Low, 0.0L);
    bool asymptote = false;
    if (capped) {
        const long double r = RootBetween(FullLaw(i, g, cap), v0, target, true);
        if (!std::isnan(r)) target = r;
    } else if (up) {
        if (cap > 0) {
            const long double r = RootBetween(FullLaw(i, g, cap), v0, target, true);
            if (!std::isnan(r)) target = r;
        }
    } else {
        const long double r = RootBetween(FullLaw(i, g, D), v0, target, false);
        if (!std::isnan(r)) target = r;
    }
    if (!capped) {
        const long double r = RootBetween(law, v0, target, up);
        if (!std::isnan(r) && r > kZeroSpeed) {
            target = r;
            asymptote = true;
        }
    }

    // How far the law runs: to `target`, or (near a balancing speed) to a
    // speed just short of it and then on at that speed.
    long double vEnd = target;
    bool atTarget = false;
    if (asymptote) {
        const long double gap = kBalancingGap * std::max(fabsl(target), 1e-3L);
        vEnd = up ? target - gap : target + gap;
        if (up ? vEnd < v0 : vEnd > v0) vEnd = v0;
    }
    long double dist = law.Distance(v0, vEnd);
    if (dist <= rem) {
        atTarget = true;
    } else {
        vEnd = law.SpeedAtDistance(v0, vEnd, rem, std::numeric_limits<long double>::quiet_NaN());
        dist = rem;
    }
    // Meeting the braking curve: h(v) = v² - curve(x(v)) crosses 0.
    auto h = [&](long double v) { return v * v - curveAt(x0 + law.Distance(v0, v)); };
    Next next = Next::Any;
    if (vEnd != v0 && h(vEnd) > 0) {
        long double before = v0, after = vEnd;
        long double v = (before + after) / 2;
        for (int iter = 0; iter < 200; ++iter) {
            const long double f = h(v);
            if (f > 0) after = v;
            else before = v;
            const long double slope = 2 * v - 2 * D * v / law.At(v);
            long double nv = v - f / slope;
            const bool inside = up ? (nv > before && nv < after) : (nv < before && nv > after);
            if (!inside || !std::isfinite(nv)) nv = (before + after) / 2;
            if (nv == v || nv == before || nv == after) break;
            v = nv;
        }
        vEnd = before;
        dist = std::min(rem, law.Distance(v0, vEnd));
        atTarget = false;
        next = Next::Brake;
    }
    const long double x1 = (next == Next::Any && !atTarget) ? c.B : x0 + dist;
    // The speed falls to 0 under full traction (not where the train has to
    // stop there anyway).
    if (!up && (vEnd <= kZeroSpeed || (atTarget && !asymptote && target <= kZeroSpeed)) &&
        !(x1 >= c.B && c.EEnd <= kZeroSpeed))
        Stall(c, x1);
    if (x1 > x0 && vEnd != v0) {
        long double dt, energy;
        if (capped) {
            dt = (vEnd - v0) / cap;
            energy = CappedEnergy(i, cap, v0, vEnd);
        } else {
            long double m[3];
            law.Moments(v0, vEnd, m);
            dt = m[0];
            energy = seg.F0 * m[1] + seg.F1 * m[2];
            if (!(fabsl(energy) * 1e5L >= fabsl(seg.F0 * m[1]) + fabsl(seg.F1 * m[2])))
                energy = law.Work(seg.F0, seg.F1, v0, vEnd);
        }
        // Under a constant acceleration (the cap, or a force and resistance
        // that do not change with speed) the law is the kinematic one.
        const bool constant = capped || (law.Beta() == 0 && law.Gamma() == 0);
        MotionPiece& p = Add(Regime::Powering, constant ? Law::ConstantAcceleration : Law::Tractive, i, 1, x1,
                             t0 + dt, vEnd, energy);
        if (constant) {
            p.Acceleration = capped ? cap : law.Alpha();
        } else {
            p.Alpha = law.Alpha();
            p.Beta = law.Beta();
            p.Gamma = law.Gamma();
            out_.Laws.back() = law;
        }
    }
    if (asymptote && atTarget && next == Next::Any && x_ < c.B) {
        // On at the speed reached, until the cell's end or the curve.
        const long double v = v_;
        long double end = c.B;
        const long double meet = c.B + (v * v - c.EEnd * c.EEnd) / (2 * D);
        if (meet < end) {
            end = std::max(meet, x_);
            next = Next::Brake;
        }
        if (end > x_) Add(Regime::Powering, Law::ConstantSpeed, i, 1, end, t_ + (end - x_) / v, v, FMax(v) * (end - x_));
    }
    return next;
}

}  // namespace

DynamicsProfile ComputeDynamicsProfile(const std::vector<DynamicsSection>& sections, const Train& train) {
    auto data = std::make_shared<DynamicsProfile::Data>();
    Builder(sections, train, *data).Run();
    Summarize(*data, sections);
    return DynamicsProfile(std::move(data));
}

}  // namespace vantrel::dynamics
