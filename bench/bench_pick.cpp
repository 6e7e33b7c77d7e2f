// Picking under the pointer on a plot of a long route: 2,000 section bands,
// a speed/time curve of 12,000 points with a dotted tick and two texts per
// point, and a speed/distance curve of 100,000 nodes.  Every pointer move
// picks, so a pick has to stay within a few milliseconds.

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "bench/PlotSceneGenerator.h"
#include "interaction/Picking.h"
#include "plot/Camera.h"
#include "plot/Scene.h"
#include "plot/TextMetrics.h"

namespace {

using namespace vantrel;
using plot::SceneObject;

struct PickScene {
    plot::Scene scene;
    plot::Camera camera;
};

// The generated plot, with six time-curve points a section.
void BuildLongPlot(PickScene& p) {
    bench::PlotLikeOptions options;
    options.Sections = 2000;
    options.TimePoints = 12000;
    options.DistancePoints = 100000;
    const bench::PlotLike plot = bench::BuildPlotLike(p.scene, options);
    p.camera.SetViewport(1200, 600);
    p.camera.Fit(plot.Extent);
}

PickScene& LongPlot() {
    static PickScene* scene = [] {
        auto* p = new PickScene;
        BuildLongPlot(*p);
        return p;
    }();
    return *scene;
}

// Pointer positions spread over the view.
std::vector<std::pair<int, int>> Pointers() {
    std::vector<std::pair<int, int>> out;
    for (int y = 5; y < 600; y += 37)
        for (int x = 3; x < 1200; x += 71) out.emplace_back(x, y);
    return out;
}

// The picker as the pointer uses it: geometry unchanged between moves.
void BM_Pick_Cached_LongPlot(benchmark::State& state) {
    PickScene& p = LongPlot();
    plot::EstimatedTextMetrics metrics;
    interaction::Picker picker;
    const auto pointers = Pointers();
    picker.Pick(p.scene, p.camera, metrics, 0, 0);
    std::size_t k = 0, hits = 0;
    for (auto _ : state) {
        const auto& [x, y] = pointers[k++ % pointers.size()];
        hits += picker.Pick(p.scene, p.camera, metrics, x, y) != nullptr ? 1 : 0;
    }
    state.counters["objects"] = static_cast<double>(p.scene.ObjectCount());
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Pick_Cached_LongPlot)->Unit(benchmark::kMicrosecond);

// Zoomed in on one section: most boxes are off the view.
void BM_Pick_Cached_Zoomed(benchmark::State& state) {
    PickScene& p = LongPlot();
    plot::Camera camera = p.camera;
    camera.Fit(plot::WorldRect{60000, -2, 60300, 130});
    plot::EstimatedTextMetrics metrics;
    interaction::Picker picker;
    const auto pointers = Pointers();
    std::size_t k = 0;
    for (auto _ : state) {
        const auto& [x, y] = pointers[k++ % pointers.size()];
        benchmark::DoNotOptimize(picker.Pick(p.scene, camera, metrics, x, y));
    }
}
BENCHMARK(BM_Pick_Cached_Zoomed)->Unit(benchmark::kMicrosecond);

// The first pick after a redraw: the boxes are built again.
void BM_Pick_AfterGeometryChange(benchmark::State& state) {
    PickScene& p = LongPlot();
    plot::EstimatedTextMetrics metrics;
    interaction::Picker picker;
    for (auto _ : state) {
        picker.Reset();
        benchmark::DoNotOptimize(picker.Pick(p.scene, p.camera, metrics, 600, 300));
    }
}
BENCHMARK(BM_Pick_AfterGeometryChange)->Unit(benchmark::kMillisecond);

// The pick after a hover change: a colour changed, so the text rectangles
// are looked at again.
void BM_Pick_AfterStyleChange(benchmark::State& state) {
    PickScene& p = LongPlot();
    plot::EstimatedTextMetrics metrics;
    interaction::Picker picker;
    SceneObject& band = *p.scene.FindByName("T5");
    const plot::Rgba colours[2] = {{1.0f, 0.9f, 0.9f, 1.0f}, {1.0f, 0.8f, 0.8f, 1.0f}};
    std::size_t k = 0;
    for (auto _ : state) {
        band.SetColor(colours[k++ % 2]);
        benchmark::DoNotOptimize(picker.Pick(p.scene, p.camera, metrics, 600, 300));
    }
}
BENCHMARK(BM_Pick_AfterStyleChange)->Unit(benchmark::kMicrosecond);

// The plain pick that tests every node, for comparison.
void BM_Pick_Plain_LongPlot(benchmark::State& state) {
    PickScene& p = LongPlot();
    plot::EstimatedTextMetrics metrics;
    const auto pointers = Pointers();
    std::size_t k = 0;
    for (auto _ : state) {
        const auto& [x, y] = pointers[k++ % pointers.size()];
        benchmark::DoNotOptimize(interaction::Pick(p.scene, p.camera, metrics, x, y));
    }
}
BENCHMARK(BM_Pick_Plain_LongPlot)->Unit(benchmark::kMillisecond);

}  // namespace
