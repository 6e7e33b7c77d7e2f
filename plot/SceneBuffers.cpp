/*
 * Turns the objects of a scene into per-kind vertex arrays, records and an ordered list of
 * batches, then patches those arrays when only styles change. Rebuild walks the items of DrawOrder
 * and hands each to Emit, which appends the geometry, notes a slot for the object and adds or
 * extends a batch. UpdateStyles later compares every slot with its object and rewrites the
 * affected ranges, leaving them in the Dirty members. Slots and records point into the scene, so
 * Rebuild must come first and its objects must stay in place until the next one. The two text
 * writers and the index writer also work on arrays passed in by a caller.
 */
#include "plot/SceneBuffers.h"

#include <algorithm>
#include <cmath>

#include "plot/Camera.h"
#include "plot/TextMetrics.h"

namespace vantrel::plot {

namespace {

// Uses the same test as WriteTextQuads, so it gives the number of quads a text would take without
// laying it out.
std::size_t DrawableCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), IsDrawableChar));
}

}  // namespace

ColorBytes ToBytes(const Rgba& color) {
    return ColorBytes{ColorByte(color[0]), ColorByte(color[1]), ColorByte(color[2]), ColorByte(color[3])};
}

// The pen runs in font pixels and is scaled only where a corner is made, so the advances stay
// independent of the text's scale.
std::uint32_t WriteTextQuads(const SceneObject& text, const GlyphTable& glyphs, float viewHeight,
                             std::vector<TextVertex>& vertices, std::size_t first) {
    const Vec3f& p = text.Position();
    const float sx = text.Scale().X;
    const float sy = text.Scale().Y;
    const ColorBytes color = ToBytes(text.Color());
    // Heads-up y counts down from the view's top, flat y counts up. With p.Y = 10 and an edge 4
    // below the top, a flat text gives 6 and a heads-up text in a view 100 high gives 100 - (10 +
    // 4) = 86.
    const bool headsUp = text.Kind() == ObjectKind::HudText;
    // The y of a glyph edge `d` (font pixels times the y scale) below the text's top.
    const auto below = [&](float d) { return headsUp ? viewHeight - (p.Y + d) : p.Y - d; };
    const float anchorY = below(0.0f);
    std::uint32_t quads = 0;
    std::size_t vertex = first;
    float pen = 0.0f;
    for (char c : text.Text()) {
        // A skipped character makes no quad and does not move the pen either.
        if (!IsDrawableChar(c)) continue;
        const Glyph& g = glyphs.Of(c);
        const float x0 = p.X + (pen + g.Left) * sx;
        const float x1 = x0 + g.Width * sx;
        const float y0 = below(g.Top * sy);
        const float y1 = below((g.Top + g.Height) * sy);
        const TextVertex quad[4] = {{x0, y0, g.U0, g.V0, color, anchorY},
                                    {x1, y0, g.U1, g.V0, color, anchorY},
                                    {x1, y1, g.U1, g.V1, color, anchorY},
                                    {x0, y1, g.U0, g.V1, color, anchorY}};
        for (const TextVertex& v : quad) {
            // Overwriting lets a text be laid out again in its old place. `first` must not be past
            // the end of the array, or the quads would be appended at the end instead of at
            // `first`.
            if (vertex < vertices.size()) vertices[vertex] = v;
            else vertices.push_back(v);
            ++vertex;
        }
        pen += g.Advance;
        ++quads;
    }
    return quads;
}

// Positions are worked out in double and rounded per character, where WriteTextQuads leaves them
// unrounded. The vertices are only appended, never overwritten.
std::uint32_t AppendPixelTextQuads(std::string_view text, const GlyphTable& glyphs, double left, double top,
                                   double scale, ColorBytes color, float viewHeight,
                                   std::vector<TextVertex>& vertices) {
    // Writing the test as !(scale > 0.0) turns away NaN as well as zero and negative scales.
    // Nothing has been appended at this point, so the caller just gets 0 quads.
    if (!std::isfinite(left) || !std::isfinite(top) || !(scale > 0.0) || !std::isfinite(scale)) return 0;
    const double y = std::round(top);
    // Rows count down from the rounded top, then are flipped to count up: in a view 600 high, top
    // = 20.4 rounds to 20 and the anchor lies at 580.
    const auto up = [&](double d) { return static_cast<float>(viewHeight - (y + d * scale)); };
    const float anchorY = up(0.0);
    std::uint32_t quads = 0;
    double pen = 0.0;
    for (char c : text) {
        if (!IsDrawableChar(c)) continue;
        const Glyph& g = glyphs.Of(c);
        // The unrounded pen is kept and only its sum with `left` is rounded, so rounding errors do
        // not pile up along the text. With left = 10.4, scale = 1 and pens 0 and 7, the characters
        // start at 10 and 17.
        const double x = std::round(left + pen * scale);
        const auto x0 = static_cast<float>(x + g.Left * scale);
        const auto x1 = static_cast<float>(x + (g.Left + g.Width) * scale);
        const float y0 = up(g.Top);
        const float y1 = up(g.Top + g.Height);
        vertices.push_back(TextVertex{x0, y0, g.U0, g.V0, color, anchorY});
        vertices.push_back(TextVertex{x1, y0, g.U1, g.V0, color, anchorY});
        vertices.push_back(TextVertex{x1, y1, g.U1, g.V1, color, anchorY});
        vertices.push_back(TextVertex{x0, y1, g.U0, g.V1, color, anchorY});
        pen += g.Advance;
        ++quads;
    }
    return quads;
}

// Quad 2 starts at vertex 8 and gives the indices 8, 9, 10, 8, 10, 11.
void AppendQuadIndices(std::vector<std::uint32_t>& indices, std::uint32_t firstQuad, std::uint32_t quadCount) {
    for (std::uint32_t q = firstQuad; q < firstQuad + quadCount; ++q) {
        const std::uint32_t v = q * 4;
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(v + corner);
    }
}

// Keeps one range that spans all the changes, including untouched vertices between them: adding
// 0..2 and then 12..14 gives 0..14.
void SceneBuffers::Dirty::Add(std::uint32_t first, std::uint32_t count) {
    // Without this, an empty range at 0 would make first + count - 1 wrap round to the largest
    // value and mark everything as changed.
    if (count == 0) return;
    First = std::min(First, first);
    Last = std::max(Last, first + count - 1);
}

// Empties what a rebuild produces but leaves the three storage switches as they are. The scratch
// quads are not touched, since LayoutText empties them itself.
void SceneBuffers::Clear() {
    fills_.clear();
    segments_.clear();
    strips_.clear();
    points_.clear();
    textQuads_.clear();
    stripRecords_.clear();
    textRecords_.clear();
    batches_.clear();
    hudTexts_.clear();
    slots_.clear();
    textStates_.clear();
    pointFirsts_.clear();
    gridSplit_ = Split{};
    DirtyFills = DirtySegments = DirtyStrips = DirtyPoints = DirtyText = Dirty{};
    DirtyStripRecords = false;
}

// Heads-up texts are collected in a walk of their own, because Emit draws nothing for them. The
// grid split relies on the items coming in rising z, so that the first one above the limit parts
// the list in two.
void SceneBuffers::Rebuild(const Scene& scene, const GlyphTable* const glyphs[2]) {
    Clear();
    ForEachObject(scene, [&](const SceneObject& object) {
        if (object.Kind() == ObjectKind::HudText) hudTexts_.push_back(&object);
    });
    const std::vector<DrawItem> items = DrawOrder(scene);
    // An item adds at most one slot, so this is enough room for all of them.
    slots_.reserve(items.size());
    PointSlots pointSlots;
    // The draws when the first object over the grid comes: the last batch
    // may take it in (then the grid splits that batch) or not.
    bool overGrid = false;
    std::size_t before = 0;
    std::uint32_t lastCount = 0;
    for (const DrawItem& item : items) {
        if (!overGrid && item.Z > kUnderGridMaxZ) {
            overGrid = true;
            before = batches_.size();
            lastCount = before > 0 ? batches_.back().Count : 0;
        }
        Emit(item, glyphs, pointSlots);
    }
    if (!overGrid) gridSplit_ = Split{batches_.size(), 0};
    else if (before > 0 && batches_[before - 1].Count > lastCount) gridSplit_ = Split{before - 1, lastCount};
    else gridSplit_ = Split{before, 0};
}

namespace {

bool SameBytes(ColorBytes a, ColorBytes b) { return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A; }

}  // namespace

// What a slot keeps of its object to tell, on the next patch, what changed.
// (Smoothing is not here: a change of it always rebuilds.)
void SceneBuffers::RememberStyle(Slot& slot, const SceneObject& object) {
    // Colours are kept as bytes, in the form the vertices hold, so they can be compared with what
    // is drawn.
    slot.Color = ToBytes(object.Color());
    slot.Pattern = object.LinePattern();
    slot.PointSize = object.PointSize();
    slot.Style = object.Style();
    // For a text, First is the index of its record, so textStates_ is indexed like textRecords_.
    // SlotOf must have grown it before this writes.
    if (slot.Kind != DrawKind::Text) return;
    TextState& text = textStates_[slot.First];
    text.Text = object.Text();
    text.Position = object.Position();
    text.Scale = object.Scale();
    text.Font = object.Font();
}

// Callers fill in Count, and Extra for strips, after the slot is added. The reference is meant for
// use at once, as a later push_back may move the slots.
SceneBuffers::Slot& SceneBuffers::SlotOf(const SceneObject& object, DrawKind kind, std::uint32_t first) {
    Slot slot;
    slot.Object = &object;
    slot.Kind = kind;
    slot.First = first;
    slot.Smooth = object.Kind() == ObjectKind::Points ? object.Style() == PointStyle::Smooth : object.AntiAliased();
    if (kind == DrawKind::Text && textStates_.size() <= first) textStates_.resize(std::size_t{first} + 1);
    RememberStyle(slot, object);
    slots_.push_back(slot);
    return slots_.back();
}

// Joins a draw to the last batch only if the state matches and its range starts where that batch
// ends: 6 vertices from 0 followed by 3 from 6 become one batch of 9. Only the last batch is
// tried, because joining an earlier one would break the drawing order.
void SceneBuffers::AddBatch(DrawKind kind, bool smooth, FontSlot font, std::uint32_t first, std::uint32_t count) {
    // Objects that yield nothing, such as a polygon of two nodes, leave no batch, though they
    // still have a slot.
    if (count == 0) return;
    // Each strip keeps a batch of its own, whose First is the index of its record rather than a
    // vertex.
    if (!batches_.empty() && kind != DrawKind::Strip) {
        DrawBatch& last = batches_.back();
        if (last.Kind == kind && last.Smooth == smooth && last.Font == font && last.First + last.Count == first) {
            last.Count += count;
            return;
        }
    }
    batches_.push_back(DrawBatch{kind, smooth, font, first, count});
}

// Appends one item to the array of its kind, always in the same order: vertices or record first,
// then the slot, then the batch, as the last two need the range.
void SceneBuffers::Emit(const DrawItem& item, const GlyphTable* const glyphs[2], PointSlots& pointSlots) {
    const SceneObject& object = *item.Object;
    const ColorBytes color = ToBytes(object.Color());
    const auto& nodes = object.Nodes();
    switch (object.Kind()) {
        case ObjectKind::Polygon: {
            const auto first = static_cast<std::uint32_t>(fills_.size());
            ColorBytes opaque = color;
            opaque.A = 255;
            // Five nodes give the triangles 0 1 2, 0 2 3 and 0 3 4, so 9 vertices. Writing i + 1 <
            // size rather than subtracting from the size keeps an empty node list from wrapping
            // round.
            for (std::size_t i = 1; i + 1 < nodes.size(); ++i) {
                for (std::size_t k : {std::size_t{0}, i, i + 1})
                    fills_.push_back(FillVertex{nodes[k].X, nodes[k].Y, opaque});
            }
            const auto count = static_cast<std::uint32_t>(fills_.size()) - first;
            SlotOf(object, DrawKind::Fill, first).Count = count;
            AddBatch(DrawKind::Fill, false, FontSlot::Plot, first, count);
            break;
        }
        case ObjectKind::Lines: EmitLines(object); break;
        case ObjectKind::Points: {
            const auto first = static_cast<std::uint32_t>(points_.size());
            const bool smooth = object.Style() == PointStyle::Smooth;
            const auto style = static_cast<std::uint32_t>(object.Style());
            // A negative Node means the whole object is drawn in one go; otherwise the item stands
            // for that single node.
            if (item.Node < 0) {
                for (const Vec3f& p : nodes) points_.push_back(PointVertex{p.X, p.Y, object.PointSize(), color, style});
                SlotOf(object, DrawKind::Points, first).Count = static_cast<std::uint32_t>(nodes.size());
                AddBatch(DrawKind::Points, smooth, FontSlot::Plot, first, static_cast<std::uint32_t>(nodes.size()));
            } else {
                const Vec3f& p = nodes[static_cast<std::size_t>(item.Node)];
                points_.push_back(PointVertex{p.X, p.Y, object.PointSize(), color, style});
                // Points of other objects may come between the nodes of this one, so its vertices
                // need not be contiguous. The first node met makes the slot, and each later one
                // adds its vertex index to a list in pointFirsts_, found through Extra.
                auto it = pointSlots.find(&object);
                if (it == pointSlots.end()) {
                    SlotOf(object, DrawKind::Points, first).Count = 1;
                    // SlotOf has just pushed the slot, so it is the last one.
                    pointSlots.emplace(&object, slots_.size() - 1);
                } else {
                    Slot& slot = slots_[it->second];
                    if (slot.Extra < 0) {
                        slot.Extra = static_cast<std::int32_t>(pointFirsts_.size());
                        pointFirsts_.emplace_back();
                    }
                    pointFirsts_[static_cast<std::size_t>(slot.Extra)].push_back(first);
                }
                AddBatch(DrawKind::Points, smooth, FontSlot::Plot, first, 1);
            }
            break;
        }
        case ObjectKind::FlatText: {
            const auto record = static_cast<std::uint32_t>(textRecords_.size());
            // Taken from the previous record and not from the size of textQuads_, which stays
            // empty when quads are not kept. It has to be read before emplace_back puts a new,
            // empty record at the back.
            const std::uint32_t firstQuad =
                textRecords_.empty() ? 0 : textRecords_.back().FirstQuad + textRecords_.back().QuadCount;
            textRecords_.emplace_back();
            LayoutText(object, *glyphs[FontIndex(object.Font())], textRecords_.back(), firstQuad);
            SlotOf(object, DrawKind::Text, record).Count = 1;
            // The range counts records, so neighbouring texts of one font share a batch.
            AddBatch(DrawKind::Text, true, object.Font(), record, 1);
            break;
        }
        case ObjectKind::DummyCube:
        case ObjectKind::HudText: break;
    }
}

// Takes one of three ways: a strip held only as a record, a strip with its vertices stored, or
// separate segments. Only the last two need the distances along the line.
void SceneBuffers::EmitLines(const SceneObject& object) {
    const auto& nodes = object.Nodes();
    const ColorBytes color = ToBytes(object.Color());
    const std::uint32_t pattern = object.LinePattern();
    const bool smooth = object.AntiAliased();
    const bool strip = nodes.size() >= kStripMinNodes;
    StripRecord record;
    if (strip) {
        // Where the vertices will start if they are stored. For a strip kept as a record only,
        // nothing of its own lies there, so Stored must be checked before First is used.
        record.First = static_cast<std::uint32_t>(strips_.size());
        record.Count = static_cast<std::uint32_t>(nodes.size());
        record.Color = color;
        record.Nodes = std::span<const Vec3f>(nodes.data(), nodes.size());
        // Only solid lines qualify. A strip that fails this test keeps Stored at its default of
        // true, so its vertices are written whatever the switches say.
        record.Reducible = pattern == kSolidPattern && NodesSortedByX(record.Nodes);
        if (record.Reducible) {
            record.Pyramid.Build(record.Nodes);
            if (keepStripBase_ || storeReducible_) {
                record.Base = CollapseHorizontalRuns(record.Nodes);
                record.Base.shrink_to_fit();
            }
            record.Stored = storeReducible_;
        }
    }
    // Moves the record away, so it can run only once per object, after the last use of `record`.
    // For a stored strip that means after its vertices are written.
    const auto addStrip = [&] {
        const auto index = static_cast<std::uint32_t>(stripRecords_.size());
        const std::uint32_t count = record.Count;
        stripRecords_.push_back(std::move(record));
        SlotOf(object, DrawKind::Strip, stripRecords_.back().First).Count = count;
        slots_.back().Extra = static_cast<std::int32_t>(index);
        AddBatch(DrawKind::Strip, smooth, FontSlot::Plot, index, 1);
    };
    // A solid line draws the same whatever its distances; a strip drawn from
    // its record alone needs none.
    if (strip && !record.Stored) {
        addStrip();
        return;
    }
    std::vector<float> distance(nodes.size(), 0.0f);
    std::vector<float> distanceY(nodes.size(), 0.0f);
    // Summed in double so that a long line does not lose its small steps to float rounding. The
    // nodes (0,0), (3,1), (4,5) give distances 0, 3, 7 and steep parts 0, 0, 4; a segment at
    // exactly 45° counts with x.
    double along = 0.0;
    double alongY = 0.0;
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const double dx = std::fabs(static_cast<double>(nodes[i].X) - nodes[i - 1].X);
        const double dy = std::fabs(static_cast<double>(nodes[i].Y) - nodes[i - 1].Y);
        along += std::max(dx, dy);
        if (dy > dx) alongY += dy;
        distance[i] = static_cast<float>(along);
        distanceY[i] = static_cast<float>(alongY);
    }
    if (strip) {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            strips_.push_back(LineVertex{nodes[i].X, nodes[i].Y, distance[i], color, pattern, distanceY[i]});
        addStrip();
        return;
    }
    const auto first = static_cast<std::uint32_t>(segments_.size());
    // Inner nodes are written twice, once as an end and once as a start, with the same distance,
    // so a pattern runs on across the joint. Four nodes give 6 vertices; none or one gives 0.
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        segments_.push_back(LineVertex{nodes[i].X, nodes[i].Y, distance[i], color, pattern, distanceY[i]});
        segments_.push_back(
            LineVertex{nodes[i + 1].X, nodes[i + 1].Y, distance[i + 1], color, pattern, distanceY[i + 1]});
    }
    PlaceSegmentEnds(nodes, color, first);
    const auto count = static_cast<std::uint32_t>(segments_.size()) - first;
    SlotOf(object, DrawKind::Segments, first).Count = count;
    AddBatch(DrawKind::Segments, smooth, FontSlot::Plot, first, count);
}

// A segment of alpha 0 draws nothing, yet the rasterizer would still walk
// its pixels: its two ends are put together on its first node, where it
// draws nothing at no cost.  Its colour coming back puts its end back.
void SceneBuffers::PlaceSegmentEnds(const std::vector<Vec3f>& nodes, ColorBytes color, std::uint32_t first) {
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        const Vec3f& end = color.A == 0 ? nodes[i] : nodes[i + 1];
        // Vertex 2i + 1 of the object is the second end of segment i. Only its position changes;
        // the distances stay, so nothing has to be summed again when the colour returns.
        LineVertex& v = segments_[first + 2 * i + 1];
        v.X = end.X;
        v.Y = end.Y;
    }
}

// Used for a first layout and again by UpdateStyles, which passes the record's own FirstQuad so
// that the quads land where they were. The quads are written either way, since the box is measured
// from them.
void SceneBuffers::LayoutText(const SceneObject& object, const GlyphTable& glyphs, TextRecord& record,
                              std::uint32_t firstQuad) {
    const Vec3f& p = object.Position();
    std::vector<TextVertex>& quads = keepTextQuads_ ? textQuads_ : scratchQuads_;
    const std::size_t first = keepTextQuads_ ? static_cast<std::size_t>(firstQuad) * 4 : 0;
    record.Object = &object;
    record.FirstQuad = firstQuad;
    // The view height of 0 has no effect here, because only heads-up texts read it.
    record.QuadCount = WriteTextQuads(object, glyphs, 0.0f, quads, first);
    // The absolute value keeps the height positive for a text with a negative y scale.
    record.LineHeight = std::fabs(glyphs.LineHeight() * object.Scale().Y);
    record.AnchorY = p.Y;
    // Starting from the position means a text without drawable characters gets an empty box at its
    // anchor.
    float left = p.X, right = p.X, bottom = p.Y, top = p.Y;
    for (std::size_t q = 0; q < record.QuadCount; ++q) {
        const TextVertex& topLeft = quads[first + 4 * q];          // x0, y0
        const TextVertex& bottomRight = quads[first + 4 * q + 2];  // x1, y1
        // Both corners go into both limits, because a negative scale swaps left with right or top
        // with bottom.
        left = std::min({left, topLeft.X, bottomRight.X});
        right = std::max({right, topLeft.X, bottomRight.X});
        bottom = std::min({bottom, topLeft.Y, bottomRight.Y});
        top = std::max({top, topLeft.Y, bottomRight.Y});
    }
    record.Left = left;
    record.Right = right;
    record.Bottom = bottom;
    record.Top = top;
    // Clearing keeps the vector's memory, so the next text can reuse it.
    if (!keepTextQuads_) scratchQuads_.clear();
}

// After false, some slots may already be patched and the dirty ranges are incomplete, so a Rebuild
// must follow before the buffers are used. Nodes are not compared: moved geometry needs a Rebuild
// too.
bool SceneBuffers::UpdateStyles(const GlyphTable* const glyphs[2]) {
    DirtyFills = DirtySegments = DirtyStrips = DirtyPoints = DirtyText = Dirty{};
    DirtyStripRecords = false;
    for (Slot& slot : slots_) {
        const SceneObject& object = *slot.Object;
        const bool colorChanged = !SameBytes(ToBytes(object.Color()), slot.Color);
        switch (slot.Kind) {
            case DrawKind::Fill:
                if (colorChanged) {
                    ColorBytes c = ToBytes(object.Color());
                    // Fills stay opaque as in Emit, so a change of alpha alone rewrites the same
                    // bytes.
                    c.A = 255;
                    for (std::uint32_t i = 0; i < slot.Count; ++i) fills_[slot.First + i].Color = c;
                    DirtyFills.Add(slot.First, slot.Count);
                }
                break;
            case DrawKind::Segments:
            case DrawKind::Strip: {
                // Smoothness belongs to the batch, which may be shared with other objects, so it
                // cannot be patched for one of them.
                if (object.AntiAliased() != slot.Smooth) return false;
                const bool patternChanged = object.LinePattern() != slot.Pattern;
                if (slot.Kind == DrawKind::Strip && patternChanged) return false;  // reducibility changes
                if (!colorChanged && !patternChanged) break;
                if (slot.Kind == DrawKind::Strip) {
                    StripRecord& record = stripRecords_[static_cast<std::size_t>(slot.Extra)];
                    record.Color = ToBytes(object.Color());
                    // Such a strip has no vertices in strips_, so the loop below would write over
                    // those of other strips or past the end. Its colour lives in the record alone.
                    if (!record.Stored) {
                        DirtyStripRecords = true;
                        break;
                    }
                }
                auto& lines = slot.Kind == DrawKind::Strip ? strips_ : segments_;
                const ColorBytes c = ToBytes(object.Color());
                for (std::uint32_t i = 0; i < slot.Count; ++i) {
                    lines[slot.First + i].Color = c;
                    lines[slot.First + i].Pattern = object.LinePattern();
                }
                if (slot.Kind == DrawKind::Segments) {
                    // PlaceSegmentEnds goes by the present node count, so it may run only if that
                    // still matches the vertices written: 5 nodes need 8. The max keeps an empty
                    // node list from wrapping round.
                    if (2 * (std::max<std::size_t>(object.Nodes().size(), 1) - 1) != slot.Count) return false;
                    PlaceSegmentEnds(object.Nodes(), c, slot.First);
                }
                (slot.Kind == DrawKind::Strip ? DirtyStrips : DirtySegments).Add(slot.First, slot.Count);
                break;
            }
            case DrawKind::Points: {
                if ((object.Style() == PointStyle::Smooth) != slot.Smooth) return false;
                if (!colorChanged && object.PointSize() == slot.PointSize && object.Style() == slot.Style) break;
                const ColorBytes c = ToBytes(object.Color());
                const auto patch = [&](std::uint32_t first, std::uint32_t count) {
                    for (std::uint32_t i = 0; i < count; ++i) {
                        PointVertex& v = points_[first + i];
                        v.Color = c;
                        v.Size = object.PointSize();
                        v.Style = static_cast<std::uint32_t>(object.Style());
                    }
                    DirtyPoints.Add(first, count);
                };
                // The slot's own range comes first, then the single vertices listed for an object
                // drawn node by node.
                patch(slot.First, slot.Count);
                if (slot.Extra >= 0)
                    for (std::uint32_t first : pointFirsts_[static_cast<std::size_t>(slot.Extra)]) patch(first, 1);
                break;
            }
            case DrawKind::Text: {
                const TextState& text = textStates_[slot.First];
                const bool moved = object.Text() != text.Text || object.Position() != text.Position ||
                                   object.Scale() != text.Scale || object.Font() != text.Font;
                if (!moved && !colorChanged) break;
                // The font is part of the batch, z decides the drawing order, and a different
                // number of quads would run into those of the next text. With all three unchanged,
                // the text fits exactly into its old quads.
                if (object.Font() != text.Font || object.Position().Z != text.Position.Z ||
                    DrawableCount(object.Text()) != DrawableCount(text.Text))
                    return false;
                TextRecord& record = textRecords_[slot.First];
                LayoutText(object, *glyphs[FontIndex(object.Font())], record, record.FirstQuad);
                // Records count quads while the dirty range counts vertices: 3 quads from quad 5
                // mark the vertices 20..31.
                DirtyText.Add(record.FirstQuad * 4, record.QuadCount * 4);
                break;
            }
        }
        // Reached only when the slot was patched or had no change, so the next call compares
        // against what is drawn now.
        RememberStyle(slot, object);
    }
    return true;
}

}  // namespace vantrel::plot
