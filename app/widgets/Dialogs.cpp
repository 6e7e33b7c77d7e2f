/*
 * Asks the user through modal Qt dialogs and hands the answers back as plain values. The four file
 * methods share RunFileDialog, the two plain boxes share ShowBox, and ChooseFont converts the
 * stored font settings to Qt's types and back around two dialogs in a row. A cancelled file choice
 * comes back as an empty string and a cancelled font as nullopt, so callers have to test for these
 * before they go on.
 */
#include "app/widgets/Dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFont>
#include <QFontDialog>
#include <QMessageBox>
#include <exception>

#include "app/widgets/QtText.h"
#include "plotgl/GlyphAtlas.h"

namespace vantrel::app {

QString ApplicationTitle() { return QStringLiteral("Vantrel"); }

namespace {

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

QString RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const FileFilter& filter,
                      const QString& defaultExt) {
    QFileDialog dialog(parent, ApplicationTitle());
    dialog.setAcceptMode(mode);
    // Opening insists on a file that exists; saving also takes a name that does not exist yet.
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

// Font colours are 0x00BBGGRR.
QColor ToQColor(long long color) {
    // Red sits in the lowest byte: 0x0080FF gives red 255, green 128, blue 0. Bits above the third
    // byte are masked off.
    const auto value = static_cast<unsigned long long>(color);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// The inverse of ToQColor: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023, which is
// 0x0080FF. Alpha is dropped.
long long FromQColor(const QColor& color) {
    return static_cast<long long>(color.red()) | (static_cast<long long>(color.green()) << 8) |
           (static_cast<long long>(color.blue()) << 16);
}

QFont ToQFont(const FontSettings& font) {
    QFont qfont(ToQ(font.Name));
    // Qt accepts only point sizes above zero; for any other value the font keeps Qt's default
    // size.
    if (font.Size > 0) qfont.setPointSize(font.Size);
    plot::gl::ApplyFontStyle(qfont, font.Style);
    return qfont;
}

}  // namespace

void QtDialogs::ShowMessage(const QString& text) { ShowBox(parent_, QMessageBox::NoIcon, text); }

void QtDialogs::ShowError(const QString& text) { ShowBox(parent_, QMessageBox::Critical, text); }

bool QtDialogs::AskYesNo(const QString& question) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), question,
                    QMessageBox::Yes | QMessageBox::No, parent_);
    // Pressing Enter straight away answers No, so going ahead takes a deliberate Yes.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

Answer QtDialogs::AskYesNoCancel(const QString& question) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), question,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        // Whatever is neither Yes nor No counts as Cancel, closing the box included.
        default: return Answer::Cancel;
    }
}

QString QtDialogs::GetOpenFileName(const FileFilter& filter, const QString& defaultExt) {
    return RunFileDialog(parent_, QFileDialog::AcceptOpen, filter, defaultExt);
}

QString QtDialogs::GetSaveFileName(const FileFilter& filter, const QString& defaultExt) {
    return RunFileDialog(parent_, QFileDialog::AcceptSave, filter, defaultExt);
}

QString QtDialogs::GetSavePictureFileName(const FileFilter& filter, const QString& defaultExt) {
    return RunFileDialog(parent_, QFileDialog::AcceptSave, filter, defaultExt);
}

QString QtDialogs::GetOpenCurveFileName(const FileFilter& filter, const QString& defaultExt) {
    return RunFileDialog(parent_, QFileDialog::AcceptOpen, filter, defaultExt);
}

std::optional<FontSettings> QtDialogs::ChooseFont(const FontSettings& current) {
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, ToQFont(current), parent_, ApplicationTitle(),
                                              QFontDialog::DontUseNativeDialog);
    if (!accepted) return std::nullopt;
    const QColor colour = QColorDialog::getColor(ToQColor(current.Color), parent_, ApplicationTitle(),
                                                 QColorDialog::DontUseNativeDialog);
    // getColor reports a cancel as an invalid colour; the font accepted just before is then
    // dropped too.
    if (!colour.isValid()) return std::nullopt;
    // Starting from a copy carries over the fields that neither dialog sets.
    FontSettings result = current;
    result.Name = ToStd(chosen.family());
    // pointSize() is -1 for a font sized in pixels; the previous size then stays.
    if (chosen.pointSize() > 0) result.Size = chosen.pointSize();
    // One bit for each style, added together: bold and underlined gives 1 + 4 = 5.
    result.Style = (chosen.bold() ? 1 : 0) | (chosen.italic() ? 2 : 0) | (chosen.underline() ? 4 : 0) |
                   (chosen.strikeOut() ? 8 : 0);
    result.Color = FromQColor(colour);
    return result;
}

void DialogMessageSink::ShowMessage(const std::string& text) { dialogs_.ShowMessage(ToQ(text)); }

QString AskExportFileName(IDialogs& dialogs, bool hasData, const QString& description, const QString& extension) {
    if (!hasData) {
        dialogs.ShowMessage(QStringLiteral("Nothing to export: press Start first."));
        return {};
    }
    // With the extension "csv" the mask becomes "*.csv" and the default suffix "csv", without the
    // dot.
    return dialogs.GetSaveFileName(FileFilter{description, QStringLiteral("*.") + extension}, extension);
}

}  // namespace vantrel::app
