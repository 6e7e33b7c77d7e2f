// The dynamics profile: the profile alone of a 100 km, 350-section hilly
// route, and profile plus the sampled table at 1 m beside the kinematic run
// of the same table (profile and sampled table).

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "bench/RouteGenerator.h"
#include "inputs/TableRow.h"
#include "dynamics/Profile.h"
#include "engine/Route.h"
#include "run/SampleRows.h"
#include "run/SampleStep.h"
#include "tests/core/DynamicsTestSupport.h"

namespace {

using namespace vantrel;

// Times the dynamics profile and sets it beside the kinematic mode on one generated table.
// MakeRoute builds that table once per benchmark, outside the timed loop, as text rows and as
// parsed sections. The first benchmark computes only the profile; the second also sweeps the 1 m
// samples of both modes into sinks that count rows and drop them. Its own clock readings split
// each iteration into a kinematic and a dynamics share, reported as counters.
class Quiet : public IMessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

class CountRows : public ISampleRowSink {
public:
    void AddRows(std::span<const SampleRow> rows) override {
        count += rows.size();
        // back() needs a batch of at least one row. The sum reaches DoNotOptimize later, which
        // keeps the sampled times in use.
        last += rows.back().Time;
    }
    std::size_t count = 0;
    long double last = 0;
};

class CountDynamicsRows : public dynamics::IDynamicsRowSink {
public:
    void AddRows(std::span<const dynamics::DynamicsSampleRow> rows) override {
        count += rows.size();
        last += rows.back().Time;
    }
    std::size_t count = 0;
    long double last = 0;
};

// The generated route of 350 sections over 100 km, read as both modes read
// a table, with gradients between -15 and +15 ‰ (ten cells for the
// kinematic mode, which ignores the gradient).
struct HillyRoute {
    std::vector<TableRow> rows;
    // One section for each entry of rows, in the same order.
    std::vector<dynamics::DynamicsSection> sections;
};

HillyRoute MakeRoute() {
    HillyRoute r;
    r.rows = bench::GenerateRoute(350, 1e5);
    // The fixed seed gives the same gradients on every call, so both benchmarks and repeated runs
    // work on the same slopes.
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> gradient(-15, 15);
    for (const TableRow& row : r.rows) {
        // stold throws on a cell that does not start with a number.
        auto cell = [&](int k) { return std::stold(row.Cells[static_cast<std::size_t>(k)]); };
        dynamics::DynamicsSection s;
        s.Name = row.Name;
        s.Length = cell(0);
        s.Acceleration = cell(1);
        s.Deceleration = cell(2);
        s.Vinit = cell(3);
        s.Vlimit = cell(4);
        s.Vexit = cell(5);
        s.InitStopTime = cell(6);
        s.EndStopTime = cell(7);
        s.Visibility = cell(8);
        s.ReactionTime = cell(9);
        // Rounded to one decimal: 7.26 becomes 72.6, then 73, then 7.3.
        s.Gradient = std::round(gradient(rng) * 10) / 10;
        r.sections.push_back(s);
    }
    return r;
}

Ttratte KinematicRoute(const std::vector<TableRow>& rows) {
    Ttratte route;
    for (const TableRow& row : rows) {
        auto cell = [&](int k) { return std::stold(row.Cells[static_cast<std::size_t>(k)]); };
        // AddSection takes the limit (cell 4) and the initial and exit speeds (3, 5) before the
        // two rates (1, 2), so the cells are not passed in table order.
        route.AddSection(cell(0), cell(4), cell(3), cell(5), cell(1), cell(2), cell(6), cell(7), cell(8), cell(9));
    }
    return route;
}

void BM_DynamicsProfile_350Sections_100km(benchmark::State& state) {
    const HillyRoute route = MakeRoute();
    const dynamics::Train emu = dynamics::testing::ExampleEmu();
    std::size_t pieces = 0, breaks = 0;
    for (auto _ : state) {
        const dynamics::DynamicsProfile p = dynamics::ComputeDynamicsProfile(route.sections, emu);
        // The input is the same in every iteration, so the last counts stand for all of them.
        pieces = p.Pieces().size();
        breaks = p.BreakPoints().size();
        benchmark::DoNotOptimize(p.ArrivalTime());
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["break_points"] = static_cast<double>(breaks);
}
BENCHMARK(BM_DynamicsProfile_350Sections_100km)->Unit(benchmark::kMillisecond);

// Profile and sampled table at 1 m: the dynamics mode beside the kinematic
// mode on the same table (rows counted, not kept).
void BM_DynamicsVersusKinematic_Table1m_350Sections_100km(benchmark::State& state) {
    const HillyRoute route = MakeRoute();
    const dynamics::Train emu = dynamics::testing::ExampleEmu();
    Quiet quiet;
    using Clock = std::chrono::steady_clock;
    double kinematic = 0, dyn = 0;
    std::size_t rowsK = 0, rowsD = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // Built anew in each iteration, so the kinematic share includes parsing the cells and
        // adding the sections.
        Ttratte k = KinematicRoute(route.rows);
        k.ComputeProfile(quiet);
        const auto plan = PlanSamples(k, "1", '.', quiet);
        CountRows sinkK;
        // Without a plan nothing is swept, and kinematic_rows shows 0.
        if (plan) SweepSamples(k, *plan, sinkK);
        const auto t1 = Clock::now();
        const dynamics::DynamicsProfile p = dynamics::ComputeDynamicsProfile(route.sections, emu);
        CountDynamicsRows sinkD;
        // The rounded length plus one counts both ends: 100,000 m at 1 m gives 100,001.
        p.SampleRows(1, static_cast<long long>(std::nearbyint(p.Length())) + 1, sinkD);
        const auto t2 = Clock::now();
        kinematic += std::chrono::duration<double, std::milli>(t1 - t0).count();
        dyn += std::chrono::duration<double, std::milli>(t2 - t1).count();
        rowsK = sinkK.count;
        rowsD = sinkD.count;
        benchmark::DoNotOptimize(sinkK.last + sinkD.last);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["kinematic_ms"] = kinematic / n;
    state.counters["dynamics_ms"] = dyn / n;
    // A ratio of the totals; the iteration count would cancel out of the two means.
    state.counters["dynamics_over_kinematic"] = dyn / kinematic;
    state.counters["kinematic_rows"] = static_cast<double>(rowsK);
    state.counters["dynamics_rows"] = static_cast<double>(rowsD);
}
BENCHMARK(BM_DynamicsVersusKinematic_Table1m_350Sections_100km)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
