/*
 * Keeps one plot scene, its panel cameras and the cursor readout in step with the run on display,
 * and feeds them to a viewer. Drawing calls change the scene and then ask for a repaint, and the
 * viewer calls back for the panel list and for an overlay per camera. The chart geometry stored by
 * RedrawPlot is what the overlay, the fit and the cursor reading work from, so a run has to be
 * drawn before these have something to show. Pointer work goes to the active panel, which is
 * chosen first and then used to convert viewer pixels.
 */
#include "app/pages/GraphicPlot.h"

#include <algorithm>
#include <stdexcept>

#include "numtext/NumberText.h"
#include "plot/PlotBuilder.h"
#include "plot/ReferenceCurves.h"
#include "run/Run.h"
#include "run/RunPlot.h"
#include "run/SpeedJumps.h"

namespace vantrel::app {

GraphicPlot::GraphicPlot(GLSceneViewer& viewer) : viewer_(viewer) {
    viewer_.SetScene(&scene_);
    viewer_.SetPanels([this](int width, int height) {
        // The viewport is set before the loop because the rectangles and clips read below are
        // those of the panels at this size.
        panels_.SetViewport(width, height);
        std::vector<GLSceneViewer::Panel> list;
        // Each entry points at a camera inside panels_, not at a copy. MakeOverlay relies on that
        // identity to tell the panels apart.
        for (int p = 0; p < panels_.Count(); ++p)
            list.push_back(GLSceneViewer::Panel{&panels_.PanelCamera(p), panels_.Rect(p), panels_.Clip(p, geometry_)});
        return list;
    });
    viewer_.SetOverlayMaker(
        [this](const plot::Camera& camera, plot::ChartOverlay& out) { MakeOverlay(camera, out); });
}

GraphicPlot::~GraphicPlot() {
    // The viewer holds a pointer to scene_ and two callbacks that capture this. They are withdrawn
    // here, while the members still exist, because members are destroyed only after this body
    // ends.
    viewer_.SetOverlayMaker(nullptr);
    viewer_.SetPanels(nullptr);
    viewer_.SetScene(nullptr);
}

void GraphicPlot::SyncViewport() { panels_.SetViewport(viewer_.width(), viewer_.height()); }

void GraphicPlot::SetLayout(ChartLayout layout) {
    if (panels_.Layout() == layout) return;
    panels_.SetLayout(layout);
    // The lower panel may not exist in the new layout, and Camera() indexes with active_, so the
    // choice returns to the upper one.
    active_ = plot::ChartPanels::kUpper;
    SyncViewport();
    Repaint();
}

int GraphicPlot::ActivatePanelAt(double py) {
    // The row is matched against the panels at the viewer's present height, which may have changed
    // since the last frame.
    SyncViewport();
    active_ = panels_.PanelAt(py);
    return active_;
}

void GraphicPlot::ActivatePanel(int panel) {
    // An index outside the layout falls back to the upper panel: with one panel, index 1 gives
    // kUpper.
    active_ = panel >= 0 && panel < panels_.Count() ? panel : plot::ChartPanels::kUpper;
}

plot::Point2 GraphicPlot::PanelPixel(double px, double py) {
    SyncViewport();
    return panels_.ToPanel(active_, px, py);
}

void GraphicPlot::MakeOverlay(const plot::Camera& camera, plot::ChartOverlay& out) {
    // Fading changes the shared scene, so it is redone only when the x scale differs from the last
    // one used. Two panels with different x scales therefore each trigger it in turn.
    if (camera.PixelsPerUnitX() != boundariesFadedAt_) {
        plot::FadeSectionBoundaries(scene_, camera.PixelsPerUnitX());
        boundariesFadedAt_ = camera.PixelsPerUnitX();
    }
    // This assignment replaces all of the overlay, so the profile axis and the crosshair have to
    // be added after it.
    out = plot::LayoutValueAxes(camera, geometry_, axisStyle_, TextMetrics());
    // The panel is recognised by the camera's address. A copy of the lower camera would be taken
    // for the upper one and would get the line profile axis.
    const bool lowerPanel = panels_.Count() > 1 && &camera == &panels_.PanelCamera(plot::ChartPanels::kLower);
    if (!lowerPanel)
        plot::LayoutLineProfileAxis(camera, strip_, plot::FitLeftPixels(geometry_, axisStyle_, TextMetrics()),
                                    TextMetrics(), out);
    if (!cursor_.Shown) return;
    // The crosshair stays on its point of the curve whatever the view does;
    // with two panels each shows the point on its own diagram.
    interaction::CursorReadout at = cursor_;
    // The readout's pixel belongs to the camera it was read with, so it is worked out again from
    // the world point for this one.
    at.Pixel = camera.WorldToPixel(at.World.X, at.World.Y);
    if (panels_.Count() > 1) {
        at = interaction::ReadoutOnDiagram(cursor_, camera, geometry_,
                                           lowerPanel ? interaction::ReadoutDiagram::TimeSpeed
                                                 : interaction::ReadoutDiagram::SpaceSpeed);
    }
    for (plot::OverlayLine& line : interaction::CrosshairLines(at, camera, geometry_)) out.Lines.push_back(line);
}

plot::ChartOverlay GraphicPlot::ValueAxes(const plot::Camera& camera) const {
    return plot::LayoutValueAxes(camera, geometry_, axisStyle_, TextMetrics());
}

void GraphicPlot::SetAxisStyle(const plot::AxisStyle& style) {
    axisStyle_ = style;
    Repaint();
}

void GraphicPlot::ShowFonts(const plot::PlotAppearance& appearance) {
    scene_.SetFont(plot::FontSlot::Plot, appearance.PlotFont);
    scene_.SetFont(plot::FontSlot::Title, appearance.TitleFont);
    Repaint();
}

void GraphicPlot::ShowTitle(const std::string& title) {
    scene_.Title().SetText(title);
    Repaint();
}

// The order matters. The builder may enlarge the extents, and the later drawing steps use the
// enlarged values. The regime curves need the mapping in geometry_, so they come after
// MakeChartGeometry.
void GraphicPlot::RedrawPlot(const vantrel::Run& run, std::int32_t currentSection, const plot::PlotAppearance& appearance,
                             plot::PlotExtents& extents, bool compressed, char separator,
                             plot::ChartLineSwitches lines) {
    // The builder sizes the texts from the scene's plot font.
    ShowFonts(appearance);
    const plot::PlotData data = PlotDataOf(run, currentSection);
    plot::PlotBuilder(scene_, extents, appearance, data, compressed, separator).RedrawPlot();
    plot::DrawChartLines(scene_, data, extents, compressed, lines);
    plot::DrawSpeedJumpMarks(scene_, data, extents, compressed, SpeedJumpBoundaries(run.Route));
    // Newly drawn boundaries have not been faded yet. Zero differs from a real camera scale, so
    // the next MakeOverlay fades them even if the view has not moved.
    boundariesFadedAt_ = 0.0;
    geometry_ = plot::MakeChartGeometry(data, extents, compressed);
    plot::DrawLineProfile(scene_, data, extents, compressed, gradients_);
    const auto sections = static_cast<std::size_t>(std::max(0, run.Route.Count()));
    // The strip needs a gradient for every section. With 3 sections, 5 gradients give a strip from
    // the first 3, while 2 gradients, or a route without sections, give an empty strip.
    strip_ = gradients_.size() >= sections && sections > 0
                 ? plot::MakeLineProfileStrip(extents.PlotSpeedMax, std::span(gradients_).first(sections))
                 : plot::LineProfileStrip{};
    // MakeChartGeometry has just replaced geometry_, so the profile fields are filled in again on
    // each redraw.
    geometry_.HasProfile = strip_.Shown;
    geometry_.ProfileBottom = strip_.Shown ? strip_.Bottom() : 0.0L;
    plot::DrawRegimeCurves(scene_, RegimePoints(run), RegimeStretches(run), extents, geometry_.Mapping,
                           regimeColours_, RegimeSamplesOf(run));
    // A readout of the run drawn before no longer holds.
    HideCursor();
    Repaint();
}

void GraphicPlot::SetRegimeColours(bool on, const vantrel::Run* run, const plot::PlotExtents& extents) {
    if (regimeColours_ == on) return;
    regimeColours_ = on;
    // Without a run only the flag is kept, and the next RedrawPlot passes it on.
    if (run == nullptr) return;
    plot::DrawRegimeCurves(scene_, RegimePoints(*run), RegimeStretches(*run), extents, geometry_.Mapping, on,
                           RegimeSamplesOf(*run));
    Repaint();
}

void GraphicPlot::DrawChartLines(const vantrel::Run& run, const plot::PlotExtents& extents, bool compressed,
                                 plot::ChartLineSwitches lines) {
    const plot::PlotData data = PlotDataOf(run, -1);
    plot::DrawChartLines(scene_, data, extents, compressed, lines);
    plot::DrawSpeedJumpMarks(scene_, data, extents, compressed, SpeedJumpBoundaries(run.Route));
    boundariesFadedAt_ = 0.0;
    Repaint();
}

void GraphicPlot::DrawReference(const vantrel::Run* kept, const vantrel::Run& current, const plot::PlotExtents& extents,
                                bool compressed) {
    // Nothing kept so far: the scene stays as it is, without the group.
    if (kept == nullptr && scene_.FindByName(plot::kReferenceGroup) == nullptr) return;
    const plot::PlotData now = PlotDataOf(current, -1);
    if (kept == nullptr) {
        plot::DrawReferenceCurves(scene_, nullptr, now, extents, compressed);
    } else {
        const plot::PlotData before = PlotDataOf(*kept, -1);
        plot::DrawReferenceCurves(scene_, &before, now, extents, compressed);
    }
    Repaint();
}

void GraphicPlot::ZoomIn() {
    // The buttons zoom every panel, while the wheel methods below act on the active panel's camera
    // alone.
    for (int p = 0; p < panels_.Count(); ++p) panels_.PanelCamera(p).ZoomIn();
    Repaint();
}

void GraphicPlot::ZoomOut() {
    for (int p = 0; p < panels_.Count(); ++p) panels_.PanelCamera(p).ZoomOut();
    Repaint();
}

void GraphicPlot::Wheel(int delta) {
    Camera().Wheel(delta);
    Repaint();
}

void GraphicPlot::WheelTimeAxis(int delta, double px) {
    SyncViewport();
    Camera().WheelTimeAxis(delta, px);
    Repaint();
}

void GraphicPlot::WheelSpeedAxis(int delta, double py) {
    SyncViewport();
    Camera().WheelSpeedAxis(delta, py);
    Repaint();
}

bool GraphicPlot::Fit() {
    // geometry_ has no run until one has been drawn, and the cameras are then left untouched.
    if (!geometry_.HasRun) return false;
    SyncViewport();
    const plot::ITextMetrics& metrics = TextMetrics();
    panels_.Fit(geometry_, plot::FitLeftPixels(geometry_, axisStyle_, metrics),
                plot::FitBottomPixels(axisStyle_, metrics), plot::FitTopPixels(axisStyle_, metrics));
    Repaint();
    return true;
}

const interaction::CursorReadout& GraphicPlot::ReadCursor(const vantrel::Run& run, double px, double py,
                                                          char separator) {
    SyncViewport();
    // The old state is saved before cursor_ is overwritten, so that the end of the method can tell
    // whether the crosshair appeared, went or moved. Other pointer moves cost no repaint.
    const bool wasShown = cursor_.Shown;
    const plot::Point2 was = cursor_.World;
    cursor_ = interaction::ReadCursor(Camera(), geometry_, run, px, py, axisStyle_.Unit, separator);
    // A panel reads its own diagram only (the other is not drawn there).
    const plot::PanelDiagram diagram = panels_.Diagram(active_);
    // A point found on the distance diagram while the active panel shows the time diagram is
    // dropped, and the reverse as well. A panel that shows both diagrams matches neither test and
    // keeps the readout.
    if ((diagram == plot::PanelDiagram::TimeSpeed && cursor_.Diagram != interaction::ReadoutDiagram::TimeSpeed) ||
        (diagram == plot::PanelDiagram::SpaceSpeed && cursor_.Diagram != interaction::ReadoutDiagram::SpaceSpeed))
        cursor_ = interaction::CursorReadout{};
    if (cursor_.Shown != wasShown || (cursor_.Shown && (cursor_.World.X != was.X || cursor_.World.Y != was.Y)))
        Repaint();
    return cursor_;
}

void GraphicPlot::HideCursor() {
    // Pointer code may call this repeatedly, and a cursor already hidden asks for no repaint.
    if (!cursor_.Shown) return;
    cursor_ = interaction::CursorReadout{};
    Repaint();
}

ViewerPicture GraphicPlot::TakeSnapshot() {
    ViewerPicture picture = viewer_.Snapshot();
    // A picture without width or height means that drawing failed. It becomes an exception
    // carrying the viewer's error text, if there is one, so callers never receive an empty
    // picture.
    if (picture.Width <= 0 || picture.Height <= 0) {
        const QString why = viewer_.GraphicsError();
        throw std::runtime_error("The plot cannot be drawn for a snapshot" +
                                 (why.isEmpty() ? std::string(".") : ": " + why.toStdString()));
    }
    return picture;
}

void GraphicPlot::LoadOverlay(const std::string& fileName, char separator, long double plotSpeedMax,
                                    bool compressed, std::span<const long double> curveTime,
                                    std::span<const long double> sampleSpace) {
    // If Load throws, the exception passes straight to the caller and no repaint is requested.
    overlay_.Load(fileName, separator, scene_, plotSpeedMax, compressed, curveTime, sampleSpace);
    Repaint();
}

// One operation may ask more than once: RedrawPlot does so through ShowFonts, through HideCursor
// if a cursor was shown, and at its own end.
void GraphicPlot::Repaint() { viewer_.RequestRedraw(); }

}  // namespace vantrel::app
