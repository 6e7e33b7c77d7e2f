#pragma once
// The main window: five pages ("Graphic", "Input table", "Outputs",
// "Options", "Help"), the route and the results of the last run.  The
// window keeps the event handlers; each hands its work to the page or
// controller it belongs to.
//
// The implementation is split by page: UnitPlot.cpp holds the window's
// life cycle, its layout and the calculation run; UnitPlotGraphic.cpp,
// UnitPlotInputTable.cpp and UnitPlotOptions.cpp hold each page's event
// bindings and handlers; UnitPlotPointer.cpp the pointer over the plot and
// the readouts, UnitPlotExports.cpp the exports of the context menus.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/widgets/Dialogs.h"
#include "inputs/InputTable.h"
#include "interaction/Markers.h"
#include "interaction/PointQueries.h"
#include "interaction/Pointer.h"
#include "numtext/NumberText.h"
#include "plot/PlotStyle.h"
#include "plot/Scene.h"
#include "run/CalculationRun.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QWheelEvent;

namespace vantrel::app {

class GraphicController;
class GraphicPage;
class HelpPage;
class InputTableController;
class InputTablePage;
class InteractionController;
class OptionsPage;
class OutputsPage;
class RunController;
class SettingsController;

struct TForm2Options {
    // Decimal separator of every number shown, typed, stored or read.
    char DecimalSeparator = numtext::SystemDecimalSeparator();
    // Settings file; empty: DefaultSettingsPath().
    QString SettingsPath;
    // Message boxes and file dialogs; null: the window's own Qt dialogs.
    IDialogs* Dialogs = nullptr;
    // A run taking longer than this shows its progress.
    int ProgressAfterMs = 500;
};

class TForm2 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 770;
    static constexpr int kClientHeight = 414;
    static constexpr const char* kInputsFile = "inputs.txt";

    explicit TForm2(const TForm2Options& options = TForm2Options(), QWidget* parent = nullptr);
    ~TForm2() override;

    static QString Caption();

    // State.
    char DecimalSeparator() const { return separator_; }
    const QString& SettingsPath() const { return settingsPath_; }
    long double PlotScale() const { return plot_.PlotScale; }
    const plot::PlotAppearance& Plot() const { return plot_; }
    const plot::PlotExtents& Extents() const { return extents_; }
    int CurrentSection() const { return run_ ? run_->CurrentSection : -1; }
    // The route and the arrays of the last run; null before the route is
    // created and after the window has closed.
    const CalculationRun* Run() const { return run_.get(); }
    const interaction::Tmarkers* Markers() const { return markers_.get(); }
    // The query bar, the pointer and the readouts of the "Graphic" page.
    InteractionController* Interaction() const { return interaction_.get(); }
    // The plot viewer's context menu ("Export SVG…", "Export DXF…").
    QMenu* ViewerMenu() const { return viewerMenu_; }
    IDialogs& Dialogs() const { return *dialogs_; }

    QTabWidget* PageControl1() const { return pageControl_; }
    GraphicPage* Graphic() const { return graphicPage_; }
    // The plot: scene, camera and external curves, shown by the viewer.
    GraphicController* GraphicView() const { return graphic_.get(); }
    InputTablePage* InputTable() const { return inputPage_; }
    // The input table's model and editing operations.
    InputTableController* TableController() const { return table_.get(); }
    OutputsPage* Outputs() const { return outputsPage_; }
    OptionsPage* Options() const { return optionsPage_; }
    HelpPage* Help() const { return helpPage_; }

    // Window.
    void FormCreate();
    // Writes the settings and "inputs.txt".  False when a write failed and
    // the user chose to keep the window open.
    bool FormClose();
    void FormKeyDown(QKeyEvent* event);

    // "Graphic" page.
    void ButtonPiuZoomClick();
    void ButtonMenoZoomClick();
    void ButtonFitClick();
    // A wheel turn that no control under the pointer took, on any page.
    // Handled stays false: the event is left unaccepted.
    void FormMouseWheel(int wheelDelta);
    void GLSceneViewerKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void SpeedButtonsnapshotClick();
    void SaveSnapshot();
    void ButtonLoadExtClick();

    // "Graphic" page: the query bar, markers and the section break.  `key`
    // is the window's key code: 13 for ENTER, whatever the modifiers.
    void EditSpazioKeyDown(int key, Qt::KeyboardModifiers shift);
    void EditTempoKeyDown(int key, Qt::KeyboardModifiers shift);
    void ButtonShowClick();
    void ButtonMarkClick();
    void ButtonDeleteMarkerClick();
    void RedrawMarkers();
    void ButtonBreakClick();
    // Splits row i at time t and runs the calculation again as Start does.
    void BreakSection(int i, long double t);

    // "Graphic" page: the pointer over the plot and the readouts.  x, y are
    // pixels from the viewer's top-left corner.
    void GLSceneViewerMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x,
                                int y);
    void GLSceneViewerMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void GLSceneViewerMouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x,
                              int y);
    void ShowSectionDetails(int index, const std::string& name);
    void ShowMarker(const std::string& name);
    // The clickable captions and values of "Time" and "Distance".
    void LabellabelClick(QLabel* sender);
    void LabelValueClick(QLabel* sender);
    void LabelMouseEnter(QLabel* sender);
    void LabelMouseExit(QLabel* sender);

    // Exports from the context menus: the memos' "Save as CSV…" and the
    // viewer's "Export SVG…" and "Export DXF…".
    void MemoTimeSpeedSaveCsv();
    void MemoSpaceSpeedSaveCsv();
    void ViewerExportSvg();
    void ViewerExportDxf();
    // Opens the viewer's menu at a point of the screen.
    void ShowViewerMenu(const QPoint& globalPos);

    // "Input table" page.
    void ButtonAddNewClick();
    void ButtonChangeClick();
    void ButtonDelClick();
    void ListView1Click();
    void ListView1DragDrop(const QPoint& pos);
    void EditChange(QLineEdit* sender);
    void EditChangeRelative(QLineEdit* sender);
    // True when the key's key-down action is cancelled.
    bool EditKeyDown(QKeyEvent* event);
    void EditKmhChange();
    void EditMsChange();
    void ButtonStartClick();
    void ButtonLoadInputsClick();
    void ButtonSaveInputsClick();

    // "Options" page.
    void ButtonUpdateParameterClick();
    void EditScaleChange();
    void EditTitleChange();
    void ButtonChangeFontClick();
    void ButtonChangeFontTitleClick();
    void ButtonUpdateColorsClick();

    // Settings and inputs files.  LoadInputs/SaveInputs throw on failure.
    void LoadSettings();
    void SaveSettings();
    bool ApplyTypicalParameters();
    void LoadInputs(const QString& fileName);
    void SaveInputs(const QString& fileName);

    // The calculation run: the six steps of Start, in order.
    void RunCalculation();
    void BuildRoute();
    void BuildCurveArrays();
    void BuildSampleTable();
    void RedrawPlot();
    void ExportTimeSpeedLisp();
    void ExportSpaceSpeedLisp();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    // Event bindings: BindEvents calls one part per page.
    void BindEvents();
    void BindGraphicEvents();
    void BindPointerEvents();
    void BindExportEvents();
    // The key-downs of the query edits and the clicks and hovers of the value
    // labels; true when the event is consumed.
    bool GraphicEventFilter(QObject* watched, QEvent* event);
    // Acts on what a pointer event asks of the window.
    void ApplyPointerOutcome(const interaction::PointerOutcome& outcome);
    // The export file's name through the save dialog; empty: cancelled or
    // nothing to export yet (said so).
    QString ExportFileName(bool hasData, const QString& description, const QString& extension);
    void BindInputTableEvents();
    void BindOptionsEvents();
    // Binds the edit's change event to EditChange (Plain) or
    // EditChangeRelative (Signed).
    void BindFilter(QLineEdit* edit, FilterKind kind);
    void BindClick(QPushButton* button, void (TForm2::*handler)());
    CalculationRun& RequireRun();
    // The font buttons: the dialog starts on the last font chosen with
    // either button; the choice goes into the plot or the title font.
    void ChooseFontFor(plot::FontSlot slot);
    bool IsUnreadableInputsFile(const QString& fileName) const;
    // Runs `query` on the query bar's fields and shows them when it answers.
    void AnswerQuery(const std::function<bool(interaction::QueryFields&, CalculationRun&)>& query);
    // A click on a readout's caption (`caption`) or its value.
    void LabelClick(QLabel* sender, bool caption);
    // Frees the run, letting the memos keep what they show.
    void DiscardRun();

    char separator_;
    int progressAfterMs_;
    QString settingsPath_;
    std::unique_ptr<QtDialogs> ownDialogs_;
    IDialogs* dialogs_;
    std::unique_ptr<DialogMessageSink> messageSink_;

    plot::PlotAppearance plot_;
    plot::PlotExtents extents_;
    // The font dialog's own font: the last one chosen, Tahoma 8 pt at first.
    FontSettings fontDialogFont_{"Tahoma", 1, 0, 8, 0};
    std::unique_ptr<CalculationRun> run_;
    std::unique_ptr<interaction::Tmarkers> markers_;
    // "inputs.txt" as found unreadable at start (absolute path), or empty.
    QString unreadableInputs_;
    bool closed_ = false;
    // A run is under way; a close asked for meanwhile waits for its end.
    bool running_ = false;
    bool closePending_ = false;

    QTabWidget* pageControl_ = nullptr;
    GraphicPage* graphicPage_ = nullptr;
    InputTablePage* inputPage_ = nullptr;
    OutputsPage* outputsPage_ = nullptr;
    OptionsPage* optionsPage_ = nullptr;
    HelpPage* helpPage_ = nullptr;
    std::unique_ptr<GraphicController> graphic_;
    std::unique_ptr<InteractionController> interaction_;
    QMenu* viewerMenu_ = nullptr;
    std::unique_ptr<InputTableController> table_;
    std::unique_ptr<SettingsController> settings_;
    std::unique_ptr<RunController> runner_;
};

}  // namespace vantrel::app
