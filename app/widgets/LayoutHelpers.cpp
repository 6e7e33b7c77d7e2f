/*
 * Builds labels, edits, buttons, boxes and panels that belong to the given parent, which deletes
 * them, and recolours the text of a widget. The object name lets code or style sheets find the
 * control later.
 */
#include "app/widgets/LayoutHelpers.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace vantrel::app {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    // An empty hint leaves the tooltip unset.
    if (!hint.isEmpty()) edit->setToolTip(hint);
    return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // In a dialog, Enter must not press whichever button happens to have the focus.
    button->setAutoDefault(false);
    // Buttons may shrink to their caption when the window is narrow.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(caption) + 18);
    if (!hint.isEmpty()) button->setToolTip(hint);
    return button;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QFrame* MakePanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

void SetTextColor(QWidget* widget, const QColor& colour) {
    // Works on a copy of the palette, so the other roles keep their colours.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

}  // namespace vantrel::app
