#pragma once
// The logic of the "Input table" page: the table model and the editing
// operations on it (Add, Change, Del, row click, drag and drop), the
// km/h <-> m/s converter and the table file.  The model decides what an
// operation does; the controller reads and writes the page's controls.

#include <QPoint>
#include <string>

#include "inputs/InputTable.h"

class QKeyEvent;

namespace vantrel::app {

class InputTablePage;

class InputTableController {
public:
    static constexpr long double kKmhPerMs = 3.6L;

    InputTableController(InputTablePage& page, char separator) : page_(page), separator_(separator) {}
    // The page's view outlives the controller by a moment when the window
    // goes: it lets go of the table first.
    ~InputTableController();
    InputTableController(const InputTableController&) = delete;
    InputTableController& operator=(const InputTableController&) = delete;

    InputTable& Model() { return model_; }
    const InputTable& Model() const { return model_; }

    CellTexts ReadEdits() const;
    void WriteEdits(const CellTexts& texts);

    // Add: BlankLength when the Length is blank (nothing changes).  Throws
    // ConversionError; edits rewritten before the error keep their texts.
    AddCheck Add(const TypicalParameterTexts& typical);
    // Change of the selected row.  Throws ConversionError.
    void Change();
    // Del of the selected row.
    void Delete();
    // Click: copies the selected row into the edit row.  Throws
    // ListIndexError for a row with fewer than ten cells, after filling the
    // edits it has cells for.
    void CopySelectedRowToEdits();
    // Drop at `pos` (viewport coordinates of the table): moves the selected
    // row above the row under the point and renumbers.  Returns false when
    // the drop does nothing.
    bool DropAt(const QPoint& pos);

    // The converter.
    void KmhChanged();
    void MsChanged();

    // The Length edit's key rule: true when the key's key-down action is
    // cancelled.  Typing characters, Backspace, Ctrl+C and Ctrl+V act.
    static bool IsLengthKeyCancelled(const QKeyEvent& event);

    // The table file.  Load returns false (table unchanged) when the file
    // does not exist; read and write failures throw and leave the table.
    bool LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;

    // Shows the model; `selected` is the row to select (-1: none).
    void Refresh(int selected);

private:
    InputTablePage& page_;
    char separator_;
    InputTable model_;
    int converterDepth_ = 0;
};

}  // namespace vantrel::app
