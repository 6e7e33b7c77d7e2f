#include "app/pages/GraphicPresenter.h"

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "app/pages/GraphicPage.h"
#include "app/pages/PageBinder.h"
#include "app/pages/RunActions.h"
#include "app/widgets/Dialogs.h"
#include "app/widgets/GLSceneViewer.h"
#include "app/widgets/NumberEdits.h"
#include "app/widgets/QtText.h"
#include "app/widgets/ViewerPictureFiles.h"
#include "inputs/InputTable.h"
#include "interaction/BreakRequest.h"
#include "interaction/Markers.h"
#include "numtext/Convert.h"
#include "numtext/NumberText.h"
#include "plot/BmpFile.h"
#include "plot/SvgExport.h"
#include "run/DxfExport.h"
#include "run/Run.h"
#include "run/RunPicture.h"
#include "run/RunPlot.h"
#include "session/Session.h"

namespace vantrel::app {

GraphicPresenter::GraphicPresenter(GraphicPage& page, session::Session& session, const HandlerGuard& guard,
                                   IRunActions& window, char separator)
    : page_(page), session_(session), guard_(guard), window_(window), separator_(separator), plot_(*page.Viewer()) {
    Bind(PageBinder(*this, guard_));
    // The plot shows the session's appearance: a new scale redraws a drawn
    // route, a new title or font shows at once, and so do the chart's
    // options.  The reference controls follow the run and the kept run; the
    // kept curves are drawn again whenever the kept run changes.
    session_.OnChange([this](session::Change change) {
        switch (change) {
            case session::Change::Scale:
                plot_.SetAxisStyle(MakeAxisStyle());
                if (session_.Run().Route.Count() > 0) RedrawPlot();
                break;
            case session::Change::Title: plot_.ShowTitle(session_.Appearance().PlotTitle); break;
            case session::Change::Fonts:
                plot_.ShowFonts(session_.Appearance());
                plot_.SetAxisStyle(MakeAxisStyle());
                break;
            case session::Change::Chart: ApplyChartOptions(); break;
            case session::Change::Layout:
                // Each layout frames the run its own way.
                plot_.SetLayout(session_.Options().Layout);
                ClearCursorReadout();
                if (plot_.Geometry().HasRun) Fit();
                break;
            case session::Change::Reference:
                DrawReference();
                EnableReferenceControls();
                break;
            case session::Change::Run:
                // What the panel showed belonged to the run before.
                RefreshSectionReadouts();
                EnableReferenceControls();
                break;
            default: break;
        }
    });
    plot_.ShowFonts(session_.Appearance());
    plot_.ShowTitle(session_.Appearance().PlotTitle);
    plot_.SetAxisStyle(MakeAxisStyle());
    EnableReferenceControls();
}

GraphicPresenter::~GraphicPresenter() = default;

void GraphicPresenter::Bind(const PageBinder& binder) {
    // The controls of the window's layout reach the page through the
    // window's handlers; these are the page's own.
    binder.Click(page_.ButtonFit(), [this] { Fit(); });
    binder.On(page_.Viewer(), &GLSceneViewer::KeyDown,
              [this](int key, Qt::KeyboardModifiers /*modifiers*/) { ViewerKeyDown(key); });
    binder.Triggered(page_.ActionCopyPicture(), [this] { CopyPicture(); });
    binder.Triggered(page_.ActionExportPng(), [this] { ExportPng(); });
    binder.Triggered(page_.ActionExportSvg(), [this] { ExportSvg(); });
    binder.On(page_.Viewer(), &GLSceneViewer::ViewResized, [this] { ViewerResized(); });
    binder.Triggered(page_.ActionExportDxf(), [this] { ExportDxf(); });
    binder.Click(page_.ButtonKeepReference(), [this] { KeepReference(); });
    binder.Click(page_.ButtonClearReference(), [this] { ClearReference(); });
    binder.Triggered(page_.ActionKeepReference(), [this] { KeepReference(); });
    binder.Triggered(page_.ActionClearReference(), [this] { ClearReference(); });
    binder.On(page_.ViewerMenu(), &QMenu::aboutToShow, [this] { AddReferenceEntries(); });
    binder.On(page_.ViewerMenu(), &QMenu::aboutToHide, [this] { RemoveReferenceEntries(); });
    BindPointer(binder);
}

namespace {

// The speed limit follows its check box; the section boundaries are always
// drawn (faint), so that sections of equal limit can be told apart.
plot::ChartLineSwitches LineSwitches(const ChartSettings& chart) { return plot::ChartLineSwitches{chart.Limit, true}; }

}  // namespace

void GraphicPresenter::RedrawPlot() {
    // The extents only ever grow with the plots drawn.
    plot::PlotExtents extents = session_.Extents();
    try {
        plot_.RedrawPlot(session_.Run(), session_.CurrentSection(), session_.Appearance(), extents,
                         session_.Options().Compressed, separator_, LineSwitches(session_.Options().Chart));
    } catch (...) {
        session_.SetExtents(extents);
        throw;
    }
    session_.SetExtents(extents);
    // The kept curves lie over the new plot's base and mapping.
    DrawReference();
    // What the line said was about the run before.
    ShowOutsideRun(std::string());
    UpdateCursorReadout();
}

void GraphicPresenter::RedrawRun() {
    plot_.SetLineProfile(RunGradients());
    RedrawPlot();
    // The run is published before its selection is settled: the panel again
    // once both are.
    RefreshSectionReadouts();
    if (session_.RunShown()) Fit();
}

std::vector<long double> GraphicPresenter::RunGradients() const {
    const vantrel::Run& run = session_.Run();
    std::vector<long double> gradients = SectionGradients(run);
    if (!gradients.empty()) return gradients;
    // A run of the kinematic mode keeps no gradients: the table's, when it
    // holds the run's sections (a cell that is empty or not a number is 0).
    const InputTable& table = session_.Table();
    if (table.Count() != run.Route.Count()) return gradients;
    bool any = false;
    gradients.assign(static_cast<std::size_t>(table.Count()), 0.0L);
    const auto cell = static_cast<std::size_t>(kGradientCell);
    for (int i = 0; i < table.Count(); ++i) {
        const TableRowView row = table.Row(i);
        long double g = 0.0L;
        if (row.Cells.size() > cell && !row.Cells[cell].empty() &&
            numtext::TryParse(row.Cells[cell], separator_, g) && std::isfinite(g)) {
            gradients[static_cast<std::size_t>(i)] = g;
            any = any || g != 0.0L;
        }
    }
    if (!any) gradients.clear();
    return gradients;
}

plot::AxisStyle GraphicPresenter::MakeAxisStyle() const {
    const plot::PlotAppearance& look = session_.Appearance();
    plot::AxisStyle style;
    style.Unit = session_.Options().Chart.Unit;
    style.Grid = session_.Options().Chart.Grid;
    style.PlotScale = look.PlotScale;
    style.FontFamily = look.PlotFont.Name;
    style.Separator = separator_;
    style.AxisColor = look.Palette.AxisColor;
    return style;
}

void GraphicPresenter::ApplyChartOptions() {
    plot_.SetAxisStyle(MakeAxisStyle());
    plot_.SetRegimeColours(session_.Options().RegimeColours, plot_.Geometry().HasRun ? &session_.Run() : nullptr,
                           session_.Extents());
    if (plot_.Geometry().HasRun)
        plot_.DrawChartLines(session_.Run(), session_.Extents(), session_.Options().Compressed,
                             LineSwitches(session_.Options().Chart));
    // The readouts in the new unit.
    UpdateCursorReadout();
    ShowSectionReadouts();
    ShowSpeedHint();
}

// ---- The run kept as a reference ---------------------------------------------------

void GraphicPresenter::KeepReference() { session_.KeepRun(); }

void GraphicPresenter::ClearReference() { session_.ClearKeptRun(); }

void GraphicPresenter::DrawReference() {
    plot_.DrawReference(session_.KeptRun().get(), session_.Run(), session_.Extents(), session_.Options().Compressed);
}

void GraphicPresenter::AddReferenceEntries() {
    RemoveReferenceEntries();
    QMenu* menu = page_.ViewerMenu();
    const bool canKeep = session_.CanKeepRun();
    const bool kept = session_.KeptRun() != nullptr;
    if (!canKeep && !kept) return;
    referenceSeparator_ = menu->addSeparator();
    if (canKeep) menu->addAction(page_.ActionKeepReference());
    if (kept) menu->addAction(page_.ActionClearReference());
}

void GraphicPresenter::RemoveReferenceEntries() {
    QMenu* menu = page_.ViewerMenu();
    menu->removeAction(page_.ActionKeepReference());
    menu->removeAction(page_.ActionClearReference());
    if (referenceSeparator_ != nullptr) {
        menu->removeAction(referenceSeparator_);
        delete referenceSeparator_;
        referenceSeparator_ = nullptr;
    }
}

void GraphicPresenter::EnableReferenceControls() {
    const bool canKeep = session_.CanKeepRun();
    const bool kept = session_.KeptRun() != nullptr;
    page_.ButtonKeepReference()->setEnabled(canKeep);
    page_.ActionKeepReference()->setEnabled(canKeep);
    page_.ButtonClearReference()->setEnabled(kept);
    page_.ActionClearReference()->setEnabled(kept);
}

// ---- The query bar ------------------------------------------------------------

interaction::QueryFields GraphicPresenter::ReadFields() const {
    interaction::QueryFields fields;
    fields.Distance = ToStd(page_.EditSpazio()->text());
    fields.Time = ToStd(page_.EditTempo()->text());
    fields.Speed = ToStd(page_.StaticTextVelocita()->text());
    return fields;
}

void GraphicPresenter::WriteFields(const interaction::QueryFields& fields) {
    // A new current point: the line about an earlier query goes.
    ShowOutsideRun(std::string());
    SetEditText(page_.EditSpazio(), ToQ(fields.Distance));
    SetEditText(page_.EditTempo(), ToQ(fields.Time));
    const QString speed = ToQ(fields.Speed);
    if (page_.StaticTextVelocita()->text() != speed) page_.StaticTextVelocita()->setText(speed);
    ShowSpeedHint();
}

void GraphicPresenter::ShowSpeedHint() {
    long double speed = 0.0L;
    const bool shown = numtext::TryParse(ToStd(page_.StaticTextVelocita()->text()), separator_, speed);
    page_.ShowSpeedHint(session_.Options().Chart.Unit, shown ? std::optional<long double>(speed) : std::nullopt,
                        separator_);
}

void GraphicPresenter::AnswerQuery(
    const std::function<interaction::QueryAnswer(interaction::QueryFields&, const vantrel::Run&)>& query) {
    interaction::QueryFields fields = ReadFields();
    const interaction::QueryAnswer answer = query(fields, session_.Run());
    if (answer.Hit) SelectSection(answer.Hit->Section);
    if (answer.Ran) WriteFields(fields);
}

void GraphicPresenter::SelectSection(std::int32_t section) { session_.SelectSection(section); }

namespace {

bool IsEnter(int qtKey) { return qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter; }

}  // namespace

void GraphicPresenter::AnswerFieldQuery(FieldQuery query) {
    interaction::QueryFields fields = ReadFields();
    const interaction::QueryAnswer answer = query(fields, session_.Run(), separator_);
    if (!answer.Ran) return;
    if (answer.Hit) SelectSection(answer.Hit->Section);
    // A point outside the run leaves the fields as they are.
    if (answer.Found) WriteFields(fields);
    else ShowOutsideRun(answer.OutsideRunLine);
}

void GraphicPresenter::ShowOutsideRun(const std::string& line) {
    const QString text = ToQ(line);
    if (page_.LabelOutsideRun()->text() != text) page_.LabelOutsideRun()->setText(text);
}

void GraphicPresenter::DistanceKeyDown(int qtKey) {
    if (IsEnter(qtKey)) AnswerFieldQuery(&interaction::AnswerDistanceQuery);
}

void GraphicPresenter::TimeKeyDown(int qtKey) {
    if (IsEnter(qtKey)) AnswerFieldQuery(&interaction::AnswerTimeQuery);
}

void GraphicPresenter::QueryAtTime(long double time) {
    SetEditText(page_.EditTempo(), ToQ(interaction::QueryEditText(time, separator_)));
    TimeKeyDown(Qt::Key_Return);
}

interaction::PointPlotContext GraphicPresenter::PointContext() const {
    const vantrel::Run& run = session_.Run();
    interaction::PointPlotContext context;
    context.Compressed = session_.Options().Compressed;
    context.CurveTime = &run.CurveTime;
    context.SampleSpace = &run.SampleSpace;
    context.PlotSpeedMax = session_.Extents().PlotSpeedMax;
    return context;
}

void GraphicPresenter::ShowQueryPoint() {
    if (interaction::ShowQueryPoint(plot_.Scene(), ReadFields(), PointContext(), separator_)) plot_.Repaint();
}

// ---- Markers and the section break ---------------------------------------------

void GraphicPresenter::MarkQueryPoint() {
    const interaction::QueryFields fields = ReadFields();
    bool marked = false;
    session_.ChangeMarkers([&](interaction::Tmarkers& markers) {
        marked = interaction::MarkCurrentPoint(markers, plot_.Scene(), session_.Appearance(), fields.Time,
                                               fields.Speed, fields.Distance, separator_);
    });
    if (marked) plot_.Repaint();
}

void GraphicPresenter::DeleteSelectedMarker() {
    // No marker is selected afterwards, whatever happens in the redraw.
    page_.ButtonDeleteMarker()->setVisible(false);
    session_.ChangeMarkers([&](interaction::Tmarkers& markers) {
        interaction::DeleteSelectedMarker(markers, plot_.Scene(), session_.Appearance());
    });
    plot_.Repaint();
}

void GraphicPresenter::BreakAtQueryPoint() {
    const vantrel::Run& run = session_.Run();
    const interaction::QueryFields fields = ReadFields();
    const int section = session_.CurrentSection();
    const std::optional<std::string> question = interaction::BreakQuestion(fields, section, separator_);
    if (!question) return;
    // A table edited since the run no longer holds the run's sections row
    // for row: say so before asking anything.
    if (!interaction::TableMatchesRun(run, session_.Table().Rows())) {
        guard_.Dialogs().ShowMessage(ToQ(interaction::kTableChangedMessage));
        return;
    }
    if (!guard_.Dialogs().AskYesNo(ToQ(*question))) return;
    window_.BreakSection(section, StrToFloat(fields.Time, separator_),
                         interaction::TypedDistance(fields, run, separator_));
}

// ---- The view ---------------------------------------------------------------------

void GraphicPresenter::ViewerResized() {
    if (!fitWhenShown_ || !page_.Viewer()->isVisible()) return;
    fitWhenShown_ = false;
    Fit();
}

void GraphicPresenter::ZoomIn() {
    fitWhenShown_ = false;
    plot_.ZoomIn();
    UpdateCursorReadout();
}

void GraphicPresenter::ZoomOut() {
    fitWhenShown_ = false;
    plot_.ZoomOut();
    UpdateCursorReadout();
}

void GraphicPresenter::Fit() {
    // The viewer's size counts: a hidden viewer may not have it yet.
    if (plot_.Fit() && !page_.Viewer()->isVisible()) fitWhenShown_ = true;
    UpdateCursorReadout();
}

void GraphicPresenter::ZoomByWheel(int delta) {
    fitWhenShown_ = false;
    plot_.Wheel(delta);
    UpdateCursorReadout();
}

void GraphicPresenter::ZoomByWheel(int delta, Qt::KeyboardModifiers modifiers, const QPoint& globalPos) {
    const bool timeAxis = modifiers.testFlag(Qt::ShiftModifier);
    const bool speedAxis = modifiers.testFlag(Qt::ControlModifier);
    if (timeAxis == speedAxis) {
        // Neither (or both): the plain wheel, in the panel under the pointer.
        const QPoint over = page_.Viewer()->mapFromGlobal(globalPos);
        if (page_.Viewer()->rect().contains(over)) plot_.ActivatePanelAt(over.y());
        ZoomByWheel(delta);
        return;
    }
    fitWhenShown_ = false;
    GLSceneViewer* viewer = page_.Viewer();
    QPoint at = viewer->mapFromGlobal(globalPos);
    if (!viewer->rect().contains(at)) at = viewer->rect().center();
    // The panel under the pointer zooms.
    plot_.ActivatePanelAt(at.y());
    const plot::Point2 local = plot_.PanelPixel(at.x(), at.y());
    if (timeAxis) plot_.WheelTimeAxis(delta, local.X);
    else plot_.WheelSpeedAxis(delta, local.Y);
    UpdateCursorReadout();
}

void GraphicPresenter::ViewerKeyDown(int key) {
    if (key == Qt::Key_Home) {
        Fit();
    } else if (key == Qt::Key_Menu) {
        // The menu key opens the viewer's menu under the pointer, or in the
        // middle of the view when the pointer is elsewhere.
        GLSceneViewer* viewer = page_.Viewer();
        const QPoint cursor = viewer->mapFromGlobal(QCursor::pos());
        ShowViewerMenu(viewer->mapToGlobal(viewer->rect().contains(cursor) ? cursor : viewer->rect().center()));
    }
}

void GraphicPresenter::SaveSnapshot() {
    // The picture is the view at the moment of the click.
    const ViewerPicture picture = plot_.TakeSnapshot();
    const QString fileName = guard_.Dialogs().GetSavePictureFileName(
        FileFilter{QStringLiteral("Bitmaps"), QStringLiteral("*.bmp")}, QStringLiteral("bmp"));
    if (fileName.isEmpty()) return;
    plot::WriteBmp32(ToStd(fileName), picture.Width, picture.Height, picture.Bgra);
}

void GraphicPresenter::LoadOverlay() {
    const QString fileName = guard_.Dialogs().GetOpenCurveFileName(
        FileFilter{QStringLiteral("*.txt"), QStringLiteral("*.txt")}, QStringLiteral("txt"));
    if (fileName.isEmpty()) return;
    const vantrel::Run& run = session_.Run();
    plot_.LoadOverlay(ToStd(fileName), separator_, session_.Extents().PlotSpeedMax, session_.Options().Compressed,
                      run.CurveTime, run.SampleSpace);
}

// ---- The viewer's menu ----------------------------------------------------------------

void GraphicPresenter::ShowViewerMenu(const QPoint& globalPos) { page_.ViewerMenu()->popup(globalPos); }

void GraphicPresenter::CopyPicture() { CopyPictureToClipboard(plot_.TakeSnapshot()); }

void GraphicPresenter::ExportPng() {
    // The picture is the view as it was when the menu closed.
    const ViewerPicture picture = plot_.TakeSnapshot();
    const QString fileName = guard_.Dialogs().GetSavePictureFileName(
        FileFilter{QStringLiteral("PNG pictures"), QStringLiteral("*.png")}, QStringLiteral("png"));
    if (!fileName.isEmpty()) WritePng(ToStd(fileName), picture);
}

void GraphicPresenter::ExportSvg() {
    const vantrel::Run& run = session_.Run();
    const QString fileName = AskExportFileName(guard_.Dialogs(), !run.CurveTime.empty(),
                                               QStringLiteral("SVG pictures"), QStringLiteral("svg"));
    if (fileName.isEmpty()) return;
    // The view as the viewer shows it, its size and framing: the scene with
    // its markers, external curves, guide lines, fonts and title, the value
    // axes and the grid.  What is drawn outside the view (the time axis of a
    // longer route run before, a text dragged away) stays outside.
    GLSceneViewer* viewer = page_.Viewer();
    plot_.Panels().SetViewport(viewer->width(), viewer->height());
    PlotPicture picture;
    picture.Scene = &plot_.Scene();
    picture.Metrics = &plot_.TextMetrics();
    picture.View = plot_.Camera();
    picture.Geometry = plot_.Geometry();
    picture.Style = plot_.AxisStyle();
    WritePlotPicture(picture, ToStd(fileName));
}

void GraphicPresenter::ExportDxf() {
    const vantrel::Run& run = session_.Run();
    const QString fileName = AskExportFileName(guard_.Dialogs(), !run.CurveTime.empty(),
                                               QStringLiteral("DXF drawings"), QStringLiteral("dxf"));
    if (!fileName.isEmpty()) WriteRunDxf(ToStd(fileName), run);
}

}  // namespace vantrel::app
