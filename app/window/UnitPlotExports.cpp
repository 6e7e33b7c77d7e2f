// TForm2: the exports of the context menus.  Each "Outputs" memo saves its
// table as CSV ("Save as CSV…"); the plot viewer saves the plot as an SVG
// picture and both curves as a DXF drawing ("Export SVG…", "Export DXF…").
// The files are named through the save dialog; before a run has produced
// anything the exports say so instead of writing empty files, and a file
// that cannot be written is reported in the error box with its name and
// the reason.

#include "app/window/UnitPlot.h"

#include <QAction>
#include <QMenu>

#include "app/pages/GraphicController.h"
#include "app/pages/OutputsPage.h"
#include "app/widgets/MemoView.h"
#include "app/widgets/QtText.h"
#include "plot/SvgExport.h"
#include "run/CsvExport.h"
#include "run/DxfExport.h"

namespace vantrel::app {

namespace {

const QString kNothingToExport = QStringLiteral("Nothing to export: press Start first.");

// A new action of `owner`'s menu.
QAction* AddMenuAction(QWidget* owner, const char* name, const QString& caption) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    owner->addAction(action);
    return action;
}

}  // namespace

void TForm2::BindExportEvents() {
    // The memos add their actions to their own menu (Copy, Select All).
    connect(AddMenuAction(outputsPage_->MemoTimeSpeed(), "ActionSaveTimeSpeedCsv", QStringLiteral("Save as CSV…")),
            &QAction::triggered, this, [this] { MemoTimeSpeedSaveCsv(); });
    connect(AddMenuAction(outputsPage_->MemoSpaceSpeed(), "ActionSaveSpaceSpeedCsv", QStringLiteral("Save as CSV…")),
            &QAction::triggered, this, [this] { MemoSpaceSpeedSaveCsv(); });

    viewerMenu_ = new QMenu(this);
    viewerMenu_->setObjectName(QStringLiteral("ViewerContextMenu"));
    connect(AddMenuAction(viewerMenu_, "ActionExportSvg", QStringLiteral("Export SVG…")), &QAction::triggered, this,
            [this] { ViewerExportSvg(); });
    connect(AddMenuAction(viewerMenu_, "ActionExportDxf", QStringLiteral("Export DXF…")), &QAction::triggered, this,
            [this] { ViewerExportDxf(); });
}

void TForm2::ShowViewerMenu(const QPoint& globalPos) {
    if (viewerMenu_ != nullptr) viewerMenu_->popup(globalPos);
}

QString TForm2::ExportFileName(bool hasData, const QString& description, const QString& extension) {
    if (!hasData) {
        dialogs_->ShowMessage(kNothingToExport);
        return {};
    }
    return dialogs_->GetSaveFileName(FileFilter{description, QStringLiteral("*.") + extension}, extension);
}

void TForm2::MemoTimeSpeedSaveCsv() {
    RunHandler(*dialogs_, [this] {
        const CalculationRun& run = RequireRun();
        const QString fileName = ExportFileName(!run.CurveTime.empty(), QStringLiteral("CSV files"),
                                                QStringLiteral("csv"));
        if (!fileName.isEmpty()) WriteCurvePointsCsv(ToStd(fileName), run);
    });
}

void TForm2::MemoSpaceSpeedSaveCsv() {
    RunHandler(*dialogs_, [this] {
        const CalculationRun& run = RequireRun();
        const QString fileName = ExportFileName(!run.SampleSpace.empty(), QStringLiteral("CSV files"),
                                                QStringLiteral("csv"));
        if (!fileName.isEmpty()) WriteSampleTableCsv(ToStd(fileName), run);
    });
}

void TForm2::ViewerExportSvg() {
    RunHandler(*dialogs_, [this] {
        const CalculationRun& run = RequireRun();
        const QString fileName = ExportFileName(!run.CurveTime.empty(), QStringLiteral("SVG pictures"),
                                                QStringLiteral("svg"));
        // The scene as the viewer shows it, with its markers, external curves,
        // fonts and title, framed to everything it draws.
        if (!fileName.isEmpty())
            plot::WriteSvg(graphic_->Scene(), graphic_->TextMetrics(), ToStd(fileName), plot::SvgOptions{});
    });
}

void TForm2::ViewerExportDxf() {
    RunHandler(*dialogs_, [this] {
        const CalculationRun& run = RequireRun();
        const QString fileName = ExportFileName(!run.CurveTime.empty(), QStringLiteral("DXF drawings"),
                                                QStringLiteral("dxf"));
        if (!fileName.isEmpty()) WriteRunDxf(ToStd(fileName), run);
    });
}

}  // namespace vantrel::app
