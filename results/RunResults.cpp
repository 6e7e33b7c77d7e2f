/*
 * Boils a computed route down to a summary, a timetable of stops and a list of speed jumps, and
 * sets two such results side by side. The stops are built first because the summary takes its
 * standing time from them; the dynamics figures are then laid over the finished kinematic summary.
 * SummaryFigures turns a summary into a flat list, which CompareRuns pairs by quantity name, while
 * it pairs the stops by walking both timetables forward. HasResult guards the way through: without
 * it the summary and stops keep their defaults and a comparison stays empty.
 */
#include "results/RunResults.h"

#include <cmath>
#include <string_view>

#include "common/Names.h"
#include "run/Run.h"
#include "run/SpeedJumps.h"

namespace vantrel::results {

namespace {

// With two names given, section 1 takes names[1] and section 2 falls back to SectionName(2), so a
// short or empty list is fine.
std::string NameOf(std::span<const std::string> names, int i) {
    const auto k = static_cast<std::size_t>(i);
    return k < names.size() ? names[k] : SectionName(k);
}

// Reads route[0] at once, so the route must hold at least one section. Origin, boundaries and
// terminus are appended in route order, the order CompareRuns needs for its walk.
std::vector<Stop> StopsOf(const Ttratte& route, std::span<const std::string> names) {
    std::vector<Stop> stops;
    const int n = route.Count();
    const long double chainage = route.InitialChainage;
    const Ttratta& first = route[0];
    // The test is for exactly 0: a run that enters the route already moving gets no origin, and
    // its first stop may be a boundary or the terminus.
    if (first.Vinit == 0) {
        Stop s;
        s.Kind = StopKind::Origin;
        s.Name = "Origin";
        s.SectionAfter = 0;
        s.Distance = first.S0;
        s.Chainage = chainage + first.S0;
        s.Departure = first.T0;
        s.Dwell = first.T0 - first.Ti;
        stops.push_back(std::move(s));
    }
    for (int i = 0; i + 1 < n; ++i) {
        const Ttratta& before = route[i];
        if (before.Vexit != 0) continue;
        const Ttratta& after = route[i + 1];
        Stop s;
        s.Kind = StopKind::Boundary;
        s.Name = NameOf(names, i) + "/" + NameOf(names, i + 1);
        s.SectionBefore = i;
        s.SectionAfter = i + 1;
        s.Distance = before.S3;
        s.Chainage = chainage + before.S3;
        s.Arrival = before.T3;
        s.Departure = after.T0;
        // Covers the standing time on both sides of the boundary: arrival at 100 s and departure
        // at 130 s give 30 s, however the two sections share it.
        s.Dwell = after.T0 - before.T3;
        stops.push_back(std::move(s));
    }
    const Ttratta& last = route[n - 1];
    // With a single section, first and last are the same one, and it can give both an origin and a
    // terminus.
    if (last.Vexit == 0) {
        Stop s;
        s.Kind = StopKind::Terminus;
        s.Name = "Terminus";
        s.SectionBefore = n - 1;
        s.Distance = last.S3;
        s.Chainage = chainage + last.S3;
        s.Arrival = last.T3;
        s.Dwell = last.Tf - last.T3;
        stops.push_back(std::move(s));
    }
    return stops;
}

// The stops must come from the same route, which again must not be empty.
RunSummary SummaryOf(const Ttratte& route, const std::vector<Stop>& stops) {
    RunSummary m;
    const int n = route.Count();
    const Ttratta& last = route[n - 1];
    m.RunningTime = last.T3;
    m.FinalDwell = last.Tf - last.T3;
    int top = -1;
    for (int i = 0; i < n; ++i) {
        const Ttratta& s = route[i];
        m.Distance += s.Length;
        m.TimeAccelerating += s.T1 - s.T0;
        m.TimeCruising += s.T2 - s.T1;
        m.TimeBraking += s.T3 - s.T2;
        // The strict comparison keeps the earliest section on a tie: Vmax of 20, 25 and 25 leaves
        // top at 1, so the chainage below is where the speed is first reached.
        if (top < 0 || s.Vmax > route[top].Vmax) top = i;
    }
    for (const Stop& s : stops) {
        // The terminus dwell lies after T3 of the last section, where RunningTime ends; counting
        // it would make TimeMoving too short. With T3 at 1000 s, 20 s at the origin and 30 s at a
        // boundary, 950 s are spent moving.
        if (s.Kind != StopKind::Terminus) m.TimeStanding += s.Dwell;
        if (s.Kind == StopKind::Boundary) ++m.IntermediateStops;
    }
    m.TimeMoving = m.RunningTime - m.TimeStanding;
    m.AverageSpeed = m.Distance / m.RunningTime;
    m.AverageMovingSpeed = m.Distance / m.TimeMoving;
    m.TopSpeed = route[top].Vmax;
    m.TopSpeedChainage = route.InitialChainage + route[top].S1;
    return m;
}

}  // namespace

RunResults ComputeRunResults(const Ttratte& route, bool profileComplete, std::span<const std::string> names) {
    RunResults r;
    // This early return is what lets StopsOf and SummaryOf index the first and last section
    // without a check.
    if (!profileComplete || route.Count() == 0) return r;
    r.HasResult = true;
    r.Stops = StopsOf(route, names);
    r.Summary = SummaryOf(route, r.Stops);
    for (const SpeedJump& j : FindSpeedJumps(route))
        r.SpeedJumps.push_back(SpeedJumpAt{NameOf(names, j.Before), NameOf(names, j.Before + 1), j.Distance,
                                           route.InitialChainage + j.Distance, j.SpeedBefore, j.SpeedAfter});
    return r;
}

namespace {

// The dynamics mode's figures, from the profile.
void AddDynamicsFigures(const Run& run, RunSummary& m) {
    // The caller has checked that Dynamics() is there, and m already holds the kinematic Distance
    // and TopSpeed used below.
    const dynamics::DynamicsProfile& profile = run.Dynamics()->Profile;
    RunSummary::DynamicsFigures d;
    for (const dynamics::DynamicsSectionResult& s : profile.Sections()) {
        d.TimePowering += s.TimePowering;
        d.TimeHolding += s.TimeHolding;
        d.TimeBraking += s.TimeBraking;
    }
    // From joules to kilowatt-hours: 7.2e6 J become 2 kWh, and over 4000 m that makes 0.5 kWh per
    // km.
    d.TractionEnergy = profile.TractionEnergy() / 3.6e6L;
    d.EnergyPerKilometre = d.TractionEnergy / (m.Distance / 1000.0L);
    m.Dynamics = d;
    // Within a section the top speed need not be reached where its first
    // powering ends: the first break point at that speed.
    for (std::size_t k = 0; k < run.CurveSpeed.size(); ++k)
        if (run.CurveSpeed[k] >= m.TopSpeed) {
            // Replaces the chainage SummaryOf took from S1. If no break point reaches the top
            // speed, or the curve arrays are empty, that earlier value stays.
            m.TopSpeedChainage = run.Route.InitialChainage + run.CurveSpace[k];
            break;
        }
}

}  // namespace

RunResults ComputeRunResults(const Run& run, std::span<const std::string> names) {
    RunResults r = ComputeRunResults(run.Route, run.ProfileComplete, names);
    if (r.HasResult && run.Dynamics()) AddDynamicsFigures(run, r.Summary);
    return r;
}

std::vector<SummaryFigure> SummaryFigures(const RunSummary& m) {
    using K = FigureKind;
    if (m.Dynamics) {
        // The kinematic list with the three phase times replaced by the
        // regimes' times, then the energy.
        RunSummary kinematic = m;
        // Without the reset the call below would take this same branch again and never end.
        kinematic.Dynamics.reset();
        const RunSummary::DynamicsFigures& d = *m.Dynamics;
        std::vector<SummaryFigure> figures;
        for (const SummaryFigure& f : SummaryFigures(kinematic)) {
            const std::string_view q = f.Quantity;
            // All three regime times go in at the place of the accelerating time, so the cruising
            // and braking phases are dropped when they come up. The 13 kinematic figures thus
            // become 15 with the two energy lines.
            if (q == "time_accelerating") {
                figures.push_back({"time_powering", "Time powering", "s", K::Duration, d.TimePowering});
                figures.push_back({"time_holding", "Time holding", "s", K::Duration, d.TimeHolding});
                figures.push_back({"time_braking", "Time braking", "s", K::Duration, d.TimeBraking});
            } else if (q != "time_cruising" && q != "time_braking") {
                figures.push_back(f);
            }
        }
        figures.push_back({"traction_energy", "Traction energy", "kWh", K::Energy, d.TractionEnergy});
        figures.push_back(
            {"traction_energy_per_km", "Traction energy per km", "kWh/km", K::EnergyPerDistance, d.EnergyPerKilometre});
        return figures;
    }
    // The dynamics branch above picks out the three phase times by their quantity names, so
    // renaming one here means changing it there too.
    return {
        {"running_time", "Running time", "s", K::Duration, m.RunningTime},
        {"distance", "Distance", "m", K::Distance, m.Distance},
        {"intermediate_stops", "Intermediate stops", "", K::Count, static_cast<long double>(m.IntermediateStops)},
        {"time_standing", "Time standing", "s", K::Duration, m.TimeStanding},
        {"time_moving", "Time moving", "s", K::Duration, m.TimeMoving},
        {"average_speed", "Average speed", "m/s", K::Speed, m.AverageSpeed},
        {"average_moving_speed", "Average moving speed", "m/s", K::Speed, m.AverageMovingSpeed},
        {"top_speed", "Top speed", "m/s", K::Speed, m.TopSpeed},
        {"top_speed_chainage", "Top speed first reached at", "m", K::Chainage, m.TopSpeedChainage},
        {"time_accelerating", "Time accelerating", "s", K::Duration, m.TimeAccelerating},
        {"time_cruising", "Time cruising", "s", K::Duration, m.TimeCruising},
        {"time_braking", "Time braking", "s", K::Duration, m.TimeBraking},
        {"final_dwell", "Final dwell", "s", K::Duration, m.FinalDwell},
    };
}

RunComparison CompareRuns(const RunResults& current, const RunResults& kept) {
    RunComparison c;
    if (!current.HasResult || !kept.HasResult) return c;
    c.HasResult = true;
    const std::vector<SummaryFigure> now = SummaryFigures(current.Summary);
    const std::vector<SummaryFigure> before = SummaryFigures(kept.Summary);
    // Figures by their quantity: a run of the other mode lists some others.
    for (const SummaryFigure& f : now)
        for (const SummaryFigure& k : before)
            if (std::string_view(f.Quantity) == k.Quantity) {
                // A figure only one run lists is left out: a kinematic run against a dynamics run
                // shares 11, the three phase or regime times being reduced to time_braking.
                c.Figures.push_back({f, k, f.Value - k.Value});
                break;
            }

    // One entry for each current stop from the start, so a stop without a partner keeps its place
    // with all fields empty.
    c.Stops.resize(current.Stops.size());
    std::size_t i = 0, j = 0;
    while (i < current.Stops.size() && j < kept.Stops.size()) {
        const Stop& a = current.Stops[i];
        const Stop& b = kept.Stops[j];
        // Current stops at 0, 5000 and 9000 m against kept ones at 0.3, 7000 and 9000.4 m: the
        // first pair matches, 5000 and then 7000 are passed over, and the last pair matches.
        if (fabsl(a.Chainage - b.Chainage) <= kSameChainageTolerance) {
            StopComparison& s = c.Stops[i];
            s.KeptStop = j;
            // Two matched origins have no arrivals, so only their departures are compared.
            if (a.Arrival && b.Arrival) s.ArrivalDifference = *a.Arrival - *b.Arrival;
            if (a.Departure && b.Departure) s.DepartureDifference = *a.Departure - *b.Departure;
            ++i;
            ++j;
        } else if (a.Chainage < b.Chainage) {
            ++i;
        } else {
            ++j;  // also past a kept stop whose chainage is not a number
        }
    }
    return c;
}

}  // namespace vantrel::results
