/*
 * Turns a scene into a flat list of things to draw, sorted by depth. DrawOrder collects items in
 * scene order, drops those outside the camera's depth of view, then sorts the rest by z. The items
 * point into the scene, so the scene's objects must outlive the list and stay in place.
 * FlatTextCorners and WorldBounds work out world extents independently of that list.
 */
#include "plot/DrawOrder.h"

#include <algorithm>
#include <cmath>

namespace vantrel::plot {

bool DrawsSomething(const SceneObject& object) {
    switch (object.Kind()) {
        case ObjectKind::Lines: return object.Nodes().size() >= 2;
        case ObjectKind::Polygon: return object.Nodes().size() >= 3;
        case ObjectKind::Points: return !object.Nodes().empty();
        case ObjectKind::FlatText: return true;
        case ObjectKind::DummyCube:
        case ObjectKind::HudText: return false;
    }
    return false;
}

std::vector<DrawItem> DrawOrder(const Scene& scene) {
    std::vector<DrawItem> items;
    ForEachObject(scene, [&](const SceneObject& object) {
        if (!DrawsSomething(object)) return;
        if (object.Kind() == ObjectKind::FlatText) {
            items.push_back(DrawItem{&object, object.Position().Z, -1});
            return;
        }
        const auto& nodes = object.Nodes();
        // Lines and polygons are layered by their first node's z alone; nodes[0] exists because
        // DrawsSomething has already turned away empty objects.
        const bool oneDepth = object.Kind() != ObjectKind::Points ||
                              std::all_of(nodes.begin(), nodes.end(), [&](const Vec3f& p) { return p.Z == nodes[0].Z; });
        if (oneDepth) {
            items.push_back(DrawItem{&object, nodes[0].Z, -1});
        } else {
            for (std::size_t i = 0; i < nodes.size(); ++i)
                items.push_back(DrawItem{&object, nodes[i].Z, static_cast<int>(i)});
        }
    });
    // A NaN z fails both comparisons and goes here too, so the sort below gets values it can
    // order.
    std::erase_if(items, [](const DrawItem& item) { return !InDepthOfView(item.Z); });
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) { return a.Z < b.Z; });
    return items;
}

TextCorners FlatTextCorners(const SceneObject& text, const TextExtent& extent, double textYScale) {
    const Vec3f& p = text.Position();
    const Vec3f& s = text.Scale();
    // World y runs upwards, so height is subtracted: y 5, height 10, scale 0.1 and textYScale 1
    // give a far y of 4.
    return TextCorners{Point2{p.X, p.Y}, Point2{p.X + extent.Width * s.X, p.Y - extent.Height * s.Y * textYScale}};
}

void WorldBounds::Take(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!any_) {
        left_ = right_ = x;
        bottom_ = top_ = y;
        any_ = true;
        return;
    }
    left_ = std::min(left_, x);
    right_ = std::max(right_, x);
    bottom_ = std::min(bottom_, y);
    top_ = std::max(top_, y);
}

WorldRect WorldBounds::Rect() const { return any_ ? WorldRect{left_, bottom_, right_, top_} : WorldRect{}; }

}  // namespace vantrel::plot
