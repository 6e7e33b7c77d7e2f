#pragma once
// The plot of the "Graphic" page: the scene (with its groups DC, MC and
// EXT), the camera and the external curves, shown by the page's viewer.  The
// page's presenter calls these operations; the pointer and the markers work
// on Scene() and Camera() too.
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

#include "app/widgets/GLSceneViewer.h"
#include "plot/Camera.h"
#include "plot/ExternalCurve.h"
#include "plot/PlotStyle.h"
#include "plot/Scene.h"
#include "plot/TextMetrics.h"

namespace vantrel {
struct RunView;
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
    plot::Camera& Camera() { return camera_; }
    const plot::Camera& Camera() const { return camera_; }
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
    // `currentSection` selected; `extents` only ever grows.  The viewer
    // repaints.
    void RedrawPlot(const RunView& run, std::int32_t currentSection, const plot::PlotAppearance& appearance,
                    plot::PlotExtents& extents, bool compressed, char separator);

    // Draws the curves of `kept` in grey under the current run's curves
    // (plot/ReferenceCurves.h); null lets them go.  The viewer repaints.
    void DrawReference(const RunView* kept, const RunView& current, const plot::PlotExtents& extents,
                       bool compressed);

    // Zoom by an eighth of the focal length, and by the wheel's delta
    // (120 a notch).  The viewer repaints.
    void ZoomIn();
    void ZoomOut();
    void Wheel(int delta);
    // Centres the plot under DC and zooms so that it fills the view.  With
    // nothing under DC the view stays as it is; false then.
    bool Fit();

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
    GLSceneViewer& viewer_;
    plot::Scene scene_;
    plot::Camera camera_;
    plot::ExternalOverlay overlay_;
};

}  // namespace vantrel::app
