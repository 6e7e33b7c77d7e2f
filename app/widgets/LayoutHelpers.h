#pragma once
// Small helpers to build the pages: every control gets its object name,
// caption and hint in one call.

#include <QString>

class QCheckBox;
class QColor;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vantrel::app {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption);
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text = {}, const QString& hint = {});
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = {});
QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QString& caption);
QFrame* MakePanel(QWidget* parent, const char* name);
// Text colour of a label or button.
void SetTextColor(QWidget* widget, const QColor& colour);

}  // namespace vantrel::app
