// TForm2: the pointer over the plot (hover, picks, drags, pans and the right
// click of the viewer's menu), the section readouts, the marker loaded into
// the query bar, and the clickable value labels below the plot.

#include "app/window/UnitPlot.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "app/pages/GraphicController.h"
#include "app/pages/GraphicPage.h"
#include "app/pages/InteractionController.h"
#include "app/widgets/GLSceneViewer.h"
#include "interaction/Readouts.h"
#include "interaction/ValueLabels.h"

namespace vantrel::app {

// Turns pointer events on the plot and on the value labels into picks, readouts and queries. The
// viewer's signals go to interaction_, whose MouseDown and MouseMove return an outcome that
// ApplyPointerOutcome carries out on the view, the delete button, the section readouts and the
// query bar. Label events arrive through GraphicEventFilter instead, where a press and its release
// make a click that ends in a query on the shown section. Picking needs both run_ and markers_,
// while the pointer tracking itself goes on without them.
void TForm2::BindPointerEvents() {
    GLSceneViewer* viewer = graphicPage_->Viewer();
    connect(viewer, &GLSceneViewer::MouseDown, this,
            [this](Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y) {
                GLSceneViewerMouseDown(button, buttons, shift, x, y);
            });
    connect(viewer, &GLSceneViewer::MouseMove, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y) {
                GLSceneViewerMouseMove(buttons, shift, x, y);
            });
    connect(viewer, &GLSceneViewer::MouseUp, this,
            [this](Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y) {
                GLSceneViewerMouseUp(button, buttons, shift, x, y);
            });
    // The labels have no click or hover events of their own: the window
    // watches their pointer events.
    for (QLabel* label : interaction_->ClickableLabels()) label->installEventFilter(this);
}

// ---- The pointer ------------------------------------------------------------------

void TForm2::GLSceneViewerMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons,
                                    Qt::KeyboardModifiers /*shift*/, int x, int y) {
    RunHandler(*dialogs_, [&] {
        // Called ahead of the test for a run, so that the press is known to interaction_ even when
        // there is nothing to pick; PointerReleased gets the matching release.
        interaction_->PointerPressed(button, x, y);
        if (!run_ || !markers_) return;
        // The held buttons include the pressed one.
        const unsigned mask = InteractionController::ButtonMask(buttons | button);
        ApplyPointerOutcome(interaction_->MouseDown(*run_, *markers_, plot_.Palette, mask, x, y));
    });
}

void TForm2::GLSceneViewerMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers /*shift*/, int x, int y) {
    RunHandler(*dialogs_, [&] {
        interaction_->PointerMoved(buttons, x, y);
        if (!run_ || !markers_) return;
        // A move has no button of its own, so the mask comes from the held buttons alone, and
        // plain hovering has none.
        const unsigned mask = InteractionController::ButtonMask(buttons);
        ApplyPointerOutcome(interaction_->MouseMove(*run_, *markers_, plot_.Palette, mask, x, y));
    });
}

void TForm2::GLSceneViewerMouseUp(Qt::MouseButton button, Qt::MouseButtons /*buttons*/,
                                  Qt::KeyboardModifiers /*shift*/, int x, int y) {
    RunHandler(*dialogs_, [&] {
        if (interaction_->PointerReleased(button, x, y)) {
            GLSceneViewer* viewer = graphicPage_->Viewer();
            // The event's position is relative to the viewer, but the menu opens at a screen
            // position. With the viewer's top left corner at (200, 100), a release at (30, 40)
            // opens it at (230, 140).
            ShowViewerMenu(viewer->mapToGlobal(QPoint(x, y)));
        }
    });
}

void TForm2::ApplyPointerOutcome(const interaction::PointerOutcome& outcome) {
    // The view and the button first: they are right whatever the readouts do.
    if (outcome.DeleteMarkerVisible) graphicPage_->ButtonDeleteMarker()->setVisible(*outcome.DeleteMarkerVisible);
    if (outcome.Repaint) graphic_->Repaint();
    // The test is for the presence of an index and not for its value, so section 0 is shown too.
    if (outcome.SectionDetailsIndex) ShowSectionDetails(*outcome.SectionDetailsIndex, outcome.SectionDetailsName);
    if (outcome.ShowMarkerName) ShowMarker(*outcome.ShowMarkerName);
}

// ---- Readouts ------------------------------------------------------------------------

void TForm2::ShowSectionDetails(int index, const std::string& name) {
    interaction_->ShowSectionDetails(RequireRun().Route, index, name);
}

void TForm2::ShowMarker(const std::string& name) {
    if (!markers_) return;
    // AnswerQuery writes the fields back only when the query returns true; on false the query bar
    // keeps its texts.
    AnswerQuery([&](interaction::QueryFields& fields, CalculationRun& run) {
        return interaction::ShowMarker(*markers_, name, fields, run.Route, run.CurrentSection, separator_);
    });
}

// ---- Value labels ----------------------------------------------------------------------

void TForm2::LabellabelClick(QLabel* sender) { LabelClick(sender, true); }

void TForm2::LabelValueClick(QLabel* sender) { LabelClick(sender, false); }

void TForm2::LabelClick(QLabel* sender, bool caption) {
    RunHandler(*dialogs_, [this, sender, caption] {
        using Kind = InteractionController::LabelKind;
        // The caption flag matters only here: it tells KeyOf which kind of label was clicked, and
        // from the key on both kinds take the same path.
        const std::string key = InteractionController::KeyOf(*sender, caption ? Kind::Caption : Kind::Value);
        AnswerQuery([&](interaction::QueryFields& fields, CalculationRun& run) {
            return interaction::QuerySectionValue(interaction_->ShownSectionName(), key, fields, run.Route,
                                                  run.CurrentSection, separator_);
        });
    });
}

void TForm2::LabelMouseEnter(QLabel* sender) { InteractionController::SetHovered(*sender, true); }

void TForm2::LabelMouseExit(QLabel* sender) { InteractionController::SetHovered(*sender, false); }

// ---- Events of the query edits and the labels --------------------------------------------

bool TForm2::GraphicEventFilter(QObject* watched, QEvent* event) {
    // Events can arrive while interaction_ is not set; false lets them go on to their widget.
    if (!interaction_) return false;
    if (watched == graphicPage_->EditSpazio() || watched == graphicPage_->EditTempo()) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The query handlers take the code that KeyCode makes of Qt's key, not the Qt key
            // itself.
            const int code = InteractionController::KeyCode(key->key());
            if (watched == graphicPage_->EditSpazio()) EditSpazioKeyDown(code, key->modifiers());
            else EditTempoKeyDown(code, key->modifiers());
        }
        return false;  // the edit gets every key as well
    }
    const InteractionController::LabelKind kind = interaction_->KindOf(watched);
    if (kind == InteractionController::LabelKind::None) return false;
    // static_cast checks nothing, so it relies on the test above having turned away the objects
    // that are not clickable labels.
    auto* label = static_cast<QLabel*>(watched);
    switch (event->type()) {
        case QEvent::Enter:
            LabelMouseEnter(label);
            return false;
        case QEvent::Leave:
            LabelMouseExit(label);
            return false;
        case QEvent::MouseButtonPress:
        // Qt sends a double click in place of the second press. Handling both alike gives each
        // release its press, so two quick clicks count as two.
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            // Taken, so that the release comes back to the label.
            interaction_->LabelPressed(label);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            // The label holds the mouse from press to release, so the release arrives even when
            // the pointer has left it. On a label 80 wide and 20 high, a release at (85, 10) gives
            // false.
            const bool over = label->rect().contains(mouse->position().toPoint());
            // The click's query runs only if LabelReleased agrees, given the label and whether the
            // pointer was still over it; the event is taken either way.
            if (interaction_->LabelReleased(label, over)) {
                if (kind == InteractionController::LabelKind::Caption) LabellabelClick(label);
                else LabelValueClick(label);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace vantrel::app
