#pragma once
// The "Input table" page's behaviour: the editing operations on the table
// (Add, Change, Del, a row's click, drag and drop), their undo and redo, the
// Length edit's key rule, the km/h <-> m/s converter, "Start", and the table
// file ("Load inputs", "Save inputs", and "inputs.txt" at start and close).
// The table itself is the workspace's; the model decides what an operation
// does (inputs/InputTable.h, inputs/TableEdits.h), the presenter reads and
// writes the page's controls.  It binds the page's own controls; the
// window's handlers of the same names call these operations, which throw on
// failure.
//
// Every change of the table made here goes through the undo stack; a change
// made around it (the table a window starts with, ReplaceRows) starts the
// history anew.

#include <QObject>
#include <QPoint>
#include <QString>
#include <QUndoStack>
#include <memory>
#include <optional>
#include <string>

#include "common/Errors.h"
#include "inputs/InputTable.h"
#include "inputs/InputsOnDisk.h"
#include "inputs/TableEdits.h"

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
    // The table replaced by `rows`, shown with no row selected; the history
    // of changes starts anew.
    void ReplaceRows(TableRows rows);
    // The section break's side of the table: row `index` split as `split`
    // holds it (SplitRow), undoable as "Break" + the row's name.
    void ApplyBreak(int index, const TableRows& split);
    // Selects the cell a run could not read (its row and value column) and
    // scrolls it into view.
    void SelectCell(const TableCell& cell);

    // ---- Undo and redo.  With the focus in a text edit they act on its text.
    void Undo();
    void Redo();
    QUndoStack& History() { return history_; }

    CellTexts ReadEdits() const;
    // The gradient's edit: empty, or a number (else ConversionError, the
    // edit selected).
    std::string ReadGradient() const;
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
    // "Load inputs" and "Save inputs" through the file dialogs.  A file with
    // rows that are not sections is loaded only after a Yes.
    void LoadInputsFromDialog();
    void SaveInputsToDialog();
    // Reads `fileName` into the table, undoably ("Load" + the file's name);
    // false when the file does not exist (the table stays).  Writes the
    // table.  Failures throw and leave the table and the file as they were.
    bool LoadInputs(const QString& fileName);
    void SaveInputs(const QString& fileName);

    // ---- "inputs.txt" at start and close.
    // The table the window starts with: `fileName` read as LoadInputs does,
    // where the history starts.  A file that cannot be read is remembered:
    // closing then asks before replacing it.
    void LoadStartInputs(const QString& fileName);
    // The table the window starts with is `fileName`, another file than
    // "inputs.txt" (`inputsFile`): that one counts as not read by this
    // window.  Throws FileReadError when `fileName` is missing or unreadable
    // (the table is then empty).
    void StartWithFile(const QString& fileName, const QString& inputsFile);
    // What the close does with `fileName` ("inputs.txt"): writes the table
    // when nobody else wrote the file since this window read or wrote it,
    // leaves it when the window's table is the one it read, and asks (Yes:
    // overwrite, No: keep the file, Cancel: stay open) when someone did and
    // the window has a table of its own.  A file found unreadable at start
    // is asked about as before.
    enum class CloseAction { Write, Keep, Cancel };
    CloseAction PrepareClose(const QString& fileName);
    bool IsUnreadable(const QString& fileName) const;

protected:
    // The Length edit's key-downs.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Bind(const PageBinder& binder);
    // Applies the edit, shows the table and keeps the edit for undo.
    void Apply(std::unique_ptr<TableEdit> edit);
    // The rows read from `fileName` replace the table (one undoable edit);
    // the next run fits the view.
    void ShowLoaded(const QString& fileName, TableRows rows, const FileStamp& stamp);
    // A running-path file (.yaml, .yml): the table it makes (with the Train
    // page's train for the braking deceleration, or the default one, said
    // in a message) replaces the table, undoably, and the path's points of
    // interest go to the timetable of a run of that table.  Throws
    // PathFileError.
    static bool IsPathFile(const QString& fileName);
    void LoadPath(const QString& fileName);
    // `fileName` holds the table now, as `stamp` says: when it is
    // "inputs.txt", the window has read or written it now.
    void Remember(const QString& fileName, const std::optional<FileStamp>& stamp);
    bool IsInputsFile(const QString& fileName) const;

    InputTablePage& page_;
    Workspace& workspace_;
    const HandlerGuard& guard_;
    IRunActions& window_;
    char separator_;
    int converterDepth_ = 0;
    QUndoStack history_;
    // "inputs.txt" (absolute path) and what it held when this window last
    // read or wrote it; the file found unreadable at start, or empty.
    QString inputsFile_;
    InputsOnDisk inputsOnDisk_;
    QString unreadable_;
};

}  // namespace vantrel::app
