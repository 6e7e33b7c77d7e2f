// TForm2: the "Graphic" page's bindings and handlers (the query bar, the
// markers, the section break, zoom, snapshot and overlay), and the wheel
// zoom that works on every page.  The pointer over the plot and the
// readouts are in UnitPlotPointer.cpp.

#include "app/window/UnitPlot.h"

#include <QCheckBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>

#include "app/pages/GraphicController.h"
#include "app/pages/GraphicPage.h"
#include "app/pages/InputTableController.h"
#include "app/pages/InteractionController.h"
#include "app/pages/OptionsPage.h"
#include "app/widgets/GLSceneViewer.h"
#include "app/widgets/QtText.h"
#include "interaction/BreakRequest.h"
#include "interaction/Markers.h"
#include "interaction/PointQueries.h"
#include "numtext/Convert.h"
#include "plot/BmpFile.h"

namespace vantrel::app {

void TForm2::BindGraphicEvents() {
    // The query edits filter what is typed.
    BindFilter(graphicPage_->EditSpazio(), FilterKind::Plain);
    BindFilter(graphicPage_->EditTempo(), FilterKind::Plain);
    // Their key-downs: ENTER runs the query; no key is consumed.
    graphicPage_->EditSpazio()->installEventFilter(this);
    graphicPage_->EditTempo()->installEventFilter(this);
    BindClick(graphicPage_->ButtonShow(), &TForm2::ButtonShowClick);
    BindClick(graphicPage_->ButtonMark(), &TForm2::ButtonMarkClick);
    BindClick(graphicPage_->ButtonBreak(), &TForm2::ButtonBreakClick);
    BindClick(graphicPage_->ButtonDeleteMarker(), &TForm2::ButtonDeleteMarkerClick);
    BindClick(graphicPage_->ButtonPiuZoom(), &TForm2::ButtonPiuZoomClick);
    BindClick(graphicPage_->ButtonMenoZoom(), &TForm2::ButtonMenoZoomClick);
    BindClick(graphicPage_->ButtonFit(), &TForm2::ButtonFitClick);
    BindClick(graphicPage_->ButtonLoadExt(), &TForm2::ButtonLoadExtClick);
    connect(graphicPage_->SpeedButtonsnapshot(), &QToolButton::clicked, this, [this] { SpeedButtonsnapshotClick(); });
    connect(graphicPage_->Viewer(), &GLSceneViewer::KeyDown, this,
            [this](int key, Qt::KeyboardModifiers modifiers) { GLSceneViewerKeyDown(key, modifiers); });
    BindPointerEvents();
    BindExportEvents();
}

// ---- The query bar ------------------------------------------------------------

void TForm2::AnswerQuery(const std::function<bool(interaction::QueryFields&, CalculationRun&)>& query) {
    CalculationRun& run = RequireRun();
    interaction::QueryFields fields = interaction_->ReadFields();
    if (query(fields, run)) interaction_->WriteFields(fields);
}

void TForm2::EditSpazioKeyDown(int key, Qt::KeyboardModifiers /*shift*/) {
    RunHandler(*dialogs_, [this, key] {
        AnswerQuery([&](interaction::QueryFields& fields, CalculationRun& run) {
            return interaction::EditSpazioKeyDown(key, fields, run.Route, run.CurrentSection, separator_);
        });
    });
}

void TForm2::EditTempoKeyDown(int key, Qt::KeyboardModifiers /*shift*/) {
    RunHandler(*dialogs_, [this, key] {
        AnswerQuery([&](interaction::QueryFields& fields, CalculationRun& run) {
            return interaction::EditTempoKeyDown(key, fields, run.Route, run.CurrentSection, separator_);
        });
    });
}

void TForm2::ButtonShowClick() {
    RunHandler(*dialogs_, [this] {
        const CalculationRun& run = RequireRun();
        interaction::PointPlotContext context;
        context.Compressed = optionsPage_->CheckBoxCompressed()->isChecked();
        context.CurveTime = &run.CurveTime;
        context.SampleSpace = &run.SampleSpace;
        context.PlotSpeedMax = extents_.PlotSpeedMax;
        if (interaction::ButtonShowClick(graphic_->Scene(), interaction_->ReadFields(), context, separator_))
            graphic_->Repaint();
    });
}

// ---- Markers --------------------------------------------------------------------

void TForm2::ButtonMarkClick() {
    RunHandler(*dialogs_, [this] {
        if (!markers_) return;
        const interaction::QueryFields fields = interaction_->ReadFields();
        if (interaction::MarkCurrentPoint(*markers_, graphic_->Scene(), plot_, fields.Time, fields.Speed,
                                          fields.Distance, separator_))
            graphic_->Repaint();
    });
}

void TForm2::ButtonDeleteMarkerClick() {
    RunHandler(*dialogs_, [this] {
        if (!markers_) return;
        // No marker is selected afterwards, whatever happens in the redraw.
        graphicPage_->ButtonDeleteMarker()->setVisible(false);
        interaction::DeleteSelectedMarker(*markers_, graphic_->Scene(), plot_);
        graphic_->Repaint();
    });
}

void TForm2::RedrawMarkers() {
    if (!markers_) return;
    interaction::RedrawMarkers(graphic_->Scene(), plot_, *markers_);
    graphic_->Repaint();
}

// ---- The section break ------------------------------------------------------------

void TForm2::ButtonBreakClick() {
    RunHandler(*dialogs_, [this] {
        const CalculationRun& run = RequireRun();
        const interaction::QueryFields fields = interaction_->ReadFields();
        const std::optional<std::string> question =
            interaction::BreakQuestion(fields, run.CurrentSection, separator_);
        if (!question) return;
        // A table edited since the run no longer holds the run's sections
        // row for row: say so before asking anything.
        if (!interaction::TableMatchesRun(run, table_->Model().Rows())) {
            dialogs_->ShowMessage(ToQ(interaction::kTableChangedMessage));
            return;
        }
        const int section = run.CurrentSection;
        if (!dialogs_->AskYesNo(ToQ(*question))) return;
        BreakSection(section, StrToFloat(fields.Time, separator_));
    });
}

void TForm2::BreakSection(int i, long double t) {
    const interaction::BreakPlan plan = interaction::PlanBreak(RequireRun(), table_->Model().Rows(), i, t, separator_);
    if (!plan.Accepted()) {
        dialogs_->ShowMessage(ToQ(plan.Message));
        return;
    }
    // The table stays split whatever becomes of the run.
    table_->Model().SetRows(plan.Rows);
    table_->Refresh(-1);
    RunCalculation();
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
    if (delta != 0 && graphic_) FormMouseWheel(delta);
    event->ignore();
}

void TForm2::GLSceneViewerKeyDown(int key, Qt::KeyboardModifiers /*modifiers*/) {
    if (key == Qt::Key_Home) {
        ButtonFitClick();
    } else if (key == Qt::Key_Menu) {
        // The menu key opens the viewer's menu under the pointer, or in the
        // middle of the view when the pointer is elsewhere.
        GLSceneViewer* viewer = graphicPage_->Viewer();
        const QPoint cursor = viewer->mapFromGlobal(QCursor::pos());
        ShowViewerMenu(viewer->mapToGlobal(viewer->rect().contains(cursor) ? cursor : viewer->rect().center()));
    }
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
    if (fileName.isEmpty()) return;
    plot::WriteBmp32(ToStd(fileName), picture.Width, picture.Height, picture.Bgra);
}

void TForm2::ButtonLoadExtClick() {
    RunHandler(*dialogs_, [this] {
        const QString fileName = dialogs_->GetOpenCurveFileName(
            FileFilter{QStringLiteral("*.txt"), QStringLiteral("*.txt")}, QStringLiteral("txt"));
        if (fileName.isEmpty()) return;
        const CalculationRun& run = RequireRun();
        graphic_->LoadOverlay(ToStd(fileName), separator_, extents_.PlotSpeedMax,
                              optionsPage_->CheckBoxCompressed()->isChecked(), run.CurveTime, run.SampleSpace);
    });
}

}  // namespace vantrel::app
