/*
 * Fills two root groups of the scene with gradient bands and regime polylines, and lays out the
 * bands' value labels in a chart overlay. Each drawing function empties its group before checking
 * its input, so a call with nothing to draw clears the earlier picture. Bands and labels both take
 * their place from a LineProfileStrip; the labels match only when their strip was made from the
 * same gradients and PlotSpeedMax. The regime curves come from one forward pass over break points,
 * stretches and samples, which must all be in time order.
 */
#include "plot/LineProfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vantrel::plot {

namespace {

// The strip keeps clear of the distance axis's values and title under the
// distance diagram's zero line and stays above the panels' divide (1.5).
constexpr long double kStripZeroShare = 1.6L;  // × PlotSpeedMax
// The strip's lowest edge is 1.6 - 0.08 = 1.52 × PlotSpeedMax, just above the divide at 1.5;
// raising this share past 0.1 would cross it.
constexpr long double kStripHalfShare = 0.08L;
constexpr long double kRegimeZ = 0.025L;
// Not above kUnderGridMaxZ, so the value axes' grid is drawn over the bands.
constexpr long double kStripZ = 0.0L;
constexpr double kAxisGap = 3.0;  // pixels between a value and its tick
constexpr double kAxisTick = 4.0;

long double Finite(long double v) { return std::isfinite(v) ? v : 0.0L; }

Rgba RegimeColor(DrivingRegime regime) {
    switch (regime) {
        case DrivingRegime::Powering: return kPoweringColor;
        case DrivingRegime::Holding: return kHoldingColor;
        case DrivingRegime::Braking: return kBrakingColor;
        case DrivingRegime::Standing: break;
    }
    return kProfileZeroColor;
}

// The ‰ value as an axis writes it: whole numbers, else one decimal.
std::string PermilleText(long double value) {
    char text[48];
    const double v = static_cast<double>(value);
    if (std::fabs(v - std::round(v)) < 1e-9) std::snprintf(text, sizeof text, "%+.0f", v);
    else std::snprintf(text, sizeof text, "%+.1f", v);
    // Zero prints as "+0" or "-0"; only those two become "0", while "+0.5" has a point in third
    // place and stays.
    return text[1] == '0' && text[2] == '\0' ? std::string("0") : std::string(text);
}

// Strict comparisons: rectangles that merely share an edge do not overlap.
bool Overlaps(const OverlayText& a, const OverlayText& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

}  // namespace

LineProfileStrip MakeLineProfileStrip(long double plotSpeedMax, std::span<const long double> gradients) {
    LineProfileStrip strip;
    long double steepest = 0.0L;
    for (long double g : gradients) steepest = std::max(steepest, std::fabs(Finite(g)));
    // The negated tests also catch NaN. Returning here keeps Steepest above 0 in a shown strip,
    // which Y() divides by.
    if (!(steepest > 0.0L) || !(plotSpeedMax > 0.0L) || !std::isfinite(plotSpeedMax)) return strip;
    strip.Shown = true;
    strip.Zero = kStripZeroShare * plotSpeedMax;
    strip.HalfHeight = kStripHalfShare * plotSpeedMax;
    strip.Steepest = steepest;
    return strip;
}

SceneObject& DrawLineProfile(Scene& scene, const PlotData& data, const PlotExtents& extents, bool compressed,
                             std::span<const long double> gradients) {
    SceneObject& group = scene.RootGroup(kLineProfileGroup);
    group.SetPickable(false);
    scene.DeleteChildren(group);
    if (data.Route == nullptr || data.Route->Count() == 0) return group;
    const Ttratte& route = *data.Route;
    if (gradients.size() < static_cast<std::size_t>(route.Count())) return group;
    // Surplus gradients are cut off so that they cannot raise the steepest value and flatten the
    // bands.
    const std::span<const long double> mine = gradients.first(static_cast<std::size_t>(route.Count()));
    const LineProfileStrip strip = MakeLineProfileStrip(extents.PlotSpeedMax, mine);
    if (!strip.Shown) return group;
    const DistanceMapping mapping = MakeDistanceMapping(compressed, data.CurveTime, data.SampleSpace);
    for (int i = 0; i < route.Count(); ++i) {
        const long double g = Finite(mine[static_cast<std::size_t>(i)]);
        if (g == 0.0L) continue;
        const Ttratta& s = route[i];
        const long double x0 = mapping.X(s.S0), x1 = mapping.X(s.S3);
        SceneObject& band = scene.AddChild(group, ObjectKind::Polygon);
        band.SetPickable(false);
        band.AddNode(x0, strip.Zero, kStripZ);
        // With PlotSpeedMax 50 and a steepest gradient of 20, Zero is 80 and HalfHeight 4, so a
        // gradient of -10 ends at 80 - 0.5 × 4 = 78.
        band.AddNode(x0, strip.Y(g), kStripZ);
        band.AddNode(x1, strip.Y(g), kStripZ);
        band.AddNode(x1, strip.Zero, kStripZ);
        band.SetColor(g > 0.0L ? kUphillColor : kDownhillColor);
    }
    // Added after the bands: at equal z the later object lies on top, so the line stays visible
    // along their edges.
    SceneObject& zero = scene.AddChild(group, ObjectKind::Lines);
    zero.SetPickable(false);
    zero.AddNode(mapping.X(route[0].S0), strip.Zero, kStripZ);
    zero.AddNode(mapping.X(route[route.Count() - 1].S3), strip.Zero, kStripZ);
    zero.SetColor(kProfileZeroColor);
    return group;
}

void LayoutLineProfileAxis(const Camera& camera, const LineProfileStrip& strip, double leftPixels,
                           const ITextMetrics& metrics, ChartOverlay& out) {
    if (!strip.Shown) return;
    const double height = camera.ViewportHeight();
    const auto row = [&](long double y) { return camera.WorldToPixel(0.0, static_cast<double>(y)).Y; };
    const double top = row(strip.Top()), bottom = row(strip.Bottom());
    // Pixel rows grow downwards, so the strip's top has the smaller row.
    if (bottom < 0.0 || top > height) return;
    const double right = std::max(leftPixels, 2.0 * kAxisGap);
    // Places one text centred on row py, or drops it with its tick when it would leave the view's
    // height or cover a text already in the overlay. The order of the calls is therefore their
    // priority: in a flat strip the steepest value stays and the 0 gives way.
    const auto add = [&](const std::string& text, double py, bool tick) {
        const TextExtent e = metrics.Measure(out.Font, text);
        OverlayText t;
        t.Text = text;
        t.Width = e.Width;
        t.Height = e.Height;
        // With right = 60 and a text 20 wide, the left edge is 60 - 4 - 3 - 20 = 33.
        t.Left = tick ? std::max(0.0, right - kAxisTick - kAxisGap - e.Width) : right + kAxisGap;
        t.Top = py - e.Height / 2.0;
        t.Color = kProfileZeroColor;
        t.Role = OverlayTextRole::Title;
        if (t.Top < 0.0 || t.Top + t.Height > height) return;
        for (const OverlayText& other : out.Texts)
            if (Overlaps(t, other)) return;
        out.Texts.push_back(std::move(t));
        if (tick) out.Lines.push_back(OverlayLine{Point2{right - kAxisTick, py}, Point2{right, py}, kProfileZeroColor, false});
    };
    add(PermilleText(strip.Steepest), top, true);
    add("0", row(strip.Zero), true);
    add(PermilleText(-strip.Steepest), bottom, true);
    const TextExtent title = metrics.Measure(out.Font, "gradient (per mille)");
    add("gradient (per mille)", top - title.Height, false);
}

SceneObject& DrawRegimeCurves(Scene& scene, std::span<const RegimePoint> points,
                              std::span<const RegimeStretch> stretches, const PlotExtents& extents,
                              const DistanceMapping& mapping, bool on, RegimeSamples samples) {
    SceneObject& group = scene.RootGroup(kRegimeGroup);
    group.SetPickable(false);
    scene.DeleteChildren(group);
    if (!on || points.size() < 2 || stretches.empty()) return group;
    const long double base = 2.0L * extents.PlotSpeedMax;
    // The regime of a time: the stretch that holds it, found walking on.
    std::size_t k = 0;
    // k only moves forward, so the times asked for must not decrease. A time equal to a stretch's
    // T1 still belongs to that stretch, and times after the last stretch take its regime.
    const auto regimeAt = [&](long double t) {
        while (k + 1 < stretches.size() && stretches[k].T1 < t) ++k;
        return stretches[k].Regime;
    };
    const std::size_t sampleCount =
        std::min({samples.Space.size(), samples.Speed.size(), samples.Time.size()});
    std::size_t j = 0;  // the first sample not yet passed
    SceneObject* timeLine = nullptr;
    SceneObject* spaceLine = nullptr;
    DrivingRegime current = DrivingRegime::Standing;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const RegimePoint& a = points[i];
        const RegimePoint& b = points[i + 1];
        const DrivingRegime regime = regimeAt((a.Time + b.Time) / 2.0L);
        if (regime == DrivingRegime::Standing) {
            // Ends both lines, so that movement after a stop starts new ones even in the same
            // regime, with no segment joining across the stop.
            timeLine = spaceLine = nullptr;
            continue;
        }
        if (timeLine == nullptr || regime != current) {
            current = regime;
            // Both pointers are kept while further children are added, which relies on AddChild
            // leaving existing children where they are.
            timeLine = &scene.AddChild(group, ObjectKind::Lines);
            spaceLine = &scene.AddChild(group, ObjectKind::Lines);
            for (SceneObject* line : {timeLine, spaceLine}) {
                line->SetPickable(false);
                line->SetColor(RegimeColor(regime));
            }
            // A new line starts at the segment's first point, where the previous regime's line
            // ended, so the colours meet without a gap.
            timeLine->AddNode(a.Time, a.Speed, kRegimeZ);
            spaceLine->AddNode(mapping.X(a.Space), a.Speed + base, kRegimeZ);
        }
        timeLine->AddNode(b.Time, b.Speed, kRegimeZ);
        while (j < sampleCount && !(samples.Time[j] > a.Time)) ++j;
        // Samples at exactly a.Time or b.Time are left out because the break points supply those
        // nodes. For a segment from 10 to 20 and samples at 10, 13, 16 and 20, only 13 and 16 are
        // added; j then rests on 20, which the next segment skips.
        for (; j < sampleCount && samples.Time[j] < b.Time; ++j)
            spaceLine->AddNode(mapping.X(samples.Space[j]), samples.Speed[j] + base, kRegimeZ);
        spaceLine->AddNode(mapping.X(b.Space), b.Speed + base, kRegimeZ);
    }
    return group;
}

}  // namespace vantrel::plot
