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
#include <stdexcept>

#include "app/pages/GraphicPage.h"
#include "app/pages/PageBinder.h"
#include "app/pages/RunActions.h"
#include "app/widgets/Dialogs.h"
#include "app/widgets/GLSceneViewer.h"
#include "app/widgets/NumberEdits.h"
#include "app/widgets/QtText.h"
#include "app/widgets/ViewerPictureFiles.h"
#include "app/pages/Workspace.h"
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
#include "inputs/InputTable.h"

namespace vantrel::app {

GraphicPresenter::GraphicPresenter(GraphicPage& page, Workspace& workspace, const HandlerGuard& guard,
                                   IRunActions& window, char separator)
    : page_(page), workspace_(workspace), guard_(guard), window_(window), separator_(separator), plot_(*page.Viewer()) {
    Bind(PageBinder(*this, guard_));
    // The plot shows the workspace's appearance: a new scale redraws a drawn
    // route, a new title or font shows at once, and so do the chart's options.
    workspace_.OnAppearanceChange([this](AppearanceChange change) {
        switch (change) {
            case AppearanceChange::Scale:
                plot_.SetAxisStyle(MakeAxisStyle());
                if (workspace_.Run() != nullptr && workspace_.Run()->Route.Count() > 0) RedrawPlot();
                break;
            case AppearanceChange::Title: plot_.ShowTitle(workspace_.Appearance().PlotTitle); break;
            case AppearanceChange::Fonts:
                plot_.ShowFonts(workspace_.Appearance());
                plot_.SetAxisStyle(MakeAxisStyle());
                break;
            case AppearanceChange::Chart: ApplyChartOptions(); break;
            case AppearanceChange::Layout:
                // Each layout frames the run its own way.
                plot_.SetLayout(workspace_.Options().Layout);
                ClearCursorReadout();
                if (plot_.Geometry().HasRun) Fit();
                break;
        }
    });
    plot_.SetAxisStyle(MakeAxisStyle());
    // The reference controls follow the run and the kept run; the kept
    // curves are drawn again whenever the kept run changes.
    workspace_.OnRunChange([this](RunChange change) {
        if (change == RunChange::Reference) DrawReference();
        // What the panel showed belonged to the run before.
        if (change == RunChange::Run) RefreshSectionReadouts();
        EnableReferenceControls();
    });
    EnableReferenceControls();
}

GraphicPresenter::~GraphicPresenter() = default;

void GraphicPresenter::Bind(const PageBinder& binder) {
    // The query edits filter what is typed; their key-downs come through
    // eventFilter (ENTER runs the query, no key is consumed).
    binder.Filter(page_.EditSpazio(), FilterKind::Plain);
    binder.Filter(page_.EditTempo(), FilterKind::Plain);
    page_.EditSpazio()->installEventFilter(this);
    page_.EditTempo()->installEventFilter(this);
    binder.Click(page_.ButtonShow(), [this] { ShowQueryPoint(); });
    binder.Click(page_.ButtonMark(), [this] { MarkQueryPoint(); });
    binder.Click(page_.ButtonBreak(), [this] { BreakAtQueryPoint(); });
    binder.Click(page_.ButtonDeleteMarker(), [this] { DeleteSelectedMarker(); });
    binder.Click(page_.ButtonPiuZoom(), [this] { ZoomIn(); });
    binder.Click(page_.ButtonMenoZoom(), [this] { ZoomOut(); });
    binder.Click(page_.ButtonFit(), [this] { Fit(); });
    binder.Click(page_.SpeedButtonsnapshot(), [this] { SaveSnapshot(); });
    binder.Click(page_.ButtonLoadExt(), [this] { LoadOverlay(); });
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

const vantrel::Run& GraphicPresenter::RequireRun() const {
    if (workspace_.Run() == nullptr) throw std::logic_error("The route does not exist");
    return *workspace_.Run();
}

namespace {

// The speed limit follows its check box; the section boundaries are always
// drawn (faint), so that sections of equal limit can be told apart.
plot::ChartLineSwitches LineSwitches(const ChartSettings& chart) { return plot::ChartLineSwitches{chart.Limit, true}; }

}  // namespace

// Needs a run and throws without one, so a caller that may have none tests first, as the scale
// change does. It does not fit the view; RedrawRun adds that.
void GraphicPresenter::RedrawPlot() {
    plot_.RedrawPlot(RequireRun(), workspace_.CurrentSection(), workspace_.Appearance(), workspace_.Extents(),
                     workspace_.Options().Compressed, separator_, LineSwitches(workspace_.Options().Chart));
    // The kept curves lie over the new plot's base and mapping.
    DrawReference();
    // What the line said was about the run before.
    ShowOutsideRun(std::string());
    // The curves under a resting pointer have changed without a move event, so the readout is
    // worked out again, after all the drawing.
    UpdateCursorReadout();
}

void GraphicPresenter::RedrawRun() {
    plot_.SetLineProfile(RunGradients());
    RedrawPlot();
    // The run is published before its selection is settled: the panel again
    // once both are.
    RefreshSectionReadouts();
    const vantrel::Run& run = RequireRun();
    if (workspace_.FitRule().RunFinished(run.Route, workspace_.Options().Chart.FitNewRoute)) Fit();
}

std::vector<long double> GraphicPresenter::RunGradients() const {
    const vantrel::Run& run = RequireRun();
    std::vector<long double> gradients = SectionGradients(run);
    if (!gradients.empty()) return gradients;
    // A run of the kinematic mode keeps no gradients: the table's, when it
    // holds the run's sections (a cell that is empty or not a number is 0).
    const InputTable& table = workspace_.Table();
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

// The style is a snapshot of the chart options, the appearance and the separator. Nothing
// refreshes it by itself, so a change to one of these must be followed by SetAxisStyle.
plot::AxisStyle GraphicPresenter::MakeAxisStyle() const {
    const plot::PlotAppearance& look = workspace_.Appearance();
    plot::AxisStyle style;
    style.Unit = workspace_.Options().Chart.Unit;
    style.Grid = workspace_.Options().Chart.Grid;
    style.PlotScale = look.PlotScale;
    style.FontFamily = look.PlotFont.Name;
    style.Separator = separator_;
    style.AxisColor = look.Palette.AxisColor;
    return style;
}

void GraphicPresenter::ApplyChartOptions() {
    plot_.SetAxisStyle(MakeAxisStyle());
    const vantrel::Run* run = workspace_.Run();
    plot_.SetRegimeColours(workspace_.Options().RegimeColours, plot_.Geometry().HasRun ? run : nullptr,
                           workspace_.Extents());
    if (run != nullptr && plot_.Geometry().HasRun)
        plot_.DrawChartLines(*run, workspace_.Extents(), workspace_.Options().Compressed,
                             LineSwitches(workspace_.Options().Chart));
    // The readouts in the new unit.
    UpdateCursorReadout();
    ShowSectionReadouts();
    ShowSpeedHint();
}

// ---- The run kept as a reference ---------------------------------------------------

namespace {

// A run worth keeping: every section computed.
bool HasResult(const vantrel::Run* run) {
    return run != nullptr && run->ProfileComplete && run->Route.Count() > 0 && !run->CurveTime.empty();
}

}  // namespace

void GraphicPresenter::KeepReference() {
    // Without a result this does nothing and raises no error. Drawing and enabling are left to the
    // run-change callback, so they also follow when the kept run is changed from elsewhere.
    if (HasResult(workspace_.Run())) workspace_.KeepRun();
}

void GraphicPresenter::ClearReference() {
    if (workspace_.KeptRun()) workspace_.ClearKeptRun();
}

void GraphicPresenter::DrawReference() {
    const vantrel::Run* run = workspace_.Run();
    if (run == nullptr) return;
    plot_.DrawReference(workspace_.KeptRun().get(), *run, workspace_.Extents(), workspace_.Options().Compressed);
}

void GraphicPresenter::AddReferenceEntries() {
    // Taking the entries out first means a second opening without a hide in between cannot add
    // them twice.
    RemoveReferenceEntries();
    QMenu* menu = page_.ViewerMenu();
    const bool canKeep = HasResult(workspace_.Run());
    const bool kept = workspace_.KeptRun() != nullptr;
    // With nothing to keep and nothing to clear, the menu gets no separator left dangling at its
    // end.
    if (!canKeep && !kept) return;
    referenceSeparator_ = menu->addSeparator();
    if (canKeep) menu->addAction(page_.ActionKeepReference());
    if (kept) menu->addAction(page_.ActionClearReference());
}

void GraphicPresenter::RemoveReferenceEntries() {
    QMenu* menu = page_.ViewerMenu();
    // Qt ignores the removal of an action the menu does not hold, so this can run at any time. The
    // two actions belong to the page and are only taken out.
    menu->removeAction(page_.ActionKeepReference());
    menu->removeAction(page_.ActionClearReference());
    if (referenceSeparator_ != nullptr) {
        menu->removeAction(referenceSeparator_);
        // The separator is made anew at each opening. Removing it from the menu does not destroy
        // it, so without the delete one would pile up per opening; the null afterwards keeps a
        // repeated call from deleting it twice.
        delete referenceSeparator_;
        referenceSeparator_ = nullptr;
    }
}

void GraphicPresenter::EnableReferenceControls() {
    // The same two tests as in AddReferenceEntries, so the enabled controls and the entries in the
    // menu agree.
    const bool canKeep = HasResult(workspace_.Run());
    const bool kept = workspace_.KeptRun() != nullptr;
    page_.ButtonKeepReference()->setEnabled(canKeep);
    page_.ActionKeepReference()->setEnabled(canKeep);
    page_.ButtonClearReference()->setEnabled(kept);
    page_.ActionClearReference()->setEnabled(kept);
}

// ---- The query bar ------------------------------------------------------------

interaction::QueryFields GraphicPresenter::ReadFields() const {
    // The texts are taken as they stand, unparsed; the functions that receive them get the
    // separator for reading the numbers. The speed comes from a label, as it cannot be typed.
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
    page_.ShowSpeedHint(workspace_.Options().Chart.Unit, shown ? std::optional<long double>(speed) : std::nullopt,
                        separator_);
}

void GraphicPresenter::AnswerQuery(
    const std::function<interaction::QueryAnswer(interaction::QueryFields&, const vantrel::Run&)>& query) {
    const vantrel::Run& run = RequireRun();
    interaction::QueryFields fields = ReadFields();
    const interaction::QueryAnswer answer = query(fields, run);
    if (answer.Hit) SelectSection(answer.Hit->Section);
    if (answer.Ran) WriteFields(fields);
}

void GraphicPresenter::SelectSection(std::int32_t section) { workspace_.CurrentSection() = section; }

namespace {

bool IsEnter(int qtKey) { return qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter; }

}  // namespace

void GraphicPresenter::AnswerFieldQuery(FieldQuery query) {
    const vantrel::Run& run = RequireRun();
    interaction::QueryFields fields = ReadFields();
    const interaction::QueryAnswer answer = query(fields, run, separator_);
    if (!answer.Ran) return;
    if (answer.Hit) SelectSection(answer.Hit->Section);
    // A point outside the run leaves the fields as they are.
    if (answer.Found) WriteFields(fields);
    else ShowOutsideRun(answer.OutsideRunLine);
}

void GraphicPresenter::ShowOutsideRun(const std::string& line) {
    // An empty line clears the label, which is how RedrawPlot and WriteFields take an old message
    // away.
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
    // The time goes through the edit as text, so the query sees just the digits that QueryEditText
    // writes, as it would for a typed value.
    SetEditText(page_.EditTempo(), ToQ(interaction::QueryEditText(time, separator_)));
    TimeKeyDown(Qt::Key_Return);
}

interaction::PointPlotContext GraphicPresenter::PointContext() const {
    const vantrel::Run& run = RequireRun();
    interaction::PointPlotContext context;
    context.Compressed = workspace_.Options().Compressed;
    context.CurveTime = &run.CurveTime;
    context.SampleSpace = &run.SampleSpace;
    context.PlotSpeedMax = workspace_.Extents().PlotSpeedMax;
    return context;
}

void GraphicPresenter::ShowQueryPoint() {
    // Building the context throws when there is no run. The repaint is skipped when the function
    // reports that it drew nothing.
    if (interaction::ShowQueryPoint(plot_.Scene(), ReadFields(), PointContext(), separator_)) plot_.Repaint();
}

// ---- Markers and the section break ---------------------------------------------

void GraphicPresenter::MarkQueryPoint() {
    interaction::Tmarkers* markers = workspace_.Markers();
    if (markers == nullptr) return;
    const interaction::QueryFields fields = ReadFields();
    // The three field texts go in as time, speed, distance, not in the order of QueryFields. All
    // are strings, so the compiler would not catch a swap.
    if (interaction::MarkCurrentPoint(*markers, plot_.Scene(), workspace_.Appearance(), fields.Time, fields.Speed,
                                      fields.Distance, separator_))
        plot_.Repaint();
}

void GraphicPresenter::DeleteSelectedMarker() {
    interaction::Tmarkers* markers = workspace_.Markers();
    if (markers == nullptr) return;
    // No marker is selected afterwards, whatever happens in the redraw.
    page_.ButtonDeleteMarker()->setVisible(false);
    interaction::DeleteSelectedMarker(*markers, plot_.Scene(), workspace_.Appearance());
    plot_.Repaint();
}

void GraphicPresenter::RedrawMarkers() {
    const interaction::Tmarkers* markers = workspace_.Markers();
    if (markers == nullptr) return;
    interaction::RedrawMarkers(plot_.Scene(), workspace_.Appearance(), *markers);
    plot_.Repaint();
}

void GraphicPresenter::BreakAtQueryPoint() {
    const vantrel::Run& run = RequireRun();
    const interaction::QueryFields fields = ReadFields();
    const int section = workspace_.CurrentSection();
    const std::optional<std::string> question = interaction::BreakQuestion(fields, section, separator_);
    if (!question) return;
    // A table edited since the run no longer holds the run's sections row
    // for row: say so before asking anything.
    if (!interaction::TableMatchesRun(run, workspace_.Table().Rows())) {
        guard_.Dialogs().ShowMessage(ToQ(interaction::kTableChangedMessage));
        return;
    }
    if (!guard_.Dialogs().AskYesNo(ToQ(*question))) return;
    window_.BreakSection(section, StrToFloat(fields.Time, separator_),
                         interaction::TypedDistance(fields, run, separator_));
}

// ---- The view ---------------------------------------------------------------------

void GraphicPresenter::ViewerResized() {
    // An ordinary resize leaves the user's view alone; only a fit still waiting is made here, and
    // it goes on waiting while the viewer is hidden.
    if (!fitWhenShown_ || !page_.Viewer()->isVisible()) return;
    // Cleared before Fit, because Fit may set the flag again itself.
    fitWhenShown_ = false;
    Fit();
}

void GraphicPresenter::ZoomIn() {
    // The user's own zoom replaces a waiting fit; otherwise the next resize would undo it. The
    // other zoom methods do the same, and each renews the readout because another point now lies
    // under the pointer.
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
    // An empty name ends the operation: nothing is written and the picture taken above is dropped.
    if (fileName.isEmpty()) return;
    plot::WriteBmp32(ToStd(fileName), picture.Width, picture.Height, picture.Bgra);
}

void GraphicPresenter::LoadOverlay() {
    const QString fileName = guard_.Dialogs().GetOpenCurveFileName(
        FileFilter{QStringLiteral("*.txt"), QStringLiteral("*.txt")}, QStringLiteral("txt"));
    if (fileName.isEmpty()) return;
    const vantrel::Run& run = RequireRun();
    plot_.LoadOverlay(ToStd(fileName), separator_, workspace_.Extents().PlotSpeedMax, workspace_.Options().Compressed,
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
    const vantrel::Run& run = RequireRun();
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
    const vantrel::Run& run = RequireRun();
    const QString fileName = AskExportFileName(guard_.Dialogs(), !run.CurveTime.empty(),
                                               QStringLiteral("DXF drawings"), QStringLiteral("dxf"));
    if (!fileName.isEmpty()) WriteRunDxf(ToStd(fileName), run);
}

}  // namespace vantrel::app
