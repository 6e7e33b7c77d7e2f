// The dynamics mode's run beside the kinematic run of the same table: a
// hilly 100 km route of 350 sections (gradients from -15 to +20 permille, a
// stop every eighth section) run by the example multiple unit, sampled at
// 1 m and streamed into both AutoLISP files as the command-line tool does
// (BuildRun and WriteRunLispFiles; bench_dynamics.cpp has the profile alone
// and its sampled table beside the kinematic one).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench/RouteGenerator.h"
#include "dynamics/TrainFile.h"
#include "run/LispExport.h"
#include "run/Run.h"

namespace {

using namespace vantrel;

class Quiet : public IMessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

// The generated route with a gradient cell on every row.
TableRows HillyRoute() {
    std::vector<TableRow> rows = bench::GenerateRoute(350, 1e5);
    std::mt19937 rng(1723);
    std::uniform_real_distribution<double> gradient(-15.0, 20.0);
    for (TableRow& row : rows)
        row.Cells.push_back(numtext::FormatGeneral(static_cast<long double>(std::round(gradient(rng) * 2) / 2), 15, '.'));
    return TableRows(rows);
}

std::shared_ptr<const dynamics::Train> ExampleTrain() {
    return std::make_shared<const dynamics::Train>(
        dynamics::ReadTrainFile(std::string(VANTREL_SOURCE_DIR) + "/examples/emu.yaml"));
}

void RunAndWrite(benchmark::State& state, std::shared_ptr<const dynamics::Train> train) {
    const TableRows rows = HillyRoute();
    const auto dir = std::filesystem::temp_directory_path() / ("vantrel-bench-dyn-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Quiet quiet;
    for (auto _ : state) {
        RunOptions options;
        options.KeepSamples = false;  // streamed, as the command-line tool writes its files
        options.Train = train;
        const std::shared_ptr<const vantrel::Run> run = BuildRun(rows, options, quiet);
        if (!run->Complete()) state.SkipWithError("the run is not complete");
        WriteRunLispFiles(*run, dir.string(), '.');
        state.counters["break_points"] = static_cast<double>(run->CurveTime.size());
    }
    std::filesystem::remove_all(dir);
}

void BM_KinematicRun_350Sections_100km(benchmark::State& state) { RunAndWrite(state, nullptr); }
BENCHMARK(BM_KinematicRun_350Sections_100km)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DynamicsRun_350Sections_100km(benchmark::State& state) { RunAndWrite(state, ExampleTrain()); }
BENCHMARK(BM_DynamicsRun_350Sections_100km)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
