// BuildRun in the dynamics mode: the route's sections filled with the
// profile's section values, the break points and sample rows from the
// profile.

#include <algorithm>
#include <utility>

#include "dynamics/DynamicsTable.h"
#include "run/Run.h"
#include "run/RunSteps.h"

namespace vantrel {

namespace {

// Passes the profile's rows on as the run's rows, a block at a time.
class RowAdapter : public dynamics::IDynamicsRowSink {
public:
    explicit RowAdapter(ISampleRowSink& to) : to_(to) {}
    // A span longer than one block goes on in pieces, so one block plus 5 rows gives the sink two
    // calls, the second with 5 rows; an empty span gives none. Each piece overwrites block_, so
    // the sink has to use or copy the rows before its AddRows returns.
    void AddRows(std::span<const dynamics::DynamicsSampleRow> rows) override {
        while (!rows.empty()) {
            const std::size_t n = std::min(rows.size(), kSampleBlockRows);
            for (std::size_t i = 0; i < n; ++i) block_[i] = SampleRow{rows[i].Space, rows[i].Speed, rows[i].Time};
            to_.AddRows(std::span<const SampleRow>(block_, n));
            rows = rows.subspan(n);
        }
    }

private:
    ISampleRowSink& to_;
    SampleRow block_[kSampleBlockRows];
};

// Keeps the rows in three arrays.
class RowCollector : public ISampleRowSink {
public:
    explicit RowCollector(Run::SamplePart& part) : part_(part) {}
    // Each row adds one value to all three arrays, which keeps their lengths equal: index i is the
    // same row in Space, Speed and Time.
    void AddRows(std::span<const SampleRow> rows) override {
        for (const SampleRow& r : rows) {
            part_.Space.push_back(r.Space);
            part_.Speed.push_back(r.Speed);
            part_.Time.push_back(r.Time);
        }
    }

private:
    Run::SamplePart& part_;
};

// The section values of the profile in the route's sections.
void FillSections(Ttratte& route, const std::vector<dynamics::DynamicsSectionResult>& results) {
    // Results and sections are paired by index and the loop stops at the shorter of the two. With
    // 3 sections and 2 results the third section keeps what AddSection gave it.
    for (int i = 0; i < route.Count() && static_cast<std::size_t>(i) < results.size(); ++i) {
        const dynamics::DynamicsSectionResult& r = results[static_cast<std::size_t>(i)];
        Ttratta& s = route[i];
        s.Vinit = r.Vinit;
        s.Vmax = r.Vmax;
        s.Vexit = r.Vexit;
        s.Ti = r.Ti;
        s.T0 = r.T0;
        s.T1 = r.T1;
        s.T2 = r.T2;
        s.T3 = r.T3;
        s.Tf = r.Tf;
        s.S0 = r.S0;
        s.S1 = r.S1;
        s.S2 = r.S2;
        s.S3 = r.S3;
    }
}

}  // namespace

// Both BuildDynamicsRun, for a kept table, and Run::FeedSamples, for rows on demand, come through
// here, so the same plan asks the profile for the same rows either way.
void FeedDynamicsSamples(const dynamics::DynamicsProfile& profile, const SamplePlan& plan, ISampleRowSink& sink) {
    RowAdapter adapter(sink);
    profile.SampleRows(plan.Step, plan.Samples, adapter);
}

std::shared_ptr<const Run> BuildDynamicsRun(const TableRows& rows, const RunOptions& options, IMessageSink& sink,
                                            std::vector<std::string>& shown) {
    // A table of no rows, as in the kinematic mode: an error when it is to be
    // sampled, else a complete run of no sections.
    if (rows.empty() && !options.SampleTable) {
        // The part is set even without sections, because a non-null part is what marks the run as
        // one of the dynamics mode and sends its point queries to the profile.
        auto part = std::make_shared<Run::DynamicsPart>();
        part->Train = options.Train;
        auto route = std::make_shared<Run::RoutePart>();
        route->Route.InitialChainage = options.InitialChainage;
        route->BuiltFromTable = TableFingerprint(rows);
        route->ProfileComplete = true;
        return std::make_shared<const Run>(std::move(route), std::make_shared<const Run::CurvePart>(),
                                           std::make_shared<const Run::SamplePart>(), std::nullopt, true,
                                           std::move(shown), std::move(part));
    }
    const std::vector<dynamics::DynamicsSection> sections =
        dynamics::DynamicsSectionsFromRows(rows, options.Separator);
    auto route = std::make_shared<Run::RoutePart>();
    route->Route.InitialChainage = options.InitialChainage;
    route->Route.Reserve(sections.size());
    for (const dynamics::DynamicsSection& s : sections)
        route->Route.AddSection(s.Length, s.Vlimit, s.Vinit, s.Vexit, s.Acceleration, s.Deceleration, s.InitStopTime,
                                s.EndStopTime, s.Visibility, s.ReactionTime);
    route->BuiltFromTable = TableFingerprint(rows);
    auto part = std::make_shared<Run::DynamicsPart>();
    part->Train = options.Train;
    auto curve = std::make_shared<Run::CurvePart>();
    // Moves route, curve, part and shown into the run, so it may be called once only, as the
    // function's last act. The message has to be shown before the move: the sink BuildRun passes
    // in appends to this same vector, and the run would otherwise lack it.
    auto ended = [&](std::string message) {
        if (!message.empty()) sink.ShowMessage(message);
        return std::make_shared<const Run>(std::move(route), std::move(curve), std::make_shared<const Run::SamplePart>(),
                                           std::nullopt, false, std::move(shown), std::move(part));
    };
    try {
        part->Profile = dynamics::ComputeDynamicsProfile(sections, *options.Train);
    } catch (const dynamics::DynamicsError& e) {
        // The text is both kept in the part and shown; ended takes its own copy, so moving the
        // part away does not disturb it. ProfileComplete is still false here, which keeps the
        // queries from reaching the profile that was not computed.
        part->Error = e.what();
        return ended(part->Error);
    }
    // Comes before PlanSamples, which is handed this route and so gets it with the profile's
    // values in it.
    FillSections(route->Route, part->Profile.Sections());
    route->ProfileComplete = true;
    for (const dynamics::BreakPoint& p : part->Profile.BreakPoints()) {
        curve->Time.push_back(p.Time);
        curve->Speed.push_back(p.Speed);
        curve->Space.push_back(p.Space);
    }
    auto complete = [&](std::shared_ptr<const Run::SamplePart> samples, std::optional<SamplePlan> plan) {
        return std::make_shared<const Run>(std::move(route), std::move(curve), std::move(samples), plan, true,
                                           std::move(shown), std::move(part));
    };
    if (!options.SampleTable) return complete(std::make_shared<const Run::SamplePart>(), std::nullopt);
    // The step is examined before anything is sampled or written.
    const std::optional<SamplePlan> plan = PlanSamples(route->Route, options.Step, options.Separator, sink);
    // PlanSamples was given the sink for its own message, so none is added here. ProfileComplete
    // is already true, and the incomplete run still answers point queries.
    if (!plan) return ended({});
    auto samples = std::make_shared<Run::SamplePart>();
    // Without KeepSamples the arrays stay empty but the plan still goes into the run, and
    // FeedSamples then asks the profile for the rows at each call.
    if (options.KeepSamples) {
        RowCollector collector(*samples);
        FeedDynamicsSamples(part->Profile, *plan, collector);
    }
    return complete(std::move(samples), plan);
}

}  // namespace vantrel
