// Picking under the pointer on a plot of a long route: 2,000 section bands,
// a speed/time curve of 12,000 points with a dotted tick and two texts per
// point, and a speed/distance curve of 100,000 nodes.  Every pointer move
// picks, so a pick has to stay within a few milliseconds.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "interaction/Picking.h"
#include "plot/Camera.h"
#include "plot/Scene.h"
#include "plot/TextMetrics.h"

namespace {

using namespace vantrel;
using plot::ObjectKind;
using plot::SceneObject;

struct PickScene {
    plot::Scene scene;
    plot::Camera camera;
};

void BuildLongPlot(PickScene& p) {
    plot::Scene& scene = p.scene;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> duration(30, 90), limit(10, 40);
    constexpr int kSections = 2000;
    std::vector<double> start(kSections + 1, 0), vlimit(kSections);
    for (int k = 0; k < kSections; ++k) {
        start[k + 1] = start[k] + duration(rng);
        vlimit[k] = limit(rng);
        SceneObject& band = scene.AddChild(scene.DC(), ObjectKind::Polygon, "T" + std::to_string(k));
        band.AddNode(start[k], 0, 0);
        band.AddNode(start[k], vlimit[k], 0);
        band.AddNode(start[k + 1], vlimit[k], 0);
        band.AddNode(start[k + 1], 0, 0);
    }
    const double total = start[kSections];
    // Six points per section on the time curve.
    SceneObject& timeCurve = scene.AddChild(scene.DC(), ObjectKind::Lines, "CurveTimeSpeed");
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < kSections; ++k) {
        const double d = start[k + 1] - start[k];
        for (double f : {0.0, 0.05, 0.3, 0.6, 0.9, 0.95}) {
            const double v = (f > 0.05 && f < 0.95) ? vlimit[k] * (f < 0.3 ? f / 0.3 : f > 0.6 ? (0.9 - f) / 0.3 + 0.5 : 1.0) : 0.0;
            points.emplace_back(start[k] + f * d, v);
            timeCurve.AddNode(start[k] + f * d, v, 0.02L);
        }
    }
    SceneObject& spaceCurve = scene.AddChild(scene.DC(), ObjectKind::Lines, "CurveSpaceSpeed");
    for (int i = 0; i < 100000; ++i) {
        const double x = total * i / 99999.0;
        spaceCurve.AddNode(x, 80 + 20 * (1 + std::sin(x / 50)), 0.002L);
    }
    int name = static_cast<int>(scene.DC().ChildCount());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double t = points[i].first;
        SceneObject& tick = scene.AddChild(scene.DC(), ObjectKind::Lines);
        tick.AddNode(t, 0, 0.02L);
        tick.AddNode(t, 0.16L, 0.02L);
        tick.SetLinePattern(0x0001);
        for (int row = 0; row < 2; ++row) {
            SceneObject& text = scene.AddChild(scene.DC(), ObjectKind::FlatText, "X" + std::to_string(name++));
            text.SetText(row == 0 ? "t" + std::to_string(i) : std::to_string(static_cast<long long>(t)) + ".00");
            text.SetPosition(t, row == 0 ? -0.384L : -0.96L, 0.01L);
            text.MultiplyScale(0.01L);
        }
    }
    p.camera.SetViewport(1200, 600);
    p.camera.Fit(plot::WorldRect{0, -2, total, 130});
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
