#pragma once
// A run built step by step for the tests: the private steps BuildRun takes
// (run/RunSteps.h) on plain members that a test can read and change (a field
// set to NaN, a hand-made route).  Wherever the code under test takes a Run,
// a StepRun passes as a Run of copies of its members, made at that moment:
// complete once the profile is computed and the table sampled.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Route.h"
#include "inputs/TableRow.h"
#include "plot/PlotBuilder.h"
#include "run/Run.h"
#include "run/RunPlot.h"
#include "run/RunSteps.h"

namespace vantrel {

class StepRun {
public:
    Ttratte Route;
    int32_t CurrentSection = -1;
    std::vector<long double> CurveTime, CurveSpeed, CurveSpace;
    std::vector<long double> SampleSpace, SampleSpeed, SampleTime;
    ProfileOptions Profile;
    std::optional<std::uint64_t> BuiltFromTable;
    bool ProfileComplete = false;
    std::optional<SamplePlan> Plan;

    void BuildRoute(const TableRows& rows, char separator, IMessageSink& messages) {
        Plan.reset();
        BuildRouteFromRows(Route, BuiltFromTable, ProfileComplete, rows, separator, messages,
                           [this] { CurrentSection = -1; }, Profile);
    }
    void BuildCurveArrays() { BuildCurveArraysOf(Route, CurveTime, CurveSpeed, CurveSpace); }
    void BuildSampleTable(const std::string& stepText, char separator, IMessageSink& messages,
                          SampleLookup lookup = SampleLookup::Sweep) {
        const std::optional<SamplePlan> plan = PlanSamples(Route, stepText, separator, messages);
        if (!plan) return;
        BuildSampleTable(*plan, lookup);
    }
    void BuildSampleTable(const SamplePlan& plan, SampleLookup lookup = SampleLookup::Sweep) {
        Plan = plan;
        BuildSampleTableOf(Route, plan, lookup, SampleSpace, SampleSpeed, SampleTime);
    }

    // The run of these members as they are now.
    std::shared_ptr<const Run> Shared() const {
        auto route = std::make_shared<Run::RoutePart>();
        route->Route = Route;
        route->BuiltFromTable = BuiltFromTable;
        route->ProfileComplete = ProfileComplete;
        auto curve = std::make_shared<Run::CurvePart>(Run::CurvePart{CurveTime, CurveSpeed, CurveSpace});
        auto samples = std::make_shared<Run::SamplePart>(Run::SamplePart{SampleSpace, SampleSpeed, SampleTime});
        return std::make_shared<const Run>(std::move(route), std::move(curve), std::move(samples), Plan,
                                           ProfileComplete && Plan.has_value());
    }
    // Each conversion is kept as long as the StepRun, so that every
    // reference handed out stays valid.
    operator const Run&() const {  // NOLINT(google-explicit-constructor)
        views_.push_back(Shared());
        return *views_.back();
    }

private:
    mutable std::deque<std::shared_ptr<const Run>> views_;
};

// A hand-made route as a run, its profile taken as computed, for the code
// that asks a run (the queries, the cursor readout).
class RouteRun {
public:
    explicit RouteRun(const Ttratte& route) {
        auto part = std::make_shared<Run::RoutePart>();
        part->Route = route;
        part->ProfileComplete = true;
        run_ = std::make_shared<const Run>(std::move(part), std::make_shared<const Run::CurvePart>(),
                                           std::make_shared<const Run::SamplePart>());
    }
    operator const Run&() const { return *run_; }  // NOLINT(google-explicit-constructor)

private:
    std::shared_ptr<const Run> run_;
};

// What the plot reads of the members, with the run's current section.
inline plot::PlotData PlotDataOf(const StepRun& run) {
    plot::PlotData data;
    data.Route = &run.Route;
    data.CurveTime = run.CurveTime;
    data.CurveSpeed = run.CurveSpeed;
    data.SampleSpace = run.SampleSpace;
    data.SampleSpeed = run.SampleSpeed;
    data.CurrentSection = run.CurrentSection;
    return data;
}

}  // namespace vantrel
