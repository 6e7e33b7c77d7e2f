#include "app/pages/InputTablePresenter.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QUndoCommand>
#include <cerrno>
#include <cstring>
#include <stdexcept>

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
#include "fileio/SafeFile.h"
#include "inputs/InputsCheck.h"
#include "inputs/InputsFile.h"
#include "numtext/NumberText.h"

namespace vantrel::app {

namespace {

// Guards the km/h <-> m/s exchange against a pair of texts that would never
// settle.
constexpr int kMaxConverterDepth = 8;

const FileFilter kInputsFilter{QStringLiteral("*.txt"), QStringLiteral("*.txt")};
// "Load inputs" also opens a running-path file.
const FileFilter kLoadInputsFilter{QStringLiteral("Inputs or running path"), QStringLiteral("*.txt *.yaml *.yml")};
const QString kInputsExtension = QStringLiteral("txt");

// File names are compared in this form, so a relative name and the full path of the same file
// match. A relative name is resolved against the current directory at the time of the call.
// Symbolic links are not followed, so two paths to one file through a link count as different.
QString AbsolutePath(const QString& fileName) { return QFileInfo(fileName).absoluteFilePath(); }

// One change of the table on the undo stack.  It is pushed once applied, so
// the stack's first redo does nothing.
class TableCommand : public QUndoCommand {
public:
    // The base class is initialised first, so the text is read from the edit before the pointer is
    // moved into edit_.
    TableCommand(InputTablePresenter& presenter, std::unique_ptr<TableEdit> edit)
        : QUndoCommand(ToQ(edit->Text())), presenter_(presenter), edit_(std::move(edit)) {}

    TableEdit& Edit() { return *edit_; }
    void redo() override {
        // QUndoStack::push calls redo() itself. Without this flag an added row would be added
        // twice; once it is cleared, later calls really redo.
        if (applied_) {
            applied_ = false;
            return;
        }
        edit_->Redo(presenter_.Model());
        presenter_.Refresh(edit_->SelectedAfterRedo());
    }
    void undo() override {
        // An edit is undone on the table as it stood right after that edit, which the stack's
        // order provides as long as other changes of the table go through the stack or clear it.
        edit_->Undo(presenter_.Model());
        presenter_.Refresh(edit_->SelectedAfterUndo());
    }

private:
    // The commands live in the presenter's own history_, so the reference does not outlive the
    // presenter in use.
    InputTablePresenter& presenter_;
    std::unique_ptr<TableEdit> edit_;
    bool applied_ = true;
};

// The text edit with the keyboard focus, whose own undo and redo the keys
// reach instead of the table's.
QWidget* FocusedTextEdit() {
    // Returns null when the focus is elsewhere, for instance on the table or a button, and the
    // table's history is used then.
    QWidget* focused = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(focused) || qobject_cast<QTextEdit*>(focused) ||
        qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QAbstractSpinBox*>(focused))
        return focused;
    return nullptr;
}

// Handles the same widget kinds as FocusedTextEdit. With a spin box nothing happens, but the
// table's history is still left alone.
void UndoText(QWidget* edit, bool redo) {
    if (auto* line = qobject_cast<QLineEdit*>(edit)) redo ? line->redo() : line->undo();
    else if (auto* text = qobject_cast<QTextEdit*>(edit)) redo ? text->redo() : text->undo();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(edit)) redo ? plain->redo() : plain->undo();
    // A spin box keeps no history of its own.
}

// Which edit of the edit row stopped Change: the first of Acceleration and
// Deceleration that is not a number.
int UnreadableSignedCell(const CellTexts& edits, char separator) {
    // Meant for use after RewriteSigns has thrown: one of the two cells is then known to be bad,
    // so when cell 1 parses the answer is 2 without a test. With "abc" in both, the answer is 1.
    long double value = 0;
    return numtext::TryParse(edits[1], separator, value) ? 2 : 1;
}

}  // namespace

InputTablePresenter::InputTablePresenter(InputTablePage& page, Workspace& workspace, const HandlerGuard& guard,
                                         IRunActions& window, char separator)
    : page_(page), workspace_(workspace), guard_(guard), window_(window), separator_(separator) {
    // Comes last, since the handlers use the members set above.
    Bind(PageBinder(*this, guard_));
}

InputTablePresenter::~InputTablePresenter() {
    // The drop handler captures this presenter, and the view's table model refers to rows held by
    // the workspace. Both are released here because the view may live on after the presenter.
    if (InputListView* view = page_.ListView1()) {
        view->SetDropHandler({});
        view->TableModel()->SetRows(nullptr);
    }
}

void InputTablePresenter::Bind(const PageBinder& binder) {
    for (int c = 0; c < kCellCount; ++c) binder.Filter(page_.CellEdit(c), CellFilter(c));
    binder.Filter(page_.EditNewGradient(), FilterKind::Signed);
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
    binder.Triggered(page_.ActionUndo(), [this] { Undo(); });
    binder.Triggered(page_.ActionRedo(), [this] { Redo(); });
    // The menu names what it would undo and redo.
    QAction* undo = page_.ActionUndo();
    QAction* redo = page_.ActionRedo();
    connect(&history_, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&history_, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(&history_, &QUndoStack::undoTextChanged, undo, [undo](const QString& text) {
        undo->setText(text.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo ") + text);
    });
    connect(&history_, &QUndoStack::redoTextChanged, redo, [redo](const QString& text) {
        redo->setText(text.isEmpty() ? QStringLiteral("Redo") : QStringLiteral("Redo ") + text);
    });
}

bool InputTablePresenter::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the event, so the edit does not receive the key. Events of other kinds
    // and of other objects pass on.
    if (watched == page_.EditNewLunghezza() && event->type() == QEvent::KeyPress)
        return IsLengthKeyCancelled(*static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

// The table belongs to the workspace, so what is changed here is what others see through it.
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

// The stored edits describe the old rows and could not be undone on the new ones, so the history
// goes first. This replacement itself cannot be undone.
void InputTablePresenter::ReplaceRows(TableRows rows) {
    history_.clear();
    Model().SetRows(std::move(rows));
    Refresh(-1);
}

// The command is built before the table changes, and it is pushed after the edit has succeeded: if
// Redo throws, the stack has no entry for it. The stack takes ownership from release(), and
// pushing drops commands that were waiting to be redone. A null edit means there is nothing to do.
void InputTablePresenter::Apply(std::unique_ptr<TableEdit> edit) {
    if (!edit) return;
    auto command = std::make_unique<TableCommand>(*this, std::move(edit));
    command->Edit().Redo(Model());
    Refresh(command->Edit().SelectedAfterRedo());
    history_.push(command.release());
}

void InputTablePresenter::ApplyBreak(int index, const TableRows& split) {
    std::unique_ptr<TableEdit> edit = MakeBreakEdit(Model(), index, split);
    // A null edit is an error here, unlike in Apply, because the caller expects the split to
    // happen.
    if (!edit) throw std::logic_error("The split does not fit the table");
    Apply(std::move(edit));
}

void InputTablePresenter::SelectCell(const TableCell& cell) {
    // The cell may come from an earlier state of the table; a row past the end is ignored.
    if (cell.Row >= static_cast<std::size_t>(Model().Count())) return;
    page_.ListView1()->SelectCell(static_cast<int>(cell.Row), cell.Column + 1);
}

// The focus decides which history acts: while a text edit has it, its typing is undone and the
// table stays as it is, even if that edit has nothing left to undo.
void InputTablePresenter::Undo() {
    if (QWidget* edit = FocusedTextEdit()) return UndoText(edit, false);
    history_.undo();
}

void InputTablePresenter::Redo() {
    if (QWidget* edit = FocusedTextEdit()) return UndoText(edit, true);
    history_.redo();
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
    // Appended when no row is selected; otherwise inserted above it, and the
    // selection stays on the row it was on, now one lower.
    Apply(MakeAddEdit(Model(), page_.ListView1()->SelectedRow(), cells, ReadGradient()));
}

void InputTablePresenter::ChangeRow() {
    CellTexts edits = ReadEdits();
    const int selected = page_.ListView1()->SelectedRow();
    try {
        RewriteSigns(edits, separator_);
    } catch (const ConversionError&) {
        WriteEdits(edits);
        // The edit that is not a number, and its cell in the selected row.
        const int cell = UnreadableSignedCell(edits, separator_);
        if (selected >= 0) page_.ListView1()->SelectCell(selected, cell + 1);
        page_.CellEdit(cell)->setFocus();
        page_.CellEdit(cell)->selectAll();
        throw;
    } catch (...) {
        WriteEdits(edits);
        throw;
    }
    WriteEdits(edits);
    if (selected < 0) return;
    ApplyChangeDefaults(edits);
    WriteEdits(edits);
    const CellTexts cells = ReadEdits();
    const std::string gradient = ReadGradient();
    if (std::unique_ptr<TableEdit> edit = MakeChangeEdit(Model(), selected, cells, gradient)) Apply(std::move(edit));
    else Refresh(selected);
}

void InputTablePresenter::DeleteRow() {
    const int selected = page_.ListView1()->SelectedRow();
    if (selected < 0) return;
    // The undo step is made from the table before the row is removed, and Apply then does the
    // removal.
    Apply(MakeDeleteEdit(Model(), selected));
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
    const auto gradient = static_cast<std::size_t>(kGradientCell);
    SetEditText(page_.EditNewGradient(), gradient < row.Cells.size() ? ToQ(row.Cells[gradient]) : QString());
}

std::string InputTablePresenter::ReadGradient() const {
    const std::string text = ToStd(page_.EditNewGradient()->text());
    long double value = 0;
    if (!text.empty() && !numtext::TryParse(text, separator_, value)) {
        page_.EditNewGradient()->setFocus();
        page_.EditNewGradient()->selectAll();
        throw ConversionError(text);
    }
    return text;
}

bool InputTablePresenter::DropAt(const QPoint& pos) {
    const int dragged = page_.ListView1()->SelectedRow();
    const int target = page_.ListView1()->DropTargetRow(pos);
    // Fails when nothing is selected or the point gives no target row, and leaves the table and
    // the history alone.
    if (dragged < 0 || target < 0) return false;
    // The moved row stays selected at its new place.
    if (std::unique_ptr<TableEdit> edit = MakeMoveEdit(Model(), dragged, target)) Apply(std::move(edit));
    else Refresh(dragged < target ? target - 1 : target);
    return true;
}

// Setting the m/s text can call MsChanged, which sets km/h again. That settles once a text comes
// back equal: 100 gives 27.7777777777778, and 3.6 times that rounds to 100 at 15 digits. The
// counter ends pairs that do not settle.
void InputTablePresenter::KmhChanged() {
    if (converterDepth_ >= kMaxConverterDepth) return;
    ++converterDepth_;
    FilterEdit(page_.EditKmh(), FilterKind::Plain);
    long double v = 0;
    if (numtext::TryParse(ToStd(page_.EditKmh()->text()), separator_, v))
        SetEditText(page_.EditMs(), ToQ(numtext::FormatGeneral(v / kKmhPerMs, 15, separator_)));
    --converterDepth_;
}

// The reverse of KmhChanged: 10 m/s gives 36 km/h. Both share converterDepth_, so the limit of 8
// covers the whole chain of calls and not each direction by itself.
void InputTablePresenter::MsChanged() {
    if (converterDepth_ >= kMaxConverterDepth) return;
    ++converterDepth_;
    long double w = 0;
    if (numtext::TryParse(ToStd(page_.EditMs()->text()), separator_, w))
        SetEditText(page_.EditKmh(), ToQ(numtext::FormatGeneral(w * kKmhPerMs, 15, separator_)));
    --converterDepth_;
}

// The mask keeps the four modifiers tested below and drops the keypad flag, so a digit on the
// keypad counts as an unmodified key.
bool InputTablePresenter::IsLengthKeyCancelled(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods == Qt::ControlModifier && (event.key() == Qt::Key_C || event.key() == Qt::Key_V)) return false;
    switch (event.key()) {
        // Accepted whatever the modifiers, since this test comes before the one for Ctrl, Alt and
        // Meta.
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
    // Tested before the text, because a key held with one of these modifiers may still carry
    // printable text.
    if ((mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) return true;
    const QString text = event.text();
    // A key that types a character: the character reaches the edit.
    if (!text.isEmpty() && text.at(0).isPrint()) return false;
    // What is left types nothing printable, such as Home, End, Delete or the arrows.
    return true;
}

void InputTablePresenter::LoadInputsFromDialog() {
    const QString fileName = guard_.Dialogs().GetOpenFileName(kLoadInputsFilter, kInputsExtension);
    if (fileName.isEmpty()) return;
    if (IsPathFile(fileName)) {
        LoadPath(fileName);
        return;
    }
    // The file's text is not kept while the question waits.
    std::optional<LoadedInputs> loaded = ReadInputsFile(ToStd(fileName), separator_);
    if (!loaded) return;
    if (!loaded->Check->Valid()) {
        const InputsCheck& check = *loaded->Check;
        const std::string name = ToStd(QFileInfo(fileName).fileName());
        // Rows that fail only because of the decimal separator: offered to
        // be read with the other one first.
        if (check.OtherSeparatorReads && guard_.Dialogs().AskYesNo(ToQ(OtherSeparatorQuestion(check, name, separator_))))
            loaded->Rows = WithSeparator(loaded->Rows, separator_);
        else if (!guard_.Dialogs().AskYesNo(ToQ(InvalidInputsQuestion(check, name))))
            return;
    }
    ShowLoaded(fileName, std::move(loaded->Rows), loaded->Stamp);
}

bool InputTablePresenter::IsPathFile(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QStringLiteral("yaml") || suffix == QStringLiteral("yml");
}

void InputTablePresenter::LoadPath(const QString& fileName) {
    dynamics::RunningPath path = dynamics::ReadPathFile(ToStd(fileName));
    WorkspaceTrain& train = workspace_.Train();
    // The sections brake at the train's deceleration; without a train at
    // the default one of a passenger train.
    const dynamics::Train braking = train.Train() ? *train.Train() : dynamics::Train{};
    TableRows rows = dynamics::PathTable(path, braking, separator_);
    const std::uint64_t fingerprint = TableFingerprint(rows);
    ShowLoaded(fileName, std::move(rows), FileStamp{});
    train.Path = std::move(path);
    train.PathTable = fingerprint;
    if (!train.Train())
        guard_.Dialogs().ShowMessage(
            QStringLiteral("No train is loaded on the Train page: the sections of %1 brake at %2 m/s\u00b2, "
                           "the default deceleration of a passenger train.")
                .arg(QFileInfo(fileName).fileName(), ToQ(numtext::FormatGeneral(-braking.BrakingDeceleration, 15, separator_))));
}

void InputTablePresenter::ShowLoaded(const QString& fileName, TableRows rows, const FileStamp& stamp) {
    // Replacing the rows is an ordinary undo step, so undo brings the previous table back. It must
    // come before Remember, which takes the fingerprint from the table as it then stands.
    Apply(MakeReplaceEdit(std::move(rows), "Load " + ToStd(QFileInfo(fileName).fileName())));
    Remember(fileName, stamp);
    // The route of the file is a new one: its first run fits the view.
    workspace_.FitRule().InputsLoaded();
}

void InputTablePresenter::SaveInputsToDialog() {
    const QString fileName = guard_.Dialogs().GetSaveFileName(kInputsFilter, kInputsExtension);
    if (!fileName.isEmpty()) SaveInputs(fileName);
}

bool InputTablePresenter::LoadInputs(const QString& fileName) {
    if (IsPathFile(fileName)) {
        if (!QFileInfo::exists(fileName)) return false;
        LoadPath(fileName);
        return true;
    }
    std::optional<LoadedInputs> loaded = ReadInputsFile(ToStd(fileName));
    if (!loaded) return false;
    ShowLoaded(fileName, std::move(loaded->Rows), loaded->Stamp);
    return true;
}

void InputTablePresenter::SaveInputs(const QString& fileName) {
    Remember(fileName, WriteInputsFile(ToStd(fileName), Model().Rows()));
}

// ---- "inputs.txt" at start and close ---------------------------------------------

void InputTablePresenter::Remember(const QString& fileName, const std::optional<FileStamp>& stamp) {
    // A successful read or save of the file settles the earlier failure, so closing no longer asks
    // about it. Other files, such as a copy saved under a new name, change neither the flag nor
    // the record.
    if (IsUnreadable(fileName)) unreadable_.clear();
    if (IsInputsFile(fileName)) inputsOnDisk_ = InputsOnDisk{stamp, TableFingerprint(Model().Rows())};
}

bool InputTablePresenter::IsInputsFile(const QString& fileName) const {
    // The path is empty until one of the two start methods has run, and no file matches before
    // that.
    return !inputsFile_.isEmpty() && AbsolutePath(fileName) == inputsFile_;
}

void InputTablePresenter::LoadStartInputs(const QString& fileName) {
    inputsFile_ = AbsolutePath(fileName);
    try {
        // An empty stamp records that the file was looked for and not found. That differs from no
        // stamp at all, which means this window has not read it.
        if (!LoadInputs(fileName)) Remember(fileName, FileStamp{});
    } catch (...) {
        // The table starts empty; the file is not replaced at close without asking.
        unreadable_ = inputsFile_;
        history_.clear();
        throw;
    }
    // The starting table is the base state, so the first undo cannot take it away.
    history_.clear();
}

// The table comes from fileName, while inputsFile remains the file that closing deals with. If
// both name the same file, Remember fills in the record during the load.
void InputTablePresenter::StartWithFile(const QString& fileName, const QString& inputsFile) {
    inputsFile_ = AbsolutePath(inputsFile);
    // Whatever "inputs.txt" holds, this window has not shown it.
    inputsOnDisk_ = InputsOnDisk{};
    unreadable_.clear();
    // Clears the table first, so a missing or unreadable file leaves an empty table and not the
    // rows of an earlier one.
    ReplaceRows(TableRows());
    const bool found = LoadInputs(fileName);
    history_.clear();
    // "Load inputs" passes over a missing file silently; a file asked for by
    // name is reported.
    if (!found) throw FileReadError(ToStd(fileName), std::strerror(ENOENT));
}

// Writes nothing itself; the caller acts on the returned action. The unreadable case is settled
// first, because that file has no record to compare with.
InputTablePresenter::CloseAction InputTablePresenter::PrepareClose(const QString& fileName) {
    const QString path = AbsolutePath(fileName);
    // If the file has been deleted since, there is nothing to lose and the normal decision below
    // applies.
    if (IsUnreadable(fileName) && QFileInfo::exists(fileName)) {
        const bool replace = guard_.Dialogs().AskYesNo(
            QStringLiteral("The file \"%1\" could not be read when the program started.\n"
                           "Replace it with the current table?")
                .arg(unreadable_));
        return replace ? CloseAction::Write : CloseAction::Keep;
    }
    const TableRows& rows = Model().Rows();
    // The table's own stamp is passed as a function, so the rows are formatted only if
    // DecideCloseSave calls it.
    const CloseSave decision = DecideCloseSave(inputsOnDisk_, StampOfFile(ToStd(fileName)), TableFingerprint(rows),
                                               [&rows] { return StampOfContent(FormatInputs(rows)); });
    // Anything other than Write or Keep leads to a question. Its wording depends on the record:
    // with a stamp, this window has read or saved the file, or found it missing; without one, it
    // started from another file.
    if (decision == CloseSave::Write) return CloseAction::Write;
    if (decision == CloseSave::Keep) return CloseAction::Keep;
    const QString question =
        inputsOnDisk_.Stamp
            ? QStringLiteral("The file \"%1\" was changed by another window or program since this window "
                             "read or saved it.\n")
                  .arg(path)
            : QStringLiteral("This window started with another inputs file and did not read \"%1\", "
                             "which exists.\n")
                  .arg(path);
    switch (guard_.Dialogs().AskYesNoCancel(
        question + QStringLiteral("Overwrite it with this window's table?\n\n"
                                  "Yes: overwrite it.  No: keep the file as it is.  Cancel: do not close."))) {
        case Answer::Yes: return CloseAction::Write;
        case Answer::No: return CloseAction::Keep;
        // Leaves the switch for the final return, so the window stays open and the file is not
        // written.
        case Answer::Cancel: break;
    }
    return CloseAction::Cancel;
}

// The path is set when the load at start throws, and it is empty otherwise, so no file matches
// then.
bool InputTablePresenter::IsUnreadable(const QString& fileName) const {
    return !unreadable_.isEmpty() && AbsolutePath(fileName) == unreadable_;
}

}  // namespace vantrel::app
