/*
 * Shows modal Qt boxes and file dialogs for the window and turns the user's answer into a bool or
 * a path. QtDialogs hands its parent widget to two local helpers, one for message boxes and one
 * for file dialogs, while the question builds its own box because it needs the answer.
 * DialogMessageSink passes messages on to an IDialogs, and RunHandler reports a handler's
 * exception through the same interface.
 */
#include "app/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <exception>

#include "app/QtText.h"

namespace vantrel::app {

QString ApplicationTitle() { return QStringLiteral("Vantrel"); }

namespace {

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

// The filter entry is joined from its parts: a description "Text files" with the mask "*.txt"
// gives "Text files (*.txt)".
QString RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const FileFilter& filter,
                      const QString& defaultExt) {
    QFileDialog dialog(parent, ApplicationTitle());
    dialog.setAcceptMode(mode);
    // Opening needs a file that exists; saving must accept a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // One filter entry: the description and, in brackets, the mask.
    dialog.setNameFilter(filter.Description + QStringLiteral(" (") + filter.Mask +
                         QStringLiteral(")"));
    dialog.setDefaultSuffix(defaultExt);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

}  // namespace

void QtDialogs::ShowMessage(const QString& text) { ShowBox(parent_, QMessageBox::NoIcon, text); }

void QtDialogs::ShowError(const QString& text) { ShowBox(parent_, QMessageBox::Critical, text); }

bool QtDialogs::AskYesNo(const QString& question) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), question,
                    QMessageBox::Yes | QMessageBox::No, parent_);
    // Enter answers No, so Yes has to be chosen on purpose.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::GetOpenFileName(const FileFilter& filter, const QString& defaultExt) {
    return RunFileDialog(parent_, QFileDialog::AcceptOpen, filter, defaultExt);
}

QString QtDialogs::GetSaveFileName(const FileFilter& filter, const QString& defaultExt) {
    return RunFileDialog(parent_, QFileDialog::AcceptSave, filter, defaultExt);
}

void DialogMessageSink::ShowMessage(const std::string& text) { dialogs_.ShowMessage(ToQ(text)); }

bool RunHandler(IDialogs& dialogs, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler has to stand first.
        dialogs.ShowError(QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        dialogs.ShowError(ToQ(e.what()));
    } catch (...) {
        dialogs.ShowError(QStringLiteral("Unexpected error"));
    }
    return false;
}

}  // namespace vantrel::app
