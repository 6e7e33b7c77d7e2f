// Motion under a quadratic acceleration a(v) = alpha + beta v + gamma v²:
// every closed form (constant, linear, two real roots, a double root,
// complex roots, and the cancelling cases left to the quadrature) against an
// independent integration, and the inverse searches.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dynamics/TractiveLaw.h"

namespace vantrel::dynamics {
namespace {

// ∫ f from a to b by adaptive Simpson, independent of the law's code.
template <class F>
long double Simpson(F f, long double a, long double b, long double fa, long double fm, long double fb,
                    long double whole, int depth) {
    // The caller passes the values at both ends and the middle together with its estimate for the
    // whole interval, so each level evaluates f at only two new points, the quarter points.
    const long double m = (a + b) / 2, lm = (a + m) / 2, rm = (m + b) / 2;
    const long double flm = f(lm), frm = f(rm);
    const long double left = (m - a) / 6 * (fa + 4 * flm + fm), right = (b - m) / 6 * (fm + 4 * frm + fb);
    // Halving the interval cuts Simpson's error about 16 times, so the change from whole to left +
    // right is about 15 times the error that remains. A fifteenth of it is added as a correction.
    // The depth limit ends the recursion where rounding keeps the tolerance out of reach.
    if (depth <= 0 || fabsl(left + right - whole) <= 1e-15L * fabsl(left + right))
        return left + right + (left + right - whole) / 15;
    return Simpson(f, a, m, fa, flm, fm, left, depth - 1) + Simpson(f, m, b, fm, frm, fb, right, depth - 1);
}
template <class F>
long double Integrate(F f, long double a, long double b) {
    // The bounds may run downwards, as they do for a slowing train: from 20 to 3 m/s at -0.3 m/s²
    // both the step and 1/a are negative, and the time is 17 / 0.3 = 56.7 s.
    const long double fa = f(a), fb = f(b), fm = f((a + b) / 2);
    return Simpson(f, a, b, fa, fm, fb, (b - a) / 6 * (fa + 4 * fm + fb), 30);
}

TEST(DynamicsGauss, RuleIsExactForPolynomials) {
    const long double* x = GaussNodes();
    const long double* w = GaussWeights();
    // A Gauss rule of n points is exact up to degree 2n - 1, so the loop ends at the last degree
    // that must hold.
    for (int k = 0; k <= 2 * kGaussPoints - 1; ++k) {
        long double sum = 0;
        for (int i = 0; i < kGaussPoints; ++i) sum += w[i] * powl(x[i], static_cast<long double>(k));
        // The integral of x^k from -1 to 1: odd powers cancel, even ones give 2 / (k + 1), for
        // example 2/3 for k = 2.
        const long double exact = k % 2 == 1 ? 0.0L : 2.0L / (k + 1);
        EXPECT_NEAR(static_cast<double>(exact), static_cast<double>(sum), 1e-17) << "degree " << k;
    }
}

struct LawCase {
    const char* name;
    // The acceleration must not be zero between v0 and v1, where 1/a is integrated, and must have
    // the sign of v1 - v0. Otherwise time and distance would be negative, and so would the
    // tolerances scaled by them.
    long double alpha, beta, gamma, v0, v1;
    // Counts distinct real roots: a double root counts once, a constant has none.
    int roots;
};

class LawForms : public ::testing::TestWithParam<LawCase> {};

TEST_P(LawForms, MomentsMatchAnIndependentIntegration) {
    const LawCase& c = GetParam();
    const TractiveLaw law(c.alpha, c.beta, c.gamma);
    auto a = [&](long double v) { return c.alpha + c.beta * v + c.gamma * v * v; };
    // With dt = dv / a and dx = v dv / a, moment 0 is the time and moment 1 the distance; moment 2
    // is needed for the work of a force that varies with speed.
    for (int k = 0; k <= 2; ++k) {
        const long double expected = Integrate([&](long double v) { return powl(v, static_cast<long double>(k)) / a(v); },
                                               c.v0, c.v1);
        const long double got = law.Moment(k, c.v0, c.v1);
        EXPECT_LE(fabsl(got - expected), 1e-13L * fabsl(expected))
            << c.name << " moment " << k << ": " << static_cast<double>(expected) << " vs " << static_cast<double>(got);
    }
    // The force is f0 + f1 v, so its work is f0 times moment 1 plus f1 times moment 2. At 70 m/s
    // it is still 200000 - 84000 = 116000 N.
    const long double f0 = 2e5L, f1 = -1200;
    const long double work =
        Integrate([&](long double v) { return (f0 + f1 * v) * v / a(v); }, c.v0, c.v1);
    EXPECT_LE(fabsl(law.Work(f0, f1, c.v0, c.v1) - work), 1e-13L * fabsl(work)) << c.name << " work";
    long double r[2];
    EXPECT_EQ(c.roots, law.Roots(r)) << c.name;
    // At a root the terms cancel, so the residual is measured against the sum of their sizes and
    // not against a(v), which is near zero.
    for (int k = 0; k < law.Roots(r); ++k)
        EXPECT_LE(fabsl(a(r[k])), 1e-15L * (fabsl(c.alpha) + fabsl(c.beta * r[k]) + fabsl(c.gamma * r[k] * r[k])))
            << c.name;
}

TEST_P(LawForms, SpeedSearchesInvertTimeAndDistance) {
    const LawCase& c = GetParam();
    const TractiveLaw law(c.alpha, c.beta, c.gamma);
    const long double T = law.Time(c.v0, c.v1), X = law.Distance(c.v0, c.v1);
    for (int q = 1; q < 10; ++q) {
        const long double x = X * q / 10, t = T * q / 10;
        // NAN takes the place of a starting guess here; the last check repeats the search with a
        // guess one part in a million off.
        const long double vx = law.SpeedAtDistance(c.v0, c.v1, x, NAN);
        const long double vt = law.SpeedAtTime(c.v0, c.v1, t, NAN);
        // The speed is put back into the forward formula. The tolerance is scaled by the whole
        // distance, so points near the start are not held to their own small values.
        EXPECT_LE(fabsl(law.Distance(c.v0, vx) - x), 1e-14L * X) << c.name;
        EXPECT_LE(fabsl(law.Time(c.v0, vt) - t), 1e-14L * T) << c.name;
        // A guess near the answer gives the same speed.
        EXPECT_LE(fabsl(law.SpeedAtDistance(c.v0, c.v1, x, vx * (1 + 1e-6L)) - vx), 1e-15L * fabsl(vx) + 1e-18L)
            << c.name;
    }
}

// Some cases sit at the edge of a form. The upper root of twoRoots is about 76.129, so the next
// case ends about 0.01 m/s below it. The doubleRoot coefficients are exact in binary: beta² and 4
// alpha gamma are both 2^-12, which puts the root at 32. In nearlyDoubleRoot the discriminant is
// about -1e-11, so there is no real root.
INSTANTIATE_TEST_SUITE_P(
    Forms, LawForms,
    ::testing::Values(LawCase{"constant", 0.7L, 0, 0, 0, 25, 0},
                      LawCase{"constantDown", -0.3L, 0, 0, 20, 3, 0},
                      LawCase{"linear", 0.8L, -0.01L, 0, 0, 60, 1},
                      LawCase{"linearFarRoot", 0.8L, -1e-9L, 0, 0, 60, 1},
                      LawCase{"twoRoots", 0.5L, -0.002L, -6e-5L, 0, 70, 2},
                      LawCase{"twoRootsNearTheBalancingSpeed", 0.5L, -0.002L, -6e-5L, 10, 76.12L, 2},
                      LawCase{"twoRootsDown", -0.05L, 0.004L, -6e-5L, 70, 55, 2},
                      LawCase{"tinyGamma", 0.5L, -0.002L, -1e-14L, 0, 80, 2},
                      LawCase{"complex", -0.1L, 0.001L, -5e-5L, 30, 5, 0},
                      LawCase{"doubleRoot", -0.25L, 0.015625L, -0x1p-12L, 28, 10, 1},
                      LawCase{"nearlyDoubleRoot", -0.25L, 0.01L, -1.0000001e-4L, 40, 10, 0}),
    [](const ::testing::TestParamInfo<LawCase>& param) { return std::string(param.param.name); });

TEST(DynamicsLaw, ApproachToTheBalancingSpeedFollowsTheHyperbolicTangent) {
    // a = A - k v²: t = (atanh(v1/vb) - atanh(v0/vb)) / (k vb), up to within
    // 1e-10 of vb (as close as powering comes to a balancing speed), where
    // both sides lose digits to the speed's distance from the root.
    const long double A = 0.4L, k = 5e-5L, vb = sqrtl(A / k);
    const TractiveLaw law(A, 0, -k);
    const std::pair<long double, long double> gaps[] = {{1e-2L, 1e-13L}, {1e-6L, 1e-12L}, {1e-10L, 1e-9L}};
    for (const auto& [gap, tolerance] : gaps) {
        const long double v1 = vb * (1 - gap);
        const long double t = (atanhl(v1 / vb) - atanhl(2 / vb)) / (k * vb);
        // log1pl keeps the digits that forming 1 - (2/vb)² first would lose, as (2/vb)² is only
        // 0.0005.
        const long double x = (log1pl(-(2 / vb) * (2 / vb)) - log1pl(-(v1 / vb) * (v1 / vb))) / (2 * k);
        EXPECT_LE(fabsl(law.Time(2, v1) - t), tolerance * t) << static_cast<double>(gap);
        EXPECT_LE(fabsl(law.Distance(2, v1) - x), tolerance * x) << static_cast<double>(gap);
    }
}

}  // namespace
}  // namespace vantrel::dynamics
