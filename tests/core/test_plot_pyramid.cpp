// The min/max pyramid of a long curve and the reduction of a view that reads
// it (CurveReduction): checked against plain scans of the nodes and against
// the node-by-node reduction, without OpenGL.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "plot/CurveReduction.h"
#include "plot/Glyphs.h"
#include "plot/SceneBuffers.h"

namespace vantrel::plot {
namespace {

std::vector<Vec3f> NodesOf(const std::vector<float>& ys, float dx = 1.0f) {
    std::vector<Vec3f> nodes;
    nodes.reserve(ys.size());
    for (std::size_t i = 0; i < ys.size(); ++i) nodes.push_back(Vec3f{static_cast<float>(i) * dx, ys[i], 0.0f});
    return nodes;
}

// Few distinct values, in runs of random length (some longer than a whole
// block of blocks), so that ties and flat runs are everywhere.
std::vector<float> RunsOfFewValues(std::size_t count, std::mt19937& rng) {
    std::uniform_int_distribution<int> value(0, 5), shortRun(1, 40), longRun(500, 3000);
    std::vector<float> ys;
    while (ys.size() < count) {
        const int length = rng() % 4 == 0 ? longRun(rng) : shortRun(rng);
        ys.insert(ys.end(), static_cast<std::size_t>(length), static_cast<float>(value(rng)));
    }
    ys.resize(count);
    return ys;
}

TEST(CurvePyramid, ExtremesAndRunsAreThoseAScanFinds) {
    std::mt19937 rng(11);
    for (const std::size_t count : {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{65},
                                    std::size_t{4097}, std::size_t{70001}}) {
        SCOPED_TRACE(count);
        const std::vector<Vec3f> nodes = NodesOf(RunsOfFewValues(count, rng));
        const CurvePyramid pyramid(nodes);
        ASSERT_EQ(pyramid.Size(), count);
        std::uniform_int_distribution<std::size_t> at(0, count - 1);
        std::vector<std::pair<std::size_t, std::size_t>> ranges{{0, count - 1}, {count - 1, count - 1}};
        if (count > 600) ranges.insert(ranges.end(), {{64, 575}, {63, 576}, {0, 511}, {512, count - 1}});
        for (int r = 0; r < 300; ++r) {
            const std::size_t a = at(rng), b = at(rng);
            ranges.emplace_back(std::min(a, b), std::max(a, b));
        }
        for (const auto& [first, last] : ranges) {
            std::size_t lowest = first, highest = first;
            for (std::size_t k = first; k <= last; ++k) {
                if (nodes[k].Y < nodes[lowest].Y) lowest = k;
                if (nodes[k].Y > nodes[highest].Y) highest = k;
            }
            const CurvePyramid::Extremes e = pyramid.ExtremesOf(nodes, first, last);
            ASSERT_EQ(e.Lowest, lowest) << first << ".." << last;
            ASSERT_EQ(e.Highest, highest) << first << ".." << last;
        }
        for (int r = 0; r < 300; ++r) {
            const std::size_t k = r == 0 ? 0 : r == 1 ? count - 1 : at(rng);
            std::size_t start = k, end = k;
            while (start > 0 && nodes[start - 1].Y == nodes[k].Y) --start;
            while (end + 1 < count && nodes[end + 1].Y == nodes[k].Y) ++end;
            ASSERT_EQ(pyramid.RunStart(nodes, k), start) << k;
            ASSERT_EQ(pyramid.RunEnd(nodes, k), end) << k;
        }
    }
}

// Some 0.15 bytes a node: the curve itself holds 12.
TEST(CurvePyramid, HoldsLittleBesideTheCurve) {
    std::mt19937 rng(3);
    const std::vector<Vec3f> nodes = NodesOf(RunsOfFewValues(1000000, rng));
    const CurvePyramid pyramid(nodes);
    EXPECT_GT(pyramid.Bytes(), nodes.size() * 8 / 64);
    EXPECT_LT(pyramid.Bytes(), nodes.size() / 5);
}

// Window x and y of a node as the reduction computes them.
float WindowX(const Vec3f& p, const ViewMapping& v) {
    return (p.X - static_cast<float>(v.Left)) * static_cast<float>(v.PixelsPerUnit);
}
float WindowY(const Vec3f& p, const ViewMapping& v) {
    return (p.Y - static_cast<float>(v.Bottom)) * static_cast<float>(v.PixelsPerUnitY());
}

struct ColumnSpan {
    float Low, High;
};
using Columns = std::map<float, ColumnSpan>;

Columns ColumnsOf(const std::vector<Vec3f>& nodes, const std::vector<std::uint32_t>& indices, const ViewMapping& v) {
    Columns columns;
    for (std::uint32_t k : indices) {
        const float column = std::floor(WindowX(nodes[k], v));
        const float y = WindowY(nodes[k], v);
        auto [it, added] = columns.emplace(column, ColumnSpan{y, y});
        if (!added) {
            it->second.Low = std::min(it->second.Low, y);
            it->second.High = std::max(it->second.High, y);
        }
    }
    return columns;
}

struct Curve {
    std::string Name;
    std::vector<Vec3f> Nodes;
};

std::vector<Curve> Curves() {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> noise(0.0f, 100.0f), step(-1.0f, 1.0f);
    constexpr std::size_t n = 200000;
    std::vector<float> random(n), rising(n), falling(n), walk(n), profile(n);
    float w = 50.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const auto t = static_cast<float>(i) / static_cast<float>(n);
        random[i] = noise(rng);
        rising[i] = 100.0f * std::sqrt(t);
        falling[i] = 100.0f * (1.0f - t * t);
        walk[i] = (w += step(rng));
        // Plateaus (flat runs that reach past the views' edges) between ramps.
        const float phase = std::fmod(t * 7.0f, 1.0f);
        profile[i] = phase < 0.6f ? 40.0f : phase < 0.8f ? 40.0f + (phase - 0.6f) * 200.0f : 80.0f - (phase - 0.8f) * 200.0f;
    }
    std::vector<Curve> curves{{"random", NodesOf(random, 0.005f)},   {"rising", NodesOf(rising, 0.005f)},
                              {"falling", NodesOf(falling, 0.005f)}, {"random walk", NodesOf(walk, 0.005f)},
                              {"plateaus", NodesOf(profile, 0.005f)}};
    // Nodes closer and closer: sparse columns on the left, dense ones on the right.
    Curve mixed{"sparse then dense", {}};
    for (std::size_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / n;
        mixed.Nodes.push_back(Vec3f{static_cast<float>(1000.0 * std::sqrt(u)), random[i], 0.0f});
    }
    curves.push_back(std::move(mixed));
    return curves;
}

// The reduction through the pyramid keeps what the node-by-node reduction
// keeps of the picture: the same first and last points, in every pixel
// column the lowest and the highest point of the curve there, and from one
// column to the next the curve's own segment (or a flat run of it); while
// keeping a few nodes a column, however dense the curve.
TEST(CurveReduction, ThroughThePyramidAsNodeByNode) {
    struct View {
        const char* name;
        double left, bottom, pixelsPerUnit, exaggeration;
        int width;
    };
    const View views[] = {
        {"whole curve", -2.0, -5.0, 1.25, 5.0, 1280},
        {"zoomed 40x", 300.0, 0.0, 50.0, 0.14, 1280},
        {"zoomed 500x", 401.3, 10.0, 625.0, 0.01, 900},
        {"stretched up", 120.7, 30.0, 4.0, 40.0, 640},
        {"left part off the curve", -500.0, 0.0, 1.0, 6.0, 800},
        {"starting inside a plateau", 890.0, 0.0, 20.0, 1.0, 300},
    };
    for (const Curve& curve : Curves()) {
        const std::vector<Vec3f>& nodes = curve.Nodes;
        ASSERT_TRUE(NodesSortedByX(nodes)) << curve.Name;
        const CurvePyramid pyramid(nodes);
        for (const View& v : views) {
            SCOPED_TRACE(curve.Name + ", " + v.name);
            ViewMapping view;
            view.Left = v.left;
            view.Bottom = v.bottom;
            view.PixelsPerUnit = v.pixelsPerUnit;
            view.Exaggeration = v.exaggeration;
            view.Width = v.width;
            view.Height = 720;
            const IndexRange visible = VisibleNodeRange(nodes, view);
            ASSERT_FALSE(visible.Empty());
            std::vector<std::uint32_t> base, nodeByNode, reduced;
            CollapsedRunsBetween(nodes, visible.First, visible.Last, base);
            ReduceForView(nodes, base, view, nodeByNode);
            ReduceWithPyramid(nodes, pyramid, view, reduced);
            ASSERT_FALSE(reduced.empty());
            EXPECT_EQ(reduced.front(), nodeByNode.front());
            EXPECT_EQ(reduced.back(), nodeByNode.back());
            EXPECT_TRUE(std::adjacent_find(reduced.begin(), reduced.end(), std::greater_equal<>()) == reduced.end());
            // Per column: the lowest and highest point of every node the
            // view covers, as the node-by-node reduction keeps them.
            std::vector<std::uint32_t> all;
            for (std::size_t k = visible.First; k <= visible.Last; ++k) all.push_back(static_cast<std::uint32_t>(k));
            const Columns whole = ColumnsOf(nodes, all, view);
            const Columns kept = ColumnsOf(nodes, reduced, view);
            const Columns keptNodeByNode = ColumnsOf(nodes, nodeByNode, view);
            for (const auto& [column, span] : keptNodeByNode) {
                const auto it = kept.find(column);
                ASSERT_TRUE(it != kept.end()) << "column " << column;
                EXPECT_EQ(it->second.Low, span.Low) << "column " << column;
                EXPECT_EQ(it->second.High, span.High) << "column " << column;
            }
            for (const auto& [column, span] : kept) {
                const auto it = whole.find(column);
                if (it == whole.end()) continue;  // the ends of a plateau beyond the view
                EXPECT_EQ(span.Low, it->second.Low) << "column " << column;
                EXPECT_EQ(span.High, it->second.High) << "column " << column;
            }
            for (std::size_t i = 1; i < reduced.size(); ++i) {
                const std::uint32_t p = reduced[i - 1], q = reduced[i];
                if (std::floor(WindowX(nodes[p], view)) == std::floor(WindowX(nodes[q], view))) continue;
                bool flat = true;
                for (std::uint32_t k = p; k <= q && flat; ++k) flat = nodes[k].Y == nodes[p].Y;
                EXPECT_TRUE(q == p + 1 || flat) << p << " to " << q;
            }
            EXPECT_LE(reduced.size(), std::size_t{32} * static_cast<std::size_t>(v.width + 8));
        }
    }
}

// Every long curve that may be reduced gets its pyramid with the buffers;
// one drawn whole needs none.
TEST(CurveReduction, ReducibleStripsCarryTheirPyramid) {
    Scene scene;
    SceneObject& sorted = scene.AddChild(scene.DC(), ObjectKind::Lines, "sorted");
    SceneObject& back = scene.AddChild(scene.DC(), ObjectKind::Lines, "back");
    for (int i = 0; i < 5000; ++i) {
        sorted.AddNode(i * 0.01, std::sin(i * 0.01), 0.0);
        back.AddNode(i % 100 == 99 ? 0.0 : i * 0.01, 1.0, 0.0);
    }
    GlyphTable plotGlyphs, titleGlyphs;
    const GlyphTable* const glyphs[2] = {&plotGlyphs, &titleGlyphs};
    SceneBuffers buffers;
    buffers.Rebuild(scene, glyphs);
    ASSERT_EQ(buffers.StripRecords().size(), std::size_t{2});
    EXPECT_TRUE(buffers.StripRecords()[0].Reducible);
    EXPECT_EQ(buffers.StripRecords()[0].Pyramid.Size(), std::size_t{5000});
    EXPECT_FALSE(buffers.StripRecords()[1].Reducible);
    EXPECT_EQ(buffers.StripRecords()[1].Pyramid.Size(), std::size_t{0});
}

}  // namespace
}  // namespace vantrel::plot
