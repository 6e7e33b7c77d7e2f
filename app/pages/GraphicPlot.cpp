#include "app/pages/GraphicPlot.h"

#include <stdexcept>

#include "numtext/NumberText.h"
#include "plot/PlotBuilder.h"
#include "plot/ReferenceCurves.h"
#include "run/CalculationRun.h"
#include "run/RunPlot.h"

namespace vantrel::app {

GraphicPlot::GraphicPlot(GLSceneViewer& viewer) : viewer_(viewer) {
    viewer_.SetScene(&scene_);
    viewer_.SetCamera(&camera_);
}

GraphicPlot::~GraphicPlot() {
    viewer_.SetCamera(nullptr);
    viewer_.SetScene(nullptr);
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

void GraphicPlot::RedrawPlot(const RunView& run, std::int32_t currentSection, const plot::PlotAppearance& appearance,
                             plot::PlotExtents& extents, bool compressed, char separator) {
    // The builder sizes the texts from the scene's plot font.
    ShowFonts(appearance);
    plot::PlotBuilder(scene_, extents, appearance, PlotDataOf(run, currentSection), compressed, separator)
        .RedrawPlot();
    Repaint();
}

void GraphicPlot::DrawReference(const RunView* kept, const RunView& current, const plot::PlotExtents& extents,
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
    camera_.ZoomIn();
    Repaint();
}

void GraphicPlot::ZoomOut() {
    camera_.ZoomOut();
    Repaint();
}

void GraphicPlot::Wheel(int delta) {
    camera_.Wheel(delta);
    Repaint();
}

bool GraphicPlot::Fit() {
    const plot::WorldRect rect = plot::PlotWorldRect(scene_, TextMetrics());
    if (rect.Width() <= 0.0 && rect.Height() <= 0.0) return false;
    // The viewport as the viewer is now, also before its first paint.
    camera_.SetViewport(viewer_.width(), viewer_.height());
    camera_.Fit(rect);
    Repaint();
    return true;
}

ViewerPicture GraphicPlot::TakeSnapshot() {
    ViewerPicture picture = viewer_.Snapshot();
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
    overlay_.Load(fileName, separator, scene_, plotSpeedMax, compressed, curveTime, sampleSpace);
    Repaint();
}

void GraphicPlot::Repaint() { viewer_.RequestRedraw(); }

}  // namespace vantrel::app
