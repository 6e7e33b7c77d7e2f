#pragma once
// The glue between the "Graphic" page's controls and the interaction layer:
// the query bar read into QueryFields and written back, the viewer's pointer
// events as button masks for the pointer controller, the readout labels, the
// twenty clickable value labels and the right click that opens the viewer's
// menu.  The window's handlers call these and keep the decisions of what to
// do with a run, the markers and the dialogs.

#include <QString>
#include <Qt>
#include <cstdint>
#include <string>
#include <vector>

#include "interaction/PointQueries.h"
#include "interaction/Pointer.h"

class QLabel;
class QObject;

namespace vantrel {
class CalculationRun;
}  // namespace vantrel

namespace vantrel::app {

class GraphicController;
class GraphicPage;

class InteractionController {
public:
    InteractionController(GraphicPage& page, GraphicController& graphic, char separator);

    // ---- The query bar: EditSpazio, EditTempo, StaticTextVelocita.
    interaction::QueryFields ReadFields() const;
    // Writes every text that differs from what its control shows (the edits
    // through their filters, shown from their start).
    void WriteFields(const interaction::QueryFields& fields);

    // The key code the key-down handlers get: 13 for ENTER (the main Return
    // key and the keypad's Enter), Qt's key code for any other key.
    static int KeyCode(int qtKey);

    // ---- The pointer over the viewer.
    // Qt's buttons as the pointer controller's masks.
    static unsigned ButtonMask(Qt::MouseButtons buttons);
    // The pointer controller's press and move, on the window's scene and
    // camera, with the viewer's text metrics.
    interaction::PointerOutcome MouseDown(CalculationRun& run, interaction::Tmarkers& markers,
                                          const plot::PlotPalette& palette, unsigned buttons, int x, int y);
    interaction::PointerOutcome MouseMove(CalculationRun& run, interaction::Tmarkers& markers,
                                          const plot::PlotPalette& palette, unsigned buttons, int x, int y);
    interaction::PointerController& Pointer() { return pointer_; }

    // The viewer's menu opens on a right click: a right press and its
    // release with the pointer never moved in between (a move with the right
    // button held pans the view, and a pan is no click).
    void PointerPressed(Qt::MouseButton button, int x, int y);
    void PointerMoved(Qt::MouseButtons buttons, int x, int y);
    // True when this release ends a right click.
    bool PointerReleased(Qt::MouseButton button, int x, int y);

    // ---- The readouts below the plot.
    // ShowSectionDetails: every readout label for section `index` (throws
    // ListIndexError when the route has no such section; no label changes).
    void ShowSectionDetails(const Ttratte& route, int index, const std::string& name);
    // The section whose readouts are shown (LabelName's caption).
    std::string ShownSectionName() const;

    // ---- The clickable labels of "Time" and "Distance".
    enum class LabelKind { None, Caption, Value };
    // Which of the twenty labels `object` is, if any.
    LabelKind KindOf(const QObject* object) const;
    // The label's key: a caption's first two characters, a value label's
    // last two of its name, in lower case.
    static std::string KeyOf(const QLabel& label, LabelKind kind);
    const std::vector<QLabel*>& ClickableLabels() const { return clickable_; }
    // The hover colour RGB (153, 68, 0) while the pointer is over a label;
    // black otherwise.
    static void SetHovered(QLabel& label, bool hovered);
    // A click on a label: the left button pressed on it and released over
    // it.  LabelReleased returns true when the release ends a click.
    void LabelPressed(QLabel* label) { pressedLabel_ = label; }
    bool LabelReleased(QLabel* label, bool over);

private:
    interaction::PointerContext Context(CalculationRun& run, interaction::Tmarkers& markers,
                                        const plot::PlotPalette& palette);

    GraphicPage& page_;
    GraphicController& graphic_;
    char separator_;
    interaction::PointerController pointer_;
    std::vector<QLabel*> captions_;
    std::vector<QLabel*> values_;
    std::vector<QLabel*> clickable_;
    QLabel* pressedLabel_ = nullptr;
    // The right press that may become a click.
    bool rightClickPending_ = false;
    int rightPressX_ = 0;
    int rightPressY_ = 0;
};

}  // namespace vantrel::app
