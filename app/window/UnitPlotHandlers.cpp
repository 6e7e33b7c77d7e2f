// TForm2's event handlers under their own names, and the one table that
// connects each event of the window's layout to its handler.  Each handler
// is an entry point into the presenter of its page, run through the guard:
// an exception is shown in the error box and never reaches Qt's event loop.

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/pages/GraphicPage.h"
#include "app/pages/GraphicPresenter.h"
#include "app/pages/InputTablePage.h"
#include "app/pages/InputTablePresenter.h"
#include "app/pages/OptionsPage.h"
#include "app/pages/OptionsPresenter.h"
#include "app/widgets/GLSceneViewer.h"
#include "app/widgets/InputListView.h"
#include "app/widgets/NumberEdits.h"
#include "app/widgets/WidgetEvents.h"
#include "app/window/UnitPlot.h"
#include "inputs/InputTable.h"
#include "interaction/ValueLabels.h"

namespace vantrel::app {

// ---- The table of connections -------------------------------------------------------

// The window's own events (FormKeyDown, FormMouseWheel, FormClose) come
// through its event functions (keyPressEvent, wheelEvent, closeEvent).
void TForm2::ConnectHandlers() {
    // Every signal connection made in this function goes through here, with the window as context
    // object, so Qt drops the connection when the sender or the window is destroyed. The handle is
    // also kept in connections_. Running ConnectHandlers a second time would add a second set, and
    // one click would then call its handler twice.
    const auto on = [this](auto* sender, auto signal, auto handler) {
        connections_.push_back(connect(sender, signal, this, handler));
    };
    // A number filter on every change of an edit's text.
    const auto filter = [this, &on](QLineEdit* edit, FilterKind kind) {
        // A kind other than Plain or Signed gets no connection, so that edit's text is not
        // filtered. The edit is captured because textChanged carries the text but not its sender.
        // The signal also fires when code sets the text, not just on typing.
        if (kind == FilterKind::Plain) on(edit, &QLineEdit::textChanged, [this, edit] { EditChange(edit); });
        else if (kind == FilterKind::Signed) on(edit, &QLineEdit::textChanged, [this, edit] { EditChangeRelative(edit); });
    };
    // QLineEdit has no signal for key presses, so a WidgetEvents watcher on the edit supplies one.
    // The handler must accept the key event and a bool pointer, through which it can answer the
    // watcher.
    const auto keys = [&on](QLineEdit* edit, auto handler) {
        on(new WidgetEvents(edit, WidgetEvents::Watch::Keys), &WidgetEvents::KeyDown, handler);
    };

    // "Graphic": the query bar, the buttons of the top bar, the viewer, and
    // the clickable captions and values of "Time" and "Distance".
    const GraphicPage& g = *graphicPage_;
    for (QLineEdit* edit : {g.EditSpazio(), g.EditTempo()}) filter(edit, FilterKind::Plain);
    // The bool pointer is left unnamed and untouched: neither query edit cancels a key from here.
    keys(g.EditSpazio(), [this](QKeyEvent* event, bool*) { EditSpazioKeyDown(event->key(), event->modifiers()); });
    keys(g.EditTempo(), [this](QKeyEvent* event, bool*) { EditTempoKeyDown(event->key(), event->modifiers()); });
    // clicked carries a checked flag; Qt lets a slot take fewer arguments than its signal, so the
    // button handlers can do without it.
    on(g.ButtonShow(), &QAbstractButton::clicked, &TForm2::ButtonShowClick);
    on(g.ButtonMark(), &QAbstractButton::clicked, &TForm2::ButtonMarkClick);
    on(g.ButtonBreak(), &QAbstractButton::clicked, &TForm2::ButtonBreakClick);
    on(g.ButtonDeleteMarker(), &QAbstractButton::clicked, &TForm2::ButtonDeleteMarkerClick);
    on(g.ButtonPiuZoom(), &QAbstractButton::clicked, &TForm2::ButtonPiuZoomClick);
    on(g.ButtonMenoZoom(), &QAbstractButton::clicked, &TForm2::ButtonMenoZoomClick);
    on(g.SpeedButtonsnapshot(), &QAbstractButton::clicked, &TForm2::SpeedButtonsnapshotClick);
    on(g.ButtonLoadExt(), &QAbstractButton::clicked, &TForm2::ButtonLoadExtClick);
    on(g.Viewer(), &GLSceneViewer::MouseDown, &TForm2::GLSceneViewerMouseDown);
    on(g.Viewer(), &GLSceneViewer::MouseMove, &TForm2::GLSceneViewerMouseMove);
    // Each index has a caption and a value label, and each label gets its own watcher with three
    // connections, so one index adds six entries to connections_.
    for (std::size_t i = 0; i < interaction::kValueLabelCount; ++i) {
        for (QLabel* label : {g.ValueCaption(i), g.ValueLabel(i)}) {
            auto* events = new WidgetEvents(label, WidgetEvents::Watch::Pointer);
            // Comparing with the caption's pointer decides which click handler the label gets;
            // entering and leaving are handled alike for both. The label is captured by value
            // because the loop variable changes with each pass.
            if (label == g.ValueCaption(i)) on(events, &WidgetEvents::Clicked, [this, label] { LabellabelClick(label); });
            else on(events, &WidgetEvents::Clicked, [this, label] { LabelValueClick(label); });
            on(events, &WidgetEvents::Entered, [this, label] { LabelMouseEnter(label); });
            on(events, &WidgetEvents::Left, [this, label] { LabelMouseExit(label); });
        }
    }

    // "Input table": the edit row with its filters and the Length edit's
    // keys, the buttons, the table, the converter.
    const InputTablePage& t = *inputPage_;
    // CellFilter chooses the filter by column index, from 0 to kCellCount - 1, so a cell edit and
    // its filter must stay at the same index.
    for (int c = 0; c < kCellCount; ++c) filter(t.CellEdit(c), CellFilter(c));
    QLineEdit* length = t.EditNewLunghezza();
    // The answer has to be written before the signal returns, which holds for a direct call within
    // one thread. A queued connection would leave both pointers stale.
    keys(length, [this, length](QKeyEvent* event, bool* cancelled) { *cancelled = EditKeyDown(length, event); });
    on(t.ButtonAddNew(), &QAbstractButton::clicked, &TForm2::ButtonAddNewClick);
    on(t.ButtonChange(), &QAbstractButton::clicked, &TForm2::ButtonChangeClick);
    on(t.ButtonDel(), &QAbstractButton::clicked, &TForm2::ButtonDelClick);
    on(t.ButtonStart(), &QAbstractButton::clicked, &TForm2::ButtonStartClick);
    on(t.ButtonLoadInputs(), &QAbstractButton::clicked, &TForm2::ButtonLoadInputsClick);
    on(t.ButtonSaveInputs(), &QAbstractButton::clicked, &TForm2::ButtonSaveInputsClick);
    // Qt emits clicked for a mouse click on an item, so moving through the rows with the keyboard
    // does not call this handler. The model index it carries is dropped.
    on(t.ListView1(), &QAbstractItemView::clicked, &TForm2::ListView1Click);
    // This is a callback and not a signal, so it has no entry in connections_, and disconnecting
    // those entries leaves it in place.
    t.ListView1()->SetDropHandler([this](const QPoint& pos) { ListView1DragDrop(pos); });
    // Both converter edits report every change of text, including one made by code. Writing a
    // result into one of them therefore raises that edit's own signal unless its signals are
    // blocked.
    on(t.EditKmh(), &QLineEdit::textChanged, &TForm2::EditKmhChange);
    on(t.EditMs(), &QLineEdit::textChanged, &TForm2::EditMsChange);

    // "Options": the title, the typical parameters with their filters and
    // "Update", the fonts and the scale, the colours.
    const OptionsPage& o = *optionsPage_;
    on(o.EditTitle(), &QLineEdit::textChanged, &TForm2::EditTitleChange);
    // Unlike the title and the scale, which reach the presenter on every change, these five edits
    // are only filtered here; ApplyTypicalParameters runs on the button's click.
    filter(o.EditGenericDeceleration(), FilterKind::Plain);
    filter(o.EditgenericAcceleration(), FilterKind::Signed);
    filter(o.EditInitChainage(), FilterKind::Signed);
    filter(o.EditGenericVisibility(), FilterKind::Signed);
    filter(o.EditGenericReactionTime(), FilterKind::Plain);
    on(o.ButtonUpdateParameter(), &QAbstractButton::clicked, &TForm2::ButtonUpdateParameterClick);
    on(o.ButtonChangeFont(), &QAbstractButton::clicked, &TForm2::ButtonChangeFontClick);
    on(o.EditScale(), &QLineEdit::textChanged, &TForm2::EditScaleChange);
    on(o.ButtonChangeFontTitle(), &QAbstractButton::clicked, &TForm2::ButtonChangeFontTitleClick);
    on(o.ButtonUpdateColors(), &QAbstractButton::clicked, &TForm2::ButtonUpdateColorsClick);
}

// ---- Handlers: "Graphic" page ----------------------------------------------------

void TForm2::EditSpazioKeyDown(int key, Qt::KeyboardModifiers) {
    // The modifiers stop here, so the presenter cannot tell a key pressed with Ctrl or Shift from
    // the same key alone.
    Handle(*graphic_, &GraphicPresenter::DistanceKeyDown, key);
}

void TForm2::EditTempoKeyDown(int key, Qt::KeyboardModifiers) {
    Handle(*graphic_, &GraphicPresenter::TimeKeyDown, key);
}

void TForm2::ButtonShowClick() { Handle(*graphic_, &GraphicPresenter::ShowQueryPoint); }

void TForm2::ButtonMarkClick() { Handle(*graphic_, &GraphicPresenter::MarkQueryPoint); }

void TForm2::ButtonDeleteMarkerClick() { Handle(*graphic_, &GraphicPresenter::DeleteSelectedMarker); }

void TForm2::ButtonBreakClick() { Handle(*graphic_, &GraphicPresenter::BreakAtQueryPoint); }

void TForm2::ButtonPiuZoomClick() { Handle(*graphic_, &GraphicPresenter::ZoomIn); }

void TForm2::ButtonMenoZoomClick() { Handle(*graphic_, &GraphicPresenter::ZoomOut); }

void TForm2::SpeedButtonsnapshotClick() { Handle(*graphic_, &GraphicPresenter::SaveSnapshot); }

void TForm2::ButtonLoadExtClick() { Handle(*graphic_, &GraphicPresenter::LoadOverlay); }

void TForm2::GLSceneViewerMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x,
                                    int y) {
    // The presenter gets both the single button of this event and the set of buttons; only the
    // modifiers are dropped.
    Handle(*graphic_, &GraphicPresenter::PointerDown, button, buttons, x, y);
}

void TForm2::GLSceneViewerMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int y) {
    // A move has no button of its own, so the set of buttons is all the presenter has to tell a
    // drag from a plain move.
    Handle(*graphic_, &GraphicPresenter::PointerMove, buttons, x, y);
}

void TForm2::LabellabelClick(QLabel* sender) { Handle(*graphic_, &GraphicPresenter::CaptionClick, sender); }

void TForm2::LabelValueClick(QLabel* sender) { Handle(*graphic_, &GraphicPresenter::ValueClick, sender); }

// Entering and leaving share LabelHover, told apart by the flag: true here, false in
// LabelMouseExit.
void TForm2::LabelMouseEnter(QLabel* sender) { Handle(*graphic_, &GraphicPresenter::LabelHover, sender, true); }

void TForm2::LabelMouseExit(QLabel* sender) { Handle(*graphic_, &GraphicPresenter::LabelHover, sender, false); }

// ---- Handlers: "Input table" page ----------------------------------------------------

void TForm2::ButtonAddNewClick() { Handle(*table_, &InputTablePresenter::AddRow); }

void TForm2::ButtonChangeClick() { Handle(*table_, &InputTablePresenter::ChangeRow); }

void TForm2::ButtonDelClick() { Handle(*table_, &InputTablePresenter::DeleteRow); }

void TForm2::ListView1Click() { Handle(*table_, &InputTablePresenter::CopySelectedRowToEdits); }

void TForm2::ListView1DragDrop(const QPoint& pos) { Handle(*table_, &InputTablePresenter::DropAt, pos); }

// FilterEdit is not a presenter's method, so the guard is called directly. The edit passed in is
// the one whose text changed.
void TForm2::EditChange(QLineEdit* sender) { guard_.Run([sender] { FilterEdit(sender, FilterKind::Plain); }); }

void TForm2::EditChangeRelative(QLineEdit* sender) { guard_.Run([sender] { FilterEdit(sender, FilterKind::Signed); }); }

bool TForm2::EditKeyDown(QLineEdit* sender, QKeyEvent* event) {
    // This starts as false so that an exception in LengthKeyDown, which skips the assignment,
    // reports the key as not cancelled.
    bool cancelled = false;
    // The result leaves through a variable captured by reference, so the guard must run the lambda
    // before it returns.
    guard_.Run([&] { cancelled = table_->LengthKeyDown(sender, *event); });
    return cancelled;
}

void TForm2::EditKmhChange() { Handle(*table_, &InputTablePresenter::KmhChanged); }

void TForm2::EditMsChange() { Handle(*table_, &InputTablePresenter::MsChanged); }

// The calculation is started by the window's own RunCalculation and not by a presenter, yet it
// still runs inside the guard.
void TForm2::ButtonStartClick() { guard_.Run([this] { RunCalculation(); }); }

void TForm2::ButtonLoadInputsClick() { Handle(*table_, &InputTablePresenter::LoadInputsFromDialog); }

void TForm2::ButtonSaveInputsClick() { Handle(*table_, &InputTablePresenter::SaveInputsToDialog); }

// ---- Handlers: "Options" page --------------------------------------------------------

void TForm2::ButtonUpdateParameterClick() { Handle(*options_, &OptionsPresenter::ApplyTypicalParameters); }

// This runs on each change of the text, so ScaleChanged also meets an empty edit and half-typed
// numbers.
void TForm2::EditScaleChange() { Handle(*options_, &OptionsPresenter::ScaleChanged); }

void TForm2::EditTitleChange() { Handle(*options_, &OptionsPresenter::TitleChanged); }

// Both font buttons use ChooseFont, and only the slot says which font is meant: Plot here, Title
// for the other button.
void TForm2::ButtonChangeFontClick() { Handle(*options_, &OptionsPresenter::ChooseFont, plot::FontSlot::Plot); }

void TForm2::ButtonChangeFontTitleClick() { Handle(*options_, &OptionsPresenter::ChooseFont, plot::FontSlot::Title); }

void TForm2::ButtonUpdateColorsClick() { Handle(*options_, &OptionsPresenter::UpdateColors); }

}  // namespace vantrel::app
