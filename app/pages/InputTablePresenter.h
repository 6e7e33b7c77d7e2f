#pragma once
// The "Input table" page's behaviour: the editing operations on the table
// (Add, Change, Del, a row's click, drag and drop), the Length edit's key
// rule, the km/h <-> m/s converter, "Start", and the table file ("Load
// inputs", "Save inputs", and "inputs.txt" at start and close).  The table
// itself is the workspace's; the model decides what an operation does
// (inputs/InputTable.h), the presenter reads and writes the page's controls.
// It binds the page's own controls; the window's handlers of the same names
// call these operations, which throw on failure.

#include <QObject>
#include <QPoint>
#include <QString>
#include <string>

#include "inputs/InputTable.h"

class QKeyEvent;

namespace vantrel::app {

class HandlerGuard;
class InputTablePage;
class IRunActions;
class PageBinder;
class Workspace;

class InputTablePresenter : public QObject {
public:
    static constexpr long double kKmhPerMs = 3.6L;

    InputTablePresenter(InputTablePage& page, Workspace& workspace, const HandlerGuard& guard, IRunActions& window,
                        char separator);
    // The page's view outlives the presenter by a moment when the window
    // goes: it lets go of the table first.
    ~InputTablePresenter() override;

    // The workspace's table.
    InputTable& Model();
    const InputTable& Model() const;
    // Shows the table; `selected` is the row to select (-1: none).
    void Refresh(int selected);
    // The table replaced by `rows` (the section break's split), shown with
    // no row selected.
    void ReplaceRows(TableRows rows);

    CellTexts ReadEdits() const;
    void WriteEdits(const CellTexts& texts);

    // ---- The editing operations.
    // "Add": a row from the edit row, the blank cells filled from the
    // typical parameters; "Insert a valid length" when the Length is blank
    // (nothing changes).  Edits rewritten before a conversion error keep
    // their texts.
    void AddRow();
    // "Change" of the selected row.
    void ChangeRow();
    // "Del" of the selected row.
    void DeleteRow();
    // A click on a row: copies it into the edit row.  Throws ListIndexError
    // for a row with fewer than ten cells, after filling the edits it has
    // cells for.
    void CopySelectedRowToEdits();
    // Drop at `pos` (viewport coordinates of the table): moves the selected
    // row above the row under the point.  Returns false when the drop does
    // nothing.
    bool DropAt(const QPoint& pos);
    // The Length edit's key rule: true when the key's key-down action is
    // cancelled.  Typing characters, Backspace, Ctrl+C and Ctrl+V act.
    static bool IsLengthKeyCancelled(const QKeyEvent& event);

    // ---- The converter.
    void KmhChanged();
    void MsChanged();

    // ---- The table file.
    // "Load inputs" and "Save inputs" through the file dialogs.
    void LoadInputsFromDialog();
    void SaveInputsToDialog();
    // Reads `fileName` into the table; false when the file does not exist
    // (the table stays).  Writes the table.  Failures throw and leave the
    // table and the file as they were.
    bool LoadInputs(const QString& fileName);
    void SaveInputs(const QString& fileName);
    // "inputs.txt" found unreadable at start: until it is loaded or saved,
    // closing asks before replacing it.
    void RememberUnreadable(const QString& fileName);
    bool IsUnreadable(const QString& fileName) const;
    const QString& Unreadable() const { return unreadable_; }

protected:
    // The Length edit's key-downs.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Bind(const PageBinder& binder);

    InputTablePage& page_;
    Workspace& workspace_;
    const HandlerGuard& guard_;
    IRunActions& window_;
    char separator_;
    int converterDepth_ = 0;
    // The table file found unreadable at start (absolute path), or empty.
    QString unreadable_;
};

}  // namespace vantrel::app
