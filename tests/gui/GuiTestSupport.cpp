/*
 * Opens the application window with scripted dialogs and a chosen settings file, then drives and
 * reads it as a window test needs. Widgets are found by object name, input goes in mostly as
 * simulated mouse and key events, and table contents are read back through the view's model. The
 * checks are QVERIFY macros: a failing one records the failure and returns from the helper, while
 * the calling test runs on. The last part lowers the process's file size limit for the lifetime of
 * an object.
 */
#include "tests/gui/GuiTestSupport.h"

#include <QBrush>
#include <QFile>
#include <sys/resource.h>

#include <csignal>

#include "inputs/IniFile.h"
#include "inputs/InputTable.h"

namespace guitest {

std::unique_ptr<vantrel::app::TForm2> MakeWindow(ScriptedDialogs& dialogs, const QString& settingsPath,
                                                 char separator) {
    vantrel::app::TForm2Options options;
    options.DecimalSeparator = separator;
    options.SettingsPath = settingsPath;
    options.Dialogs = &dialogs;
    // The window's original first size, which the window tests are laid out for.
    options.NewWindowSize = QSize(vantrel::app::TForm2::kClientWidth, vantrel::app::TForm2::kClientHeight);
    return std::make_unique<vantrel::app::TForm2>(options);
}

void WindowFixture::OpenWindow(const OpenOptions& options) {
    // The old window goes first: it was given a pointer to dialogs_, which the next line may
    // replace, and the settings file is rewritten below.
    form_.reset();
    if (options.FreshDialogs) dialogs_ = ScriptedDialogs();
    const QString settings = options.Settings.isEmpty() ? Ini() : options.Settings;
    if (!options.PlotKeys.empty() || !options.Layout.empty()) {
        vantrel::IniFile ini;
        // Loaded before writing, so that settings an earlier window left in the file are kept.
        // Layout defaults to "OneView", so a plain open comes through here too.
        ini.Load(settings.toStdString());
        if (!options.Layout.empty()) ini.Write("Plot", "ChartLayout", options.Layout);
        for (const auto& [key, value] : options.PlotKeys) ini.Write("Plot", key, value);
        ini.Save(settings.toStdString());
    }
    form_ = MakeWindow(dialogs_, settings, options.Separator);
    if (options.Size.isValid()) form_->resize(options.Size);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    if (options.Activate) {
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    // Empties the record of what was shown; the answer queues are untouched.
    if (options.FreshDialogs) dialogs_.Clear();
}

QLineEdit* Edit(QWidget* root, const char* name) { return Find<QLineEdit>(root, name); }

void Click(QWidget* root, const char* buttonName) {
    QPushButton* button = Find<QPushButton>(root, buttonName);
    QVERIFY2(button != nullptr, buttonName);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TypeInto(QLineEdit* edit, const QString& text) {
    QVERIFY(edit != nullptr);
    // A user types into the focused edit of the active window.
    QWidget* window = edit->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    edit->setFocus();
    edit->selectAll();
    // Deletes the selection, so an empty text leaves the edit empty.
    QTest::keyClick(edit, Qt::Key_Backspace);
    if (!text.isEmpty()) QTest::keyClicks(edit, text);
}

vantrel::app::InputListView* Table(QWidget* root) { return Find<vantrel::app::InputListView>(root, "ListView1"); }

int RowCount(const QAbstractItemView* table) { return table->model()->rowCount(); }

QString CellText(const QAbstractItemView* table, int row, int column) {
    return table->model()->index(row, column).data(Qt::DisplayRole).toString();
}

// A row out of range gives an empty list. The model's columns are the name and cells 0 to
// kGradientCell, hence kGradientCell + 2; the caption check keeps another table of the same width
// from losing its last text.
QStringList RowTexts(const QAbstractItemView* table, int row) {
    QStringList texts;
    if (row < 0 || row >= RowCount(table)) return texts;
    for (int c = 0; c < table->model()->columnCount(); ++c) texts << CellText(table, row, c);
    // The input table's last column, the gradient, only when the row has
    // one: a row of ten cells reads as it always did.
    if (table->model()->columnCount() == vantrel::kGradientCell + 2 &&
        table->model()->headerData(vantrel::kGradientCell + 1, Qt::Horizontal).toString() ==
            QLatin1String(vantrel::kGradientCaption) &&
        texts.last().isEmpty())
        texts.removeLast();
    return texts;
}

QStringList RowNames(const QAbstractItemView* table) {
    QStringList names;
    for (int i = 0; i < RowCount(table); ++i) names << CellText(table, i, 0);
    return names;
}

QColor CellBackground(const QAbstractItemView* table, int row, int column) {
    return table->model()->index(row, column).data(Qt::BackgroundRole).value<QBrush>().color();
}

QRect RowRect(const QAbstractItemView* table, int row) {
    const QAbstractItemModel* model = table->model();
    const QRect first = table->visualRect(model->index(row, 0));
    const QRect last = table->visualRect(model->index(row, model->columnCount() - 1));
    return first.united(last);
}

void ClickRow(QAbstractItemView* table, int row) {
    QVERIFY(row >= 0 && row < RowCount(table));
    const QModelIndex index = table->model()->index(row, 0);
    // Scrolling comes before visualRect, whose result depends on the scroll position.
    table->scrollTo(index);
    const QRect rect = table->visualRect(index);
    // The click lands 8 pixels inside the first column, and that point must lie in the viewport to
    // hit the row.
    QVERIFY(table->viewport()->rect().contains(QPoint(rect.left() + 8, rect.center().y())));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + 8, rect.center().y()));
}

void AddRow(QWidget* root, const QStringList& cells) {
    static const char* const kEdits[] = {"EditNewLunghezza", "EditNewAcc", "EditNewDec", "EditNewVinit",
                                         "EditNewVlimit", "EditNewVexit", "EditNewInitStopTime",
                                         "EditNewEndStopTime", "EditNewVisibility", "EditNewReactionTime"};
    for (int c = 0; c < 10; ++c) {
        QLineEdit* edit = Edit(root, kEdits[c]);
        QVERIFY(edit != nullptr);
        // Missing cells clear their edits, so nothing stays from the row before: four cells leave
        // the last six edits empty. Cells past the tenth are ignored.
        edit->setText(c < cells.size() ? cells[c] : QString());
    }
    Click(root, "ButtonAddNew");
}

QString ReadText(const QString& path) {
    QFile file(path);
    // A file that can't be opened reads as empty text, like an empty file.
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLocal8Bit(file.readAll());
}

void WriteText(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(bytes);
}

}  // namespace guitest

#include <QTabWidget>

namespace guitest {

void ShowPageOf(vantrel::app::TForm2& form, QWidget* widget) {
    QTabWidget* pages = form.PageControl1();
    for (int i = 0; i < pages->count(); ++i) {
        // Matches at any depth below the page; if no page holds the widget, the current one stays.
        if (pages->widget(i)->isAncestorOf(widget)) {
            pages->setCurrentIndex(i);
            return;
        }
    }
}

char SeparatorOf(const QString& separator) { return separator.isEmpty() ? '.' : separator.at(0).toLatin1(); }

}  // namespace guitest

namespace guitest {

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
    rlimit saved{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
    savedCurrent_ = saved.rlim_cur;
    savedMaximum_ = saved.rlim_max;
    // Ignored before the limit drops, because the signal's default action ends the process.
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // Lowers the soft limit alone: an unprivileged process may raise it again up to the hard
    // limit, which the destructor relies on.
    tight.rlim_cur = bytes;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &tight) == 0);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit saved{};
    saved.rlim_cur = savedCurrent_;
    saved.rlim_max = savedMaximum_;
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The handler returns after the limit is lifted, so a write in between can't raise the signal
    // under the old handler.
    std::signal(SIGXFSZ, savedHandler_);
}

}  // namespace guitest
