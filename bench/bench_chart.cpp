// The chart on a long route (2,000 sections, 1,000 km sampled every 10 m,
// about 100,000 samples): laying out the value axes for a frame, the cursor
// readout for a pointer move, and drawing the speed limit and section
// boundaries after a run.  The axes and the readout are computed for every
// frame and every move, so each has to stay well within a frame (16 ms).

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/RouteGenerator.h"
#include "interaction/CursorReadout.h"
#include "plot/Chart.h"
#include "plot/ChartLines.h"
#include "plot/PlotBuilder.h"
#include "plot/ValueAxes.h"
#include "run/Run.h"
#include "run/RunPlot.h"

namespace {

using namespace vantrel;

class Quiet : public IMessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

struct LongChart {
    std::shared_ptr<const vantrel::Run> run;
    plot::Scene scene;
    plot::PlotExtents extents;
    plot::PlotAppearance look;
    plot::ChartGeometry geometry;
    plot::Camera fitted;
    plot::AxisStyle style;
    plot::EstimatedTextMetrics metrics;

    LongChart() {
        Quiet quiet;
        RunOptions options;
        options.Step = "10";
        run = BuildRun(bench::GenerateRoute(2000, 1e6), options, quiet);
        const plot::PlotData data = PlotDataOf(*run);
        plot::PlotBuilder(scene, extents, look, data, true, '.').RedrawPlot();
        geometry = plot::MakeChartGeometry(data, extents, true);
        fitted.SetViewport(1200, 700);
        plot::FitRun(fitted, geometry, plot::FitLeftPixels(geometry, style, metrics));
    }
};

LongChart& Chart() {
    static LongChart* chart = new LongChart;
    return *chart;
}

// The fitted view, and one zoomed in about 50 times across and 4 times up
// about a point of the speed/time diagram.
plot::Camera View(bool zoomed) {
    plot::Camera camera = Chart().fitted;
    if (zoomed) {
        const plot::Point2 p = camera.WorldToPixel(static_cast<double>(Chart().geometry.RunTimeLast) / 3.0, 10.0);
        for (int i = 0; i < 41; ++i) camera.WheelTimeAxis(120, p.X);   // 1.1^41 = 49.8
        for (int i = 0; i < 15; ++i) camera.WheelSpeedAxis(120, p.Y);  // 1.1^15 = 4.2
    }
    return camera;
}

void BM_ValueAxes_2000Sections(benchmark::State& state) {
    LongChart& c = Chart();
    const plot::Camera camera = View(state.range(0) != 0);
    std::size_t texts = 0;
    for (auto _ : state) {
        const plot::ChartOverlay overlay = plot::LayoutValueAxes(camera, c.geometry, c.style, c.metrics);
        texts = overlay.Texts.size();
        benchmark::DoNotOptimize(texts);
    }
    state.counters["texts"] = static_cast<double>(texts);
    state.SetLabel(state.range(0) != 0 ? "zoomed in" : "full view");
}
BENCHMARK(BM_ValueAxes_2000Sections)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One readout per pointer move, the pointer sweeping across both diagrams.
void BM_CursorReadout_2000Sections(benchmark::State& state) {
    LongChart& c = Chart();
    const plot::Camera camera = View(state.range(0) != 0);
    std::vector<plot::Point2> pointers;
    const double rows[] = {camera.WorldToPixel(0, 10).Y,
                           camera.WorldToPixel(0, static_cast<double>(c.geometry.Base) + 10).Y};
    for (double y : rows)
        for (int x = 0; x < 1200; x += 7) pointers.push_back(plot::Point2{static_cast<double>(x), y});
    std::size_t i = 0;
    for (auto _ : state) {
        const plot::Point2& p = pointers[i++ % pointers.size()];
        const interaction::CursorReadout r =
            interaction::ReadCursor(camera, c.geometry, *c.run, p.X, p.Y, SpeedUnit::MetresPerSecond, '.');
        benchmark::DoNotOptimize(r.Speed);
    }
    state.SetLabel(state.range(0) != 0 ? "zoomed in" : "full view");
}
BENCHMARK(BM_CursorReadout_2000Sections)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The limit step line and the boundary lines, redrawn after every run.
void BM_ChartLines_2000Sections(benchmark::State& state) {
    LongChart& c = Chart();
    const plot::PlotData data = PlotDataOf(*c.run);
    for (auto _ : state) {
        plot::SceneObject& group = plot::DrawChartLines(c.scene, data, c.extents, true, plot::ChartLineSwitches{});
        benchmark::DoNotOptimize(&group);
    }
}
BENCHMARK(BM_ChartLines_2000Sections)->Unit(benchmark::kMillisecond);

}  // namespace
