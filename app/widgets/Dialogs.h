#pragma once
// Every message box, question, file dialog and font dialog of the window
// goes through IDialogs, so that the window can be driven without modal
// windows (tests answer through a scripted implementation).

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "common/Appearance.h"
#include "engine/Messages.h"

class QWidget;

namespace vantrel::app {

// One entry of a file dialog's filter: the text shown and the mask applied.
struct FileFilter {
    QString Description;
    QString Mask;
};

// The answer to a question with the buttons Yes, No and Cancel.
enum class Answer { Yes, No, Cancel };

class IDialogs {
public:
    virtual ~IDialogs() = default;
    // A plain message box with an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // The application's error box (an error that ended a handler).
    virtual void ShowError(const QString& text) = 0;
    // A question with the buttons Yes and No; true for Yes.
    virtual bool AskYesNo(const QString& question) = 0;
    // A question with the buttons Yes, No and Cancel; closing the box is Cancel.
    virtual Answer AskYesNoCancel(const QString& question) = 0;
    // File dialogs; an empty result means cancelled.  `defaultExt` is added
    // to a typed name without extension.
    virtual QString GetOpenFileName(const FileFilter& filter, const QString& defaultExt) = 0;
    virtual QString GetSaveFileName(const FileFilter& filter, const QString& defaultExt) = 0;
    // The picture save dialog (snapshot) and the open dialog of an external
    // curve; as above.
    virtual QString GetSavePictureFileName(const FileFilter& filter, const QString& defaultExt) = 0;
    virtual QString GetOpenCurveFileName(const FileFilter& filter, const QString& defaultExt) = 0;
    // The font dialog, starting from `current`: family, size, style bits and
    // colour.  nullopt means cancelled.  The character set stays as given.
    virtual std::optional<FontSettings> ChooseFont(const FontSettings& current) = 0;
};

// The desktop implementation: QMessageBox, QFileDialog, QFontDialog and
// QColorDialog (Qt's own dialogs, not the platform's) titled with the
// application title.  Choosing a file never changes the working directory.
// The font is chosen in two steps, the font and then its colour; cancelling
// either cancels the choice.
class QtDialogs : public IDialogs {
public:
    explicit QtDialogs(QWidget* parent) : parent_(parent) {}
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    bool AskYesNo(const QString& question) override;
    Answer AskYesNoCancel(const QString& question) override;
    QString GetOpenFileName(const FileFilter& filter, const QString& defaultExt) override;
    QString GetSaveFileName(const FileFilter& filter, const QString& defaultExt) override;
    QString GetSavePictureFileName(const FileFilter& filter, const QString& defaultExt) override;
    QString GetOpenCurveFileName(const FileFilter& filter, const QString& defaultExt) override;
    std::optional<FontSettings> ChooseFont(const FontSettings& current) override;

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

// The file an export goes to, through the save dialog (`description` and
// "*." + `extension`).  Empty when cancelled, and when there is nothing to
// export yet (`hasData` false): that is said instead ("Nothing to export:
// press Start first.").
QString AskExportFileName(IDialogs& dialogs, bool hasData, const QString& description, const QString& extension);

}  // namespace vantrel::app
