// The camera's vertical exaggeration: world <-> pixel with two scales, Fit's
// framing of the run, the time/distance and speed wheels about the pointer,
// the pan, texts that keep their proportions, picking through the stretched
// camera; and when a finished run fits the view.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "interaction/Markers.h"
#include "interaction/Picking.h"
#include "interaction/Pointer.h"
#include "plot/Camera.h"
#include "plot/Chart.h"
#include "plot/DrawOrder.h"
#include "tests/core/PlotTestSupport.h"

namespace vantrel::plot {
namespace {

using test::Cells;
using test::ComputedRun;
using test::PlotWindow;
using vantrel::test::Row;

TEST(ChartCamera, TwoScalesConvertBackAndForth) {
    for (double e : {1.0, 0.01, 3.5, 250.0}) {
        SCOPED_TRACE(e);
        Camera cam;
        cam.SetViewport(761, 480);
        cam.SetTarget(512.5, 47.5);
        cam.SetFocalLength(0.37L);
        cam.SetExaggeration(e);
        EXPECT_DOUBLE_EQ(cam.PixelsPerUnitY(), cam.PixelsPerUnitX() * e);
        for (double x : {-500.0, 0.0, 123.25, 4000.5})
            for (double y : {-3.0, 0.0, 99.9}) {
                const Point2 px = cam.WorldToPixel(x, y);
                const Point2 back = cam.PixelToWorld(px.X, px.Y);
                EXPECT_NEAR(back.X, x, 1e-9 * (1 + std::fabs(x)));
                EXPECT_NEAR(back.Y, y, 1e-9 * (1 + std::fabs(y)));
            }
        // One world unit up is e times the pixels of one across.
        const Point2 o = cam.WorldToPixel(0.0, 0.0);
        const Point2 a = cam.WorldToPixel(1.0, 1.0);
        EXPECT_NEAR((o.Y - a.Y) / (a.X - o.X), e, 1e-9 * e);
        // The visible rectangle is what the corners show.
        const WorldRect r = cam.VisibleRect();
        const Point2 tl = cam.PixelToWorld(0.0, 0.0);
        const Point2 br = cam.PixelToWorld(761.0, 480.0);
        EXPECT_NEAR(r.Left, tl.X, 1e-9 * std::fabs(tl.X));
        EXPECT_NEAR(r.Top, tl.Y, 1e-9 * (1 + std::fabs(tl.Y)));
        EXPECT_NEAR(r.Right, br.X, 1e-9 * std::fabs(br.X));
        EXPECT_NEAR(r.Bottom, br.Y, 1e-9 * (1 + std::fabs(br.Y)));
    }
}

TEST(ChartCamera, ExaggerationKeepsToItsRange) {
    Camera cam;
    for (double bad : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
        cam.SetExaggeration(4.0);
        cam.SetExaggeration(bad);
        EXPECT_EQ(cam.Exaggeration(), 4.0);
    }
    cam.SetExaggeration(std::numeric_limits<double>::infinity());
    EXPECT_EQ(cam.Exaggeration(), Camera::kMaxExaggeration);
    cam.SetExaggeration(1e-300);
    EXPECT_EQ(cam.Exaggeration(), Camera::kMinExaggeration);
}

struct FrameCase {
    const char* what;
    int width, height;
    WorldRect rect;
    double left, right, share;
};

class ChartFitFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ChartFitFrame, WidthBetweenTheMarginsHeightItsShare) {
    const FrameCase& c = GetParam();
    Camera cam;
    cam.SetViewport(c.width, c.height);
    cam.SetTarget(-7.0, 3.0);
    cam.SetExaggeration(0.2);
    cam.FitFrame(c.rect, c.left, c.right, c.share);
    const Point2 lo = cam.WorldToPixel(c.rect.Left, c.rect.Bottom);
    const Point2 hi = cam.WorldToPixel(c.rect.Right, c.rect.Top);
    // The focal length is single precision: a few millionths of the width.
    const double tol = 1e-5 * c.width;
    EXPECT_NEAR(lo.X, c.left, tol);
    EXPECT_NEAR(hi.X, c.width - c.right, tol);
    EXPECT_NEAR(lo.Y - hi.Y, c.share * c.height, 1e-6 * c.height);
    EXPECT_NEAR((lo.Y + hi.Y) / 2.0, c.height / 2.0, 1e-6 * c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ChartFitFrame,
    ::testing::Values(FrameCase{"a 1000 s run, wide viewer", 1000, 600, {0, 0, 1000, 90}, 40, 16, 0.8},
                      FrameCase{"a 1000 km route, uncompressed", 1280, 700, {0, 0, 1.0e6, 120}, 48, 16, 0.8},
                      FrameCase{"a short run, tall viewer", 300, 900, {-2, -1, 30, 60}, 30, 10, 0.8},
                      FrameCase{"no margins, the whole height", 800, 400, {5, 5, 6, 6}, 0, 0, 1.0}),
    [](const auto& test) { return std::to_string(test.index); });

TEST(ChartCamera, FitFrameLeavesTheViewForARectWithoutWidth) {
    Camera cam;
    cam.SetViewport(800, 400);
    cam.SetTarget(1.0, 2.0);
    cam.SetExaggeration(3.0);
    const double inf = std::numeric_limits<double>::infinity();
    for (const WorldRect& r : {WorldRect{}, WorldRect{5, 0, 5, 10}, WorldRect{0, 0, inf, 1}, WorldRect{0, -inf, 1, 1}}) {
        cam.FitFrame(r, 10, 10, 0.8);
        EXPECT_EQ(cam.TargetX(), 1.0);
        EXPECT_EQ(cam.TargetY(), 2.0);
        EXPECT_EQ(cam.FocalLength(), 5.0f);
        EXPECT_EQ(cam.Exaggeration(), 3.0);
    }
    // Without height: the width fits, the exaggeration stays.
    cam.FitFrame(WorldRect{0, 7, 100, 7}, 0, 0, 0.8);
    EXPECT_EQ(cam.Exaggeration(), 3.0);
    EXPECT_NEAR(cam.WorldToPixel(100, 7).X, 800.0, 1e-3);
    EXPECT_NEAR(cam.WorldToPixel(0, 7).Y, 200.0, 1e-9);
}

TEST(ChartCamera, ShiftWheelZoomsTheTimeAxisAboutThePointer) {
    Camera cam;
    cam.SetViewport(800, 400);
    cam.SetTarget(50.0, 10.0);
    cam.SetExaggeration(6.0);
    const double ppuY = cam.PixelsPerUnitY();
    const Point2 under = cam.PixelToWorld(620.0, 90.0);
    const Point2 fixedRow = cam.WorldToPixel(0.0, 25.0);
    cam.WheelTimeAxis(120, 620.0);
    // One notch: the x scale 10 % larger, the y scale stays.
    EXPECT_EQ(cam.FocalLength(), 5.5f);
    EXPECT_NEAR(cam.PixelsPerUnitY(), ppuY, 1e-12 * ppuY);
    EXPECT_NEAR(cam.WorldToPixel(under.X, under.Y).X, 620.0, 1e-9);
    EXPECT_NEAR(cam.WorldToPixel(0.0, 25.0).Y, fixedRow.Y, 1e-9);
    cam.WheelTimeAxis(-240, 13.0);
    EXPECT_NEAR(cam.PixelsPerUnitY(), ppuY, 1e-12 * ppuY);
    EXPECT_NEAR(cam.FocalLength(), 5.5 / (1.1 * 1.1), 1e-6);
}

TEST(ChartCamera, CtrlWheelZoomsTheSpeedAxisAboutThePointer) {
    Camera cam;
    cam.SetViewport(800, 400);
    cam.SetTarget(50.0, 10.0);
    const Point2 under = cam.PixelToWorld(100.0, 333.0);
    cam.WheelSpeedAxis(120, 333.0);
    EXPECT_DOUBLE_EQ(cam.Exaggeration(), 1.1);
    EXPECT_EQ(cam.FocalLength(), 5.0f);  // x untouched
    EXPECT_DOUBLE_EQ(cam.TargetX(), 50.0);
    EXPECT_NEAR(cam.WorldToPixel(under.X, under.Y).Y, 333.0, 1e-9);
    // A notch out gives the scale back; a fast turn of many notches at once
    // zooms as far as its notches one by one.
    cam.WheelSpeedAxis(-120, 10.0);
    EXPECT_DOUBLE_EQ(cam.Exaggeration(), 1.0);
    cam.WheelSpeedAxis(-1200, 10.0);
    EXPECT_NEAR(cam.Exaggeration(), 1.0 / 2.5937424601, 1e-9);
    cam.WheelSpeedAxis(600, 10.0);
    cam.WheelSpeedAxis(600, 10.0);
    EXPECT_NEAR(cam.Exaggeration(), 1.0, 1e-12);
}

// A notch of Shift+wheel or Ctrl+wheel is 10 %, whatever the size of the
// turn: 1.1 to the power of the notches (delta / 120).
TEST(ChartCamera, OneAxisWheelFactorIsTenPercentANotch) {
    struct Case {
        int delta;
        double factor;
    };
    for (const Case c : {Case{120, 1.1}, Case{-120, 1.0 / 1.1}, Case{0, 1.0}, Case{240, 1.21}, Case{60, 1.0488088481701516},
                         Case{1200, 2.5937424601}, Case{-2400, 1.0 / (2.5937424601 * 2.5937424601)}}) {
        SCOPED_TRACE(c.delta);
        EXPECT_NEAR(Camera::AxisWheelFactor(c.delta), c.factor, 1e-12 * c.factor);
    }
    // Seven notches take a one-axis zoom past 2x (1.1^7 = 1.95, 1.1^8 = 2.14).
    EXPECT_LT(Camera::AxisWheelFactor(7 * 120), 2.0);
    EXPECT_GT(Camera::AxisWheelFactor(8 * 120), 2.0);
}

TEST(ChartCamera, PlainWheelButtonsAndPanKeepTheirMeaning) {
    Camera cam;
    cam.SetViewport(800, 400);
    cam.SetExaggeration(8.0);
    cam.Wheel(120);
    EXPECT_EQ(cam.FocalLength(), 5.0625f);
    EXPECT_EQ(cam.Exaggeration(), 8.0);  // both axes zoom alike
    cam.ZoomIn();
    cam.ZoomOut();
    EXPECT_EQ(cam.Exaggeration(), 8.0);
    // The pan moves the drawing by the same pixels both ways.
    cam.SetFocalLength(5.0L);
    cam.SetTarget(0.0, 0.0);
    const Point2 before = cam.WorldToPixel(3.0, 4.0);
    cam.Pan(100, 100, 110, 107);
    EXPECT_NEAR(cam.TargetX(), -0.28, 1e-12);
    EXPECT_NEAR(cam.TargetY(), 7 * 0.028 / 8.0, 1e-12);
    const Point2 after = cam.WorldToPixel(3.0, 4.0);
    EXPECT_NEAR((after.X - before.X) / (after.Y - before.Y), 10.0 / 7.0, 1e-9);
    // The uniform Fit goes back to one scale.
    cam.Fit(WorldRect{0, 0, 10, 10}, 8);
    EXPECT_EQ(cam.Exaggeration(), 1.0);
}

TEST(ChartCamera, TextsKeepTheirProportions) {
    Scene scene;
    SceneObject& text = scene.AddChild(scene.DC(), ObjectKind::FlatText, "X9");
    text.SetText("abc");
    text.SetPosition(2.0L, 5.0L, 0.01L);
    text.SetScale(0.01f, 0.01f, 0.01f);
    const TextExtent extent{30.0, 20.0};
    for (double e : {1.0, 4.0, 0.25}) {
        SCOPED_TRACE(e);
        Camera cam;
        cam.SetViewport(800, 400);
        cam.SetExaggeration(e);
        const TextCorners c = FlatTextCorners(text, extent, cam.TextYScale());
        const Point2 a = cam.WorldToPixel(c.Anchor.X, c.Anchor.Y);
        const Point2 b = cam.WorldToPixel(c.Far.X, c.Far.Y);
        // 30 × 20 font pixels at scale 0.01: 0.3 × 0.2 world units across,
        // drawn 3:2 whatever the stretch.
        EXPECT_NEAR((b.X - a.X) / (b.Y - a.Y), 1.5, 1e-6);
        EXPECT_NEAR(b.X - a.X, 0.3 * cam.PixelsPerUnitX(), 1e-4);
    }
}

// 10 font pixels a character, 20 a line.
class BlockMetrics : public ITextMetrics {
public:
    TextExtent Measure(const FontSettings&, std::string_view text) const override {
        return TextExtent{10.0 * static_cast<double>(text.size()), 20.0};
    }
};

TEST(ChartCamera, PicksFollowTheStretchedCamera) {
    Scene scene;
    SceneObject& band = scene.AddChild(scene.DC(), ObjectKind::Polygon, "T0");
    for (auto [x, y] : {std::pair{10.0, 0.0}, {10.0, 2.0}, {12.0, 2.0}, {12.0, 0.0}}) band.AddNode(x, y, 0.0L);
    SceneObject& text = scene.AddChild(scene.DC(), ObjectKind::FlatText, "X5");
    text.SetText("ab");  // 20 × 20 font pixels
    text.SetPosition(0.0L, 0.0L, 0.01L);
    text.SetScale(0.05f, 0.05f, 0.05f);  // 1 × 1 world unit across
    SceneObject& dot = scene.AddChild(scene.DC(), ObjectKind::Points, "PS");
    dot.AddNode(-5.0L, 0.0L, 0.5L);
    dot.SetPointSize(10.0f);
    dot.SetStyle(PointStyle::Smooth);
    Camera cam;
    cam.SetViewport(800, 400);
    cam.SetExaggeration(10.0);  // 40 pixels a unit across, 400 up
    BlockMetrics metrics;
    interaction::Picker picker;
    auto pick = [&](double wx, double wy, double dx = 0.0, double dy = 0.0) {
        const Point2 p = cam.WorldToPixel(wx, wy);
        const int x = static_cast<int>(std::lround(p.X + dx)), y = static_cast<int>(std::lround(p.Y + dy));
        const SceneObject* plain = interaction::Pick(scene, cam, metrics, x, y);
        EXPECT_EQ(plain, picker.Pick(scene, cam, metrics, x, y));
        return plain == nullptr ? std::string() : plain->Name();
    };
    EXPECT_EQ(pick(11.0, 1.0), "T0");
    EXPECT_EQ(pick(11.0, 1.99), "T0");
    EXPECT_EQ(pick(11.0, 2.02), "");  // 8 pixels above the band at this stretch
    // The text is 40 pixels wide and 40 high: in world y only a tenth of a unit.
    EXPECT_EQ(pick(0.5, -0.05), "X5");
    EXPECT_EQ(pick(0.5, -0.12), "");
    // The dot stays 10 pixels across both ways.
    EXPECT_EQ(pick(-5.0, 0.0, 0.0, 5.0), "PS");
    EXPECT_EQ(pick(-5.0, 0.0, 0.0, 7.0), "");
    EXPECT_EQ(pick(-5.0, 0.0, 5.0, 0.0), "PS");
    EXPECT_EQ(pick(-5.0, 0.0, 7.0, 0.0), "");
}

TEST(ChartCamera, DragsAndPansStayExactWhenStretched) {
    Scene scene;
    SceneObject& text = scene.AddChild(scene.DC(), ObjectKind::FlatText, "X4");
    text.SetTag({plot::ObjectRole::PointNumber, 0});
    text.SetText("abcd");
    text.SetPosition(3.0L, 7.0L, 0.01L);
    text.SetScale(0.05f, 0.05f, 0.05f);
    Camera cam;
    cam.SetViewport(800, 400);
    cam.SetTarget(3.0, 7.0);
    cam.SetExaggeration(5.0);
    BlockMetrics metrics;
    PlotPalette palette;
    interaction::Tmarkers markers;
    interaction::PointerContext context{scene, cam, metrics, palette, markers};
    interaction::PointerController pointer;
    // Grab the text (80 × 40 pixels from its corner at the view's middle)
    // a little inside its corner and drag it, staying over it.
    const Point2 grab = cam.WorldToPixel(3.5, 7.0 - 0.02);
    const int gx = static_cast<int>(std::lround(grab.X)), gy = static_cast<int>(std::lround(grab.Y));
    pointer.MouseMove(context, 0, gx, gy);
    pointer.MouseDown(context, interaction::kLeftButton, gx, gy);
    const Point2 before = cam.PixelToWorld(gx, gy);
    pointer.MouseMove(context, interaction::kLeftButton, gx + 30, gy + 10);
    const Point2 after = cam.PixelToWorld(gx + 30, gy + 10);
    // The text moved by exactly the pointer's world displacement.
    EXPECT_NEAR(text.Position().X, 3.0 + (after.X - before.X), 1e-5);
    EXPECT_NEAR(text.Position().Y, 7.0 + (after.Y - before.Y), 1e-5);
    EXPECT_NEAR(after.Y - before.Y, -10.0 / cam.PixelsPerUnitY(), 1e-9);
    EXPECT_NEAR(after.X - before.X, 30.0 / cam.PixelsPerUnitX(), 1e-9);
    // A pan with the right button: the drawing follows by the same pixels up and across.
    const Point2 anchor = cam.WorldToPixel(10.0, 10.0);
    pointer.MouseDown(context, interaction::kRightButton, 100, 100);
    pointer.MouseMove(context, interaction::kRightButton, 130, 80);
    const Point2 moved = cam.WorldToPixel(10.0, 10.0);
    const double r = cam.PanRatio() * cam.PixelsPerUnitX();  // pixels the drawing moves per pointer pixel
    EXPECT_NEAR(moved.X - anchor.X, 30.0 * r, 1e-9);
    EXPECT_NEAR(moved.Y - anchor.Y, -20.0 * r, 1e-9);
}

// ---- the run's frame and Fit ----------------------------------------------

TEST(ChartFit, FramesTheCurrentRunNotTheKeptExtents) {
    PlotWindow w;
    // A long, fast route first, then a short, slow one.
    const StepRun longRun = ComputedRun({Row("A", Cells("20000", "40"))});
    w.Redraw(longRun);
    const StepRun shortRun = ComputedRun({Row("A", Cells("1000", "10"))});
    w.Redraw(shortRun);
    const ChartGeometry g = MakeChartGeometry(PlotDataOf(shortRun), w.extents, false);
    EXPECT_EQ(g.SpeedMax, 40.0L);  // the kept extent still places the diagrams
    const WorldRect r = RunWorldRect(g);
    EXPECT_DOUBLE_EQ(r.Left, 0.0);
    EXPECT_DOUBLE_EQ(r.Bottom, 0.0);
    EXPECT_DOUBLE_EQ(r.Right, 1000.0);         // the short route's length, not 20 km
    EXPECT_DOUBLE_EQ(r.Top, 80.0 + 10.0);      // its distance diagram's top
    EXPECT_LT(static_cast<double>(shortRun.CurveTime.back()), 1000.0);

    // Compressed, the distance diagram is as wide as the run's time.
    const ChartGeometry c = MakeChartGeometry(PlotDataOf(shortRun), w.extents, true);
    EXPECT_DOUBLE_EQ(RunWorldRect(c).Right, static_cast<double>(shortRun.CurveTime.back()));

    Camera cam;
    cam.SetViewport(1000, 600);
    FitRun(cam, c, 50.0);
    const Point2 lo = cam.WorldToPixel(0.0, 0.0);
    const Point2 hi = cam.WorldToPixel(static_cast<double>(shortRun.CurveTime.back()), 90.0);
    EXPECT_NEAR(lo.X, 50.0, 1e-2);
    EXPECT_NEAR(hi.X, 1000.0 - 16.0, 1e-2);
    EXPECT_NEAR(lo.Y - hi.Y, 0.8 * 600.0, 1e-6);
}

// Room kept under and over the run: where a tenth of the view's height is
// enough nothing changes; in a low view the run's rectangle gives up height
// so that the room is there.
TEST(ChartFit, RoomForTheTimeAxisAndTheUpperTitle) {
    PlotWindow w;
    const StepRun run = ComputedRun({Row("A", Cells("1000", "10")), Row("B", Cells("500", "20"))});
    w.compressed = true;
    w.Redraw(run);
    const ChartGeometry g = MakeChartGeometry(PlotDataOf(run), w.extents, true);
    const WorldRect r = RunWorldRect(g);
    struct Case {
        int height;
        double bottom, top;
        double expectBottomRow, expectTopRow;  // pixel rows of r.Bottom and r.Top
    };
    const Case cases[] = {
        {600, 40, 20, 540, 60},  // a tenth (60 px) is room enough: 80% as without
        {600, 0, 0, 540, 60},
        {200, 40, 20, 160, 20},  // 40 under, 20 over
        {200, 40, 0, 160, 20},   // the top keeps its tenth
        {200, 10, 30, 180, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Camera cam;
        cam.SetViewport(1000, c.height);
        FitRun(cam, g, 50.0, c.bottom, c.top);
        EXPECT_NEAR(cam.WorldToPixel(r.Left, r.Bottom).Y, c.expectBottomRow, 1e-6);
        EXPECT_NEAR(cam.WorldToPixel(r.Left, r.Top).Y, c.expectTopRow, 1e-6);
        // Across, as without room: from 50 px to 16 px short of the right
        // edge (the focal length is single precision).
        EXPECT_NEAR(cam.WorldToPixel(r.Left, 0.0).X, 50.0, 1e-2);
        EXPECT_NEAR(cam.WorldToPixel(r.Right, 0.0).X, 1000.0 - 16.0, 1e-2);
    }
    // The three-argument Fit is the one without room.
    Camera a, b;
    a.SetViewport(1000, 200);
    b.SetViewport(1000, 200);
    FitRun(a, g, 50.0);
    FitRun(b, g, 50.0, 0.0, 0.0);
    EXPECT_EQ(a.Exaggeration(), b.Exaggeration());
    EXPECT_EQ(a.TargetY(), b.TargetY());
}

TEST(ChartFit, NothingToFitWithoutARun) {
    PlotWindow w;
    const ChartGeometry g = MakeChartGeometry(PlotData{}, w.extents, false);
    EXPECT_FALSE(g.HasRun);
    const WorldRect r = RunWorldRect(g);
    EXPECT_EQ(r.Width(), 0.0);
    Camera cam;
    cam.SetViewport(800, 400);
    FitRun(cam, g, 40.0);
    EXPECT_EQ(cam.FocalLength(), 5.0f);
    EXPECT_EQ(cam.TargetX(), 0.0);
}

struct NewRouteCase {
    const char* what;
    long double length, duration;
    bool fits;
};

TEST(ChartFit, ANewRouteFitsWhenItDiffersByMoreThanATenth) {
    // After a first run of 10 km in 600 s.
    const NewRouteCase cases[] = {
        {"the same route again (a Break)", 10000, 600, false},
        {"length 10% longer", 11000, 600, false},
        {"length just over 10% longer", 11000.5L, 600, true},
        {"length 10% shorter", 9000, 600, false},
        {"length over 10% shorter", 8999, 600, true},
        {"duration 9% longer", 10000, 654, false},
        {"duration 11% shorter", 10000, 534, true},
        {"a duration that is not a number", 10000, std::numeric_limits<long double>::quiet_NaN(), true},
    };
    for (const NewRouteCase& c : cases) {
        SCOPED_TRACE(c.what);
        FitOnNewRoute rule;
        EXPECT_TRUE(rule.RunFinished(10000, 600, true));  // the first run after start-up
        EXPECT_EQ(rule.RunFinished(c.length, c.duration, true), c.fits);
    }
}

TEST(ChartFit, LoadInputsFitsTheNextRunAndTheOptionOffNever) {
    FitOnNewRoute rule;
    EXPECT_TRUE(rule.RunFinished(500, 60, true));
    EXPECT_FALSE(rule.RunFinished(500, 60, true));
    rule.InputsLoaded();
    EXPECT_TRUE(rule.RunFinished(500, 60, true));
    // Small steps are compared with the run on screen each time.
    EXPECT_FALSE(rule.RunFinished(540, 60, true));
    EXPECT_FALSE(rule.RunFinished(580, 60, true));
    // With the option off nothing fits, but the run on screen is remembered.
    FitOnNewRoute off;
    EXPECT_FALSE(off.RunFinished(500, 60, false));
    EXPECT_FALSE(off.RunFinished(5000, 600, false));
    EXPECT_FALSE(off.RunFinished(5000, 600, true));
    EXPECT_TRUE(off.RunFinished(50, 6, true));
    // From a computed route: its end distance and its last departure.
    const StepRun a = ComputedRun({Row("A", Cells("1000", "20"))});
    const StepRun b = ComputedRun({Row("A", Cells("1050", "20"))});
    const StepRun c = ComputedRun({Row("A", Cells("1000", "20", "0", "600"))});
    FitOnNewRoute routes;
    EXPECT_TRUE(routes.RunFinished(a.Route, true));
    EXPECT_FALSE(routes.RunFinished(b.Route, true));
    EXPECT_TRUE(routes.RunFinished(c.Route, true));  // a 600 s stop at the end
    EXPECT_TRUE(routes.RunFinished(Ttratte{}, true));
    // A route on screen of length 0: any other length differs.
    EXPECT_TRUE(FitOnNewRoute::DiffersMuch(0.0L, 1.0L));
    EXPECT_FALSE(FitOnNewRoute::DiffersMuch(0.0L, 0.0L));
}

}  // namespace
}  // namespace vantrel::plot
