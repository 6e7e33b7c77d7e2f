#pragma once
// The chart's reading of a drawn run: where the two diagrams lie in world
// units, the rectangle Fit frames, and when a new run is fitted.
//
// The diagrams keep the layout of the plot (PlotBuilder): the speed/time
// diagram from y = 0 up to PlotSpeedMax, the speed/distance diagram from
// y = 2 × PlotSpeedMax up; x is the time, and the distance (or the distance
// mapped onto the run's time when compressed) above.

#include <optional>

#include "plot/Camera.h"
#include "plot/PlotBuilder.h"
#include "plot/PlotStyle.h"

namespace vantrel::plot {

struct ChartGeometry {
    bool HasRun = false;              // curve points to show
    long double SpeedMax = 0.0L;      // PlotSpeedMax: the speed axes' length
    long double Base = 0.0L;          // 2 × PlotSpeedMax: the distance diagram's zero line
    long double TimeAxisEnd = 0.0L;   // PlotTimeMax: where the time axis ends
    DistanceMapping Mapping;          // distance -> world x on the distance diagram
    // The run on screen: its first and last curve times, its first and last
    // sampled distances (when it has any), the highest of its speed limits
    // and speeds.
    long double RunTimeFirst = 0.0L, RunTimeLast = 0.0L;
    bool HasDistances = false;
    long double RouteFirst = 0.0L, RouteLast = 0.0L;
    long double RunSpeedTop = 0.0L;
    // The line profile strip under the distance diagram, when drawn: its
    // lowest world y (Fit of the distance panel takes it in).
    bool HasProfile = false;
    long double ProfileBottom = 0.0L;

    // World x of the distance axis's end (the distance diagram's width).
    long double DistanceAxisEnd() const { return Mapping.Compressed ? TimeAxisEnd : RouteLast; }
    // The world x of a distance and the distance at a world x.
    long double DistanceX(long double distance) const { return Mapping.X(distance); }
    long double DistanceAt(long double x) const {
        return Mapping.Compressed ? x * Mapping.SpaceEnd / Mapping.TimeEnd : x;
    }
};

// The geometry of the plot drawn from `data` with `extents` (after the
// redraw) and the state of the compressed check box.
ChartGeometry MakeChartGeometry(const PlotData& data, const PlotExtents& extents, bool compressed);

// The rectangle Fit frames: the run's curves and bands on both diagrams,
// from time and distance 0 (where the axes start) to the run's end and from
// speed 0 to the top of the run's distance diagram.  Extents kept from
// longer earlier routes are left out.  All zero without a run.
WorldRect RunWorldRect(const ChartGeometry& geometry);

// Share of the viewer's height the two diagrams fill after Fit.
inline constexpr double kFitHeightShare = 0.8;

// Fit: the run's rectangle across the view's width less `leftPixels` (room
// for the speed values) and a small margin on the right, and over
// kFitHeightShare of its height.  Without a run nothing changes.
void FitRun(Camera& camera, const ChartGeometry& geometry, double leftPixels);
// The same, keeping at least `bottomPixels` free under the rectangle (the
// time axis's values and title) and `topPixels` over it (the upper speed
// axis's title): in a low view the rectangle takes less than its share.
void FitRun(Camera& camera, const ChartGeometry& geometry, double leftPixels, double bottomPixels,
            double topPixels);

// The framing of FitRun for any rectangle.
void FitWorldRect(Camera& camera, const WorldRect& rect, double leftPixels, double bottomPixels,
                  double topPixels);

// When a finished run fits the view.  The first run after start-up and the
// first after "Load inputs" fit; later runs fit when the route's length or
// the run's duration differs by more than 10% from the run on screen.  With
// the option off nothing fits, but the run is still remembered as the one on
// screen.
class FitOnNewRoute {
public:
    // "Load inputs": the next run fits.
    void InputsLoaded() { onScreen_.reset(); }
    // A run finished with this route length (m) and duration (s): whether to
    // fit.  Lengths or durations that are not numbers always differ.
    bool RunFinished(long double routeLength, long double duration, bool optionOn);
    // The same for a computed route: its length is the last section's end
    // distance S3, its duration the last section's departure time Tf (0 and
    // 0 for a route without sections).
    bool RunFinished(const Ttratte& route, bool optionOn);

    // A value differs from the one on screen by more than 10% of it.
    static bool DiffersMuch(long double onScreen, long double now);

private:
    struct Shown {
        long double Length, Duration;
    };
    std::optional<Shown> onScreen_;
};

}  // namespace vantrel::plot
