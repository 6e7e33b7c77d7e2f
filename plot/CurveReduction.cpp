#include "plot/CurveReduction.h"

#include <algorithm>
#include <cmath>

namespace vantrel::plot {

namespace {

// How close to a pixel edge a node counts as lying on both sides of it: the
// rasteriser snaps vertices to 1/256 pixel, and the shader's arithmetic adds
// a few units in the last place.
constexpr float kEdgeMargin = 1.0f / 128.0f;

bool NearEdge(float v) { return std::fabs(v - std::nearbyint(v)) < kEdgeMargin; }


// The node's window position, computed as the line shader computes it: the
// offset from the view's corner in single precision, times pixels per unit.
float WindowX(const Vec3f& p, const ViewMapping& view) {
    return (p.X - static_cast<float>(view.Left)) * static_cast<float>(view.PixelsPerUnit);
}
float WindowY(const Vec3f& p, const ViewMapping& view) {
    return (p.Y - static_cast<float>(view.Bottom)) * static_cast<float>(view.PixelsPerUnitY());
}

}  // namespace

bool NodesSortedByX(std::span<const Vec3f> nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Vec3f& p = nodes[i];
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return false;
        if (i > 0 && !(nodes[i - 1].X <= p.X)) return false;
    }
    return true;
}

std::vector<std::uint32_t> CollapseHorizontalRuns(std::span<const Vec3f> nodes) {
    std::vector<std::uint32_t> kept;
    kept.reserve(nodes.size());
    std::size_t i = 0;
    while (i < nodes.size()) {
        std::size_t j = i;
        while (j + 1 < nodes.size() && nodes[j + 1].Y == nodes[i].Y && nodes[j + 1].X >= nodes[j].X) ++j;
        kept.push_back(static_cast<std::uint32_t>(i));
        if (j > i) kept.push_back(static_cast<std::uint32_t>(j));
        i = j + 1;
    }
    return kept;
}

void CollapsedRunsBetween(std::span<const Vec3f> nodes, std::size_t first, std::size_t last,
                          std::vector<std::uint32_t>& out) {
    const std::size_t n = nodes.size();
    if (n == 0) return;
    last = std::min(last, n - 1);
    if (first > last) return;
    const auto kept = [&](std::size_t k) {
        return k == 0 || k + 1 == n || nodes[k - 1].Y != nodes[k].Y || nodes[k + 1].Y != nodes[k].Y;
    };
    while (!kept(first)) --first;
    while (!kept(last)) ++last;
    for (std::size_t k = first; k <= last; ++k)
        if (kept(k)) out.push_back(static_cast<std::uint32_t>(k));
}

namespace {

// The first index of `count` ordered items whose window x is inside the view
// (with a margin that covers an anti-aliased line's fringe), and the first
// one beyond it; then one more on each side.
template <typename WindowXOf>
IndexRange RangeOf(std::size_t count, const ViewMapping& view, WindowXOf windowX) {
    if (count == 0) return {};
    constexpr float kMargin = 2.0f;
    const float right = static_cast<float>(view.Width) + kMargin;
    std::size_t lo = 0, hi = count;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (windowX(mid) < -kMargin) lo = mid + 1;
        else hi = mid;
    }
    std::size_t first = lo;
    hi = count;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (windowX(mid) <= right) lo = mid + 1;
        else hi = mid;
    }
    std::size_t last = lo;
    if (first > 0) --first;
    if (last >= count) last = count - 1;
    return IndexRange{first, last};
}

}  // namespace

IndexRange VisibleRange(std::span<const Vec3f> nodes, std::span<const std::uint32_t> base, const ViewMapping& view) {
    return RangeOf(base.size(), view, [&](std::size_t k) { return WindowX(nodes[base[k]], view); });
}

IndexRange VisibleNodeRange(std::span<const Vec3f> nodes, const ViewMapping& view) {
    return RangeOf(nodes.size(), view, [&](std::size_t k) { return WindowX(nodes[k], view); });
}

namespace {

// The smallest |dx| + |dy| between the segment (ax, ay)-(bx, by) and the
// point (cx, cy): the distance a pixel's diamond is measured in.
float DiamondDistance(float ax, float ay, float bx, float by, float cx, float cy) {
    const auto at = [&](float t) { return std::fabs(ax + (bx - ax) * t - cx) + std::fabs(ay + (by - ay) * t - cy); };
    float best = std::min(at(0.0f), at(1.0f));
    if (bx != ax) {
        const float t = (cx - ax) / (bx - ax);
        if (t > 0.0f && t < 1.0f) best = std::min(best, at(t));
    }
    if (by != ay) {
        const float t = (cy - ay) / (by - ay);
        if (t > 0.0f && t < 1.0f) best = std::min(best, at(t));
    }
    return best;
}

// One run of consecutive nodes a..b that lie inside one pixel column, none
// of them near the column's edges.  Marks the nodes the run needs.
//
// Inside the column, every row strictly between the run's lowest and highest
// row is lit however the nodes are joined, as long as the lowest and the
// highest node stay.  Each of the two edge rows is settled on its own:
// - lit: the path crosses one of the pixel's centre lines between two nodes
//   firmly inside the pixel, so it passes through the pixel's diamond; those
//   two nodes stay, and whatever joins them stays inside the pixel;
// - unlit: every segment touching the row keeps clear of the diamond; nodes
//   may go as long as each shortcut keeps clear of it too;
// - otherwise every node that may lie in the row stays with both neighbours,
//   so each segment that can touch the row is the original one.
class ColumnRun {
public:
    ColumnRun(const std::vector<float>& wx, const std::vector<float>& wy, std::vector<std::uint8_t>& keep)
        : wx_(wx), wy_(wy), keep_(keep) {}

    void Reduce(std::size_t a, std::size_t b) {
        keep_[a] = 1;
        keep_[b] = 1;
        if (b - a < 3) {
            for (std::size_t k = a; k <= b; ++k) keep_[k] = 1;
            return;
        }
        std::size_t lowest = a, highest = a;
        float lowRow = RowBelow(a), highRow = RowAbove(a);
        for (std::size_t k = a + 1; k <= b; ++k) {
            lowRow = std::min(lowRow, RowBelow(k));
            highRow = std::max(highRow, RowAbove(k));
            if (wy_[k] < wy_[lowest]) lowest = k;
            if (wy_[k] > wy_[highest]) highest = k;
        }
        keep_[lowest] = 1;
        keep_[highest] = 1;
        const float column = std::floor(wx_[a]);
        unlitCount_ = 0;
        SettleEdgeRow(a, b, column, lowRow);
        if (highRow != lowRow) SettleEdgeRow(a, b, column, highRow);
        // Shortcuts: a node goes unless it must stay or the segment that
        // would replace it comes near an unlit diamond.
        std::size_t last = a;
        for (std::size_t k = a + 1; k < b; ++k) {
            if (keep_[k] != 0 || !ShortcutClear(last, k + 1)) {
                keep_[k] = 1;
                last = k;
            }
        }
    }

private:
    float RowBelow(std::size_t k) const { return std::floor(wy_[k] - kEdgeMargin); }
    float RowAbove(std::size_t k) const { return std::floor(wy_[k] + kEdgeMargin); }
    bool MayBeInRow(std::size_t k, float row) const { return RowBelow(k) <= row && RowAbove(k) >= row; }
    bool FirmlyInRow(std::size_t k, float row) const { return RowBelow(k) == row && RowAbove(k) == row; }
    bool ClearOf(std::size_t i, std::size_t j, float cx, float cy) const {
        return DiamondDistance(wx_[i], wy_[i], wx_[j], wy_[j], cx, cy) > 0.5f + kEdgeMargin;
    }
    bool ShortcutClear(std::size_t i, std::size_t j) const {
        for (int u = 0; u < unlitCount_; ++u)
            if (!ClearOf(i, j, unlit_[u][0], unlit_[u][1])) return false;
        return true;
    }

    void SettleEdgeRow(std::size_t a, std::size_t b, float column, float row) {
        const float cx = column + 0.5f;
        const float cy = row + 0.5f;
        // Within a stretch of nodes that are all firmly in the pixel, a node
        // firmly on one side of a centre line followed by one firmly on the
        // other side: the path between them crosses the line inside the
        // diamond.
        constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        std::size_t left = kNone, right = kNone, below = kNone, above = kNone;
        for (std::size_t k = a; k <= b; ++k) {
            if (!FirmlyInRow(k, row)) {
                left = right = below = above = kNone;
                continue;
            }
            std::size_t anchor = kNone;
            if (wx_[k] < cx - kEdgeMargin) {
                if (right != kNone) anchor = right;
                left = k;
            } else if (wx_[k] > cx + kEdgeMargin) {
                if (left != kNone) anchor = left;
                right = k;
            }
            if (wy_[k] < cy - kEdgeMargin) {
                if (above != kNone) anchor = above;
                below = k;
            } else if (wy_[k] > cy + kEdgeMargin) {
                if (below != kNone) anchor = below;
                above = k;
            }
            if (anchor != kNone) {
                keep_[anchor] = 1;
                keep_[k] = 1;
                return;
            }
        }
        bool clear = true;
        for (std::size_t k = a; k < b && clear; ++k)
            if ((MayBeInRow(k, row) || MayBeInRow(k + 1, row)) && !ClearOf(k, k + 1, cx, cy)) clear = false;
        if (clear) {
            unlit_[unlitCount_][0] = cx;
            unlit_[unlitCount_][1] = cy;
            ++unlitCount_;
            return;
        }
        for (std::size_t k = a; k <= b; ++k) {
            if (!MayBeInRow(k, row)) continue;
            keep_[k] = 1;
            if (k > a) keep_[k - 1] = 1;
            if (k < b) keep_[k + 1] = 1;
        }
    }

    const std::vector<float>& wx_;
    const std::vector<float>& wy_;
    std::vector<std::uint8_t>& keep_;
    float unlit_[2][2] = {};
    int unlitCount_ = 0;
};

}  // namespace

void ReduceForView(std::span<const Vec3f> nodes, std::span<const std::uint32_t> base, const ViewMapping& view,
                   std::vector<std::uint32_t>& out) {
    const IndexRange range = VisibleRange(nodes, base, view);
    if (range.Empty()) return;
    const std::size_t count = range.Last - range.First + 1;
    std::vector<float> wx(count), wy(count);
    for (std::size_t k = 0; k < count; ++k) {
        const Vec3f& p = nodes[base[range.First + k]];
        wx[k] = WindowX(p, view);
        wy[k] = WindowY(p, view);
    }
    std::vector<std::uint8_t> keep(count, 0);
    ColumnRun run(wx, wy, keep);
    std::size_t a = 0;
    while (a < count) {
        // A node near a column edge may fall on either side: it stays, with
        // the segments on both sides of it.
        if (NearEdge(wx[a])) {
            keep[a] = 1;
            if (a > 0) keep[a - 1] = 1;
            if (a + 1 < count) keep[a + 1] = 1;
            ++a;
            continue;
        }
        const float column = std::floor(wx[a]);
        std::size_t b = a;
        while (b + 1 < count && !NearEdge(wx[b + 1]) && std::floor(wx[b + 1]) == column) ++b;
        run.Reduce(a, b);
        a = b + 1;
    }
    for (std::size_t k = 0; k < count; ++k)
        if (keep[k] != 0) out.push_back(base[range.First + k]);
}

}  // namespace vantrel::plot
