// Frame times of the plot viewer on a long route of 2,000 sections, in a
// 1280 x 720 viewer under a real X display, drawn as the window draws it
// (GraphicPlot): the scene with the speed limit and the section boundaries,
// and the value axes with their grid laid out for every frame.  Three
// samplings: 1,000 km every 10 m (about 100,000 samples), and 1,025 km every
// 1 m and every 0.2 m (about 1 and 5 million samples, the route the window's
// memory benchmark uses).  A frame is timed until the X server holds the
// picture: the viewer paints and swaps its buffers at once, then a round
// trip to the server (XSync) waits for the swap to land.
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
#include <string>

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

    Fixture(double metres, const char* step) {
        Quiet quiet;
        RunOptions options;
        options.Step = step;
        run = BuildRun(bench::GenerateRoute(2000, metres), options, quiet);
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

// The samplings: 100,000, 1 million and 5 million samples.
enum class Samples { k100k, k1M, k5M };
std::unique_ptr<Fixture> made;
Samples madeFor = Samples::k100k;

// The fixture of `samples`, made when the last one was of another size
// (the benchmarks of one size run one after the other).
void Use(Samples samples) {
    if (made && madeFor == samples) return;
    fixture = nullptr;
    made.reset();
    switch (samples) {
        case Samples::k100k: made = std::make_unique<Fixture>(1e6, "10"); break;
        case Samples::k1M: made = std::make_unique<Fixture>(1.025e6, "1"); break;
        case Samples::k5M: made = std::make_unique<Fixture>(1.025e6, "0.2"); break;
    }
    madeFor = samples;
    fixture = made.get();
}

void Counters(benchmark::State& state) {
    const auto& frame = fixture->viewer->Renderer().LastFrame();
    state.counters["curve_vertices"] = static_cast<double>(frame.StripVertices);
    state.counters["text_quads"] = static_cast<double>(frame.TextQuads);
    state.counters["axis_lines"] = static_cast<double>(frame.OverlayLines);
    state.counters["samples"] = static_cast<double>(fixture->run->SampleSpace.size());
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
    Use(Samples::k100k);
    if (!fixture->viewer->GraphicsError().isEmpty()) {
        std::printf("BM_GLView: skipped, %s\n", qPrintable(fixture->viewer->GraphicsError()));
        return 0;
    }
    const auto unit = benchmark::kMillisecond;
    // Each benchmark of a sampling first makes (or keeps) its fixture.
    const auto add = [&](Samples samples, const std::string& name, auto&& body) {
        const char* size = samples == Samples::k100k ? "100k" : samples == Samples::k1M ? "1M" : "5M";
        return benchmark::RegisterBenchmark(("BM_GLView_" + name + "/" + size).c_str(),
                                            [samples, body](benchmark::State& state) {
                                                Use(samples);
                                                body(state);
                                            })
            ->Unit(unit);
    };
    for (const Samples samples : {Samples::k100k, Samples::k1M, Samples::k5M}) {
        add(samples, "PanFrame/full_view", [](benchmark::State& s) { PanFrame(s, 1.0, true); });
        add(samples, "PanFrame/zoomed_30x", [](benchmark::State& s) { PanFrame(s, 30.0, true); });
        add(samples, "PanFrame/zoomed_300x", [](benchmark::State& s) { PanFrame(s, 300.0, true); });
        if (samples == Samples::k100k) {
            add(samples, "PanFrame/full_view_unreduced", [](benchmark::State& s) { PanFrame(s, 1.0, false); })
                ->Iterations(5);
            add(samples, "PanFrame/zoomed_30x_unreduced", [](benchmark::State& s) { PanFrame(s, 30.0, false); })
                ->Iterations(5);
            add(samples, "Snapshot/full_view", [](benchmark::State& s) { SnapshotFrame(s, 1.0); });
        }
        add(samples, "ZoomFrame/full_view", [](benchmark::State& s) { ZoomFrame(s, 1.0); });
        add(samples, "ZoomFrame/zoomed_30x", [](benchmark::State& s) { ZoomFrame(s, 30.0); });
        add(samples, "HoverFrame/full_view", [](benchmark::State& s) { HoverFrame(s); });
        add(samples, "ShiftWheelFrame/full_view", [](benchmark::State& s) { AxisWheelFrame(s, 1.0, false); });
        add(samples, "ShiftWheelFrame/zoomed_30x", [](benchmark::State& s) { AxisWheelFrame(s, 30.0, false); });
        add(samples, "CtrlWheelFrame/full_view", [](benchmark::State& s) { AxisWheelFrame(s, 1.0, true); });
        add(samples, "CursorReadoutFrame/full_view_time", [](benchmark::State& s) { CursorFrame(s, 1.0, false); });
        add(samples, "CursorReadoutFrame/full_view_distance",
            [](benchmark::State& s) { CursorFrame(s, 1.0, true); });
        add(samples, "CursorReadoutFrame/zoomed_30x_distance",
            [](benchmark::State& s) { CursorFrame(s, 30.0, true); });
        if (samples == Samples::k100k)
            add(samples, "RedrawPlotAndFrame", [](benchmark::State& s) { RedrawAndFrame(s); })->Iterations(3);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture = nullptr;
    made.reset();
    return 0;
}
