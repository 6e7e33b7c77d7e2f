/*
 * Fills the scene's DC group with two stacked diagrams, speed over time below and speed over
 * distance above, and measures the result. RedrawPlot empties DC and runs the four drawing steps
 * in a fixed order. The steps share PlotExtents: DrawSections raises its maxima, and the distance
 * curve and the axes then read them, so the sections must come first. Child order matters as well,
 * because band and text names are made from DC's child count. PlotWorldRect needs no builder: it
 * walks whatever hangs under DC at the time of the call.
 */
#include "plot/DrawOrder.h"
#include "plot/PlotBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/Names.h"
#include "numtext/NumberText.h"

namespace vantrel::plot {

namespace {

// Text scale per unit of PlotScale: a font pixel is a hundredth of a world unit.
constexpr long double kTextScale = 0.01L;

constexpr long double kBandZ = 0.0L;
constexpr long double kTextZ = 0.01L;
constexpr long double kTimeCurveZ = 0.02L;
// Must stay above the 0.0018 that ReferenceCurves.cpp gives a kept run's curves, or the grey curve
// would cover the current one.
constexpr long double kSpaceCurveZ = 0.002L;
constexpr long double kAxisZ = 0.02L;

}  // namespace

DistanceMapping MakeDistanceMapping(bool compressedChecked, std::span<const long double> curveTime,
                                    std::span<const long double> sampleSpace) {
    DistanceMapping m;
    // The emptiness checks guard the back() calls below, which need at least one element. The
    // default mapping returned here leaves distances unchanged. With a last time of 120 and a last
    // distance of 3000, a compressed X(1500) gives 120 × 1500 / 3000 = 60.
    if (!compressedChecked || curveTime.empty() || sampleSpace.empty()) return m;
    m.TimeEnd = curveTime.back();
    m.SpaceEnd = sampleSpace.back();
    // A run of no time or a route of no length would squash the diagram onto
    // x = 0 or divide by zero: such a diagram is drawn uncompressed.
    m.Compressed = m.TimeEnd != 0.0L && m.SpaceEnd != 0.0L;
    return m;
}

// The scene, the extents and the appearance are held by reference and must outlive the builder.
// PlotData is copied, but its route pointer and spans still refer to the caller's data.
PlotBuilder::PlotBuilder(Scene& scene, PlotExtents& extents, const PlotAppearance& appearance, const PlotData& data,
                         bool compressed, char separator)
    : scene_(scene),
      dc_(scene.DC()),
      extents_(extents),
      appearance_(appearance),
      data_(data),
      compressed_(compressed),
      separator_(separator) {}

void PlotBuilder::RedrawPlot() {
    // Drawing over old children would throw DuplicateNameError at the fixed curve names, and the
    // band numbers would no longer start at 0.
    scene_.DeleteChildren(dc_);
    DrawSections();
    DrawTimeSpeedCurve();
    DrawSpaceSpeedCurve();
    DrawAxes();
}

void PlotBuilder::DrawSections() {
    // Without a route the extents keep the values they had, and the later steps still use them.
    if (data_.Route == nullptr) return;
    const Ttratte& route = *data_.Route;
    const PlotPalette& palette = appearance_.Palette;
    for (int i = 0; i < route.Count(); ++i) {
        const Ttratta& s = route[i];
        // A CurrentSection of -1 matches no index, so no band is highlighted.
        const Rgba& color = i == data_.CurrentSection ? palette.SelectedSectionColor : palette.SectionColor;
        AddSectionRect(color, s.Ti, 0.0L, s.Tf, s.Vlimit);
        if (s.Vlimit > extents_.PlotSpeedMax) extents_.PlotSpeedMax = s.Vlimit;
        if (s.Tf > extents_.PlotTimeMax) extents_.PlotTimeMax = s.Tf;
    }
}

SceneObject& PlotBuilder::AddSectionRect(const Rgba& color, long double x1, long double y1, long double x2,
                                         long double y2) {
    // DC's child count once the band is added, minus one.
    const std::size_t section = dc_.Children().size();
    SceneObject& band = scene_.AddChild(dc_, ObjectKind::Polygon, SectionName(section));
    band.SetTag({ObjectRole::SectionBand, static_cast<std::int32_t>(section)});
    band.ReserveNodes(4);
    // The corners go round the rectangle; swapping two neighbours would make the outline cross
    // itself.
    band.AddNode(x1, y1, kBandZ);
    band.AddNode(x1, y2, kBandZ);
    band.AddNode(x2, y2, kBandZ);
    band.AddNode(x2, y1, kBandZ);
    band.SetColor(color);
    return band;
}

void PlotBuilder::DrawTimeSpeedCurve() {
    SceneObject& curve = scene_.AddChild(dc_, ObjectKind::Lines, "CurveTimeSpeed");
    curve.SetTag({ObjectRole::RunCurve, 0});
    // The two arrays have the same length; a shorter one ends the curve.
    const std::size_t n = std::min(data_.CurveTime.size(), data_.CurveSpeed.size());
    curve.ReserveNodes(n);
    for (std::size_t i = 0; i < n; ++i) curve.AddNode(data_.CurveTime[i], data_.CurveSpeed[i], kTimeCurveZ);
    curve.SetAntiAliased(true);
    curve.SetColor(appearance_.TimeSpeedColor);
}

void PlotBuilder::DrawSpaceSpeedCurve() {
    SceneObject& curve = scene_.AddChild(dc_, ObjectKind::Lines, "CurveSpaceSpeed");
    curve.SetTag({ObjectRole::RunCurve, 1});
    // Lifts the curve clear of the lower diagram. With a PlotSpeedMax of 50 the base is 100, so a
    // speed of 30 lies at y = 130 while the lower bands end at 50.
    const long double base = 2.0L * extents_.PlotSpeedMax;
    const DistanceMapping mapping = MakeDistanceMapping(compressed_, data_.CurveTime, data_.SampleSpace);
    const std::size_t n = std::min(data_.SampleSpace.size(), data_.SampleSpeed.size());
    curve.ReserveNodes(n);
    for (std::size_t i = 0; i < n; ++i)
        curve.AddNode(mapping.X(data_.SampleSpace[i]), data_.SampleSpeed[i] + base, kSpaceCurveZ);
    curve.SetAntiAliased(true);
    curve.SetColor(appearance_.SpaceSpeedColor);
}

long double PlotBuilder::LabelUnit() const {
    // Read from the scene on each call, so a changed plot font takes effect at the next redraw.
    // Size 32 at PlotScale 1 gives 0.32 world units.
    const long double size = scene_.Font(FontSlot::Plot).Size;
    return size / 100.0L * appearance_.PlotScale;
}

SceneObject& PlotBuilder::AddLine(const Rgba& color, std::uint16_t pattern, long double x1, long double y1,
                                  long double x2, long double y2, bool antiAliased) {
    SceneObject& line = scene_.AddChild(dc_, ObjectKind::Lines);
    line.ReserveNodes(2);
    line.AddNode(x1, y1, kAxisZ);
    line.AddNode(x2, y2, kAxisZ);
    line.SetAntiAliased(antiAliased);
    line.SetColor(color);
    line.SetLinePattern(pattern);
    return line;
}

SceneObject& PlotBuilder::AddArrowHead(int direction, const Rgba& color, long double x, long double y, long double w,
                                       long double l) {
    SceneObject& head = scene_.AddChild(dc_, ObjectKind::Polygon);
    head.SetColor(color);
    head.ReserveNodes(4);
    // This point lies midway between the two base corners, so the four nodes still outline a
    // triangle. Pointing up from (0, 50) with w = 0.16 and l = 0.32, the others are (0.16, 50),
    // (0, 50.32) and (-0.16, 50).
    head.AddNode(x, y, kAxisZ);
    switch (direction) {
        case kArrowUp:
            head.AddNode(x + w, y, kAxisZ);
            head.AddNode(x, y + l, kAxisZ);
            head.AddNode(x - w, y, kAxisZ);
            break;
        case kArrowRight:
            head.AddNode(x, y + w, kAxisZ);
            head.AddNode(x + l, y, kAxisZ);
            head.AddNode(x, y - w, kAxisZ);
            break;
        case kArrowLeft:
            head.AddNode(x, y + w, kAxisZ);
            head.AddNode(x - l, y, kAxisZ);
            head.AddNode(x, y - w, kAxisZ);
            break;
        default:
            head.AddNode(x + w, y, kAxisZ);
            head.AddNode(x, y - l, kAxisZ);
            head.AddNode(x - w, y, kAxisZ);
            break;
    }
    return head;
}

SceneObject& PlotBuilder::AddLabel(std::string_view text, const Rgba& color, long double x, long double y,
                                   long double /*z*/, ObjectTag tag) {
    // The count is taken before the text is added, hence the + 1. After three bands, two curves
    // and the first tick, DC has six children and the first text becomes "X7".
    SceneObject& label =
        scene_.AddChild(dc_, ObjectKind::FlatText, NumberedName('X', dc_.Children().size() + 1));
    label.SetTag(tag);
    label.SetText(std::string(text));
    label.SetPosition(x, y, kTextZ);
    label.SetColor(color);
    label.SetFont(FontSlot::Plot);
    // A new object has scale 1, so one multiplication sets the final scale; a second would
    // compound it.
    label.MultiplyScale(kTextScale * appearance_.PlotScale);
    return label;
}

void PlotBuilder::DrawAxes() {
    const long double u = LabelUnit();
    const long double base = 2.0L * extents_.PlotSpeedMax;
    const long double timeMax = extents_.PlotTimeMax;
    const long double speedMax = extents_.PlotSpeedMax;
    const Rgba& c = appearance_.Palette.AxisColor;

    // A tick, the point's number and its time for every point of the curve.
    const std::span<const long double> times = data_.CurveTime;
    // Runs over the times alone, so a point gets its tick and texts even where the speed array is
    // shorter.
    for (std::size_t i = 0; i < times.size(); ++i) {
        const long double t = times[i];
        AddLine(c, kTickPattern, t, 0.0L, t, u / 2.0L, true);
        const auto point = static_cast<std::int32_t>(i);
        // The texts hang down from their position, so both rows lie below the zero line: with u =
        // 0.32 the numbers start at y = -0.384 and the times at -0.96.
        AddLabel(NumberedName('t', i), c, t, -1.2L * u, 0.0L, {ObjectRole::PointNumber, point});
        AddLabel(numtext::FormatFixed(t, 2, separator_, 8), c, t, -3.0L * u, 0.0L, {ObjectRole::PointTime, point});
    }

    // Speed/time diagram.
    AddLine(c, kSolidPattern, 0.0L, 0.0L, timeMax + u, 0.0L, false);
    AddLine(c, kSolidPattern, 0.0L, 0.0L, 0.0L, speedMax, false);
    // The arrowhead starts where the axis line ends, at timeMax + u, and its tip reaches timeMax +
    // 2u, the x at which the letter is placed.
    AddArrowHead(kArrowRight, c, timeMax + u, 0.0L, u / 2.0L, u);
    AddArrowHead(kArrowUp, c, 0.0L, speedMax, u / 2.0L, u);
    AddLabel("t", c, timeMax + 2.0L * u, -1.2L * u, 0.0L, {ObjectRole::AxisLetter, 0});
    AddLabel("v", c, -2.0L * u, speedMax + 2.0L * u, 0.0L, {ObjectRole::AxisLetter, 1});

    // Speed/distance diagram.  Without sampled distances the distance axis
    // has no end: it is left out with its arrowhead and its letter.
    const bool hasDistances = !data_.SampleSpace.empty();
    const long double xEnd = compressed_ ? timeMax : (hasDistances ? data_.SampleSpace.back() : 0.0L);
    if (hasDistances) AddLine(c, kSolidPattern, 0.0L, base, xEnd + u, base, false);
    // The speed axis needs only the extents, so it is drawn even without sampled distances.
    AddLine(c, kSolidPattern, 0.0L, base, 0.0L, base + speedMax, false);
    if (hasDistances) AddArrowHead(kArrowRight, c, xEnd + u, base, u / 2.0L, u);
    AddArrowHead(kArrowUp, c, 0.0L, base + speedMax, u / 2.0L, u);
    if (hasDistances) AddLabel("s", c, xEnd + 2.0L * u, base - 1.2L * u, 0.0L, {ObjectRole::AxisLetter, 2});
    AddLabel("v", c, -2.0L * u, base + speedMax + 2.0L * u, 0.0L, {ObjectRole::AxisLetter, 3});
}

WorldRect PlotWorldRect(const Scene& scene, const ITextMetrics& metrics) {
    WorldBounds bounds;
    auto take = [&](double x, double y) { bounds.Take(x, y); };
    const SceneObject& dc = scene.DC();
    for (const auto& child : dc.Children()) {
        // Visits the child and everything below it, so nested objects count too; DC itself is not
        // visited.
        ForEachObject(*child, [&](const SceneObject& object) {
            for (const Vec3f& n : object.Nodes()) take(n.X, n.Y);
            if (object.Kind() == ObjectKind::FlatText) {
                // Two opposite corners are enough to widen the bounds by the whole text. Each text
                // is measured in the font of its own slot.
                const TextCorners c =
                    FlatTextCorners(object, metrics.Measure(scene.Font(object.Font()), object.Text()));
                take(c.Anchor.X, c.Anchor.Y);
                take(c.Far.X, c.Far.Y);
            }
        });
    }
    return bounds.Rect();
}

}  // namespace vantrel::plot
