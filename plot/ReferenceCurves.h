#pragma once
// A kept run's two curves, drawn in grey under the curves of the runs that
// follow, so that the effect of a Break, a changed limit or a new stop shows
// against the run before it.  They lie in a root group of their own
// ("Reference"), which the plot's redraw leaves alone; the window draws it
// again after every redraw and whenever a run is kept or let go (tagged
// KeptCurve 0 and 1):
//   - "ReferenceTimeSpeed": the kept speed/time curve as it was computed;
//   - "ReferenceSpaceSpeed": the kept speed/distance curve over the current
//     plot's base (2 × PlotSpeedMax) and, compressed, mapped onto the time
//     axis with the current run's mapping, so that a distance lies at the
//     same x in both runs (without a current mapping, distances as they are).
// Both at z 0.0018: over the bands, the section boundaries and the speed
// limit, under the current curves and the texts.  Nothing in the group can
// be picked: the pointer goes through to the bands and texts.

#include "plot/PlotBuilder.h"
#include "plot/PlotStyle.h"
#include "plot/Scene.h"

namespace vantrel::plot {

inline constexpr const char* kReferenceGroup = "Reference";
inline constexpr const char* kReferenceTimeSpeedName = "ReferenceTimeSpeed";
inline constexpr const char* kReferenceSpaceSpeedName = "ReferenceSpaceSpeed";

inline constexpr Rgba kReferenceColor{0.62f, 0.62f, 0.62f, 1.0f};

// Empties the group and draws the curves of `kept`; with no kept run (null)
// the group stays empty.  `current` is the run the plot shows, `extents`
// the plot's extents after its redraw, `compressed` the state of the
// compressed check box.  Returns the group.
SceneObject& DrawReferenceCurves(Scene& scene, const PlotData* kept, const PlotData& current,
                                 const PlotExtents& extents, bool compressed);

}  // namespace vantrel::plot
