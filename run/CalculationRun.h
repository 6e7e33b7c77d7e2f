#pragma once
// The calculation run: the route rebuilt from the table, the break points of
// the speed/time curve and the sampled speed/distance table.  The exports are
// in LispExport.h; the window adds the plot between the table and the exports.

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
    // `beforeReplace`, when given, is called just before the previous arrays
    // are given up for the new ones (whoever still needs them takes them
    // then).
    void BuildSampleTable(const std::string& stepText, char separator, IMessageSink& messages,
                          SampleLookup lookup = SampleLookup::Sweep,
                          const std::function<void()>& beforeReplace = {});
    // The same for a step already examined.
    void BuildSampleTable(const SamplePlan& plan, SampleLookup lookup = SampleLookup::Sweep,
                          const std::function<void()>& beforeReplace = {});
};

}  // namespace vantrel
