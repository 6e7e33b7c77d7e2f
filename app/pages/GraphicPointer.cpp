// GraphicPresenter: the pointer over the plot (hover, picks, drags, pans and
// the right click of the viewer's menu), the cursor readout, the section
// readouts, the marker loaded into the query bar, and the clickable value
// labels below the plot.

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "app/pages/GraphicPage.h"
#include "app/pages/GraphicPresenter.h"
#include "app/pages/PageBinder.h"
#include "app/widgets/GLSceneViewer.h"
#include "app/widgets/QtText.h"
#include "common/Names.h"
#include "app/pages/Workspace.h"
#include "interaction/Readouts.h"
#include "interaction/ValueLabels.h"
#include "run/Run.h"

namespace vantrel::app {

namespace {

// Qt's buttons as the pointer controller's masks.
unsigned ButtonMask(Qt::MouseButtons buttons) {
    // The bits add up, so left and right held together give both masks at once. A button outside
    // these three adds nothing, and no held button gives 0.
    unsigned mask = 0;
    if (buttons.testFlag(Qt::LeftButton)) mask |= interaction::kLeftButton;
    if (buttons.testFlag(Qt::RightButton)) mask |= interaction::kRightButton;
    if (buttons.testFlag(Qt::MiddleButton)) mask |= interaction::kMiddleButton;
    return mask;
}

}  // namespace

// Runs as the last step of Bind. The viewer reports pixels from its own top-left corner, and the
// handlers drop the keyboard modifiers because nothing below depends on them.
void GraphicPresenter::BindPointer(const PageBinder& binder) {
    GLSceneViewer* viewer = page_.Viewer();
    binder.On(viewer, &GLSceneViewer::MouseDown,
              [this](Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int y) {
                  PointerDown(button, buttons, x, y);
              });
    binder.On(viewer, &GLSceneViewer::MouseMove,
              [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int y) { PointerMove(buttons, x, y); });
    binder.On(viewer, &GLSceneViewer::MouseUp,
              [this](Qt::MouseButton button, Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
                  PointerUp(button, x, y);
              });
    binder.On(viewer, &GLSceneViewer::MouseLeave, [this] { PointerLeave(); });
    // The labels have no click or hover events of their own: the presenter
    // watches their pointer events.
    for (std::size_t i = 0; i < interaction::kValueLabelCount; ++i) {
        // Captions and values share one filter object with the query edits; eventFilter tells them
        // apart by address, through CaptionIndex and ValueIndex.
        page_.ValueCaption(i)->installEventFilter(this);
        page_.ValueLabel(i)->installEventFilter(this);
    }
}

// ---- The pointer ------------------------------------------------------------------

interaction::PointerContext GraphicPresenter::MakePointerContext() {
    return {plot_.Scene(), plot_.Camera(), plot_.TextMetrics(), workspace_.Appearance().Palette,
            *workspace_.Markers()};
}

void GraphicPresenter::PointerDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) {
    // Any other press in between spoils a right click.
    rightClickPending_ = button == Qt::RightButton;
    rightPressX_ = x;
    rightPressY_ = y;
    if (workspace_.Run() == nullptr || workspace_.Markers() == nullptr) return;
    // The panel pressed in takes the pointer until every button is up.
    plot_.ActivatePanelAt(y);
    const plot::Point2 at = plot_.PanelPixel(x, y);
    // The held buttons include the pressed one.
    interaction::PointerContext context = MakePointerContext();
    ApplyPointerOutcome(pointer_.MouseDown(context, ButtonMask(buttons | button), static_cast<int>(at.X),
                                           static_cast<int>(at.Y)));
}

void GraphicPresenter::PointerMove(Qt::MouseButtons buttons, int x, int y) {
    if (rightClickPending_ && (!buttons.testFlag(Qt::RightButton) || x != rightPressX_ || y != rightPressY_))
        rightClickPending_ = false;
    pointerAt_ = QPoint(x, y);
    if (workspace_.Run() == nullptr || workspace_.Markers() == nullptr) return;
    // A pan moves the view: no fit waits for it any more.
    if (buttons & (Qt::RightButton | Qt::MiddleButton)) fitWhenShown_ = false;
    // Without a button held the pointer works in the panel it is over.
    if (buttons == Qt::NoButton) plot_.ActivatePanelAt(y);
    const plot::Point2 at = plot_.PanelPixel(x, y);
    interaction::PointerContext context = MakePointerContext();
    ApplyPointerOutcome(
        pointer_.MouseMove(context, ButtonMask(buttons), static_cast<int>(at.X), static_cast<int>(at.Y)));
    // After the move's own work (a pan moves the view under the pointer).
    UpdateCursorReadout();
}

void GraphicPresenter::PointerLeave() {
    // The place is forgotten as well as the text cleared; otherwise the next zoom or redraw would
    // call UpdateCursorReadout and bring the readout back for a pointer that is gone.
    pointerAt_.reset();
    ClearCursorReadout();
}

// ---- The cursor readout -------------------------------------------------------------

void GraphicPresenter::UpdateCursorReadout() {
    const vantrel::Run* run = workspace_.Run();
    if (!pointerAt_ || run == nullptr) {
        ClearCursorReadout();
        return;
    }
    const plot::Point2 at = plot_.PanelPixel(pointerAt_->x(), pointerAt_->y());
    const interaction::CursorReadout& readout = plot_.ReadCursor(*run, at.X, at.Y, separator_);
    const QString text = ToQ(readout.Text);
    if (page_.CursorReadout()->text() != text) page_.CursorReadout()->setText(text);
}

void GraphicPresenter::ClearCursorReadout() {
    plot_.HideCursor();
    if (!page_.CursorReadout()->text().isEmpty()) page_.CursorReadout()->clear();
}

void GraphicPresenter::PointerUp(Qt::MouseButton button, int x, int y) {
    // The flag is read before it is reset, and the place is compared once more, since a release
    // can come at a new place with no move reported before it. The release is not passed to
    // pointer_, which learns the held buttons from the mask of its next press or move.
    const bool click = rightClickPending_ && button == Qt::RightButton && x == rightPressX_ && y == rightPressY_;
    rightClickPending_ = false;
    // The menu pops up at screen coordinates, while the event gives viewer pixels.
    if (click) ShowViewerMenu(page_.Viewer()->mapToGlobal(QPoint(x, y)));
}

void GraphicPresenter::ApplyPointerOutcome(const interaction::PointerOutcome& outcome) {
    // The view and the button first: they are right whatever the readouts do.
    if (outcome.DeleteMarkerVisible) page_.ButtonDeleteMarker()->setVisible(*outcome.DeleteMarkerVisible);
    if (outcome.Repaint) plot_.Repaint();
    if (outcome.SelectSection) SelectSection(*outcome.SelectSection);
    if (outcome.SectionDetailsIndex) ShowSectionDetails(*outcome.SectionDetailsIndex, outcome.SectionDetailsName);
    if (outcome.ShowMarkerName) ShowMarker(*outcome.ShowMarkerName);
}

// ---- Readouts ------------------------------------------------------------------------

void GraphicPresenter::ShowSectionDetails(int index, const std::string& name) {
    // All texts first: a section the route no longer has changes no label.
    const Ttratte& route = RequireRun().Route;
    const std::vector<interaction::Readout> readouts =
        interaction::SectionReadouts(route, index, name, separator_, workspace_.Options().Chart.Unit);
    shownSection_ = ShownSection{index, name};
    for (const interaction::Readout& readout : readouts) page_.Readout(readout.Field)->setText(ToQ(readout.Text));
    page_.SectionDynamics()->setText(ToQ(interaction::DynamicsReadoutText(RequireRun(), index, name, separator_)));
    page_.SectionDynamics()->setVisible(!page_.SectionDynamics()->text().isEmpty());
}

void GraphicPresenter::ShowSectionReadouts() {
    if (shownSection_) ShowSectionDetails(shownSection_->Index, shownSection_->Name);
}

void GraphicPresenter::RefreshSectionReadouts() {
    const vantrel::Run* run = workspace_.Run();
    const std::int32_t selected = workspace_.CurrentSection();
    if (run != nullptr && selected >= 0 && selected < run->Route.Count())
        ShowSectionDetails(selected, SectionName(static_cast<std::size_t>(selected)));
    else
        ClearSectionReadouts();
}

void GraphicPresenter::ClearSectionReadouts() {
    shownSection_.reset();
    for (int f = 0; f < interaction::kReadoutFieldCount; ++f)
        page_.Readout(static_cast<interaction::ReadoutField>(f))->clear();
    page_.SectionDynamics()->clear();
    page_.SectionDynamics()->hide();
}

void GraphicPresenter::ShowMarker(const std::string& name) {
    const interaction::Tmarkers* markers = workspace_.Markers();
    if (markers == nullptr) return;
    AnswerQuery([&](interaction::QueryFields& fields, const vantrel::Run& run) {
        return interaction::ShowMarker(*markers, name, fields, run, separator_);
    });
}

// ---- Value labels ----------------------------------------------------------------------

int GraphicPresenter::CaptionIndex(const QObject* object) const {
    // A search by address alone: the object is never dereferenced, so eventFilter can pass
    // whatever it watches. ValueIndex works in the same way.
    for (std::size_t i = 0; i < interaction::kValueLabelCount; ++i)
        if (page_.ValueCaption(i) == object) return static_cast<int>(i);
    return -1;
}

int GraphicPresenter::ValueIndex(const QObject* object) const {
    for (std::size_t i = 0; i < interaction::kValueLabelCount; ++i)
        if (page_.ValueLabel(i) == object) return static_cast<int>(i);
    return -1;
}

void GraphicPresenter::QuerySectionValue(std::size_t i) {
    // The value of the section whose readouts are shown; nothing before a
    // section is shown.
    if (!shownSection_) return;
    const int section = shownSection_->Index;
    const interaction::SectionValue value = interaction::kValueLabels[i].Value;
    AnswerQuery([&](interaction::QueryFields& fields, const vantrel::Run& run) {
        return interaction::QuerySectionValue(section, value, fields, run, separator_);
    });
}

void GraphicPresenter::CaptionClick(const QLabel* caption) {
    const int i = CaptionIndex(caption);
    if (i >= 0) QuerySectionValue(static_cast<std::size_t>(i));
}

void GraphicPresenter::ValueClick(const QLabel* value) {
    const int i = ValueIndex(value);
    if (i >= 0) QuerySectionValue(static_cast<std::size_t>(i));
}

void GraphicPresenter::LabelHover(QLabel* label, bool over) { GraphicPage::ShowHovered(label, over); }

// ---- Events of the query edits and the labels --------------------------------------------

bool GraphicPresenter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_.EditSpazio() || watched == page_.EditTempo()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // This override is called by Qt directly and not through the binder, so it needs the
            // guard itself: the query operations throw, and an exception must not pass through
            // Qt's event delivery.
            if (watched == page_.EditSpazio()) guard_.Run([&] { DistanceKeyDown(key); });
            else guard_.Run([&] { TimeKeyDown(key); });
        }
        return false;  // the edit gets every key as well
    }
    // The cast holds because a found index proves that the object is one of the page's labels.
    if (CaptionIndex(watched) >= 0) return LabelEvent(static_cast<QLabel*>(watched), true, event);
    if (ValueIndex(watched) >= 0) return LabelEvent(static_cast<QLabel*>(watched), false, event);
    return QObject::eventFilter(watched, event);
}

bool GraphicPresenter::LabelEvent(QLabel* label, bool caption, QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter:
            guard_.Run([&] { LabelHover(label, true); });
            return false;
        case QEvent::Leave:
            guard_.Run([&] { LabelHover(label, false); });
            return false;
        case QEvent::MouseButtonPress:
        // Qt sends a double click in place of the second press of a quick pair. Without this case
        // the second release would find no pressed label and the second click would be lost.
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            // Taken, so that the release comes back to the label.
            pressedLabel_ = label;
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            // The label that took the press also receives the release when the pointer has left
            // it. On a label 60 pixels wide, a release at x = 75 lies outside the rectangle and is
            // no click.
            const bool over = label->rect().contains(mouse->position().toPoint());
            const bool click = label == pressedLabel_ && over;
            // Forgotten before the click runs and whether or not it counts, so one press can serve
            // one release at most.
            pressedLabel_ = nullptr;
            if (click) guard_.Run([&] { caption ? CaptionClick(label) : ValueClick(label); });
            return true;
        }
        default:
            return false;
    }
}

}  // namespace vantrel::app
