#include "engine/LoweringProof.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vantrel {

namespace {

// Arithmetic on ranges of values.
//
// Rounded (the default): rounding to nearest never reverses order, a <= b
// gives fl(a) <= fl(b).  For an operation that is monotone in each operand
// over the operands' ranges (sums and differences, and products, quotients
// and square roots, whose extremes over a box lie at its corners), the
// rounded result for any operands in the ranges therefore lies between the
// smallest and the largest of the rounded results at the corners.  Working
// the corners with the very operations of a pass, in its order, bounds the
// pass's own rounded value at every limit of the range, with no allowance for
// rounding needed.  A value used twice is bounded as two independent ones,
// which loosens the bound but keeps it.
//
// Outward: each bound is moved further out than rounding can have moved it,
// so that the range holds the exact real result for all real operands in the
// ranges (for operands far from underflow).
struct Range {
    long double lo, hi;
};

Range Point(long double v) { return {v, v}; }

class RangeMath {
public:
    explicit RangeMath(bool outward = false) : outward_(outward) {}

    bool ok = true;

    Range Add(Range a, Range b) { return Check({a.lo + b.lo, a.hi + b.hi}); }
    Range Sub(Range a, Range b) { return Check({a.lo - b.hi, a.hi - b.lo}); }
    Range Mul(Range a, Range b) {
        if (a.lo == a.hi && b.lo == b.hi) return Check(Point(a.lo * b.lo));
        if (a.lo == a.hi) return Check(Ordered(a.lo * b.lo, a.lo * b.hi));
        if (b.lo == b.hi) return Check(Ordered(a.lo * b.lo, a.hi * b.lo));
        const long double c[4] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
        return Check({*std::min_element(c, c + 4), *std::max_element(c, c + 4)});
    }
    Range Div(Range a, Range b) {
        if (!(b.lo > 0 || b.hi < 0)) return Fail();
        if (b.lo == b.hi) return Check(Ordered(a.lo / b.lo, a.hi / b.lo));
        const long double c[4] = {a.lo / b.lo, a.lo / b.hi, a.hi / b.lo, a.hi / b.hi};
        return Check({*std::min_element(c, c + 4), *std::max_element(c, c + 4)});
    }
    Range Sqrt(Range a) {
        if (!(a.lo >= 0)) return Fail();
        return Check({sqrtl(a.lo), sqrtl(a.hi)});
    }

private:
    static Range Ordered(long double x, long double y) { return x <= y ? Range{x, y} : Range{y, x}; }
    Range Check(Range r) {
        if (!std::isfinite(r.lo) || !std::isfinite(r.hi)) return Fail();
        if (outward_) {
            // Rounding moved each bound by at most 2^-64 of itself (the
            // operands being kept far from underflow); move it out by more.
            r.lo -= fabsl(r.lo) * 0x1p-62L;
            r.hi += fabsl(r.hi) * 0x1p-62L;
            if (!std::isfinite(r.lo) || !std::isfinite(r.hi)) return Fail();
        }
        return r;
    }
    Range Fail() {
        ok = false;
        return {0, 0};
    }

    bool outward_;
};

// A lower bound of c2 x^2 + c1 x + c0 for every real x in [lo, hi], the
// coefficients being ranges of reals: the value at the midpoint m, less the
// slope there times the half width r, plus c2 r^2 where c2 may be negative.
long double QuadraticMin(RangeMath& m, Range c2, Range c1, Range c0, long double lo, long double hi) {
    const long double mid = lo + (hi - lo) / 2;
    const long double r = std::max(hi - mid, mid - lo) * (1 + 0x1p-62L);  // covers both ends
    const Range M = Point(mid), R = Point(r);
    const Range atMid = m.Add(m.Add(m.Mul(c2, m.Mul(M, M)), m.Mul(c1, M)), c0);
    const Range slope = m.Add(m.Mul(m.Mul(Point(2), c2), M), c1);
    Range bound = m.Sub(atMid, m.Mul(Point(std::max(-slope.lo, slope.hi)), R));
    if (c2.lo < 0) bound = m.Add(bound, m.Mul(Point(c2.lo), m.Mul(R, R)));
    return m.ok ? bound.lo : -INFINITY;
}

// Values far from overflow and underflow, or 0: no rounded operation of a
// pass on them leaves the normal numbers.
bool Moderate(long double v) {
    const long double a = fabsl(v);
    return a == 0 || (a >= 0x1p-3000L && a <= 0x1p3000L);
}

// The comparisons of the trapezoid trial (T3 against T1, T2 against T1 and 0)
// at every limit of a range, shown from their exact values and a bound on the
// rounding.  Each rounded operation is the exact one times (1 + d), |d| <=
// u = 2^-64, so T1 is off by at most 2u |T1|, T3 by 7u (|L/Vl| + |t2| + |t3|)
// for its three terms t, and T2 by 9u times those terms and |(Vl - Ve)/D|;
// 16u covers all three.  Exactly, Vl (T3 - T1) and Vl T2 are quadratics in Vl
// whose x^2 terms cancel where A = -D, which ranges of rounded values cannot
// see.
class ExactTrial {
public:
    ExactTrial(const SolveState& s, long double lo, long double hi, bool viIsVl, bool veIsVl, long double L,
               long double A, long double D)
        : m_(true), lo_(lo), hi_(hi) {
        const long double Vi = viIsVl ? 0 : s.Vi, Ve = veIsVl ? 0 : s.Ve;
        for (long double v : {lo, hi, L, A, D, Vi, Ve})
            if (!Moderate(v)) return;

        // The rounding allowance at every limit of the range, times the limit.
        const long double grow = 1 + 0x1p-50L;
        const long double dVi = viIsVl ? 0 : std::max(fabsl(hi - Vi), fabsl(lo - Vi)) * grow;
        const long double dVe = veIsVl ? 0 : std::max(fabsl(hi - Ve), fabsl(lo - Ve)) * grow;
        const long double terms = fabsl(L) / lo + dVi * dVi / (2 * fabsl(A) * lo) +
                                  dVe * dVe / (2 * fabsl(D) * lo) + dVe / fabsl(D) + dVi / fabsl(A);
        allowance_ = 2 * hi * 0x1p-60L * terms;  // 16u, doubled for the rounding here
        if (!std::isfinite(allowance_)) return;

        RangeMath& m = m_;
        const Range zero = Point(0), two = Point(2);
        const Range k = m.Div(Point(1), m.Mul(two, Point(A)));  // 1 / 2A
        const Range j = m.Div(Point(1), m.Mul(two, Point(D)));  // 1 / 2D
        const Range Vi2 = m.Mul(Point(Vi), Point(Vi)), Ve2 = m.Mul(Point(Ve), Point(Ve));
        // Vl (T3 - T1) = L + (Vi^2 - Vl^2) / 2A - (Vl - Ve)^2 / 2D and
        // Vl T2 = L + (Vl - Vi)^2 / 2A + (Vl^2 - Ve^2) / 2D, the terms in Vi
        // (Ve) dropping out where Vi (Ve) follows the limit.
        a_[0] = b_[0] = Point(L);
        a_[1] = a_[2] = b_[1] = b_[2] = zero;
        if (!viIsVl) {
            a_[2] = m.Sub(a_[2], k);
            a_[0] = m.Add(a_[0], m.Mul(Vi2, k));
            b_[2] = m.Add(b_[2], k);
            b_[1] = m.Sub(b_[1], m.Mul(m.Mul(two, Point(Vi)), k));
            b_[0] = m.Add(b_[0], m.Mul(Vi2, k));
        }
        if (!veIsVl) {
            a_[2] = m.Sub(a_[2], j);
            a_[1] = m.Add(a_[1], m.Mul(m.Mul(two, Point(Ve)), j));
            a_[0] = m.Sub(a_[0], m.Mul(Ve2, j));
            b_[2] = m.Add(b_[2], j);
            b_[0] = m.Sub(b_[0], m.Mul(Ve2, j));
        }
        // Vl (T1 - T2) = Vl (Vl - Vi) / A - Vl T2.
        for (int i = 0; i < 3; ++i) g_[i] = m.Sub(zero, b_[i]);
        if (!viIsVl) {
            g_[2] = m.Add(g_[2], m.Mul(two, k));
            g_[1] = m.Sub(g_[1], m.Mul(m.Mul(two, Point(Vi)), k));
        }
        usable_ = m.ok;
    }

    // T3 >= T1 at every limit.
    bool NeverCaseA() { return usable_ && Min(a_, 1) >= allowance_; }
    // T3 < T1 at every limit.
    bool AlwaysCaseA() { return usable_ && Min(a_, -1) > allowance_; }
    // T2 < T1 and T2 < 0 at every limit.
    bool BrakingTooLate() { return usable_ && Min(g_, 1) > allowance_ && Min(b_, -1) > allowance_; }

private:
    long double Min(const Range* c, int sign) {
        const Range zero = Point(0);
        auto signed_ = [&](Range r) { return sign > 0 ? r : m_.Sub(zero, r); };
        const long double v = QuadraticMin(m_, signed_(c[2]), signed_(c[1]), signed_(c[0]), lo_, hi_);
        return m_.ok ? v : -INFINITY;
    }

    RangeMath m_;
    long double lo_, hi_, allowance_ = 0;
    bool usable_ = false;
    Range a_[3], b_[3], g_[3];
};

}  // namespace

bool LoweringProven(const SolveState& s, long double lo, long double hi, long double L, long double A,
                    long double D) {
    if (!(lo > 0 && lo <= hi) || A == 0 || D == 0) return false;
    // The entry and exit speeds follow the limit down once it reaches them;
    // then Vl - Vi (Vl - Ve) is exactly 0 at every limit of the range.
    bool viIsVl, veIsVl;
    if (hi <= s.Vi)
        viIsVl = true;
    else if (!(lo <= s.Vi))
        viIsVl = false;
    else
        return false;
    if (hi < s.Ve)
        veIsVl = true;
    else if (!(lo < s.Ve))
        veIsVl = false;
    else
        return false;

    RangeMath m;
    const Range Vl{lo, hi};
    const Range Vi = viIsVl ? Vl : Point(s.Vi);
    const Range Ve = veIsVl ? Vl : Point(s.Ve);
    const Range zero = Point(0);
    const Range dVi = viIsVl ? zero : m.Sub(Vl, Vi);
    const Range dVe = veIsVl ? zero : m.Sub(Vl, Ve);
    const Range dEi = viIsVl && veIsVl ? zero : m.Sub(Ve, Vi);
    const Range cA = Point(A), cD = Point(D);

    // The trapezoid trial, as the pass computes it.
    const Range T1 = m.Div(dVi, cA);
    const Range T3 = m.Sub(m.Add(m.Div(Point(L), Vl), m.Div(m.Mul(dVi, dVi), m.Mul(Point(2 * A), Vl))),
                           m.Div(m.Mul(dVe, dVe), m.Mul(Point(2 * D), Vl)));
    const Range T2 = m.Add(T3, m.Div(dVe, cD));
    const bool trial = m.ok;
    m.ok = true;
    const bool trialNeverA = trial && T3.lo >= T1.hi, trialAlwaysA = trial && T3.hi < T1.lo;
    // The exact comparisons, worked out only where the rounded ranges do not
    // settle them.
    std::optional<ExactTrial> exactTrial;
    auto exact = [&]() -> ExactTrial& {
        if (!exactTrial) exactTrial.emplace(s, lo, hi, viIsVl, veIsVl, L, A, D);
        return *exactTrial;
    };

    // The triangle of accelerating from Vi and braking to Ve: the term under
    // its root, when it stops accelerating, and its peak.
    auto rootTerm = [&] {
        return m.Mul(Point(D - A),
                     m.Add(m.Sub(Point(2 * A * D * L), m.Mul(cA, m.Mul(Ve, Ve))), m.Mul(cD, m.Mul(Vi, Vi))));
    };
    auto triangle = [&](Range Q, Range& T1t, Range& peak) {
        const Range T3t = m.Div(m.Sub(m.Sub(m.Mul(cA, Ve), m.Mul(cD, Vi)), m.Sqrt(Q)), Point(A * D));
        T1t = m.Div(m.Sub(dEi, m.Mul(cD, T3t)), Point(A - D));
        peak = m.Add(Vi, m.Mul(cA, T1t));
        return m.ok;
    };

    if (trialNeverA || (!trialAlwaysA && exact().NeverCaseA())) {
        // Case B at every limit, lowered at once while braking would have to
        // start before the section does (no pass sets Vmax), or after the
        // triangle's peak came out above the limit (every pass sets it).
        if ((trial && T2.hi < T1.lo && T2.hi < 0) || exact().BrakingTooLate()) return true;
        if (!trial || !(T2.hi < T1.lo && T2.lo >= 0)) return false;
        Range T1t, peak;
        return triangle(rootTerm(), T1t, peak) && peak.lo > Vl.hi;
    }
    if (trialAlwaysA || exact().AlwaysCaseA()) {
        // Case A at every limit, each pass setting Vmax; lowered when the
        // whole-length acceleration ends above the exit speed and the
        // triangle does not fit or peaks above the limit.
        const Range Vend = m.Sqrt(m.Add(m.Mul(Vi, Vi), Point(2 * A * L)));
        const Range T1a = m.Div(m.Sub(Vend, Vi), cA);
        const Range Vmax = m.Add(Vi, m.Mul(cA, T1a));
        if (!m.ok || !(Vmax.lo > Ve.hi)) return false;
        const Range Q = rootTerm();
        if (!m.ok) return false;
        if (Q.hi < 0) return true;  // no real peak: T1 is not a number
        Range T1t, peak;
        if (!triangle(Q, T1t, peak)) return false;
        return T1t.hi < 0 || (T1t.lo >= 0 && peak.lo > Vl.hi);
    }
    return false;
}

}  // namespace vantrel
