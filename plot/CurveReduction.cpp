#include "plot/CurveReduction.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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

namespace {

// ReduceForView's work on all of `base` (indices into `nodes`, x
// non-decreasing), without the cut to the view.
void ReduceBase(std::span<const Vec3f> nodes, std::span<const std::uint32_t> base, const ViewMapping& view,
                std::vector<std::uint32_t>& out) {
    const std::size_t count = base.size();
    if (count == 0) return;
    std::vector<float> wx(count), wy(count);
    for (std::size_t k = 0; k < count; ++k) {
        const Vec3f& p = nodes[base[k]];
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
        if (keep[k] != 0) out.push_back(base[k]);
}

}  // namespace

void ReduceForView(std::span<const Vec3f> nodes, std::span<const std::uint32_t> base, const ViewMapping& view,
                   std::vector<std::uint32_t>& out) {
    const IndexRange range = VisibleRange(nodes, base, view);
    if (range.Empty()) return;
    ReduceBase(nodes, base.subspan(range.First, range.Last - range.First + 1), view, out);
}

void CurvePyramid::Build(std::span<const Vec3f> nodes) {
    levels_.clear();
    size_ = nodes.size();
    if (size_ == 0) return;
    std::vector<Span> level((size_ + kLeaf - 1) / kLeaf);
    for (std::size_t b = 0; b < level.size(); ++b) {
        const std::size_t from = b * kLeaf, to = std::min(size_, from + kLeaf);
        Span span{nodes[from].Y, nodes[from].Y};
        for (std::size_t k = from + 1; k < to; ++k) {
            span.Low = std::min(span.Low, nodes[k].Y);
            span.High = std::max(span.High, nodes[k].Y);
        }
        level[b] = span;
    }
    levels_.push_back(std::move(level));
    while (levels_.back().size() > kFan) {
        const std::vector<Span>& below = levels_.back();
        std::vector<Span> above((below.size() + kFan - 1) / kFan);
        for (std::size_t b = 0; b < above.size(); ++b) {
            const std::size_t from = b * kFan, to = std::min(below.size(), from + kFan);
            Span span = below[from];
            for (std::size_t k = from + 1; k < to; ++k) {
                span.Low = std::min(span.Low, below[k].Low);
                span.High = std::max(span.High, below[k].High);
            }
            above[b] = span;
        }
        levels_.push_back(std::move(above));
    }
    levels_.shrink_to_fit();
}

std::size_t CurvePyramid::Bytes() const {
    std::size_t bytes = levels_.capacity() * sizeof(std::vector<Span>);
    for (const auto& level : levels_) bytes += level.capacity() * sizeof(Span);
    return bytes;
}

namespace {

// Walks nodes first..last from left to right as pieces: single nodes where
// the range is not aligned to a block, and the largest whole blocks of the
// pyramid that fit.  `piece(level, index, span)` sees a block (level 0: a
// leaf block of kLeaf nodes), `node(k)` a single node; either returns true
// to stop the walk.
template <typename Levels, typename OnBlock, typename OnNode>
void WalkPieces(const Levels& levels, std::size_t leaf, std::size_t fan, std::size_t first, std::size_t last,
                OnBlock&& block, OnNode&& node) {
    std::size_t k = first;
    while (k <= last) {
        if (k % leaf != 0 || last - k + 1 < leaf) {
            if (node(k)) return;
            ++k;
            continue;
        }
        std::size_t level = 0, size = leaf;
        while (level + 1 < levels.size() && k % (size * fan) == 0 && last - k + 1 >= size * fan) {
            ++level;
            size *= fan;
        }
        if (block(level, k / size, levels[level][k / size])) return;
        k += size;
    }
}

// The same from `last` down to `first`.
template <typename Levels, typename OnBlock, typename OnNode>
void WalkPiecesBack(const Levels& levels, std::size_t leaf, std::size_t fan, std::size_t first, std::size_t last,
                    OnBlock&& block, OnNode&& node) {
    std::size_t end = last + 1;  // the pieces left lie before it
    while (end > first) {
        if (end % leaf != 0 || end - first < leaf) {
            if (node(end - 1)) return;
            --end;
            continue;
        }
        std::size_t level = 0, size = leaf;
        while (level + 1 < levels.size() && end % (size * fan) == 0 && end - first >= size * fan) {
            ++level;
            size *= fan;
        }
        if (block(level, end / size - 1, levels[level][end / size - 1])) return;
        end -= size;
    }
}

}  // namespace

template <typename SpanHolds, typename NodeHolds>
std::size_t CurvePyramid::FindInBlock(std::span<const Vec3f> nodes, std::size_t level, std::size_t index,
                                      bool fromEnd, SpanHolds&& spanHolds, NodeHolds&& nodeHolds) const {
    for (; level > 0; --level) {
        const auto& below = levels_[level - 1];
        const std::size_t from = index * kFan;
        const std::size_t to = std::min(below.size(), from + kFan);
        index = fromEnd ? to - 1 : from;
        for (std::size_t c = 0; c < to - from; ++c) {
            const std::size_t child = fromEnd ? to - 1 - c : from + c;
            if (spanHolds(below[child])) {
                index = child;
                break;
            }
        }
    }
    const std::size_t from = index * kLeaf, to = std::min(size_, from + kLeaf);
    for (std::size_t c = 0; c < to - from; ++c) {
        const std::size_t k = fromEnd ? to - 1 - c : from + c;
        if (nodeHolds(nodes[k].Y)) return k;
    }
    return fromEnd ? to - 1 : from;
}

template <typename SpanMay, typename Visit>
void CurvePyramid::ForEachNode(std::size_t first, std::size_t last, SpanMay&& spanMay, Visit&& visit) const {
    if (first >= size_ || first > last) return;
    last = std::min(last, size_ - 1);
    bool stop = false;
    const auto inBlock = [&](const auto& self, std::size_t level, std::size_t index, const Span& span) -> void {
        const std::size_t size = kLeaf * static_cast<std::size_t>(std::pow(kFan, level));
        const std::size_t from = index * size, to = std::min(size_, from + size);
        if (span.Low == span.High) {
            // One y: the nodes inside it are no run's ends.
            stop = visit(from) || (to - 1 > from && visit(to - 1));
            return;
        }
        if (level == 0) {
            for (std::size_t k = from; k < to && !stop; ++k) stop = visit(k);
            return;
        }
        const auto& below = levels_[level - 1];
        for (std::size_t c = index * kFan; c < std::min(below.size(), index * kFan + kFan) && !stop; ++c)
            if (spanMay(below[c].Low, below[c].High)) self(self, level - 1, c, below[c]);
    };
    WalkPieces(
        levels_, kLeaf, kFan, first, last,
        [&](std::size_t level, std::size_t index, const Span& span) {
            if (spanMay(span.Low, span.High)) inBlock(inBlock, level, index, span);
            return stop;
        },
        [&](std::size_t k) { return visit(k); });
}

CurvePyramid::Extremes CurvePyramid::ExtremesOf(std::span<const Vec3f> nodes, std::size_t first,
                                                std::size_t last) const {
    Extremes found{first, first};
    if (first >= size_ || first > last || nodes.size() != size_) return found;
    last = std::min(last, size_ - 1);
    // One walk, left to right: the first piece that holds the lowest (the
    // highest) y holds its first node; then down its blocks to the node.
    float low = nodes[first].Y, high = nodes[first].Y;
    constexpr std::size_t kNode = static_cast<std::size_t>(-1);
    struct Piece {
        std::size_t Level = kNode, Index = 0;  // a block, or (kNode) the node Index
    };
    Piece lowAt{kNode, first}, highAt{kNode, first};
    WalkPieces(
        levels_, kLeaf, kFan, first, last,
        [&](std::size_t level, std::size_t index, const Span& span) {
            if (span.Low < low) {
                low = span.Low;
                lowAt = Piece{level, index};
            }
            if (span.High > high) {
                high = span.High;
                highAt = Piece{level, index};
            }
            return false;
        },
        [&](std::size_t k) {
            if (nodes[k].Y < low) {
                low = nodes[k].Y;
                lowAt = Piece{kNode, k};
            }
            if (nodes[k].Y > high) {
                high = nodes[k].Y;
                highAt = Piece{kNode, k};
            }
            return false;
        });
    found.Lowest = lowAt.Level == kNode ? lowAt.Index
                                        : FindInBlock(
                                              nodes, lowAt.Level, lowAt.Index, false,
                                              [&](const Span& s) { return s.Low <= low; }, [&](float y) { return y <= low; });
    found.Highest = highAt.Level == kNode ? highAt.Index
                                          : FindInBlock(
                                                nodes, highAt.Level, highAt.Index, false,
                                                [&](const Span& s) { return s.High >= high; },
                                                [&](float y) { return y >= high; });
    return found;
}

std::size_t CurvePyramid::RunStart(std::span<const Vec3f> nodes, std::size_t k) const {
    if (k >= size_ || nodes.size() != size_ || k == 0) return k;
    const float y = nodes[k].Y;
    const auto spanDiffers = [&](const Span& s) { return !(s.Low == y && s.High == y); };
    const auto nodeDiffers = [&](float v) { return !(v == y); };
    std::size_t start = 0;
    WalkPiecesBack(
        levels_, kLeaf, kFan, 0, k - 1,
        [&](std::size_t level, std::size_t index, const Span& span) {
            if (!spanDiffers(span)) return false;
            start = FindInBlock(nodes, level, index, true, spanDiffers, nodeDiffers) + 1;
            return true;
        },
        [&](std::size_t j) {
            if (!nodeDiffers(nodes[j].Y)) return false;
            start = j + 1;
            return true;
        });
    return start;
}

std::size_t CurvePyramid::RunEnd(std::span<const Vec3f> nodes, std::size_t k) const {
    if (k + 1 >= size_ || nodes.size() != size_) return k;
    const float y = nodes[k].Y;
    const auto spanDiffers = [&](const Span& s) { return !(s.Low == y && s.High == y); };
    const auto nodeDiffers = [&](float v) { return !(v == y); };
    std::size_t end = size_ - 1;
    WalkPieces(
        levels_, kLeaf, kFan, k + 1, size_ - 1,
        [&](std::size_t level, std::size_t index, const Span& span) {
            if (!spanDiffers(span)) return false;
            end = FindInBlock(nodes, level, index, false, spanDiffers, nodeDiffers) - 1;
            return true;
        },
        [&](std::size_t j) {
            if (!nodeDiffers(nodes[j].Y)) return false;
            end = j - 1;
            return true;
        });
    return end;
}

void ReduceWithPyramid(std::span<const Vec3f> nodes, const CurvePyramid& pyramid, const ViewMapping& view,
                       std::vector<std::uint32_t>& out) {
    const IndexRange visible = VisibleNodeRange(nodes, view);
    if (visible.Empty()) return;
    const std::size_t n = nodes.size();
    if (pyramid.Size() != n) {
        // Not built for these nodes: node by node.
        std::vector<std::uint32_t> base;
        CollapsedRunsBetween(nodes, visible.First, visible.Last, base);
        ReduceForView(nodes, base, view, out);
        return;
    }
    const auto wx = [&](std::size_t k) { return WindowX(nodes[k], view); };
    const auto windowY = [&](float y) { return WindowY(Vec3f{0.0f, y, 0.0f}, view); };
    const auto wy = [&](std::size_t k) { return WindowY(nodes[k], view); };
    // The first node in [from, end) whose window x is at least `edge`, else
    // `end`: galloping from `guess` (where it is likely to be) towards it,
    // then bisection, so that a good guess reads a few nodes only.
    const auto firstFrom = [&](std::size_t from, std::size_t end, float edge, std::size_t guess) {
        guess = std::clamp(guess, from, end);
        std::size_t lo = from, hi = end;
        std::size_t step = 1;
        if (guess < end && wx(guess) < edge) {
            lo = guess + 1;
            hi = lo;
            while (hi < end && wx(hi) < edge) {
                lo = hi + 1;
                hi = lo + step;
                step *= 2;
            }
            hi = std::min(hi, end);
        } else {
            hi = guess;
            lo = from;
            while (hi > from) {
                const std::size_t probe = hi - std::min(step, hi - from);
                if (wx(probe) < edge) {
                    lo = probe + 1;
                    break;
                }
                hi = probe;
                step *= 2;
            }
            lo = std::min(lo, hi);
        }
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (wx(mid) < edge) lo = mid + 1;
            else hi = mid;
        }
        return lo;
    };
    const auto collapsedAway = [&](std::size_t k) {
        return k > 0 && k + 1 < n && nodes[k - 1].Y == nodes[k].Y && nodes[k + 1].Y == nodes[k].Y;
    };
    std::vector<std::uint32_t> base;
    // Columns of few nodes, s..e, reduced from their collapsed runs (their
    // first and last node kept as ends).
    const auto reduceSparse = [&](std::size_t s, std::size_t e) {
        base.clear();
        for (std::size_t k = s; k <= e; ++k)
            if (k == s || k == e || !collapsedAway(k)) base.push_back(static_cast<std::uint32_t>(k));
        ReduceBase(nodes, base, view, out);
    };
    // A dense column's nodes: a few picked here and there (sorted at the
    // end), and those of its two edge rows, found in order.
    std::vector<std::size_t> picked, lowRowNodes, highRowNodes, merged;
    const auto reduceDense = [&](std::size_t a, std::size_t b, float column) {
        picked.clear();
        const auto withNeighbours = [&](std::vector<std::size_t>& list, std::size_t k) {
            // In order (k never below the last one's): each node once.
            for (std::size_t j = k > a ? k - 1 : k; j <= std::min(k + 1, b); ++j)
                if (list.empty() || list.back() < j) list.push_back(j);
        };
        const auto pick = [&](std::size_t k) {
            if (k > a) picked.push_back(k - 1);
            picked.push_back(k);
            if (k < b) picked.push_back(k + 1);
        };
        picked.push_back(a);
        picked.push_back(b);
        const CurvePyramid::Extremes e = pyramid.ExtremesOf(nodes, a, b);
        pick(e.Lowest);
        pick(e.Highest);
        // The nodes that may lie in the lowest and in the highest row (as
        // ColumnRun tells them), but those inside flat runs.
        const float lowRow = std::floor(wy(e.Lowest) - kEdgeMargin);
        const float highRow = std::floor(wy(e.Highest) + kEdgeMargin);
        const auto inLowRow = [&](float y) { return std::floor(y - kEdgeMargin) <= lowRow; };
        const auto inHighRow = [&](float y) { return std::floor(y + kEdgeMargin) >= highRow; };
        const auto edgeRow = [&](std::vector<std::size_t>& list, auto&& inRow, bool low) {
            list.clear();
            std::size_t found = 0;
            pyramid.ForEachNode(
                a, b, [&](float spanLow, float spanHigh) { return inRow(low ? windowY(spanLow) : windowY(spanHigh)); },
                [&](std::size_t k) {
                    if (k < a || k > b || !inRow(wy(k)) || collapsedAway(k)) return false;
                    withNeighbours(list, k);
                    return ++found > kEdgeRowNodes;
                });
            // Too many: the extremes alone stand for the row.
            if (found > kEdgeRowNodes) list.clear();
        };
        edgeRow(lowRowNodes, inLowRow, true);
        edgeRow(highRowNodes, inHighRow, false);
        // Nodes near either edge may fall in the next column.
        const auto edgeBand = [&](std::size_t p, std::size_t q) {
            if (p > q) return;
            if (q - p < 8) {
                for (std::size_t k = p; k <= q; ++k) pick(k);
                return;
            }
            pick(p);
            pick(q);
            const CurvePyramid::Extremes band = pyramid.ExtremesOf(nodes, p, q);
            pick(band.Lowest);
            pick(band.Highest);
        };
        const std::size_t leftBandEnd = firstFrom(a, b + 1, column + kEdgeMargin, a);
        if (leftBandEnd > a) edgeBand(a, leftBandEnd - 1);
        edgeBand(firstFrom(a, b + 1, column + 1.0f - kEdgeMargin, b), b);
        std::sort(picked.begin(), picked.end());
        merged.clear();
        std::merge(lowRowNodes.begin(), lowRowNodes.end(), highRowNodes.begin(), highRowNodes.end(),
                   std::back_inserter(merged));
        const std::size_t rows = merged.size();
        merged.insert(merged.end(), picked.begin(), picked.end());
        std::inplace_merge(merged.begin(), merged.begin() + static_cast<std::ptrdiff_t>(rows), merged.end());
        // The path through them reaches the edge rows by the curve's own
        // segments: reduced as the curve would be, it keeps what those rows need.
        base.clear();
        for (std::size_t k : merged)
            if (base.empty() || base.back() < k) base.push_back(static_cast<std::uint32_t>(k));
        ReduceBase(nodes, base, view, out);
    };
    // Beyond the view, a flat run goes on to its own ends (as the collapsed
    // runs do): the curve starts and ends where they start and end.
    const std::size_t runStart = collapsedAway(visible.First) ? pyramid.RunStart(nodes, visible.First) : visible.First;
    const std::size_t runEnd = collapsedAway(visible.Last) ? pyramid.RunEnd(nodes, visible.Last) : visible.Last;
    if (runStart < visible.First) out.push_back(static_cast<std::uint32_t>(runStart));
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    const std::size_t end = visible.Last + 1;
    std::size_t sparseFrom = kNone;
    std::size_t i = visible.First;
    std::size_t lastCount = 1;  // nodes in the last column: the next one likely holds as many
    while (i < end) {
        const float column = std::floor(wx(i));
        const std::size_t next = firstFrom(i + 1, end, column + 1.0f, i + lastCount);
        lastCount = next - i;
        if (next - i <= kDenseColumn) {
            if (sparseFrom == kNone) sparseFrom = i;
        } else {
            if (sparseFrom != kNone) reduceSparse(sparseFrom, i - 1);
            sparseFrom = kNone;
            reduceDense(i, next - 1, column);
        }
        i = next;
    }
    if (sparseFrom != kNone) reduceSparse(sparseFrom, end - 1);
    if (runEnd > visible.Last) out.push_back(static_cast<std::uint32_t>(runEnd));
}

}  // namespace vantrel::plot
