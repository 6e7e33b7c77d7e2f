#include "interaction/Picking.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plot/DrawOrder.h"

namespace vantrel::interaction {

using plot::ObjectKind;
using plot::SceneObject;
using plot::Vec3f;

namespace {

// The pick square in world units.
struct Rect {
    double MinX, MinY, MaxX, MaxY;
    double CentreX() const { return (MinX + MaxX) / 2.0; }
    double CentreY() const { return (MinY + MaxY) / 2.0; }
    Rect Grown(double d) const { return Rect{MinX - d, MinY - d, MaxX + d, MaxY + d}; }
    Rect Grown(double dx, double dy) const { return Rect{MinX - dx, MinY - dy, MaxX + dx, MaxY + dy}; }
};

Rect PickRect(const plot::Camera& camera, int x, int y) {
    const plot::Point2 a = camera.PixelToWorld(x - 1.0, y - 1.0);
    const plot::Point2 b = camera.PixelToWorld(x + 1.0, y + 1.0);
    return Rect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

bool HasNaN(const Vec3f& p) { return std::isnan(p.X) || std::isnan(p.Y) || std::isnan(p.Z); }

// Whether an object meets the square, and the greatest depth of its parts
// that do.
struct Hit {
    bool Yes = false;
    double Z = 0;
    void Add(double z) {
        if (!Yes || z > Z) Z = z;
        Yes = true;
    }
};

// Whether the closed segment a-b meets the closed rectangle: their boxes
// overlap and the rectangle's corners are not all strictly on one side of
// the segment's line.
bool SegmentMeetsRect(const Vec3f& a, const Vec3f& b, const Rect& r) {
    if (HasNaN(a) || HasNaN(b)) return false;
    const double ax = a.X, ay = a.Y, bx = b.X, by = b.Y;
    if (!(std::max(ax, bx) >= r.MinX && std::min(ax, bx) <= r.MaxX && std::max(ay, by) >= r.MinY &&
          std::min(ay, by) <= r.MaxY))
        return false;
    const double dx = bx - ax;
    const double dy = by - ay;
    auto side = [&](double cx, double cy) { return dx * (cy - ay) - dy * (cx - ax); };
    const double s1 = side(r.MinX, r.MinY), s2 = side(r.MaxX, r.MinY);
    const double s3 = side(r.MaxX, r.MaxY), s4 = side(r.MinX, r.MaxY);
    if (s1 > 0 && s2 > 0 && s3 > 0 && s4 > 0) return false;
    if (s1 < 0 && s2 < 0 && s3 < 0 && s4 < 0) return false;
    return true;
}

// Even-odd rule.
bool InsidePolygon(const std::vector<Vec3f>& nodes, double px, double py) {
    bool inside = false;
    const std::size_t n = nodes.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = nodes[i].X, yi = nodes[i].Y, xj = nodes[j].X, yj = nodes[j].Y;
        if ((yi > py) != (yj > py)) {
            const double cross = xi + (py - yi) * (xj - xi) / (yj - yi);
            if (px < cross) inside = !inside;
        }
    }
    return inside;
}

// A polygon of three nodes or more, none of them holding a value that is not
// a number.
bool PickablePolygon(const SceneObject& object) {
    const auto& nodes = object.Nodes();
    if (nodes.size() < 3) return false;
    return std::none_of(nodes.begin(), nodes.end(), HasNaN);
}

Hit PolygonHit(const SceneObject& object, const Rect& r) {
    const auto& nodes = object.Nodes();
    bool meets = false;
    for (std::size_t i = 0, j = nodes.size() - 1; i < nodes.size() && !meets; j = i++)
        meets = SegmentMeetsRect(nodes[j], nodes[i], r);
    if (!meets) meets = InsidePolygon(nodes, r.CentreX(), r.CentreY());
    Hit hit;
    if (meets)
        for (const Vec3f& p : nodes) hit.Add(p.Z);
    return hit;
}

// Segments first .. last - 1 of a polyline (segment k joins nodes k and k+1).
void AddLineHits(const std::vector<Vec3f>& nodes, std::size_t first, std::size_t last, const Rect& r, Hit& hit) {
    for (std::size_t k = first; k < last; ++k)
        if (SegmentMeetsRect(nodes[k], nodes[k + 1], r)) hit.Add(std::max(nodes[k].Z, nodes[k + 1].Z));
}

// A dot a number of pixels across, round or square: `radius` world units
// across the node; up the view the pixels are fewer world units when the
// camera stretches y, so world y distances count `exaggeration` times.
bool DotMeetsRect(const Vec3f& p, double radius, double exaggeration, bool round, const Rect& r) {
    if (HasNaN(p)) return false;
    if (!round) {
        const double radiusY = radius / exaggeration;
        return p.X + radius >= r.MinX && p.X - radius <= r.MaxX && p.Y + radiusY >= r.MinY && p.Y - radiusY <= r.MaxY;
    }
    const double cx = std::clamp<double>(p.X, r.MinX, r.MaxX);
    const double cy = std::clamp<double>(p.Y, r.MinY, r.MaxY);
    const double dx = p.X - cx;
    const double dy = (p.Y - cy) * exaggeration;
    return dx * dx + dy * dy <= radius * radius;
}

// Half the dot's size in world units across.
double DotRadius(const SceneObject& object, double pixelsPerUnit) {
    return std::max(static_cast<double>(object.PointSize()), 1.0) / 2.0 / pixelsPerUnit;
}

void AddPointHits(const SceneObject& object, std::size_t first, std::size_t last, double radius, double exaggeration,
                  const Rect& r, Hit& hit) {
    const auto& nodes = object.Nodes();
    const bool round = object.Style() != plot::PointStyle::Square;
    for (std::size_t k = first; k < last; ++k)
        if (DotMeetsRect(nodes[k], radius, exaggeration, round, r)) hit.Add(nodes[k].Z);
}

// A flat text's rectangle from its measured extent, anchored at its top-left
// corner; empty (meeting nothing) when the text draws nothing.
struct TextRect {
    double MinX, MinY, MaxX, MaxY;
};

TextRect TextRectangle(const SceneObject& object, const plot::TextExtent& extent, double textYScale) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    TextRect out{inf, inf, -inf, -inf};
    if (!(extent.Width > 0 && extent.Height > 0)) return out;
    if (HasNaN(object.Position())) return out;
    const auto [anchor, opposite] = plot::FlatTextCorners(object, extent, textYScale);
    return TextRect{std::min(anchor.X, opposite.X), std::min(anchor.Y, opposite.Y), std::max(anchor.X, opposite.X),
                    std::max(anchor.Y, opposite.Y)};
}

bool RectsMeet(double minX, double minY, double maxX, double maxY, const Rect& r) {
    return maxX >= r.MinX && minX <= r.MaxX && maxY >= r.MinY && minY <= r.MaxY;
}

Hit TextHit(const SceneObject& object, const plot::TextExtent& extent, double textYScale, const Rect& r) {
    Hit hit;
    const TextRect t = TextRectangle(object, extent, textYScale);
    if (RectsMeet(t.MinX, t.MinY, t.MaxX, t.MaxY, r)) hit.Add(object.Position().Z);
    return hit;
}

// Keeps the front-most object: the greatest depth (a depth that is not a
// number counts as the farthest), of equal depth the later one.
struct Best {
    SceneObject* Object = nullptr;
    double Z = 0;
    void Offer(SceneObject& object, const Hit& hit) {
        if (!hit.Yes) return;
        const double z = std::isnan(hit.Z) ? -std::numeric_limits<double>::infinity() : hit.Z;
        if (Object == nullptr || z >= Z) {
            Object = &object;
            Z = z;
        }
    }
};

// Every object below `list`, in drawing order.
template <typename Visit>
void ForEachMutable(const std::vector<std::unique_ptr<SceneObject>>& list, Visit& visit) {
    for (const auto& object : list) {
        visit(*object);
        ForEachMutable(object->Children(), visit);
    }
}

}  // namespace

SceneObject* Pick(const plot::Scene& scene, const plot::Camera& camera, const plot::ITextMetrics& metrics, int x,
                  int y) {
    const Rect r = PickRect(camera, x, y);
    const double ppu = camera.PixelsPerUnit();
    const double exaggeration = camera.Exaggeration();
    const double textYScale = camera.TextYScale();
    Best best;
    auto visit = [&](SceneObject& object) {
        if (!object.Pickable()) return;
        Hit hit;
        switch (object.Kind()) {
            case ObjectKind::Lines: {
                const auto& nodes = object.Nodes();
                if (nodes.size() >= 2) AddLineHits(nodes, 0, nodes.size() - 1, r, hit);
                break;
            }
            case ObjectKind::Polygon:
                if (PickablePolygon(object)) hit = PolygonHit(object, r);
                break;
            case ObjectKind::Points:
                AddPointHits(object, 0, object.Nodes().size(), DotRadius(object, ppu), exaggeration, r, hit);
                break;
            case ObjectKind::FlatText:
                hit = TextHit(object, metrics.Measure(scene.Font(object.Font()), object.Text()), textYScale, r);
                break;
            case ObjectKind::DummyCube:
            case ObjectKind::HudText: break;
        }
        best.Offer(object, hit);
    };
    ForEachMutable(scene.Roots(), visit);
    return best.Object;
}

// ---- Picker -----------------------------------------------------------------

namespace {

// Grows `box` by a node whose coordinates are all numbers.
void Include(double& minX, double& minY, double& maxX, double& maxY, const Vec3f& p) {
    if (HasNaN(p)) return;
    minX = std::min<double>(minX, p.X);
    minY = std::min<double>(minY, p.Y);
    maxX = std::max<double>(maxX, p.X);
    maxY = std::max<double>(maxY, p.Y);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

void Picker::Reset() {
    scene_ = nullptr;
    metrics_ = nullptr;
    geometryRevision_ = 0;
    styleRevision_ = 0;
    items_.clear();
    runs_.clear();
}

void Picker::Rebuild(const plot::Scene& scene) {
    items_.clear();
    runs_.clear();
    scene_ = &scene;
    geometryRevision_ = scene.GeometryRevision();
    styleRevision_ = 0;
    auto visit = [&](SceneObject& object) {
        if (!object.Pickable()) return;
        Item item;
        item.Object = &object;
        item.Kind = object.Kind();
        const auto& nodes = object.Nodes();
        Box all{kInf, kInf, -kInf, -kInf};
        switch (object.Kind()) {
            case ObjectKind::Lines:
            case ObjectKind::Points: {
                const bool lines = object.Kind() == ObjectKind::Lines;
                // Lines: runs of segments (a run shares its last node with
                // the next); points: runs of nodes.
                const std::size_t units = lines ? (nodes.size() >= 2 ? nodes.size() - 1 : 0) : nodes.size();
                if (units == 0) return;
                item.FirstRun = static_cast<std::uint32_t>(runs_.size());
                for (std::size_t first = 0; first < units; first += kRunLength) {
                    const std::size_t last = std::min(units, first + kRunLength);
                    Box box{kInf, kInf, -kInf, -kInf};
                    const std::size_t lastNode = lines ? last : last - 1;
                    for (std::size_t k = first; k <= lastNode; ++k)
                        Include(box.MinX, box.MinY, box.MaxX, box.MaxY, nodes[k]);
                    runs_.push_back(box);
                    all.MinX = std::min(all.MinX, box.MinX);
                    all.MinY = std::min(all.MinY, box.MinY);
                    all.MaxX = std::max(all.MaxX, box.MaxX);
                    all.MaxY = std::max(all.MaxY, box.MaxY);
                }
                item.RunCount = static_cast<std::uint32_t>(runs_.size()) - item.FirstRun;
                break;
            }
            case ObjectKind::Polygon:
                if (!PickablePolygon(object)) return;
                for (const Vec3f& p : nodes) Include(all.MinX, all.MinY, all.MaxX, all.MaxY, p);
                break;
            case ObjectKind::FlatText: break;
            case ObjectKind::DummyCube:
            case ObjectKind::HudText: return;
        }
        item.Bounds = all;
        items_.push_back(std::move(item));
    };
    ForEachMutable(scene.Roots(), visit);
}

SceneObject* Picker::Pick(const plot::Scene& scene, const plot::Camera& camera, const plot::ITextMetrics& metrics,
                          int x, int y) {
    if (scene_ != &scene || geometryRevision_ != scene.GeometryRevision()) Rebuild(scene);
    if (metrics_ != &metrics) {
        for (Item& item : items_) item.Measured = false;
        metrics_ = &metrics;
        styleRevision_ = 0;
    }
    if (textYScale_ != camera.TextYScale()) {
        // The camera's stretch changed: every text rectangle again.
        textYScale_ = camera.TextYScale();
        styleRevision_ = 0;
    }
    if (styleRevision_ != scene.StyleRevision()) {
        // A text may have moved, changed or been scaled: its rectangle again.
        for (Item& item : items_) {
            if (item.Kind != ObjectKind::FlatText) continue;
            const SceneObject& object = *item.Object;
            const FontSettings& font = scene.Font(object.Font());
            if (!item.Measured || item.MeasuredText != object.Text() || !(item.MeasuredFont == font)) {
                const plot::TextExtent extent = metrics.Measure(font, object.Text());
                item.Measured = true;
                item.MeasuredText = object.Text();
                item.MeasuredFont = font;
                item.Width = extent.Width;
                item.Height = extent.Height;
            }
            const TextRect t = TextRectangle(object, plot::TextExtent{item.Width, item.Height}, textYScale_);
            item.Bounds = Box{t.MinX, t.MinY, t.MaxX, t.MaxY};
            item.TextZ = object.Position().Z;
        }
        styleRevision_ = scene.StyleRevision();
    }
    const Rect r = PickRect(camera, x, y);
    const double ppu = camera.PixelsPerUnit();
    const double exaggeration = camera.Exaggeration();
    auto overlaps = [](const Box& b, const Rect& q) { return RectsMeet(b.MinX, b.MinY, b.MaxX, b.MaxY, q); };
    Best best;
    // The objects themselves are looked at only when their box meets the
    // square.
    for (const Item& item : items_) {
        const SceneObject& object = *item.Object;
        Hit hit;
        switch (item.Kind) {
            case ObjectKind::Lines: {
                if (!overlaps(item.Bounds, r)) break;
                const auto& nodes = object.Nodes();
                const std::size_t segments = nodes.size() - 1;
                for (std::uint32_t k = 0; k < item.RunCount; ++k) {
                    if (!overlaps(runs_[item.FirstRun + k], r)) continue;
                    const std::size_t first = static_cast<std::size_t>(k) * kRunLength;
                    AddLineHits(nodes, first, std::min(segments, first + kRunLength), r, hit);
                }
                break;
            }
            case ObjectKind::Points: {
                if (item.Bounds.MinX > item.Bounds.MaxX) break;  // no node to draw
                const double radius = DotRadius(object, ppu);
                // Grown twice the dot's radius, so that rounding never drops a
                // dot that the exact test would take.
                const Rect grown = r.Grown(2.0 * radius, 2.0 * radius / exaggeration);
                if (!overlaps(item.Bounds, grown)) break;
                const std::size_t count = object.Nodes().size();
                for (std::uint32_t k = 0; k < item.RunCount; ++k) {
                    if (!overlaps(runs_[item.FirstRun + k], grown)) continue;
                    const std::size_t first = static_cast<std::size_t>(k) * kRunLength;
                    AddPointHits(object, first, std::min(count, first + kRunLength), radius, exaggeration, r, hit);
                }
                break;
            }
            case ObjectKind::Polygon: {
                // The even-odd test rounds the crossings it computes; a margin
                // keeps the box from rejecting what it would accept.
                const Box& b = item.Bounds;
                const double margin = 1e-6 * (std::fabs(b.MinX) + std::fabs(b.MaxX) + std::fabs(b.MinY) +
                                              std::fabs(b.MaxY) + (r.MaxX - r.MinX));
                if (!overlaps(b, r.Grown(margin))) break;
                hit = PolygonHit(object, r);
                break;
            }
            case ObjectKind::FlatText:
                if (overlaps(item.Bounds, r)) hit.Add(item.TextZ);
                break;
            case ObjectKind::DummyCube:
            case ObjectKind::HudText: break;
        }
        if (hit.Yes) best.Offer(*item.Object, hit);
    }
    return best.Object;
}

}  // namespace vantrel::interaction
