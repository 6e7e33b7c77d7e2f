// The chart's panels: which panel a pixel row belongs to, each panel's
// rectangle and camera, the rows a panel draws in, Fit per panel (each
// diagram across its panel's width), one view as the single camera, the
// readout's point moved onto either diagram, and the layout in the settings.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "inputs/IniFile.h"
#include "inputs/Settings.h"
#include "interaction/CursorReadout.h"
#include "plot/ChartPanels.h"

namespace vantrel::plot {
namespace {

// A run of 1,000 s over 15,000 m with speeds up to 30 m/s on axes of 40 m/s.
ChartGeometry LongRoute() {
    ChartGeometry g;
    g.HasRun = true;
    g.SpeedMax = 40.0L;
    g.Base = 80.0L;
    g.TimeAxisEnd = 1000.0L;
    g.RunTimeFirst = 0.0L;
    g.RunTimeLast = 1000.0L;
    g.HasDistances = true;
    g.RouteFirst = 0.0L;
    g.RouteLast = 15000.0L;
    g.RunSpeedTop = 30.0L;
    return g;
}

TEST(ChartPanels, TwoPanelsShareTheHeightOneViewTakesAll) {
    const struct {
        ChartLayout layout;
        int width, height;
        PixelRect upper, lower;
    } cases[] = {
        {ChartLayout::TwoPanels, 800, 600, {0, 0, 800, 300}, {0, 300, 800, 300}},
        {ChartLayout::TwoPanels, 640, 481, {0, 0, 640, 240}, {0, 240, 640, 241}},
        {ChartLayout::OneView, 800, 600, {0, 0, 800, 600}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        ChartPanels panels;
        panels.SetLayout(c.layout);
        panels.SetViewport(c.width, c.height);
        EXPECT_EQ(panels.Count(), c.layout == ChartLayout::OneView ? 1 : 2);
        EXPECT_EQ(panels.Rect(ChartPanels::kUpper), c.upper);
        EXPECT_EQ(panels.Rect(ChartPanels::kLower), c.lower);
        // Each drawn panel's camera has its panel's size.
        EXPECT_EQ(panels.PanelCamera(0).ViewportWidth(), c.upper.Width);
        EXPECT_EQ(panels.PanelCamera(0).ViewportHeight(), c.upper.Height);
        if (panels.Count() > 1) {
            EXPECT_EQ(panels.PanelCamera(1).ViewportHeight(), c.lower.Height);
        }
    }
}

TEST(ChartPanels, APixelRowBelongsToThePanelItIsIn) {
    ChartPanels panels;
    panels.SetViewport(800, 600);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double row;
        int two, one;
    } cases[] = {{-5.0, 0, 0}, {0.0, 0, 0}, {299.5, 0, 0}, {300.0, 1, 0}, {599.0, 1, 0}, {900.0, 1, 0}, {nan, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        panels.SetLayout(ChartLayout::TwoPanels);
        EXPECT_EQ(panels.PanelAt(c.row), c.two);
        panels.SetLayout(ChartLayout::OneView);
        EXPECT_EQ(panels.PanelAt(c.row), c.one);
    }
    panels.SetLayout(ChartLayout::TwoPanels);
    const Point2 at = panels.ToPanel(ChartPanels::kLower, 120.0, 450.0);
    EXPECT_EQ(at.X, 120.0);
    EXPECT_EQ(at.Y, 150.0);
    const Point2 back = panels.ToViewer(ChartPanels::kLower, at.X, at.Y);
    EXPECT_EQ(back.Y, 450.0);
    EXPECT_EQ(panels.Diagram(ChartPanels::kUpper), PanelDiagram::SpaceSpeed);
    EXPECT_EQ(panels.Diagram(ChartPanels::kLower), PanelDiagram::TimeSpeed);
}

TEST(ChartPanels, FitPutsEachDiagramAcrossItsOwnPanel) {
    const ChartGeometry g = LongRoute();
    ChartPanels panels;
    panels.SetViewport(1000, 800);
    // Free rows beyond FitRun's tenth of the height (40 of 400) at both ends.
    const double left = 60.0, bottom = 50.0, top = 60.0;
    panels.Fit(g, left, bottom, top);
    // Each diagram from 0 at `left` pixels to its end 16 pixels from the
    // panel's right edge (FitRun's right margin), whatever its world width.
    const Camera& upper = panels.PanelCamera(ChartPanels::kUpper);
    const Camera& lower = panels.PanelCamera(ChartPanels::kLower);
    EXPECT_NEAR(upper.WorldToPixel(0.0, 80.0).X, left, 1e-3);
    EXPECT_NEAR(upper.WorldToPixel(15000.0, 80.0).X, 1000.0 - 16.0, 1e-3);
    EXPECT_NEAR(lower.WorldToPixel(0.0, 0.0).X, left, 1e-3);
    EXPECT_NEAR(lower.WorldToPixel(1000.0, 0.0).X, 1000.0 - 16.0, 1e-3);
    // Vertically each diagram's speeds 0..30 between the free rows of its
    // 400-pixel panel: speed 0 `bottom` pixels above the panel's lower edge
    // and the top speed `top` pixels under its upper edge.
    EXPECT_NEAR(upper.WorldToPixel(0.0, 80.0).Y, 400.0 - bottom, 1e-3);
    EXPECT_NEAR(upper.WorldToPixel(0.0, 110.0).Y, top, 1e-3);
    EXPECT_NEAR(lower.WorldToPixel(0.0, 0.0).Y, 400.0 - bottom, 1e-3);
    EXPECT_NEAR(lower.WorldToPixel(0.0, 30.0).Y, top, 1e-3);
}

TEST(ChartPanels, OneViewFitsAsTheSingleCameraDoes) {
    const ChartGeometry g = LongRoute();
    ChartPanels panels;
    panels.SetLayout(ChartLayout::OneView);
    panels.SetViewport(900, 700);
    panels.Fit(g, 50.0, 30.0, 10.0);
    Camera single;
    single.SetViewport(900, 700);
    FitRun(single, g, 50.0, 30.0, 10.0);
    const Camera& c = panels.PanelCamera(0);
    EXPECT_EQ(c.TargetX(), single.TargetX());
    EXPECT_EQ(c.TargetY(), single.TargetY());
    EXPECT_EQ(c.FocalLength(), single.FocalLength());
    EXPECT_EQ(c.Exaggeration(), single.Exaggeration());
    EXPECT_EQ(panels.Clip(0, g), (PixelRect{0, 0, 900, 700}));
    // Without a run nothing moves.
    ChartPanels untouched;
    untouched.SetViewport(900, 700);
    untouched.Fit(ChartGeometry{}, 50.0, 30.0, 10.0);
    EXPECT_EQ(untouched.PanelCamera(1).TargetX(), Camera{}.TargetX());
    EXPECT_EQ(untouched.PanelCamera(1).FocalLength(), Camera{}.FocalLength());
}

TEST(ChartPanels, APanelDrawsOnlyTheRowsOfItsOwnDiagram) {
    const ChartGeometry g = LongRoute();  // divide at world y 60
    ChartPanels panels;
    panels.SetViewport(500, 400);  // panels of 200 rows
    Camera& upper = panels.PanelCamera(ChartPanels::kUpper);
    Camera& lower = panels.PanelCamera(ChartPanels::kLower);
    // Unit scales: 1 world unit a pixel both ways (to the focal length's
    // single precision), centred on y 60.5: the divide half a row under the
    // panel's middle row, 100, so that the rows from 101 on are below it.
    for (Camera* c : {&upper, &lower}) {
        c->SetFocalLength(Camera::kSpanTimesFocal * 2.0L / 500.0L);
        c->SetTarget(250.0, 60.5);
    }
    ASSERT_NEAR(upper.PixelsPerUnit(), 1.0, 1e-6);
    EXPECT_EQ(panels.Clip(ChartPanels::kUpper, g), (PixelRect{0, 0, 500, 101}));
    EXPECT_EQ(panels.Clip(ChartPanels::kLower, g), (PixelRect{0, 301, 500, 99}));
    // The lower panel looking at the upper diagram only: nothing of it drawn.
    lower.SetTarget(250.0, 500.0);
    EXPECT_EQ(panels.Clip(ChartPanels::kLower, g).Height, 0);
    // The upper panel looking far below the divide: nothing either; far
    // above, all of it.
    upper.SetTarget(250.0, -500.0);
    EXPECT_EQ(panels.Clip(ChartPanels::kUpper, g).Height, 0);
    upper.SetTarget(250.0, 500.0);
    EXPECT_EQ(panels.Clip(ChartPanels::kUpper, g), panels.Rect(ChartPanels::kUpper));
    // Without speeds the whole panel.
    EXPECT_EQ(panels.Clip(ChartPanels::kLower, ChartGeometry{}), panels.Rect(ChartPanels::kLower));
}

TEST(ChartPanels, TheReadoutsPointOnEitherDiagramIsTheSamePointOfTheRun) {
    ChartGeometry g = LongRoute();
    Camera camera;
    camera.SetViewport(800, 300);
    interaction::CursorReadout r;
    r.Shown = true;
    r.Diagram = interaction::ReadoutDiagram::TimeSpeed;
    r.Time = 400.0L;
    r.Distance = 6000.0L;
    r.Speed = 25.0L;
    r.World = Point2{400.0, 25.0};
    const interaction::CursorReadout up =
        interaction::ReadoutOnDiagram(r, camera, g, interaction::ReadoutDiagram::SpaceSpeed);
    EXPECT_EQ(up.Diagram, interaction::ReadoutDiagram::SpaceSpeed);
    EXPECT_EQ(up.World.X, 6000.0);
    EXPECT_EQ(up.World.Y, 105.0);  // the speed over the upper diagram's base, 80
    EXPECT_EQ(up.Pixel.X, camera.WorldToPixel(6000.0, 105.0).X);
    EXPECT_EQ(up.Text, r.Text);
    const interaction::CursorReadout down =
        interaction::ReadoutOnDiagram(up, camera, g, interaction::ReadoutDiagram::TimeSpeed);
    EXPECT_EQ(down.World.X, 400.0);
    EXPECT_EQ(down.World.Y, 25.0);
    // Compressed, the distance is mapped onto the run's time: 6000 of
    // 15000 m at 1000 s is x = 400.
    g.Mapping = DistanceMapping{true, 1000.0L, 15000.0L};
    EXPECT_NEAR(interaction::ReadoutOnDiagram(r, camera, g, interaction::ReadoutDiagram::SpaceSpeed).World.X, 400.0,
                1e-9);
    // A readout not shown stays hidden.
    EXPECT_FALSE(interaction::ReadoutOnDiagram(interaction::CursorReadout{}, camera, g,
                                               interaction::ReadoutDiagram::SpaceSpeed)
                     .Shown);
}

TEST(ChartLayoutSetting, ReadAsWrittenAnythingElseTakesTheFallback) {
    const struct {
        const char* text;  // the [Plot] section's line; null: no key
        ChartLayout fallback, want;
    } cases[] = {
        {"ChartLayout=OneView", ChartLayout::TwoPanels, ChartLayout::OneView},
        {"ChartLayout=TwoPanels", ChartLayout::OneView, ChartLayout::TwoPanels},
        {"ChartLayout=oneview", ChartLayout::TwoPanels, ChartLayout::TwoPanels},
        {"ChartLayout=", ChartLayout::OneView, ChartLayout::OneView},
        {"ChartLayout=Two Panels", ChartLayout::OneView, ChartLayout::OneView},
        {nullptr, ChartLayout::TwoPanels, ChartLayout::TwoPanels},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text == nullptr ? "none" : c.text);
        IniFile ini;
        ini.Parse(std::string("[Plot]\r\nGrid=1\r\n") + (c.text != nullptr ? std::string(c.text) + "\r\n" : ""));
        EXPECT_EQ(ReadChartLayout(ini, c.fallback), c.want);
    }
    for (ChartLayout layout : {ChartLayout::OneView, ChartLayout::TwoPanels}) {
        IniFile ini;
        WriteChartLayout(ini, layout);
        EXPECT_EQ(ini.Text(), "[Plot]\r\nChartLayout=" + std::string(ChartLayoutText(layout)) + "\r\n");
        EXPECT_EQ(ReadChartLayout(ini, layout == ChartLayout::OneView ? ChartLayout::TwoPanels : ChartLayout::OneView),
                  layout);
    }
}

}  // namespace
}  // namespace vantrel::plot

namespace vantrel::plot {
namespace {

TEST(ChartPanels, TheDistancePanelFramesTheLineProfileToo) {
    ChartGeometry g = LongRoute();
    const WorldRect without = ChartPanels::PanelWorldRect(g, PanelDiagram::SpaceSpeed);
    EXPECT_EQ(without.Bottom, 80.0);
    g.HasProfile = true;
    g.ProfileBottom = 62.0L;
    const WorldRect with = ChartPanels::PanelWorldRect(g, PanelDiagram::SpaceSpeed);
    EXPECT_EQ(with.Bottom, 62.0);
    EXPECT_EQ(with.Top, 110.0);
    EXPECT_EQ(with.Right, 15000.0);
    // The time panel does not.
    EXPECT_EQ(ChartPanels::PanelWorldRect(g, PanelDiagram::TimeSpeed).Top, 30.0);
}

}  // namespace
}  // namespace vantrel::plot
