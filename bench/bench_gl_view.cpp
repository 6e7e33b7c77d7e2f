// Frame times of the plot viewer on a long route: 2,000 sections over
// 1,000 km sampled every 10 m (about 100,000 samples), in a 1280 x 720 viewer
// under a real X display, drawn as the window draws it (GraphicPlot): the
// scene with the speed limit and the section boundaries, and the value axes
// with their grid laid out for every frame.  A frame is timed until the X
// server holds the picture: the viewer paints and swaps its buffers at once,
// then a round trip to the server (XSync) waits for the swap to land.
//
// Without a display it prints one line and exits successfully.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/pages/GraphicPlot.h"
#include "app/widgets/GLSceneViewer.h"
#include "bench/RouteGenerator.h"
#include "plot/Camera.h"
#include "plot/PlotBuilder.h"
#include "run/Run.h"
#include "run/RunPlot.h"

// Xlib's round trip; its header's macros clash with Qt's, so only this.
extern "C" int XSync(struct _XDisplay* display, int discard);

namespace {

using namespace vantrel;

class Quiet : public IMessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

// The computed route, its plot and a shown viewer, made once; the cursor
// readout's label in a window of its own.
struct Fixture {
    std::shared_ptr<const vantrel::Run> run;
    plot::PlotExtents extents;
    plot::PlotAppearance appearance;
    std::unique_ptr<app::GLSceneViewer> viewer;
    std::unique_ptr<app::GraphicPlot> plot;
    std::unique_ptr<QLabel> readout;
    plot::Scene* scene = nullptr;
    plot::Camera* camera = nullptr;
    struct _XDisplay* display = nullptr;

    Fixture() {
        Quiet quiet;
        RunOptions options;
        options.Step = "10";
        run = BuildRun(bench::GenerateRoute(2000, 1e6), options, quiet);
        viewer = std::make_unique<app::GLSceneViewer>();
        viewer->resize(1280, 720);
        plot = std::make_unique<app::GraphicPlot>(*viewer);
        scene = &plot->Scene();
        camera = &plot->Camera();
        plot->SetAxisStyle(plot::AxisStyle{});
        Redraw();
        viewer->show();
        (void)QTest::qWaitForWindowExposed(viewer.get());
        readout = std::make_unique<QLabel>();
        readout->setMinimumWidth(500);
        readout->show();
        (void)QTest::qWaitForWindowExposed(readout.get());
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) display = x11->display();
    }

    void Redraw() { plot->RedrawPlot(*run, -1, appearance, extents, false, '.', plot::ChartLineSwitches{}); }

    // The whole run in view (Fit), or `zoom` times closer around a point a
    // third of the way along the time axis.
    void Look(double zoom) {
        plot->Fit();
        if (zoom != 1.0) {
            camera->SetFocalLength(camera->FocalLength() * zoom);
            camera->SetTarget(static_cast<double>(run->CurveTime.back()) / 3.0, 20.0);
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
    state.counters["axis_lines"] = static_cast<double>(frame.OverlayLines);
}

// A repaint after a one-pixel pan: the view changes every frame.
void PanFrame(benchmark::State& state, double zoom, bool reduce) {
    fixture->viewer->Renderer().SetReduction(reduce);
    fixture->Look(zoom);
    fixture->Frame();
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ % 2 == 0) ? 1 : -1;
        fixture->camera->Pan(0, 0, dx, 0);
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
        if (step++ % 2 == 0) fixture->camera->ZoomIn();
        else fixture->camera->ZoomOut();
        fixture->Frame();
    }
    Counters(state);
}

// A repaint after a notch of Shift+wheel (the time/distance axis) or
// Ctrl+wheel (the speed axis) about the middle of the view, in and out
// alternately.
void AxisWheelFrame(benchmark::State& state, double zoom, bool speedAxis) {
    fixture->Look(zoom);
    fixture->Frame();
    int step = 0;
    for (auto _ : state) {
        const int delta = (step++ % 2 == 0) ? 120 : -120;
        if (speedAxis) fixture->camera->WheelSpeedAxis(delta, 360.0);
        else fixture->camera->WheelTimeAxis(delta, 640.0);
        fixture->Frame();
    }
    Counters(state);
}

// A pointer move over the speed/time or the speed/distance diagram: the
// readout read at the pointer (the engine's query), its label set and
// painted, and the frame with the crosshair.
void CursorFrame(benchmark::State& state, double zoom, bool distanceDiagram) {
    fixture->Look(zoom);
    const plot::ChartGeometry& g = fixture->plot->Geometry();
    const double y = static_cast<double>(distanceDiagram ? g.Base + g.SpeedMax / 2 : g.SpeedMax / 2);
    const double runEnd = static_cast<double>(distanceDiagram ? g.DistanceX(g.RouteLast) : g.RunTimeLast);
    // Zoomed in: on the diagram, a third of the way along.
    if (zoom != 1.0) fixture->camera->SetTarget(runEnd / 3.0, y);
    fixture->Frame();
    // Pixel columns over the run and in the view.
    const plot::Point2 from = fixture->camera->WorldToPixel(0.0, y);
    const double left = std::max(0.0, from.X) + 10.0;
    const double right = std::min(fixture->camera->WorldToPixel(runEnd, y).X, 1270.0);
    const double span = std::max(1.0, right - left);
    int step = 0;
    std::size_t shown = 0;
    for (auto _ : state) {
        const double px = left + std::fmod(37.0 * step++, span);
        const auto& cursor = fixture->plot->ReadCursor(*fixture->run, px, from.Y, '.');
        shown += cursor.Shown ? 1 : 0;
        fixture->readout->setText(QString::fromStdString(cursor.Text));
        fixture->readout->repaint();
        fixture->Frame();
    }
    fixture->plot->HideCursor();
    state.counters["shown"] = static_cast<double>(shown) / static_cast<double>(std::max(1, step));
    Counters(state);
}

// A repaint after a hover: one band changes colour, nothing else.
void HoverFrame(benchmark::State& state) {
    fixture->Look(1.0);
    fixture->Frame();
    plot::SceneObject* band = fixture->scene->FindByName("T1000");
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
        fixture->camera->Pan(0, 0, (step++ % 2 == 0) ? 1 : -1, 0);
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
    vantrel::app::KeepFrameMemory();  // as the program does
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
    benchmark::RegisterBenchmark("BM_GLView_ShiftWheelFrame/full_view", AxisWheelFrame, 1.0, false)->Unit(unit);
    benchmark::RegisterBenchmark("BM_GLView_ShiftWheelFrame/zoomed_30x", AxisWheelFrame, 30.0, false)->Unit(unit);
    benchmark::RegisterBenchmark("BM_GLView_CtrlWheelFrame/full_view", AxisWheelFrame, 1.0, true)->Unit(unit);
    benchmark::RegisterBenchmark("BM_GLView_CursorReadoutFrame/full_view_time", CursorFrame, 1.0, false)->Unit(unit);
    benchmark::RegisterBenchmark("BM_GLView_CursorReadoutFrame/full_view_distance", CursorFrame, 1.0, true)
        ->Unit(unit);
    benchmark::RegisterBenchmark("BM_GLView_CursorReadoutFrame/zoomed_30x_distance", CursorFrame, 30.0, true)
        ->Unit(unit);
    benchmark::RegisterBenchmark("BM_GLView_RedrawPlotAndFrame", RedrawAndFrame)->Unit(unit)->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture = nullptr;
    return 0;
}
