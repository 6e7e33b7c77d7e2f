#pragma once
// Fewer vertices for long polylines that run left to right, drawing the same
// pixels as the whole polyline does.
//
// A one-pixel line lights the pixels whose centre diamond it leaves (the
// diamond-exit rule).  Inside one pixel column, a connected run of nodes lights
// every row between its lowest and its highest row: whatever path joins those
// nodes crosses each row's centre line inside the column.  Only the lowest and
// the highest row depend on the exact segments, so every node that lies in one
// of those rows is kept together with both of its neighbours, and the segments
// that touch those rows are the very segments of the whole polyline.  Nodes
// within a rounding margin of a pixel edge count as being on both sides.
//
// Horizontal runs (equal y, x not decreasing) light the same pixels as one
// segment from their first to their last node, at every zoom; they are
// collapsed once when the geometry is loaded.
//
// The rasteriser follows the diamond rule except for segments that end
// within a rounding step of a pixel's centre line, where it makes its own
// choice.  On curves that vary smoothly the reduced drawing matches the whole
// one pixel for pixel (the viewer's tests compare them on a full-size plot);
// on noise-like data with many nodes per pixel an isolated pixel can differ.
//
// Everything here is plain arithmetic on the node arrays; no OpenGL.

#include <cstdint>
#include <span>
#include <vector>

#include "plot/Scene.h"

namespace vantrel::plot {

// World to window pixels: a world point (x, y) lies at window
// ((x - Left) × PixelsPerUnit, (y - Bottom) × PixelsPerUnitY()), window y
// upwards from the bottom edge, the view Width × Height pixels.  The
// camera's vertical exaggeration stretches y: PixelsPerUnitY() is
// PixelsPerUnit × Exaggeration.
struct ViewMapping {
    double Left = 0.0;
    double Bottom = 0.0;
    double PixelsPerUnit = 1.0;
    int Width = 1;
    int Height = 1;
    double Exaggeration = 1.0;
    double PixelsPerUnitY() const { return Exaggeration == 1.0 ? PixelsPerUnit : PixelsPerUnit * Exaggeration; }
    bool operator==(const ViewMapping&) const = default;
};

// True when no node's x is smaller than the one before it (and none is NaN).
bool NodesSortedByX(std::span<const Vec3f> nodes);

// The indices of the nodes that remain when every run of nodes with the same
// y and non-decreasing x keeps only its first and last node.  For a polyline
// sorted by x.
std::vector<std::uint32_t> CollapseHorizontalRuns(std::span<const Vec3f> nodes);

// The part of CollapseHorizontalRuns(nodes) (x non-decreasing) from its last
// index at or before `first` to its first at or after `last`, appended to
// `out`: node k is kept when it is the first or the last node, or its y
// differs from a neighbour's.  Made for the visible node range, it holds
// the part of the whole collapsed base a view needs (ReduceForView gives
// the same nodes from either).
void CollapsedRunsBetween(std::span<const Vec3f> nodes, std::size_t first, std::size_t last,
                          std::vector<std::uint32_t>& out);

// The nodes of `base` (indices into `nodes`, x non-decreasing) that are needed
// to draw the polyline through them in `view`: the visible index range plus
// one node beyond each side, reduced per pixel column as described above.
// Appends the kept indices, in order, to `out`.
void ReduceForView(std::span<const Vec3f> nodes, std::span<const std::uint32_t> base, const ViewMapping& view,
                   std::vector<std::uint32_t>& out);

// The index range [first, last] of `base` that the view needs: the nodes
// inside the view's x range and one more on each side.  Empty (first > last)
// when `base` is empty.
struct IndexRange {
    std::size_t First = 1;
    std::size_t Last = 0;
    bool Empty() const { return First > Last; }
};
IndexRange VisibleRange(std::span<const Vec3f> nodes, std::span<const std::uint32_t> base, const ViewMapping& view);
// The same over all the nodes (x non-decreasing).
IndexRange VisibleNodeRange(std::span<const Vec3f> nodes, const ViewMapping& view);

// The lowest and the highest y of a curve's nodes over any index range, in
// O(log n): per block of kLeaf nodes the block's lowest and highest y, per
// kFan blocks of a level the same for the level above.  Built once for a
// curve (whenever its nodes change), it holds 8 bytes per kLeaf nodes and
// a seventh more for the levels above: some 0.15 bytes a node.
class CurvePyramid {
public:
    static constexpr std::size_t kLeaf = 64;
    static constexpr std::size_t kFan = 8;

    CurvePyramid() = default;
    explicit CurvePyramid(std::span<const Vec3f> nodes) { Build(nodes); }
    void Build(std::span<const Vec3f> nodes);
    // The node count it was built for.
    std::size_t Size() const { return size_; }
    std::size_t Bytes() const;

    // The first node of the lowest y and the first of the highest y among
    // nodes first..last (first <= last < Size(), `nodes` the very nodes it
    // was built from).
    struct Extremes {
        std::size_t Lowest = 0;
        std::size_t Highest = 0;
    };
    Extremes ExtremesOf(std::span<const Vec3f> nodes, std::size_t first, std::size_t last) const;
    // The first and the last node of the run of nodes about node k that
    // all have k's y (k < Size()).
    std::size_t RunStart(std::span<const Vec3f> nodes, std::size_t k) const;
    std::size_t RunEnd(std::span<const Vec3f> nodes, std::size_t k) const;
    // Calls visit(k) for the nodes k of first..last, in order, that may
    // matter: it skips the blocks whose span fails `spanMay(low, high)` and,
    // of a block whose nodes all have one y, every node but its first and
    // last.  Stops when visit returns true.
    template <typename SpanMay, typename Visit>
    void ForEachNode(std::size_t first, std::size_t last, SpanMay&& spanMay, Visit&& visit) const;

private:
    struct Span {
        float Low, High;
    };
    // The first (or, `fromEnd`, the last) node of block `index` of `level`
    // whose y meets `nodeHolds`, going down the blocks that meet
    // `spanHolds`.
    template <typename SpanHolds, typename NodeHolds>
    std::size_t FindInBlock(std::span<const Vec3f> nodes, std::size_t level, std::size_t index, bool fromEnd,
                            SpanHolds&& spanHolds, NodeHolds&& nodeHolds) const;
    std::vector<std::vector<Span>> levels_;  // levels_[0]: one entry per leaf block
    std::size_t size_ = 0;
};

// ReduceForView for the nodes of a whole curve (x non-decreasing), at a cost
// that follows the view's pixel columns, not the nodes in view.  A pixel
// column with at most kDenseColumn nodes is reduced as ReduceForView reduces
// it, from the collapsed runs of its nodes.  Of a denser one, found through
// the pyramid and by bisection, it takes: its first and last node; its
// lowest and highest node with their neighbours; every node that may lie in
// the lowest or in the highest row, with its neighbours, when there are at
// most kEdgeRowNodes of them beside the inside of flat runs; and the nodes
// within a rounding margin of the column's edges (all of them when few,
// else their first, last, lowest and highest with their neighbours).  Every
// segment of the path through them that reaches the column's lowest or
// highest row is then the curve's own, and the rows between are lit
// whatever joins them; that path is reduced as ReduceForView reduces a
// curve.  So each column keeps the lowest and the highest point of the
// curve in it, the path from one column to the next is the curve's own
// segment (or a flat run of it), and a flat run that leaves the view ends
// where the curve's does.  Appends the kept node indices, in order, to `out`.
inline constexpr std::size_t kDenseColumn = 48;
inline constexpr std::size_t kEdgeRowNodes = 64;  // at most, kept in an edge row
void ReduceWithPyramid(std::span<const Vec3f> nodes, const CurvePyramid& pyramid, const ViewMapping& view,
                       std::vector<std::uint32_t>& out);

}  // namespace vantrel::plot
