#pragma once
// The chart's panels: where in the viewer each diagram is drawn and through
// which camera.
//
// With two panels (the default) the speed/distance diagram is drawn in the
// upper half of the viewer and the speed/time diagram in the lower half,
// each through a camera of its own: its own horizontal scale, its own speed
// zoom, its own pan and fit.  The scene stays one, in world units; a panel
// shows only the world rows of its own diagram (the speed/time diagram below
// world y = 1.5 × PlotSpeedMax, the speed/distance one from there up), so a
// panel panned past its diagram's edge shows nothing of the other diagram.
// In one view the single camera shows the whole scene in the whole viewer.
//
// Pixels: a viewer pixel (px, py) counts from the viewer's top-left corner;
// a panel pixel from its panel's top-left corner, which is what its camera
// reads.

#include <array>

#include "common/ChartLayout.h"
#include "plot/Camera.h"
#include "plot/Chart.h"

namespace vantrel::plot {

struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const PixelRect&) const = default;
};

// What a panel shows.
enum class PanelDiagram { Both, SpaceSpeed, TimeSpeed };

class ChartPanels {
public:
    static constexpr int kUpper = 0;  // the speed/distance diagram, or the one view
    static constexpr int kLower = 1;  // the speed/time diagram

    ChartLayout Layout() const { return layout_; }
    // Another layout keeps every camera as it is (the caller fits).
    void SetLayout(ChartLayout layout);
    // Panels drawn: 2, or 1 in one view.
    int Count() const { return layout_ == ChartLayout::TwoPanels ? 2 : 1; }

    // The viewer's size in pixels (at least 1 × 1): every panel's camera
    // takes its panel's size.  Two panels share the height, the upper one
    // taking the smaller half of an odd height.
    void SetViewport(int width, int height);
    int ViewWidth() const { return width_; }
    int ViewHeight() const { return height_; }

    // The panel's rectangle in viewer pixels; a panel that is not drawn has
    // none (all zero).
    PixelRect Rect(int panel) const;
    // The panel a viewer pixel row belongs to: rows above the lower panel
    // the upper one (also above the viewer), the others the lower one; in
    // one view always 0.  A row that is not a number belongs to panel 0.
    int PanelAt(double py) const;
    // A viewer pixel as a pixel of `panel`.
    Point2 ToPanel(int panel, double px, double py) const;
    // A pixel of `panel` as a viewer pixel.
    Point2 ToViewer(int panel, double px, double py) const;
    PanelDiagram Diagram(int panel) const;

    // The camera of `panel` (0 or 1; any other value is panel 0).  In one
    // view panel 0's camera is the view's camera.
    Camera& PanelCamera(int panel) { return cameras_[Index(panel)]; }
    const Camera& PanelCamera(int panel) const { return cameras_[Index(panel)]; }

    // The viewer pixels `panel` draws in for `geometry`: its rectangle, and
    // with two panels only the rows where its camera shows its own
    // diagram's side of world y = 1.5 × SpeedMax (none when that side is out
    // of view).  The whole rectangle without a run's speeds.
    PixelRect Clip(int panel, const ChartGeometry& geometry) const;

    // The world rectangle `panel` frames on Fit: in one view the run's
    // rectangle (RunWorldRect); the upper panel the speed/distance diagram
    // from distance 0 and speed 0 to the route's end and the run's top
    // speed, the lower one the speed/time diagram from time 0 to the run's
    // end.  All zero without a run.
    static WorldRect PanelWorldRect(const ChartGeometry& geometry, PanelDiagram diagram);
    // Fit in every panel drawn: each frames its own rectangle across its
    // width less `leftPixels` and over its height as FitRun does, keeping
    // `bottomPixels` and `topPixels` free.  Without a run nothing changes.
    void Fit(const ChartGeometry& geometry, double leftPixels, double bottomPixels, double topPixels);

private:
    static std::size_t Index(int panel) { return panel == kLower ? 1u : 0u; }

    ChartLayout layout_ = ChartLayout::TwoPanels;
    int width_ = 1;
    int height_ = 1;
    std::array<Camera, 2> cameras_{};
};

}  // namespace vantrel::plot
