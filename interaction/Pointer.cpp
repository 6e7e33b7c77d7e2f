/*
 * Turns pointer moves and presses into colour changes, text positions, camera pans and a list of
 * things for the window to do. Both handlers pick the object under the pointer and compare it with
 * the hot object from the previous event; RoleOf then decides how each is treated. A press stores
 * the pointer position that the next pan step starts from and, on a text or label, the grab offset
 * that later moves use to drag it. Since the scene may free objects between events, the hot object
 * is fetched through HotObject before it is touched.
 */
#include "interaction/Pointer.h"

#include "interaction/PointQueries.h"
#include "interaction/Readouts.h"

namespace vantrel::interaction {

using plot::SceneObject;

// Only the start of the name counts, except for the query point, which must match whole: "T12" is
// a band, "MT3" a marker label, and "M3" has no role. Labels start with 'M', so the 'T' test
// cannot claim them.
PickRole RoleOf(const SceneObject& object) {
    const std::string& name = object.Name();
    if (name.empty()) return PickRole::None;
    if (name == kQueryPointName) return PickRole::QueryPoint;
    if (name[0] == 'T') return PickRole::SectionBand;
    if (name[0] == 'X') return PickRole::AnnotationText;
    if (name.starts_with("MT")) return PickRole::MarkerLabel;
    return PickRole::None;
}

namespace {

// Layers of a dragged text: annotation texts and marker labels.
constexpr long double kDraggedTextZ = 0.001L;
// Above the layer of a dragged annotation text, so where a dragged label and a dragged text
// overlap, the pick returns the label.
constexpr long double kDraggedLabelZ = 0.003L;

// The marker name of a label "MT" + name.
std::string_view MarkerNameOf(const SceneObject& label) { return std::string_view(label.Name()).substr(2); }

bool IsText(PickRole role) { return role == PickRole::AnnotationText || role == PickRole::MarkerLabel; }

// The selected marker's label, if it is drawn.
SceneObject* SelectedLabel(const PointerContext& context) {
    if (context.Markers.Selected < 0) return nullptr;
    return context.Scene.FindByName(MarkerLabelName(std::to_string(context.Markers.Selected)));
}

// Both handlers take this snapshot on entry and compare it with a fresh one at the end, so a
// branch that changes the scene need not ask for a repaint itself.
struct Revisions {
    std::uint64_t Geometry, Style;
    explicit Revisions(const plot::Scene& scene) : Geometry(scene.GeometryRevision()), Style(scene.StyleRevision()) {}
    bool operator==(const Revisions&) const = default;
};

}  // namespace

plot::SceneObject* PointerController::HotObject(const plot::Scene& scene) {
    if (hot_ == nullptr) return nullptr;
    if (hotScene_ != &scene) {
        hot_ = nullptr;
        return nullptr;
    }
    if (scene.GeometryRevision() != hotRevision_) {
        // Objects came or went: the hot object stays only if the scene still
        // holds it.  The pointer is compared, never followed, until found.
        bool alive = false;
        // A redraw may have created another object under the same name, so finding the name is not
        // enough: it must lead to the same address.
        if (!hotName_.empty()) {
            alive = scene.FindByName(hotName_) == hot_;
        } else {
            plot::ForEachObject(scene, [&](const SceneObject& object) {
                if (&object == hot_) alive = true;
            });
        }
        if (!alive) {
            hot_ = nullptr;
            return nullptr;
        }
        hotRevision_ = scene.GeometryRevision();
    }
    return hot_;
}

void PointerController::Reset() {
    hot_ = nullptr;
    hotScene_ = nullptr;
    hotName_.clear();
    hotRevision_ = 0;
    // The picker keeps pointers to scene objects too, so it has to forget them together with the
    // hot object.
    picker_.Reset();
}

void PointerController::SetHot(const plot::Scene& scene, SceneObject* object) {
    hot_ = object;
    hotScene_ = &scene;
    // Copied while the object is known to exist, because HotObject later needs the name when the
    // object itself may be gone.
    hotName_ = object != nullptr ? object->Name() : std::string();
    hotRevision_ = scene.GeometryRevision();
}

// Keeps the grab point relative to the text's position, in world units. Pointer at (12, 5) and
// text at (10, 6) give offsets 2 and -1; a move to (15, 7) then puts the text at (13, 8).
void PointerController::RecordDragOffset(const plot::Camera& camera, const SceneObject& text, int x, int y) {
    const plot::Point2 p = camera.PixelToWorld(x, y);
    dragOffsetX_ = static_cast<long double>(p.X) - text.Position().X;
    dragOffsetY_ = static_cast<long double>(p.Y) - text.Position().Y;
}

void PointerController::DeselectMarker(PointerContext& context, PointerOutcome& outcome) {
    // Must come before Selected is cleared, since SelectedLabel finds the label through Selected.
    if (SceneObject* label = SelectedLabel(context)) label->SetColor(context.Palette.TextColor);
    context.Markers.Selected = -1;
    outcome.DeleteMarkerVisible = false;
}

PointerOutcome PointerController::MouseMove(PointerContext& context, unsigned buttons, int x, int y) {
    PointerOutcome outcome;
    const Revisions before(context.Scene);
    const plot::PlotPalette& palette = context.Palette;

    // Panning: the drawing follows the pointer; no hover meanwhile.
    if ((buttons & (kRightButton | kMiddleButton)) != 0) {
        // Each move pans by the step since the last stored position: a press at x 100 and moves to
        // 110 and 115 pan by 10 and then 5. Without the update below, the first step would be
        // counted again.
        context.Camera.Pan(lastMouseX_, lastMouseY_, x, y);
        lastMouseX_ = x;
        lastMouseY_ = y;
        outcome.Repaint = true;
        return outcome;
    }

    SceneObject* object = picker_.Pick(context.Scene, context.Camera, context.Metrics, x, y);
    SceneObject* hot = HotObject(context.Scene);
    if (object != hot) {
        if (hot != nullptr) {
            switch (RoleOf(*hot)) {
                case PickRole::SectionBand: hot->SetColor(palette.SectionColor); break;
                case PickRole::AnnotationText: hot->SetColor(palette.TextColor); break;
                case PickRole::MarkerLabel: {
                    // Back to red while its marker is selected, else black.
                    const int index = context.Markers.FindMarker(MarkerNameOf(*hot));
                    // The test for a negative index is needed: when no marker is found and none is
                    // selected, -1 would equal -1 and the label would turn red.
                    const bool selected = index >= 0 && index == context.Markers.Selected;
                    hot->SetColor(selected ? palette.SelectedTextColor : palette.TextColor);
                    break;
                }
                case PickRole::QueryPoint:
                case PickRole::None: break;
            }
        }
        if (object != nullptr) {
            const PickRole role = RoleOf(*object);
            if (role == PickRole::SectionBand) object->SetColor(palette.HoverSectionColor);
            else if (IsText(role)) object->SetColor(palette.HoverTextColor);
        }
        SetHot(context.Scene, object);
    } else if ((buttons & kLeftButton) != 0 && object != nullptr) {
        // Dragging the grabbed text: the grab point stays under the pointer.
        const PickRole role = RoleOf(*object);
        if (IsText(role)) {
            object->SetColor(palette.SelectedTextColor);
            const plot::Point2 p = context.Camera.PixelToWorld(x, y);
            object->SetPosition(static_cast<long double>(p.X) - dragOffsetX_,
                                static_cast<long double>(p.Y) - dragOffsetY_,
                                role == PickRole::AnnotationText ? kDraggedTextZ : kDraggedLabelZ);
        }
    }
    outcome.Repaint = !(Revisions(context.Scene) == before);
    return outcome;
}

PointerOutcome PointerController::MouseDown(PointerContext& context, unsigned buttons, int x, int y) {
    PointerOutcome outcome;
    const Revisions before(context.Scene);
    const plot::PlotPalette& palette = context.Palette;
    // Stored before the left-button test, because a right or middle press returns there and the
    // pan that follows starts from this position.
    lastMouseX_ = x;
    lastMouseY_ = y;
    if ((buttons & kLeftButton) == 0) return outcome;

    SceneObject* object = picker_.Pick(context.Scene, context.Camera, context.Metrics, x, y);
    if (object == nullptr) return outcome;

    // Releasing the previous object, when no move reported the new one.
    SceneObject* hot = HotObject(context.Scene);
    if (object != hot && hot != nullptr) {
        const PickRole role = RoleOf(*hot);
        if (hot->Name().empty()) {
            context.CurrentSection = -1;
        } else if (role == PickRole::SectionBand) {
            hot->SetColor(palette.SectionColor);
        } else if (role == PickRole::QueryPoint) {
            context.CurrentSection = -1;
            hot->SetColor(kQueryPointColor);
        } else {
            context.CurrentSection = -1;
            if (IsText(role)) hot->SetColor(palette.TextColor);
            context.Markers.Selected = -1;
            outcome.DeleteMarkerVisible = false;
        }
    }

    switch (RoleOf(*object)) {
        case PickRole::SectionBand: {
            const int index = SectionIndexOfBand(object->Name());
            if (index < 0) break;
            DeselectMarker(context, outcome);
            context.CurrentSection = index;
            object->SetColor(palette.SelectedSectionColor);
            outcome.SectionDetailsIndex = index;
            outcome.SectionDetailsName = object->Name();
            break;
        }
        case PickRole::QueryPoint:
            DeselectMarker(context, outcome);
            context.CurrentSection = -1;
            object->SetColor(kQueryPointPickedColor);
            break;
        case PickRole::AnnotationText:
            DeselectMarker(context, outcome);
            object->SetColor(palette.SelectedTextColor);
            RecordDragOffset(context.Camera, *object, x, y);
            break;
        case PickRole::MarkerLabel: {
            // Runs before Selected changes, while the old label can still be found, and before the
            // pressed label is coloured. If both are the same label, the later selected colour
            // wins.
            if (SceneObject* previous = SelectedLabel(context)) previous->SetColor(palette.TextColor);
            const std::string name(MarkerNameOf(*object));
            context.Markers.Selected = context.Markers.FindMarker(name);
            // The button shows exactly while a marker is selected.
            outcome.DeleteMarkerVisible = context.Markers.Selected >= 0;
            outcome.ShowMarkerName = name;
            object->SetColor(palette.SelectedTextColor);
            RecordDragOffset(context.Camera, *object, x, y);
            break;
        }
        case PickRole::None: break;
    }

    // Makes the pressed object hot, so the next move over it enters the drag branch at once and
    // does not replace the selected colour with the hover colour.
    SetHot(context.Scene, object);
    outcome.Repaint = !(Revisions(context.Scene) == before);
    return outcome;
}

}  // namespace vantrel::interaction
