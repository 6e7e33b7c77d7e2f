#pragma once
// Helpers of the window tests: a scripted answerer for every box and file
// dialog, a temporary working folder, and widget look-ups by object name.

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <deque>
#include <memory>
#include <vector>

#include "app/Dialogs.h"
#include "app/UnitPlot.h"

namespace guitest {

// Records everything the window shows and answers from queues; nothing
// modal ever opens.
class ScriptedDialogs : public vantrel::app::IDialogs {
public:
    struct Shown {
        QString Kind;  // "message", "error", "question", "open", "save"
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
    // Names the file dialogs return; an empty name is a cancel.
    std::deque<QString> files;

private:
    QString NextFile() {
        if (files.empty()) return {};
        QString name = files.front();
        files.pop_front();
        return name;
    }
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

template <typename T>
T* Find(QWidget* root, const char* name) {
    T* widget = root->findChild<T*>(QLatin1String(name));
    if (widget == nullptr) qWarning("no widget named %s", name);
    return widget;
}

QLineEdit* Edit(QWidget* root, const char* name);
void Click(QWidget* root, const char* buttonName);
// Replaces the edit's text by typing, as a user would after selecting all.
void TypeInto(QLineEdit* edit, const QString& text);
QTreeWidget* Table(QWidget* root);
// Name and ten cells of a row as shown.
QStringList RowTexts(QTreeWidget* table, int row);
QStringList RowNames(QTreeWidget* table);
// Clicks the middle of a row.
void ClickRow(QTreeWidget* table, int row);
// Fills the edit row and presses Add.
void AddRow(QWidget* root, const QStringList& cells);

QString ReadText(const QString& path);
void WriteText(const QString& path, const QByteArray& bytes);

}  // namespace guitest

namespace guitest {
// Makes the page that holds `widget` the current page of the window.
void ShowPageOf(vantrel::app::TForm2& form, QWidget* widget);
char SeparatorOf(const QString& separator);
}  // namespace guitest
