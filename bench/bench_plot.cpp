// Speed of the plot rebuild: bands, curves, ticks and texts of a long route.

#include <benchmark/benchmark.h>

#include "bench/RouteGenerator.h"
#include "plot/PlotBuilder.h"
#include "run/Run.h"
#include "run/RunPlot.h"

namespace {

using namespace vantrel;

class Quiet : public IMessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

// RedrawPlot alone on 2,000 sections over 1,000 km sampled every 10 m (about
// 100,000 samples): DC emptied and rebuilt each time.
void BM_RedrawPlot_2000Sections_100kSamples(benchmark::State& state) {
    const auto rows = bench::GenerateRoute(2000, 1e6);
    Quiet quiet;
    std::shared_ptr<const vantrel::Run> run;
    RunOptions options;
    options.Step = "10";
    run = BuildRun(rows, options, quiet);
    plot::Scene scene;
    plot::PlotExtents extents;
    plot::PlotAppearance appearance;
    const plot::PlotData data = PlotDataOf(*run);
    for (auto _ : state) {
        plot::PlotBuilder builder(scene, extents, appearance, data, false, '.');
        builder.RedrawPlot();
        benchmark::DoNotOptimize(scene.ObjectCount());
    }
    state.counters["objects"] = static_cast<double>(scene.DC().ChildCount());
    state.counters["curve_points"] = static_cast<double>(run->CurveTime.size());
    state.counters["samples"] = static_cast<double>(run->SampleSpace.size());
}
BENCHMARK(BM_RedrawPlot_2000Sections_100kSamples)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
