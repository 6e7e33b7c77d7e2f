// Speed of the plot rebuild: bands, curves, ticks and texts of a long route;
// and the reduction of its sampled curve for a view, through the curve's
// min/max pyramid and node by node.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/RouteGenerator.h"
#include "plot/CurveReduction.h"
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

// The speed/distance curve of 2,000 sections over 1,025 km sampled every 1 m
// or 0.2 m (about 1 or 5 million samples), as the plot holds it.
struct SampledCurve {
    std::shared_ptr<const vantrel::Run> run;
    plot::Scene scene;
    const plot::SceneObject* curve = nullptr;

    explicit SampledCurve(const char* step) {
        Quiet quiet;
        RunOptions options;
        options.Step = step;
        run = BuildRun(bench::GenerateRoute(2000, 1.025e6), options, quiet);
        plot::PlotExtents extents;
        plot::PlotAppearance appearance;
        plot::PlotBuilder builder(scene, extents, appearance, PlotDataOf(*run), false, '.');
        builder.RedrawPlot();
        curve = scene.FindByName("CurveSpaceSpeed");
    }
    // A 1280 x 720 view of all of it, or of a 30th of it (`zoom`).
    plot::ViewMapping View(double zoom) const {
        const auto& nodes = curve->Nodes();
        float low = nodes.front().Y, high = low;
        for (const plot::Vec3f& p : nodes) {
            low = std::min(low, p.Y);
            high = std::max(high, p.Y);
        }
        plot::ViewMapping view;
        view.Width = 1280;
        view.Height = 720;
        const double width = static_cast<double>(nodes.back().X) - nodes.front().X;
        view.PixelsPerUnit = 1280.0 * zoom / width;
        view.Left = nodes.front().X + (zoom == 1.0 ? 0.0 : width / 3.0);
        view.Bottom = low;
        view.Exaggeration = 720.0 / ((static_cast<double>(high) - low) * view.PixelsPerUnit);
        return view;
    }
};

SampledCurve& CurveOf(int millions) {
    static std::unique_ptr<SampledCurve> made;
    static int madeFor = 0;
    if (madeFor != millions) {
        made.reset();
        made = std::make_unique<SampledCurve>(millions == 5 ? "0.2" : "1");
        madeFor = millions;
    }
    return *made;
}

// Arguments: millions of samples (1 or 5), and 1 for the full view, 30 for
// a 30th of it.
void BM_CurveReduction_Pyramid(benchmark::State& state) {
    const SampledCurve& c = CurveOf(static_cast<int>(state.range(0)));
    const std::span<const plot::Vec3f> nodes(c.curve->Nodes());
    const plot::CurvePyramid pyramid(nodes);
    const plot::ViewMapping view = c.View(static_cast<double>(state.range(1)));
    std::vector<std::uint32_t> kept;
    for (auto _ : state) {
        kept.clear();
        plot::ReduceWithPyramid(nodes, pyramid, view, kept);
        benchmark::DoNotOptimize(kept.data());
    }
    state.counters["samples"] = static_cast<double>(nodes.size());
    state.counters["kept"] = static_cast<double>(kept.size());
    state.counters["pyramid_bytes"] = static_cast<double>(pyramid.Bytes());
}
BENCHMARK(BM_CurveReduction_Pyramid)->Args({1, 1})->Args({1, 30})->Args({5, 1})->Args({5, 30})
    ->Unit(benchmark::kMillisecond);

// The same view reduced node by node: the collapsed runs of the nodes in view,
// then every one of them.
void BM_CurveReduction_NodeByNode(benchmark::State& state) {
    const SampledCurve& c = CurveOf(static_cast<int>(state.range(0)));
    const std::span<const plot::Vec3f> nodes(c.curve->Nodes());
    const plot::ViewMapping view = c.View(static_cast<double>(state.range(1)));
    std::vector<std::uint32_t> base, kept;
    for (auto _ : state) {
        base.clear();
        kept.clear();
        const plot::IndexRange visible = plot::VisibleNodeRange(nodes, view);
        plot::CollapsedRunsBetween(nodes, visible.First, visible.Last, base);
        plot::ReduceForView(nodes, base, view, kept);
        benchmark::DoNotOptimize(kept.data());
    }
    state.counters["kept"] = static_cast<double>(kept.size());
}
BENCHMARK(BM_CurveReduction_NodeByNode)->Args({1, 1})->Args({1, 30})->Args({5, 1})->Args({5, 30})
    ->Unit(benchmark::kMillisecond);

// Building the pyramid: once per run.
void BM_CurveReduction_BuildPyramid(benchmark::State& state) {
    const SampledCurve& c = CurveOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(plot::CurvePyramid(c.curve->Nodes()).Bytes());
    state.counters["samples"] = static_cast<double>(c.curve->Nodes().size());
}
BENCHMARK(BM_CurveReduction_BuildPyramid)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
