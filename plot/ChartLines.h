#pragma once
// Guide lines for reading the plot, drawn beside the plot's own objects in a
// root group of their own ("ChartLines", after EXT), so that the plot's
// objects keep their names, order and places:
//   - "SpeedLimit": each section's speed limit as a step line over its
//     distance range on the speed/distance diagram (at the mapped x when the
//     diagram is compressed, as the curve is), at z 0.0015, under the curve;
//   - "SectionBoundaries": a group of faint vertical lines, one at each
//     section boundary, on the speed/time diagram (at the sections' start
//     times and the last one's departure) from speed 0 to PlotSpeedMax, and
//     on the speed/distance diagram (at the sections' start distances and the
//     route's end) over the same height, at z 0.001, over the bands.
// None of them can be picked: the pointer goes through them to the bands,
// texts and labels.  RedrawPlot leaves the group alone; the window draws it
// again after every redraw and when a switch changes.

#include <span>

#include "plot/Chart.h"
#include "plot/PlotBuilder.h"
#include "plot/PlotStyle.h"
#include "plot/Scene.h"

namespace vantrel::plot {

inline constexpr const char* kChartLinesGroup = "ChartLines";
inline constexpr const char* kSpeedLimitName = "SpeedLimit";
inline constexpr const char* kSectionBoundariesName = "SectionBoundaries";

inline constexpr Rgba kSpeedLimitColor{0.80f, 0.10f, 0.55f, 1.0f};
inline constexpr Rgba kSectionBoundaryColor{0.75f, 0.78f, 0.85f, 1.0f};

struct ChartLineSwitches {
    bool Limit = true;
    bool Boundaries = true;
};

// Empties the group and draws what the switches ask for, from the run of
// `data` and the plot's extents after its redraw.  Returns the group.
SceneObject& DrawChartLines(Scene& scene, const PlotData& data, const PlotExtents& extents, bool compressed,
                            const ChartLineSwitches& switches);

// The mark of a speed jump (run/SpeedJumps.h): "SpeedJumps", one round red
// point of kSpeedJumpPointSize pixels per jump and diagram, in the group of
// DrawChartLines (which empties it first, so it is drawn after it), halfway
// up the jump: on the speed/time diagram at the first section's Tf, on the
// speed/distance diagram at its S3 (mapped as the curve is), over the curves.
// `boundaries` holds the index of the section before each jump; indices
// without a next section are left out.  Nothing is added without one.
inline constexpr const char* kSpeedJumpsName = "SpeedJumps";
inline constexpr Rgba kSpeedJumpColor{0.85f, 0.0f, 0.0f, 1.0f};
inline constexpr float kSpeedJumpPointSize = 9.0f;
void DrawSpeedJumpMarks(Scene& scene, const PlotData& data, const PlotExtents& extents, bool compressed,
                        std::span<const int> boundaries);

// Boundaries closer together on screen than a few pixels only grey the
// diagram over: each boundary line fades with the gap to its nearer
// neighbour on its diagram, `pixelsPerUnitX` pixels a world unit across
// (fully drawn from kBoundaryClearGap pixels, gone at kBoundaryGoneGap and
// below).  Changes only the lines whose colour changes.
inline constexpr double kBoundaryClearGap = 8.0;
inline constexpr double kBoundaryGoneGap = 2.0;
void FadeSectionBoundaries(Scene& scene, double pixelsPerUnitX);

}  // namespace vantrel::plot
