#pragma once
// The plot of the "Graphic" page: the scene (with its groups DC, MC and
// EXT, and the chart's guide lines), the camera and the external curves,
// shown by the page's viewer with the value axes, the grid and the cursor's
// crosshair laid over it for every frame.  The page's presenter calls these
// operations; the pointer and the markers work on Scene() and Camera() too.
//
// The fonts, the title and the curve colours are held by the workspace's
// PlotAppearance alone: whenever they change the presenter hands the
// appearance here and the scene takes copies of the fonts and the title text
// (a redraw takes the fonts again first, so the scene never draws with a
// stale font).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/widgets/GLSceneViewer.h"
#include "interaction/CursorReadout.h"
#include "plot/Camera.h"
#include "plot/Chart.h"
#include "plot/ChartPanels.h"
#include "plot/ChartLines.h"
#include "plot/ExternalCurve.h"
#include "plot/LineProfile.h"
#include "plot/PlotStyle.h"
#include "plot/Scene.h"
#include "plot/TextMetrics.h"
#include "plot/ValueAxes.h"

namespace vantrel {
class Ttratte;
class Run;
}

namespace vantrel::app {

class GraphicPlot {
public:
    // The viewer shows this scene through this camera from now on (the
    // scene exists before OpenGL starts); the viewer must outlive the plot.
    explicit GraphicPlot(GLSceneViewer& viewer);
    ~GraphicPlot();
    GraphicPlot(const GraphicPlot&) = delete;
    GraphicPlot& operator=(const GraphicPlot&) = delete;

    plot::Scene& Scene() { return scene_; }
    const plot::Scene& Scene() const { return scene_; }
    // The camera of the active panel (the one the pointer is over or
    // works in); in one view the view's camera.
    plot::Camera& Camera() { return panels_.PanelCamera(active_); }
    const plot::Camera& Camera() const { return panels_.PanelCamera(active_); }
    // The panels and their cameras.
    plot::ChartPanels& Panels() { return panels_; }
    const plot::ChartPanels& Panels() const { return panels_; }
    // Two panels or one view; the viewer repaints (the caller fits).
    void SetLayout(ChartLayout layout);
    // The panel the pointer works in, and the panel under a viewer pixel
    // row made the active one; returns it.  Pointer pixels are then read as
    // pixels of that panel (PanelPixel).
    int ActivePanel() const { return active_; }
    int ActivatePanelAt(double py);
    void ActivatePanel(int panel);
    // A viewer pixel as a pixel of the active panel.
    plot::Point2 PanelPixel(double px, double py);
    plot::ExternalOverlay& Overlay() { return overlay_; }
    const plot::ExternalOverlay& Overlay() const { return overlay_; }
    GLSceneViewer& Viewer() const { return viewer_; }
    // Text sizes in the fonts the viewer draws with.
    const plot::ITextMetrics& TextMetrics() const { return viewer_.TextMetrics(); }

    // The scene takes the appearance's two fonts (the glyphs of every text
    // change at once; sizes and offsets follow at the next redraw).
    void ShowFonts(const plot::PlotAppearance& appearance);
    // The heads-up title's text.
    void ShowTitle(const std::string& title);

    // Empties DC and draws the run's bands, curves and axes, the band of
    // `currentSection` selected; `extents` only ever grows.  Then the chart's
    // guide lines (the speed limit, the section boundaries) as `lines` asks,
    // and the chart's reading of the run for the value axes, Fit and the
    // cursor.  The viewer repaints.
    void RedrawPlot(const vantrel::Run& run, std::int32_t currentSection, const plot::PlotAppearance& appearance,
                    plot::PlotExtents& extents, bool compressed, char separator, plot::ChartLineSwitches lines);
    // The sections' gradients (‰, one per section of the run drawn next;
    // none: no line profile) for the strip under the distance diagram,
    // drawn by the next RedrawPlot.
    void SetLineProfile(std::vector<long double> gradients) { gradients_ = std::move(gradients); }
    // A dynamics run's curve by regime, on or off (drawn again for `run`).
    void SetRegimeColours(bool on, const vantrel::Run* run, const plot::PlotExtents& extents);
    const plot::LineProfileStrip& LineProfile() const { return strip_; }

    // The guide lines drawn again (a switch changed), for the plot as drawn.
    void DrawChartLines(const vantrel::Run& run, const plot::PlotExtents& extents, bool compressed,
                        plot::ChartLineSwitches lines);

    // How the value axes look (unit, grid, label size, separator); the
    // viewer repaints.
    void SetAxisStyle(const plot::AxisStyle& style);
    const plot::AxisStyle& AxisStyle() const { return axisStyle_; }
    // Where the diagrams of the drawn run lie.
    const plot::ChartGeometry& Geometry() const { return geometry_; }
    // The value axes and the grid for a camera's view (no crosshair): what
    // an SVG of the view shows over the scene.
    plot::ChartOverlay ValueAxes(const plot::Camera& camera) const;

    // Draws the curves of `kept` in grey under the current run's curves
    // (plot/ReferenceCurves.h); null lets them go.  The viewer repaints.
    void DrawReference(const vantrel::Run* kept, const vantrel::Run& current, const plot::PlotExtents& extents,
                       bool compressed);

    // Zoom by an eighth of the focal length (every panel), and by the
    // wheel's delta (120 a notch; the active panel).  The viewer repaints.
    void ZoomIn();
    void ZoomOut();
    void Wheel(int delta);
    // The wheel on one axis alone in the active panel, about the pointer's
    // pixel column (time or distance axis) or row (speed axis), in the
    // active panel's pixels.
    void WheelTimeAxis(int delta, double px);
    void WheelSpeedAxis(int delta, double py);
    // Frames the drawn run: its curves across the width, both diagrams over
    // most of the height (each panel its own diagram), room left for the
    // speed values.  Without a run
    // the view stays as it is; false then.
    bool Fit();

    // The cursor readout for the pointer at pixel (px, py) of the active
    // panel (with two panels its crosshair shows in both),
    // for `route` (the run drawn): its crosshair shows from the next frame.
    const interaction::CursorReadout& ReadCursor(const vantrel::Run& run, double px, double py, char separator);
    // No readout: the crosshair goes.
    void HideCursor();
    const interaction::CursorReadout& Cursor() const { return cursor_; }

    // The picture the viewer shows, at its size.  Throws std::runtime_error
    // when OpenGL cannot draw it.
    ViewerPicture TakeSnapshot();

    // Reads an external curve file and draws both series under EXT (see
    // ExternalOverlay::Load); the viewer repaints.  Throws ConversionError
    // for a field that is not a number, with nothing drawn.
    void LoadOverlay(const std::string& fileName, char separator, long double plotSpeedMax, bool compressed,
                     std::span<const long double> curveTime, std::span<const long double> sampleSpace);

    // Repaints soon, after a change made directly to the scene or the camera.
    void Repaint();

private:
    // Before each frame: the section boundaries faded for the camera's x
    // scale, and the frame's overlay (the value axes, the grid and the
    // crosshair).
    void MakeOverlay(const plot::Camera& camera, plot::ChartOverlay& out);
    // The viewport as the viewer is now, also before its first paint.
    void SyncViewport();

    GLSceneViewer& viewer_;
    plot::Scene scene_;
    plot::ChartPanels panels_;
    int active_ = plot::ChartPanels::kUpper;
    plot::ExternalOverlay overlay_;
    plot::ChartGeometry geometry_;
    plot::AxisStyle axisStyle_;
    interaction::CursorReadout cursor_;
    double boundariesFadedAt_ = 0.0;
    std::vector<long double> gradients_;
    plot::LineProfileStrip strip_;
    bool regimeColours_ = true;  // the x scale the boundaries were faded for
};

}  // namespace vantrel::app
