#pragma once
// The train of the dynamics mode: what the run needs of it, made from its
// vehicles (TrainFile.h reads it from a rolling-stock file) or built in code.
//
// SI inside: m, s, m/s, kg, N.  Resistance coefficients are in permille, as
// the files give them; every formula divides them by 1000.

#include <string>
#include <vector>

namespace vantrel::dynamics {

inline constexpr long double kGravity = 9.80665L;               // m/s²
inline constexpr long double kReferenceSpeed = 100.0L / 3.6L;   // v00, m/s
inline constexpr long double kAirSpeedOffset = 15.0L / 3.6L;    // Δv, m/s
// The speed limit of a train that has none of its own.
inline constexpr long double kNoTrainSpeedLimit = 140.0L;      // m/s

// One point of the tractive effort table: the most the traction unit pulls
// at that speed.
struct TractiveEffortPoint {
    long double Speed = 0;  // m/s
    long double Force = 0;  // N
};

// F_R(v) = C0 + C1·v + C2·v², a resistance written as a polynomial in v.
struct ResistancePolynomial {
    long double C0 = 0, C1 = 0, C2 = 0;
    long double At(long double v) const { return C0 + (C1 + C2 * v) * v; }
};

struct Train {
    std::string Name, Id;
    // A passenger train (a "passenger" or "multiple unit" vehicle in the
    // formation) or a freight train: it chooses the consist's resistance
    // formula and the default braking deceleration.
    bool Passenger = true;

    long double Length = 0;                  // L, m
    long double EmptyMass = 0;               // m_e, kg
    long double Mass = 0;                    // m, kg: of every force and of the inertia
    long double SpeedLimit = kNoTrainSpeedLimit;  // m/s
    long double RotatingMassFactor = 1.09L;  // ξ
    long double BrakingDeceleration = -0.375L;  // m/s², negative

    // The traction unit.
    long double TractionMass = 0;          // m_t, empty
    long double TractionDrivingMass = 0;   // m_td, on the driving axles
    long double TractionCarryingMass = 0;  // m_tc = m_t − m_td
    long double TractionBaseResistance = 0;     // f_td0, ‰
    long double TractionRollingResistance = 0;  // f_tc0, ‰
    long double TractionAirResistance = 0;      // f_t2, ‰
    // Speeds rising, at least one point.
    std::vector<TractiveEffortPoint> TractiveEffort;

    // The consist: the other vehicles of the formation.
    long double ConsistMass = 0;               // m_w, full
    long double ConsistBaseResistance = 0;     // f_w0, ‰
    long double ConsistRollingResistance = 0;  // f_w1, ‰
    long double ConsistAirResistance = 0;      // f_w2, ‰

    // What making the train from its vehicles noticed (a second powered
    // vehicle, ...), for the user to read.
    std::vector<std::string> Warnings;

    // F_max(v): the table's value at a table speed, linear between the two
    // points around v, held beyond either end.
    long double MaxTractiveEffort(long double v) const;
    // R_t + R_w at speed v, the formulas as written.
    long double RunningResistance(long double v) const;
    // The gradient's resistance, i/1000·m·g (gradient in ‰, positive uphill).
    long double GradientResistance(long double gradient) const;
    // F_R = R_t + R_w + R_p.
    long double Resistance(long double v, long double gradient) const;
    // F_R on that gradient as a polynomial in v (the same function as
    // Resistance, expanded: equal to it up to rounding).
    ResistancePolynomial ResistanceAsPolynomial(long double gradient) const;
};

}  // namespace vantrel::dynamics
