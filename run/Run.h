#pragma once
// The calculation run: what one "Start" (or one vantrel-cli call) computes
// from the input table, built by one function (BuildRun) and never changed
// afterwards.  Everything downstream asks the run: the section readouts, the
// summary and the timetable read its route; the plot, the memos and the
// exports read its break points and its sample rows; the point queries, the
// cursor readout and the section break ask FindByDistance and FindByTime.
//
// A run is shared (std::shared_ptr<const Run>): whoever shows a part of it
// keeps it alive, whatever the next run does.  Its three parts (route, break
// points, sample table) are shared again by a run made from it with another
// initial chainage (WithInitialChainage).
//
// Written through WriteRunFiles (run/RunOutputs.h), which writes any set of
// a run's files together.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dynamics/Profile.h"
#include "dynamics/Train.h"
#include "engine/Messages.h"
#include "engine/Route.h"
#include "inputs/TableRow.h"
#include "run/SampleRows.h"
#include "run/SampleStep.h"

namespace vantrel {

// What a run is built with besides the table.
struct RunOptions {
    // The sampling step as typed ("Step" field, --step), read with Separator.
    std::string Step = "1";
    // The decimal separator of the table's cells and of the step.
    char Separator = '.';
    // The route's initial chainage (the window keeps the one on screen).
    long double InitialChainage = 0.0L;
    // True: the sample table is built and kept in the run (the window, the
    // SVG picture).  False: the run keeps only its plan, and every
    // FeedSamples sweeps the route anew, so memory does not grow with the
    // number of samples (the command-line tool's files).
    bool KeepSamples = true;
    // False: the run ends with its route and break points, without a step
    // or samples, complete when those are (a run that is only summed up,
    // such as the command-line tool's --compare).
    bool SampleTable = true;
    ProfileOptions Profile;
    SampleLookup Lookup = SampleLookup::Sweep;
    // The dynamics mode: the run of this train, its acceleration following
    // from the train and the gradients (dynamics/Profile.h).  Null: the
    // kinematic mode, the table's accelerations.
    std::shared_ptr<const dynamics::Train> Train;
};

// The answer of a query by distance or by time.
struct PointAnswer {
    bool Found = false;        // a section holds the point
    std::int32_t Section = -1; // the first section that holds it
    std::int32_t Phase = -1;   // 0 initial stop, 1 acceleration, 2 constant speed, 3 braking, 4 end stop
    long double Value = -1.0L; // the time (query by distance) or the distance (query by time)
    long double Speed = -1.0L;
};

class Run {
public:
    struct RoutePart {
        Ttratte Route;
        // TableFingerprint of the rows the route was built from; none when a
        // row was not read.
        std::optional<std::uint64_t> BuiltFromTable;
        // Every section was computed (no "Error Vlimit = 0", ...).
        bool ProfileComplete = false;
    };
    struct CurvePart {
        std::vector<long double> Time, Speed, Space;
    };
    struct SamplePart {
        std::vector<long double> Space, Speed, Time;
    };
    // A run of the dynamics mode: the train and its profile, which answers
    // the queries and gives the sample rows; the route's sections hold the
    // profile's section values.  Error: the profile's refusal (a stall, a
    // limit of 0, ...), the run then incomplete.
    struct DynamicsPart {
        std::shared_ptr<const dynamics::Train> Train;
        dynamics::DynamicsProfile Profile;
        std::string Error;
    };

    // The run before the first: a route of no sections (InitialChainage 0),
    // no arrays, not complete.
    Run();
    // A run of these parts (none may be null): `plan` is the sample plan of
    // a run whose table is swept on demand (an empty `samples` then),
    // `complete` whether it may be written and published.
    Run(std::shared_ptr<const RoutePart> route, std::shared_ptr<const CurvePart> curve,
        std::shared_ptr<const SamplePart> samples, std::optional<SamplePlan> plan = std::nullopt,
        bool complete = false, std::vector<std::string> messages = {},
        std::shared_ptr<const DynamicsPart> dynamics = nullptr);
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // ---- The route, for the section readouts, the summary and the timetable.
    const Ttratte& Route;
    const std::optional<std::uint64_t>& BuiltFromTable;
    const bool& ProfileComplete;

    // ---- The break points of the speed/time curve (point i is "t" + i).
    const std::vector<long double>& CurveTime;
    const std::vector<long double>& CurveSpeed;
    const std::vector<long double>& CurveSpace;

    // ---- The sampled speed/distance table, when kept (RunOptions::KeepSamples);
    // empty otherwise: FeedSamples gives the rows either way.
    const std::vector<long double>& SampleSpace;
    const std::vector<long double>& SampleSpeed;
    const std::vector<long double>& SampleTime;

    // Every row of the sample table in order, to `sink`: from the kept table,
    // or swept from the route.  No row for a run without a sample plan.
    void FeedSamples(ISampleRowSink& sink) const;
    // The number of rows FeedSamples gives, when known without a sweep (a
    // kept table); none otherwise.
    std::optional<std::size_t> KnownSampleRows() const;
    // The step the table was sampled at; none before a step was accepted.
    const std::optional<SamplePlan>& Plan() const { return plan_; }

    // The run reached its end: every row read, every section computed, the
    // step accepted and every value a finite number.  Only a complete run is
    // written and published.
    bool Complete() const { return complete_; }
    // The messages the build showed, in order (also the one that ended an
    // incomplete run).
    const std::vector<std::string>& Messages() const { return messages_; }

    // The route's answer for a distance (time and speed) or a time (distance
    // and speed): the first section that holds it, as Ttratte::FindByDistance
    // and FindByTime give it (in the dynamics mode: the profile's AtDistance
    // and AtTime).  Not found on a run whose profile is not complete.
    PointAnswer FindByDistance(long double distance) const;
    PointAnswer FindByTime(long double time) const;

    // The parts, shared.
    const std::shared_ptr<const RoutePart>& RouteData() const { return route_; }
    const std::shared_ptr<const CurvePart>& Curve() const { return curve_; }
    const std::shared_ptr<const SamplePart>& Samples() const { return samples_; }
    // The dynamics mode's part; null for a run of the kinematic mode.
    const DynamicsPart* Dynamics() const { return dynamics_.get(); }

    // This run with its route copied to another InitialChainage; the curve
    // and the samples are shared.
    std::shared_ptr<const Run> WithInitialChainage(long double chainage) const;

private:
    std::shared_ptr<const RoutePart> route_;
    std::shared_ptr<const CurvePart> curve_;
    std::shared_ptr<const SamplePart> samples_;
    std::optional<SamplePlan> plan_;
    bool complete_ = false;
    std::vector<std::string> messages_;
    std::shared_ptr<const DynamicsPart> dynamics_;
};

// Builds the run of `rows`: the route (cells read in the order Length,
// Vlimit, Vinit, Vexit, Acceleration, Deceleration, InitStopTime,
// EndStopTime, Visibility, Reaction time), its profile, the break points,
// the step examined (PlanSamples) and, with KeepSamples, the sample table.
//
// Every message goes to `messages` as it comes.  A run that cannot be
// completed is returned incomplete after its message:
// - the engine's "Error Vlimit = 0", "Error Acceleration = 0" or "Error
//   Deceleration = 0", followed by the section's name ("Error Vlimit = 0 (T5)");
// - the step's "Error step value" or "Error step invalid value", a table
//   that would not fit;
// - a value of the results that is not a finite number, named with its
//   section and field, or its row of the kept table (a table swept on
//   demand is checked row by row as WriteRunFiles writes it).
// A cell that is not a number or is missing throws CellConversionError or
// CellIndexError (naming the cell); a table of no rows throws
// ListIndexError(-1) when the run is to be sampled.
//
// With RunOptions::Train the run is the dynamics mode's, built the same way:
// the sections (with the optional gradient cell, whose error names the
// column Gradient) go to the dynamics profile, whose refusal ends the run
// incomplete with its message (DynamicsPart::Error); the route's sections
// take the profile's values, the break points and sample rows are the
// profile's.
std::shared_ptr<const Run> BuildRun(const TableRows& rows, const RunOptions& options, IMessageSink& messages);

}  // namespace vantrel
