#include "app/widgets/NumberEdits.h"

#include <QLineEdit>

#include "app/widgets/QtText.h"

namespace vantrel::app {

void FilterEdit(QLineEdit* edit, FilterKind kind) {
    if (edit == nullptr || kind == FilterKind::None) return;
    const QString text = edit->text();
    const QString filtered = ToQ(ApplyFilter(kind, ToStd(text)));
    if (filtered == text) return;
    const int caret = edit->cursorPosition();
    const QString kept = ToQ(ApplyFilter(kind, ToStd(text.left(caret))));
    edit->setText(filtered);
    edit->setCursorPosition(static_cast<int>(kept.size()));
}

void SetEditText(QLineEdit* edit, const QString& text) {
    if (edit == nullptr || edit->text() == text) return;
    edit->setText(text);
    // Shown from its first character, however narrow the edit, unless the
    // user is typing in it.
    if (!edit->hasFocus()) edit->setCursorPosition(0);
}

}  // namespace vantrel::app
