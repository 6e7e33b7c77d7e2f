#pragma once
// The line profile strip and the curves drawn by regime, beside the plot's
// own objects in root groups of their own (after the chart's guide lines), so
// that the plot's objects keep their names, order and places.
//
// The strip lies under the speed/distance diagram, between the two
// diagrams: its zero line at world y = 1.6 × PlotSpeedMax, each section's
// gradient as a filled band from the zero line over the section's distance
// range (mapped as the curve is), the steepest gradient of the route
// 0.08 × PlotSpeedMax from the zero line; uphill bands brown, downhill
// green.  It is drawn only when some section has a gradient other than 0.
// With two panels it belongs to the speed/distance panel (above world y
// 1.5 × PlotSpeedMax).
//
// A dynamics run's curves by regime: over both run curves, the stretches
// where the train powers, holds its speed or brakes as polylines in three
// colours (kPoweringColor, kHoldingColor, kBrakingColor) through the run's
// break points, on the speed/time diagram at (time, speed) and on the
// speed/distance diagram at (distance, speed + 2 × PlotSpeedMax), at
// z 0.025, over the curves.  Nothing of either can be picked.

#include <span>
#include <string>
#include <vector>

#include "plot/Camera.h"
#include "plot/PlotBuilder.h"
#include "plot/PlotStyle.h"
#include "plot/Scene.h"
#include "plot/TextMetrics.h"
#include "plot/ValueAxes.h"

namespace vantrel::plot {

inline constexpr const char* kLineProfileGroup = "LineProfile";
inline constexpr const char* kRegimeGroup = "RegimeCurves";

inline constexpr Rgba kUphillColor{0.80f, 0.62f, 0.42f, 1.0f};
inline constexpr Rgba kDownhillColor{0.55f, 0.78f, 0.55f, 1.0f};
inline constexpr Rgba kProfileZeroColor{0.35f, 0.35f, 0.35f, 1.0f};

inline constexpr Rgba kPoweringColor{0.85f, 0.33f, 0.10f, 1.0f};
inline constexpr Rgba kHoldingColor{0.10f, 0.45f, 0.85f, 1.0f};
inline constexpr Rgba kBrakingColor{0.55f, 0.10f, 0.60f, 1.0f};

// Where the strip lies in world y.
struct LineProfileStrip {
    bool Shown = false;             // some gradient other than 0
    long double Zero = 0.0L;        // the zero line
    long double HalfHeight = 0.0L;  // from the zero line to the steepest gradient's band edge
    long double Steepest = 0.0L;    // ‰: the largest |gradient|
    long double Y(long double gradient) const { return Zero + gradient / Steepest * HalfHeight; }
    long double Bottom() const { return Zero - HalfHeight; }
    long double Top() const { return Zero + HalfHeight; }
};

// The strip for these gradients (‰, one per section; values that are not
// finite count as 0).
LineProfileStrip MakeLineProfileStrip(long double plotSpeedMax, std::span<const long double> gradients);

// Empties the group and draws the strip of `data`'s route with its
// sections' `gradients` (one per section; fewer, or none, draw nothing).
SceneObject& DrawLineProfile(Scene& scene, const PlotData& data, const PlotExtents& extents, bool compressed,
                             std::span<const long double> gradients);

// The ‰ values of the strip for a camera's view, added to `out`: at the
// view's left edge, right-aligned in `leftPixels`, the steepest gradient
// above, 0 at the zero line and its negative below, each with a tick, and
// the title "gradient (per mille)" over the strip; nothing when the strip
// is not shown or its rows are out of view.
void LayoutLineProfileAxis(const Camera& camera, const LineProfileStrip& strip, double leftPixels,
                           const ITextMetrics& metrics, ChartOverlay& out);

// One stretch of a dynamics run in one regime.
enum class DrivingRegime { Standing, Powering, Holding, Braking };
struct RegimeStretch {
    long double T0 = 0.0L, T1 = 0.0L;  // s
    DrivingRegime Regime = DrivingRegime::Standing;
};
struct RegimePoint {
    long double Time = 0.0L, Speed = 0.0L, Space = 0.0L;
};

// The sampled speed/distance curve the distance diagram draws (three
// arrays of one length, in distance order, times not decreasing).
struct RegimeSamples {
    std::span<const long double> Space, Speed, Time;
};

// Empties the group and, when `on`, draws the curves of `points` (the
// run's break points) by the regime of `stretches` (in time order): each
// segment between two points takes the regime of the stretch that holds its
// middle time; standing segments are not drawn.  The distance diagram's
// line of a segment also passes through every sample of `samples` strictly
// between the segment's two times, so that it follows the drawn curve
// (braking is a straight line against time, not against distance).
SceneObject& DrawRegimeCurves(Scene& scene, std::span<const RegimePoint> points,
                              std::span<const RegimeStretch> stretches, const PlotExtents& extents,
                              const DistanceMapping& mapping, bool on, RegimeSamples samples = {});

}  // namespace vantrel::plot
