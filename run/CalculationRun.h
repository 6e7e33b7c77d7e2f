#pragma once
// The calculation run: the route rebuilt from the table, the break points of
// the speed/time curve and the sampled speed/distance table.  The exports are
// in LispExport.h; the window adds the plot between the table and the exports.
//
// Each step is written once, on a route and arrays of the caller's
// (BuildRouteFromRows, BuildCurveArraysOf, BuildSampleTableOf):
// CalculationRun keeps them in one object for the command-line tool, the
// window in shared parts that never change once built (RunResult.h).  What
// the exports, the plot and the section break read of either is a RunView.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Route.h"
#include "inputs/TableRow.h"
#include "run/SampleRows.h"
#include "run/SampleStep.h"

namespace vantrel {

class CalculationRun {
public:
    Ttratte Route;
    int32_t CurrentSection = -1;

    std::vector<long double> CurveTime, CurveSpeed, CurveSpace;
    std::vector<long double> SampleSpace, SampleSpeed, SampleTime;

    // How BuildRoute computes the profile (the defaults: as fast as it gives
    // the literal answer).
    ProfileOptions Profile;

    // TableFingerprint of the rows the route was last built from, once every
    // row became a section; none before and after a build that failed.  The
    // section break compares it with the table it is about to split.
    std::optional<std::uint64_t> BuiltFromTable;

    // Whether the last BuildRoute computed every section: false before the
    // first, after a cell that was not read and after an error of the
    // profile computation ("Error Vlimit = 0", ...).
    bool ProfileComplete = false;

    // Empties the route, adds one section per row (cells read in the order
    // Length, Vlimit, Vinit, Vexit, Acceleration, Deceleration, InitStopTime,
    // EndStopTime, Visibility, Reaction time), resets CurrentSection and
    // computes the profile.  Throws CellConversionError for a cell that is not
    // a number and CellIndexError for a missing cell, both naming the cell;
    // the route then holds the sections added so far, uncomputed.
    void BuildRoute(const TableRows& rows, char separator, IMessageSink& messages);

    // Break points of the speed/time curve.
    void BuildCurveArrays();

    // Samples at every multiple of the step merged with every section's phase
    // points (SweepSamples), the step examined first (PlanSamples).  Throws
    // ListIndexError(-1) on an empty route.  A step that is not a number or
    // not above 0, or a route whose table would not fit in memory, is
    // reported through `messages` and keeps the previous arrays.
    void BuildSampleTable(const std::string& stepText, char separator, IMessageSink& messages,
                          SampleLookup lookup = SampleLookup::Sweep);
    // The same for a step already examined.
    void BuildSampleTable(const SamplePlan& plan, SampleLookup lookup = SampleLookup::Sweep);
};

// What the exports, the plot and the section break read of a run: its route
// and arrays, wherever the run keeps them.  It refers to them; they must
// outlive it.
struct RunView {
    // Every run reads as a view of itself.
    RunView(const CalculationRun& run)  // NOLINT(google-explicit-constructor)
        : RunView(run.Route, run.BuiltFromTable, run.ProfileComplete, run.CurveTime, run.CurveSpeed, run.CurveSpace,
                  run.SampleSpace, run.SampleSpeed, run.SampleTime) {}
    RunView(const Ttratte& route, const std::optional<std::uint64_t>& builtFromTable, const bool& profileComplete,
            const std::vector<long double>& curveTime, const std::vector<long double>& curveSpeed,
            const std::vector<long double>& curveSpace, const std::vector<long double>& sampleSpace,
            const std::vector<long double>& sampleSpeed, const std::vector<long double>& sampleTime)
        : Route(route),
          BuiltFromTable(builtFromTable),
          ProfileComplete(profileComplete),
          CurveTime(curveTime),
          CurveSpeed(curveSpeed),
          CurveSpace(curveSpace),
          SampleSpace(sampleSpace),
          SampleSpeed(sampleSpeed),
          SampleTime(sampleTime) {}

    const Ttratte& Route;
    const std::optional<std::uint64_t>& BuiltFromTable;
    const bool& ProfileComplete;
    const std::vector<long double>& CurveTime;
    const std::vector<long double>& CurveSpeed;
    const std::vector<long double>& CurveSpace;
    const std::vector<long double>& SampleSpace;
    const std::vector<long double>& SampleSpeed;
    const std::vector<long double>& SampleTime;
};

// ---- The steps, on a route and arrays of the caller's.

// CalculationRun::BuildRoute on `route`, `builtFromTable` and
// `profileComplete`: the route is emptied (its InitialChainage stays), one
// section is added per row, the fingerprint is set, `sectionsAdded` is
// called (a run resets its current section there) and the profile is
// computed with `profile`.  Throws as BuildRoute does.
void BuildRouteFromRows(Ttratte& route, std::optional<std::uint64_t>& builtFromTable, bool& profileComplete,
                        const TableRows& rows, char separator, IMessageSink& messages,
                        const std::function<void()>& sectionsAdded = {}, const ProfileOptions& profile = {});

// CalculationRun::BuildCurveArrays: the break points of `route` replace what
// the three arrays held.
void BuildCurveArraysOf(const Ttratte& route, std::vector<long double>& time, std::vector<long double>& speed,
                        std::vector<long double>& space);

// CalculationRun::BuildSampleTable: the sampled table of `route` replaces
// what the three arrays held.  Returns false, with the arrays untouched,
// when the step or the route's length is refused (PlanSamples shows the
// message).  Throws ListIndexError(-1) on an empty route.
bool BuildSampleTableOf(const Ttratte& route, const std::string& stepText, char separator, IMessageSink& messages,
                        SampleLookup lookup, std::vector<long double>& space, std::vector<long double>& speed,
                        std::vector<long double>& time);
// The same for a step already examined: the rows of SweepSamples.
void BuildSampleTableOf(const Ttratte& route, const SamplePlan& plan, SampleLookup lookup,
                        std::vector<long double>& space, std::vector<long double>& speed,
                        std::vector<long double>& time);

}  // namespace vantrel
