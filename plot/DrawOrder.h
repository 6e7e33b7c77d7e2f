#pragma once
// The order in which the plot is drawn, shared by the viewer and the SVG
// picture: objects layered by z (lower first), objects of equal z in scene
// order, so that a later object lies over an earlier one.  Points whose
// nodes lie at different depths are drawn node by node.  What lies behind
// the camera or beyond its depth of view is not drawn.

#include <cstddef>
#include <vector>

#include "plot/Camera.h"
#include "plot/Scene.h"
#include "plot/TextMetrics.h"

namespace vantrel::plot {

struct DrawItem {
    const SceneObject* Object = nullptr;
    float Z = 0.0f;
    int Node = -1;  // points drawn node by node: the node, else -1
};

// True for an object that puts something on screen: lines of two nodes or
// more, polygons of three or more, points with a node, flat texts.  Groups
// and heads-up texts (drawn over everything, apart) are not.
bool DrawsSomething(const SceneObject& object);

// The value axes' grid lies over the objects at z up to this (the section
// bands) and under everything else (curves, the limit line, texts).
inline constexpr float kUnderGridMaxZ = 0.0f;

// The camera sits at z = 10 looking along -z and sees DepthOfView beyond.
inline bool InDepthOfView(float z) { return z < Camera::kDistance && z > Camera::kDistance - Camera::kDepthOfView; }

std::vector<DrawItem> DrawOrder(const Scene& scene);

// The two corners of a flat text's rectangle: its position (the top-left
// corner) and the opposite corner, which the text's measured extent times
// its scale reaches.  The caller measures (which characters count is its
// choice); a negative scale puts the far corner left of or above the anchor.
// `textYScale` is the camera's TextYScale: world y per world unit of text
// height, 1 when both axes have the same scale.
struct TextCorners {
    Point2 Anchor;
    Point2 Far;
};
TextCorners FlatTextCorners(const SceneObject& text, const TextExtent& extent, double textYScale = 1.0);

// Grows a world rectangle point by point; points that are not finite are
// left out.
class WorldBounds {
public:
    void Take(double x, double y);
    bool Empty() const { return !any_; }
    // All zero when empty.
    WorldRect Rect() const;

private:
    double left_ = 0.0;
    double bottom_ = 0.0;
    double right_ = 0.0;
    double top_ = 0.0;
    bool any_ = false;
};

}  // namespace vantrel::plot
