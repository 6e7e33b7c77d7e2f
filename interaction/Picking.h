#pragma once
// Picking: the scene object drawn under the pointer.
//
// The pick looks at the 2 × 2-pixel square around the pointer, that is
// [x - 1, x + 1] × [y - 1, y + 1] in the camera's pixel coordinates (the
// ones WorldToPixel gives; the pointer at pixel (x, y) is the point (x, y)),
// edges included.  An object is under the pointer when what it draws meets
// that square:
//   - lines: a segment between two consecutive nodes (a line of one node
//     draws nothing); width and stipple pattern are ignored, so a dotted
//     line is picked along its whole length;
//   - polygons (three nodes or more): the filled area, even-odd rule, or an
//     edge;
//   - points: the dot of each node, PointSize pixels across (a disc for
//     round and smooth points, a square otherwise);
//   - flat texts with a drawable text: the rectangle from Position (its
//     top-left corner) Measure().Width × Scale.X wide and Measure().Height ×
//     Scale.Y high, in world units, measured in the text's font;
//   - heads-up texts (the title), dummy cubes and objects made not pickable
//     (SceneObject::Pickable) are never picked.
// The camera may stretch y (its exaggeration): dots stay PointSize pixels
// across in both directions, and a text's height counts TextYScale times in
// world y, as it is drawn.
// Among the objects under the pointer the front-most wins: the greatest z of
// its parts that meet the square (the camera looks along -z), and of equal
// z the one drawn later.  Named and unnamed objects are picked alike.
// Depth is not clipped: every plot object lies between z 0 and 0.5, well
// inside the camera's view.  Coordinates that are not numbers meet nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "plot/Camera.h"
#include "plot/Scene.h"
#include "plot/TextMetrics.h"

namespace vantrel::interaction {

// The straightforward pick: tests every node of every object.
plot::SceneObject* Pick(const plot::Scene& scene, const plot::Camera& camera, const plot::ITextMetrics& metrics,
                        int x, int y);

// The same answer as Pick, fast on large scenes: bounding boxes of every
// object and of runs of segments are kept from one pick to the next and
// rebuilt when the scene's geometry changes (objects added or freed, nodes
// changed).  Text rectangles are kept while the scene's styles stay as they
// are (a text's position, scale, text and font are styles); a text is
// measured again only when its text or font, or the metrics, change.  One
// Picker serves one scene at a time.
class Picker {
public:
    plot::SceneObject* Pick(const plot::Scene& scene, const plot::Camera& camera, const plot::ITextMetrics& metrics,
                            int x, int y);

    // Forgets everything kept (the next pick rebuilds).
    void Reset();

    // Segments per run of a polyline's bounding boxes.
    static constexpr std::size_t kRunLength = 32;

private:
    struct Box {
        double MinX, MinY, MaxX, MaxY;
    };
    struct Item {
        plot::SceneObject* Object = nullptr;
        plot::ObjectKind Kind = plot::ObjectKind::DummyCube;
        // Lines, polygons and points: the box of their nodes.  Texts: their
        // rectangle, as of the last time styles were looked at.
        Box Bounds{};
        double TextZ = 0;
        std::uint32_t FirstRun = 0;  // lines and points: their runs in runs_
        std::uint32_t RunCount = 0;
        // Texts: the extent last measured and what it was measured for.
        bool Measured = false;
        std::string MeasuredText;
        FontSettings MeasuredFont;
        double Width = 0, Height = 0;
    };

    void Rebuild(const plot::Scene& scene);

    const plot::Scene* scene_ = nullptr;
    const plot::ITextMetrics* metrics_ = nullptr;
    // Style revision at which the text rectangles were last brought up to
    // date; 0 when they need it.
    std::uint64_t styleRevision_ = 0;
    double textYScale_ = 1.0;  // the camera's, when the text rectangles were made
    std::uint64_t geometryRevision_ = 0;
    std::vector<Item> items_;
    std::vector<Box> runs_;
};

}  // namespace vantrel::interaction
