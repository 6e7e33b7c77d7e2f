/*
 * Turns a pointer position into a point of the run, with its text and crosshair. ReadCursor maps
 * the pixel to world units, picks the diagram by height, rounds the time or distance and asks the
 * run for its state there; Shown is set only after all of this succeeded. ReadoutOnDiagram moves
 * such a readout to the other diagram without asking the run again, and CrosshairLines turns it
 * into overlay lines.
 */
#include "interaction/CursorReadout.h"

#include <algorithm>
#include <cmath>

#include "numtext/NumberText.h"

namespace vantrel::interaction {

namespace {

// The value rounded to `decimals` decimals, as the text shows it; computed
// as the nearest extended value to the shown digits (the division is
// correctly rounded), which is what reading the text back gives.
long double RoundedTo(long double value, int decimals) {
    long double scale = 1.0L;
    for (int i = 0; i < decimals; ++i) scale *= 10.0L;
    // With 2 decimals, 390.146 is scaled to 39014.6, rounded to 39015 and divided back to 390.15.
    return std::roundl(value * scale) / scale;
}

// The value as the query bar writes it (15 significant digits), so that a
// value the query bar shows as 350.75 is rounded from there (350.8), not from
// an extended value a hair below it (350.7).
long double AsQueryShows(long double value) {
    long double shown = value;
    // Both directions use '.', whatever the user's separator, since this text never leaves the
    // function.
    if (!numtext::TryParse(numtext::FormatGeneral(value, 15, '.'), '.', shown)) return value;
    return shown;
}

}  // namespace

std::string CursorReadoutText(long double time, long double distance, long double speed, SpeedUnit unit,
                              char separator) {
    distance = AsQueryShows(distance);
    speed = AsQueryShows(speed);
    const std::string ms = numtext::FormatFixed(speed, 2, separator) + " m/s";
    // Computed from the speed itself, not from the two-decimal m/s text: 27.794 shows as 27.79 m/s
    // and 100.1 km/h, though 27.79 would give 100.0.
    const std::string kmh = numtext::FormatFixed(speed * kKmhPerMs, 1, separator) + " km/h";
    const bool kmhFirst = unit == SpeedUnit::KilometresPerHour;
    return "t = " + numtext::FormatFixed(time, 2, separator) + " s   s = " +
           numtext::FormatFixed(distance, 1, separator) + " m   v = " + (kmhFirst ? kmh : ms) + " (" +
           (kmhFirst ? ms : kmh) + ")";
}

CursorReadout ReadCursor(const plot::Camera& camera, const plot::ChartGeometry& g, const Run& run, double px,
                         double py, SpeedUnit unit, char separator) {
    CursorReadout r;
    // The negated comparison refuses a NaN maximum too; without a positive one the bands below
    // would have no height.
    if (!g.HasRun || run.Route.Count() == 0 || !(g.SpeedMax > 0.0L)) return r;
    if (!std::isfinite(px) || !std::isfinite(py)) return r;
    const plot::Point2 w = camera.PixelToWorld(px, py);
    const long double y = w.Y;
    const long double speedMax = g.SpeedMax;
    int32_t section = -1;
    int32_t phase = -1;
    // With a SpeedMax of 40, y from -20 up to but not including 60 reads the time diagram, and 60
    // to 140 the distance diagram.
    if (y >= -0.5L * speedMax && y < 1.5L * speedMax) {
        const long double t = RoundedTo(w.X, 2);
        // Tested after rounding: if the run ends at 100.006 s, a pointer at 100.0055 becomes
        // 100.01 and shows nothing.
        if (!(t >= g.RunTimeFirst && t <= g.RunTimeLast)) return r;
        const PointAnswer at = run.FindByTime(t);
        if (!at.Found) return r;
        section = at.Section;
        phase = at.Phase;
        const long double s = at.Value, v = at.Speed;
        r.Diagram = ReadoutDiagram::TimeSpeed;
        r.Time = t;
        r.Distance = s;
        r.Speed = v;
        r.World = plot::Point2{static_cast<double>(t), static_cast<double>(v)};
    } else if (y >= 1.5L * speedMax && y <= 3.5L * speedMax && g.HasDistances) {
        // World x is not the distance itself here: DistanceAt converts it, and DistanceX below
        // converts the rounded distance back, so the crosshair sits on the snapped point.
        const long double d = RoundedTo(g.DistanceAt(w.X), 1);
        if (!(d >= g.RouteFirst && d <= g.RouteLast)) return r;
        const PointAnswer at = run.FindByDistance(d);
        if (!at.Found) return r;
        section = at.Section;
        phase = at.Phase;
        const long double t = at.Value, v = at.Speed;
        r.Diagram = ReadoutDiagram::SpaceSpeed;
        r.Time = t;
        r.Distance = d;
        r.Speed = v;
        r.World = plot::Point2{static_cast<double>(g.DistanceX(d)), static_cast<double>(v + g.Base)};
    } else {
        return r;
    }
    r.Shown = true;
    r.Section = section;
    r.Phase = phase;
    r.Pixel = camera.WorldToPixel(r.World.X, r.World.Y);
    r.Text = CursorReadoutText(r.Time, r.Distance, r.Speed, unit, separator);
    return r;
}

CursorReadout ReadoutOnDiagram(const CursorReadout& readout, const plot::Camera& camera,
                               const plot::ChartGeometry& g, ReadoutDiagram diagram) {
    CursorReadout r = readout;
    if (!r.Shown) return r;
    if (diagram == ReadoutDiagram::TimeSpeed) {
        r.Diagram = diagram;
        r.World = plot::Point2{static_cast<double>(r.Time), static_cast<double>(r.Speed)};
    } else if (diagram == ReadoutDiagram::SpaceSpeed && g.HasDistances) {
        r.Diagram = diagram;
        r.World = plot::Point2{static_cast<double>(g.DistanceX(r.Distance)), static_cast<double>(r.Speed + g.Base)};
    }
    // Computed again even when neither branch ran, so that Pixel fits the camera passed here.
    r.Pixel = camera.WorldToPixel(r.World.X, r.World.Y);
    return r;
}

std::vector<plot::OverlayLine> CrosshairLines(const CursorReadout& r, const plot::Camera& camera,
                                              const plot::ChartGeometry& g) {
    std::vector<plot::OverlayLine> lines;
    if (!r.Shown) return lines;
    const bool time = r.Diagram == ReadoutDiagram::TimeSpeed;
    const double bottom = time ? 0.0 : static_cast<double>(g.Base);
    const double top = bottom + static_cast<double>(g.SpeedMax);
    const double right = static_cast<double>(time ? g.TimeAxisEnd : g.DistanceAxisEnd());
    const double width = camera.ViewportWidth();
    const double height = camera.ViewportHeight();
    // std::clamp needs a lower bound not above the upper one, so the viewport size must not be
    // negative.
    const auto clampX = [&](double x) { return std::clamp(x, 0.0, width); };
    const auto clampY = [&](double y) { return std::clamp(y, 0.0, height); };
    // Pixel y grows downward, so the top speed gives the smaller y0. A diagram wholly outside the
    // view has both ends clamped to the same edge, and the tests below then drop the line.
    const double y0 = clampY(camera.WorldToPixel(0.0, top).Y);
    const double y1 = clampY(camera.WorldToPixel(0.0, bottom).Y);
    const double x0 = clampX(camera.WorldToPixel(0.0, 0.0).X);
    const double x1 = clampX(camera.WorldToPixel(right, 0.0).X);
    if (y1 > y0) lines.push_back(plot::OverlayLine{{r.Pixel.X, y0}, {r.Pixel.X, y1}, kCrosshairColor, false});
    if (x1 > x0) lines.push_back(plot::OverlayLine{{x0, r.Pixel.Y}, {x1, r.Pixel.Y}, kCrosshairColor, false});
    return lines;
}

}  // namespace vantrel::interaction
