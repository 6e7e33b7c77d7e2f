/*
 * Evaluates the time, distance and work integrals of a train whose acceleration is a quadratic in
 * its speed, and inverts them to find the speed after a distance or time. The constructor sorts
 * the quadratic by its roots, and that form picks the antiderivatives in ClosedForms, which also
 * reports whether their digits survived. Moment, Moments and Work turn to Quadrature when they did
 * not. Solve runs Newton's method on Moment inside a shrinking bracket. The only shared state is
 * the quadrature rule, built once on first use.
 */
#include "dynamics/TractiveLaw.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantrel::dynamics {

namespace {

// A closed form whose terms cancel by more than this factor is replaced by
// the quadrature (each term carries a few units of the last place).
constexpr long double kMaxCancellation = 1e5L;

struct GaussRule {
    long double x[kGaussPoints];
    long double w[kGaussPoints];
    GaussRule() {
        // Roots of the Legendre polynomial P_n by Newton's method from
        // Tricomi's estimate, weights 2 / ((1 - x²) P_n'(x)²).
        const int n = kGaussPoints;
        const long double pi = 3.141592653589793238462643383279502884L;
        for (int i = 0; i < n; ++i) {
            // The nodes come out in falling order: for 12 points i = 0 starts at cos(0.06 pi) =
            // 0.982, close to the largest root.
            long double z = cosl(pi * (static_cast<long double>(i) + 0.75L) / (static_cast<long double>(n) + 0.5L));
            long double dp = 1;
            for (int iter = 0; iter < 100; ++iter) {
                long double p0 = 1, p1 = z;
                for (int j = 2; j <= n; ++j) {
                    const long double jj = static_cast<long double>(j);
                    const long double p2 = ((2 * jj - 1) * z * p1 - (jj - 1) * p0) / jj;
                    p0 = p1;
                    p1 = p2;
                }
                dp = static_cast<long double>(n) * (z * p1 - p0) / (z * z - 1);
                const long double dz = p1 / dp;
                z -= dz;
                if (fabsl(dz) <= 1e-21L) break;
            }
            x[i] = z;
            w[i] = 2 / ((1 - z * z) * dp * dp);
        }
    }
};

const GaussRule& Rule() {
    static const GaussRule rule;
    return rule;
}

long double Power(long double v, int k) { return k == 0 ? 1.0L : k == 1 ? v : v * v; }

// Sum of terms with the size of the largest cancellation.
struct Terms {
    long double sum = 0, magnitude = 0;
    void Add(long double t) {
        sum += t;
        magnitude += fabsl(t);
    }
    // Fails on a sum that is not finite or that lost too much: 1 - 0.999999 leaves 1e-6 of a
    // magnitude near 2, and 1e-6 · 1e5 = 0.1 is below 2.
    bool Exact() const {
        if (!std::isfinite(sum) || !std::isfinite(magnitude)) return false;
        // Nothing was added, or only zeros, so nothing could cancel. Moments that were not asked
        // for also pass here, as 0.
        if (magnitude == 0) return true;
        return fabsl(sum) * kMaxCancellation >= magnitude;
    }
};

}  // namespace

const long double* GaussNodes() { return Rule().x; }
const long double* GaussWeights() { return Rule().w; }

TractiveLaw::TractiveLaw(long double alpha, long double beta, long double gamma)
    : alpha_(alpha), beta_(beta), gamma_(gamma) {
    if (gamma == 0) {
        if (beta == 0) {
            form_ = Form::Constant;
        } else {
            form_ = Form::Linear;
            r1_ = -alpha / beta;
        }
        return;
    }
    const long double disc = beta * beta - 4 * alpha * gamma;
    if (disc > 0) {
        form_ = Form::TwoRoots;
        // The root of disc takes beta's sign so that the sum cannot cancel; the other root follows
        // from the product alpha / gamma. For 6 - 5v + v², q = 3 gives 3 and 6 / 3 = 2, which are
        // then swapped into order.
        const long double q = -0.5L * (beta + copysignl(sqrtl(disc), beta));
        long double a = q / gamma, b = alpha / q;
        if (a > b) std::swap(a, b);
        r1_ = a;
        r2_ = b;
    } else if (disc == 0) {
        form_ = Form::DoubleRoot;
        r1_ = -beta / (2 * gamma);
    } else {
        form_ = Form::Complex;
        p_ = -beta / (2 * gamma);
        w_ = sqrtl(-disc) / (2 * fabsl(gamma));
    }
}

int TractiveLaw::Roots(long double roots[2]) const {
    switch (form_) {
        case Form::Constant:
        case Form::Complex: return 0;
        case Form::Linear:
        case Form::DoubleRoot: roots[0] = r1_; return 1;
        case Form::TwoRoots: roots[0] = r1_; roots[1] = r2_; return 2;
    }
    return 0;
}

void TractiveLaw::ClosedForms(long double v0, long double v1, long double m[3], bool exact[3],
                              unsigned wanted) const {
    // d keeps its sign, so falling speeds need no special case. Each part of an antiderivative is
    // added on its own below, since a sum formed beforehand would hide its cancellation from
    // Exact.
    const long double d = v1 - v0;
    Terms s[3];
    switch (form_) {
        case Form::Constant:
            if (wanted & 1u) s[0].Add(d / alpha_);
            if (wanted & 2u) s[1].Add(d * (v0 + v1) / (2 * alpha_));
            if (wanted & 4u) s[2].Add(d * (v0 * v0 + v0 * v1 + v1 * v1) / (3 * alpha_));
            break;
        case Form::Linear: {
            const long double r = r1_;
            // This is ln((v1 - r) / (v0 - r)) in a form that keeps its digits when d is small.
            // Both ends must lie on the same side of the root, or the logarithm's argument is not
            // positive.
            const long double L = log1pl(d / (v0 - r));
            if (wanted & 1u) s[0].Add(L / beta_);
            if (wanted & 2u) s[1].Add(d / beta_);
            if (wanted & 2u) s[1].Add(r * L / beta_);
            if (wanted & 4u) s[2].Add(d * (v0 + v1) / (2 * beta_));
            if (wanted & 4u) s[2].Add(r * d / beta_);
            if (wanted & 4u) s[2].Add(r * r * L / beta_);
            break;
        }
        case Form::TwoRoots: {
            // 1 / a splits into (1 / (v - r2) - 1 / (v - r1)) / g. With roots 2 and 3, gamma 1 and
            // v from 0 to 1, L1 = -0.693 and L2 = -0.405, so the time is 0.288.
            const long double g = gamma_ * (r2_ - r1_);
            const long double L1 = log1pl(d / (v0 - r1_)) / g, L2 = log1pl(d / (v0 - r2_)) / g;
            if (wanted & 1u) s[0].Add(L2);
            if (wanted & 1u) s[0].Add(-L1);
            if (wanted & 2u) s[1].Add(r2_ * L2);
            if (wanted & 2u) s[1].Add(-r1_ * L1);
            if (wanted & 4u) s[2].Add(d / gamma_);
            if (wanted & 4u) s[2].Add(r2_ * r2_ * L2);
            if (wanted & 4u) s[2].Add(-r1_ * r1_ * L1);
            break;
        }
        case Form::DoubleRoot: {
            const long double r = r1_, u0 = v0 - r, u1 = v1 - r;
            const long double L = log1pl(d / u0), q = d / (u0 * u1);
            if (wanted & 1u) s[0].Add(q / gamma_);
            if (wanted & 2u) s[1].Add(L / gamma_);
            if (wanted & 2u) s[1].Add(r * q / gamma_);
            if (wanted & 4u) s[2].Add(d / gamma_);
            if (wanted & 4u) s[2].Add(2 * r * L / gamma_);
            if (wanted & 4u) s[2].Add(r * r * q / gamma_);
            break;
        }
        case Form::Complex: {
            const long double u0 = v0 - p_, u1 = v1 - p_;
            // The difference atan(u1 / w_) - atan(u0 / w_) in one call; atan2l keeps the right
            // quadrant when it exceeds pi / 2. With w_ = 1, u0 = -2 and u1 = 2 it is atan2(4, -3)
            // = 2.214.
            const long double theta = atan2l(w_ * d, w_ * w_ + u0 * u1);
            const long double L = log1pl(d * (u0 + u1) / (u0 * u0 + w_ * w_));
            if (wanted & 1u) s[0].Add(theta / (gamma_ * w_));
            if (wanted & 2u) s[1].Add(L / (2 * gamma_));
            if (wanted & 2u) s[1].Add(p_ * theta / (gamma_ * w_));
            if (wanted & 4u) s[2].Add(d / gamma_);
            if (wanted & 4u) s[2].Add(p_ * L / gamma_);
            if (wanted & 4u) s[2].Add((p_ * p_ - w_ * w_) * theta / (w_ * gamma_));
            break;
        }
    }
    for (int k = 0; k < 3; ++k) {
        m[k] = s[k].sum;
        exact[k] = s[k].Exact();
    }
}

long double TractiveLaw::Quadrature(long double c0, long double c1, long double c2, long double v0,
                                    long double v1) const {
    const GaussRule& rule = Rule();
    auto panel = [&](long double a, long double b) {
        const long double c = (a + b) / 2, h = (b - a) / 2;
        long double sum = 0;
        for (int i = 0; i < kGaussPoints; ++i) {
            const long double v = c + h * rule.x[i];
            sum += rule.w[i] * (c0 + (c1 + c2 * v) * v) / At(v);
        }
        return sum * h;
    };
    struct Interval {
        long double a, b, whole;
        int depth;
    };
    const long double total = panel(v0, v1);
    const long double width = fabsl(v1 - v0);
    // Each split takes one entry and adds two, so the stack grows by one per level; the test on
    // top below stops the splitting before the array could overflow.
    Interval stack[64];
    int top = 0;
    stack[top++] = Interval{v0, v1, total, 0};
    long double result = 0;
    long double scale = fabsl(total);
    while (top > 0) {
        const Interval it = stack[--top];
        const long double m = (it.a + it.b) / 2;
        const long double left = panel(it.a, m), right = panel(m, it.b);
        const long double both = left + right;
        const long double share = width > 0 ? fabsl(it.b - it.a) / width : 1;
        // The largest estimate so far sets the tolerance, so a total near zero made of parts of
        // opposite sign does not demand unreachable accuracy.
        scale = std::max(scale, fabsl(both));
        // The halves are accepted when they agree with the whole within the interval's share of
        // the tolerance, that share being at least a millionth. The depth limit, a nearly full
        // stack and a value that is not finite also end the splitting, so the loop finishes even
        // where the tolerance is not met.
        if (fabsl(both - it.whole) <= 1e-17L * scale * std::max(share, 1e-6L) || it.depth >= 60 || top >= 62 ||
            !std::isfinite(both)) {
            result += both;
            continue;
        }
        stack[top++] = Interval{m, it.b, right, it.depth + 1};
        stack[top++] = Interval{it.a, m, left, it.depth + 1};
    }
    return result;
}

void TractiveLaw::Moments(long double v0, long double v1, long double m[3]) const {
    // Without this, a start on a root of a(v) would divide 0 by 0.
    if (v0 == v1) {
        m[0] = m[1] = m[2] = 0;
        return;
    }
    bool exact[3];
    ClosedForms(v0, v1, m, exact, 7u);
    for (int k = 0; k < 3; ++k)
        if (!exact[k]) m[k] = Quadrature(k == 0 ? 1.0L : 0.0L, k == 1 ? 1.0L : 0.0L, k == 2 ? 1.0L : 0.0L, v0, v1);
}

long double TractiveLaw::Moment(int k, long double v0, long double v1) const {
    if (v0 == v1) return 0;
    long double m[3];
    bool exact[3];
    ClosedForms(v0, v1, m, exact, 1u << k);
    if (exact[k]) return m[k];
    return Quadrature(k == 0 ? 1.0L : 0.0L, k == 1 ? 1.0L : 0.0L, k == 2 ? 1.0L : 0.0L, v0, v1);
}

long double TractiveLaw::Work(long double f0, long double f1, long double v0, long double v1) const {
    if (v0 == v1) return 0;
    long double m[3];
    bool exact[3];
    ClosedForms(v0, v1, m, exact, 6u);
    Terms s;
    s.Add(f0 * m[1]);
    s.Add(f1 * m[2]);
    // The two products can cancel each other even when both moments are good, so their sum is
    // tested too; the quadrature then integrates the combined force at once.
    if (exact[1] && exact[2] && s.Exact()) return s.sum;
    return Quadrature(0, f0, f1, v0, v1);
}

long double TractiveLaw::Solve(int k, long double v0, long double vLimit, long double target,
                               long double guess) const {
    if (!(target > 0) || v0 == vLimit) return v0;
    // f(v) = Moment(k, v0, v) - target grows as v goes from v0 towards
    // vLimit: `before` is a speed where it is below 0, `after` one where it
    // is at least 0.
    long double before = v0, after = vLimit;
    const long double dir = vLimit > v0 ? 1.0L : -1.0L;
    auto inside = [&](long double v) { return dir * (v - before) > 0 && dir * (after - v) > 0; };
    long double v = guess;
    if (!inside(v)) {
        // The distance or time at the start's acceleration, as a first try.
        const long double a0 = At(v0);
        // From 10 m/s at 0.5 m/s², a distance of 300 m gives sqrt(100 + 300) = 20 m/s. fabsl keeps
        // the root real where braking would pass standstill.
        const long double est =
            k == 0 ? v0 + a0 * target : copysignl(sqrtl(fabsl(v0 * v0 + 2 * a0 * target)), 1.0L);
        v = inside(est) ? est : (before + after) / 2;
    }
    for (int iter = 0; iter < 200; ++iter) {
        const long double f = Moment(k, v0, v) - target;
        if (f == 0) return v;
        if (f < 0 || std::isnan(f)) {
            // A NaN counts as too far, which draws the bracket back towards v0.
            if (std::isnan(f)) after = v;
            else before = v;
        } else {
            after = v;
        }
        const long double slope = Power(v, k) / At(v);  // d/dv of Moment
        long double next = v - f / slope;
        const long double step = fabsl(next - v);
        // A step that is not finite or leaves the bracket is replaced by halving, so the search
        // goes on narrowing where Newton's method fails.
        if (!std::isfinite(next) || !inside(next)) {
            next = (before + after) / 2;
            // No long double is left between the two ends, and v is one of them.
            if (!inside(next)) return v;
        } else if (step <= 1e-12L * std::max(fabsl(v), 1e-9L)) {
            return next;
        }
        if (next == v) return v;
        v = next;
    }
    return v;
}

long double TractiveLaw::SpeedAtDistance(long double v0, long double vLimit, long double x, long double guess) const {
    return Solve(1, v0, vLimit, x, guess);
}

long double TractiveLaw::SpeedAtTime(long double v0, long double vLimit, long double t, long double guess) const {
    return Solve(0, v0, vLimit, t, guess);
}

}  // namespace vantrel::dynamics
