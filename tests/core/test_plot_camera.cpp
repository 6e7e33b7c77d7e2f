// The plot's orthogonal camera: what the view spans, world <-> pixel, zoom
// steps, panning and fitting a rectangle.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plot/Camera.h"

namespace vantrel::plot {
namespace {

TEST(PlotCamera, LongerSideSpansFiftyOverTheFocalLength) {
    Camera cam;
    EXPECT_EQ(cam.FocalLength(), 5.0f);
    // Wide view: x from -10 to 10 around the target; y in proportion.
    cam.SetViewport(800, 400);
    WorldRect r = cam.VisibleRect();
    EXPECT_DOUBLE_EQ(r.Left, -10.0);
    EXPECT_DOUBLE_EQ(r.Right, 10.0);
    EXPECT_DOUBLE_EQ(r.Bottom, -5.0);
    EXPECT_DOUBLE_EQ(r.Top, 5.0);
    // Tall view: the longer side is the height.
    cam.SetViewport(300, 600);
    cam.SetTarget(100.0, 20.0);
    r = cam.VisibleRect();
    EXPECT_DOUBLE_EQ(r.Bottom, 10.0);
    EXPECT_DOUBLE_EQ(r.Top, 30.0);
    EXPECT_DOUBLE_EQ(r.Left, 95.0);
    EXPECT_DOUBLE_EQ(r.Right, 105.0);
}

TEST(PlotCamera, TargetSitsAtTheCentreAndWorldYGrowsUpwards) {
    Camera cam;
    cam.SetViewport(800, 400);
    cam.SetTarget(3.0, -2.0);
    Point2 p = cam.WorldToPixel(3.0, -2.0);
    EXPECT_DOUBLE_EQ(p.X, 400.0);
    EXPECT_DOUBLE_EQ(p.Y, 200.0);
    // 40 pixels per unit at f = 5 across 800 pixels.
    p = cam.WorldToPixel(4.0, -1.0);
    EXPECT_DOUBLE_EQ(p.X, 440.0);
    EXPECT_DOUBLE_EQ(p.Y, 160.0);
    // The top-left pixel corner is the visible rectangle's top-left corner.
    const Point2 corner = cam.PixelToWorld(0.0, 0.0);
    EXPECT_DOUBLE_EQ(corner.X, cam.VisibleRect().Left);
    EXPECT_DOUBLE_EQ(corner.Y, cam.VisibleRect().Top);
}

TEST(PlotCamera, WorldAndPixelConvertBackAndForth) {
    Camera cam;
    cam.SetViewport(761, 226);
    cam.SetTarget(123.25, 47.5);
    cam.SetFocalLength(0.37L);
    for (double x : {-500.0, 0.0, 123.25, 4000.5})
        for (double y : {-3.0, 0.0, 99.9}) {
            const Point2 px = cam.WorldToPixel(x, y);
            const Point2 back = cam.PixelToWorld(px.X, px.Y);
            EXPECT_NEAR(back.X, x, 1e-9 * (1 + std::fabs(x)));
            EXPECT_NEAR(back.Y, y, 1e-9 * (1 + std::fabs(y)));
        }
}

TEST(PlotCamera, ZoomButtonsChangeTheFocalLengthByAnEighth) {
    Camera cam;
    cam.ZoomIn();
    cam.ZoomIn();
    cam.ZoomIn();
    EXPECT_EQ(cam.FocalLength(), 7.119140625f);  // 5 × (9/8)^3, exact in single
    cam.SetViewport(1000, 500);
    EXPECT_NEAR(cam.VisibleRect().Right, 50.0 / 7.119140625, 1e-9);  // about 7.02

    Camera back;
    back.ZoomIn();
    back.ZoomOut();
    EXPECT_EQ(back.FocalLength(), 5.0f * 63.0f / 64.0f);
}

struct WheelCase {
    int delta;
    float focal;
};

class CameraWheel : public ::testing::TestWithParam<WheelCase> {};

TEST_P(CameraWheel, OneNotchIsOneAndAQuarterPercent) {
    Camera cam;
    cam.Wheel(GetParam().delta);
    EXPECT_EQ(cam.FocalLength(), GetParam().focal);
}

// f + (f / 16) × (delta / 600) from 5; at -9600 and below the focal length
// is not above 0 and becomes 1.
INSTANTIATE_TEST_SUITE_P(Deltas, CameraWheel,
                         ::testing::Values(WheelCase{120, 5.0625f}, WheelCase{-120, 4.9375f}, WheelCase{0, 5.0f},
                                           WheelCase{-9600, 1.0f}, WheelCase{-12000, 1.0f},
                                           WheelCase{9600, 10.0f}));

TEST(PlotCamera, FocalLengthNotAboveZeroBecomesOne) {
    Camera cam;
    for (long double f : {0.0L, -3.0L, std::numeric_limits<long double>::quiet_NaN(),
                          std::numeric_limits<long double>::infinity()}) {
        cam.SetFocalLength(7.0L);
        cam.SetFocalLength(f);
        EXPECT_EQ(cam.FocalLength(), 1.0f);
    }
}

TEST(PlotCamera, PanRatioAndDragDirection) {
    Camera cam;
    EXPECT_DOUBLE_EQ(cam.PanRatio(), 0.028);  // 10 × 0.014 / 5
    // Dragging 10 pixels to the right moves the target left: the drawing
    // follows the pointer.  Dragging down moves it up.
    cam.Pan(100, 100, 110, 100);
    EXPECT_NEAR(cam.TargetX(), -0.28, 1e-12);
    EXPECT_DOUBLE_EQ(cam.TargetY(), 0.0);
    cam.Pan(110, 100, 110, 105);
    EXPECT_NEAR(cam.TargetY(), 0.14, 1e-12);
    cam.SetFocalLength(10.0L);
    EXPECT_DOUBLE_EQ(cam.PanRatio(), 0.014);
}

TEST(PlotCamera, FitCentresTheRectangleAndFillsTheView) {
    Camera cam;
    cam.SetViewport(800, 400);
    const WorldRect rect{-2.0, -3.0, 248.0, 57.0};  // 250 × 60
    cam.Fit(rect, 8);
    EXPECT_DOUBLE_EQ(cam.TargetX(), 123.0);
    EXPECT_DOUBLE_EQ(cam.TargetY(), 27.0);
    // Every corner is inside the margins; the width is the limiting side and
    // touches them.
    const Point2 lo = cam.WorldToPixel(rect.Left, rect.Bottom);
    const Point2 hi = cam.WorldToPixel(rect.Right, rect.Top);
    EXPECT_NEAR(lo.X, 8.0, 1e-3);
    EXPECT_NEAR(hi.X, 792.0, 1e-3);
    EXPECT_GE(hi.Y, 8.0 - 1e-3);
    EXPECT_LE(lo.Y, 392.0 + 1e-3);

    // A tall rectangle is limited by the height.
    cam.Fit(WorldRect{0.0, 0.0, 10.0, 100.0}, 8);
    EXPECT_NEAR(cam.WorldToPixel(0.0, 100.0).Y, 8.0, 1e-3);
    EXPECT_NEAR(cam.WorldToPixel(0.0, 0.0).Y, 392.0, 1e-3);
}

TEST(PlotCamera, FitLeavesTheViewForAnEmptyOrEndlessRectangle) {
    Camera cam;
    cam.SetViewport(800, 400);
    cam.SetTarget(1.0, 2.0);
    const double inf = std::numeric_limits<double>::infinity();
    for (const WorldRect& r : {WorldRect{}, WorldRect{5, 5, 5, 5}, WorldRect{0, 0, inf, 1},
                               WorldRect{std::nan(""), 0, 1, 1}, WorldRect{3, 3, 1, 1}}) {
        cam.Fit(r);
        EXPECT_EQ(cam.FocalLength(), 5.0f);
        EXPECT_EQ(cam.TargetX(), 1.0);
        EXPECT_EQ(cam.TargetY(), 2.0);
    }
    // A flat rectangle (one line) still fits along its length.
    cam.Fit(WorldRect{0, 1, 100, 1}, 0);
    EXPECT_DOUBLE_EQ(cam.TargetX(), 50.0);
    EXPECT_NEAR(cam.WorldToPixel(100.0, 1.0).X, 800.0, 1e-3);
}

}  // namespace
}  // namespace vantrel::plot
