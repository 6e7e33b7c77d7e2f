/*
 * Builds a run from the table rows and answers for its rows and points afterwards. BuildRun hands
 * the dynamics mode to BuildDynamicsRun; otherwise it computes the route and break points, checks
 * the values, plans the step and, if wanted, keeps a sample table, returning an incomplete run at
 * the first refusal. A Run owns its parts through shared pointers, and its public members are
 * references into them. FeedSamples and the point queries pick the source that fits the run, so
 * callers need not know its mode.
 */
#include "run/Run.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "numtext/NumberText.h"
#include "run/RunSteps.h"

namespace vantrel {

namespace {

// Lets the constructor dereference a part inside its initializer list, where no statement could
// test it first; a null part throws before a reference is bound to it.
template <typename Part>
const Part& Checked(const std::shared_ptr<const Part>& part) {
    if (!part) throw std::invalid_argument("A run needs all three parts");
    return *part;
}

// Shows each message and keeps it for the run.
class KeptMessages : public IMessageSink {
public:
    KeptMessages(IMessageSink& to, std::vector<std::string>& kept) : to_(to), kept_(kept) {}
    void ShowMessage(const std::string& text) override {
        kept_.push_back(text);
        to_.ShowMessage(text);
    }

private:
    IMessageSink& to_;
    std::vector<std::string>& kept_;
};

// Holds the engine's messages until the run knows which section failed.
class HeldMessages : public IMessageSink {
public:
    void ShowMessage(const std::string& text) override { held.push_back(text); }
    std::vector<std::string> held;
};

std::string SectionName(const TableRows& rows, int index) {
    // An index outside the rows, or a row with an empty name, falls back to the number counted
    // from 1: index 4 gives "section 5".
    if (index >= 0 && static_cast<std::size_t>(index) < rows.size()) {
        const std::string_view name = rows[static_cast<std::size_t>(index)].Name;
        if (!name.empty()) return std::string(name);
    }
    return "section " + std::to_string(index + 1);
}

// The first value of a computed section that is not a finite number, as
// "S1 of T3 is NAN"; empty when every value is finite.
std::string NonFiniteField(const Ttratte& route, const TableRows& rows, char separator) {
    struct Field {
        const char* Name;
        long double Ttratta::*Value;
    };
    // This order decides which value is named when several are not finite. Sections come first, in
    // route order, then the fields as listed, so T1 is reported ahead of S1 of the same section.
    static constexpr Field kFields[] = {
        {"Vinit", &Ttratta::Vinit}, {"Vmax", &Ttratta::Vmax}, {"Vexit", &Ttratta::Vexit}, {"Ti", &Ttratta::Ti},
        {"T0", &Ttratta::T0},       {"T1", &Ttratta::T1},     {"T2", &Ttratta::T2},       {"T3", &Ttratta::T3},
        {"Tf", &Ttratta::Tf},       {"S0", &Ttratta::S0},     {"S1", &Ttratta::S1},       {"S2", &Ttratta::S2},
        {"S3", &Ttratta::S3},
    };
    for (int i = 0; i < route.Count(); ++i)
        for (const Field& f : kFields) {
            const long double v = route[i].*f.Value;
            if (!std::isfinite(v))
                return std::string(f.Name) + " of " + SectionName(rows, i) + " is " +
                       numtext::FormatGeneral(v, 15, separator);
        }
    return {};
}

}  // namespace

// Expects a row with at least one value that is not finite: distance is tested first, then speed,
// and otherwise time is taken to be the one. row counts from 0 and is shown from 1, so row 11 with
// distance 250 and a NaN speed is reported as the speed of row 12, followed by "(distance 250)".
std::string NonFiniteSampleMessage(std::size_t row, const SampleRow& r, char separator) {
    const char* what = !std::isfinite(r.Space) ? "distance" : !std::isfinite(r.Speed) ? "speed" : "time";
    const long double value = !std::isfinite(r.Space) ? r.Space : !std::isfinite(r.Speed) ? r.Speed : r.Time;
    std::string text = "Error value: the " + std::string(what) + " of row " + std::to_string(row + 1) +
                       " of the speed/distance table is " + numtext::FormatGeneral(value, 15, separator);
    if (std::isfinite(r.Space)) text += " (distance " + numtext::FormatGeneral(r.Space, 15, separator) + ")";
    return text + "; no file is written";
}

Run::Run()
    : Run(std::make_shared<const RoutePart>(), std::make_shared<const CurvePart>(),
          std::make_shared<const SamplePart>()) {}

// Members are initialised in the order they are declared, and the references stand before the
// shared pointers. Each reference is thus bound while its parameter still holds the part; with
// route_ declared first, Checked would find a null pointer. Moving a shared pointer leaves the
// object where it is, so the references hold for the run's lifetime. Only dynamics may be null.
Run::Run(std::shared_ptr<const RoutePart> route, std::shared_ptr<const CurvePart> curve,
         std::shared_ptr<const SamplePart> samples, std::optional<SamplePlan> plan, bool complete,
         std::vector<std::string> messages, std::shared_ptr<const DynamicsPart> dynamics)
    : Route(Checked(route).Route),
      BuiltFromTable(Checked(route).BuiltFromTable),
      ProfileComplete(Checked(route).ProfileComplete),
      CurveTime(Checked(curve).Time),
      CurveSpeed(Checked(curve).Speed),
      CurveSpace(Checked(curve).Space),
      SampleSpace(Checked(samples).Space),
      SampleSpeed(Checked(samples).Speed),
      SampleTime(Checked(samples).Time),
      route_(std::move(route)),
      curve_(std::move(curve)),
      samples_(std::move(samples)),
      plan_(plan),
      complete_(complete),
      messages_(std::move(messages)),
      dynamics_(std::move(dynamics)) {}

namespace {

// The kept table's rows, a block at a time.
void FeedTable(const Run::SamplePart& t, ISampleRowSink& sink) {
    SampleRow block[kSampleBlockRows];
    std::size_t used = 0;
    // The shortest array sets the number of rows, so no index passes the end of another.
    const std::size_t n = std::min({t.Space.size(), t.Speed.size(), t.Time.size()});
    for (std::size_t i = 0; i < n; ++i) {
        block[used++] = SampleRow{t.Space[i], t.Speed[i], t.Time[i]};
        if (used == kSampleBlockRows) {
            sink.AddRows(std::span<const SampleRow>(block, used));
            used = 0;
        }
    }
    // Sends the rows left over after the last full block; an empty table makes no call at all.
    if (used > 0) sink.AddRows(std::span<const SampleRow>(block, used));
}

}  // namespace

void Run::FeedSamples(ISampleRowSink& sink) const {
    // Kept rows take precedence over the plan. Without a plan there is nothing to sweep by, so the
    // table is fed even when empty and the sink gets no row.
    if (!samples_->Space.empty() || !plan_) {
        FeedTable(*samples_, sink);
        return;
    }
    if (dynamics_) {
        FeedDynamicsSamples(dynamics_->Profile, *plan_, sink);
        return;
    }
    SweepSamples(Route, *plan_, sink);
}

std::optional<std::size_t> Run::KnownSampleRows() const {
    // The same test as in FeedSamples, so the count belongs to the branch that will feed the rows;
    // change the two together. A run with neither rows nor plan gives 0, not nullopt.
    if (!samples_->Space.empty() || !plan_) return samples_->Space.size();
    return std::nullopt;
}

namespace {

PointAnswer AnswerOf(const dynamics::ProfileState& state) {
    PointAnswer a;
    // Returns the defaults, so a point not found has -1 in Section, Phase, Value and Speed.
    if (!state.Found) return a;
    a.Found = true;
    a.Section = state.Section;
    a.Phase = state.Phase;
    a.Value = state.Value;
    a.Speed = state.Speed;
    return a;
}

}  // namespace

// Depends on ProfileComplete, not on Complete(), so a run refused only for its step still answers.
// The route signals a miss by a negative Phase; Section is then set back to -1, while Value and
// Speed stay as the route left them.
PointAnswer Run::FindByDistance(long double distance) const {
    PointAnswer a;
    if (!ProfileComplete) return a;
    if (dynamics_) return AnswerOf(dynamics_->Profile.AtDistance(distance));
    Route.FindByDistance(a.Section, a.Phase, distance, a.Value, a.Speed);
    a.Found = a.Phase >= 0;
    if (!a.Found) a.Section = -1;
    return a;
}

PointAnswer Run::FindByTime(long double time) const {
    PointAnswer a;
    if (!ProfileComplete) return a;
    if (dynamics_) return AnswerOf(dynamics_->Profile.AtTime(time));
    Route.FindByTime(a.Section, a.Phase, time, a.Value, a.Speed);
    a.Found = a.Phase >= 0;
    if (!a.Found) a.Section = -1;
    return a;
}

std::shared_ptr<const Run> Run::WithInitialChainage(long double chainage) const {
    // Other runs may share the part, so the chainage is changed in a copy, which takes
    // BuiltFromTable and ProfileComplete along. The plan, the completeness and the messages carry
    // over too.
    auto route = std::make_shared<RoutePart>(*route_);
    route->Route.InitialChainage = chainage;
    return std::make_shared<const Run>(std::move(route), curve_, samples_, plan_, complete_, messages_, dynamics_);
}

std::shared_ptr<const Run> BuildRun(const TableRows& rows, const RunOptions& options, IMessageSink& messages) {
    // The sink appends here until the vector is moved into the run, so every message has to be
    // shown before the run is made.
    std::vector<std::string> shown;
    KeptMessages sink(messages, shown);
    if (options.Train) return BuildDynamicsRun(rows, options, sink, shown);
    auto route = std::make_shared<Run::RoutePart>();
    route->Route.InitialChainage = options.InitialChainage;
    HeldMessages engine;
    BuildRouteFromRows(route->Route, route->BuiltFromTable, route->ProfileComplete, rows, options.Separator, engine,
                       {}, options.Profile);
    auto curve = std::make_shared<Run::CurvePart>();
    // Done before the completeness test, so a run ended by an engine error also carries the break
    // points obtained from its route.
    BuildCurveArraysOf(route->Route, curve->Time, curve->Speed, curve->Space);
    auto ended = [&](std::string message) {
        if (!message.empty()) sink.ShowMessage(message);
        return std::make_shared<const Run>(std::move(route), std::move(curve), std::make_shared<const Run::SamplePart>(),
                                           std::nullopt, false, std::move(shown));
    };
    if (!route->ProfileComplete) {
        // The engine's error ends the run, with the section it stopped at.
        const std::string name = SectionName(rows, route->Route.FailedSection());
        // Shows all held messages but the last, which gets the section's name: "Error Acceleration
        // = 0" becomes "Error Acceleration = 0 (T2)". Writing i + 1 < size avoids size - 1, which
        // would wrap around when nothing is held.
        for (std::size_t i = 0; i + 1 < engine.held.size(); ++i) sink.ShowMessage(engine.held[i]);
        const std::string last = engine.held.empty() ? std::string("Error profile") : engine.held.back();
        return ended(last + " (" + name + ")");
    }
    for (const std::string& text : engine.held) sink.ShowMessage(text);
    // Comes before PlanSamples, so no step is planned on a route with a NaN or infinite section
    // value.
    if (const std::string field = NonFiniteField(route->Route, rows, options.Separator); !field.empty())
        return ended("Error value: " + field + "; no file is written");

    if (!options.SampleTable)
        return std::make_shared<const Run>(std::move(route), std::move(curve),
                                           std::make_shared<const Run::SamplePart>(), std::nullopt, true,
                                           std::move(shown));
    // The step is examined before anything is sampled or written.
    const std::optional<SamplePlan> plan = PlanSamples(route->Route, options.Step, options.Separator, sink);
    if (!plan) return ended({});
    auto samples = std::make_shared<Run::SamplePart>();
    if (options.KeepSamples) {
        BuildSampleTableOf(route->Route, *plan, options.Lookup, samples->Space, samples->Speed, samples->Time);
        // The first row with a value that is not finite ends the run. The table built so far is
        // dropped, since ended puts in an empty sample part and no plan.
        for (std::size_t i = 0; i < samples->Space.size(); ++i) {
            const SampleRow r{samples->Space[i], samples->Speed[i], samples->Time[i]};
            if (!std::isfinite(r.Space) || !std::isfinite(r.Speed) || !std::isfinite(r.Time))
                return ended(NonFiniteSampleMessage(i, r, options.Separator));
        }
    }
    // When KeepSamples is false, samples is empty and the plan is set, which is the state in which
    // FeedSamples sweeps the route.
    return std::make_shared<const Run>(std::move(route), std::move(curve), std::move(samples), plan, true,
                                       std::move(shown));
}

}  // namespace vantrel
