// TForm2: the window's life cycle (creation, closing, Esc, the wheel), its
// pages and their presenters, the steps of the calculation run, and the
// handlers as entry points into the presenters.

#include "app/window/UnitPlot.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <optional>
#include <stdexcept>

#include "app/pages/GraphicPage.h"
#include "app/pages/GraphicPresenter.h"
#include "app/pages/HelpPage.h"
#include "app/pages/HelpPresenter.h"
#include "app/pages/InputTablePage.h"
#include "app/pages/InputTablePresenter.h"
#include "app/pages/OptionsPage.h"
#include "app/pages/OptionsPresenter.h"
#include "app/pages/OutputsPage.h"
#include "app/pages/OutputsPresenter.h"
#include "app/pages/SummaryPresenter.h"
#include "app/pages/TrainPage.h"
#include "app/pages/TrainPresenter.h"
#include "app/widgets/NumberEdits.h"
#include "app/widgets/Pictures.h"
#include "app/widgets/QtText.h"
#include "app/window/Launch.h"
#include "app/window/RunController.h"
#include "app/window/RunProgress.h"
#include "common/Errors.h"
#include "interaction/BreakRequest.h"

namespace vantrel::app {

QString TForm2::Caption() { return QStringLiteral("Vantrel      BETA VERSION"); }

TForm2::TForm2(const TForm2Options& options, QWidget* parent)
    : QWidget(parent),
      separator_(options.DecimalSeparator),
      progressAfterMs_(options.ProgressAfterMs),
      settingsPath_(options.SettingsPath.isEmpty() ? DefaultSettingsPath() : options.SettingsPath),
      ownDialogs_(options.Dialogs == nullptr ? std::make_unique<QtDialogs>(this) : nullptr),
      dialogs_(options.Dialogs != nullptr ? options.Dialogs : ownDialogs_.get()),
      messageSink_(std::make_unique<DialogMessageSink>(*dialogs_)),
      guard_(*dialogs_) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(Caption());
    setWindowIcon(WindowIcon());
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    // Esc reaches the window only when it has the focus itself.
    setFocusPolicy(Qt::ClickFocus);

    BuildLayout();
    graphic_ = std::make_unique<GraphicPresenter>(*graphicPage_, workspace_, guard_, *this, separator_);
    table_ = std::make_unique<InputTablePresenter>(*inputPage_, workspace_, guard_, *this, separator_);
    outputs_ = std::make_unique<OutputsPresenter>(*outputsPage_, workspace_, guard_, separator_);
    options_ = std::make_unique<OptionsPresenter>(*optionsPage_, workspace_, guard_, separator_);
    help_ = std::make_unique<HelpPresenter>(*helpPage_);
    train_ = std::make_unique<TrainPresenter>(*trainPage_, workspace_, guard_, separator_);
    runner_ = std::make_unique<RunController>(workspace_, *messageSink_, separator_);
    // Undo and redo of the table's changes from every page; in a text edit
    // the keys reach the edit first (or the presenter hands them over).
    // On the "Train" page the keys undo and redo the train's changes.
    const auto addKeys = [this](std::initializer_list<QKeySequence> keys, void (InputTablePresenter::*operation)(),
                                void (TrainPresenter::*trainOperation)()) {
        for (const QKeySequence& key : keys)
            connect(new QShortcut(key, this), &QShortcut::activated, this, [this, operation, trainOperation] {
                if (pageControl_->currentWidget() == trainPage_) Handle(*train_, trainOperation);
                else Handle(*table_, operation);
            });
    };
    addKeys({QKeySequence(Qt::CTRL | Qt::Key_Z)}, &InputTablePresenter::Undo, &TrainPresenter::Undo);
    addKeys({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
            &InputTablePresenter::Redo, &TrainPresenter::Redo);
    // A double click on a stop of the summary queries its time on the
    // "Graphic" page, which comes to the front with the answer.
    outputs_->Summary().OnStopActivated([this](long double time) {
        graphic_->QueryAtTime(time);
        pageControl_->setCurrentWidget(graphicPage_);
    });

    resize(options.NewWindowSize.isValid() ? options.NewWindowSize : NewWindowSize());
    FormCreate();
    // The size and place the settings keep, or the new size centred.
    geometry_.Restore(*this, options_->SettingsRead());
}

TForm2::~TForm2() = default;

GraphicPlot* TForm2::GraphicView() const { return &graphic_->Plot(); }

void TForm2::BuildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    graphicPage_ = new GraphicPage(pageControl_);
    graphicPage_->setObjectName(QStringLiteral("TabSheet1"));
    inputPage_ = new InputTablePage(pageControl_);
    inputPage_->setObjectName(QStringLiteral("TabSheet2"));
    trainPage_ = new TrainPage(pageControl_);
    trainPage_->setObjectName(QStringLiteral("TabSheetTrain"));
    outputsPage_ = new OutputsPage(pageControl_);
    outputsPage_->setObjectName(QStringLiteral("TabSheet5"));
    optionsPage_ = new OptionsPage(pageControl_);
    optionsPage_->setObjectName(QStringLiteral("TabSheet3"));
    helpPage_ = new HelpPage(pageControl_);
    helpPage_->setObjectName(QStringLiteral("TabSheet4"));
    pageControl_->addTab(graphicPage_, QStringLiteral("Graphic"));
    pageControl_->addTab(inputPage_, QStringLiteral("Input table"));
    pageControl_->addTab(trainPage_, QStringLiteral("Train"));
    pageControl_->addTab(outputsPage_, QStringLiteral("Outputs"));
    pageControl_->addTab(optionsPage_, QStringLiteral("Options"));
    pageControl_->addTab(helpPage_, QStringLiteral("Help"));
    pageControl_->setCurrentWidget(inputPage_);
    // The page control is a control of the window like the table: a click on
    // a tab, or on a page where it meets no control of its own, gives it the
    // focus (not the window, where Esc would close).
    pageControl_->setFocusPolicy(Qt::StrongFocus);
    pageControl_->tabBar()->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(pageControl_);
}

// ---- Window -------------------------------------------------------------

void TForm2::FormCreate() {
    workspace_.SetPlotScale(1.0L);
    workspace_.FreeRun();
    workspace_.CreateMarkers();
    workspace_.ResetPaletteAndExtents();
    LoadSettings();
    train_->StartWith({workspace_.Train().File, workspace_.Train().Use});
    try {
        // The table starts empty when the file cannot be read; the file is
        // not replaced at close without asking.
        table_->LoadStartInputs(QString::fromLatin1(kInputsFile));
    } catch (const std::exception& e) {
        dialogs_->ShowError(ToQ(e.what()));
    }
    workspace_.CreateRoute();
    workspace_.CurrentSection() = -1;
    ApplyTypicalParameters();
}

bool TForm2::FormClose() {
    if (closed_) return true;
    QStringList failures;
    // What each file gets is settled, with the user where another window
    // wrote it meanwhile, before either is written: Cancel writes nothing.
    std::optional<OptionsPresenter::SettingsSave> settings;
    try {
        settings = options_->PrepareSaveSettings(settingsPath_);
        geometry_.AddToPlan(*this, options_->SettingsRead(), settings->Disk, settings->Plan);
    } catch (const std::exception& e) {
        failures << ToQ(e.what());
    }
    if (settings && !settings->Plan.Conflicts.empty()) {
        switch (dialogs_->AskYesNoCancel(OptionsPresenter::ConflictQuestion(settingsPath_, settings->Plan))) {
            case Answer::Yes: break;
            case Answer::No: settings.reset(); break;
            case Answer::Cancel: return false;
        }
    }
    const QString inputsFile = QString::fromLatin1(kInputsFile);
    const InputTablePresenter::CloseAction inputs = table_->PrepareClose(inputsFile);
    if (inputs == InputTablePresenter::CloseAction::Cancel) return false;

    if (settings) {
        try {
            options_->SaveSettings(settingsPath_, *settings);
        } catch (const std::exception& e) {
            failures << ToQ(e.what());
        }
    }
    if (inputs == InputTablePresenter::CloseAction::Write) {
        try {
            SaveInputs(inputsFile);
        } catch (const std::exception& e) {
            failures << ToQ(e.what());
        }
    }
    if (!failures.isEmpty()) {
        dialogs_->ShowError(failures.join(QLatin1Char('\n')));
        if (!dialogs_->AskYesNo(QStringLiteral("Close without saving?"))) return false;
    }
    workspace_.FreeRun();
    workspace_.FreeMarkers();
    closed_ = true;
    return true;
}

void TForm2::closeEvent(QCloseEvent* event) {
    if (running_) {
        // The run is using the route: the window closes when the run is over.
        closePending_ = true;
        event->ignore();
        return;
    }
    bool mayClose = true;
    guard_.Run([&] { mayClose = FormClose(); });
    if (mayClose) event->accept();
    else event->ignore();
}

void TForm2::FormKeyDown(QKeyEvent* event) {
    QWidget* focused = focusWidget();
    if (event->key() == Qt::Key_Escape && (focused == nullptr || focused == this)) {
        event->accept();
        close();
        return;
    }
    event->ignore();
}

void TForm2::keyPressEvent(QKeyEvent* event) { FormKeyDown(event); }

void TForm2::FormMouseWheel(int wheelDelta) { FormMouseWheel(wheelDelta, Qt::NoModifier, QCursor::pos()); }

void TForm2::FormMouseWheel(int wheelDelta, Qt::KeyboardModifiers shift, const QPoint& globalPos) {
    guard_.Run([&] { graphic_->ZoomByWheel(wheelDelta, shift, globalPos); });
}

void TForm2::wheelEvent(QWheelEvent* event) {
    // Vertical turns only, 120 a notch; a horizontal turn has no delta here
    // (some systems turn Shift+wheel into one: it zooms the time axis).
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    int delta = event->angleDelta().y();
    if (delta == 0 && modifiers.testFlag(Qt::ShiftModifier)) delta = event->angleDelta().x();
    if (delta != 0 && graphic_) FormMouseWheel(delta, modifiers, event->globalPosition().toPoint());
    event->ignore();
}

// ---- Settings and inputs files ----------------------------------------------

void TForm2::LoadSettings() { options_->LoadSettings(settingsPath_); }

void TForm2::SaveSettings() { options_->SaveSettings(settingsPath_, options_->PrepareSaveSettings(settingsPath_)); }

bool TForm2::ApplyTypicalParameters() { return options_->ApplyTypicalParameters(); }

void TForm2::LoadInputs(const QString& fileName) { table_->LoadInputs(fileName); }

void TForm2::SaveInputs(const QString& fileName) { table_->SaveInputs(fileName); }

// ---- Calculation run --------------------------------------------------------

void TForm2::RunCalculation() {
    // One run at a time.  The progress lets paint and timer events through
    // during a long run, never the user's input.
    if (running_) return;
    running_ = true;
    RunProgress progress(this, 5, progressAfterMs_);
    runner_->SetProgress([&progress] { progress.Tick(); });
    const auto over = qScopeGuard([this] {
        runner_->SetProgress({});
        running_ = false;
        if (closePending_) {
            closePending_ = false;
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        }
    });
    // Every step of the run must succeed before anything the user sees or
    // has on disk changes: the run is built apart, its two files are written
    // together, and only then is it published, drawn and shown.  A step that
    // fails says so (a message, or an error box) and leaves the last
    // complete run everywhere.
    std::shared_ptr<const vantrel::Run> built;
    try {
        progress.Step(QStringLiteral("Computing the run"));
        built = runner_->Build();
    } catch (const CellConversionError& e) {
        ShowUnreadableCell(e.Cell());
        throw;
    } catch (const CellIndexError& e) {
        ShowUnreadableCell(e.Cell());
        throw;
    }
    if (!built->Complete()) return;  // the run ended with its message
    progress.Step(QStringLiteral("Writing \"outputTimeSpeed.lsp\" and \"outputSpaceSpeed.lsp\""));
    runner_->Write(*built);
    runner_->Publish(built);
    progress.Step(QStringLiteral("Drawing the plot"));
    RedrawPlot();
    progress.Step(QStringLiteral("Showing the speed/time points"));
    ExportTimeSpeedLisp();
    progress.Step(QStringLiteral("Showing the speed/distance table"));
    ExportSpaceSpeedLisp();
}

void TForm2::ShowUnreadableCell(const TableCell& cell) {
    pageControl_->setCurrentWidget(inputPage_);
    table_->SelectCell(cell);
}

void TForm2::RedrawPlot() { graphic_->RedrawRun(); }

void TForm2::ExportTimeSpeedLisp() { outputs_->ShowTimeSpeed(); }

void TForm2::ExportSpaceSpeedLisp() { outputs_->ShowSpaceSpeed(); }

void TForm2::BreakSection(int i, long double t, std::optional<long double> distance) {
    if (workspace_.Run() == nullptr) throw std::logic_error("The route does not exist");
    const interaction::BreakPlan plan =
        interaction::PlanBreak(*workspace_.Run(), workspace_.Table().Rows(), i, t, separator_, distance);
    if (!plan.Accepted()) {
        dialogs_->ShowMessage(ToQ(plan.Message));
        return;
    }
    // The table stays split whatever becomes of the run; the split can be undone.
    table_->ApplyBreak(i, plan.Rows);
    RunCalculation();
}

// ---- Handlers: "Graphic" page ----------------------------------------------------

void TForm2::EditSpazioKeyDown(int key, Qt::KeyboardModifiers) {
    Handle(*graphic_, &GraphicPresenter::DistanceKeyDown, key);
}

void TForm2::EditTempoKeyDown(int key, Qt::KeyboardModifiers) {
    Handle(*graphic_, &GraphicPresenter::TimeKeyDown, key);
}

void TForm2::ButtonShowClick() { Handle(*graphic_, &GraphicPresenter::ShowQueryPoint); }

void TForm2::ButtonMarkClick() { Handle(*graphic_, &GraphicPresenter::MarkQueryPoint); }

void TForm2::ButtonDeleteMarkerClick() { Handle(*graphic_, &GraphicPresenter::DeleteSelectedMarker); }

void TForm2::RedrawMarkers() { graphic_->RedrawMarkers(); }

void TForm2::ButtonBreakClick() { Handle(*graphic_, &GraphicPresenter::BreakAtQueryPoint); }

void TForm2::ButtonPiuZoomClick() { Handle(*graphic_, &GraphicPresenter::ZoomIn); }

void TForm2::ButtonMenoZoomClick() { Handle(*graphic_, &GraphicPresenter::ZoomOut); }

void TForm2::SpeedButtonsnapshotClick() { Handle(*graphic_, &GraphicPresenter::SaveSnapshot); }

void TForm2::ButtonLoadExtClick() { Handle(*graphic_, &GraphicPresenter::LoadOverlay); }

void TForm2::GLSceneViewerMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x,
                                    int y) {
    Handle(*graphic_, &GraphicPresenter::PointerDown, button, buttons, x, y);
}

void TForm2::GLSceneViewerMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int y) {
    Handle(*graphic_, &GraphicPresenter::PointerMove, buttons, x, y);
}

void TForm2::ShowSectionDetails(int index, const std::string& name) { graphic_->ShowSectionDetails(index, name); }

void TForm2::ShowMarker(const std::string& name) { graphic_->ShowMarker(name); }

void TForm2::LabellabelClick(QLabel* sender) { Handle(*graphic_, &GraphicPresenter::CaptionClick, sender); }

void TForm2::LabelValueClick(QLabel* sender) { Handle(*graphic_, &GraphicPresenter::ValueClick, sender); }

void TForm2::LabelMouseEnter(QLabel* sender) { Handle(*graphic_, &GraphicPresenter::LabelHover, sender, true); }

void TForm2::LabelMouseExit(QLabel* sender) { Handle(*graphic_, &GraphicPresenter::LabelHover, sender, false); }

// ---- Handlers: "Input table" page ----------------------------------------------------

void TForm2::ButtonAddNewClick() { Handle(*table_, &InputTablePresenter::AddRow); }

void TForm2::ButtonChangeClick() { Handle(*table_, &InputTablePresenter::ChangeRow); }

void TForm2::ButtonDelClick() { Handle(*table_, &InputTablePresenter::DeleteRow); }

void TForm2::ListView1Click() { Handle(*table_, &InputTablePresenter::CopySelectedRowToEdits); }

void TForm2::ListView1DragDrop(const QPoint& pos) { Handle(*table_, &InputTablePresenter::DropAt, pos); }

void TForm2::EditChange(QLineEdit* sender) { guard_.Run([sender] { FilterEdit(sender, FilterKind::Plain); }); }

void TForm2::EditChangeRelative(QLineEdit* sender) { guard_.Run([sender] { FilterEdit(sender, FilterKind::Signed); }); }

bool TForm2::EditKeyDown(QKeyEvent* event) { return InputTablePresenter::IsLengthKeyCancelled(*event); }

void TForm2::EditKmhChange() { Handle(*table_, &InputTablePresenter::KmhChanged); }

void TForm2::EditMsChange() { Handle(*table_, &InputTablePresenter::MsChanged); }

void TForm2::ButtonStartClick() { guard_.Run([this] { RunCalculation(); }); }

void TForm2::ButtonLoadInputsClick() { Handle(*table_, &InputTablePresenter::LoadInputsFromDialog); }

void TForm2::ButtonSaveInputsClick() { Handle(*table_, &InputTablePresenter::SaveInputsToDialog); }

// ---- Handlers: "Options" page --------------------------------------------------------

void TForm2::ButtonUpdateParameterClick() { Handle(*options_, &OptionsPresenter::ApplyTypicalParameters); }

void TForm2::EditScaleChange() { Handle(*options_, &OptionsPresenter::ScaleChanged); }

void TForm2::EditTitleChange() { Handle(*options_, &OptionsPresenter::TitleChanged); }

void TForm2::ButtonChangeFontClick() { Handle(*options_, &OptionsPresenter::ChooseFont, plot::FontSlot::Plot); }

void TForm2::ButtonChangeFontTitleClick() { Handle(*options_, &OptionsPresenter::ChooseFont, plot::FontSlot::Title); }

void TForm2::ButtonUpdateColorsClick() { Handle(*options_, &OptionsPresenter::UpdateColors); }

}  // namespace vantrel::app
