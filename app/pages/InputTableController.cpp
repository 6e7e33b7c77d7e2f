/*
 * Turns the page's edit row into operations on an InputTable that the controller owns. Add and
 * Change read the edits, let the table code check and rewrite the texts, write them back, and read
 * them again before the model takes them. Each change of the model is followed by Refresh, which
 * hands the rows and the row to select to the view. The two converter edits update each other,
 * with a shared depth counter that bounds the nesting.
 */
#include "app/pages/InputTableController.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "app/pages/InputTablePage.h"
#include "app/widgets/InputListView.h"
#include "app/widgets/InputTableModel.h"
#include "app/widgets/NumberEdits.h"
#include "app/widgets/QtText.h"
#include "common/Errors.h"
#include "inputs/InputsFile.h"
#include "numtext/NumberText.h"

namespace vantrel::app {

namespace {

// Guards the km/h <-> m/s exchange against a pair of texts that would never
// settle.
constexpr int kMaxConverterDepth = 8;

}  // namespace

// The body runs before model_ is destroyed, so the view's table model is detached while the rows
// still exist. The page must still be alive here.
InputTableController::~InputTableController() {
    if (InputListView* view = page_.ListView1()) view->TableModel()->SetRows(nullptr);
}

CellTexts InputTableController::ReadEdits() const {
    CellTexts texts;
    for (int c = 0; c < kCellCount; ++c) texts[static_cast<std::size_t>(c)] = ToStd(page_.CellEdit(c)->text());
    return texts;
}

void InputTableController::WriteEdits(const CellTexts& texts) {
    for (int c = 0; c < kCellCount; ++c) SetEditText(page_.CellEdit(c), ToQ(texts[static_cast<std::size_t>(c)]));
}

void InputTableController::Refresh(int selected) { page_.ListView1()->ShowRows(model_.Rows(), selected); }

AddCheck InputTableController::Add(const TypicalParameterTexts& typical) {
    CellTexts edits = ReadEdits();
    AddCheck check = AddCheck::Ok;
    try {
        // PrepareAdd works on the local copy, so texts it rewrote before throwing reach the edits
        // through the catch block.
        check = PrepareAdd(edits, typical, separator_);
    } catch (...) {
        WriteEdits(edits);
        throw;
    }
    // Returns before WriteEdits, so a blank length leaves the edits exactly as typed.
    if (check == AddCheck::BlankLength) return check;
    WriteEdits(edits);
    // The edits pass their filters again when set; the row takes what they show.
    const CellTexts cells = ReadEdits();
    const int selected = page_.ListView1()->SelectedRow();
    if (selected < 0) {
        model_.Append(cells);
        Refresh(-1);
    } else {
        model_.InsertAt(selected, cells);
        // The selection stays on the row it was on, now one lower.
        Refresh(selected + 1);
    }
    return check;
}

// The signs are rewritten in the edits even when no row is selected; the defaults and the model
// change need a selection.
void InputTableController::Change() {
    CellTexts edits = ReadEdits();
    try {
        RewriteSigns(edits, separator_);
    } catch (...) {
        WriteEdits(edits);
        throw;
    }
    WriteEdits(edits);
    const int selected = page_.ListView1()->SelectedRow();
    if (selected < 0) return;
    ApplyChangeDefaults(edits);
    WriteEdits(edits);
    // Read once more because setting an edit runs its filter, which may alter the text just
    // written.
    model_.ChangeCells(selected, ReadEdits());
    Refresh(selected);
}

void InputTableController::Delete() {
    const int selected = page_.ListView1()->SelectedRow();
    if (selected < 0) return;
    model_.Delete(selected);
    Refresh(-1);
}

void InputTableController::CopySelectedRowToEdits() {
    const int selected = page_.ListView1()->SelectedRow();
    if (selected < 0) return;
    const TableRowView row = model_.Row(selected);
    SetEditText(page_.EditNewnome(), ToQ(row.Name));
    for (int c = 0; c < kCellCount; ++c) {
        const auto cell = static_cast<std::size_t>(c);
        // A row of seven cells fills edits 0 to 6 and then throws with index 7.
        if (cell >= row.Cells.size()) throw ListIndexError(c);
        // Each edit's filter runs on the copied text.
        SetEditText(page_.CellEdit(c), ToQ(row.Cells[cell]));
    }
}

bool InputTableController::DropAt(const QPoint& pos) {
    const int dragged = page_.ListView1()->SelectedRow();
    const int target = page_.ListView1()->DropTargetRow(pos);
    if (dragged < 0 || target < 0) return false;
    // Move puts the row above the target. Taking a row out from above the target shifts the target
    // up by one: row 1 dropped on row 4 ends at 3, while row 4 dropped on row 1 ends at 1.
    model_.Move(dragged, target);
    // The moved row stays selected at its new place.
    const int movedTo = dragged < target ? target - 1 : target;
    Refresh(movedTo);
    return true;
}

// 90 km/h gives 25 m/s. A text that is not a number leaves the other edit alone.
void InputTableController::KmhChanged() {
    if (converterDepth_ >= kMaxConverterDepth) return;
    ++converterDepth_;
    FilterEdit(page_.EditKmh(), FilterKind::Plain);
    long double v = 0;
    if (numtext::TryParse(ToStd(page_.EditKmh()->text()), separator_, v))
        SetEditText(page_.EditMs(), ToQ(numtext::FormatGeneral(v / kKmhPerMs, 15, separator_)));
    --converterDepth_;
}

void InputTableController::MsChanged() {
    if (converterDepth_ >= kMaxConverterDepth) return;
    ++converterDepth_;
    long double w = 0;
    if (numtext::TryParse(ToStd(page_.EditMs()->text()), separator_, w))
        SetEditText(page_.EditKmh(), ToQ(numtext::FormatGeneral(w * kKmhPerMs, 15, separator_)));
    --converterDepth_;
}

// Works as a list of exceptions: whatever is not let through by a return of false is cancelled,
// which includes the arrow keys, since they type no text.
bool InputTableController::IsLengthKeyCancelled(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // The modifiers must be Ctrl alone, so Ctrl+Shift+V does not pass here.
    if (mods == Qt::ControlModifier && (event.key() == Qt::Key_C || event.key() == Qt::Key_V)) return false;
    switch (event.key()) {
        case Qt::Key_Backspace:
            return false;
        // Focus moves and the window's own keys are not the edit's business.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return false;
        default:
            break;
    }
    if ((mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) return true;
    const QString text = event.text();
    // A key that types a character: the character reaches the edit.
    if (!text.isEmpty() && text.at(0).isPrint()) return false;
    return true;
}

bool InputTableController::LoadFromFile(const std::string& path) {
    TableRows rows;
    // The rows are read into a local table first, so a missing file or a throw leaves model_
    // untouched.
    if (!LoadInputs(path, rows)) return false;
    model_.SetRows(std::move(rows));
    Refresh(-1);
    return true;
}

void InputTableController::SaveToFile(const std::string& path) const { SaveInputs(path, model_.Rows()); }

}  // namespace vantrel::app
