#pragma once
// The value axes of the chart, laid out in the viewer's pixels for the
// camera of the moment: tick values on both speed axes, on the time axis and
// on the distance axis, the axis titles with their units, and light grid
// lines at the ticks.  The viewer draws the result over the scene (it stays
// crisp at every zoom); the SVG picture writes the same lines and texts.
//
// Ticks step by 1, 2 or 5 × 10^n of the unit shown (m/s or km/h, s, m or
// km); times past 600 s are written m:ss and step by whole seconds, 15 s,
// 30 s and whole minutes too.  Labels are 8 to 12 pt, never overlap one
// another or a title, and stay inside the view: an axis whose zero line left
// the view keeps its values at the view's edge while its diagram shows.

#include <string>
#include <vector>

#include "common/Appearance.h"
#include "common/Units.h"
#include "plot/Camera.h"
#include "plot/Chart.h"
#include "plot/Scene.h"
#include "plot/TextMetrics.h"

namespace vantrel::plot {

enum class TimeFormat { Seconds, MinutesSeconds };
enum class DistanceUnit { Metres, Kilometres };

// m:ss for a run longer than 600 s.
TimeFormat TimeFormatFor(long double runDuration);
// Kilometres for a route of 2 km or more.
DistanceUnit DistanceUnitFor(long double routeLength);

// The smallest 1, 2 or 5 × 10^n that is not below `minimum`; 0 for a minimum
// that is not a finite number above 0.
double NiceStep(double minimum);
// A time step in seconds: NiceStep in seconds; for m:ss steps of a second and
// more are 1, 2, 5, 10, 15, 30 s, 1, 2, 5, 10, 15, 30 min, then 1, 2, 5 ×
// 10^n hours.
double NiceTimeStep(double minimumSeconds, TimeFormat format);
// Decimals that write every multiple of a 1, 2, 5 × 10^n step exactly.
int StepDecimals(double step);

// Tick labels, with the locale's decimal separator.
std::string SpeedTickText(double valueInUnit, double step, char separator);
std::string TimeTickText(double seconds, double step, TimeFormat format, char separator);
// `metres` written in `unit`; `stepInUnit` is the step in that unit.
std::string DistanceTickText(double metres, double stepInUnit, DistanceUnit unit, char separator);

// "Speed [m/s]", "Speed [km/h]", "Time [s]", "Time [m:ss]", "Distance [m]",
// "Distance [km]".
std::string SpeedAxisTitle(SpeedUnit unit);
std::string TimeAxisTitle(TimeFormat format);
std::string DistanceAxisTitle(DistanceUnit unit);

// What the axes look like.
struct AxisStyle {
    SpeedUnit Unit = SpeedUnit::MetresPerSecond;
    bool Grid = true;
    long double PlotScale = 1.0L;    // sizes the labels, held to 8..12 pt
    std::string FontFamily = "Tahoma";
    char Separator = '.';
    Rgba AxisColor{0.1f, 0.2f, 0.2f, 1.0f};  // ticks, labels and titles
    Rgba GridColor{0.86f, 0.89f, 0.89f, 1.0f};
};

// Label size: 9 pt × the plot scale, held to 8..12 pt.
int AxisLabelPoints(long double plotScale);
// The labels' font: the family of the style at AxisLabelPoints, plain.
FontSettings AxisLabelFont(const AxisStyle& style);

// A line or a text in the viewer's pixels (from its top-left corner, y down).
struct OverlayLine {
    Point2 A, B;
    Rgba Color{};
    bool Grid = false;  // a grid line (else a tick)
};
enum class OverlayTextRole { SpeedValue, TimeValue, DistanceValue, Title };
struct OverlayText {
    std::string Text;
    double Left = 0.0, Top = 0.0;      // the text's top-left corner
    double Width = 0.0, Height = 0.0;  // measured in Font, unscaled
    Rgba Color{};
    OverlayTextRole Role = OverlayTextRole::Title;
};
struct ChartOverlay {
    FontSettings Font;  // every text's font (Size in points)
    std::vector<OverlayLine> Lines;  // grid lines first, then ticks
    std::vector<OverlayText> Texts;  // none overlaps another
    // The steps chosen, in the unit shown (0 when that axis is not shown).
    double SpeedStep = 0.0, TimeStep = 0.0, DistanceStep = 0.0;
};

// The axes for the camera's view of the plot.  Nothing without a run.
ChartOverlay LayoutValueAxes(const Camera& camera, const ChartGeometry& geometry, const AxisStyle& style,
                             const ITextMetrics& metrics);

// Pixels Fit leaves left of the run for the speed values.
double FitLeftPixels(const ChartGeometry& geometry, const AxisStyle& style, const ITextMetrics& metrics);
// Pixels Fit keeps under the run for the time axis's values and title, and
// over it for the title of the upper speed axis.
double FitBottomPixels(const AxisStyle& style, const ITextMetrics& metrics);
double FitTopPixels(const AxisStyle& style, const ITextMetrics& metrics);

}  // namespace vantrel::plot
