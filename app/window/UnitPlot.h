#pragma once
// The main window: five pages ("Graphic", "Input table", "Outputs",
// "Options", "Help") and the workspace they work on.  TForm2 keeps the
// window's life cycle (creation, closing, Esc, the wheel), the calculation
// run with its six steps, and the event handlers under their own names, each
// a one-line entry point into the presenter of the page it belongs to.  The
// presenters bind their pages' controls themselves (app/pages).

#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <utility>

#include "app/pages/PageBinder.h"
#include "app/pages/RunActions.h"
#include "app/widgets/Dialogs.h"
#include "app/pages/Workspace.h"
#include "app/window/WindowGeometry.h"
#include "common/Errors.h"
#include "numtext/NumberText.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWheelEvent;

namespace vantrel::app {

class GraphicPage;
class GraphicPlot;
class GraphicPresenter;
class HelpPage;
class HelpPresenter;
class InputTablePage;
class InputTablePresenter;
class OptionsPage;
class OptionsPresenter;
class OutputsPage;
class OutputsPresenter;
class TrainPage;
class TrainPresenter;
class RunController;

struct TForm2Options {
    // Decimal separator of every number shown, typed, stored or read.
    char DecimalSeparator = numtext::SystemDecimalSeparator();
    // Settings file; empty: DefaultSettingsPath().
    QString SettingsPath;
    // Message boxes and file dialogs; null: the window's own Qt dialogs.
    IDialogs* Dialogs = nullptr;
    // A run taking longer than this shows its progress.
    int ProgressAfterMs = 500;
    // The client size of a new window, when the settings keep none; invalid:
    // NewWindowSize() (WindowGeometry.h).  The original first size is
    // kClientWidth x kClientHeight.
    QSize NewWindowSize;
};

class TForm2 : public QWidget, public IRunActions {
    Q_OBJECT
public:
    // The window's original first size (a new window now opens larger, see
    // TForm2Options::NewWindowSize).
    static constexpr int kClientWidth = 770;
    static constexpr int kClientHeight = 414;
    static constexpr const char* kInputsFile = "inputs.txt";

    explicit TForm2(const TForm2Options& options = TForm2Options(), QWidget* parent = nullptr);
    ~TForm2() override;

    static QString Caption();

    // ---- State: the workspace.
    char DecimalSeparator() const { return separator_; }
    const QString& SettingsPath() const { return settingsPath_; }
    const Workspace& Work() const { return workspace_; }
    long double PlotScale() const { return workspace_.Appearance().PlotScale; }
    const plot::PlotAppearance& Plot() const { return workspace_.Appearance(); }
    const plot::PlotExtents& Extents() const { return workspace_.Extents(); }
    int CurrentSection() const { return workspace_.CurrentSection(); }
    // The route and the arrays of the last run; null before the route is
    // created and after the window has closed.
    const vantrel::Run* Run() const { return workspace_.Run(); }
    const interaction::Tmarkers* Markers() const { return workspace_.Markers(); }
    IDialogs& Dialogs() const { return *dialogs_; }

    // ---- The pages, and the presenter of each page (its behaviour).
    QTabWidget* PageControl1() const { return pageControl_; }
    GraphicPage* Graphic() const { return graphicPage_; }
    InputTablePage* InputTable() const { return inputPage_; }
    OutputsPage* Outputs() const { return outputsPage_; }
    OptionsPage* Options() const { return optionsPage_; }
    HelpPage* Help() const { return helpPage_; }
    TrainPage* TrainSheet() const { return trainPage_; }
    TrainPresenter* TrainLogic() const { return train_.get(); }
    GraphicPresenter* GraphicLogic() const { return graphic_.get(); }
    // The plot: scene, camera and external curves, shown by the viewer.
    GraphicPlot* GraphicView() const;
    InputTablePresenter* TableLogic() const { return table_.get(); }
    OutputsPresenter* OutputsLogic() const { return outputs_.get(); }
    OptionsPresenter* OptionsLogic() const { return options_.get(); }

    // ---- Window.
    void FormCreate();
    // Writes the settings and "inputs.txt".  False when a write failed and
    // the user chose to keep the window open.
    bool FormClose();
    void FormKeyDown(QKeyEvent* event);
    // A wheel turn that no control under the pointer took, on any page; with
    // Shift or Ctrl held it zooms one axis of the plot about `globalPos`.
    void FormMouseWheel(int wheelDelta);
    void FormMouseWheel(int wheelDelta, Qt::KeyboardModifiers shift, const QPoint& globalPos);

    // ---- "Graphic" page.
    void EditSpazioKeyDown(int key, Qt::KeyboardModifiers shift);
    void EditTempoKeyDown(int key, Qt::KeyboardModifiers shift);
    void ButtonShowClick();
    void ButtonMarkClick();
    void ButtonDeleteMarkerClick();
    void RedrawMarkers();
    void ButtonBreakClick();
    void BreakSection(int i, long double t) { BreakSection(i, t, std::nullopt); }
    void BreakSection(int i, long double t, std::optional<long double> distance) override;
    void ButtonPiuZoomClick();
    void ButtonMenoZoomClick();
    void SpeedButtonsnapshotClick();
    void ButtonLoadExtClick();
    // x, y are pixels from the viewer's top-left corner.
    void GLSceneViewerMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x,
                                int y);
    void GLSceneViewerMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void ShowSectionDetails(int index, const std::string& name);
    void ShowMarker(const std::string& name);
    void LabellabelClick(QLabel* sender);
    void LabelValueClick(QLabel* sender);
    void LabelMouseEnter(QLabel* sender);
    void LabelMouseExit(QLabel* sender);

    // ---- "Input table" page.
    void ButtonAddNewClick();
    void ButtonChangeClick();
    void ButtonDelClick();
    void ListView1Click();
    void ListView1DragDrop(const QPoint& pos);
    // The number filters of the edits of every page.
    void EditChange(QLineEdit* sender);
    void EditChangeRelative(QLineEdit* sender);
    // True when the key's key-down action is cancelled.
    bool EditKeyDown(QKeyEvent* event);
    void EditKmhChange();
    void EditMsChange();
    void ButtonStartClick();
    void ButtonLoadInputsClick();
    void ButtonSaveInputsClick();

    // ---- "Options" page.
    void ButtonUpdateParameterClick();
    void EditScaleChange();
    void EditTitleChange();
    void ButtonChangeFontClick();
    void ButtonChangeFontTitleClick();
    void ButtonUpdateColorsClick();

    // ---- Settings and inputs files.  LoadInputs/SaveInputs throw on failure;
    // LoadInputs can be undone like "Load inputs" (it asks nothing).
    void LoadSettings();
    void SaveSettings();
    bool ApplyTypicalParameters();
    void LoadInputs(const QString& fileName);
    void SaveInputs(const QString& fileName);

    // ---- The calculation run: the steps of Start, in order.  The run is
    // built apart from the workspace's (BuildRun: the route, its break
    // points, the step examined before the table is sampled); the run's two
    // AutoLISP files are written together; only then is the run published,
    // drawn and shown in the memos.  A run that fails at any step changes no
    // output.
    void RunCalculation() override;
    void RedrawPlot();
    // The published run's points in MemoTimeSpeed and MemoSpaceSpeed (their
    // files were written with the run).
    void ExportTimeSpeedLisp();
    void ExportSpaceSpeedLisp();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void BuildLayout();
    // The "Input table" page with the cell a run could not read selected.
    void ShowUnreadableCell(const TableCell& cell);
    // Runs a presenter's operation as a handler: through the guard.
    template <typename Presenter, typename Result, typename... Params, typename... Args>
    void Handle(Presenter& presenter, Result (Presenter::*operation)(Params...), Args&&... args) {
        guard_.Run([&] { (presenter.*operation)(std::forward<Args>(args)...); });
    }

    char separator_;
    int progressAfterMs_;
    QString settingsPath_;
    std::unique_ptr<QtDialogs> ownDialogs_;
    IDialogs* dialogs_;
    std::unique_ptr<DialogMessageSink> messageSink_;
    HandlerGuard guard_;
    Workspace workspace_;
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
    TrainPage* trainPage_ = nullptr;
    std::unique_ptr<GraphicPresenter> graphic_;
    std::unique_ptr<InputTablePresenter> table_;
    std::unique_ptr<OutputsPresenter> outputs_;
    std::unique_ptr<OptionsPresenter> options_;
    std::unique_ptr<HelpPresenter> help_;
    std::unique_ptr<TrainPresenter> train_;
    std::unique_ptr<RunController> runner_;
    WindowGeometry geometry_;
};

}  // namespace vantrel::app
