/*
 * Turns mouse moves and presses over the plot into recoloured objects, dragged texts, camera
 * panning and a PointerOutcome for the window. Both handlers pick the object under the pointer and
 * compare it with the hot object remembered from an earlier event, so that the old one can get its
 * normal colour back. A left press on a text records the grab offset and makes the text hot; later
 * moves with the button held rely on both. HotObject checks the remembered pointer against the
 * scene before a handler follows it.
 */
#include "interaction/Pointer.h"

#include "interaction/PointQueries.h"
#include "interaction/Readouts.h"

namespace vantrel::interaction {

using plot::ObjectRole;
using plot::SceneObject;

namespace {

// Layers of a dragged text: the plot's texts and marker labels.
constexpr long double kDraggedTextZ = 0.001L;
constexpr long double kDraggedLabelZ = 0.003L;

ObjectRole RoleOf(const SceneObject& object) { return object.Tag().Role; }

// Texts the user drags: the plot's own and the marker labels.
bool IsText(ObjectRole role) { return plot::IsPlotText(role) || role == ObjectRole::MarkerLabel; }

// The marker a label belongs to, -1 when the list no longer has it.
int MarkerOf(const PointerContext& context, const SceneObject& label) {
    const int index = label.Tag().Index;
    return index >= 0 && index < context.Markers.Count() ? index : -1;
}

// The drawn label of the selected marker, if any.
SceneObject* SelectedLabel(const PointerContext& context) {
    const int selected = context.Markers.Selected;
    if (selected < 0) return nullptr;
    // The search goes by role and index, two levels deep, since the labels are children of the
    // marker lines.
    const plot::ObjectTag tag{ObjectRole::MarkerLabel, selected};
    for (const auto& line : context.Scene.MC().Children())
        for (const auto& label : line->Children())
            if (label->Tag() == tag) return label.get();
    return nullptr;
}

// A snapshot of both scene counters. Comparing one taken before an event with one taken after it
// tells whether to repaint, so the handlers need not track their individual edits.
struct Revisions {
    std::uint64_t Geometry, Style;
    explicit Revisions(const plot::Scene& scene) : Geometry(scene.GeometryRevision()), Style(scene.StyleRevision()) {}
    bool operator==(const Revisions&) const = default;
};

}  // namespace

plot::SceneObject* PointerController::HotObject(const plot::Scene& scene) {
    if (hot_ == nullptr) return nullptr;
    // A pointer remembered from another scene is dropped without a search, since the lookups below
    // cover only the scene passed in.
    if (hotScene_ != &scene) {
        hot_ = nullptr;
        return nullptr;
    }
    if (scene.GeometryRevision() != hotRevision_) {
        // Objects came or went: the hot object stays only if the scene still
        // holds it.  The pointer is compared, never followed, until found.
        bool alive = false;
        if (!hotName_.empty()) {
            // An object recreated under the same name at another address does not count as the
            // remembered one.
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
        // Stamping the current revision spares later events the lookup until the geometry changes
        // again.
        hotRevision_ = scene.GeometryRevision();
    }
    return hot_;
}

void PointerController::Reset() {
    hot_ = nullptr;
    hotScene_ = nullptr;
    hotName_.clear();
    hotRevision_ = 0;
    picker_.Reset();
}

// Keeps a copy of the name beside the pointer, because HotObject must look the object up without
// reading through a pointer that may be stale.
void PointerController::SetHot(const plot::Scene& scene, SceneObject* object) {
    hot_ = object;
    hotScene_ = &scene;
    hotName_ = object != nullptr ? object->Name() : std::string();
    hotRevision_ = scene.GeometryRevision();
}

// Stores the pointer position minus the text position, in world units. Grabbing at (10, 5) a text
// placed at (8, 4) stores (2, 1); when the pointer then reaches (12, 6), MouseMove places the text
// at (10, 5).
void PointerController::RecordDragOffset(const plot::Camera& camera, const SceneObject& text, int x, int y) {
    const plot::Point2 p = camera.PixelToWorld(x, y);
    dragOffsetX_ = static_cast<long double>(p.X) - text.Position().X;
    dragOffsetY_ = static_cast<long double>(p.Y) - text.Position().Y;
}

void PointerController::DeselectMarker(PointerContext& context, PointerOutcome& outcome) {
    // The label is recoloured first because SelectedLabel finds it through Markers.Selected, which
    // the next line clears.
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
        // Pans by the step since the last recorded position, so that position must advance with
        // each panning move; MouseDown supplies the first one.
        context.Camera.Pan(lastMouseX_, lastMouseY_, x, y);
        lastMouseX_ = x;
        lastMouseY_ = y;
        outcome.Repaint = true;
        return outcome;
    }

    SceneObject* object = picker_.Pick(context.Scene, context.Camera, context.Metrics, x, y);
    SceneObject* hot = HotObject(context.Scene);
    // A move onto another object only swaps hover colours, even with the left button held.
    // Dragging needs the picked object to be hot already, which a press arranges through SetHot.
    if (object != hot) {
        if (hot != nullptr) {
            const ObjectRole role = RoleOf(*hot);
            if (role == ObjectRole::SectionBand) {
                hot->SetColor(palette.SectionColor);
            } else if (plot::IsPlotText(role)) {
                hot->SetColor(palette.TextColor);
            } else if (role == ObjectRole::MarkerLabel) {
                // Back to red while its marker is selected, else black.
                const int index = MarkerOf(context, *hot);
                const bool selected = index >= 0 && index == context.Markers.Selected;
                hot->SetColor(selected ? palette.SelectedTextColor : palette.TextColor);
            }
        }
        if (object != nullptr) {
            const ObjectRole role = RoleOf(*object);
            if (role == ObjectRole::SectionBand) object->SetColor(palette.HoverSectionColor);
            else if (IsText(role)) object->SetColor(palette.HoverTextColor);
        }
        SetHot(context.Scene, object);
    } else if ((buttons & kLeftButton) != 0 && object != nullptr) {
        // Dragging the grabbed text: the grab point stays under the pointer.
        const ObjectRole role = RoleOf(*object);
        if (IsText(role)) {
            object->SetColor(palette.SelectedTextColor);
            const plot::Point2 p = context.Camera.PixelToWorld(x, y);
            object->SetPosition(static_cast<long double>(p.X) - dragOffsetX_,
                                static_cast<long double>(p.Y) - dragOffsetY_,
                                plot::IsPlotText(role) ? kDraggedTextZ : kDraggedLabelZ);
        }
    }
    outcome.Repaint = !(Revisions(context.Scene) == before);
    return outcome;
}

PointerOutcome PointerController::MouseDown(PointerContext& context, unsigned buttons, int x, int y) {
    PointerOutcome outcome;
    const Revisions before(context.Scene);
    const plot::PlotPalette& palette = context.Palette;
    lastMouseX_ = x;
    lastMouseY_ = y;
    // The position is stored before this exit because a right or middle press must leave a
    // starting point for panning.
    if ((buttons & kLeftButton) == 0) return outcome;

    SceneObject* object = picker_.Pick(context.Scene, context.Camera, context.Metrics, x, y);
    if (object == nullptr) return outcome;

    // Releasing the previous object, when no move reported the new one.
    SceneObject* hot = HotObject(context.Scene);
    // The release comes before the new object is handled, so the outcome set here is provisional:
    // with a curve hot and a band pressed, SelectSection becomes -1 here and then the band's index
    // below.
    if (object != hot && hot != nullptr) {
        const ObjectRole role = RoleOf(*hot);
        switch (role) {
            case ObjectRole::None: outcome.SelectSection = -1; break;
            case ObjectRole::SectionBand: hot->SetColor(palette.SectionColor); break;
            case ObjectRole::QueryPoint:
                outcome.SelectSection = -1;
                hot->SetColor(kQueryPointColor);
                break;
            default:
                // The curves, the texts, the marker lines and labels.
                outcome.SelectSection = -1;
                if (IsText(role)) hot->SetColor(palette.TextColor);
                context.Markers.Selected = -1;
                outcome.DeleteMarkerVisible = false;
                break;
        }
    }

    const plot::ObjectTag& tag = object->Tag();
    switch (tag.Role) {
        case ObjectRole::SectionBand: {
            if (tag.Index < 0) break;
            DeselectMarker(context, outcome);
            outcome.SelectSection = tag.Index;
            object->SetColor(palette.SelectedSectionColor);
            outcome.SectionDetailsIndex = tag.Index;
            outcome.SectionDetailsName = object->Name();
            break;
        }
        case ObjectRole::QueryPoint:
            DeselectMarker(context, outcome);
            outcome.SelectSection = -1;
            object->SetColor(kQueryPointPickedColor);
            break;
        case ObjectRole::PointNumber:
        case ObjectRole::PointTime:
        case ObjectRole::AxisLetter:
            DeselectMarker(context, outcome);
            object->SetColor(palette.SelectedTextColor);
            RecordDragOffset(context.Camera, *object, x, y);
            break;
        case ObjectRole::MarkerLabel: {
            // The old label is restored while Selected still refers to it. Pressing the selected
            // label again gives it the normal colour here and the selected colour a few lines
            // down.
            if (SceneObject* previous = SelectedLabel(context)) previous->SetColor(palette.TextColor);
            context.Markers.Selected = MarkerOf(context, *object);
            // The button shows exactly while a marker is selected.
            outcome.DeleteMarkerVisible = context.Markers.Selected >= 0;
            // A mark's name is its index in the list.
            outcome.ShowMarkerName = std::to_string(tag.Index);
            object->SetColor(palette.SelectedTextColor);
            RecordDragOffset(context.Camera, *object, x, y);
            break;
        }
        case ObjectRole::None:
        case ObjectRole::RunCurve:
        case ObjectRole::KeptCurve:
        case ObjectRole::MarkerLine: break;
    }

    // Objects without a press action become hot too; for a text, this is what lets the next move
    // drag it.
    SetHot(context.Scene, object);
    outcome.Repaint = !(Revisions(context.Scene) == before);
    return outcome;
}

}  // namespace vantrel::interaction
