// The vertex arrays the renderer uploads (SceneBuffers) and the reduction of
// long curves (CurveReduction): plain arithmetic on the scene, tested without
// OpenGL.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "plot/CurveReduction.h"
#include "plot/Glyphs.h"
#include "plot/SceneBuffers.h"

namespace vantrel::plot {
namespace {

// Which curves may be reduced: x never decreasing, every coordinate finite.
TEST(CurveReduction, SortedCurvesOnly) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        std::vector<float> xs;
        bool sorted;
    } cases[] = {
        {"rising", {0, 1, 2, 3}, true},
        {"repeated x", {0, 1, 1, 3}, true},
        {"one step back", {0, 2, 1.999f, 3}, false},
        {"not a number", {0, nan, 2}, false},
        {"infinite", {0, 1, inf}, false},
        {"empty", {}, true},
    };
    for (const auto& c : cases) {
        std::vector<Vec3f> nodes;
        for (float x : c.xs) nodes.push_back(Vec3f{x, 1.0f, 0.0f});
        EXPECT_EQ(NodesSortedByX(nodes), c.sorted) << c.name;
    }
}

// Flat runs keep their ends; a run that turns back in x is not a run.
TEST(CurveReduction, HorizontalRunsCollapse) {
    const std::vector<Vec3f> nodes{{0, 0, 0}, {1, 5, 0}, {2, 5, 0}, {3, 5, 0}, {4, 5, 0},
                                   {5, 6, 0}, {6, 6, 0}, {6, 6, 0}, {7, 7, 0}};
    EXPECT_EQ(CollapseHorizontalRuns(nodes), (std::vector<std::uint32_t>{0, 1, 4, 5, 7, 8}));
    const std::vector<Vec3f> back{{0, 5, 0}, {2, 5, 0}, {1, 5, 0}, {3, 5, 0}};
    EXPECT_EQ(CollapseHorizontalRuns(back), (std::vector<std::uint32_t>{0, 1, 2, 3}));
}

// The collapsed base made for a view's node range holds, from each range
// on, the whole base's part between the kept nodes around it; reducing
// from it gives the nodes reducing from the whole base gives, in every view.
TEST(CurveReduction, CollapsedPartForAViewIsTheWholeBasesPart) {
    std::vector<Vec3f> nodes;
    for (int i = 0; i < 4000; ++i) {
        // Flat stretches (one ends at a view's edge) between noisy climbs.
        const float y = (i / 500) % 2 == 0 ? static_cast<float>(i / 500) : static_cast<float>((i * 37) % 11) * 0.3f;
        nodes.push_back(Vec3f{static_cast<float>(i) * 0.25f, y, 0.0f});
    }
    const std::vector<std::uint32_t> whole = CollapseHorizontalRuns(nodes);
    struct Case {
        double left, pixelsPerUnit;
        int width;
    };
    for (const Case& c : {Case{-10, 0.5, 600}, Case{0, 1.2, 1280}, Case{130.3, 4, 300}, Case{374.9, 7, 140},
                          Case{624.75, 0.9, 200}, Case{990, 3, 300}, Case{2000, 1, 100}}) {
        ViewMapping view;
        view.Left = c.left;
        view.PixelsPerUnit = c.pixelsPerUnit;
        view.Width = c.width;
        view.Height = 200;
        view.Bottom = -1;
        const IndexRange visible = VisibleNodeRange(nodes, view);
        std::vector<std::uint32_t> part;
        CollapsedRunsBetween(nodes, visible.First, visible.Last, part);
        const auto from = std::upper_bound(whole.begin(), whole.end(), visible.First);
        const auto to = std::lower_bound(whole.begin(), whole.end(), visible.Last);
        ASSERT_TRUE(from != whole.begin() && to != whole.end()) << c.left;
        EXPECT_EQ(part, std::vector<std::uint32_t>(from - 1, to + 1)) << c.left;
        std::vector<std::uint32_t> fromWhole, fromPart;
        ReduceForView(nodes, whole, view, fromWhole);
        ReduceForView(nodes, part, view, fromPart);
        EXPECT_EQ(fromPart, fromWhole) << c.left;
    }
}

// The visible range keeps one node beyond each side of the view, and
// nothing more than two pixels outside it.
TEST(CurveReduction, VisibleRangeOfNodes) {
    std::vector<Vec3f> nodes;
    for (int i = 0; i <= 100; ++i) nodes.push_back(Vec3f{static_cast<float>(i), 0.0f, 0.0f});
    ViewMapping view;
    view.Left = 40.5;
    view.PixelsPerUnit = 1.0;
    view.Width = 20;  // x from 40.5 to 60.5
    view.Height = 10;
    IndexRange range = VisibleNodeRange(nodes, view);
    EXPECT_EQ(range.First, std::size_t{38});  // 39 is within the margin, 38 one beyond
    EXPECT_EQ(range.Last, std::size_t{63});   // 62 within the margin, 63 one beyond
    view.Left = 200;
    range = VisibleNodeRange(nodes, view);
    EXPECT_EQ(range.First, std::size_t{100});
    EXPECT_EQ(range.Last, std::size_t{100});
    EXPECT_TRUE(VisibleNodeRange({}, view).Empty());
}

// A font of square glyphs: every character 10 pixels wide (advance 12) and
// 20 high, the line 20 high.
GlyphTable SquareGlyphs() {
    GlyphTable glyphs;
    glyphs.SetLineHeight(20.0f);
    for (int c = GlyphTable::kFirstChar; c <= GlyphTable::kLastChar; ++c) {
        Glyph& g = glyphs.Of(static_cast<char>(c));
        g.Advance = 12.0f;
        g.Width = 10.0f;
        g.Height = 20.0f;
        g.U1 = g.V1 = 0.5f;
    }
    return glyphs;
}

class SceneBuffersTest : public ::testing::Test {
protected:
    SceneObject& Polygon(double z, const Rgba& color, std::string name = {}) {
        SceneObject& p = scene.AddChild(scene.DC(), ObjectKind::Polygon, std::move(name));
        for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}, {1.0, 0.0}}) p.AddNode(x, y, z);
        p.SetColor(color);
        return p;
    }
    void Rebuild() { buffers.Rebuild(scene, tables); }

    Scene scene;
    GlyphTable glyphs = SquareGlyphs();
    const GlyphTable* const tables[2] = {&glyphs, &glyphs};
    SceneBuffers buffers;
};

// Lower z first, equal z in scene order; consecutive fills share one draw;
// polygons are filled opaque whatever their alpha.
TEST_F(SceneBuffersTest, FillsLayeredByDepthAndBatched) {
    Polygon(0.5, Rgba{1, 0, 0, 0.25f});
    Polygon(0.0, Rgba{0, 1, 0, 1});
    Polygon(0.0, Rgba{0, 0, 1, 1});
    Rebuild();
    ASSERT_EQ(buffers.Fills().size(), 18u);  // two triangles of three vertices each
    EXPECT_EQ(buffers.Fills()[0].Color.G, 255);
    EXPECT_EQ(buffers.Fills()[6].Color.B, 255);
    EXPECT_EQ(buffers.Fills()[12].Color.R, 255);
    EXPECT_EQ(buffers.Fills()[12].Color.A, 255);
    ASSERT_EQ(buffers.Batches().size(), 1u);
    EXPECT_EQ(buffers.Batches()[0].Kind, DrawKind::Fill);
    EXPECT_EQ(buffers.Batches()[0].Count, 18u);
}

// A long line that runs left to right becomes a reducible strip; a dotted
// one, or one that turns back, is drawn whole; a short one is segments.
TEST_F(SceneBuffersTest, LongLinesBecomeStrips) {
    const auto line = [&](std::size_t n, bool backwards, std::uint16_t pattern) {
        SceneObject& l = scene.AddChild(scene.DC(), ObjectKind::Lines);
        for (std::size_t i = 0; i < n; ++i) l.AddNode(backwards && i == n / 2 ? -1.0 : static_cast<double>(i), 0.0, 0.02);
        l.SetLinePattern(pattern);
        return &l;
    };
    line(SceneBuffers::kStripMinNodes, false, kSolidPattern);
    line(SceneBuffers::kStripMinNodes, true, kSolidPattern);
    line(SceneBuffers::kStripMinNodes, false, 0x00FF);
    line(3, false, kSolidPattern);
    Rebuild();
    ASSERT_EQ(buffers.StripRecords().size(), 3u);
    EXPECT_TRUE(buffers.StripRecords()[0].Reducible);
    EXPECT_EQ(buffers.StripRecords()[0].Base, (std::vector<std::uint32_t>{0, SceneBuffers::kStripMinNodes - 1}));
    EXPECT_FALSE(buffers.StripRecords()[1].Reducible);
    EXPECT_FALSE(buffers.StripRecords()[2].Reducible);
    EXPECT_EQ(buffers.Segments().size(), 4u);  // two segments, two vertices each
    EXPECT_EQ(buffers.Segments()[3].Distance, 2.0f);
}

// A reducible strip is kept as a record of its nodes and colour only, unless
// asked to keep its vertices too; a strip drawn whole keeps them always.  A
// colour change of a record-only strip marks it (its views are drawn anew);
// a pattern change needs a rebuild in either case.
TEST_F(SceneBuffersTest, ReducibleStripsKeepNoVerticesUnlessAsked) {
    const auto line = [&](bool backwards) -> SceneObject& {
        SceneObject& l = scene.AddChild(scene.DC(), ObjectKind::Lines);
        for (std::size_t i = 0; i < 100; ++i)
            l.AddNode(backwards && i == 50 ? -1.0 : static_cast<double>(i), static_cast<double>(i % 3), 0.02);
        l.SetColor(Rgba{0, 0, 1, 1});
        return l;
    };
    SceneObject& forwards = line(false);
    line(true);
    for (bool store : {false, true}) {
        SCOPED_TRACE(store ? "stored" : "records only");
        buffers.SetStoreReducibleStrips(store);
        Rebuild();
        ASSERT_EQ(buffers.StripRecords().size(), 2u);
        const StripRecord& reducible = buffers.StripRecords()[0];
        const StripRecord& whole = buffers.StripRecords()[1];
        EXPECT_TRUE(reducible.Reducible);
        EXPECT_EQ(reducible.Stored, store);
        EXPECT_EQ(reducible.Count, 100u);
        EXPECT_EQ(reducible.Nodes.data(), forwards.Nodes().data());
        EXPECT_EQ(reducible.Color.B, 255);
        EXPECT_FALSE(whole.Reducible);
        EXPECT_TRUE(whole.Stored);
        ASSERT_EQ(buffers.Strips().size(), store ? 200u : 100u);
        EXPECT_EQ(whole.First, store ? 100u : 0u);
        EXPECT_EQ(buffers.Strips()[whole.First + 99].Y, 0.0f);  // node 99: 99 % 3

        forwards.SetColor(Rgba{1, 0, 0, 1});
        ASSERT_TRUE(buffers.UpdateStyles(tables));
        EXPECT_EQ(buffers.StripRecords()[0].Color.R, 255);
        EXPECT_EQ(buffers.DirtyStripRecords, !store);
        EXPECT_EQ(buffers.DirtyStrips.Empty(), !store);
        if (store) {
            EXPECT_EQ(buffers.Strips()[99].Color.R, 255);
        }
        ASSERT_TRUE(buffers.UpdateStyles(tables));
        EXPECT_FALSE(buffers.DirtyStripRecords);  // nothing changed since

        forwards.SetLinePattern(0x00FF);
        EXPECT_FALSE(buffers.UpdateStyles(tables));
        forwards.SetLinePattern(kSolidPattern);
        forwards.SetColor(Rgba{0, 0, 1, 1});
    }
}

// A flat text: one quad a drawable character at the pen's advance, scaled,
// hanging down from its position; the record holds the box the quads fill.
TEST_F(SceneBuffersTest, TextQuadsFollowTheGlyphs) {
    SceneObject& text = scene.AddChild(scene.DC(), ObjectKind::FlatText, "X1");
    text.SetText(std::string("A\tB"));  // the tab is not drawable
    text.SetPosition(1, 2, 0.01);
    text.SetScale(0.5f, 0.5f, 0.5f);
    Rebuild();
    ASSERT_EQ(buffers.TextRecords().size(), 1u);
    const TextRecord& record = buffers.TextRecords()[0];
    EXPECT_EQ(record.QuadCount, 2u);
    ASSERT_EQ(buffers.TextQuads().size(), 8u);
    const TextVertex& secondTopLeft = buffers.TextQuads()[4];
    EXPECT_FLOAT_EQ(secondTopLeft.X, 1.0f + 12.0f * 0.5f);
    EXPECT_FLOAT_EQ(secondTopLeft.Y, 2.0f);
    EXPECT_FLOAT_EQ(record.Left, 1.0f);
    EXPECT_FLOAT_EQ(record.Right, 1.0f + (12.0f + 10.0f) * 0.5f);
    EXPECT_FLOAT_EQ(record.Bottom, 2.0f - 20.0f * 0.5f);
    EXPECT_FLOAT_EQ(record.Top, 2.0f);
    EXPECT_FLOAT_EQ(record.LineHeight, 10.0f);
}

// Texts laid out without keeping their quads: the same records (boxes and
// the places of the quads), no quads; laying out each record's text at its
// place gives the quads a keeping rebuild holds, also after a patch that
// moves and recolours a text.
TEST_F(SceneBuffersTest, TextsNotKeptLayOutAsKept) {
    std::vector<SceneObject*> texts;
    for (const char* t : {"AB", "", "A\tBA", "B"}) {
        SceneObject& text = scene.AddChild(scene.DC(), ObjectKind::FlatText, "X" + std::to_string(texts.size()));
        text.SetText(t);
        text.SetPosition(static_cast<long double>(texts.size()) * 3, 2, 0.01);
        text.SetScale(0.5f, 0.25f, 0.5f);
        texts.push_back(&text);
    }
    SceneBuffers kept;
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(buffers.TextRecords().size(), kept.TextRecords().size());
        EXPECT_TRUE(buffers.TextQuads().empty());
        std::vector<TextVertex> laidOut;
        for (std::size_t i = 0; i < buffers.TextRecords().size(); ++i) {
            const TextRecord& a = buffers.TextRecords()[i];
            const TextRecord& b = kept.TextRecords()[i];
            EXPECT_EQ(a.Object, texts[i]);
            EXPECT_EQ(a.FirstQuad, b.FirstQuad);
            EXPECT_EQ(a.QuadCount, b.QuadCount);
            EXPECT_EQ(std::tie(a.Left, a.Bottom, a.Right, a.Top), std::tie(b.Left, b.Bottom, b.Right, b.Top));
            EXPECT_EQ(WriteTextQuads(*a.Object, glyphs, 0.0f, laidOut, std::size_t{a.FirstQuad} * 4), a.QuadCount);
        }
        ASSERT_EQ(laidOut.size(), kept.TextQuads().size());
        for (std::size_t v = 0; v < laidOut.size(); ++v) {
            const TextVertex& a = laidOut[v];
            const TextVertex& b = kept.TextQuads()[v];
            EXPECT_EQ(std::tie(a.X, a.Y, a.U, a.V, a.AnchorY), std::tie(b.X, b.Y, b.U, b.V, b.AnchorY));
            EXPECT_EQ(std::tie(a.Color.R, a.Color.G, a.Color.B, a.Color.A),
                      std::tie(b.Color.R, b.Color.G, b.Color.B, b.Color.A));
        }
    };
    buffers.SetKeepTextQuads(false);
    Rebuild();
    kept.Rebuild(scene, tables);
    check("built");
    texts[2]->SetPosition(-4, 7, 0.01);
    texts[2]->SetColor(Rgba{0.2f, 0.4f, 0.6f, 1.0f});
    texts[0]->SetText("BA");
    ASSERT_TRUE(buffers.UpdateStyles(tables));
    EXPECT_FALSE(buffers.DirtyText.Empty());
    ASSERT_TRUE(kept.UpdateStyles(tables));
    check("patched");
}

// Style changes are patched in place, with the changed range marked; a text
// that gains a character needs a rebuild.
TEST_F(SceneBuffersTest, StyleChangesArePatchedOrRefused) {
    Polygon(0.0, Rgba{0, 1, 0, 1});
    SceneObject& band = Polygon(0.0, Rgba{0, 1, 0, 1}, "T1");
    SceneObject& text = scene.AddChild(scene.DC(), ObjectKind::FlatText, "X1");
    text.SetText("ab");
    Rebuild();
    band.SetColor(Rgba{1, 0, 0, 1});
    text.SetText("ba");
    ASSERT_TRUE(buffers.UpdateStyles(tables));
    EXPECT_EQ(buffers.DirtyFills.First, 6u);
    EXPECT_EQ(buffers.DirtyFills.Last, 11u);
    EXPECT_EQ(buffers.Fills()[6].Color.R, 255);
    EXPECT_EQ(buffers.Fills()[0].Color.R, 0);
    EXPECT_FALSE(buffers.DirtyText.Empty());
    EXPECT_TRUE(buffers.DirtySegments.Empty());
    text.SetText("abc");
    EXPECT_FALSE(buffers.UpdateStyles(tables));
}

// A line of alpha 0 draws nothing: each segment's ends lie on its first
// node, so the rasterizer skips it.  Built so, faded to 0 and back, its
// segments end where its nodes say whenever it can be seen.
TEST_F(SceneBuffersTest, TransparentSegmentsCollapseOntoTheirStart) {
    SceneObject& line = scene.AddChild(scene.DC(), ObjectKind::Lines);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {3.0, 4.0}, {5.0, 4.0}}) line.AddNode(x, y, 0.01);
    const auto ends = [&] {
        std::vector<std::pair<float, float>> out;
        for (const LineVertex& v : buffers.Segments()) out.emplace_back(v.X, v.Y);
        return out;
    };
    const std::vector<std::pair<float, float>> drawn{{0, 0}, {3, 4}, {3, 4}, {5, 4}};
    const std::vector<std::pair<float, float>> collapsed{{0, 0}, {0, 0}, {3, 4}, {3, 4}};
    struct Step {
        float alpha;
        bool rebuild;
        const std::vector<std::pair<float, float>>* expected;
    };
    const Step steps[] = {
        {0.0f, true, &collapsed},  {1.0f, false, &drawn},     {0.0f, false, &collapsed},
        {0.5f, false, &drawn},     {0.001f, false, &collapsed},  // rounds to the byte 0
        {0.5f, true, &drawn},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.alpha);
        line.SetColor(Rgba{0.5f, 0.5f, 0.5f, step.alpha});
        if (step.rebuild) Rebuild();
        else ASSERT_TRUE(buffers.UpdateStyles(tables));
        EXPECT_EQ(ends(), *step.expected);
        // Distances along the line stay those of its nodes.
        EXPECT_EQ(buffers.Segments()[3].Distance, 6.0f);
    }
}

// The grid goes between the objects at z up to kUnderGridMaxZ (the bands)
// and the rest: at a batch boundary, or inside a batch of fills or texts
// that runs across it.
TEST_F(SceneBuffersTest, TheGridSplitsTheDrawsAtTheBands) {
    // Two bands and an arrowhead: one batch of fills, the grid after the
    // bands' 12 vertices.
    Polygon(0.0, Rgba{1, 0.9f, 0.9f, 1}, "T0");
    Polygon(0.0, Rgba{1, 0.9f, 0.9f, 1}, "T1");
    Polygon(0.02, Rgba{0, 0, 0, 1});
    Rebuild();
    ASSERT_EQ(buffers.Batches().size(), 1u);
    EXPECT_EQ(buffers.GridSplit().Batch, 0u);
    EXPECT_EQ(buffers.GridSplit().Under, 12u);

    // A line over the bands starts a batch of its own: the split is at it.
    SceneObject& line = scene.AddChild(scene.DC(), ObjectKind::Lines);
    line.AddNode(0, 0, 0.001);
    line.AddNode(1, 1, 0.001);
    Rebuild();
    ASSERT_EQ(buffers.Batches().size(), 3u);  // bands, line, arrowhead
    EXPECT_EQ(buffers.GridSplit().Batch, 1u);
    EXPECT_EQ(buffers.GridSplit().Under, 0u);

    // Nothing over the bands: the grid comes after every draw.
    scene.DeleteChildren(scene.DC());
    Polygon(0.0, Rgba{1, 0, 0, 1});
    Rebuild();
    EXPECT_EQ(buffers.GridSplit().Batch, buffers.Batches().size());
    // Nothing under them: before every draw.
    scene.DeleteChildren(scene.DC());
    Polygon(0.5, Rgba{1, 0, 0, 1});
    Rebuild();
    EXPECT_EQ(buffers.GridSplit().Batch, 0u);
    EXPECT_EQ(buffers.GridSplit().Under, 0u);
}

// Texts keep their anchor beside each vertex, so that the renderer can hang
// them from it at the x scale; lines keep the share of their length that
// steep segments make.
TEST_F(SceneBuffersTest, AnchorsOfTextsAndSteepShareOfLines) {
    SceneObject& text = scene.AddChild(scene.DC(), ObjectKind::FlatText, "X1");
    text.SetText("AB");
    text.SetPosition(1, 2, 0.01);
    text.SetScale(0.5f, 0.5f, 0.5f);
    SceneObject& line = scene.AddChild(scene.DC(), ObjectKind::Lines);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 1.0}, {5.0, 7.0}, {8.0, 7.0}}) line.AddNode(x, y, 0.02);
    Rebuild();
    ASSERT_EQ(buffers.TextQuads().size(), 8u);
    for (const TextVertex& v : buffers.TextQuads()) EXPECT_FLOAT_EQ(v.AnchorY, 2.0f);
    EXPECT_FLOAT_EQ(buffers.TextRecords()[0].AnchorY, 2.0f);
    // Segments 4 across (flat), 6 up (steep), 3 across.
    const auto& seg = buffers.Segments();
    ASSERT_EQ(seg.size(), 6u);
    const float distance[] = {0, 4, 4, 10, 10, 13};
    const float steep[] = {0, 0, 0, 6, 6, 6};
    for (std::size_t i = 0; i < seg.size(); ++i) {
        EXPECT_FLOAT_EQ(seg[i].Distance, distance[i]) << i;
        EXPECT_FLOAT_EQ(seg[i].DistanceY, steep[i]) << i;
    }
}

// Stretching y by the exaggeration is the same, to the reduction, as drawing
// nodes whose y is stretched without it: the same nodes are kept.
TEST(CurveReduction, ExaggerationStretchesTheRows) {
    std::vector<Vec3f> nodes, stretched;
    // About 66 nodes a pixel column.
    for (int i = 0; i <= 40000; ++i) {
        const float x = static_cast<float>(i) * 0.01f;
        const float y = 10.0f + 8.0f * std::sin(x * 0.37f) + 3.0f * std::sin(x * 2.9f);
        nodes.push_back(Vec3f{x, y, 0.0f});
        stretched.push_back(Vec3f{x, y * 4.0f, 0.0f});
    }
    std::vector<std::uint32_t> all(nodes.size());
    for (std::uint32_t i = 0; i < all.size(); ++i) all[i] = i;
    ViewMapping view;
    view.Left = 10.0;
    view.Bottom = 0.5;
    view.PixelsPerUnit = 1.5;
    view.Width = 600;
    view.Height = 400;
    view.Exaggeration = 4.0;
    ViewMapping plain = view;
    plain.Exaggeration = 1.0;
    plain.Bottom = 2.0;  // 0.5 × 4
    std::vector<std::uint32_t> a, b;
    ReduceForView(nodes, all, view, a);
    ReduceForView(stretched, all, plain, b);
    EXPECT_EQ(a, b);
    // The rows are not those without exaggeration: other nodes are kept.
    std::vector<std::uint32_t> flat;
    view.Exaggeration = 1.0;
    ReduceForView(nodes, all, view, flat);
    EXPECT_NE(a, flat);
    EXPECT_DOUBLE_EQ(ViewMapping{}.PixelsPerUnitY(), 1.0);
}

}  // namespace
}  // namespace vantrel::plot
