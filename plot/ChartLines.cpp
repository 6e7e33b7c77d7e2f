#include "plot/ChartLines.h"

#include <cmath>

#include "engine/Route.h"

namespace vantrel::plot {

namespace {

constexpr long double kBoundaryZ = 0.001L;
constexpr long double kLimitZ = 0.0015L;

void AddBoundary(Scene& scene, SceneObject& group, long double x, long double y0, long double y1) {
    SceneObject& line = scene.AddChild(group, ObjectKind::Lines);
    line.SetPickable(false);
    line.ReserveNodes(2);
    line.AddNode(x, y0, kBoundaryZ);
    line.AddNode(x, y1, kBoundaryZ);
    line.SetColor(kSectionBoundaryColor);
}

}  // namespace

SceneObject& DrawChartLines(Scene& scene, const PlotData& data, const PlotExtents& extents, bool compressed,
                            const ChartLineSwitches& switches) {
    SceneObject& group = scene.RootGroup(kChartLinesGroup);
    group.SetPickable(false);
    scene.DeleteChildren(group);
    if (data.Route == nullptr || data.Route->Count() == 0) return group;
    const Ttratte& route = *data.Route;
    const long double base = 2.0L * extents.PlotSpeedMax;
    const DistanceMapping mapping = MakeDistanceMapping(compressed, data.CurveTime, data.SampleSpace);

    if (switches.Limit) {
        SceneObject& limit = scene.AddChild(group, ObjectKind::Lines, kSpeedLimitName);
        limit.SetPickable(false);
        limit.ReserveNodes(2 * static_cast<std::size_t>(route.Count()));
        for (int i = 0; i < route.Count(); ++i) {
            const Ttratta& s = route[i];
            limit.AddNode(mapping.X(s.S0), s.Vlimit + base, kLimitZ);
            limit.AddNode(mapping.X(s.S3), s.Vlimit + base, kLimitZ);
        }
        limit.SetColor(kSpeedLimitColor);
    }

    if (switches.Boundaries) {
        SceneObject& lines = scene.AddChild(group, ObjectKind::DummyCube, kSectionBoundariesName);
        lines.SetPickable(false);
        const long double top = extents.PlotSpeedMax;
        for (int i = 0; i < route.Count(); ++i) AddBoundary(scene, lines, route[i].Ti, 0.0L, top);
        AddBoundary(scene, lines, route[route.Count() - 1].Tf, 0.0L, top);
        for (int i = 0; i < route.Count(); ++i) AddBoundary(scene, lines, mapping.X(route[i].S0), base, base + top);
        AddBoundary(scene, lines, mapping.X(route[route.Count() - 1].S3), base, base + top);
    }
    return group;
}

}  // namespace vantrel::plot
