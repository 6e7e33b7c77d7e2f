#pragma once
// Helpers of the window tests: a scripted answerer for every box and file
// dialog, a temporary working folder, and widget look-ups by object name.

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/widgets/Dialogs.h"
#include "app/widgets/InputListView.h"
#include "app/window/UnitPlot.h"

namespace guitest {

// Records everything the window shows and answers from queues; nothing
// modal ever opens.
class ScriptedDialogs : public vantrel::app::IDialogs {
public:
    struct Shown {
        QString Kind;  // "message", "error", "question", "question3", "open", "save", "savepicture", "opencurve", "font"
        QString Text;
    };

    void ShowMessage(const QString& text) override { shown.push_back({QStringLiteral("message"), text}); }
    void ShowError(const QString& text) override { shown.push_back({QStringLiteral("error"), text}); }
    bool AskYesNo(const QString& question) override {
        shown.push_back({QStringLiteral("question"), question});
        if (answers.empty()) return defaultAnswer;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Records "question3"; answers from `threeWay`, then `defaultThreeWay`.
    vantrel::app::Answer AskYesNoCancel(const QString& question) override {
        shown.push_back({QStringLiteral("question3"), question});
        if (threeWay.empty()) return defaultThreeWay;
        const vantrel::app::Answer answer = threeWay.front();
        threeWay.pop_front();
        return answer;
    }
    QString GetOpenFileName(const vantrel::app::FileFilter& filter, const QString& defaultExt) override {
        shown.push_back({QStringLiteral("open"), filter.Description + QLatin1Char('|') + filter.Mask +
                                                     QLatin1Char('|') + defaultExt});
        return NextFile();
    }
    QString GetSaveFileName(const vantrel::app::FileFilter& filter, const QString& defaultExt) override {
        shown.push_back({QStringLiteral("save"), filter.Description + QLatin1Char('|') + filter.Mask +
                                                     QLatin1Char('|') + defaultExt});
        return NextFile();
    }
    QString GetSavePictureFileName(const vantrel::app::FileFilter& filter, const QString& defaultExt) override {
        shown.push_back({QStringLiteral("savepicture"), filter.Description + QLatin1Char('|') + filter.Mask +
                                                            QLatin1Char('|') + defaultExt});
        return Next(pictureFiles);
    }
    QString GetOpenCurveFileName(const vantrel::app::FileFilter& filter, const QString& defaultExt) override {
        shown.push_back({QStringLiteral("opencurve"), filter.Description + QLatin1Char('|') + filter.Mask +
                                                          QLatin1Char('|') + defaultExt});
        return Next(curveFiles);
    }
    // Records the font offered ("Name Size Color Style CharSet") and answers
    // from `fonts`; none queued is a cancel.
    std::optional<vantrel::FontSettings> ChooseFont(const vantrel::FontSettings& current) override {
        shown.push_back({QStringLiteral("font"), QString::fromStdString(current.Name) + QLatin1Char(' ') +
                                                     QString::number(current.Size) + QLatin1Char(' ') +
                                                     QString::number(current.Color) + QLatin1Char(' ') +
                                                     QString::number(current.Style) + QLatin1Char(' ') +
                                                     QString::number(current.CharSet)});
        if (fonts.empty()) return std::nullopt;
        std::optional<vantrel::FontSettings> answer = fonts.front();
        fonts.pop_front();
        return answer;
    }

    QStringList Texts(const QString& kind) const {
        QStringList out;
        for (const Shown& s : shown)
            if (s.Kind == kind) out << s.Text;
        return out;
    }
    QStringList Messages() const { return Texts(QStringLiteral("message")); }
    QStringList Errors() const { return Texts(QStringLiteral("error")); }
    QStringList Questions() const { return Texts(QStringLiteral("question")); }
    void Clear() { shown.clear(); }

    std::vector<Shown> shown;
    std::deque<bool> answers;
    bool defaultAnswer = false;
    std::deque<vantrel::app::Answer> threeWay;
    vantrel::app::Answer defaultThreeWay = vantrel::app::Answer::Cancel;
    // Names the file dialogs return; an empty name (or none queued) is a
    // cancel.  `files` answers the inputs file's open and save dialogs,
    // `pictureFiles` the picture save dialog, `curveFiles` the external
    // curve's open dialog.
    std::deque<QString> files;
    std::deque<QString> pictureFiles;
    std::deque<QString> curveFiles;
    // Answers of the font dialog; nullopt is a cancel.
    std::deque<std::optional<vantrel::FontSettings>> fonts;

private:
    static QString Next(std::deque<QString>& queue) {
        if (queue.empty()) return {};
        QString name = queue.front();
        queue.pop_front();
        return name;
    }
    QString NextFile() { return Next(files); }
};

// A temporary folder that is the working directory while the object lives.
class TempWorkDir {
public:
    TempWorkDir() : previous_(QDir::currentPath()) {
        QVERIFY2(dir_.isValid(), "cannot create a temporary folder");
        QDir::setCurrent(dir_.path());
    }
    ~TempWorkDir() { QDir::setCurrent(previous_); }
    QString Path() const { return dir_.path(); }
    QString File(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

std::unique_ptr<vantrel::app::TForm2> MakeWindow(ScriptedDialogs& dialogs, const QString& settingsPath,
                                                 char separator = '.');

// What a window test works with: a temporary working folder, the scripted
// dialogs and the window, opened the same way by every test.
class WindowFixture {
public:
    struct OpenOptions {
        char Separator = '.';
        // The settings file; empty: Ini().
        QString Settings;
        // New scripted dialogs before the window is made, and what its start
        // showed cleared after.  Kept: what the test queued is answered and
        // what the start showed stays recorded.
        bool FreshDialogs = true;
        // The window's size before it is shown; none: its own.
        QSize Size;
        // Made the active window too.
        bool Activate = false;
        // Keys of section [Plot] written into the settings file before the
        // window opens, e.g. "FitNewRoute" 0: the camera stays where the
        // test puts it after a run.
        std::vector<std::pair<std::string, std::string>> PlotKeys;
        // [Plot] ChartLayout written before the window opens: the window
        // tests of the plot, the pointer and the markers read one view at
        // one scale; empty writes nothing.
        std::string Layout = "OneView";

        OpenOptions& WithSeparator(char separator) {
            Separator = separator;
            return *this;
        }
        OpenOptions& WithSettings(const QString& settings) {
            Settings = settings;
            return *this;
        }
        OpenOptions& KeepDialogs() {
            FreshDialogs = false;
            return *this;
        }
        OpenOptions& WithSize(QSize size) {
            Size = size;
            return *this;
        }
        OpenOptions& Activated() {
            Activate = true;
            return *this;
        }
        OpenOptions& WithPlotKey(std::string key, std::string value) {
            PlotKeys.emplace_back(std::move(key), std::move(value));
            return *this;
        }
        OpenOptions& WithoutFitNewRoute() { return WithPlotKey("FitNewRoute", "0"); }
        OpenOptions& WithLayout(std::string layout) {
            Layout = std::move(layout);
            return *this;
        }
    };

    // Closes the window that is open and opens a new one on the working
    // folder, shown and exposed on the screen.
    void OpenWindow(const OpenOptions& options);
    QString Ini() const { return work_->File(QStringLiteral("vantrel.ini")); }

    std::unique_ptr<TempWorkDir> work_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<vantrel::app::TForm2> form_;
};

template <typename T>
T* Find(QWidget* root, const char* name) {
    T* widget = root->findChild<T*>(QLatin1String(name));
    if (widget == nullptr) qWarning("no widget named %s", name);
    return widget;
}

QLineEdit* Edit(QWidget* root, const char* name);
void Click(QWidget* root, const char* buttonName);
// Replaces the edit's text by typing, as a user would after clicking into
// it and selecting all: the window is activated and the edit has the focus.
void TypeInto(QLineEdit* edit, const QString& text);
// The input table "ListView1", read through its model as the view draws it.
vantrel::app::InputListView* Table(QWidget* root);
int RowCount(const QAbstractItemView* table);
// The text shown at (row, column); column 0 is the name.
QString CellText(const QAbstractItemView* table, int row, int column);
// Name and ten cells of a row as shown.
QStringList RowTexts(const QAbstractItemView* table, int row);
QStringList RowNames(const QAbstractItemView* table);
// The background the row's cell is drawn on.
QColor CellBackground(const QAbstractItemView* table, int row, int column);
// The row's rectangle in viewport coordinates (where it is drawn, also when
// scrolled out of sight): from the left of the first column to the right of
// the last.
QRect RowRect(const QAbstractItemView* table, int row);
// Scrolls the row into view and clicks its first column.
void ClickRow(QAbstractItemView* table, int row);
// Fills the edit row and presses Add.
void AddRow(QWidget* root, const QStringList& cells);

// The native window the viewer draws in and takes the pointer from (named
// "GLSceneViewerSurface").
inline QWindow* ViewerSurface() {
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->objectName() == QLatin1String("GLSceneViewerSurface")) return window;
    return nullptr;
}

QString ReadText(const QString& path);
void WriteText(const QString& path, const QByteArray& bytes);

}  // namespace guitest

namespace guitest {
// Makes the page that holds `widget` the current page of the window.
void ShowPageOf(vantrel::app::TForm2& form, QWidget* widget);
char SeparatorOf(const QString& separator);
}  // namespace guitest

namespace guitest {
// While it lives, no file of this process grows past `bytes` (a write past
// it fails with EFBIG instead of raising SIGXFSZ): a full disk, for the
// files a handler writes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long savedCurrent_ = 0;
    unsigned long savedMaximum_ = 0;
    void (*savedHandler_)(int) = nullptr;
};
}  // namespace guitest
