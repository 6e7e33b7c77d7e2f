// The computed profile: its section results, its break points, and the
// queries by distance and by time answered from the pieces' laws.

#include "dynamics/Profile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dynamics/ProfileData.h"

namespace vantrel::dynamics {

namespace {

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
// The speed/time curve between break points stays this close to the run.
constexpr long double kBreakTolerance = 0.0045L;  // below the 0.005 m/s promised

const DynamicsProfile::Data& Empty() {
    static const DynamicsProfile::Data empty;
    return empty;
}

bool Moving(const MotionPiece& p) { return p.Mode != Regime::Standing; }

// Where a piece ends and a holding piece of the same section begins, the
// holding piece answers (as the kinematic mode's constant-speed phase holds
// both its ends).
std::size_t PreferHolding(const std::vector<MotionPiece>& pieces, std::size_t k, bool atEnd) {
    if (atEnd && k + 1 < pieces.size() && pieces[k].Mode != Regime::Holding &&
        pieces[k + 1].Mode == Regime::Holding && pieces[k + 1].Section == pieces[k].Section)
        return k + 1;
    return k;
}

// Break points inside a tractive piece between speeds va and vb (times ta,
// tb from the piece's start): where the chord is farthest from the curve the
// curve's slope a(v) equals the chord's, a quadratic in v.
void Refine(const TractiveLaw& law, const MotionPiece& p, long double va, long double ta, long double vb,
            long double tb, int depth, std::vector<BreakPoint>& out) {
    if (depth > 40 || !(tb > ta)) return;
    const long double lo = std::min(va, vb), hi = std::max(va, vb);
    // A chord is within M dt² / 8 of a curve whose second derivative stays
    // within M; here v'' = a'(v) a(v), a cubic in v, largest at an end or
    // where 2 gamma a + a'² = 0.
    {
        const long double al = law.Alpha(), be = law.Beta(), ga = law.Gamma();
        auto curvature = [&](long double v) { return fabsl((be + 2 * ga * v) * law.At(v)); };
        long double M = std::max(curvature(lo), curvature(hi));
        const long double qa = 6 * ga * ga, qb = 6 * be * ga, qc = 2 * al * ga + be * be;
        if (qa != 0) {
            const long double disc = qb * qb - 4 * qa * qc;
            if (disc >= 0) {
                const long double sq = sqrtl(disc);
                for (long double c : {(-qb - sq) / (2 * qa), (-qb + sq) / (2 * qa)})
                    if (c > lo && c < hi) M = std::max(M, curvature(c));
            }
        }
        if (M * (tb - ta) * (tb - ta) / 8 <= kBreakTolerance) return;
    }
    const long double m = (vb - va) / (tb - ta);
    // a(v) = m: gamma v² + beta v + (alpha - m) = 0.
    long double r[2];
    int n = 0;
    const long double A = law.Gamma(), B = law.Beta(), C = law.Alpha() - m;
    if (A == 0) {
        if (B != 0) r[n++] = -C / B;
    } else {
        const long double disc = B * B - 4 * A * C;
        if (disc >= 0) {
            const long double q = -0.5L * (B + copysignl(sqrtl(disc), B));
            if (q != 0) {
                r[n++] = q / A;
                r[n++] = C / q;
            }
        }
    }
    long double worst = 0, worstV = kNaN, worstT = 0, worstX = 0;
    for (int k = 0; k < n; ++k) {
        if (!(r[k] > lo && r[k] < hi)) continue;
        long double moments[3];
        law.Moments(p.V0, r[k], moments);
        const long double dev = fabsl(r[k] - (va + m * (moments[0] - ta)));
        if (dev > worst) {
            worst = dev;
            worstV = r[k];
            worstT = moments[0];
            worstX = moments[1];
        }
    }
    if (!(worst > kBreakTolerance)) return;
    Refine(law, p, va, ta, worstV, worstT, depth + 1, out);
    out.push_back(BreakPoint{p.T0 + worstT, worstV, p.S0 + worstX});
    Refine(law, p, worstV, worstT, vb, tb, depth + 1, out);
}

void AddBreak(std::vector<BreakPoint>& out, const BreakPoint& b) {
    if (!out.empty() && out.back().Time == b.Time && out.back().Speed == b.Speed && out.back().Space == b.Space) return;
    out.push_back(b);
}

// Walks a tractive piece forward by short steps of distance, as the sampled
// table asks it: the speed after a step of length h solves
// ∫ u/a(u) du = h over [v, v'] (Newton from a second-order predictor, the
// integral by 3-point Gauss-Legendre, exact to rounding over such short
// speed ranges), and the time adds ∫ 1/a(u) du over the same speeds.  The
// closed forms anchor it where the piece starts, and take over where a step
// is long for the speed (near rest).
class TractiveWalker {
public:
    // Starts at a piece's start.
    void Start(std::size_t piece, const MotionPiece& p) {
        piece_ = piece;
        s_ = p.S0;
        v_ = p.V0;
        t_ = p.T0;
    }
    std::size_t Piece() const { return piece_; }
    // The speed and time at s (beyond the last point, within the piece);
    // false when the step is too long for the walk.
    bool Step(const TractiveLaw& law, long double s, long double& t, long double& v) {
        const long double h = s - s_;
        const long double a0 = law.At(v_);
        if (!(h > 0) || !(v_ > 0) || !(h * fabsl(a0) <= 0.01L * v_ * v_)) return false;
        const long double inv = 1 / v_;
        const long double g = a0 * inv;  // dv/ds
        const long double slope = law.Beta() + 2 * law.Gamma() * v_;
        const long double dg = (slope - g) * inv * g;  // d²v/ds²
        long double vp = v_ + h * (g + h * dg / 2);
        for (int iter = 0; iter < 4; ++iter) {
            long double x = 0, time = 0;
            Integrals(law, v_, vp, x, time);
            const long double ap = law.At(vp);
            const long double dv = (x - h) * ap / vp;
            if (fabsl(dv) <= 1e-9L * vp) {
                v = vp - dv;
                t = t_ + time - dv / ap;
                s_ = s;
                v_ = v;
                t_ = t;
                return true;
            }
            vp -= dv;
        }
        return false;
    }
    // After an answer from elsewhere at s.
    void Reset(long double s, long double v, long double t) {
        s_ = s;
        v_ = v;
        t_ = t;
    }

private:
    // 3-point Gauss-Legendre: over the few hundredths of a m/s of one step
    // its error, of the order of (step / distance to a root of a)^6, is far
    // below rounding.
    static void Integrals(const TractiveLaw& law, long double v0, long double v1, long double& x, long double& t) {
        static constexpr long double kX = 0.774596669241483377035853079956479922L;  // sqrt(3/5)
        static constexpr long double kW0 = 8.0L / 9, kW1 = 5.0L / 9;
        const long double c = (v0 + v1) / 2, hw = (v1 - v0) / 2;
        const long double u0 = c - hw * kX, u2 = c + hw * kX;
        const long double i0 = kW1 / law.At(u0), i1 = kW0 / law.At(c), i2 = kW1 / law.At(u2);
        x = (u0 * i0 + c * i1 + u2 * i2) * hw;
        t = (i0 + i1 + i2) * hw;
    }

    std::size_t piece_ = static_cast<std::size_t>(-1);
    long double s_ = 0, v_ = 0, t_ = 0;
};

}  // namespace

void PieceAtDistance(const DynamicsProfile::Data& data, std::size_t k, long double s, long double guess,
                     long double& t, long double& v) {
    const MotionPiece& p = data.Pieces[k];
    switch (p.Motion) {
        case Law::Standing:
            t = p.T0;
            v = 0;
            return;
        case Law::ConstantSpeed:
            t = p.T0 + (s - p.S0) / p.V0;
            v = p.V0;
            return;
        case Law::ConstantAcceleration: {
            const long double A = p.Acceleration;
            if (A < 0) {
                // Braking: from its end, where the speed is lowest.
                v = sqrtl(p.V1 * p.V1 - 2 * A * (p.S1 - s));
                t = p.T1 + (v - p.V1) / A;
            } else {
                v = sqrtl(p.V0 * p.V0 + 2 * A * (s - p.S0));
                t = p.T0 + (v - p.V0) / A;
            }
            return;
        }
        case Law::Tractive: {
            const TractiveLaw& law = data.Laws[k];
            v = s >= p.S1 ? p.V1 : law.SpeedAtDistance(p.V0, p.V1, s - p.S0, guess);
            t = s >= p.S1 ? p.T1 : p.T0 + law.Time(p.V0, v);
            return;
        }
    }
}

void PieceAtTime(const DynamicsProfile::Data& data, std::size_t k, long double t, long double& s, long double& v) {
    const MotionPiece& p = data.Pieces[k];
    switch (p.Motion) {
        case Law::Standing:
            s = p.S0;
            v = 0;
            return;
        case Law::ConstantSpeed:
            s = p.S0 + (t - p.T0) * p.V0;
            v = p.V0;
            return;
        case Law::ConstantAcceleration: {
            const long double A = p.Acceleration;
            if (A < 0) {
                const long double tau = p.T1 - t;
                v = p.V1 - A * tau;
                s = p.S1 - tau * (v + p.V1) / 2;
            } else {
                const long double tau = t - p.T0;
                v = p.V0 + A * tau;
                s = p.S0 + tau * (p.V0 + v) / 2;
            }
            return;
        }
        case Law::Tractive: {
            const TractiveLaw& law = data.Laws[k];
            if (t >= p.T1) {
                v = p.V1;
                s = p.S1;
            } else {
                v = law.SpeedAtTime(p.V0, p.V1, t - p.T0, kNaN);
                s = p.S0 + law.Distance(p.V0, v);
            }
            return;
        }
    }
}

void Summarize(DynamicsProfile::Data& data, const std::vector<DynamicsSection>& sections) {
    const std::size_t n = sections.size();
    data.Sections.assign(n, DynamicsSectionResult{});
    std::vector<bool> seen(n, false), powered(n, false), powerDone(n, false);
    data.Energy = 0;
    for (std::size_t i = 0; i < n; ++i) data.Sections[i].Gradient = sections[i].Gradient;
    long double start = 0;
    for (std::size_t i = 0; i < n; ++i) {
        data.Sections[i].S0 = start;
        start += sections[i].Length;
        data.Sections[i].S3 = start;
    }
    const MotionPiece* previous = nullptr;
    for (const MotionPiece& p : data.Pieces) {
        data.Energy += p.Energy;
        if (!Moving(p)) {
            previous = nullptr;
            continue;
        }
        const std::size_t i = static_cast<std::size_t>(p.Section);
        DynamicsSectionResult& r = data.Sections[i];
        r.TractionEnergy += p.Energy;
        const long double dt = p.T1 - p.T0;
        if (!seen[i]) {
            seen[i] = true;
            r.Vinit = p.V0;
            r.T0 = p.T0;
            r.Ti = p.T0 - (sections[i].InitStopTime > 0 ? sections[i].InitStopTime : 0);
            r.T1 = r.T2 = p.T0;
            r.S1 = r.S2 = p.S0;
            r.Vmax = p.V0;
        }
        r.Vmax = std::max({r.Vmax, p.V0, p.V1});
        r.Vexit = p.V1;
        r.T3 = p.T1;
        r.Tf = p.T1 + (sections[i].EndStopTime > 0 ? sections[i].EndStopTime : 0);
        switch (p.Mode) {
            case Regime::Powering:
                r.TimePowering += dt;
                if (!powerDone[i]) {
                    powered[i] = true;
                    r.T1 = r.T2 = p.T1;
                    r.S1 = r.S2 = p.S1;
                }
                break;
            case Regime::Holding: r.TimeHolding += dt; break;
            case Regime::Braking:
                r.TimeBraking += dt;
                // The start of a braking stretch after the first powering one.
                if (!(previous && previous->Mode == Regime::Braking && previous->Section == p.Section)) {
                    if (p.T0 >= r.T1) {
                        r.T2 = p.T0;
                        r.S2 = p.S0;
                    }
                }
                break;
            case Regime::Standing: break;
        }
        if (p.Mode != Regime::Powering && powered[i]) powerDone[i] = true;
        previous = &p;
    }
    // Holding or powering again after the last braking moves nothing: T2 is
    // the start of the last braking stretch, found above in order.
    data.Length = n > 0 ? data.Sections.back().S3 : 0;
    data.Arrival = n > 0 ? data.Sections.back().T3 : 0;
    data.End = n > 0 ? data.Sections.back().Tf : 0;

    // The speed/time curve.
    data.Breaks.clear();
    if (data.Pieces.empty()) return;
    const MotionPiece& first = data.Pieces.front();
    data.Breaks.push_back(BreakPoint{first.T0, first.V0, first.S0});
    for (std::size_t k = 0; k < data.Pieces.size(); ++k) {
        const MotionPiece& p = data.Pieces[k];
        if (p.Motion == Law::Tractive) {
            std::vector<BreakPoint> inner;
            Refine(data.Laws[k], p, p.V0, 0, p.V1, p.T1 - p.T0, 0, inner);
            for (const BreakPoint& b : inner) AddBreak(data.Breaks, b);
        }
        AddBreak(data.Breaks, BreakPoint{p.T1, p.V1, p.S1});
    }
}

DynamicsProfile::DynamicsProfile() = default;
DynamicsProfile::DynamicsProfile(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

const std::vector<MotionPiece>& DynamicsProfile::Pieces() const { return (data_ ? *data_ : Empty()).Pieces; }
const std::vector<DynamicsSectionResult>& DynamicsProfile::Sections() const {
    return (data_ ? *data_ : Empty()).Sections;
}
const std::vector<BreakPoint>& DynamicsProfile::BreakPoints() const { return (data_ ? *data_ : Empty()).Breaks; }
long double DynamicsProfile::Length() const { return data_ ? data_->Length : 0; }
long double DynamicsProfile::ArrivalTime() const { return data_ ? data_->Arrival : 0; }
long double DynamicsProfile::EndTime() const { return data_ ? data_->End : 0; }
long double DynamicsProfile::TractionEnergy() const { return data_ ? data_->Energy : 0; }

ProfileState DynamicsProfile::AtDistance(long double s) const {
    ProfileState out;
    if (!data_ || data_->Pieces.empty() || !(s >= 0 && s <= data_->Length)) return out;
    const Data& d = *data_;
    out.Found = true;
    if (s == 0) {
        out.Section = 0;
        out.Phase = 0;
        out.Value = d.Sections.front().T0;
        out.Speed = d.Sections.front().Vinit;
        return out;
    }
    // The first piece ending at or beyond s: a moving one, since a stop at s
    // follows the piece arriving there.
    const auto it = std::lower_bound(d.Pieces.begin(), d.Pieces.end(), s,
                                     [](const MotionPiece& p, long double x) { return p.S1 < x; });
    std::size_t k = std::min(static_cast<std::size_t>(it - d.Pieces.begin()), d.Pieces.size() - 1);
    k = PreferHolding(d.Pieces, k, s == d.Pieces[k].S1);
    const MotionPiece& p = d.Pieces[k];
    out.Section = p.Section;
    const DynamicsSectionResult& r = d.Sections[static_cast<std::size_t>(p.Section)];
    if (s >= r.S3) {
        out.Phase = 4;
        out.Value = r.T3;
        out.Speed = r.Vexit;
        return out;
    }
    out.Phase = p.Phase;
    PieceAtDistance(d, k, s, kNaN, out.Value, out.Speed);
    return out;
}

ProfileState DynamicsProfile::AtTime(long double t) const {
    ProfileState out;
    if (!data_ || data_->Pieces.empty() || !(t >= 0 && t <= data_->End)) return out;
    const Data& d = *data_;
    auto it = std::lower_bound(d.Pieces.begin(), d.Pieces.end(), t,
                               [](const MotionPiece& p, long double x) { return p.T1 < x; });
    if (it == d.Pieces.end()) --it;
    // An initial stop ends before its departure: that instant moves.
    if (it->Mode == Regime::Standing && it->Phase == 0 && t >= it->T1 && it + 1 != d.Pieces.end()) ++it;
    std::size_t k = static_cast<std::size_t>(it - d.Pieces.begin());
    k = PreferHolding(d.Pieces, k, t == d.Pieces[k].T1);
    out.Found = true;
    out.Section = d.Pieces[k].Section;
    out.Phase = d.Pieces[k].Phase;
    PieceAtTime(d, k, t, out.Value, out.Speed);
    return out;
}

std::size_t DynamicsProfile::SampleRows(long double step, long long samples, IDynamicsRowSink& sink) const {
    const Data& d = data_ ? *data_ : Empty();
    DynamicsSampleRow block[kDynamicsSampleBlockRows];
    std::size_t used = 0, total = 0;
    auto add = [&](long double s, long double v, long double t) {
        block[used++] = DynamicsSampleRow{s, v, t};
        if (used == kDynamicsSampleBlockRows) {
            sink.AddRows(std::span<const DynamicsSampleRow>(block, used));
            total += used;
            used = 0;
        }
    };
    const std::vector<BreakPoint>& breaks = d.Breaks;
    std::size_t b = 0, piece = 0;
    long double lastSpeed = kNaN;
    TractiveWalker walker;
    for (long long k = 0; k < samples; ++k) {
        long double s = static_cast<long double>(k) * step;
        if (s > d.Length) s = d.Length;
        while (b < breaks.size() && breaks[b].Space < s) {
            add(breaks[b].Space, breaks[b].Speed, breaks[b].Time);
            ++b;
        }
        if (b < breaks.size() && breaks[b].Space == s) ++b;
        long double t = -1, v = -1;
        if (!d.Pieces.empty() && s >= 0 && s <= d.Length) {
            if (s == 0) {
                const ProfileState st = AtDistance(s);
                t = st.Value;
                v = st.Speed;
            } else {
                // The first piece ending at or beyond s, as AtDistance finds it.
                while (piece + 1 < d.Pieces.size() && d.Pieces[piece].S1 < s) ++piece;
                const std::size_t answer = PreferHolding(d.Pieces, piece, s == d.Pieces[piece].S1);
                const MotionPiece& p = d.Pieces[answer];
                const DynamicsSectionResult& r = d.Sections[static_cast<std::size_t>(p.Section)];
                if (s >= r.S3) {
                    t = r.T3;
                    v = r.Vexit;
                } else if (p.Motion == Law::ConstantSpeed) {
                    // Holding and braking as PieceAtDistance has them, inline:
                    // they hold most rows of a route.
                    t = p.T0 + (s - p.S0) / p.V0;
                    v = p.V0;
                } else if (p.Motion == Law::ConstantAcceleration && p.Acceleration < 0) {
                    const long double A = p.Acceleration;
                    v = sqrtl(p.V1 * p.V1 - 2 * A * (p.S1 - s));
                    t = p.T1 + (v - p.V1) / A;
                } else if (p.Motion == Law::Tractive) {
                    if (walker.Piece() != answer) walker.Start(answer, p);
                    if (!walker.Step(d.Laws[answer], s, t, v)) {
                        PieceAtDistance(d, answer, s, lastSpeed, t, v);
                        walker.Reset(s, v, t);
                    }
                } else {
                    PieceAtDistance(d, answer, s, lastSpeed, t, v);
                }
            }
            lastSpeed = v;
        }
        add(s, v, t);
    }
    for (; b < breaks.size(); ++b) add(breaks[b].Space, breaks[b].Speed, breaks[b].Time);
    if (used > 0) {
        sink.AddRows(std::span<const DynamicsSampleRow>(block, used));
        total += used;
    }
    return total;
}

}  // namespace vantrel::dynamics
