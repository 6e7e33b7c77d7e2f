/*
 * Runs the input page: the row table, the edits below it and a km/h to m/s converter. model_ holds
 * the rows and the list view mirrors them, so each change to the model is followed by Refresh,
 * which also says which row is selected next. Add and Change read the edits, prepare the texts,
 * write them back through the edits' filters and store what the edits then show. The row to act on
 * comes from the list's selection, which has to be read before the refresh changes it. Buttons are
 * created and named here but not connected; Button() hands them out.
 */
#include "app/InputTablePage.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/InputListView.h"
#include "app/LayoutHelpers.h"
#include "app/NumberEdits.h"
#include "app/QtText.h"
#include "inputs/InputsFile.h"
#include "common/Errors.h"
#include "numtext/NumberText.h"

namespace vantrel::app {

namespace {

// label and edit are widget names, caption is the text shown. An entry's index is the cell's index
// in CellTexts and in a model row.
struct CellEditSpec {
    const char* label;
    const char* caption;
    const char* edit;
};

// Caption labels and edits of the ten cells, in cell order.
constexpr CellEditSpec kCellEdits[kCellCount] = {
    {"Label8", "Length", "EditNewLunghezza"},
    {"Label9", "Acceleration", "EditNewAcc"},
    {"Label10", "Deceleration", "EditNewDec"},
    {"Label11", "Vinit", "EditNewVinit"},
    {"Label12", "Vlimit", "EditNewVlimit"},
    {"Label13", "Vexit", "EditNewVexit"},
    {"Label29", "Init Stop Time", "EditNewInitStopTime"},
    {"Label30", "End Stop time", "EditNewEndStopTime"},
    {"Label41", "Visibility", "EditNewVisibility"},
    {"Label42", "Reaction Time", "EditNewReactionTime"},
};

// Guards the km/h <-> m/s exchange against a pair of texts that would never
// settle.
constexpr int kMaxConverterDepth = 8;

}  // namespace

InputTablePage::InputTablePage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    listView_ = new InputListView(this);
    listView_->setObjectName(QStringLiteral("ListView1"));
    layout->addWidget(listView_, 1);

    QFrame* panel3 = MakePanel(this, "Panel3");
    panel3->setFixedHeight(kBottomPanelHeight);
    BuildBottomPanel(panel3);
    layout->addWidget(panel3);
}

void InputTablePage::BuildBottomPanel(QWidget* panel) {
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 2, 4, 3);
    column->setSpacing(2);

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(0);
    grid->addWidget(MakeLabel(panel, "Label7", QStringLiteral("Name")), 0, 0);
    editName_ = MakeEdit(panel, "EditNewnome");
    // The name is for display: CopySelectedRowToEdits fills it, and ReadEdits leaves it out.
    editName_->setReadOnly(true);
    editName_->setEnabled(false);
    grid->addWidget(editName_, 1, 0);
    for (int c = 0; c < kCellCount; ++c) {
        const CellEditSpec& spec = kCellEdits[c];
        grid->addWidget(MakeLabel(panel, spec.label, QString::fromLatin1(spec.caption)), 0, c + 1);
        QLineEdit* edit = MakeEdit(panel, spec.edit);
        edit->setMinimumWidth(40);
        cellEdits_[static_cast<std::size_t>(c)] = edit;
        grid->addWidget(edit, 1, c + 1);
    }
    column->addLayout(grid);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(4);
    buttons->addWidget(MakeButton(panel, "ButtonAddNew", QStringLiteral("Add")));
    buttons->addWidget(MakeButton(panel, "ButtonChange", QStringLiteral("Change")));
    buttons->addWidget(MakeButton(panel, "ButtonDel", QStringLiteral("Del")));
    QPushButton* start = MakeButton(panel, "ButtonStart", QStringLiteral("Start"), QStringLiteral("Start calculation"));
    QFont bold = start->font();
    bold.setBold(true);
    start->setFont(bold);
    SetTextColor(start, QColor(0, 128, 0));
    buttons->addWidget(start);
    buttons->addWidget(MakeButton(panel, "ButtonLoadInputs", QStringLiteral("Load inputs")));
    buttons->addWidget(MakeButton(panel, "ButtonSaveInputs", QStringLiteral("Save inputs")));
    buttons->addSpacing(12);
    buttons->addWidget(MakeLabel(panel, "Label56", QStringLiteral("Km/h")));
    editKmh_ = MakeEdit(panel, "EditKmh");
    editKmh_->setMinimumWidth(60);
    editKmh_->setMaximumWidth(110);
    buttons->addWidget(editKmh_);
    buttons->addWidget(MakeLabel(panel, "Label55", QStringLiteral("<->")));
    editMs_ = MakeEdit(panel, "EditMs");
    editMs_->setMinimumWidth(60);
    editMs_->setMaximumWidth(110);
    buttons->addWidget(editMs_);
    buttons->addWidget(MakeLabel(panel, "Label57", QStringLiteral("m/s")));
    buttons->addStretch(1);
    column->addLayout(buttons);
}

QPushButton* InputTablePage::Button(const char* name) const {
    // The name has to match one given in BuildBottomPanel; an unknown name gives null.
    return findChild<QPushButton*>(QLatin1String(name));
}

CellTexts InputTablePage::ReadEdits() const {
    CellTexts texts;
    for (int c = 0; c < kCellCount; ++c) texts[static_cast<std::size_t>(c)] = ToStd(CellEdit(c)->text());
    return texts;
}

void InputTablePage::WriteEdits(const CellTexts& texts) {
    for (int c = 0; c < kCellCount; ++c) SetEditText(CellEdit(c), ToQ(texts[static_cast<std::size_t>(c)]));
}

void InputTablePage::Refresh(int selected) { listView_->ShowRows(model_.Rows(), selected); }

AddCheck InputTablePage::Add(const TypicalParameterTexts& typical, char separator) {
    CellTexts edits = ReadEdits();
    AddCheck check = AddCheck::Ok;
    try {
        check = PrepareAdd(edits, typical, separator);
    } catch (...) {
        // The edits get the texts as they stood when the exception came, before it goes on to the
        // caller.
        WriteEdits(edits);
        throw;
    }
    // A blank length ends here with the edits untouched and no row added; with any other result
    // the row is added and the result still returned.
    if (check == AddCheck::BlankLength) return check;
    WriteEdits(edits);
    // The edits pass their filters again when set; the row takes what they show.
    const CellTexts cells = ReadEdits();
    const int selected = listView_->SelectedRow();
    // With nothing selected the row goes to the end. With row 2 selected the new row becomes row
    // 2, and the old one, now row 3, stays selected.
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

void InputTablePage::Change(char separator) {
    CellTexts edits = ReadEdits();
    try {
        // The sign rewrite comes before the selection is looked at, so the edits are updated even
        // when there is no row to change.
        RewriteSigns(edits, separator);
    } catch (...) {
        WriteEdits(edits);
        throw;
    }
    WriteEdits(edits);
    const int selected = listView_->SelectedRow();
    if (selected < 0) return;
    ApplyChangeDefaults(edits);
    WriteEdits(edits);
    model_.ChangeCells(selected, ReadEdits());
    Refresh(selected);
}

void InputTablePage::Delete() {
    const int selected = listView_->SelectedRow();
    if (selected < 0) return;
    model_.Delete(selected);
    // Nothing is selected afterwards, so a repeated Delete does nothing until a row is chosen.
    Refresh(-1);
}

void InputTablePage::CopySelectedRowToEdits() {
    const int selected = listView_->SelectedRow();
    if (selected < 0) return;
    const TableRow row = model_.Row(selected);
    SetEditText(editName_, ToQ(row.Name));
    for (int c = 0; c < kCellCount; ++c) {
        const auto cell = static_cast<std::size_t>(c);
        // A row with too few cells stops the copy with the missing cell's index; the name and the
        // earlier edits are set by then.
        if (cell >= row.Cells.size()) throw ListIndexError(c);
        // Each edit's filter runs on the copied text.
        SetEditText(CellEdit(c), ToQ(row.Cells[cell]));
    }
}

bool InputTablePage::DropAt(const QPoint& pos) {
    const int dragged = listView_->SelectedRow();
    const int target = listView_->DropTargetRow(pos);
    if (dragged < 0 || target < 0) return false;
    model_.Move(dragged, target);
    // The moved row stays selected at its new place.
    const int movedTo = dragged < target ? target - 1 : target;
    Refresh(movedTo);
    return true;
}

void InputTablePage::KmhChanged(char separator) {
    // Setting one edit can bring on the other's change handler, which sets the first again. Both
    // handlers count in converterDepth_, and a call that finds 8 already running returns.
    if (converterDepth_ >= kMaxConverterDepth) return;
    ++converterDepth_;
    FilterEdit(editKmh_, FilterKind::Plain);
    long double v = 0;
    // Text that is not a number leaves the other edit as it was.
    if (numtext::TryParse(ToStd(editKmh_->text()), separator, v))
        SetEditText(editMs_, ToQ(numtext::FormatGeneral(v / kKmhPerMs, 15, separator)));
    --converterDepth_;
}

void InputTablePage::MsChanged(char separator) {
    if (converterDepth_ >= kMaxConverterDepth) return;
    ++converterDepth_;
    long double w = 0;
    if (numtext::TryParse(ToStd(editMs_->text()), separator, w))
        SetEditText(editKmh_, ToQ(numtext::FormatGeneral(w * kKmhPerMs, 15, separator)));
    --converterDepth_;
}

// True means that the key must not reach the edit. Plain typing, Backspace and Ctrl+C or Ctrl+V
// pass; Ctrl+X, the arrows and Delete are cancelled, the last two because they carry no printable
// text.
bool InputTablePage::IsLengthKeyCancelled(const QKeyEvent& event) {
    // Other modifier bits, such as the keypad's, are masked off so that the exact comparison with
    // Ctrl works. Ctrl+Shift+V still differs from Ctrl+V and is cancelled.
    const Qt::KeyboardModifiers mods =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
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

bool InputTablePage::LoadFromFile(const std::string& path) {
    std::vector<TableRow> rows;
    // The rows are read into a local list first, so a failed load leaves the table and the
    // selection as they were.
    if (!LoadInputs(path, rows)) return false;
    model_.SetRows(std::move(rows));
    Refresh(-1);
    return true;
}

// Saves the model's rows; text in the edits that has not been added or changed into a row is left
// out.
void InputTablePage::SaveToFile(const std::string& path) const { SaveInputs(path, model_.Rows()); }

}  // namespace vantrel::app
