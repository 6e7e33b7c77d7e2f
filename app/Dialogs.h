#pragma once
// Every message box, question and file dialog of the window goes through
// IDialogs, so that the window can be driven without modal windows (tests
// answer through a scripted implementation).

#include <QString>
#include <functional>
#include <string>

#include "engine/Messages.h"

class QWidget;

namespace vantrel::app {

// One entry of a file dialog's filter: the text shown and the mask applied.
struct FileFilter {
    QString Description;
    QString Mask;
};

class IDialogs {
public:
    virtual ~IDialogs() = default;
    // A plain message box with an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // The application's error box (an error that ended a handler).
    virtual void ShowError(const QString& text) = 0;
    // A question with the buttons Yes and No; true for Yes.
    virtual bool AskYesNo(const QString& question) = 0;
    // File dialogs; an empty result means cancelled.  `defaultExt` is added
    // to a typed name without extension.
    virtual QString GetOpenFileName(const FileFilter& filter, const QString& defaultExt) = 0;
    virtual QString GetSaveFileName(const FileFilter& filter, const QString& defaultExt) = 0;
};

// The desktop implementation: QMessageBox and QFileDialog titled with the
// application title.  Choosing a file never changes the working directory.
class QtDialogs : public IDialogs {
public:
    explicit QtDialogs(QWidget* parent) : parent_(parent) {}
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    bool AskYesNo(const QString& question) override;
    QString GetOpenFileName(const FileFilter& filter, const QString& defaultExt) override;
    QString GetSaveFileName(const FileFilter& filter, const QString& defaultExt) override;

private:
    QWidget* parent_;
};

// The title of every box: "Vantrel".
QString ApplicationTitle();

// Shows the engine's and the run's plain messages ("Error Vlimit = 0",
// "Error step value", ...) as plain message boxes.
class DialogMessageSink : public IMessageSink {
public:
    explicit DialogMessageSink(IDialogs& dialogs) : dialogs_(dialogs) {}
    void ShowMessage(const std::string& text) override;

private:
    IDialogs& dialogs_;
};

// Runs a handler body; an exception that would leave it is shown in the
// error box instead of reaching the event loop.  Returns false when the body
// ended with an exception.
bool RunHandler(IDialogs& dialogs, const std::function<void()>& body);

}  // namespace vantrel::app
