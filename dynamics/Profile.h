#pragma once
// The speed profile of the dynamics mode: the fastest run of a train over a
// route of sections, its acceleration following from the train's tractive
// effort, its running resistance and the line's gradient.
//
// The run is an ordered list of motion pieces, each with one law of motion
// (standing; constant acceleration; the train's powering law on one segment
// of its tractive effort table and one gradient; constant speed).  Every
// value the profile gives (times, distances, speeds, queries, energy) comes
// from those laws exactly: closed forms, or an adaptive quadrature of the
// same integral where a closed form would lose digits; no step method.
//
// Rules of the run, in short (the train's front is a mass point for the
// gradient, the deceleration and the acceleration cap of "its" section):
// - powering below the limit in force: a = min(a_max(v), cap), a_max(v) =
//   (F_max(v) - F_R(v, gradient)) / (m xi); a positive Acceleration is the
//   cap, 0 or below sets none;
// - holding the limit in force with F_T = min(max(0, F_R), F_max); where
//   F_max < F_R at the limit the train runs under full traction instead;
// - braking at the section's Deceleration, as late as possible, so that
//   every limit and point constraint is met at its point; where even full
//   traction slows the train faster, it runs under full traction below the
//   braking curve;
// - limits in force: each section's Vlimit, capped by the train's speed
//   limit and the visibility cap; a lower limit counts from the moment the
//   front reaches it, a higher one only once the rear (the train's length
//   behind the front) has left every lower section;
// - points: a given Vinit (>= 0) is the most the train may have at its
//   section's start, a given Vexit the most at its end; an InitStopTime or
//   EndStopTime > 0 is a stop there (the two at one point add up); the run
//   starts at the first section's start at rest (or at most at its given
//   Vinit) and ends at the last section's end at rest (or at most at its
//   given Vexit).
//
// SI units: m, s, m/s, m/s², N, J.  Times are from the start of the run,
// distances from the start of the first section.

#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "dynamics/Train.h"

namespace vantrel::dynamics {

// One row of the input table as the dynamics mode reads it.
struct DynamicsSection {
    std::string Name;                 // names the section in messages ("T5")
    long double Length = 0;           // m, above 0
    long double Acceleration = -1;    // m/s²: a cap when above 0, none otherwise
    long double Deceleration = -1;    // m/s², below 0
    long double Vinit = -1;           // m/s; below 0: not given
    long double Vlimit = 0;           // m/s, above 0
    long double Vexit = -1;           // m/s; below 0: not given
    long double InitStopTime = 0;     // s; above 0: a stop at the section's start
    long double EndStopTime = 0;      // s; above 0: a stop at the section's end
    long double Visibility = -1;      // m; 0 or below: not given
    long double ReactionTime = 0;     // s
    long double Gradient = 0;         // ‰, positive uphill
};

// What the computation refuses, with a message naming the section ("T5"):
// a value that is not a finite number, a length not above 0, a limit of 0
// or one the visibility cap brings down to nothing ("Error Vlimit = 0
// (T5)"), a limit below 0, a deceleration of 0 ("Error Deceleration = 0
// (T5)") or above, a train that cannot start from rest or whose speed falls
// to 0 under full traction ("the train cannot climb section T5: ...");
// and, for the route as a whole, an empty route or a train whose values
// are not usable.  Section() is the index of the section named, -1 for the
// route as a whole.
class DynamicsError : public std::runtime_error {
public:
    DynamicsError(const std::string& message, int section) : std::runtime_error(message), section_(section) {}
    int Section() const { return section_; }

private:
    int section_;
};

enum class Regime { Standing, Powering, Holding, Braking };

enum class Law {
    Standing,              // speed 0 for a time, at one point
    ConstantAcceleration,  // a = Acceleration (capped powering, braking)
    Tractive,              // a(v) = Alpha + Beta v + Gamma v² (full traction on one table segment)
    ConstantSpeed,         // holding, or powering at the balancing speed
};

// One stretch of the run under one law.  S0 <= S1, T0 <= T1; a standing
// piece has S0 == S1 and V0 == V1 == 0.
struct MotionPiece {
    long double S0 = 0, S1 = 0;  // distance at start and end
    long double T0 = 0, T1 = 0;  // time at start and end
    long double V0 = 0, V1 = 0;  // speed at start and end
    Regime Mode = Regime::Standing;
    Law Motion = Law::Standing;
    int Section = 0;  // the section the front is in (of a stop: the section whose stop it is)
    // The phase code of the kinematic mode's queries: 0 initial stop,
    // 1 powering, 2 holding, 3 braking, 4 end stop.
    int Phase = 0;
    long double Acceleration = 0;           // Law::ConstantAcceleration
    long double Alpha = 0, Beta = 0, Gamma = 0;  // Law::Tractive
    long double Energy = 0;                 // traction energy over the piece, J
};

// The answer to a query by distance (Value = time) or by time (Value =
// distance).  Outside the run Found is false, Section and Phase are -1 and
// Value and Speed -1.
struct ProfileState {
    bool Found = false;
    int Section = -1;
    int Phase = -1;  // 0 initial stop, 1 powering, 2 holding, 3 braking, 4 end stop
    long double Value = -1;
    long double Speed = -1;
};

// A point of the speed/time curve.
struct BreakPoint {
    long double Time = 0, Speed = 0, Space = 0;
};

// A section as run.
struct DynamicsSectionResult {
    long double Vinit = 0, Vexit = 0;  // speed at its start (after a stop there) and at its end
    long double Vmax = 0;              // the top speed in the section
    long double Ti = 0;                // arrival at its start (before its initial stop)
    long double T0 = 0;                // departure from its start (after its initial stop)
    long double T1 = 0, S1 = 0;        // end of the first powering stretch (T0, S0 where there is none)
    long double T2 = 0, S2 = 0;        // start of the last braking after it (T1, S1 where there is none)
    long double T3 = 0;                // arrival at its end
    long double Tf = 0;                // departure from its end (after its end stop)
    long double S0 = 0, S3 = 0;        // its start and end
    long double TimePowering = 0, TimeHolding = 0, TimeBraking = 0;  // s
    long double TractionEnergy = 0;    // J
    long double Gradient = 0;          // ‰
};

// One row of the sampled speed/distance table.
struct DynamicsSampleRow {
    long double Space = 0, Speed = 0, Time = 0;
};

// Receives the rows of the sampled table in order, a block at a time.
class IDynamicsRowSink {
public:
    virtual ~IDynamicsRowSink() = default;
    virtual void AddRows(std::span<const DynamicsSampleRow> rows) = 0;
};

inline constexpr std::size_t kDynamicsSampleBlockRows = 512;

// The computed run.  Immutable; copies share it.
class DynamicsProfile {
public:
    struct Data;
    DynamicsProfile();
    explicit DynamicsProfile(std::shared_ptr<const Data> data);

    // The pieces in order: each starts where the previous one ends.
    const std::vector<MotionPiece>& Pieces() const;
    // One result per input section, in route order.
    const std::vector<DynamicsSectionResult>& Sections() const;
    // The speed/time curve: the run's start, every change of piece (regime,
    // law, section), the end of the last piece, and within powering pieces
    // enough points that straight lines between them stay within 0.005 m/s
    // of the curve.  A point equal to the previous one is not repeated.
    const std::vector<BreakPoint>& BreakPoints() const;

    long double Length() const;          // the route's end (S3 of the last section)
    long double ArrivalTime() const;     // T3 of the last section
    long double EndTime() const;         // Tf of the last section (after a final stop)
    long double TractionEnergy() const;  // J, the whole run

    // The time and speed at distance s.  Distance 0 is the first section's
    // start at its departure (phase 0, after an initial stop); a section
    // boundary is answered by the section ending there (phase 4, its
    // arrival); inside a section the piece holding s answers, the earlier
    // one where two meet, except that a holding piece answers at both its
    // ends (as the kinematic mode's constant-speed phase does).  Outside
    // [0, Length()] (or NaN) nothing is found.
    ProfileState AtDistance(long double s) const;
    // The distance and speed at time t.  During a stop: the stop's section
    // and position, speed 0 (phase 0 for an initial stop, which ends before
    // its departure time; phase 4 for an end stop, which begins after the
    // arrival time); the arrival instant belongs to the moving piece.  Where
    // two moving pieces meet, as AtDistance.  Outside [0, EndTime()] (or
    // NaN) nothing is found.
    ProfileState AtTime(long double t) const;

    // The rows of the sampled speed/distance table: for k below `samples`
    // the distance k * step (cut to Length()), with its time and speed as
    // AtDistance gives them, merged by distance with the break points
    // (Space, Speed, Time): the smaller distance first, a break point at a
    // sample's very distance dropped.  Fed to `sink` in order; returns the
    // number of rows.  step must be above 0.  Within powering pieces the
    // rows come from short steps along the law, equal to AtDistance's
    // answers to some 1e-15 relative; elsewhere they are AtDistance's.  No
    // row is kept: the memory does not grow with the number of samples.
    std::size_t SampleRows(long double step, long long samples, IDynamicsRowSink& sink) const;

private:
    std::shared_ptr<const Data> data_;
};

// The run of `train` over `sections`.  Throws DynamicsError.
DynamicsProfile ComputeDynamicsProfile(const std::vector<DynamicsSection>& sections, const Train& train);

}  // namespace vantrel::dynamics
