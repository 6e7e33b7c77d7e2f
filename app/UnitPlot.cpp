// TForm2: the window's life cycle (creation, closing, Esc), its layout and
// event binding, and the six steps of the calculation run.

#include "app/UnitPlot.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/GraphicController.h"
#include "app/GraphicPage.h"
#include "app/HelpPage.h"
#include "app/InputTableController.h"
#include "app/InputTablePage.h"
#include "app/InteractionController.h"
#include "app/OptionsPage.h"
#include "app/OutputsPage.h"
#include "app/Pictures.h"
#include "app/QtText.h"
#include "app/RunController.h"
#include "app/RunProgress.h"
#include "app/SettingsController.h"

namespace vantrel::app {

namespace {

// A relative name is resolved against the current working directory, so the result changes if that
// directory does. Links are not followed.
QString AbsolutePath(const QString& fileName) { return QFileInfo(fileName).absoluteFilePath(); }

}  // namespace

QString TForm2::Caption() { return QStringLiteral("Vantrel      BETA VERSION"); }

// Members are initialised in the order of their declaration: ownDialogs_ has to be declared before
// dialogs_, and dialogs_ before messageSink_, as each is used by the next. Own dialogs are made
// just when the options bring none.
TForm2::TForm2(const TForm2Options& options, QWidget* parent)
    : QWidget(parent),
      separator_(options.DecimalSeparator),
      progressAfterMs_(options.ProgressAfterMs),
      settingsPath_(options.SettingsPath.isEmpty() ? DefaultSettingsPath() : options.SettingsPath),
      ownDialogs_(options.Dialogs == nullptr ? std::make_unique<QtDialogs>(this) : nullptr),
      dialogs_(options.Dialogs != nullptr ? options.Dialogs : ownDialogs_.get()),
      messageSink_(std::make_unique<DialogMessageSink>(*dialogs_)) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(Caption());
    setWindowIcon(WindowIcon());
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    // Esc reaches the window only when it has the focus itself.
    setFocusPolicy(Qt::ClickFocus);

    // The order matters: the controllers take references to the pages, so the layout comes first.
    // The events are bound before FormCreate, because loading the settings fills edits whose
    // change handlers must already be connected.
    BuildLayout();
    graphic_ = std::make_unique<GraphicController>(*graphicPage_->Viewer());
    interaction_ = std::make_unique<InteractionController>(*graphicPage_, *graphic_, separator_);
    table_ = std::make_unique<InputTableController>(*inputPage_, separator_);
    settings_ = std::make_unique<SettingsController>(*optionsPage_, plot_, *dialogs_, separator_);
    runner_ = std::make_unique<RunController>(*messageSink_, separator_);
    BindEvents();

    resize(kClientWidth, kClientHeight);
    // Without a primary screen the window is not moved and the window system places it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    FormCreate();
}

// The run is discarded in the body, while the runner and the pages with the memos still exist.
TForm2::~TForm2() { DiscardRun(); }

// May be called at any time, also with no run or before the runner exists; calling it twice does
// no harm.
void TForm2::DiscardRun() {
    // The speed/distance memo draws from the run's table: it takes the table
    // over first.
    if (run_ && runner_) runner_->ReleaseRun(*run_);
    run_.reset();
}

void TForm2::BuildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    graphicPage_ = new GraphicPage(pageControl_);
    graphicPage_->setObjectName(QStringLiteral("TabSheet1"));
    inputPage_ = new InputTablePage(pageControl_);
    inputPage_->setObjectName(QStringLiteral("TabSheet2"));
    outputsPage_ = new OutputsPage(pageControl_);
    outputsPage_->setObjectName(QStringLiteral("TabSheet5"));
    optionsPage_ = new OptionsPage(pageControl_);
    optionsPage_->setObjectName(QStringLiteral("TabSheet3"));
    helpPage_ = new HelpPage(pageControl_);
    helpPage_->setObjectName(QStringLiteral("TabSheet4"));
    pageControl_->addTab(graphicPage_, QStringLiteral("Graphic"));
    pageControl_->addTab(inputPage_, QStringLiteral("Input table"));
    pageControl_->addTab(outputsPage_, QStringLiteral("Outputs"));
    pageControl_->addTab(optionsPage_, QStringLiteral("Options"));
    pageControl_->addTab(helpPage_, QStringLiteral("Help"));
    // The window opens on the table, although "Graphic" is the first tab.
    pageControl_->setCurrentWidget(inputPage_);
    // The page control is a control of the window like the table: a click on
    // a tab, or on a page where it meets no control of its own, gives it the
    // focus (not the window, where Esc would close).
    pageControl_->setFocusPolicy(Qt::StrongFocus);
    pageControl_->tabBar()->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(pageControl_);
}


void TForm2::BindEvents() {
    BindGraphicEvents();
    BindInputTableEvents();
    BindOptionsEvents();
}

// Plain edits go to EditChange and signed ones to EditChangeRelative; for another kind nothing is
// connected. The handler gets the edit itself, so one handler can serve many edits.
void TForm2::BindFilter(QLineEdit* edit, FilterKind kind) {
    if (kind == FilterKind::Plain)
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { EditChange(edit); });
    else if (kind == FilterKind::Signed)
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { EditChangeRelative(edit); });
}

// The lambda drops the checked flag that the clicked signal carries, so handlers without
// parameters can be bound.
void TForm2::BindClick(QPushButton* button, void (TForm2::*handler)()) {
    connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
}

// ---- Window -------------------------------------------------------------

void TForm2::FormCreate() {
    // The defaults are set before LoadSettings, so that values from the file replace them and not
    // the other way round.
    plot_.PlotScale = 1.0L;
    DiscardRun();
    markers_ = std::make_unique<interaction::Tmarkers>();
    plot_.Palette = plot::PlotPalette();
    extents_ = plot::PlotExtents();
    LoadSettings();
    try {
        LoadInputs(QString::fromLatin1(kInputsFile));
    } catch (const std::exception& e) {
        // The table starts empty; the file is not replaced at close without asking.
        unreadableInputs_ = AbsolutePath(QString::fromLatin1(kInputsFile));
        dialogs_->ShowError(ToQ(e.what()));
    }
    DiscardRun();
    // The run is made after the settings and the table are loaded. While the settings fill the
    // edits there is no run yet, so a change of the scale does not try to draw.
    run_ = std::make_unique<CalculationRun>();
    run_->Route.InitialChainage = 0.0L;
    run_->CurrentSection = -1;
    // Has to follow the creation of the run: without one it returns false and the initial chainage
    // would stay 0.
    ApplyTypicalParameters();
}

// False for every name when the table was read without an error at the start, because the
// remembered path is then empty.
bool TForm2::IsUnreadableInputsFile(const QString& fileName) const {
    return !unreadableInputs_.isEmpty() && AbsolutePath(fileName) == unreadableInputs_;
}

// Saves the settings, then the table, and returns whether the window may close. Each failure is
// collected, so a settings file that cannot be written does not keep the table from being saved,
// and the user sees one message with both errors. When the user declines to close, the run and the
// markers stay and work can go on.
bool TForm2::FormClose() {
    // A second close after a successful one must not save or ask again.
    if (closed_) return true;
    QStringList failures;
    try {
        SaveSettings();
    } catch (const std::exception& e) {
        failures << ToQ(e.what());
    }
    const QString inputsFile = QString::fromLatin1(kInputsFile);
    bool writeInputs = true;
    // The question is asked just when the unreadable file is still there. If it has been removed
    // since, nothing can be lost and the table is written at once.
    if (IsUnreadableInputsFile(inputsFile) && QFileInfo::exists(inputsFile)) {
        writeInputs = dialogs_->AskYesNo(
            QStringLiteral("The file \"%1\" could not be read when the program started.\n"
                           "Replace it with the current table?")
                .arg(unreadableInputs_));
    }
    // The answer "no" skips the write but is not a failure, so the window closes without the
    // second question.
    if (writeInputs) {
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
    DiscardRun();
    markers_.reset();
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
    RunHandler(*dialogs_, [&] { mayClose = FormClose(); });
    if (mayClose) event->accept();
    else event->ignore();
}

void TForm2::FormKeyDown(QKeyEvent* event) {
    QWidget* focused = focusWidget();
    // With the focus in an edit, the table or the tabs, Esc does not close the window.
    if (event->key() == Qt::Key_Escape && (focused == nullptr || focused == this)) {
        event->accept();
        close();
        return;
    }
    // An ignored key event goes on to the parent widget, if there is one.
    event->ignore();
}

void TForm2::keyPressEvent(QKeyEvent* event) { FormKeyDown(event); }

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == inputPage_->EditNewLunghezza() && event->type() == QEvent::KeyPress)
        return EditKeyDown(static_cast<QKeyEvent*>(event));
    // True ends the event here and the watched object never gets it; otherwise the base class
    // decides.
    if (GraphicEventFilter(watched, event)) return true;
    return QWidget::eventFilter(watched, event);
}

// The steps get the run through this check, so a missing run ends in an exception instead of a
// null pointer being used.
CalculationRun& TForm2::RequireRun() {
    if (!run_) throw std::logic_error("The route does not exist");
    return *run_;
}

// ---- Calculation run --------------------------------------------------------

void TForm2::RunCalculation() {
    // One run at a time.  The progress lets paint and timer events through
    // during a long run, never the user's input.
    if (running_) return;
    // Set before the progress is made, because events handled during the run look at it:
    // closeEvent then puts the closing off.
    running_ = true;
    // The 6 matches the number of Step calls below; a step added or removed has to change it too.
    RunProgress progress(this, 6, progressAfterMs_);
    // The callback refers to a local object. The guard below is declared later and so destroyed
    // earlier, which removes the callback while the progress still exists, also when a step
    // throws.
    runner_->SetProgress([&progress] { progress.Tick(); });
    const auto over = qScopeGuard([this] {
        runner_->SetProgress({});
        running_ = false;
        if (closePending_) {
            closePending_ = false;
            // Queued, so the window closes from the event loop after this function has returned,
            // and not while its objects are being destroyed.
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        }
    });
    progress.Step(QStringLiteral("Building the route"));
    // Each step works on what the earlier ones left in the run, so the order is fixed. An
    // exception skips the remaining steps.
    BuildRoute();
    progress.Step(QStringLiteral("Building the speed/time curve"));
    BuildCurveArrays();
    progress.Step(QStringLiteral("Sampling the speed/distance table"));
    BuildSampleTable();
    progress.Step(QStringLiteral("Drawing the plot"));
    // Drawn before the files are written, so the plot is already there when an export fails.
    RedrawPlot();
    progress.Step(QStringLiteral("Writing \"outputTimeSpeed.lsp\""));
    ExportTimeSpeedLisp();
    progress.Step(QStringLiteral("Writing \"outputSpaceSpeed.lsp\""));
    ExportSpaceSpeedLisp();
}

void TForm2::BuildRoute() { runner_->BuildRoute(RequireRun(), table_->Model().Rows()); }

void TForm2::BuildCurveArrays() { runner_->BuildCurveArrays(RequireRun()); }

void TForm2::BuildSampleTable() {
    // The step is handed on as the text typed by the user; it is not converted here.
    runner_->BuildSampleTable(RequireRun(), ToStd(optionsPage_->EditGeneralStep()->text()));
}

void TForm2::RedrawPlot() {
    graphic_->RedrawPlot(RequireRun(), plot_, extents_, optionsPage_->CheckBoxCompressed()->isChecked(), separator_);
}

void TForm2::ExportTimeSpeedLisp() { runner_->ExportTimeSpeedLisp(RequireRun(), outputsPage_->MemoTimeSpeed()); }

void TForm2::ExportSpaceSpeedLisp() {
    runner_->ExportSpaceSpeedLisp(RequireRun(), outputsPage_->MemoSpaceSpeed());
}

}  // namespace vantrel::app
