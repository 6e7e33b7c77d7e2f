// Frame times of the plot viewer on a long route: 2,000 sections over
// 1,000 km sampled every 10 m (about 100,000 samples), in a 1280 x 720 viewer
// under a real X display.  A frame is timed until the X server holds the
// picture: the viewer paints and swaps its buffers at once, then a round trip
// to the server (XSync) waits for the swap to land.
//
// Without a display it prints one line and exits successfully.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <cstdio>
#include <memory>

#include "app/widgets/GLSceneViewer.h"
#include "bench/RouteGenerator.h"
#include "plot/Camera.h"
#include "plot/PlotBuilder.h"
#include "run/CalculationRun.h"
#include "run/RunPlot.h"

// Xlib's round trip; its header's macros clash with Qt's, so only this.
extern "C" int XSync(struct _XDisplay* display, int discard);

namespace {

using namespace vantrel;

class Quiet : public IMessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

// The computed route, its scene and a shown viewer, made once.
struct Fixture {
    CalculationRun run;
    plot::Scene scene;
    plot::PlotExtents extents;
    plot::PlotAppearance appearance;
    plot::Camera camera;
    std::unique_ptr<app::GLSceneViewer> viewer;
    plot::WorldRect world;
    struct _XDisplay* display = nullptr;

    Fixture() {
        Quiet quiet;
        run.BuildRoute(bench::GenerateRoute(2000, 1e6), '.', quiet);
        run.BuildCurveArrays();
        run.BuildSampleTable("10", '.', quiet);
        Redraw();
        viewer = std::make_unique<app::GLSceneViewer>();
        viewer->resize(1280, 720);
        viewer->SetScene(&scene);
        viewer->SetCamera(&camera);
        viewer->show();
        (void)QTest::qWaitForWindowExposed(viewer.get());
        world = plot::PlotWorldRect(scene, viewer->TextMetrics());
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) display = x11->display();
    }

    void Redraw() {
        plot::PlotBuilder builder(scene, extents, appearance, PlotDataOf(run), false, '.');
        builder.RedrawPlot();
    }

    // The whole plot in view, or `zoom` times closer around a point a third
    // of the way along the time axis.
    void Look(double zoom) {
        camera.Fit(world);
        if (zoom != 1.0) {
            camera.SetFocalLength(camera.FocalLength() * zoom);
            camera.SetTarget(world.Left + world.Width() * 0.0333, 20.0);
        }
    }

    void Frame() {
        viewer->RepaintNow();
        if (display != nullptr) XSync(display, 0);
    }
};

Fixture* fixture = nullptr;

void Counters(benchmark::State& state) {
    const auto& frame = fixture->viewer->Renderer().LastFrame();
    state.counters["curve_vertices"] = static_cast<double>(frame.StripVertices);
    state.counters["text_quads"] = static_cast<double>(frame.TextQuads);
}

// A repaint after a one-pixel pan: the view changes every frame.
void PanFrame(benchmark::State& state, double zoom, bool reduce) {
    fixture->viewer->Renderer().SetReduction(reduce);
    fixture->Look(zoom);
    fixture->Frame();
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ % 2 == 0) ? 1 : -1;
        fixture->camera.Pan(0, 0, dx, 0);
        fixture->Frame();
    }
    Counters(state);
    fixture->viewer->Renderer().SetReduction(true);
}

// A repaint after a zoom button press ("+" then "-", alternately).
void ZoomFrame(benchmark::State& state, double zoom) {
    fixture->Look(zoom);
    fixture->Frame();
    int step = 0;
    for (auto _ : state) {
        if (step++ % 2 == 0) fixture->camera.ZoomIn();
        else fixture->camera.ZoomOut();
        fixture->Frame();
    }
    Counters(state);
}

// A repaint after a hover: one band changes colour, nothing else.
void HoverFrame(benchmark::State& state) {
    fixture->Look(1.0);
    fixture->Frame();
    plot::SceneObject* band = fixture->scene.FindByName("T1000");
    int step = 0;
    for (auto _ : state) {
        band->SetColor(step++ % 2 == 0 ? plot::Rgba{1.0f, 0.8f, 0.8f, 1.0f} : plot::Rgba{1.0f, 0.9f, 0.9f, 1.0f});
        fixture->Frame();
    }
    state.counters["uploaded"] = fixture->viewer->Renderer().LastFrame().Uploaded ? 1 : 0;
}

// A snapshot: the view drawn offscreen and read back.
void SnapshotFrame(benchmark::State& state, double zoom) {
    fixture->Look(zoom);
    int step = 0;
    for (auto _ : state) {
        fixture->camera.Pan(0, 0, (step++ % 2 == 0) ? 1 : -1, 0);
        benchmark::DoNotOptimize(fixture->viewer->Snapshot());
    }
    Counters(state);
}

// RedrawPlot and the first frame after it, which sends the new scene.
void RedrawAndFrame(benchmark::State& state) {
    fixture->Look(1.0);
    for (auto _ : state) {
        fixture->Redraw();
        fixture->Frame();
    }
    Counters(state);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qgetenv("QT_QPA_PLATFORM") != "offscreen") {
        std::puts("BM_GLView: skipped, no X display");
        return 0;
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture made;
    fixture = &made;
    if (!made.viewer->GraphicsError().isEmpty()) {
        std::printf("BM_GLView: skipped, %s\n", qPrintable(made.viewer->GraphicsError()));
        return 0;
    }
    const auto unit = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("BM_GLView_PanFrame/full_view", PanFrame, 1.0, true)->Unit(unit);
    benchmark::RegisterBenchmark("BM_GLView_PanFrame/zoomed_30x", PanFrame, 30.0, true)->Unit(unit);
    benchmark::RegisterBenchmark("BM_GLView_PanFrame/zoomed_300x", PanFrame, 300.0, true)->Unit(unit);
    benchmark::RegisterBenchmark("BM_GLView_PanFrame/full_view_unreduced", PanFrame, 1.0, false)
        ->Unit(unit)
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_GLView_PanFrame/zoomed_30x_unreduced", PanFrame, 30.0, false)
        ->Unit(unit)
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_GLView_Snapshot/full_view", SnapshotFrame, 1.0)->Unit(unit);
    benchmark::RegisterBenchmark("BM_GLView_ZoomFrame/full_view", ZoomFrame, 1.0)->Unit(unit);
    benchmark::RegisterBenchmark("BM_GLView_ZoomFrame/zoomed_30x", ZoomFrame, 30.0)->Unit(unit);
    benchmark::RegisterBenchmark("BM_GLView_HoverFrame/full_view", HoverFrame)->Unit(unit);
    benchmark::RegisterBenchmark("BM_GLView_RedrawPlotAndFrame", RedrawAndFrame)->Unit(unit)->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture = nullptr;
    return 0;
}
