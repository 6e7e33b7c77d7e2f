/*
 * Joins the page's Qt controls to the interaction layer: texts pass between Qt and standard
 * strings, mouse buttons become masks, and presses and moves go on to the pointer controller with
 * a context built for that event. Two kinds of click are recognised here, each from state set at
 * the press and cleared at the release: the right click over the viewer by its position, the click
 * on a label by the label's pointer. The two share nothing, so one cannot disturb the other.
 */
#include "app/pages/InteractionController.h"

#include <QLabel>
#include <QLineEdit>

#include "app/pages/GraphicController.h"
#include "app/pages/GraphicPage.h"
#include "app/widgets/LayoutHelpers.h"
#include "app/widgets/NumberEdits.h"
#include "app/widgets/QtText.h"
#include "interaction/Readouts.h"
#include "interaction/ValueLabels.h"
#include "run/CalculationRun.h"

namespace vantrel::app {

// The labels are found by object name, so the page must have built its controls before this runs.
// The lists hold plain pointers to labels the page owns, and a name without a label is skipped, so
// no list holds a null.
InteractionController::InteractionController(GraphicPage& page, GraphicController& graphic, char separator)
    : page_(page), graphic_(graphic), separator_(separator) {
    for (const interaction::ValueLabel& pair : interaction::kValueLabels) {
        QLabel* caption = page_.findChild<QLabel*>(QLatin1String(pair.CaptionLabel));
        QLabel* value = page_.findChild<QLabel*>(QLatin1String(pair.ValueLabel));
        if (caption != nullptr) {
            captions_.push_back(caption);
            clickable_.push_back(caption);
        }
        if (value != nullptr) {
            values_.push_back(value);
            clickable_.push_back(value);
        }
    }
}

// ---- The query bar ----------------------------------------------------------

interaction::QueryFields InteractionController::ReadFields() const {
    interaction::QueryFields fields;
    fields.Distance = ToStd(page_.EditSpazio()->text());
    fields.Time = ToStd(page_.EditTempo()->text());
    fields.Speed = ToStd(page_.StaticTextVelocita()->text());
    return fields;
}

void InteractionController::WriteFields(const interaction::QueryFields& fields) {
    SetEditText(page_.EditSpazio(), ToQ(fields.Distance));
    SetEditText(page_.EditTempo(), ToQ(fields.Time));
    const QString speed = ToQ(fields.Speed);
    if (page_.StaticTextVelocita()->text() != speed) page_.StaticTextVelocita()->setText(speed);
}

int InteractionController::KeyCode(int qtKey) {
    // Both keys give one code, so handlers test a single value. Letter keys keep Qt's code, which
    // is the capital's whatever Shift does: "a" and "A" both arrive as 65.
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return interaction::kEnterKey;
    return qtKey;
}

// ---- The pointer --------------------------------------------------------------

unsigned InteractionController::ButtonMask(Qt::MouseButtons buttons) {
    // Held buttons add up: left and right together give both masks ORed. A button without a mask
    // here adds nothing, so 0 can also mean that only such a button is down.
    unsigned mask = 0;
    if (buttons.testFlag(Qt::LeftButton)) mask |= interaction::kLeftButton;
    if (buttons.testFlag(Qt::RightButton)) mask |= interaction::kRightButton;
    if (buttons.testFlag(Qt::MiddleButton)) mask |= interaction::kMiddleButton;
    return mask;
}

interaction::PointerContext InteractionController::Context(CalculationRun& run, interaction::Tmarkers& markers,
                                                           const plot::PlotPalette& palette) {
    // Built anew for each event, so a press or move works on the camera and current section of
    // that moment. The values go in by position and must keep this order.
    return {graphic_.Scene(), graphic_.Camera(), graphic_.TextMetrics(), palette, run.CurrentSection, markers};
}

interaction::PointerOutcome InteractionController::MouseDown(CalculationRun& run, interaction::Tmarkers& markers,
                                                             const plot::PlotPalette& palette, unsigned buttons,
                                                             int x, int y) {
    // This leaves the right-click state alone: the caller reports the same press to PointerPressed
    // as well.
    interaction::PointerContext context = Context(run, markers, palette);
    return pointer_.MouseDown(context, buttons, x, y);
}

interaction::PointerOutcome InteractionController::MouseMove(CalculationRun& run, interaction::Tmarkers& markers,
                                                             const plot::PlotPalette& palette, unsigned buttons,
                                                             int x, int y) {
    interaction::PointerContext context = Context(run, markers, palette);
    return pointer_.MouseMove(context, buttons, x, y);
}

void InteractionController::PointerPressed(Qt::MouseButton button, int x, int y) {
    // Any other press in between spoils the click.
    rightClickPending_ = button == Qt::RightButton;
    rightPressX_ = x;
    rightPressY_ = y;
}

void InteractionController::PointerMoved(Qt::MouseButtons buttons, int x, int y) {
    // One pixel is enough, and coming back does not help: pressed at (40, 25), moved to (41, 25)
    // and back, the release at (40, 25) is no click. A move without the right button held also
    // drops a press whose release never arrived.
    if (rightClickPending_ && (!buttons.testFlag(Qt::RightButton) || x != rightPressX_ || y != rightPressY_))
        rightClickPending_ = false;
}

bool InteractionController::PointerReleased(Qt::MouseButton button, int x, int y) {
    // The position is compared again because a release can come at a new point with no move
    // reported before it.
    const bool click = rightClickPending_ && button == Qt::RightButton && x == rightPressX_ && y == rightPressY_;
    rightClickPending_ = false;
    return click;
}

// ---- The readouts ---------------------------------------------------------------

void InteractionController::ShowSectionDetails(const Ttratte& route, int index, const std::string& name) {
    // All texts first: a section the route no longer has changes no label.
    const std::vector<interaction::Readout> readouts = interaction::SectionReadouts(route, index, name, separator_);
    for (const interaction::Readout& readout : readouts) {
        if (QLabel* label = page_.findChild<QLabel*>(QLatin1String(readout.Label))) label->setText(ToQ(readout.Text));
    }
}

std::string InteractionController::ShownSectionName() const { return ToStd(page_.LabelName()->text()); }

// ---- The clickable labels ---------------------------------------------------------

InteractionController::LabelKind InteractionController::KindOf(const QObject* object) const {
    // Compared by identity, not by name. A null object gives None, since the lists hold no null.
    for (const QLabel* label : captions_)
        if (label == object) return LabelKind::Caption;
    for (const QLabel* label : values_)
        if (label == object) return LabelKind::Value;
    return LabelKind::None;
}

std::string InteractionController::KeyOf(const QLabel& label, LabelKind kind) {
    // A caption's key comes from the text it shows, so rewording the caption changes the key; a
    // value label's comes from its object name, whatever text it holds. `kind` must be what KindOf
    // gave for this label.
    if (kind == LabelKind::Caption) return interaction::KeyOfCaption(ToStd(label.text()));
    if (kind == LabelKind::Value) return interaction::KeyOfValueLabel(ToStd(label.objectName()));
    return {};
}

bool InteractionController::LabelReleased(QLabel* label, bool over) {
    // The null test matters: with no label pressed, a null `label` would equal `pressedLabel_`.
    // The press is forgotten below even when the release is no click, so it cannot pair with a
    // later one.
    const bool click = label != nullptr && label == pressedLabel_ && over;
    pressedLabel_ = nullptr;
    return click;
}

void InteractionController::SetHovered(QLabel& label, bool hovered) {
    const interaction::Rgb8 c = hovered ? interaction::kValueLabelHoverColor : interaction::kValueLabelColor;
    SetTextColor(&label, QColor(c.R, c.G, c.B));
}

}  // namespace vantrel::app
