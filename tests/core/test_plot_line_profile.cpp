// The line profile strip (where it lies, its bands, its ‰ values) and a
// dynamics run's curves by regime, on hand-made routes and break points.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "inputs/IniFile.h"
#include "inputs/Settings.h"
#include "plot/LineProfile.h"
#include "tests/core/PlotTestSupport.h"

namespace vantrel::plot {
namespace {

using test::BlockMetrics;
using test::ExpectNodes;

// Sections of the given lengths, one after the other from 0.
Ttratte Sections(const std::vector<long double>& lengths) {
    Ttratte route;
    long double at = 0.0L;
    for (long double length : lengths) {
        route.AddSection(length, 20, -1, -1, 1, -1, 0, 0, -1, 0);
        route[route.Count() - 1].S0 = at;
        at += length;
        route[route.Count() - 1].S3 = at;
    }
    return route;
}

TEST(LineProfile, TheStripLiesBetweenTheDiagramsScaledToTheSteepestGradient) {
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const struct {
        std::vector<long double> gradients;
        bool shown;
        long double steepest;
    } cases[] = {
        {{}, false, 0.0L},
        {{0.0L, 0.0L}, false, 0.0L},
        {{nan, 0.0L}, false, 0.0L},
        {{5.0L, -12.0L, 0.0L}, true, 12.0L},
        {{nan, 3.5L}, true, 3.5L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gradients.size());
        const LineProfileStrip strip = MakeLineProfileStrip(40.0L, c.gradients);
        EXPECT_EQ(strip.Shown, c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(strip.Steepest, c.steepest);
        // Zero at 1.6 × 40, the steepest 0.08 × 40 = 3.2 away: inside the gap
        // between the speed/time diagram's top (40) and the other's base (80),
        // and above the panels' divide (60).
        EXPECT_NEAR(static_cast<double>(strip.Zero), 64.0, 1e-12);
        EXPECT_NEAR(static_cast<double>(strip.Top()), 67.2, 1e-12);
        EXPECT_NEAR(static_cast<double>(strip.Bottom()), 60.8, 1e-12);
        EXPECT_NEAR(static_cast<double>(strip.Y(c.steepest / 2.0L)), 65.6, 1e-12);
    }
    EXPECT_FALSE(MakeLineProfileStrip(0.0L, std::vector<long double>{4.0L}).Shown);
}

TEST(LineProfile, EachSectionWithAGradientIsABandOverItsDistances) {
    const Ttratte route = Sections({1000.0L, 500.0L, 2000.0L});
    PlotData data;
    data.Route = &route;
    PlotExtents extents;
    extents.PlotSpeedMax = 40.0L;
    Scene scene;
    const std::vector<long double> gradients{5.0L, 0.0L, -10.0L};
    SceneObject& group = DrawLineProfile(scene, data, extents, false, gradients);
    EXPECT_EQ(scene.FindByName(kLineProfileGroup), &group);
    EXPECT_FALSE(group.Pickable());
    // Two bands (the level section has none), then the zero line.
    ASSERT_EQ(group.ChildCount(), 3);
    const SceneObject& up = group.Child(0);
    const SceneObject& down = group.Child(1);
    EXPECT_EQ(up.Kind(), ObjectKind::Polygon);
    // Zero at 64, 10 ‰ (the steepest) 3.2 below it, 5 ‰ 1.6 above.
    ExpectNodes(up, {{0, 64.0L}, {0, 65.6L}, {1000, 65.6L}, {1000, 64.0L}}, 0);
    ExpectNodes(down, {{1500, 64.0L}, {1500, 60.8L}, {3500, 60.8L}, {3500, 64.0L}}, 0);
    EXPECT_EQ(up.Color(), kUphillColor);
    EXPECT_EQ(down.Color(), kDownhillColor);
    ExpectNodes(group.Child(2), {{0, 64.0L}, {3500, 64.0L}}, 0);
    for (int i = 0; i < group.ChildCount(); ++i) EXPECT_FALSE(group.Child(i).Pickable());

    // Drawn again: the group emptied first.  Level everywhere, or fewer
    // gradients than sections: nothing.
    DrawLineProfile(scene, data, extents, false, gradients);
    EXPECT_EQ(group.ChildCount(), 3);
    DrawLineProfile(scene, data, extents, false, std::vector<long double>{0.0L, 0.0L, 0.0L});
    EXPECT_EQ(group.ChildCount(), 0);
    DrawLineProfile(scene, data, extents, false, std::vector<long double>{5.0L, 1.0L});
    EXPECT_EQ(group.ChildCount(), 0);
}

TEST(LineProfile, TheValuesOfTheStripAtItsRowsLeftOfTheView) {
    const LineProfileStrip strip = MakeLineProfileStrip(40.0L, std::vector<long double>{12.0L, -3.0L});
    Camera camera;
    camera.SetViewport(800, 600);
    // 1 world unit across = 10 pixels up and across; the strip's zero line
    // on the view's middle row.
    camera.SetFocalLength(Camera::kSpanTimesFocal * 2.0L * 10.0L / 800.0L);
    camera.SetTarget(0.0, static_cast<double>(strip.Zero));
    const BlockMetrics metrics;
    ChartOverlay out;
    LayoutLineProfileAxis(camera, strip, 60.0, metrics, out);
    ASSERT_EQ(out.Texts.size(), 4u);
    // "+12" 3.2 world units (32 pixels) above the middle row, "0" on it, "-12"
    // 32 below, each centred on its row (20-pixel lines) and right-aligned
    // before its tick ending at 60 pixels; the title over the strip.
    const struct {
        const char* text;
        double row;
    } want[] = {{"+12", 268.0}, {"0", 300.0}, {"-12", 332.0}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(want[i].text);
        EXPECT_EQ(out.Texts[i].Text, want[i].text);
        EXPECT_NEAR(out.Texts[i].Top + out.Texts[i].Height / 2.0, want[i].row, 1e-3);
        EXPECT_NEAR(out.Texts[i].Left + out.Texts[i].Width, 60.0 - 4.0 - 3.0, 1e-9);
    }
    EXPECT_EQ(out.Texts[3].Text, "gradient (per mille)");
    EXPECT_LE(out.Texts[3].Top + out.Texts[3].Height, 268.0 - 10.0 + 1e-3);
    EXPECT_EQ(out.Lines.size(), 3u);
    // A text that would cover one already laid out is left out.
    ChartOverlay crowded;
    crowded.Texts.push_back(OverlayText{"5", 40.0, 290.0, 20.0, 20.0, {}, OverlayTextRole::SpeedValue});
    LayoutLineProfileAxis(camera, strip, 60.0, metrics, crowded);
    for (const OverlayText& t : crowded.Texts) EXPECT_NE(t.Text, "0");
    // Out of view, or no strip: nothing.
    Camera away = camera;
    away.SetTarget(0.0, 1000.0);
    ChartOverlay none;
    LayoutLineProfileAxis(away, strip, 60.0, metrics, none);
    LayoutLineProfileAxis(camera, LineProfileStrip{}, 60.0, metrics, none);
    EXPECT_TRUE(none.Texts.empty());
    EXPECT_TRUE(none.Lines.empty());
}

TEST(RegimeCurves, EachSegmentTakesTheRegimeOfItsMiddleTime) {
    const std::vector<RegimePoint> points{
        {0, 0, 0}, {10, 10, 50}, {20, 12, 160}, {30, 12, 280}, {40, 0, 340}, {50, 0, 340}};
    const std::vector<RegimeStretch> stretches{{0, 12, DrivingRegime::Powering},
                                               {12, 28, DrivingRegime::Holding},
                                               {28, 40, DrivingRegime::Braking},
                                               {40, 50, DrivingRegime::Standing}};
    PlotExtents extents;
    extents.PlotSpeedMax = 20.0L;  // the distance diagram's base at 40
    Scene scene;
    SceneObject& group = DrawRegimeCurves(scene, points, stretches, extents, DistanceMapping{}, true);
    EXPECT_FALSE(group.Pickable());
    // Powering 0-10, holding 10-30, braking 30-40, each on both diagrams; the
    // standing segment is not drawn.
    ASSERT_EQ(group.ChildCount(), 6);
    ExpectNodes(group.Child(0), {{0, 0}, {10, 10}}, 0.025L);
    ExpectNodes(group.Child(1), {{0, 40}, {50, 50}}, 0.025L);
    ExpectNodes(group.Child(2), {{10, 10}, {20, 12}, {30, 12}}, 0.025L);
    ExpectNodes(group.Child(3), {{50, 50}, {160, 52}, {280, 52}}, 0.025L);
    ExpectNodes(group.Child(4), {{30, 12}, {40, 0}}, 0.025L);
    ExpectNodes(group.Child(5), {{280, 52}, {340, 40}}, 0.025L);
    EXPECT_EQ(group.Child(0).Color(), kPoweringColor);
    EXPECT_EQ(group.Child(3).Color(), kHoldingColor);
    EXPECT_EQ(group.Child(4).Color(), kBrakingColor);
    // Compressed: distances mapped onto the run's time (340 m over 50 s).
    DrawRegimeCurves(scene, points, stretches, extents, DistanceMapping{true, 50.0L, 340.0L}, true);
    ExpectNodes(group.Child(5), {{280.0L * 50.0L / 340.0L, 52}, {50, 40}}, 0.025L);
    // Off, or a run without stretches: nothing.
    DrawRegimeCurves(scene, points, stretches, extents, DistanceMapping{}, false);
    EXPECT_EQ(group.ChildCount(), 0);
    DrawRegimeCurves(scene, points, {}, extents, DistanceMapping{}, true);
    EXPECT_EQ(group.ChildCount(), 0);
}

TEST(RegimeColoursSetting, OnUnlessTheFileSaysZero) {
    const struct {
        const char* line;
        bool fallback, want;
    } cases[] = {{"RegimeColours=0", true, false}, {"RegimeColours=1", false, true},
                 {"RegimeColours=2", false, true}, {"RegimeColours=on", true, true},
                 {"RegimeColours=", false, false}, {nullptr, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line == nullptr ? "none" : c.line);
        IniFile ini;
        ini.Parse(std::string("[Plot]\r\n") + (c.line != nullptr ? std::string(c.line) + "\r\n" : ""));
        EXPECT_EQ(ReadRegimeColours(ini, c.fallback), c.want);
    }
    IniFile ini;
    WriteRegimeColours(ini, false);
    EXPECT_EQ(ini.Text(), "[Plot]\r\nRegimeColours=0\r\n");
}

}  // namespace
}  // namespace vantrel::plot
