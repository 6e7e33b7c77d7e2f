/*
 * Redraws a kept run's speed/time and speed/distance curves in their own root group. The caller
 * must redraw the plot first, since the upper curve is placed with the extents that redraw leaves.
 */
#include "plot/ReferenceCurves.h"

#include <algorithm>

namespace vantrel::plot {

namespace {

constexpr long double kReferenceZ = 0.0018L;

SceneObject& AddCurve(Scene& scene, SceneObject& group, const char* name, std::int32_t index, std::size_t count) {
    SceneObject& curve = scene.AddChild(group, ObjectKind::Lines, name);
    curve.SetTag({ObjectRole::KeptCurve, index});
    // Set on each curve as well as on the group, since every object carries its own flag.
    curve.SetPickable(false);
    curve.ReserveNodes(count);
    curve.SetAntiAliased(true);
    curve.SetColor(kReferenceColor);
    return curve;
}

}  // namespace

SceneObject& DrawReferenceCurves(Scene& scene, const PlotData* kept, const PlotData& current,
                                 const PlotExtents& extents, bool compressed) {
    SceneObject& group = scene.RootGroup(kReferenceGroup);
    group.SetPickable(false);
    // Comes before the null test so that letting a run go removes its curves, and frees both fixed
    // names for the next drawing.
    scene.DeleteChildren(group);
    if (kept == nullptr) return group;

    const std::size_t timePoints = std::min(kept->CurveTime.size(), kept->CurveSpeed.size());
    SceneObject& time = AddCurve(scene, group, kReferenceTimeSpeedName, 0, timePoints);
    for (std::size_t i = 0; i < timePoints; ++i) time.AddNode(kept->CurveTime[i], kept->CurveSpeed[i], kReferenceZ);

    const long double base = 2.0L * extents.PlotSpeedMax;
    // If the current run ends at 100 s and 2000 m, a kept distance of 2500 m maps to x = 125, past
    // the current curve's end.
    const DistanceMapping mapping = MakeDistanceMapping(compressed, current.CurveTime, current.SampleSpace);
    const std::size_t spacePoints = std::min(kept->SampleSpace.size(), kept->SampleSpeed.size());
    SceneObject& space = AddCurve(scene, group, kReferenceSpaceSpeedName, 1, spacePoints);
    for (std::size_t i = 0; i < spacePoints; ++i)
        space.AddNode(mapping.X(kept->SampleSpace[i]), kept->SampleSpeed[i] + base, kReferenceZ);
    return group;
}

}  // namespace vantrel::plot
