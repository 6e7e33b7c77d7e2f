#pragma once
// Builds the plot under DC from a computed run: one band per section on the
// speed/time diagram, the speed/time curve, the speed/distance curve above it,
// and the axes with their arrowheads, ticks and texts.
//
// World units: 1 s, 1 m or 1 m/s.  The speed/time diagram has its zero line
// at y = 0; the speed/distance diagram lies at y = speed + 2 × PlotSpeedMax,
// its x being the distance or, compressed, the distance mapped onto the run's
// total time.  z only layers the objects: bands 0, texts 0.01, the time curve,
// ticks, axes and arrowheads 0.02, the distance curve 0.002.
//
// Names: bands "T" + section index, the curves "CurveTimeSpeed" and
// "CurveSpaceSpeed", texts "X" + their 1-based position among DC's children;
// ticks, axes and arrowheads are unnamed.  Tags: bands SectionBand with the
// section's index, the curves RunCurve 0 and 1, the texts under the curve's
// points PointNumber and PointTime with the point's index, the axes' letters
// AxisLetter 0..3; ticks, axes and arrowheads none.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/Route.h"
#include "plot/Camera.h"
#include "plot/PlotStyle.h"
#include "plot/Scene.h"
#include "plot/TextMetrics.h"

namespace vantrel::plot {

// What a redraw reads (a run gives it with PlotDataOf, run/RunPlot.h).  The
// spans must stay valid while the builder is used.
struct PlotData {
    const Ttratte* Route = nullptr;  // null: no sections
    std::span<const long double> CurveTime, CurveSpeed;
    std::span<const long double> SampleSpace, SampleSpeed;
    std::int32_t CurrentSection = -1;
};

// The distance axis of the upper diagram: x = distance, or, compressed,
// x = CurveTime[last] × distance / SampleSpace[last].  Compression needs both
// last values and neither may be 0; otherwise distances are drawn as they are.
struct DistanceMapping {
    bool Compressed = false;
    long double TimeEnd = 0.0L;
    long double SpaceEnd = 0.0L;

    long double X(long double distance) const { return Compressed ? TimeEnd * distance / SpaceEnd : distance; }
};

DistanceMapping MakeDistanceMapping(bool compressedChecked, std::span<const long double> curveTime,
                                    std::span<const long double> sampleSpace);

// Line stipples of the axes and the ticks.
inline constexpr std::uint16_t kTickPattern = 0x0001;

// Arrowhead directions.
enum ArrowDirection : int { kArrowUp = 0, kArrowRight = 1, kArrowLeft = 2, kArrowDown = 3 };

class PlotBuilder {
public:
    // `extents` belongs to the window and is only ever raised by a redraw.
    // `appearance` gives the scale, the palette and the curve colours; the
    // size of the plot texts comes from the scene's plot font.  `compressed`
    // is the state of the compressed check box, `separator` the locale's
    // decimal separator for the time texts.
    PlotBuilder(Scene& scene, PlotExtents& extents, const PlotAppearance& appearance, const PlotData& data,
                bool compressed, char separator);

    // Empties DC, then draws the bands, the two curves and the axes.
    void RedrawPlot();

    void DrawSections();
    void DrawTimeSpeedCurve();
    void DrawSpaceSpeedCurve();
    void DrawAxes();

    // One band under DC, named "T" + (DC's child count − 1) and tagged as
    // the band of that section (the bands come first under DC, so that the
    // number is the section's index), with the nodes (x1, y1), (x1, y2),
    // (x2, y2), (x2, y1) at z = 0.
    SceneObject& AddSectionRect(const Rgba& color, long double x1, long double y1, long double x2, long double y2);
    // One unnamed two-node line under DC at z = 0.02.
    SceneObject& AddLine(const Rgba& color, std::uint16_t pattern, long double x1, long double y1, long double x2,
                         long double y2, bool antiAliased);
    // One unnamed triangle under DC at z = 0.02: the base point (x, y) first,
    // then the three corners of a triangle `l` long and 2 × `w` wide pointing
    // up (0), right (1), left (2) or down (any other direction).
    SceneObject& AddArrowHead(int direction, const Rgba& color, long double x, long double y, long double w,
                              long double l);
    // One text under DC named "X" + DC's child count after adding it and
    // tagged `tag`, at (x, y, 0.01): `z` is not used.  Plot font, scale
    // 0.01 × PlotScale.
    SceneObject& AddLabel(std::string_view text, const Rgba& color, long double x, long double y, long double z,
                          ObjectTag tag);

    // Plot font size in points / 100 × PlotScale: the length that sizes
    // ticks, arrowheads and text offsets.
    long double LabelUnit() const;

private:
    Scene& scene_;
    SceneObject& dc_;
    PlotExtents& extents_;
    const PlotAppearance& appearance_;
    PlotData data_;
    bool compressed_;
    char separator_;
};

// The world rectangle holding everything drawn under DC: every node of its
// lines and polygons and every text, measured with `metrics` (texts hang
// down and to the right from their position).  Texts the user dragged count
// where they are now.  All zero when DC is empty.
WorldRect PlotWorldRect(const Scene& scene, const ITextMetrics& metrics);

}  // namespace vantrel::plot
