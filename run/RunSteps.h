#pragma once
// The steps BuildRun (run/Run.h) takes, on a route and arrays of the
// caller's: the route rebuilt from the table, the break points of the
// speed/time curve and the sampled speed/distance table.  Private to the run:
// everything else asks a Run.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dynamics/Profile.h"
#include "engine/Route.h"
#include "inputs/TableRow.h"
#include "run/SampleRows.h"
#include "run/SampleStep.h"

namespace vantrel {

// ---- The steps, on a route and arrays of the caller's.

// The route of `rows` on `route`, `builtFromTable` and `profileComplete`:
// the route is emptied (its InitialChainage stays), one section is added per
// row (cells read in the order Length, Vlimit, Vinit, Vexit, Acceleration,
// Deceleration, InitStopTime, EndStopTime, Visibility, Reaction time), the
// fingerprint is set, `sectionsAdded` is called and the profile is computed
// with `profile`.  Throws CellConversionError for a cell that is not a number
// and CellIndexError for a missing cell, both naming the cell; the route then
// holds the sections added so far, uncomputed.
void BuildRouteFromRows(Ttratte& route, std::optional<std::uint64_t>& builtFromTable, bool& profileComplete,
                        const TableRows& rows, char separator, IMessageSink& messages,
                        const std::function<void()>& sectionsAdded = {}, const ProfileOptions& profile = {});

// The break points of `route` replace what
// the three arrays held.
void BuildCurveArraysOf(const Ttratte& route, std::vector<long double>& time, std::vector<long double>& speed,
                        std::vector<long double>& space);

// The sampled table of `route` (SweepSamples, the step examined first by
// PlanSamples) replaces what the three arrays held.  Returns false, with the arrays untouched,
// when the step or the route's length is refused (PlanSamples shows the
// message).  Throws ListIndexError(-1) on an empty route.
bool BuildSampleTableOf(const Ttratte& route, const std::string& stepText, char separator, IMessageSink& messages,
                        SampleLookup lookup, std::vector<long double>& space, std::vector<long double>& speed,
                        std::vector<long double>& time);
// The same for a step already examined: the rows of SweepSamples.
void BuildSampleTableOf(const Ttratte& route, const SamplePlan& plan, SampleLookup lookup,
                        std::vector<long double>& space, std::vector<long double>& speed,
                        std::vector<long double>& time);

// ---- The dynamics mode (DynamicsRun.cpp).

struct RunOptions;
class Run;

// The run of BuildRun with options.Train: every message to `sink`, which
// keeps it in `shown` too.
std::shared_ptr<const Run> BuildDynamicsRun(const TableRows& rows, const RunOptions& options, IMessageSink& sink,
                                            std::vector<std::string>& shown);
// The sample rows of `plan` from a dynamics profile, a block at a time.
void FeedDynamicsSamples(const dynamics::DynamicsProfile& profile, const SamplePlan& plan, ISampleRowSink& sink);

// The message for sample row `row` (0-based) holding a value that is not a
// finite number: which value, the row, and its distance when that is one.
std::string NonFiniteSampleMessage(std::size_t row, const SampleRow& r, char separator);

}  // namespace vantrel
