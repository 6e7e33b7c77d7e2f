#pragma once
// The plot as an SVG picture, written from the scene as the viewer draws it:
// white background, objects layered by z and in scene order (the same depth
// range as the camera's), heads-up texts on top.
//
// - Polygons (section bands, arrowheads) are filled polygons, opaque.
// - Lines are paths one pixel wide; a stipple other than solid becomes a
//   dash pattern of the same pixels (0x0001: one pixel in sixteen).  A node
//   that is not a finite number breaks the line there.
// - Points are circles (round styles) or squares of their size in pixels.
// - Flat texts are <text> in the scene's font for their slot (family, size
//   FontPixelSize × Scale.Y world units, bold, italic, underline, strike-out),
//   anchored at their top-left corner, in their object's colour; characters
//   the bitmap fonts do not hold (outside 32..125) are dropped as the viewer
//   drops them.
// - Heads-up texts (the title) are placed in the picture's pixels from its
//   top-left corner.
//
// The viewBox is in world units with y flipped (SVG's y grows downwards):
// world (x, y) is drawn at (x, -y).  The picture's size in pixels keeps the
// world's proportions: its longer side is SvgOptions::LongSide pixels.
//
// Given a camera (SvgOptions::View), the picture is what that camera shows:
// its viewport's size in pixels and its visible rectangle.  Its vertical
// exaggeration E stretches world y: world (x, y) is drawn at (x, -y × E), so
// x stays in world units and texts keep their proportions.  The value axes
// and the grid laid out for that camera (SvgOptions::Overlay, in its pixels)
// are drawn as the viewer draws them: the grid over the section bands and
// under the curves, the limit line and the texts; the ticks and the values
// over the scene, under the heads-up texts.

#include <functional>
#include <string>
#include <string_view>

#include "plot/Camera.h"
#include "plot/Scene.h"
#include "plot/TextMetrics.h"
#include "plot/ValueAxes.h"

namespace vantrel::plot {

struct SvgOptions {
    // The world rectangle to show.  One without width or height: everything
    // the scene draws (SceneWorldRect).  The window may pass PlotWorldRect or
    // its camera's VisibleRect.
    WorldRect Frame{};
    int LongSide = 2000;    // pixels of the picture's longer side, 16..100000
    int MarginPixels = 12;  // free pixels around the frame, up to a quarter of LongSide
    // The viewer's camera: the picture shows its view (Frame, LongSide and
    // MarginPixels are then not used).  Must outlive the call.
    const Camera* View = nullptr;
    // Value axes and grid in the camera's pixels; drawn only with a View.
    const ChartOverlay* Overlay = nullptr;
};

// The world rectangle holding everything the scene draws in world units:
// the nodes of its lines, polygons and points in the camera's depth range,
// and its flat texts measured with `metrics` (hanging down and to the right
// from their position).  All zero when nothing is drawn.
WorldRect SceneWorldRect(const Scene& scene, const ITextMetrics& metrics);
// The same with the texts' heights at `textYScale` world y per unit (a
// camera's TextYScale).
WorldRect SceneWorldRect(const Scene& scene, const ITextMetrics& metrics, double textYScale);

// The camera of a picture of the view: `view` itself when everything the
// scene draws is in its view; otherwise its view widened to take that in too,
// with `marginPixels` free around it, at the view's scales (both shrunk alike
// when a side would be longer than `maxSide` pixels).
Camera ViewTakingInScene(const Scene& scene, const ITextMetrics& metrics, const Camera& view, int marginPixels = 12,
                         int maxSide = 16384);

// The picture's size and its mapping to the world.
struct SvgFrame {
    int Width = 0, Height = 0;        // pixels
    double Left = 0.0, Top = 0.0;     // world x and (stretched) world y of the picture's top-left corner
    double UnitsPerPixel = 0.0;       // world units per pixel, both directions
    double YStretch = 1.0;            // world y is drawn times this (the camera's exaggeration)
};
SvgFrame MakeSvgFrame(const Scene& scene, const ITextMetrics& metrics, const SvgOptions& options);

// Passes the document to `out` in pieces, in order; linear in the scene's
// size.  Text metrics give the baseline of the texts.
void RenderSvg(const Scene& scene, const ITextMetrics& metrics, const SvgOptions& options,
               const std::function<void(std::string_view)>& out);

// Writes the document to `path` through a temporary file that replaces the
// old one only when complete.  Throws FileError naming the absolute path and
// the reason; the old file is then left as it was.
void WriteSvg(const Scene& scene, const ITextMetrics& metrics, const std::string& path, const SvgOptions& options = {});

}  // namespace vantrel::plot
