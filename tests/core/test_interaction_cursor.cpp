// The cursor readout: snapped to the run at the pointer's time or distance,
// equal to the query bar's answer for the shown digits, empty outside.

#include <gtest/gtest.h>

#include "tests/core/RunTestSupport.h"

#include <cmath>
#include <string>

#include "interaction/CursorReadout.h"
#include "interaction/PointQueries.h"
#include "numtext/NumberText.h"
#include "plot/Chart.h"
#include "tests/core/PlotTestSupport.h"

namespace vantrel::interaction {
namespace {

using plot::test::Cells;
using plot::test::ComputedRun;
using plot::test::PlotWindow;
using vantrel::test::Row;

TEST(CursorReadout, TextShowsTheValuesWithTheirDecimals) {
    // 27.8 m/s times 3.6 is 100.08 km/h, shown as 100.1. The unit picks which speed stands first
    // and the other goes in brackets; the separator applies to the numbers of the whole text.
    EXPECT_EQ(CursorReadoutText(390.148L, 5000.04L, 27.8L, SpeedUnit::MetresPerSecond, '.'),
              "t = 390.15 s   s = 5000.0 m   v = 27.80 m/s (100.1 km/h)");
    EXPECT_EQ(CursorReadoutText(390.148L, 5000.04L, 27.8L, SpeedUnit::KilometresPerHour, ','),
              "t = 390,15 s   s = 5000,0 m   v = 100,1 km/h (27,80 m/s)");
    EXPECT_EQ(CursorReadoutText(0.0L, 0.0L, 0.0L, SpeedUnit::MetresPerSecond, '.'),
              "t = 0.00 s   s = 0.0 m   v = 0.00 m/s (0.0 km/h)");
}

// A run on screen with a fitted, stretched camera.
struct Screen {
    StepRun run;
    PlotWindow window;
    plot::ChartGeometry geometry;
    plot::Camera camera;

    // The order matters: run is declared first, so it is computed before the window draws it;
    // Redraw comes before the geometry, which reads the window's extents, and the camera gets its
    // viewport size before the run is fitted into it.
    explicit Screen(bool compressed)
        : run(ComputedRun({Row("A", Cells("3000", "25", "20")), Row("B", Cells("2000", "15", "0", "30"))})) {
        window.compressed = compressed;
        window.Redraw(run);
        geometry = plot::MakeChartGeometry(PlotDataOf(run), window.extents, compressed);
        camera.SetViewport(1000, 600);
        plot::FitRun(camera, geometry, 40.0);
    }
    CursorReadout At(double px, double py, SpeedUnit unit = SpeedUnit::MetresPerSecond, char sep = '.') const {
        return ReadCursor(camera, geometry, run, px, py, unit, sep);
    }
};


TEST(CursorReadout, OnTheTimeDiagramItEqualsTheTimeQuery) {
    Screen s(true);  // the time diagram across the whole width
    // With equal scales on both axes a mix-up of the x and y scale could go unseen, so the camera
    // must really be stretched.
    ASSERT_NE(s.camera.Exaggeration(), 1.0);
    const double y = s.camera.WorldToPixel(0.0, 10.0).Y;
    int shown = 0;
    for (int px = 0; px < 1000; px += 7) {
        const CursorReadout r = s.At(px, y);
        const double t = s.camera.PixelToWorld(px, y).X;
        // The readout's time has two decimals, so a time up to 0.005 s outside the run can still
        // round onto its end. Beyond that nothing may show.
        if (t < -0.005 || t > static_cast<double>(s.run.CurveTime.back()) + 0.005) {
            EXPECT_FALSE(r.Shown) << px;
            EXPECT_TRUE(r.Text.empty());
            continue;
        }
        if (!r.Shown) continue;  // the hair at either end that rounds outside
        ++shown;
        EXPECT_EQ(r.Diagram, ReadoutDiagram::TimeSpeed);
        // The query bar with the shown time gives the shown distance and speed.
        QueryFields fields;
        // The query gets the time with the two decimals on screen, so a user typing the shown
        // digits finds the same section, distance and speed.
        fields.Time = numtext::FormatFixed(r.Time, 2, '.');
        const auto hit = ShowByTime(fields, s.run, '.');
        ASSERT_TRUE(hit);
        const int32_t section = hit->Section;
        EXPECT_EQ(section, r.Section);
        const long double distance = std::stold(fields.Distance);
        const long double speed = std::stold(fields.Speed);
        EXPECT_EQ(r.Text, CursorReadoutText(r.Time, distance, speed, SpeedUnit::MetresPerSecond, '.')) << px;
        EXPECT_NEAR(static_cast<double>(r.Speed), static_cast<double>(speed), 1e-12);
        // The crosshair is on the time curve at that time.
        EXPECT_NEAR(r.World.X, static_cast<double>(r.Time), 1e-12);
        EXPECT_NEAR(r.World.Y, static_cast<double>(r.Speed), 1e-12);
        const plot::Point2 p = s.camera.WorldToPixel(r.World.X, r.World.Y);
        EXPECT_NEAR(r.Pixel.X, p.X, 1e-9);
        EXPECT_NEAR(r.Pixel.Y, p.Y, 1e-9);
        // Rounding to two decimals moves the time by at most 0.005 s; the bound allows 0.01 s
        // turned into pixels.
        EXPECT_NEAR(r.Pixel.X, px, 0.01 * s.camera.PixelsPerUnitX() + 1e-9);  // within the rounding of t
    }
    // The loop visits 143 columns; without this count a readout that never shows would pass.
    EXPECT_GT(shown, 100);
}

TEST(CursorReadout, OnTheDistanceDiagramItEqualsTheDistanceQuery) {
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed);
        Screen s(compressed);
        // A height of 12 above Base lies inside the distance diagram, whose speeds are drawn from
        // Base upwards.
        const double y = s.camera.WorldToPixel(0.0, static_cast<double>(s.geometry.Base) + 12.0).Y;
        int shown = 0;
        for (int px = 0; px < 1000; px += 11) {
            const CursorReadout r = s.At(px, y, SpeedUnit::KilometresPerHour, ',');
            if (!r.Shown) continue;
            ++shown;
            EXPECT_EQ(r.Diagram, ReadoutDiagram::SpaceSpeed);
            QueryFields fields;
            // Here the distance is the rounded value, with one decimal, and the time follows from
            // it; on the time diagram it is the other way round.
            fields.Distance = numtext::FormatFixed(r.Distance, 1, ',');
            ASSERT_TRUE(ShowByDistance(fields, s.run, ','));
            // The fields hold decimal commas, so they are parsed with that separator; in the
            // default C locale std::stold would stop at the comma.
            long double time = 0, speed = 0;
            ASSERT_TRUE(numtext::TryParse(fields.Time, ',', time));
            ASSERT_TRUE(numtext::TryParse(fields.Speed, ',', speed));
            EXPECT_EQ(r.Text, CursorReadoutText(time, r.Distance, speed, SpeedUnit::KilometresPerHour, ','));
            EXPECT_NE(r.Text.find(" km/h ("), std::string::npos) << r.Text;  // km/h first
            // On the distance curve: the mapped x of the distance, the speed over the base.
            EXPECT_NEAR(r.World.X, static_cast<double>(s.geometry.DistanceX(r.Distance)), 1e-9);
            EXPECT_NEAR(r.World.Y, static_cast<double>(r.Speed + s.geometry.Base), 1e-12);
        }
        EXPECT_GT(shown, 50);
    }
}

TEST(CursorReadout, EmptyAwayFromTheCurves) {
    Screen s(false);
    const double xMiddle = s.camera.WorldToPixel(static_cast<double>(s.run.CurveTime.back()) / 2.0, 0).X;
    // All heights are tried at one column, the middle of the run's time. 36 and 38 lie on either
    // side of the middle of the gap between 25 and 50, and both still give a readout; 13 below the
    // lower diagram or above the upper one (88 - 75) gives none.
    const struct {
        const char* what;
        double worldY;
        bool shown;
    } rows[] = {{"time diagram", 5.0, true},
                {"just under its zero", -5.0, true},
                {"far below", -13.0, false},
                {"between the diagrams, lower half", 36.0, true},
                {"between the diagrams, upper half", 38.0, true},
                {"distance diagram", 60.0, true},
                {"far above", 88.0, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const CursorReadout r = s.At(xMiddle, s.camera.WorldToPixel(0, row.worldY).Y);
        EXPECT_EQ(r.Shown, row.shown);
        EXPECT_EQ(r.Text.empty(), !row.shown);
    }
    // Left of the start and right of the end of both diagrams.
    EXPECT_FALSE(s.At(s.camera.WorldToPixel(-3.0, 0).X, s.camera.WorldToPixel(0, 5.0).Y).Shown);
    EXPECT_FALSE(s.At(s.camera.WorldToPixel(static_cast<double>(s.run.CurveTime.back()) + 3.0, 0).X,
                      s.camera.WorldToPixel(0, 5.0).Y)
                     .Shown);
    // The two sections are 3000 + 2000 = 5000 m long, so 5003 lies 3 m past the end.
    EXPECT_FALSE(s.At(s.camera.WorldToPixel(5003.0, 0).X, s.camera.WorldToPixel(0, 60.0).Y).Shown);
    EXPECT_FALSE(s.At(std::nan(""), 10).Shown);
    // Before any run.
    PlotWindow empty;
    const plot::ChartGeometry none = plot::MakeChartGeometry(plot::PlotData{}, empty.extents, false);
    // No plot data and a route without sections: the readout stays empty instead of looking for a
    // point.
    EXPECT_FALSE(ReadCursor(s.camera, none, RouteRun(Ttratte{}), 500, 300, SpeedUnit::MetresPerSecond, '.').Shown);
}

TEST(CursorReadout, TheCrosshairCrossesItsDiagramAtThePoint) {
    Screen s(true);
    for (double worldY : {10.0, 62.0}) {
        SCOPED_TRACE(worldY);
        const CursorReadout r = s.At(400, s.camera.WorldToPixel(0, worldY).Y);
        ASSERT_TRUE(r.Shown);
        const auto lines = CrosshairLines(r, s.camera, s.geometry);
        ASSERT_EQ(lines.size(), 2u);
        // The speeds reach 25, so the time diagram spans 0 to 25 and the distance diagram 50 to
        // 75; 10 and 62 fall one in each.
        const double bottom = worldY < 30 ? 0.0 : 50.0;
        // Vertical through the point, from the diagram's top to its zero line.
        EXPECT_EQ(lines[0].A.X, r.Pixel.X);
        EXPECT_EQ(lines[0].B.X, r.Pixel.X);
        EXPECT_NEAR(lines[0].A.Y, s.camera.WorldToPixel(0, bottom + 25.0).Y, 1e-9);
        EXPECT_NEAR(lines[0].B.Y, s.camera.WorldToPixel(0, bottom).Y, 1e-9);
        // Horizontal through the point, from the speed axis to the diagram's end.
        EXPECT_EQ(lines[1].A.Y, r.Pixel.Y);
        EXPECT_NEAR(lines[1].A.X, s.camera.WorldToPixel(0, 0).X, 1e-9);
        // In this layout both diagrams end at the x of the last time, so one expected end serves
        // for both heights.
        EXPECT_NEAR(lines[1].B.X, s.camera.WorldToPixel(static_cast<double>(s.run.CurveTime.back()), 0).X, 1e-6);
    }
    EXPECT_TRUE(CrosshairLines(CursorReadout{}, s.camera, s.geometry).empty());
}

TEST(CursorReadout, TheInitialStopShowsTheStandingTrain) {
    Screen s(false);
    // Section A stops 20 s at its start: the train stands at 0 m.
    const plot::Point2 p = s.camera.WorldToPixel(10.0, 0.0);
    const CursorReadout r = s.At(p.X, p.Y);
    ASSERT_TRUE(r.Shown);
    // Phase 0 is the initial stop: 10 s lies inside its 20 s, so distance and speed are exactly 0.
    EXPECT_EQ(r.Phase, 0);
    EXPECT_EQ(r.Distance, 0.0L);
    EXPECT_EQ(r.Speed, 0.0L);
}

}  // namespace
}  // namespace vantrel::interaction
