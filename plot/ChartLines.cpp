/*
 * Draws guide lines and speed jump marks into one root group and fades boundary lines that crowd
 * together on screen. DrawChartLines empties the group and fills it again, so DrawSpeedJumpMarks,
 * which only adds, has to run after it. FadeSectionBoundaries finds the boundary lines by their
 * group's name and relies on the order and first nodes that DrawChartLines gave them. New lines
 * start in the full colour, so fading has to follow a redraw as well as a zoom.
 */
#include "plot/ChartLines.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Route.h"

namespace vantrel::plot {

namespace {

// The camera looks along -z, so a larger z lies nearer to it: limits over boundaries, jump marks
// over both.
constexpr long double kBoundaryZ = 0.001L;
constexpr long double kLimitZ = 0.0015L;
constexpr long double kSpeedJumpZ = 0.5L;

void AddBoundary(Scene& scene, SceneObject& group, long double x, long double y0, long double y1) {
    SceneObject& line = scene.AddChild(group, ObjectKind::Lines);
    line.SetPickable(false);
    line.ReserveNodes(2);
    // The lower end goes first: FadeSectionBoundaries tells the diagrams apart by the first node's
    // y.
    line.AddNode(x, y0, kBoundaryZ);
    line.AddNode(x, y1, kBoundaryZ);
    line.SetColor(kSectionBoundaryColor);
}

}  // namespace

void FadeSectionBoundaries(Scene& scene, double pixelsPerUnitX) {
    SceneObject* group = scene.FindByName(kSectionBoundariesName);
    // There is no such group while boundaries are switched off or no route is drawn.
    if (group == nullptr || !(pixelsPerUnitX > 0.0)) return;
    const auto& lines = group->Children();
    // A line's x and its diagram (its lowest y); lines of one diagram come
    // in order of x.
    const auto x = [&](std::size_t i) { return static_cast<double>(lines[i]->Nodes().front().X); };
    const auto diagram = [&](std::size_t i) { return lines[i]->Nodes().front().Y; };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]->Nodes().size() < 2) continue;
        double gap = std::numeric_limits<double>::infinity();
        // Only the lines next to this one in the list are compared. The y test keeps the last line
        // of the time diagram from being measured against the first of the distance diagram.
        if (i > 0 && lines[i - 1]->Nodes().size() >= 2 && diagram(i - 1) == diagram(i))
            gap = std::min(gap, std::fabs(x(i) - x(i - 1)));
        if (i + 1 < lines.size() && lines[i + 1]->Nodes().size() >= 2 && diagram(i + 1) == diagram(i))
            gap = std::min(gap, std::fabs(x(i + 1) - x(i)));
        const double pixels = gap * pixelsPerUnitX;
        // A gap of 5 pixels gives (5 - 2) / (8 - 2) = 0.5.
        double alpha = (pixels - kBoundaryGoneGap) / (kBoundaryClearGap - kBoundaryGoneGap);
        // A line without a neighbour has an infinite gap; the negated test would also catch a NaN.
        if (!(alpha < 1.0)) alpha = 1.0;  // also a lone line
        if (alpha < 0.0) alpha = 0.0;
        // In steps of a sixteenth: a small zoom changes no colour.
        Rgba color = kSectionBoundaryColor;
        // A gap of 4 pixels gives an alpha of 0.333, rounded to 5/16. It starts from the base
        // colour each time, so repeated calls do not add up.
        color[3] = static_cast<float>(std::round(alpha * 16.0) / 16.0);
        if (lines[i]->Color() != color) lines[i]->SetColor(color);
    }
}

SceneObject& DrawChartLines(Scene& scene, const PlotData& data, const PlotExtents& extents, bool compressed,
                            const ChartLineSwitches& switches) {
    SceneObject& group = scene.RootGroup(kChartLinesGroup);
    group.SetPickable(false);
    // Emptied before the route is checked, so that the lines and marks of an earlier run go even
    // when there is nothing new to draw.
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
            // Two nodes per section at one height, from its start to its end distance; `base`
            // lifts the limit onto the upper diagram.
            limit.AddNode(mapping.X(s.S0), s.Vlimit + base, kLimitZ);
            limit.AddNode(mapping.X(s.S3), s.Vlimit + base, kLimitZ);
        }
        limit.SetColor(kSpeedLimitColor);
    }

    if (switches.Boundaries) {
        SceneObject& lines = scene.AddChild(group, ObjectKind::DummyCube, kSectionBoundariesName);
        lines.SetPickable(false);
        const long double top = extents.PlotSpeedMax;
        // One line per section start and one for the route's end, so 3 sections give 4 lines a
        // diagram. Each diagram's lines are added in one go, from first section to last, because
        // the fading compares neighbours in this order.
        for (int i = 0; i < route.Count(); ++i) AddBoundary(scene, lines, route[i].Ti, 0.0L, top);
        AddBoundary(scene, lines, route[route.Count() - 1].Tf, 0.0L, top);
        for (int i = 0; i < route.Count(); ++i) AddBoundary(scene, lines, mapping.X(route[i].S0), base, base + top);
        AddBoundary(scene, lines, mapping.X(route[route.Count() - 1].S3), base, base + top);
    }
    return group;
}

void DrawSpeedJumpMarks(Scene& scene, const PlotData& data, const PlotExtents& extents, bool compressed,
                        std::span<const int> boundaries) {
    if (data.Route == nullptr || boundaries.empty()) return;
    const Ttratte& route = *data.Route;
    SceneObject& group = scene.RootGroup(kChartLinesGroup);
    const long double base = 2.0L * extents.PlotSpeedMax;
    const DistanceMapping mapping = MakeDistanceMapping(compressed, data.CurveTime, data.SampleSpace);
    SceneObject& marks = scene.AddChild(group, ObjectKind::Points, kSpeedJumpsName);
    marks.SetPickable(false);
    for (int i : boundaries) {
        // A jump needs a section on both sides, so the last section's index is skipped like one
        // out of range.
        if (i < 0 || i + 1 >= route.Count()) continue;
        const Ttratta& before = route[i];
        // Leaving at 20 and entering the next section at 30 puts the mark at 25, and at 25 +
        // `base` on the distance diagram.
        const long double middle = (before.Vexit + route[i + 1].Vinit) / 2;
        marks.AddNode(before.Tf, middle, kSpeedJumpZ);
        marks.AddNode(mapping.X(before.S3), middle + base, kSpeedJumpZ);
    }
    marks.SetColor(kSpeedJumpColor);
    marks.SetStyle(PointStyle::Smooth);
    marks.SetPointSize(kSpeedJumpPointSize);
}

}  // namespace vantrel::plot
