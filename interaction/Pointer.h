#pragma once
// The pointer over the plot: hover colours, picks of section bands, of the
// query point, of annotation texts and of marker labels, dragging of texts
// and labels with the left button, and panning with the right or the middle
// button.  The window's GLSceneViewerMouseMove and GLSceneViewerMouseDown
// hand their buttons and position to MouseMove and MouseDown and then act on
// the returned PointerOutcome (repaint, readouts, marker, button).
//
// Objects are recognised by their tag (plot::ObjectTag): section bands
// (with their section), the query point, the plot's texts, marker labels
// (with their marker); anything else only becomes the hot object.  The
// controller changes no selected section: the outcome says which section a
// press selects, and the window selects it.

#include <cstdint>
#include <optional>
#include <string>

#include "interaction/Markers.h"
#include "interaction/Picking.h"
#include "plot/Camera.h"
#include "plot/PlotStyle.h"
#include "plot/Scene.h"
#include "plot/TextMetrics.h"

namespace vantrel::interaction {

// Buttons held, as a mask (the window's mouse buttons mapped to these).
enum MouseButton : unsigned {
    kLeftButton = 1u,
    kRightButton = 2u,
    kMiddleButton = 4u,
};

// What the handlers read and change besides the controller's own fields.
struct PointerContext {
    plot::Scene& Scene;
    plot::Camera& Camera;
    const plot::ITextMetrics& Metrics;
    const plot::PlotPalette& Palette;
    Tmarkers& Markers;  // Selected is read and written
};

// What the window has to do after a pointer event, in this order.
struct PointerOutcome {
    bool Repaint = false;  // the scene or the camera changed
    // The section selected by the press: a band's section, -1 for none;
    // the selection stays as it is when empty.
    std::optional<std::int32_t> SelectSection;
    // ShowSectionDetails(index, name): fill the readouts of that band.
    std::optional<int> SectionDetailsIndex;
    std::string SectionDetailsName;
    // ShowMarker(name): load the marker into the query bar.
    std::optional<std::string> ShowMarkerName;
    // "Delete marker" shown (true) or hidden (false); unchanged when empty.
    std::optional<bool> DeleteMarkerVisible;
};

class PointerController {
public:
    // GLSceneViewerMouseMove: `buttons` is the mask of the buttons held.
    PointerOutcome MouseMove(PointerContext& context, unsigned buttons, int x, int y);
    // GLSceneViewerMouseDown: `buttons` is the mask held after the press
    // (including the pressed button).
    PointerOutcome MouseDown(PointerContext& context, unsigned buttons, int x, int y);

    // The object found under the pointer by the last move or press, or
    // null.  An object that the scene has freed since (a redraw of the plot
    // or of the markers) is no longer the hot object: it is looked up again
    // (by name, or among the scene's objects when unnamed) whenever the
    // scene's geometry changed, and never followed before it is found.  The
    // scene must outlive the controller, or Reset must be called when the
    // window changes scenes.
    plot::SceneObject* HotObject(const plot::Scene& scene);

    int32_t LastMouseX() const { return lastMouseX_; }
    int32_t LastMouseY() const { return lastMouseY_; }
    long double DragOffsetX() const { return dragOffsetX_; }
    long double DragOffsetY() const { return dragOffsetY_; }

    // Forgets the hot object and the picking's cache (for a new scene).
    void Reset();

private:
    void SetHot(const plot::Scene& scene, plot::SceneObject* object);
    void RecordDragOffset(const plot::Camera& camera, const plot::SceneObject& text, int x, int y);
    // Deselects the marker: its label returns to black, Selected := -1 and
    // the button is hidden.
    static void DeselectMarker(PointerContext& context, PointerOutcome& outcome);

    Picker picker_;
    plot::SceneObject* hot_ = nullptr;
    const plot::Scene* hotScene_ = nullptr;
    std::string hotName_;
    std::uint64_t hotRevision_ = 0;  // geometry revision at which hot_ was known to exist
    int32_t lastMouseX_ = 0;
    int32_t lastMouseY_ = 0;
    long double dragOffsetX_ = 0;
    long double dragOffsetY_ = 0;
};

}  // namespace vantrel::interaction
