// GraphicPresenter: the pointer over the plot (hover, picks, drags, pans and
// the right click of the viewer's menu), the cursor readout, the section
// readouts, the marker loaded into the query bar, and the clickable value
// labels below the plot.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/pages/GraphicPage.h"
#include "app/pages/GraphicPresenter.h"
#include "app/pages/PageBinder.h"
#include "app/widgets/GLSceneViewer.h"
#include "app/widgets/QtText.h"
#include "interaction/Readouts.h"
#include "interaction/ValueLabels.h"
#include "run/Run.h"
#include "session/Session.h"

namespace vantrel::app {

namespace {

// Qt's buttons as the pointer controller's masks.
unsigned ButtonMask(Qt::MouseButtons buttons) {
    unsigned mask = 0;
    if (buttons.testFlag(Qt::LeftButton)) mask |= interaction::kLeftButton;
    if (buttons.testFlag(Qt::RightButton)) mask |= interaction::kRightButton;
    if (buttons.testFlag(Qt::MiddleButton)) mask |= interaction::kMiddleButton;
    return mask;
}

}  // namespace

void GraphicPresenter::BindPointer(const PageBinder& binder) {
    GLSceneViewer* viewer = page_.Viewer();
    // A press and a move come through the window's handlers
    // (GLSceneViewerMouseDown, GLSceneViewerMouseMove).
    binder.On(viewer, &GLSceneViewer::MouseUp,
              [this](Qt::MouseButton button, Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
                  PointerUp(button, x, y);
              });
    binder.On(viewer, &GLSceneViewer::MouseLeave, [this] { PointerLeave(); });
}

// ---- The pointer ------------------------------------------------------------------

void GraphicPresenter::PointerEvent(
    const std::function<interaction::PointerOutcome(interaction::PointerContext&)>& event) {
    // The pointer may pick a band (the selection) or a marker, or drag one.
    const interaction::PointerOutcome outcome = WithSelection([&](std::int32_t& section) {
        interaction::PointerOutcome result;
        session_.ChangeMarkers([&](interaction::Tmarkers& markers) {
            interaction::PointerContext context{plot_.Scene(),       plot_.Camera(), plot_.TextMetrics(),
                                                session_.Appearance().Palette, section, markers};
            result = event(context);
        });
        return result;
    });
    ApplyPointerOutcome(outcome);
}

void GraphicPresenter::PointerDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) {
    // Any other press in between spoils a right click.
    rightClickPending_ = button == Qt::RightButton;
    rightPressX_ = x;
    rightPressY_ = y;
    // The held buttons include the pressed one.
    PointerEvent([&](interaction::PointerContext& context) {
        return pointer_.MouseDown(context, ButtonMask(buttons | button), x, y);
    });
}

void GraphicPresenter::PointerMove(Qt::MouseButtons buttons, int x, int y) {
    if (rightClickPending_ && (!buttons.testFlag(Qt::RightButton) || x != rightPressX_ || y != rightPressY_))
        rightClickPending_ = false;
    pointerAt_ = QPoint(x, y);
    // A pan moves the view: no fit waits for it any more.
    if (buttons & (Qt::RightButton | Qt::MiddleButton)) fitWhenShown_ = false;
    PointerEvent([&](interaction::PointerContext& context) {
        return pointer_.MouseMove(context, ButtonMask(buttons), x, y);
    });
    // After the move's own work (a pan moves the view under the pointer).
    UpdateCursorReadout();
}

void GraphicPresenter::PointerLeave() {
    pointerAt_.reset();
    ClearCursorReadout();
}

// ---- The cursor readout -------------------------------------------------------------

void GraphicPresenter::UpdateCursorReadout() {
    if (!pointerAt_) {
        ClearCursorReadout();
        return;
    }
    const interaction::CursorReadout& readout =
        plot_.ReadCursor(session_.Run().Route, pointerAt_->x(), pointerAt_->y(), separator_);
    const QString text = ToQ(readout.Text);
    if (page_.CursorReadout()->text() != text) page_.CursorReadout()->setText(text);
}

void GraphicPresenter::ClearCursorReadout() {
    plot_.HideCursor();
    if (!page_.CursorReadout()->text().isEmpty()) page_.CursorReadout()->clear();
}

void GraphicPresenter::PointerUp(Qt::MouseButton button, int x, int y) {
    const bool click = rightClickPending_ && button == Qt::RightButton && x == rightPressX_ && y == rightPressY_;
    rightClickPending_ = false;
    if (click) ShowViewerMenu(page_.Viewer()->mapToGlobal(QPoint(x, y)));
}

void GraphicPresenter::ApplyPointerOutcome(const interaction::PointerOutcome& outcome) {
    // The view and the button first: they are right whatever the readouts do.
    if (outcome.DeleteMarkerVisible) page_.ButtonDeleteMarker()->setVisible(*outcome.DeleteMarkerVisible);
    if (outcome.Repaint) plot_.Repaint();
    if (outcome.SectionDetailsIndex) ShowSectionDetails(*outcome.SectionDetailsIndex, outcome.SectionDetailsName);
    if (outcome.ShowMarkerName) ShowMarker(*outcome.ShowMarkerName);
}

// ---- Readouts ------------------------------------------------------------------------

void GraphicPresenter::ShowSectionDetails(int index, const std::string& name) {
    // All texts first: a section the route no longer has changes no label.
    const Ttratte& route = session_.Run().Route;
    const std::vector<interaction::Readout> readouts =
        interaction::SectionReadouts(route, index, name, separator_, session_.Options().Chart.Unit);
    shownSection_ = ShownSection{route[index], route.InitialChainage, name};
    for (const interaction::Readout& readout : readouts) page_.Readout(readout.Field)->setText(ToQ(readout.Text));
}

void GraphicPresenter::ShowSectionReadouts() {
    if (!shownSection_) return;
    for (const interaction::Readout& readout :
         interaction::SectionReadouts(shownSection_->Section, shownSection_->InitialChainage, shownSection_->Name,
                                      separator_, session_.Options().Chart.Unit))
        page_.Readout(readout.Field)->setText(ToQ(readout.Text));
}

void GraphicPresenter::ShowMarker(const std::string& name) {
    AnswerQuery([&](interaction::QueryFields& fields, const vantrel::Run& run) {
        return WithSelection([&](std::int32_t& section) {
            return interaction::ShowMarker(session_.Markers(), name, fields, run.Route, section, separator_);
        });
    });
}

// ---- Value labels ----------------------------------------------------------------------

int GraphicPresenter::CaptionIndex(const QObject* object) const {
    for (std::size_t i = 0; i < interaction::kValueLabelCount; ++i)
        if (page_.ValueCaption(i) == object) return static_cast<int>(i);
    return -1;
}

int GraphicPresenter::ValueIndex(const QObject* object) const {
    for (std::size_t i = 0; i < interaction::kValueLabelCount; ++i)
        if (page_.ValueLabel(i) == object) return static_cast<int>(i);
    return -1;
}

void GraphicPresenter::QuerySectionValue(const std::string& key) {
    // The section whose readouts are shown.
    const std::string section = ToStd(page_.LabelName()->text());
    AnswerQuery([&](interaction::QueryFields& fields, const vantrel::Run& run) {
        return WithSelection([&](std::int32_t& current) {
            return interaction::QuerySectionValue(section, key, fields, run.Route, current, separator_);
        });
    });
}

void GraphicPresenter::CaptionClick(const QLabel* caption) {
    // A caption's key: its first two characters.
    if (CaptionIndex(caption) >= 0) QuerySectionValue(interaction::KeyOfCaption(ToStd(caption->text())));
}

void GraphicPresenter::ValueClick(const QLabel* value) {
    const int i = ValueIndex(value);
    if (i >= 0) QuerySectionValue(interaction::kValueLabels[static_cast<std::size_t>(i)].Key);
}

void GraphicPresenter::LabelHover(QLabel* label, bool over) { GraphicPage::ShowHovered(label, over); }

}  // namespace vantrel::app
