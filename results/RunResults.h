#pragma once
// What people read first from a run: the summary figures and the timetable of
// the stops, both worked out from the computed sections alone, and their
// comparison with a kept run.
//
// A stop is every place where the train stands: the origin (speed 0 at the
// start of the first section), every boundary between sections i and i + 1
// where the computed exit speed of i is 0, and the terminus when the last
// section ends at 0.  At a boundary the train arrives at T3 of i and departs
// at T0 of i + 1; the dwell is the difference (the end stop of i plus the
// initial stop of i + 1).  The origin has no arrival, departs at T0 of the
// first section and dwells its initial stop; the terminus arrives at T3 of
// the last section, has no departure and dwells its end stop.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Route.h"

namespace vantrel {
class Run;
}

namespace vantrel::results {

enum class StopKind : std::uint8_t { Origin, Boundary, Terminus };

struct Stop {
    StopKind Kind = StopKind::Boundary;
    // "Origin", "Terminus", or the names of the two sections that meet there
    // joined by "/" ("T1/T2").
    std::string Name;
    int SectionBefore = -1;  // the section ending here; -1 at the origin
    int SectionAfter = -1;   // the section starting here; -1 at the terminus
    long double Distance = 0;  // m from the route start
    long double Chainage = 0;  // InitialChainage + Distance, m
    std::optional<long double> Arrival;    // s; none at the origin
    std::optional<long double> Departure;  // s; none at the terminus
    long double Dwell = 0;                 // s
};

struct RunSummary {
    // The run ends at its arrival at the end of the route (T3 of the last
    // section); a dwell there is not part of it but FinalDwell.
    long double RunningTime = 0;         // T3 of the last section, s
    long double Distance = 0;            // sum of the section lengths, m
    std::size_t IntermediateStops = 0;   // stops between origin and terminus
    long double TimeStanding = 0;        // sum of the dwells before the end of the run, s
    long double TimeMoving = 0;          // RunningTime - TimeStanding, s
    long double AverageSpeed = 0;        // Distance / RunningTime, m/s
    long double AverageMovingSpeed = 0;  // Distance / TimeMoving, m/s
    long double TopSpeed = 0;            // the largest Vmax, m/s
    long double TopSpeedChainage = 0;    // where it is first reached (S1 of its first section), m
    long double TimeAccelerating = 0;    // sum of T1 - T0, s
    long double TimeCruising = 0;        // sum of T2 - T1, s
    long double TimeBraking = 0;         // sum of T3 - T2, s
    long double FinalDwell = 0;          // Tf - T3 of the last section: the end stop after the run, s
    // A run of the dynamics mode: the time in each regime and the traction
    // energy, summed over the profile's sections (TopSpeedChainage is then
    // where the curve first reaches the top speed).
    struct DynamicsFigures {
        long double TimePowering = 0;        // s
        long double TimeHolding = 0;         // s
        long double TimeBraking = 0;         // s
        long double TractionEnergy = 0;      // kWh
        long double EnergyPerKilometre = 0;  // kWh per km of Distance
    };
    std::optional<DynamicsFigures> Dynamics;
};

// A boundary where the profile's speed jumps (run/SpeedJumps.h): the
// section before it ends at another speed than the next starts at.
struct SpeedJumpAt {
    std::string Before, After;    // the two sections' names
    long double Distance = 0;     // m from the route start
    long double Chainage = 0;     // InitialChainage + Distance, m
    long double SpeedBefore = 0;  // m/s
    long double SpeedAfter = 0;   // m/s
};

struct RunResults {
    // False when there is nothing to sum up: no section, a cell that was not
    // read, or a section whose computation reported an error.  Summary and
    // Stops are empty then.
    bool HasResult = false;
    RunSummary Summary;
    std::vector<Stop> Stops;
    // Every speed jump of the profile, in route order; usually none.
    std::vector<SpeedJumpAt> SpeedJumps;
};

// The results of a computed route.  `profileComplete` tells whether its
// computation ran to the end without an error.  `names[i]` names section i;
// past the end of `names` a section is named "T" + i.
RunResults ComputeRunResults(const Ttratte& route, bool profileComplete, std::span<const std::string> names);

// The same for a run (its route and ProfileComplete), kept by the
// command-line tool or by the window.
RunResults ComputeRunResults(const Run& run, std::span<const std::string> names);

// ---------------------------------------------------------------------------
// The figures of a summary, in the order every output lists them.

enum class FigureKind : std::uint8_t { Duration, Distance, Chainage, Speed, Count, Energy, EnergyPerDistance };

struct SummaryFigure {
    const char* Quantity;  // CSV name: "running_time", ...
    const char* Label;     // what people read: "Running time", ...
    const char* Unit;      // CSV unit: "s", "m", "m/s", "" for a count
    FigureKind Kind;
    long double Value;
};

// A run of the dynamics mode lists "time_powering", "time_holding" and
// "time_braking" (the regimes' times) in place of the three phase times, then
// "traction_energy" (kWh) and "traction_energy_per_km" (kWh/km).
std::vector<SummaryFigure> SummaryFigures(const RunSummary& summary);

// ---------------------------------------------------------------------------
// A run beside a kept one.
//
// Stops are matched by chainage: a stop of the current run and one of the
// kept run are the same stop when their chainages differ by at most
// kSameChainageTolerance.  Both timetables run in chainage order and are
// walked together, so each stop is matched at most once and in order.

inline constexpr long double kSameChainageTolerance = 0.5L;  // m, half the metre the timetable shows

struct FigureComparison {
    SummaryFigure Current;
    SummaryFigure Kept;
    long double Difference = 0;  // current - kept
};

struct StopComparison {
    std::optional<std::size_t> KeptStop;            // index into the kept run's Stops
    std::optional<long double> ArrivalDifference;   // current - kept, when both arrive
    std::optional<long double> DepartureDifference; // current - kept, when both depart
};

struct RunComparison {
    // False unless both runs have a result.
    bool HasResult = false;
    std::vector<FigureComparison> Figures;  // in SummaryFigures order
    std::vector<StopComparison> Stops;      // one per stop of the current run
};

RunComparison CompareRuns(const RunResults& current, const RunResults& kept);

}  // namespace vantrel::results
