#include "app/pages/InputTablePresenter.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "app/pages/InputTablePage.h"
#include "app/pages/PageBinder.h"
#include "app/pages/RunActions.h"
#include "app/widgets/Dialogs.h"
#include "app/widgets/InputListView.h"
#include "app/widgets/InputTableModel.h"
#include "app/widgets/NumberEdits.h"
#include "app/widgets/QtText.h"
#include "app/pages/Workspace.h"
#include "common/Errors.h"
#include "inputs/InputsFile.h"
#include "numtext/NumberText.h"

namespace vantrel::app {

namespace {

// Guards the km/h <-> m/s exchange against a pair of texts that would never
// settle.
constexpr int kMaxConverterDepth = 8;

const FileFilter kInputsFilter{QStringLiteral("*.txt"), QStringLiteral("*.txt")};
const QString kInputsExtension = QStringLiteral("txt");

QString AbsolutePath(const QString& fileName) { return QFileInfo(fileName).absoluteFilePath(); }

}  // namespace

InputTablePresenter::InputTablePresenter(InputTablePage& page, Workspace& workspace, const HandlerGuard& guard,
                                         IRunActions& window, char separator)
    : page_(page), workspace_(workspace), guard_(guard), window_(window), separator_(separator) {
    Bind(PageBinder(*this, guard_));
}

InputTablePresenter::~InputTablePresenter() {
    if (InputListView* view = page_.ListView1()) {
        view->SetDropHandler({});
        view->TableModel()->SetRows(nullptr);
    }
}

void InputTablePresenter::Bind(const PageBinder& binder) {
    for (int c = 0; c < kCellCount; ++c) binder.Filter(page_.CellEdit(c), CellFilter(c));
    page_.EditNewLunghezza()->installEventFilter(this);
    binder.TextChanged(page_.EditKmh(), [this] { KmhChanged(); });
    binder.TextChanged(page_.EditMs(), [this] { MsChanged(); });
    binder.On(page_.ListView1(), &QAbstractItemView::clicked, [this](const QModelIndex&) { CopySelectedRowToEdits(); });
    const HandlerGuard* guard = &guard_;
    page_.ListView1()->SetDropHandler([this, guard](const QPoint& pos) { guard->Run([&] { DropAt(pos); }); });
    binder.Click(page_.ButtonAddNew(), [this] { AddRow(); });
    binder.Click(page_.ButtonChange(), [this] { ChangeRow(); });
    binder.Click(page_.ButtonDel(), [this] { DeleteRow(); });
    binder.Click(page_.ButtonStart(), [this] { window_.RunCalculation(); });
    binder.Click(page_.ButtonLoadInputs(), [this] { LoadInputsFromDialog(); });
    binder.Click(page_.ButtonSaveInputs(), [this] { SaveInputsToDialog(); });
}

bool InputTablePresenter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_.EditNewLunghezza() && event->type() == QEvent::KeyPress)
        return IsLengthKeyCancelled(*static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

InputTable& InputTablePresenter::Model() { return workspace_.Table(); }

const InputTable& InputTablePresenter::Model() const { return workspace_.Table(); }

CellTexts InputTablePresenter::ReadEdits() const {
    CellTexts texts;
    for (int c = 0; c < kCellCount; ++c) texts[static_cast<std::size_t>(c)] = ToStd(page_.CellEdit(c)->text());
    return texts;
}

void InputTablePresenter::WriteEdits(const CellTexts& texts) {
    for (int c = 0; c < kCellCount; ++c) SetEditText(page_.CellEdit(c), ToQ(texts[static_cast<std::size_t>(c)]));
}

void InputTablePresenter::Refresh(int selected) { page_.ListView1()->ShowRows(Model().Rows(), selected); }

void InputTablePresenter::ReplaceRows(TableRows rows) {
    Model().SetRows(std::move(rows));
    Refresh(-1);
}

void InputTablePresenter::AddRow() {
    CellTexts edits = ReadEdits();
    AddCheck check = AddCheck::Ok;
    try {
        check = PrepareAdd(edits, workspace_.Options().Typical, separator_);
    } catch (...) {
        WriteEdits(edits);
        throw;
    }
    if (check == AddCheck::BlankLength) {
        guard_.Dialogs().ShowMessage(QStringLiteral("Insert a valid length"));
        return;
    }
    WriteEdits(edits);
    // The edits pass their filters again when set; the row takes what they show.
    const CellTexts cells = ReadEdits();
    const int selected = page_.ListView1()->SelectedRow();
    if (selected < 0) {
        Model().Append(cells);
        Refresh(-1);
    } else {
        Model().InsertAt(selected, cells);
        // The selection stays on the row it was on, now one lower.
        Refresh(selected + 1);
    }
}

void InputTablePresenter::ChangeRow() {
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
    Model().ChangeCells(selected, ReadEdits());
    Refresh(selected);
}

void InputTablePresenter::DeleteRow() {
    const int selected = page_.ListView1()->SelectedRow();
    if (selected < 0) return;
    Model().Delete(selected);
    Refresh(-1);
}

void InputTablePresenter::CopySelectedRowToEdits() {
    const int selected = page_.ListView1()->SelectedRow();
    if (selected < 0) return;
    const TableRowView row = Model().Row(selected);
    SetEditText(page_.EditNewnome(), ToQ(row.Name));
    for (int c = 0; c < kCellCount; ++c) {
        const auto cell = static_cast<std::size_t>(c);
        if (cell >= row.Cells.size()) throw ListIndexError(c);
        // Each edit's filter runs on the copied text.
        SetEditText(page_.CellEdit(c), ToQ(row.Cells[cell]));
    }
}

bool InputTablePresenter::DropAt(const QPoint& pos) {
    const int dragged = page_.ListView1()->SelectedRow();
    const int target = page_.ListView1()->DropTargetRow(pos);
    if (dragged < 0 || target < 0) return false;
    Model().Move(dragged, target);
    // The moved row stays selected at its new place.
    const int movedTo = dragged < target ? target - 1 : target;
    Refresh(movedTo);
    return true;
}

void InputTablePresenter::KmhChanged() {
    if (converterDepth_ >= kMaxConverterDepth) return;
    ++converterDepth_;
    FilterEdit(page_.EditKmh(), FilterKind::Plain);
    long double v = 0;
    if (numtext::TryParse(ToStd(page_.EditKmh()->text()), separator_, v))
        SetEditText(page_.EditMs(), ToQ(numtext::FormatGeneral(v / kKmhPerMs, 15, separator_)));
    --converterDepth_;
}

void InputTablePresenter::MsChanged() {
    if (converterDepth_ >= kMaxConverterDepth) return;
    ++converterDepth_;
    long double w = 0;
    if (numtext::TryParse(ToStd(page_.EditMs()->text()), separator_, w))
        SetEditText(page_.EditKmh(), ToQ(numtext::FormatGeneral(w * kKmhPerMs, 15, separator_)));
    --converterDepth_;
}

bool InputTablePresenter::IsLengthKeyCancelled(const QKeyEvent& event) {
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

void InputTablePresenter::LoadInputsFromDialog() {
    const QString fileName = guard_.Dialogs().GetOpenFileName(kInputsFilter, kInputsExtension);
    if (!fileName.isEmpty()) LoadInputs(fileName);
}

void InputTablePresenter::SaveInputsToDialog() {
    const QString fileName = guard_.Dialogs().GetSaveFileName(kInputsFilter, kInputsExtension);
    if (!fileName.isEmpty()) SaveInputs(fileName);
}

bool InputTablePresenter::LoadInputs(const QString& fileName) {
    TableRows rows;
    if (!vantrel::LoadInputs(ToStd(fileName), rows)) return false;
    ReplaceRows(std::move(rows));
    // The route of the file is a new one: its first run fits the view.
    workspace_.FitRule().InputsLoaded();
    if (IsUnreadable(fileName)) unreadable_.clear();
    return true;
}

void InputTablePresenter::SaveInputs(const QString& fileName) {
    vantrel::SaveInputs(ToStd(fileName), Model().Rows());
    if (IsUnreadable(fileName)) unreadable_.clear();
}

void InputTablePresenter::RememberUnreadable(const QString& fileName) { unreadable_ = AbsolutePath(fileName); }

bool InputTablePresenter::IsUnreadable(const QString& fileName) const {
    return !unreadable_.isEmpty() && AbsolutePath(fileName) == unreadable_;
}

}  // namespace vantrel::app
