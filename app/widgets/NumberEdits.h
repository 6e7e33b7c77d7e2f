#pragma once
// The change filters of the numeric edits and a few helpers to set edit texts.

#include <QString>

#include "inputs/InputTable.h"

class QLineEdit;

namespace vantrel::app {

// Keeps only the characters the filter allows.  The text is set only when
// the filter removed something, so the second change event it causes finds
// nothing to remove.  The caret keeps its place among the kept characters.
void FilterEdit(QLineEdit* edit, FilterKind kind);

// Sets the text only when it differs (setting the same text fires no change
// event, and the window relies on that).  Every text the program writes into
// an edit goes through here; it shows from its start.
void SetEditText(QLineEdit* edit, const QString& text);

}  // namespace vantrel::app
