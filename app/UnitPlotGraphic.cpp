// TForm2: the "Graphic" page's bindings and handlers, and the wheel zoom
// that works on every page.

#include "app/UnitPlot.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>

#include "app/GLSceneViewer.h"
#include "app/GraphicController.h"
#include "app/GraphicPage.h"
#include "app/OptionsPage.h"
#include "app/QtText.h"
#include "plot/BmpFile.h"

namespace vantrel::app {

// Connects the page's controls to the handlers below. The handlers use the graphic controller, so
// it has to exist before the user can reach a control.
void TForm2::BindGraphicEvents() {
    // The query edits filter what is typed.
    BindFilter(graphicPage_->EditSpazio(), FilterKind::Plain);
    BindFilter(graphicPage_->EditTempo(), FilterKind::Plain);
    BindClick(graphicPage_->ButtonPiuZoom(), &TForm2::ButtonPiuZoomClick);
    BindClick(graphicPage_->ButtonMenoZoom(), &TForm2::ButtonMenoZoomClick);
    BindClick(graphicPage_->ButtonFit(), &TForm2::ButtonFitClick);
    BindClick(graphicPage_->ButtonLoadExt(), &TForm2::ButtonLoadExtClick);
    connect(graphicPage_->SpeedButtonsnapshot(), &QToolButton::clicked, this, [this] { SpeedButtonsnapshotClick(); });
    // The viewer reports keys through its own signal, which is apart from the window's key
    // handling and its Esc rule.
    connect(graphicPage_->Viewer(), &GLSceneViewer::KeyDown, this,
            [this](int key, Qt::KeyboardModifiers modifiers) { GLSceneViewerKeyDown(key, modifiers); });
}

void TForm2::ButtonPiuZoomClick() {
    RunHandler(*dialogs_, [this] { graphic_->ZoomIn(); });
}

void TForm2::ButtonMenoZoomClick() {
    RunHandler(*dialogs_, [this] { graphic_->ZoomOut(); });
}

void TForm2::ButtonFitClick() {
    RunHandler(*dialogs_, [this] { graphic_->Fit(); });
}

void TForm2::FormMouseWheel(int wheelDelta) {
    RunHandler(*dialogs_, [this, wheelDelta] { graphic_->Wheel(wheelDelta); });
}

void TForm2::wheelEvent(QWheelEvent* event) {
    // Vertical turns only, 120 a notch; a horizontal turn has no delta here.
    const int delta = event->angleDelta().y();
    // A turn can only zoom once the controller exists; before that it is dropped.
    if (delta != 0 && graphic_) FormMouseWheel(delta);
    // Ignored even when it has zoomed, so the event goes on to a parent widget if there is one.
    event->ignore();
}

void TForm2::GLSceneViewerKeyDown(int key, Qt::KeyboardModifiers /*modifiers*/) {
    // The modifiers are not looked at, so Ctrl+Home fits the plot just as Home does.
    if (key == Qt::Key_Home) ButtonFitClick();
}

void TForm2::SpeedButtonsnapshotClick() {
    RunHandler(*dialogs_, [this] { SaveSnapshot(); });
}

void TForm2::SaveSnapshot() {
    // The picture is the view at the moment of the click.
    const ViewerPicture picture = graphic_->TakeSnapshot();
    const QString fileName =
        dialogs_->GetSavePictureFileName(FileFilter{QStringLiteral("Bitmaps"), QStringLiteral("*.bmp")},
                                         QStringLiteral("bmp"));
    // An empty name ends the save: the picture already taken is dropped and no file is written.
    if (fileName.isEmpty()) return;
    plot::WriteBmp32(ToStd(fileName), picture.Width, picture.Height, picture.Bgra);
}

void TForm2::ButtonLoadExtClick() {
    RunHandler(*dialogs_, [this] {
        const QString fileName = dialogs_->GetOpenCurveFileName(
            FileFilter{QStringLiteral("*.txt"), QStringLiteral("*.txt")}, QStringLiteral("txt"));
        if (fileName.isEmpty()) return;
        // Fetched after the file is chosen. Without a run this throws and the overlay is not
        // loaded.
        const CalculationRun& run = RequireRun();
        // The overlay is placed with the top speed of the last plot and the state of the
        // "compressed" box at this moment, together with the run's own times and distances. It
        // therefore belongs to the plot now shown, and a file chosen before a run has been
        // calculated has just the starting extents and empty arrays to go by.
        graphic_->LoadOverlay(ToStd(fileName), separator_, extents_.PlotSpeedMax,
                              optionsPage_->CheckBoxCompressed()->isChecked(), run.CurveTime, run.SampleSpace);
    });
}

}  // namespace vantrel::app
