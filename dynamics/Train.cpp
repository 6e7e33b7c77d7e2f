/*
 * Computes the forces on a train at a given speed: the traction unit's greatest pull, taken from
 * its table, and the resistance of running and of the gradient. RunningResistance applies the
 * formulas term by term, while ResistanceAsPolynomial multiplies the same terms out into
 * coefficients of the speed, so a change to one must be made in both. The methods only read the
 * train's fields.
 */
#include "dynamics/Train.h"

#include <algorithm>

namespace vantrel::dynamics {

long double Train::MaxTractiveEffort(long double v) const {
    if (TractiveEffort.empty()) return 0;
    // The negated comparison also sends a NaN speed here, so the search below starts strictly
    // inside the table.
    if (!(v > TractiveEffort.front().Speed)) return TractiveEffort.front().Force;
    if (!(v < TractiveEffort.back().Speed)) return TractiveEffort.back().Force;
    // The first point whose speed is above v; the one before it is at or below.
    const auto above = std::upper_bound(TractiveEffort.begin(), TractiveEffort.end(), v,
                                        [](long double x, const TractiveEffortPoint& p) { return x < p.Speed; });
    const TractiveEffortPoint& hi = *above;
    const TractiveEffortPoint& lo = *(above - 1);
    if (v == lo.Speed) return lo.Force;
    // Between 200000 N at 10 m/s and 100000 N at 20 m/s, a speed of 14 m/s gives 200000 - 100000 ·
    // 4 / 10 = 160000 N.
    return lo.Force + (hi.Force - lo.Force) * (v - lo.Speed) / (hi.Speed - lo.Speed);
}

long double Train::RunningResistance(long double v) const {
    const long double airT = (v + kAirSpeedOffset) / kReferenceSpeed;
    const long double tractionUnit = TractionBaseResistance / 1000.0L * TractionDrivingMass * kGravity +
                                     TractionRollingResistance / 1000.0L * TractionCarryingMass * kGravity +
                                     TractionAirResistance / 1000.0L * TractionMass * kGravity * airT * airT;
    long double consist = 0;
    if (Passenger) {
        const long double airW = (v + kAirSpeedOffset) / kReferenceSpeed;
        consist = ConsistMass * kGravity *
                  (ConsistBaseResistance + ConsistRollingResistance * v / kReferenceSpeed +
                   ConsistAirResistance * airW * airW) /
                  1000.0L;
    } else {
        // A freight consist has no speed offset and no term linear in v, so
        // ConsistRollingResistance is not used.
        const long double airW = v / kReferenceSpeed;
        consist = ConsistMass * kGravity * (ConsistBaseResistance + ConsistAirResistance * airW * airW) / 1000.0L;
    }
    return tractionUnit + consist;
}

// A gradient of 10 ‰ and 500000 kg give 49033 N; downhill the force is negative.
long double Train::GradientResistance(long double gradient) const { return gradient / 1000.0L * Mass * kGravity; }

long double Train::Resistance(long double v, long double gradient) const {
    return RunningResistance(v) + GradientResistance(gradient);
}

ResistancePolynomial Train::ResistanceAsPolynomial(long double gradient) const {
    const long double v00sq = kReferenceSpeed * kReferenceSpeed;
    ResistancePolynomial p;
    // Traction unit: constant parts, and k·(v + Δv)² with k = f_t2/1000·m_t·g/v00².
    const long double kt = TractionAirResistance / 1000.0L * TractionMass * kGravity / v00sq;
    p.C0 = TractionBaseResistance / 1000.0L * TractionDrivingMass * kGravity +
           TractionRollingResistance / 1000.0L * TractionCarryingMass * kGravity + kt * kAirSpeedOffset * kAirSpeedOffset;
    p.C1 = 2.0L * kt * kAirSpeedOffset;
    p.C2 = kt;
    const long double w = ConsistMass * kGravity / 1000.0L;
    if (Passenger) {
        const long double kw = w * ConsistAirResistance / v00sq;
        p.C0 += w * ConsistBaseResistance + kw * kAirSpeedOffset * kAirSpeedOffset;
        p.C1 += w * ConsistRollingResistance / kReferenceSpeed + 2.0L * kw * kAirSpeedOffset;
        p.C2 += kw;
    } else {
        p.C0 += w * ConsistBaseResistance;
        p.C2 += w * ConsistAirResistance / v00sq;
    }
    // The gradient's force does not depend on v, so it only shifts C0.
    p.C0 += GradientResistance(gradient);
    return p;
}

}  // namespace vantrel::dynamics
