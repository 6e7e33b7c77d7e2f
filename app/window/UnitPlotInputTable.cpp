// TForm2: the "Input table" page's bindings and handlers, the number
// filters every page's edits use, and the inputs file.

#include "app/window/UnitPlot.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "app/pages/InputTableController.h"
#include "app/pages/InputTablePage.h"
#include "app/pages/OptionsPage.h"
#include "app/widgets/InputListView.h"
#include "app/widgets/NumberEdits.h"
#include "app/widgets/QtText.h"

namespace vantrel::app {

namespace {

// Connects the input table page's widgets to the window's handlers and moves the table between the
// page and a text file. The click and text-change handlers hand their work to RunHandler as a
// lambda, and most then pass it to table_, which does the editing. Start goes to RunCalculation
// instead, and the file buttons first ask dialogs_ for a name. Loading and saving share
// unreadableInputs_ with the rest of the window.
const FileFilter kInputsFilter{QStringLiteral("*.txt"), QStringLiteral("*.txt")};
const QString kInputsExtension = QStringLiteral("txt");

}  // namespace

void TForm2::BindInputTableEvents() {
    for (int c = 0; c < kCellCount; ++c) BindFilter(inputPage_->CellEdit(c), CellFilter(c));
    // An event filter sees a key before the edit does, which is what allows a key to be cancelled.
    inputPage_->EditNewLunghezza()->installEventFilter(this);
    // textChanged also fires when code sets the text, unlike textEdited, so a write to either
    // speed edit from a handler comes back through these two connections.
    connect(inputPage_->EditKmh(), &QLineEdit::textChanged, this, [this] { EditKmhChange(); });
    connect(inputPage_->EditMs(), &QLineEdit::textChanged, this, [this] { EditMsChange(); });
    connect(inputPage_->ListView1(), &QAbstractItemView::clicked, this, [this] { ListView1Click(); });
    inputPage_->ListView1()->SetDropHandler([this](const QPoint& pos) { ListView1DragDrop(pos); });
    BindClick(inputPage_->ButtonAddNew(), &TForm2::ButtonAddNewClick);
    BindClick(inputPage_->ButtonChange(), &TForm2::ButtonChangeClick);
    BindClick(inputPage_->ButtonDel(), &TForm2::ButtonDelClick);
    BindClick(inputPage_->ButtonStart(), &TForm2::ButtonStartClick);
    BindClick(inputPage_->ButtonLoadInputs(), &TForm2::ButtonLoadInputsClick);
    BindClick(inputPage_->ButtonSaveInputs(), &TForm2::ButtonSaveInputsClick);
}

void TForm2::ButtonAddNewClick() {
    RunHandler(*dialogs_, [this] {
        // The four texts are passed unparsed and fill the struct by position, so their order here
        // must follow the order of its fields.
        const TypicalParameterTexts typical{ToStd(optionsPage_->EditgenericAcceleration()->text()),
                                            ToStd(optionsPage_->EditGenericDeceleration()->text()),
                                            ToStd(optionsPage_->EditGenericVisibility()->text()),
                                            ToStd(optionsPage_->EditGenericReactionTime()->text())};
        // BlankLength is the one result that brings up a message here.
        if (table_->Add(typical) == AddCheck::BlankLength)
            dialogs_->ShowMessage(QStringLiteral("Insert a valid length"));
    });
}

void TForm2::ButtonChangeClick() {
    RunHandler(*dialogs_, [this] { table_->Change(); });
}

void TForm2::ButtonDelClick() {
    RunHandler(*dialogs_, [this] { table_->Delete(); });
}

void TForm2::ListView1Click() {
    RunHandler(*dialogs_, [this] { table_->CopySelectedRowToEdits(); });
}

void TForm2::ListView1DragDrop(const QPoint& pos) {
    RunHandler(*dialogs_, [this, pos] { table_->DropAt(pos); });
}

void TForm2::EditChange(QLineEdit* sender) {
    RunHandler(*dialogs_, [sender] { FilterEdit(sender, FilterKind::Plain); });
}

void TForm2::EditChangeRelative(QLineEdit* sender) {
    RunHandler(*dialogs_, [sender] { FilterEdit(sender, FilterKind::Signed); });
}

// The question is put to the class and not to table_, so it can be answered without a table
// controller.
bool TForm2::EditKeyDown(QKeyEvent* event) { return InputTableController::IsLengthKeyCancelled(*event); }

void TForm2::EditKmhChange() {
    RunHandler(*dialogs_, [this] { table_->KmhChanged(); });
}

void TForm2::EditMsChange() {
    RunHandler(*dialogs_, [this] { table_->MsChanged(); });
}

void TForm2::ButtonStartClick() {
    RunHandler(*dialogs_, [this] { RunCalculation(); });
}

void TForm2::ButtonLoadInputsClick() {
    RunHandler(*dialogs_, [this] {
        // An empty name means that no file was chosen, and the table is then left alone.
        const QString fileName = dialogs_->GetOpenFileName(kInputsFilter, kInputsExtension);
        if (!fileName.isEmpty()) LoadInputs(fileName);
    });
}

void TForm2::ButtonSaveInputsClick() {
    RunHandler(*dialogs_, [this] {
        const QString fileName = dialogs_->GetSaveFileName(kInputsFilter, kInputsExtension);
        if (!fileName.isEmpty()) SaveInputs(fileName);
    });
}

// ---- The inputs file --------------------------------------------------------

void TForm2::LoadInputs(const QString& fileName) {
    // The order of the two tests matters: a load that returns false, or a load of some other file,
    // keeps unreadableInputs_ as it was.
    if (table_->LoadFromFile(ToStd(fileName)) && IsUnreadableInputsFile(fileName)) unreadableInputs_.clear();
}

void TForm2::SaveInputs(const QString& fileName) {
    // The file is written first, so if SaveToFile throws, the clear below is skipped.
    table_->SaveToFile(ToStd(fileName));
    if (IsUnreadableInputsFile(fileName)) unreadableInputs_.clear();
}

}  // namespace vantrel::app
