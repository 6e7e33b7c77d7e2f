#pragma once
// The cursor readout: the pointer over either diagram snaps to the run at its
// time (speed/time diagram) or at its distance (speed/distance diagram) and
// gives a crosshair and one line of text,
//   t = 390.15 s   s = 5000.0 m   v = 27.80 m/s (100.1 km/h)
// (time 2 decimals, distance 1, m/s 2 and km/h 1, the locale's decimal
// separator; with km/h chosen the km/h value comes first and the m/s one in
// parentheses).  The distance and the speed are rounded from the 15 digits
// the query bar shows of them.  The pointer's time or distance is first rounded to the
// digits shown, and the values are the run's own answer there (Run::FindByTime
// or FindByDistance), so typing the shown time or distance into the query
// bar gives the same numbers.  Outside the run, or away from both diagrams,
// nothing is shown.
//
// The diagrams' bands: the speed/time diagram takes world y below 1.5 ×
// PlotSpeedMax (down to -0.5 × PlotSpeedMax), the speed/distance diagram from
// there up to 3.5 × PlotSpeedMax.

#include <cstdint>
#include <string>
#include <vector>

#include "common/Units.h"
#include "engine/Route.h"
#include "run/Run.h"
#include "plot/Camera.h"
#include "plot/Chart.h"
#include "plot/ValueAxes.h"

namespace vantrel::interaction {

enum class ReadoutDiagram { None, TimeSpeed, SpaceSpeed };

struct CursorReadout {
    bool Shown = false;  // false: empty text, crosshair hidden
    ReadoutDiagram Diagram = ReadoutDiagram::None;
    long double Time = 0.0L;      // s
    long double Distance = 0.0L;  // m, from the route's start
    long double Speed = 0.0L;     // m/s
    int32_t Section = -1;         // the section that answered
    int32_t Phase = -1;
    plot::Point2 World;  // the crosshair's centre on the curve, world units
    plot::Point2 Pixel;  // the same in the viewer's pixels
    std::string Text;
};

// The readout for the pointer at pixel (px, py).
CursorReadout ReadCursor(const plot::Camera& camera, const plot::ChartGeometry& geometry, const Run& run,
                         double px, double py, SpeedUnit unit, char separator);

// A shown readout's point moved onto `diagram`: the speed/time diagram's
// point at its time, the speed/distance diagram's at its distance (the same
// point of the run), with World and Pixel for `camera`.  With two panels the
// crosshair shows in both.  A readout not shown, or without distances for
// the upper diagram, stays as it is.
CursorReadout ReadoutOnDiagram(const CursorReadout& readout, const plot::Camera& camera,
                               const plot::ChartGeometry& geometry, ReadoutDiagram diagram);

// The crosshair of a shown readout in the viewer's pixels: a vertical line
// through its point over its diagram's height (speed 0 to PlotSpeedMax) and
// a horizontal one over its diagram's width, both held inside the view.  None
// when the readout is not shown.
inline constexpr plot::Rgba kCrosshairColor{0.25f, 0.35f, 0.65f, 1.0f};
std::vector<plot::OverlayLine> CrosshairLines(const CursorReadout& readout, const plot::Camera& camera,
                                              const plot::ChartGeometry& geometry);

// The readout's text for these values.
std::string CursorReadoutText(long double time, long double distance, long double speed, SpeedUnit unit,
                              char separator);

}  // namespace vantrel::interaction
