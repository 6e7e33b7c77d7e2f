#pragma once
// The scene turned into vertex arrays and an ordered list of draws, ready to
// upload; and, when only styles changed, patched in place.
//
// Drawing order: objects are layered by z (lower first), objects of equal z
// in scene order (roots, then each object's children in order), so a later
// object lies over an earlier one.  Consecutive draws of one kind share one
// call.  The value axes' grid goes between the objects at z up to
// kUnderGridMaxZ and the rest: GridSplit() tells where that falls in the
// draws.  Heads-up texts are laid out per frame, over everything.
//
// Flat texts keep their proportions when the camera stretches world y (its
// vertical exaggeration): each text vertex keeps its text's anchor y beside
// its own position, and the renderer scales the drop from the anchor by the
// x scale.
//
// Polygons are filled opaque (their alpha is not used), as fans from their
// first node (convex polygons).  Lines with many nodes that run left to right
// become strips that the renderer reduces per view; other lines become
// separate segments.  Texts become one quad per drawable character.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "plot/DrawOrder.h"
#include "plot/Glyphs.h"
#include "plot/Scene.h"
#include "plot/CurveReduction.h"

namespace vantrel::plot {

struct ColorBytes {
    std::uint8_t R = 0, G = 0, B = 0, A = 255;
};
ColorBytes ToBytes(const Rgba& color);

struct FillVertex {
    float X, Y;
    ColorBytes Color;
};
struct LineVertex {
    float X, Y;
    float Distance;  // along the line from its start, max(|dx|, |dy|) summed, world units
    ColorBytes Color;
    std::uint32_t Pattern;
    // The part of Distance from segments steeper than 45° (|dy| > |dx|),
    // which the y scale stretches; the rest goes with the x scale.
    float DistanceY;
};
struct PointVertex {
    float X, Y;
    float Size;
    ColorBytes Color;
    std::uint32_t Style;
};
struct TextVertex {
    float X, Y;
    float U, V;
    ColorBytes Color;
    // The y of the text's anchor (its position): the vertex lies Y - AnchorY
    // below it in text units, which are drawn at the x scale.
    float AnchorY;
};

// Writes the glyph quads of a text's drawable characters into `vertices`
// from vertex `first` on (overwriting what is there, appending past the
// end), 4 vertices a quad: top-left, top-right, bottom-right, bottom-left.
// A flat text's quads are in world units (as drawn without exaggeration), y
// up from its position; a heads-up text's in pixels up from the bottom of a
// view `viewHeight` pixels high (its position counts down from the top).
// Returns the number of quads.
std::uint32_t WriteTextQuads(const SceneObject& text, const GlyphTable& glyphs, float viewHeight,
                             std::vector<TextVertex>& vertices, std::size_t first);

// Appends the quads of a text drawn in a view's pixels: its top-left corner
// at (left, top) pixels from the view's top-left corner, `scale` pixels per
// font pixel, in a view `viewHeight` pixels high (the quads count up from
// its bottom).  Each character starts on a whole pixel, so that the glyphs
// fall on the pixel grid and stay sharp.  Returns the number of quads.
std::uint32_t AppendPixelTextQuads(std::string_view text, const GlyphTable& glyphs, double left, double top,
                                   double scale, ColorBytes color, float viewHeight,
                                   std::vector<TextVertex>& vertices);

// Appends two triangles (corners 0 1 2 and 0 2 3) for each of the quads
// `firstQuad` .. `firstQuad + quadCount - 1` of a 4-vertices-a-quad array.
void AppendQuadIndices(std::vector<std::uint32_t>& indices, std::uint32_t firstQuad, std::uint32_t quadCount);

enum class DrawKind : std::uint8_t { Fill, Segments, Strip, Points, Text };

// One call: `Count` vertices (texts: `Count` text records) from `First` of the
// kind's array.
struct DrawBatch {
    DrawKind Kind = DrawKind::Fill;
    bool Smooth = false;  // anti-aliased lines, smooth points
    FontSlot Font = FontSlot::Plot;  // texts: the font
    std::uint32_t First = 0;
    std::uint32_t Count = 0;
};

// A long line that runs left to right (or not: then it is drawn whole).
// A reducible one keeps no vertices of its own unless asked to: what a view
// needs of it is made from the object's nodes, in its colour.
struct StripRecord {
    std::uint32_t First = 0;  // in the strip array, when Stored
    std::uint32_t Count = 0;  // nodes
    bool Reducible = false;               // sorted by x and solid
    bool Stored = true;                   // its vertices are in the strip array
    ColorBytes Color;
    std::vector<std::uint32_t> Base;      // collapsed node indices, relative to First (when kept)
    std::span<const Vec3f> Nodes;         // the object's nodes (valid until the next rebuild)
    CurvePyramid Pyramid;                 // of Nodes, when reducible: what a view's reduction reads
};

// A flat text: its quads and the world box they fill (without
// exaggeration; with it, the box's y distances from AnchorY shrink by the
// camera's TextYScale).  When the quads are not kept, FirstQuad is where
// they would lie in the quad array: laying out the texts in record order
// (WriteTextQuads of Object) puts them there.
struct TextRecord {
    const SceneObject* Object = nullptr;  // valid until the next rebuild
    std::uint32_t FirstQuad = 0;
    std::uint32_t QuadCount = 0;
    float Left = 0, Bottom = 0, Right = 0, Top = 0;
    float LineHeight = 0;  // world units
    float AnchorY = 0;     // the text's position
};

class SceneBuffers {
public:
    // Lines with at least this many nodes become strips.
    static constexpr std::size_t kStripMinNodes = 64;

    // Everything from the scene.  `glyphs` gives the glyphs of each font
    // slot (index 0 plot, 1 title).
    void Rebuild(const Scene& scene, const GlyphTable* const glyphs[2]);

    // Whether the next rebuilds write the vertices of reducible strips into
    // the strip array too (off: only their records; with it the collapsed
    // base is kept too, whatever SetKeepStripBase says).
    void SetStoreReducibleStrips(bool on) { storeReducible_ = on; }
    bool StoreReducibleStrips() const { return storeReducible_; }
    // Whether the next rebuilds keep the collapsed base of reducible strips
    // (on by default; off: Base stays empty, and whoever reduces them takes
    // the part of it a view needs from CollapsedRunsBetween).
    void SetKeepStripBase(bool on) { keepStripBase_ = on; }
    bool KeepStripBase() const { return keepStripBase_; }
    // Whether the next rebuilds keep the flat texts' quads in TextQuads() (on
    // by default; off: only their records, and whoever draws them lays out
    // the quads of the texts it needs from the records' objects).
    void SetKeepTextQuads(bool on) { keepTextQuads_ = on; }
    bool KeepTextQuads() const { return keepTextQuads_; }

    // Style changes since the last rebuild or update: colours, patterns,
    // point sizes and styles are patched in place, texts laid out again.
    // Returns false when the change needs a rebuild instead (a text whose
    // character count or z changed, a changed font).
    bool UpdateStyles(const GlyphTable* const glyphs[2]);

    const std::vector<FillVertex>& Fills() const { return fills_; }
    const std::vector<LineVertex>& Segments() const { return segments_; }
    const std::vector<LineVertex>& Strips() const { return strips_; }
    const std::vector<PointVertex>& Points() const { return points_; }
    const std::vector<TextVertex>& TextQuads() const { return textQuads_; }  // 4 vertices a quad, when kept
    const std::vector<StripRecord>& StripRecords() const { return stripRecords_; }
    const std::vector<TextRecord>& TextRecords() const { return textRecords_; }
    const std::vector<DrawBatch>& Batches() const { return batches_; }
    // Where the grid goes: the batches before Batch draw objects under it
    // (z up to kUnderGridMaxZ), the first Under units of batch Batch too
    // (vertices, or text records for texts), everything after lies over it.
    struct Split {
        std::size_t Batch = 0;
        std::uint32_t Under = 0;
    };
    Split GridSplit() const { return gridSplit_; }
    // The heads-up texts, in scene order (laid out per frame).
    const std::vector<const SceneObject*>& HudTexts() const { return hudTexts_; }

    // Vertex ranges changed by the last UpdateStyles, per kind (empty when
    // first > last).
    struct Dirty {
        std::uint32_t First = UINT32_MAX;
        std::uint32_t Last = 0;
        void Add(std::uint32_t first, std::uint32_t count);
        bool Empty() const { return First > Last; }
    };
    Dirty DirtyFills, DirtySegments, DirtyStrips, DirtyPoints, DirtyText;
    // The last UpdateStyles changed the colour of a strip kept as a record
    // only: what the views drew of it must be made again.
    bool DirtyStripRecords = false;

private:
    // What was drawn of one object, and with which style (as drawn: a
    // colour change that gives the same bytes changes nothing).
    struct Slot {
        const SceneObject* Object = nullptr;
        std::uint32_t First = 0;  // vertices (texts: the text record)
        std::uint32_t Count = 0;
        // Strips: the record; points objects whose nodes differ in z (drawn
        // node by node): their other ranges in pointFirsts_; else -1.
        std::int32_t Extra = -1;
        ColorBytes Color;
        float PointSize = 0;
        std::uint16_t Pattern = kSolidPattern;
        DrawKind Kind = DrawKind::Fill;
        PointStyle Style = PointStyle::Square;
        bool Smooth = false;
    };
    // What a text slot also keeps of its text (textStates_[slot.First]).
    struct TextState {
        std::string Text;
        Vec3f Position{}, Scale{};
        FontSlot Font = FontSlot::Plot;
    };

    void Clear();
    void RememberStyle(Slot& slot, const SceneObject& object);
    // Points objects drawn node by node: the index of their slot.
    using PointSlots = std::unordered_map<const SceneObject*, std::size_t>;

    void Emit(const DrawItem& item, const GlyphTable* const glyphs[2], PointSlots& pointSlots);
    void EmitLines(const SceneObject& object);
    // Puts each segment's second end on its node, or on its first end when
    // the colour is fully transparent (see SceneBuffers.cpp).
    void PlaceSegmentEnds(const std::vector<Vec3f>& nodes, ColorBytes color, std::uint32_t first);
    void LayoutText(const SceneObject& object, const GlyphTable& glyphs, TextRecord& record, std::uint32_t firstQuad);
    void AddBatch(DrawKind kind, bool smooth, FontSlot font, std::uint32_t first, std::uint32_t count);
    Slot& SlotOf(const SceneObject& object, DrawKind kind, std::uint32_t first);

    std::vector<FillVertex> fills_;
    std::vector<LineVertex> segments_;
    std::vector<LineVertex> strips_;
    std::vector<PointVertex> points_;
    std::vector<TextVertex> textQuads_;
    std::vector<StripRecord> stripRecords_;
    std::vector<TextRecord> textRecords_;
    std::vector<DrawBatch> batches_;
    std::vector<const SceneObject*> hudTexts_;
    std::vector<Slot> slots_;
    std::vector<TextState> textStates_;
    std::vector<std::vector<std::uint32_t>> pointFirsts_;
    std::vector<TextVertex> scratchQuads_;  // a text's quads when they are not kept
    Split gridSplit_;
    bool storeReducible_ = false;
    bool keepTextQuads_ = true;
    bool keepStripBase_ = true;
};

}  // namespace vantrel::plot
