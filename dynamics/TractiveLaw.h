#pragma once
// Motion under an acceleration that is a quadratic in the speed,
// a(v) = Alpha + Beta v + Gamma v²: the train's full traction on one segment
// of its tractive effort table and one gradient.
//
// Over a speed interval on which a(v) has no zero, the time and the distance
// run are t = ∫ dv / a(v) and x = ∫ v dv / a(v).  Both have closed forms by
// partial fractions (two real roots, a double root, complex roots, a linear
// or a constant a); where a closed form would lose digits to cancellation an
// adaptive Gauss-Legendre quadrature of the same integral is used instead.

namespace vantrel::dynamics {

class TractiveLaw {
public:
    TractiveLaw() = default;
    TractiveLaw(long double alpha, long double beta, long double gamma);

    long double Alpha() const { return alpha_; }
    long double Beta() const { return beta_; }
    long double Gamma() const { return gamma_; }
    long double At(long double v) const { return alpha_ + (beta_ + gamma_ * v) * v; }

    // ∫ v^k dv / a(v) from v0 to v1, k = 0, 1, 2: the time, the distance
    // and the second moment (for the energy of a force linear in v).  a must
    // not vanish strictly between v0 and v1.
    long double Time(long double v0, long double v1) const { return Moment(0, v0, v1); }
    long double Distance(long double v0, long double v1) const { return Moment(1, v0, v1); }
    long double Moment(int k, long double v0, long double v1) const;
    // The three at once (one set of logarithms).
    void Moments(long double v0, long double v1, long double m[3]) const;
    // ∫ (f0 + f1 v) v dv / a(v) from v0 to v1: the work of the force
    // f0 + f1 v over the distance run.
    long double Work(long double f0, long double f1, long double v0, long double v1) const;

    // The speed reached from v0 after the distance x (resp. the time t),
    // searched between v0 and vLimit (the piece's end speed, which the
    // distance or time does not pass); `guess` may speed the search up.
    long double SpeedAtDistance(long double v0, long double vLimit, long double x, long double guess) const;
    long double SpeedAtTime(long double v0, long double vLimit, long double t, long double guess) const;

    // The real roots of a(v), ascending; returns how many (0, 1 or 2; a
    // constant a has none, a double root counts once).
    int Roots(long double roots[2]) const;

private:
    enum class Form { Constant, Linear, TwoRoots, DoubleRoot, Complex };
    // The moments' closed forms (bit k of `wanted` asks for moment k), each
    // with whether it kept its digits.
    void ClosedForms(long double v0, long double v1, long double m[3], bool exact[3], unsigned wanted) const;
    // ∫ (c0 + c1 v + c2 v²) dv / a(v), adaptively.
    long double Quadrature(long double c0, long double c1, long double c2, long double v0, long double v1) const;
    long double Solve(int k, long double v0, long double vLimit, long double target, long double guess) const;

    long double alpha_ = 0, beta_ = 0, gamma_ = 0;
    Form form_ = Form::Constant;
    long double r1_ = 0, r2_ = 0;  // TwoRoots: r1 < r2; Linear, DoubleRoot: r1
    long double p_ = 0, w_ = 0;    // Complex: a = Gamma ((v - p)² + w²)
};

// Gauss-Legendre nodes and weights on [-1, 1] of the quadrature, computed
// once (public for the tests).
inline constexpr int kGaussPoints = 12;
const long double* GaussNodes();
const long double* GaussWeights();

}  // namespace vantrel::dynamics
