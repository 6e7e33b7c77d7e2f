// The value axes: step choice, tick texts and titles, and the layout in the
// viewer's pixels (labels 8-12 pt, never overlapping, grid at the ticks,
// distances on a compressed distance axis).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plot/Chart.h"
#include "plot/ValueAxes.h"
#include "tests/core/PlotTestSupport.h"

namespace vantrel::plot {
namespace {

using test::Cells;
using test::ComputedRun;
using test::PlotWindow;
using vantrel::test::Row;

TEST(ValueAxes, NiceStepsAreOneTwoOrFiveTimesAPowerOfTen) {
    const struct {
        double minimum, step;
    } cases[] = {{0.7, 1}, {1, 1}, {1.01, 2}, {2, 2}, {2.1, 5}, {5, 5}, {5.5, 10}, {13, 20}, {0.031, 0.05},
                 {0.0019, 0.002}, {380, 500}, {999, 1000}, {12345, 20000}, {4.2e-7, 5e-7}};
    // The tolerance is relative because the steps run from 5e-7 to 20000; a fixed one would be too
    // loose for the small steps or too strict for the large.
    for (const auto& c : cases) EXPECT_NEAR(NiceStep(c.minimum), c.step, c.step * 1e-12) << c.minimum;
    // Zero, negative, NaN and infinite minimums give exactly 0, which a caller can test for before
    // dividing by the step or looping over it.
    for (double bad : {0.0, -3.0, std::nan(""), HUGE_VAL}) EXPECT_EQ(NiceStep(bad), 0.0) << bad;
}

// From ten seconds up the steps divide minutes and hours evenly: 11 gives 15, 16 gives 30, 61
// gives 120, 1000 gives half an hour. Below that, and for whole hours, the 1, 2, 5 pattern holds
// (1.5 gives 2, 9000 gives five hours).
TEST(ValueAxes, TimeStepsInMinutesAndSecondsAreSexagesimal) {
    const struct {
        double minimum, seconds;
    } cases[] = {{0.3, 0.5}, {1, 1}, {1.5, 2}, {6, 10}, {11, 15}, {16, 30}, {31, 60}, {61, 120},
                 {200, 300}, {700, 900}, {1000, 1800}, {2000, 3600}, {4000, 7200}, {9000, 18000}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NiceTimeStep(c.minimum, TimeFormat::MinutesSeconds), c.seconds) << c.minimum;
    // The same minimums in plain seconds follow the decimal steps: 11 gives 20 instead of 15, and
    // 31 gives 50 instead of 60.
    EXPECT_DOUBLE_EQ(NiceTimeStep(11, TimeFormat::Seconds), 20.0);
    EXPECT_DOUBLE_EQ(NiceTimeStep(31, TimeFormat::Seconds), 50.0);
}

TEST(ValueAxes, TickTextsAndTitles) {
    const struct {
        std::string got, want;
    } cases[] = {
        {SpeedTickText(20, 10, '.'), "20"},
        {SpeedTickText(2.5, 0.5, ','), "2,5"},
        {SpeedTickText(0.05, 0.01, '.'), "0.05"},
        {SpeedTickText(100, 20, '.'), "100"},
        {TimeTickText(390, 10, TimeFormat::Seconds, '.'), "390"},
        {TimeTickText(12.5, 0.5, TimeFormat::Seconds, ','), "12,5"},
        {TimeTickText(600, 60, TimeFormat::MinutesSeconds, '.'), "10:00"},
        {TimeTickText(645, 15, TimeFormat::MinutesSeconds, '.'), "10:45"},
        {TimeTickText(65, 5, TimeFormat::MinutesSeconds, '.'), "1:05"},
        {TimeTickText(4500, 300, TimeFormat::MinutesSeconds, '.'), "75:00"},
        {TimeTickText(62.5, 0.5, TimeFormat::MinutesSeconds, ','), "1:02,5"},
        {TimeTickText(59.95, 0.05, TimeFormat::MinutesSeconds, '.'), "0:59.95"},
        {TimeTickText(0, 60, TimeFormat::MinutesSeconds, '.'), "0:00"},
        {DistanceTickText(1500, 500, DistanceUnit::Metres, '.'), "1500"},
        {DistanceTickText(2500, 0.5, DistanceUnit::Kilometres, ','), "2,5"},
        {DistanceTickText(12000, 2, DistanceUnit::Kilometres, '.'), "12"},
        {DistanceTickText(100, 0.1, DistanceUnit::Kilometres, '.'), "0.1"},
        {SpeedAxisTitle(SpeedUnit::KilometresPerHour), "Speed [km/h]"},
        {SpeedAxisTitle(SpeedUnit::MetresPerSecond), "Speed [m/s]"},
        {TimeAxisTitle(TimeFormat::Seconds), "Time [s]"},
        {TimeAxisTitle(TimeFormat::MinutesSeconds), "Time [m:ss]"},
        {DistanceAxisTitle(DistanceUnit::Kilometres), "Distance [km]"},
        {DistanceAxisTitle(DistanceUnit::Metres), "Distance [m]"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
    // The two limits close on opposite sides: exactly 600 s still reads in seconds, while exactly
    // 2000 m already reads in kilometres.
    EXPECT_EQ(TimeFormatFor(600.0L), TimeFormat::Seconds);
    EXPECT_EQ(TimeFormatFor(600.5L), TimeFormat::MinutesSeconds);
    EXPECT_EQ(DistanceUnitFor(1999.9L), DistanceUnit::Metres);
    EXPECT_EQ(DistanceUnitFor(2000.0L), DistanceUnit::Kilometres);
}

// The sizes fit nine points times the scale, rounded and held between 8 and 12: 1.2 gives 10.8 and
// so 11, 0.5 gives 4.5 and so 8, 2 gives 18 and so 12. A NaN scale must fall to the lower bound
// too.
TEST(ValueAxes, LabelsAreEightToTwelvePoints) {
    const struct {
        long double scale;
        int points;
    } cases[] = {{1.0L, 9}, {0.5L, 8}, {0.1L, 8}, {1.2L, 11}, {2.0L, 12}, {100.0L, 12}, {std::nanl(""), 8}};
    for (const auto& c : cases) EXPECT_EQ(AxisLabelPoints(c.scale), c.points) << static_cast<double>(c.scale);
}

// Widths of the estimate, but each text one pixel wider per character so
// that a label's width depends on its digits.
class WideMetrics : public ITextMetrics {
public:
    // Width grows in proportion to the number of bytes, so at 10 pixels "100" measures 19.5 by
    // 12.5 and "5" only 6.5 by 12.5.
    TextExtent Measure(const FontSettings& font, std::string_view text) const override {
        const double px = FontPixelSize(font);
        return TextExtent{0.65 * px * static_cast<double>(text.size()), 1.25 * px};
    }
};

// A run, its plot, a fitted camera and its axes.
struct Chart {
    StepRun run;
    PlotWindow window;
    ChartGeometry geometry;
    Camera camera;
    AxisStyle style;
    WideMetrics metrics;

    // The same compressed flag goes to the window and to the geometry, so that both place the
    // distance diagram alike. The viewport is set before FitRun, which fits the run into it. The
    // left margin is measured with the default style, so a test that changes style afterwards
    // keeps a camera fitted for the default labels.
    Chart(const TableRows& rows, bool compressed, int width = 1000, int height = 600) : run(ComputedRun(rows)) {
        window.compressed = compressed;
        window.Redraw(run);
        geometry = MakeChartGeometry(PlotDataOf(run), window.extents, compressed);
        camera.SetViewport(width, height);
        FitRun(camera, geometry, FitLeftPixels(geometry, style, metrics));
    }
    // Lays the axes out afresh from the present camera and style; tests change those members and
    // call it again. The geometry stays the one built in the constructor.
    ChartOverlay Axes() const { return LayoutValueAxes(camera, geometry, style, metrics); }
};

// 5000 m in all, so distances read in kilometres, and about 283 s at the limits with the stop (120
// + 133 + 30), so times read in seconds. The top speed of 25 m/s puts the distance diagram's zero
// at y = 50.
const TableRows kTwoSections = {Row("A", Cells("3000", "25")), Row("B", Cells("2000", "15", "0", "30"))};

// The pointers refer into o.Texts, so the overlay must outlive the result; the tests keep it in a
// named local instead of passing the temporary from Axes().
std::vector<const OverlayText*> WithRole(const ChartOverlay& o, OverlayTextRole role) {
    std::vector<const OverlayText*> out;
    for (const OverlayText& t : o.Texts)
        if (t.Role == role) out.push_back(&t);
    return out;
}

bool HasText(const ChartOverlay& o, const std::string& text) {
    for (const OverlayText& t : o.Texts)
        if (t.Text == text) return true;
    return false;
}

// No two texts share a pixel, and all lie inside the view.
void ExpectApartAndInside(const ChartOverlay& o, const Camera& cam) {
    // Each pair is compared once. An overlay without texts passes, so a test that needs labels has
    // to check their number itself.
    for (std::size_t i = 0; i < o.Texts.size(); ++i) {
        const OverlayText& a = o.Texts[i];
        EXPECT_GE(a.Left, 0.0) << a.Text;
        EXPECT_GE(a.Top, 0.0) << a.Text;
        EXPECT_LE(a.Left + a.Width, cam.ViewportWidth()) << a.Text;
        EXPECT_LE(a.Top + a.Height, cam.ViewportHeight()) << a.Text;
        for (std::size_t j = i + 1; j < o.Texts.size(); ++j) {
            const OverlayText& b = o.Texts[j];
            // Rectangles that merely touch count as apart: a right edge at 40 and a left edge at
            // 40 pass, 41 and 40 fail unless the rows are separate.
            const bool apart = a.Left + a.Width <= b.Left || b.Left + b.Width <= a.Left ||
                               a.Top + a.Height <= b.Top || b.Top + b.Height <= a.Top;
            EXPECT_TRUE(apart) << a.Text << " and " << b.Text;
        }
    }
}

TEST(ValueAxes, AfterFitEveryAxisShowsValuesAndItsTitle) {
  for (bool compressed : {true, false}) {
    SCOPED_TRACE(compressed);
    Chart c(kTwoSections, compressed);
    const ChartOverlay o = c.Axes();
    EXPECT_EQ(o.Font.Size, 9);
    EXPECT_EQ(o.Font.Name, "Tahoma");
    EXPECT_TRUE(HasText(o, "Speed [m/s]"));
    EXPECT_TRUE(HasText(o, "Time [s]"));
    EXPECT_TRUE(HasText(o, "Distance [km]"));  // 5 km
    // Values on both speed axes (the speed zero appears twice), on time and distance.
    const auto speeds = WithRole(o, OverlayTextRole::SpeedValue);
    EXPECT_EQ(std::count_if(speeds.begin(), speeds.end(), [](const OverlayText* t) { return t->Text == "0"; }), 2);
    EXPECT_GE(speeds.size(), 6u);
    // Uncompressed, the time diagram is as narrow as the run's seconds against the route's metres.
    EXPECT_GE(WithRole(o, OverlayTextRole::TimeValue).size(), compressed ? 4u : 2u);
    EXPECT_GE(WithRole(o, OverlayTextRole::DistanceValue).size(), 4u);
    EXPECT_GT(o.SpeedStep, 0.0);
    ExpectApartAndInside(o, c.camera);
    // Every value lies at its speed on one of the two diagrams (the distance
    // diagram's zero is at 2 × 25 m/s).
    for (const OverlayText* t : speeds) {
        const double row = t->Top + t->Height / 2.0;
        // Parsing works while the style writes a decimal point; with ',' as separator, std::stod
        // in the "C" locale would read "2,5" as 2.
        const double value = std::stod(t->Text);
        EXPECT_LE(value, 25.0);
        const double lower = c.camera.WorldToPixel(0, value).Y;
        const double upper = c.camera.WorldToPixel(0, value + 50.0).Y;
        // The text does not say which of the two speed axes it belongs to, so either row is
        // accepted: "20" may lie at y = 20 or at y = 70.
        EXPECT_TRUE(std::fabs(row - lower) < 1e-6 || std::fabs(row - upper) < 1e-6) << t->Text;
    }
  }
}

TEST(ValueAxes, KilometresPerHourOnTheSpeedAxes) {
    Chart c(kTwoSections, false);
    c.style.Unit = SpeedUnit::KilometresPerHour;
    const ChartOverlay o = c.Axes();
    EXPECT_TRUE(HasText(o, "Speed [km/h]"));
    // 25 m/s is 90 km/h: the time diagram's axis reaches at least 80.
    bool eighty = false;
    for (const OverlayText* t : WithRole(o, OverlayTextRole::SpeedValue)) {
        const double kmh = std::stod(t->Text);
        EXPECT_LE(kmh, 90.0 + 1e-9);
        eighty = eighty || kmh == 80.0;
        // At its row in km/h.
        const double row = t->Top + t->Height / 2.0;
        // World y stays in metres per second whatever unit is shown, so the label has to be
        // converted back: 80 km/h lies at y = 22.2 on the time diagram and at 72.2 on the distance
        // diagram.
        const double lower = c.camera.WorldToPixel(0, kmh / 3.6).Y;
        const double upper = c.camera.WorldToPixel(0, kmh / 3.6 + 50.0).Y;
        EXPECT_TRUE(std::fabs(row - lower) < 1e-6 || std::fabs(row - upper) < 1e-6) << t->Text;
    }
    EXPECT_TRUE(eighty);
}

TEST(ValueAxes, CompressedDistanceTicksStillShowDistances) {
    Chart c(kTwoSections, true);
    const ChartOverlay o = c.Axes();
    const auto distances = WithRole(o, OverlayTextRole::DistanceValue);
    ASSERT_GE(distances.size(), 3u);
    const double timeEnd = static_cast<double>(c.run.CurveTime.back());
    const double spaceEnd = static_cast<double>(c.run.SampleSpace.back());
    for (const OverlayText* t : distances) {
        const double km = std::stod(t->Text);
        // Ticks stop at the route's end, here 5 km, although the axis is drawn in the time
        // diagram's width.
        EXPECT_LE(km * 1000.0, spaceEnd + 1e-6);
        // The label is centred on the mapped x of its distance (the zero
        // starts there).
        const double x = c.camera.WorldToPixel(timeEnd * km * 1000.0 / spaceEnd, 0).X;
        if (km == 0.0) EXPECT_NEAR(t->Left, x + 3.0, 1e-6);
        else EXPECT_NEAR(t->Left + t->Width / 2.0, x, 1e-6) << t->Text;
    }
    ExpectApartAndInside(o, c.camera);
}

TEST(ValueAxes, MinutesAndSecondsForALongRun) {
    Chart c({Row("A", Cells("30000", "20"))}, true);
    // At 20 m/s the 30000 m take at least 1500 s, well past the 600 s limit for plain seconds; the
    // check guards the premise of the test.
    ASSERT_GT(c.run.CurveTime.back(), 600.0L);
    const ChartOverlay o = c.Axes();
    EXPECT_TRUE(HasText(o, "Time [m:ss]"));
    const auto times = WithRole(o, OverlayTextRole::TimeValue);
    EXPECT_GE(times.size(), 4u);
    for (const OverlayText* t : times) EXPECT_NE(t->Text.find(':'), std::string::npos) << t->Text;
    EXPECT_TRUE(HasText(o, "0:00"));  // the origin's time, beside the speed axis's zero
}

TEST(ValueAxes, GridLinesAtTheTicksAndSwitchable) {
    Chart c(kTwoSections, false);
    const ChartOverlay on = c.Axes();
    int grid = 0;
    for (const OverlayLine& l : on.Lines) {
        if (!l.Grid) continue;
        ++grid;
        // Horizontal or vertical, inside the view.
        EXPECT_TRUE(l.A.X == l.B.X || l.A.Y == l.B.Y);
        for (const Point2& p : {l.A, l.B}) {
            EXPECT_GE(p.X, 0.0);
            EXPECT_LE(p.X, c.camera.ViewportWidth());
            EXPECT_GE(p.Y, 0.0);
            EXPECT_LE(p.Y, c.camera.ViewportHeight());
        }
    }
    EXPECT_GT(grid, 8);
    // Every horizontal grid line is at a speed tick's row.
    for (const OverlayLine& l : on.Lines) {
        // Vertical grid lines are left out here; a horizontal one has both ends at the same Y.
        if (!l.Grid || l.A.Y != l.B.Y) continue;
        bool atTick = false;
        for (const OverlayLine& t : on.Lines)
            if (!t.Grid && t.A.Y == t.B.Y && t.A.Y == l.A.Y) atTick = true;
        // The rows are compared exactly, so a grid line has to take the very coordinate of its
        // tick; one computed by another route could differ in the last digits and fail.
        EXPECT_TRUE(atTick) << l.A.Y;
    }
    c.style.Grid = false;
    const ChartOverlay off = c.Axes();
    for (const OverlayLine& l : off.Lines) EXPECT_FALSE(l.Grid);
    // Switching the grid off must not change the labels, so their number is compared under the
    // same camera.
    EXPECT_EQ(off.Texts.size(), on.Texts.size());
}

TEST(ValueAxes, LabelsNeverOverlapAtAnyZoomOrScale) {
    for (bool compressed : {false, true})
        for (long double scale : {1.0L, 3.0L, 100.0L}) {
            Chart c(kTwoSections, compressed, 640, 420);
            // Set after the fit, so the larger labels (12 points at scales 3 and 100) have to
            // manage with the margin measured for the default 9 points.
            c.style.PlotScale = scale;
            c.style.Separator = ',';
            const Camera fitted = c.camera;
            struct View {
                const char* what;
                int wheel, timeWheel, speedWheel;
            } views[] = {{"fitted", 0, 0, 0},        {"zoomed far out", -9000, 0, 0},
                         {"zoomed far in", 60000, 0, 0}, {"time axis squeezed", 0, -9000, 0},
                         {"time axis stretched", 0, 90000, 0}, {"speed axis stretched", 0, 0, 90000},
                         {"speed axis squeezed", 0, 0, -9000}};
            for (const View& v : views) {
                SCOPED_TRACE(std::string(v.what) + (compressed ? " compressed" : "") + " scale " +
                             std::to_string(static_cast<double>(scale)));
                // Each view starts from the fitted camera; otherwise the zooms of the earlier
                // views would add up.
                c.camera = fitted;
                // Feeds the wheel in portions of at most 1200, keeping the sign, until nothing is
                // left: -9000 becomes seven turns of -1200 and one of -600. The step expression
                // repeats the one in the body, so that exactly the amount sent is subtracted.
                for (int d = v.wheel; d != 0; d -= d > 0 ? std::min(d, 1200) : std::max(d, -1200))
                    c.camera.Wheel(d > 0 ? std::min(d, 1200) : std::max(d, -1200));
                for (int d = v.timeWheel; d != 0; d -= d > 0 ? std::min(d, 1200) : std::max(d, -1200))
                    c.camera.WheelTimeAxis(d > 0 ? std::min(d, 1200) : std::max(d, -1200), 320.0);
                for (int d = v.speedWheel; d != 0; d -= d > 0 ? std::min(d, 1200) : std::max(d, -1200))
                    c.camera.WheelSpeedAxis(d > 0 ? std::min(d, 1200) : std::max(d, -1200), 300.0);
                const ChartOverlay o = c.Axes();
                EXPECT_GE(o.Font.Size, 8);
                EXPECT_LE(o.Font.Size, 12);
                ExpectApartAndInside(o, c.camera);
                // An upper bound on the label count, so that a step far too small for the zoom
                // fails here even if its labels happen to fit.
                EXPECT_LE(o.Texts.size(), 400u);
            }
        }
}

TEST(ValueAxes, AxesScrolledOutOfTheViewKeepTheirValuesAtItsEdge) {
    Chart c(kTwoSections, false);
    // Zoomed in on the middle of the time diagram: x = 0 and y = 0 are off screen.
    c.camera.SetTarget(static_cast<double>(c.run.CurveTime.back()) / 2.0, 10.0);
    for (int i = 0; i < 40; ++i) c.camera.Wheel(1200);
    // Pixel Y grows downwards, so the origin is off screen when its X is negative and its Y
    // exceeds the viewport height. Without these two checks the test could pass with the axes
    // still in view.
    ASSERT_LT(c.camera.WorldToPixel(0, 0).X, 0.0);
    ASSERT_GT(c.camera.WorldToPixel(0, 0).Y, c.camera.ViewportHeight());
    const ChartOverlay o = c.Axes();
    EXPECT_FALSE(WithRole(o, OverlayTextRole::SpeedValue).empty());
    EXPECT_FALSE(WithRole(o, OverlayTextRole::TimeValue).empty());
    EXPECT_TRUE(WithRole(o, OverlayTextRole::DistanceValue).empty());  // its diagram is above the view
    ExpectApartAndInside(o, c.camera);
}

TEST(ValueAxes, NothingWithoutARun) {
    PlotWindow w;
    Camera cam;
    cam.SetViewport(800, 400);
    WideMetrics metrics;
    // The camera has a real viewport, so the empty result comes from the empty data: neither
    // titles nor axis lines may appear without a run.
    const ChartOverlay o = LayoutValueAxes(cam, MakeChartGeometry(PlotData{}, w.extents, false), AxisStyle{}, metrics);
    EXPECT_TRUE(o.Texts.empty());
    EXPECT_TRUE(o.Lines.empty());
}

}  // namespace
}  // namespace vantrel::plot
