#include "plot/DrawOrder.h"
#include "plot/SvgExport.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "fileio/TextFileWriter.h"
#include "numtext/NumberText.h"

namespace vantrel::plot {

namespace {

// Pieces of a megabyte: a file writer takes them without copying them into
// its own buffer.
constexpr std::size_t kChunk = 1 << 20;

// The part of a text's line height above its baseline.  Text metrics give
// the whole line (ascent + descent); the fonts of the plot put about four
// fifths of it above the baseline (Tahoma 0.83, DejaVu Sans 0.80).
constexpr double kAscentShare = 0.8;

// Z is not looked at: it takes no part in the coordinates written.
bool Finite(const Vec3f& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

// The bytes of a multi-byte UTF-8 character are above 125, so such a character vanishes as a
// whole. Control characters, most of which XML 1.0 forbids even when escaped, go the same way.
std::string DrawableText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (IsDrawableChar(c)) out.push_back(c);
    return out;
}

class SvgOut {
public:
    explicit SvgOut(const std::function<void(std::string_view)>& out)
        : out_(out), buf_(new char[kChunk + kSlack]()) {}

    SvgOut& operator<<(std::string_view text) {
        if (text.size() > kSlack - kSpare) {
            Flush();
            out_(text);
            return *this;
        }
        std::memcpy(Room(text.size()), text.data(), text.size());
        used_ += text.size();
        return *this;
    }
    SvgOut& operator<<(const char* text) { return *this << std::string_view(text); }
    SvgOut& operator<<(char c) {
        *Room(1) = c;
        ++used_;
        return *this;
    }
    SvgOut& operator<<(int v) {
        char* const at = Room(16);
        used_ += static_cast<std::size_t>(std::to_chars(at, at + 16, v).ptr - at);
        return *this;
    }
    // Shortest text that reads back to the same single value.
    SvgOut& operator<<(float v) {
        if (v == 0.0f) v = 0.0f;  // no "-0"
        char* const at = Room(numtext::kShortestFloatRoom);
        used_ += static_cast<std::size_t>(numtext::WriteShortestFloat(at, v) - at);
        return *this;
    }
    // Ten significant digits.
    SvgOut& operator<<(double v) {
        if (v == 0.0) v = 0.0;
        char* const at = Room(40);
        used_ += static_cast<std::size_t>(std::to_chars(at, at + 40, v, std::chars_format::general, 10).ptr - at);
        return *this;
    }
    // ` x,y` (a node of a path or polygon, `prefix` before it) in the texts
    // of operator<<(float).  The picture's y is often the last one again (a
    // constant speed, a flat line): its text is copied from where it was
    // first written, which is in the cache by then (a copy of characters just
    // stored one by one would wait for them).
    void Node(std::string_view prefix, float x, float y) {
        char* p = Room(prefix.size() + 2 * numtext::kShortestFloatRoom + 1);
        for (char c : prefix) *p++ = c;
        p = X(p, x);
        *p++ = ',';
        if (y == 0.0f) y = 0.0f;
        std::uint32_t bits;
        std::memcpy(&bits, &y, sizeof bits);
        if (bits == lastY_ && lastYLength_ > 0) {
            // The buffer has room for a whole copy behind every text; the
            // last y may lie less than a whole copy behind.
            std::memmove(p, buf_.get() + lastYAt_, numtext::kShortestFloatRoom);
            p += lastYLength_;
        } else {
            char* const end = numtext::IsShortWholeFloat(y) ? numtext::WriteShortestWholeFloat(p, y)
                                                            : numtext::WriteShortestOtherFloat(p, y);
            lastY_ = bits;
            lastYAt_ = static_cast<std::size_t>(p - buf_.get());
            lastYLength_ = static_cast<std::size_t>(end - p);
            p = end;
        }
        used_ = static_cast<std::size_t>(p - buf_.get());
    }
    // A text with the XML special characters escaped.
    SvgOut& Escaped(std::string_view text) {
        for (char c : text) {
            switch (c) {
                case '&': *this << "&amp;"; break;
                case '<': *this << "&lt;"; break;
                case '>': *this << "&gt;"; break;
                case '"': *this << "&quot;"; break;
                case '\'': *this << "&apos;"; break;
                default: *this << c;
            }
        }
        return *this;
    }
    void Pump() {
        if (used_ >= kChunk) Flush();
    }
    void Flush() {
        if (used_ > 0) out_(std::string_view(buf_.get(), used_));
        used_ = 0;
        lastYLength_ = 0;
    }

private:
    // Beyond the chunk the buffer has room for any piece written at once
    // but a long text, which goes out by itself.
    static constexpr std::size_t kSlack = 4096, kSpare = 256;

    // x's text at `p`; returns its end.  The x of a line are mostly whole
    // numbers (samples a metre apart), often the one after the last: its
    // text, at most 8 characters, is kept in a word and counted up there
    // unless its last digit is a 9.
    char* X(char* p, float x) {
        if (x == lastX_ + 1.0f && lastXLength_ > 0) {
            const unsigned shift = 8 * static_cast<unsigned>(lastXLength_ - 1);
            if (((lastXWord_ >> shift) & 0xFFu) != '9') {
                lastXWord_ += std::uint64_t{1} << shift;
                lastX_ = x;
                std::memcpy(p, &lastXWord_, sizeof lastXWord_);  // room was made for it
                return p + lastXLength_;
            }
        }
        lastXLength_ = 0;
        if (!numtext::IsShortWholeFloat(x)) return numtext::WriteShortestOtherFloat(p, x == 0.0f ? 0.0f : x);
        char* const end = numtext::WriteShortestWholeFloat(p, x);
        // Whole numbers from 1 up (counting up "-5" would not give -4) in
        // plain digits (five zeros may give the scientific form); the
        // word's first character is the text's first (little-endian).
        static_assert(std::endian::native == std::endian::little);
        const auto length = static_cast<std::size_t>(end - p);
        if (x > 0.0f && length <= sizeof lastXWord_ && static_cast<std::uint32_t>(x) % 100000 != 0) {
            std::memcpy(&lastXWord_, p, sizeof lastXWord_);
            lastXLength_ = length;
            lastX_ = x;
        }
        return end;
    }

    char* Here() const { return buf_.get() + used_; }
    // Room for `n` more characters (at most kSlack): flushes first when the
    // buffer is full.
    char* Room(std::size_t n) {
        if (used_ + n > kChunk + kSlack) Flush();
        return Here();
    }

    const std::function<void(std::string_view)>& out_;
    std::unique_ptr<char[]> buf_;
    std::size_t used_ = 0;
    // The last whole x of Node and its text; a length of 0: none.
    float lastX_ = 0.0f;
    std::uint64_t lastXWord_ = 0;
    std::size_t lastXLength_ = 0;
    // The last y of Node and where its text is in the buffer; a length of
    // 0: none (none after a flush).
    std::uint32_t lastY_ = 0;
    std::size_t lastYAt_ = 0;
    std::size_t lastYLength_ = 0;
};

// ` name="#rrggbb"` and, for a colour not fully opaque, ` opacityName="a"`.
void ColourAttributes(SvgOut& svg, const char* name, const char* opacityName, const Rgba& c, bool withAlpha) {
    static const char* const kHex = "0123456789abcdef";
    char hex[8] = {'#'};
    for (int i = 0; i < 3; ++i) {
        // Each colour byte becomes two digits, high half first: byte 0xa3 of the first channel
        // puts 'a' at index 1 and '3' at index 2.
        const std::uint8_t b = ColorByte(c[static_cast<std::size_t>(i)]);
        hex[1 + 2 * i] = kHex[b >> 4];
        hex[2 + 2 * i] = kHex[b & 15];
    }
    svg << ' ' << name << "=\"" << std::string_view(hex, 7) << '"';
    if (withAlpha) {
        // Opacity goes through the same byte as the colours: 128 is written as 0.5019607843, and
        // 255 leaves the attribute out, since opaque is SVG's default.
        const std::uint8_t a = ColorByte(c[3]);
        if (a < 255) svg << ' ' << opacityName << "=\"" << static_cast<double>(a) / 255.0 << '"';
    }
}

// ` id="name"` when the object's name is a plain XML name (names are unique
// in the scene, so the ids are too).
void IdAttribute(SvgOut& svg, const SceneObject& object) {
    // A name that does not qualify costs the object its id, not its element: "P-1.a" is written,
    // "1st" and "my line" are not. The accepted characters need no escaping.
    const std::string& name = object.Name();
    if (name.empty()) return;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!letter(name[0])) return;
    for (char c : name)
        if (!letter(c) && !digit(c) && c != '-' && c != '.') return;
    svg << " id=\"" << std::string_view(name) << '"';
}

// The 16-bit stipple (lowest bit first, one bit per pixel along the line)
// as alternating dash and gap lengths in pixels, starting with a dash, an
// even count of them.
std::vector<int> DashRuns(std::uint16_t pattern) {
    std::vector<int> runs;
    // Starting as if lit makes a pattern with a dark first bit begin with a dash of length 0. For
    // 0x0001 the runs are 1, 15; for 0xFFFE they are 0, 1, 15 and then the closing 0.
    bool on = true;
    int length = 0;
    for (int bit = 0; bit < 16; ++bit) {
        const bool lit = ((pattern >> bit) & 1u) != 0;
        if (lit != on) {
            runs.push_back(length);
            on = lit;
            length = 0;
        }
        ++length;
    }
    runs.push_back(length);
    // SVG repeats an odd list to make it even, which would swap dashes and gaps in every second
    // round. 0x8001 gives 1, 14, 1 and gets a 0, so the runs still add up to 16 pixels.
    if (runs.size() % 2 != 0) runs.push_back(0);
    return runs;
}

// font-family and the style attributes of a font.
void FontAttributes(SvgOut& svg, const FontSettings& font) {
    // The family stands in single quotes inside a double-quoted attribute. Quotes, backslashes and
    // semicolons would end or alter that string and are left out; Escaped takes care of & and <.
    std::string family;
    for (char c : font.Name)
        if (IsDrawableChar(c) && c != '\'' && c != '"' && c != '\\' && c != ';') family.push_back(c);
    svg << " font-family=\"";
    if (!family.empty()) {
        svg << '\'';
        svg.Escaped(family) << "', ";
    }
    // The generic family follows the named one, or stands alone when nothing is left of the name.
    svg << "sans-serif\"";
    if (font.Style & 1) svg << " font-weight=\"bold\"";
    if (font.Style & 2) svg << " font-style=\"italic\"";
    // 12 is the underline bit (4) and the strike-out bit (8) together. Both share one attribute,
    // as an element may not have the same attribute twice; the space is needed when both are set.
    if (font.Style & 12) {
        svg << " text-decoration=\"";
        if (font.Style & 4) svg << "underline";
        if ((font.Style & 12) == 12) svg << ' ';
        if (font.Style & 8) svg << "line-through";
        svg << '"';
    }
}

class SvgScene {
public:
    SvgScene(const Scene& scene, const ITextMetrics& metrics, const SvgFrame& frame, SvgOut& svg)
        : scene_(scene), metrics_(metrics), frame_(frame), svg_(svg), upp_(frame.UnitsPerPixel),
          stretch_(frame.YStretch) {}

    // A world y as the picture's y: flipped, and stretched by the camera's
    // exaggeration when there is one.
    float Y(float y) const { return stretch_ == 1.0 ? -y : static_cast<float>(-static_cast<double>(y) * stretch_); }

    void Polygon(const SceneObject& object) {
        for (const Vec3f& p : object.Nodes())
            if (!Finite(p)) return;
        svg_ << "<polygon";
        IdAttribute(svg_, object);
        svg_ << " points=\"";
        bool first = true;
        for (const Vec3f& p : object.Nodes()) {
            svg_.Node(first ? std::string_view() : std::string_view(" "), p.X, Y(p.Y));
            first = false;
        }
        svg_ << '"';
        // Polygons are drawn opaque and without smoothing: bands side by
        // side show no seam.
        ColourAttributes(svg_, "fill", "fill-opacity", object.Color(), false);
        svg_ << " shape-rendering=\"crispEdges\"/>\n";
    }

    void Lines(const SceneObject& object) {
        const std::uint16_t pattern = object.LinePattern();
        if (pattern == 0) return;  // no pixel lit
        const auto& nodes = object.Nodes();
        bool segment = false;
        for (std::size_t i = 1; i < nodes.size() && !segment; ++i) segment = Finite(nodes[i - 1]) && Finite(nodes[i]);
        if (!segment) return;
        svg_ << "<path";
        IdAttribute(svg_, object);
        svg_ << " d=\"";
        bool open = false;  // a subpath is going on
        for (const Vec3f& p : nodes) {
            if (!Finite(p)) {
                open = false;
                continue;
            }
            svg_.Node(open ? std::string_view(" ") : std::string_view(" M"), p.X, Y(p.Y));
            open = true;
            svg_.Pump();
        }
        svg_ << "\" fill=\"none\"";
        ColourAttributes(svg_, "stroke", "stroke-opacity", object.Color(), true);
        svg_ << " stroke-width=\"" << upp_ << '"';
        if (pattern != kSolidPattern) {
            svg_ << " stroke-dasharray=\"";
            const std::vector<int> runs = DashRuns(pattern);
            for (std::size_t i = 0; i < runs.size(); ++i) {
                if (i) svg_ << ' ';
                svg_ << runs[i] * upp_;
            }
            svg_ << '"';
        }
        svg_ << "/>\n";
    }

    void Point(const SceneObject& object, const Vec3f& p, bool withId) {
        if (!Finite(p)) return;
        // Sizes below one pixel are raised to one, so a point does not vanish; the result is in
        // world units. Both shapes are centred on the node.
        const double size = std::max(1.0, static_cast<double>(object.PointSize())) * upp_;
        if (object.Style() == PointStyle::Square) {
            svg_ << "<rect";
            // An id must be unique in the document, and one object may write many points; Points
            // asks for it with node 0 alone.
            if (withId) IdAttribute(svg_, object);
            svg_ << " x=\"" << p.X - size / 2.0 << "\" y=\"" << Y(p.Y) - size / 2.0 << "\" width=\"" << size
                 << "\" height=\"" << size << '"';
        } else {
            svg_ << "<circle";
            if (withId) IdAttribute(svg_, object);
            svg_ << " cx=\"" << p.X << "\" cy=\"" << Y(p.Y) << "\" r=\"" << size / 2.0 << '"';
        }
        ColourAttributes(svg_, "fill", "fill-opacity", object.Color(), true);
        svg_ << "/>\n";
    }

    void Points(const SceneObject& object, int node) {
        const auto& nodes = object.Nodes();
        // A node of 0 or more comes from a draw item for that single point, and must be a valid
        // index. A negative one stands for the object's whole list.
        if (node >= 0) {
            Point(object, nodes[static_cast<std::size_t>(node)], node == 0);
            return;
        }
        for (std::size_t i = 0; i < nodes.size(); ++i) Point(object, nodes[i], i == 0);
    }

    // A text hanging from its top-left corner at (x, -top) in SVG units,
    // `unit` SVG units per font pixel.
    void Text(const SceneObject& object, double x, double top, double unitX, double unitY) {
        // Filtering comes before measuring, so that the extent belongs to the characters really
        // written.
        const std::string text = DrawableText(object.Text());
        if (text.empty()) return;
        // Asking for what must hold and negating it also refuses NaN, for which each comparison is
        // false. Callers may pass a position or scale without checking it first.
        if (!(std::isfinite(x) && std::isfinite(top) && unitX > 0.0 && unitY > 0.0 && std::isfinite(unitX) &&
              std::isfinite(unitY)))
            return;
        const FontSettings& font = scene_.Font(object.Font());
        const TextExtent extent = metrics_.Measure(font, text);
        const double pixels = FontPixelSize(font);
        // SVG places text by its baseline, while the scene gives the top edge. A line height of 20
        // font pixels puts the baseline 16 below the top; metrics without a height fall back to
        // the font's pixel size.
        const double ascent = (extent.Height > 0.0 ? extent.Height : pixels) * kAscentShare;
        const double baseline = top + ascent * unitY;
        svg_ << "<text";
        IdAttribute(svg_, object);
        // The font size carries the vertical scale. When the horizontal one differs, the matrix
        // stretches x by their ratio: units 2 and 1 give matrix(2 0 0 1 x baseline), whose last
        // two numbers take the place of the x and y attributes.
        if (unitX == unitY)
            svg_ << " x=\"" << x << "\" y=\"" << baseline << '"';
        else
            svg_ << " transform=\"matrix(" << unitX / unitY << " 0 0 1 " << x << ' ' << baseline << ")\"";
        svg_ << " font-size=\"" << pixels * unitY << '"';
        FontAttributes(svg_, font);
        ColourAttributes(svg_, "fill", "fill-opacity", object.Color(), true);
        // Without this, leading and repeated spaces would be collapsed and the text would no
        // longer match its measured width.
        svg_ << " xml:space=\"preserve\">";
        svg_.Escaped(text);
        svg_ << "</text>\n";
    }

    // The camera's stretch moves the anchor but is kept out of the scale, so the letters are not
    // distorted. The top is computed in double because Y() rounds to float.
    void FlatText(const SceneObject& object) {
        const Vec3f& p = object.Position();
        if (!Finite(p)) return;
        Text(object, p.X, stretch_ == 1.0 ? -static_cast<double>(p.Y) : -static_cast<double>(p.Y) * stretch_,
             object.Scale().X, object.Scale().Y);
    }

    void HudText(const SceneObject& object) {
        // Pixels from the picture's top-left corner.
        const Vec3f& p = object.Position();
        // At 0.5 units per pixel a position of (10, 20) lies 5 units right of and 10 below the
        // corner. A position that is not finite is turned away by Text.
        Text(object, frame_.Left + p.X * upp_, -frame_.Top + p.Y * upp_, object.Scale().X * upp_,
             object.Scale().Y * upp_);
    }

    // The value axes' grid lines (`grid`) or their ticks and texts, from the
    // view's pixels.
    void Overlay(const ChartOverlay& overlay, bool grid) {
        // Overlay positions are pixels with y growing downwards, like SVG's, so y needs an offset
        // and a scale but no flip.
        const auto x = [&](double px) { return frame_.Left + px * upp_; };
        const auto y = [&](double py) { return -frame_.Top + py * upp_; };
        for (const OverlayLine& line : overlay.Lines) {
            if (line.Grid != grid) continue;
            if (!(std::isfinite(line.A.X) && std::isfinite(line.A.Y) && std::isfinite(line.B.X) &&
                  std::isfinite(line.B.Y)))
                continue;
            svg_ << "<path class=\"" << (line.Grid ? "grid" : "tick") << "\" d=\"M" << x(line.A.X) << ','
                 << y(line.A.Y) << " L" << x(line.B.X) << ',' << y(line.B.Y) << "\" fill=\"none\"";
            ColourAttributes(svg_, "stroke", "stroke-opacity", line.Color, true);
            svg_ << " stroke-width=\"" << upp_ << "\"/>\n";
            svg_.Pump();
        }
        // The texts belong to the second pass; drawn with the grid they would end up under the
        // curves.
        if (grid) return;
        const double pixels = FontPixelSize(overlay.Font);
        for (const OverlayText& t : overlay.Texts) {
            const std::string text = DrawableText(t.Text);
            if (text.empty() || !std::isfinite(t.Left) || !std::isfinite(t.Top)) continue;
            // The ascent stays in pixels here; y() converts it together with the top edge.
            const double ascent = (t.Height > 0.0 ? t.Height : pixels) * kAscentShare;
            svg_ << "<text class=\"axis\" x=\"" << x(t.Left) << "\" y=\"" << y(t.Top + ascent) << "\" font-size=\""
                 << pixels * upp_ << '"';
            FontAttributes(svg_, overlay.Font);
            ColourAttributes(svg_, "fill", "fill-opacity", t.Color, true);
            svg_ << " xml:space=\"preserve\">";
            svg_.Escaped(text);
            svg_ << "</text>\n";
            svg_.Pump();
        }
    }

private:
    // References: the scene, metrics, frame and output must outlive the drawer.
    const Scene& scene_;
    const ITextMetrics& metrics_;
    const SvgFrame& frame_;
    SvgOut& svg_;
    double upp_;
    double stretch_;
};

// Finite edges do not ensure a finite width: from -1e308 to 1e308 it overflows. Callers that
// divide by the size check that themselves.
bool FiniteRect(const WorldRect& r) {
    return std::isfinite(r.Left) && std::isfinite(r.Right) && std::isfinite(r.Bottom) && std::isfinite(r.Top);
}

}  // namespace

WorldRect SceneWorldRect(const Scene& scene, const ITextMetrics& metrics) {
    // Without a camera, text heights count one to one in world y.
    return SceneWorldRect(scene, metrics, 1.0);
}

WorldRect SceneWorldRect(const Scene& scene, const ITextMetrics& metrics, double textYScale) {
    WorldBounds bounds;
    auto take = [&](double x, double y) { bounds.Take(x, y); };
    // Uses the same item list and text filter as RenderSvg, so that what is measured agrees with
    // what gets drawn.
    for (const DrawItem& item : DrawOrder(scene)) {
        const SceneObject& object = *item.Object;
        if (object.Kind() == ObjectKind::FlatText) {
            const std::string text = DrawableText(object.Text());
            if (text.empty()) continue;
            const TextCorners c =
                FlatTextCorners(object, metrics.Measure(scene.Font(object.Font()), text), textYScale);
            take(c.Anchor.X, c.Anchor.Y);
            take(c.Far.X, c.Far.Y);
        } else if (item.Node >= 0) {
            // An item with a node index adds that node alone; otherwise the object's whole node
            // list is taken.
            const Vec3f& n = object.Nodes()[static_cast<std::size_t>(item.Node)];
            take(n.X, n.Y);
        } else {
            for (const Vec3f& n : object.Nodes()) take(n.X, n.Y);
        }
    }
    return bounds.Rect();
}

Camera ViewTakingInScene(const Scene& scene, const ITextMetrics& metrics, const Camera& view, int marginPixels,
                         int maxSide) {
    const WorldRect shown = view.VisibleRect();
    const WorldRect drawn = SceneWorldRect(scene, metrics, view.TextYScale());
    // SceneWorldRect reports an empty scene as a rectangle of zeros. Taking that for a real point
    // would pull the origin into the view.
    const bool nothing = drawn.Width() <= 0.0 && drawn.Height() <= 0.0 && drawn.Left == 0.0 && drawn.Bottom == 0.0;
    if (nothing || !FiniteRect(drawn) || (drawn.Left >= shown.Left && drawn.Right <= shown.Right &&
                                          drawn.Bottom >= shown.Bottom && drawn.Top <= shown.Top))
        return view;
    const WorldRect all{std::min(shown.Left, drawn.Left), std::min(shown.Bottom, drawn.Bottom),
                        std::max(shown.Right, drawn.Right), std::max(shown.Top, drawn.Top)};
    // With at least 64 pixels and a margin of at most an eighth of them on each side, three
    // quarters of the side remain, so inner stays positive.
    maxSide = std::max(maxSide, 64);
    const int margin = std::clamp(marginPixels, 0, maxSide / 8);
    double ppuX = view.PixelsPerUnitX();
    const double e = view.Exaggeration();
    const double inner = maxSide - 2.0 * margin;
    // Vertical pixels per unit are the horizontal ones times the exaggeration; both extents are
    // compared in pixels.
    const double longest = std::max(all.Width() * ppuX, all.Height() * ppuX * e);
    if (!(longest > 0.0) || !std::isfinite(longest)) return view;
    // Shrinking ppuX alone shrinks both directions, as the height is derived from it. With a limit
    // of 16384 and margins of 12, a side of 20000 pixels is scaled by 16360 / 20000 = 0.818.
    if (longest > inner) ppuX *= inner / longest;
    // Rounded up so that a partly covered pixel still has room: 300.2 pixels with margins of 12
    // give 301 + 24 = 325.
    const int width = static_cast<int>(std::ceil(all.Width() * ppuX)) + 2 * margin;
    const int height = static_cast<int>(std::ceil(all.Height() * ppuX * e)) + 2 * margin;
    Camera camera = view;
    // The viewport has to be set first, because the focal length that yields ppuX is computed from
    // the sides the camera then reports.
    camera.SetViewport(width, height);
    camera.SetFocalLength(ppuX * 2.0 * Camera::kSpanTimesFocal / std::max(camera.ViewportWidth(), camera.ViewportHeight()));
    camera.SetTarget((all.Left + all.Right) / 2.0, (all.Bottom + all.Top) / 2.0);
    return camera;
}

SvgFrame MakeSvgFrame(const Scene& scene, const ITextMetrics& metrics, const SvgOptions& options) {
    if (options.View != nullptr) {
        // The camera's view, pixel for pixel.
        const Camera& camera = *options.View;
        const WorldRect visible = camera.VisibleRect();
        SvgFrame f;
        f.Width = camera.ViewportWidth();
        f.Height = camera.ViewportHeight();
        f.UnitsPerPixel = 1.0 / camera.PixelsPerUnitX();
        f.YStretch = camera.Exaggeration();
        f.Left = visible.Left;
        // Frame tops are in stretched y: a visible top of 30 at exaggeration 2 gives 60, and the
        // viewBox starts at -60.
        f.Top = visible.Top * f.YStretch;
        return f;
    }
    WorldRect r = options.Frame;
    const auto usable = [](const WorldRect& f) {
        return FiniteRect(f) && f.Width() > 0.0 && f.Height() > 0.0 && std::isfinite(f.Width()) &&
               std::isfinite(f.Height());
    };
    // An unset or degenerate frame falls back to the scene's own extent. That may again be flat or
    // empty, which the lines below fill in.
    if (!usable(r)) r = SceneWorldRect(scene, metrics);
    if (!FiniteRect(r)) r = WorldRect{};
    double w = r.Width(), h = r.Height();
    // A frame without width or height gets the other one; a point a unit square.
    if (!(w > 0.0) && !(h > 0.0)) w = h = 1.0;
    else if (!(w > 0.0)) w = h;
    else if (!(h > 0.0)) h = w;
    // The centre is kept, so a side that was filled in or rounded up grows equally both ways.
    const double cx = (r.Left + r.Right) / 2.0, cy = (r.Bottom + r.Top) / 2.0;

    const int longSide = std::clamp(options.LongSide, 16, 100000);
    // A margin of at most a quarter leaves at least half of the long side: 8 pixels for the
    // smallest picture of 16.
    const int margin = std::clamp(options.MarginPixels, 0, longSide / 4);
    const double inner = longSide - 2 * margin;
    SvgFrame f;
    double innerW, innerH;
    if (w >= h) {
        f.UnitsPerPixel = w / inner;
        innerW = inner;
        // A frame of 100 by 50 with the default options has 2000 - 24 = 1976 inner pixels, so the
        // short side gets 988 and the height is 1012. Subtracting 1e-9 keeps a rounding error just
        // above a whole number from adding a pixel; a very flat frame still gets one.
        innerH = std::max(1.0, std::ceil(h / f.UnitsPerPixel - 1e-9));
    } else {
        f.UnitsPerPixel = h / inner;
        innerH = inner;
        innerW = std::max(1.0, std::ceil(w / f.UnitsPerPixel - 1e-9));
    }
    f.Width = static_cast<int>(innerW) + 2 * margin;
    f.Height = static_cast<int>(innerH) + 2 * margin;
    // The frame in the middle of the picture.
    f.Left = cx - f.Width * f.UnitsPerPixel / 2.0;
    f.Top = cy + f.Height * f.UnitsPerPixel / 2.0;
    return f;
}

void RenderSvg(const Scene& scene, const ITextMetrics& metrics, const SvgOptions& options,
               const std::function<void(std::string_view)>& out) {
    const SvgFrame frame = MakeSvgFrame(scene, metrics, options);
    const double upp = frame.UnitsPerPixel;
    // The viewBox has the picture's proportions by construction, so a viewer adds no bars and one
    // pixel is upp units in both directions.
    const double viewW = frame.Width * upp, viewH = frame.Height * upp;
    SvgOut svg(out);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << frame.Width << "\" height=\""
        << frame.Height << "\" viewBox=\"" << frame.Left << ' ' << -frame.Top << ' ' << viewW << ' ' << viewH
        << "\">\n";
    svg << "<rect x=\"" << frame.Left << "\" y=\"" << -frame.Top << "\" width=\"" << viewW << "\" height=\"" << viewH
        << "\" fill=\"#ffffff\"/>\n";

    SvgScene drawer(scene, metrics, frame, svg);
    // Overlay positions are pixels of one particular camera and mean nothing in a fitted frame, so
    // without a View the overlay is ignored.
    const ChartOverlay* overlay = options.View != nullptr ? options.Overlay : nullptr;
    // The grid goes over the bands and under the curves, the limit line and
    // the texts; the ticks and the values over everything.
    bool gridDrawn = overlay == nullptr;
    for (const DrawItem& item : DrawOrder(scene)) {
        const SceneObject& object = *item.Object;
        // Relies on DrawOrder going up in z: the grid is written once, just before the first item
        // above the limit.
        if (!gridDrawn && item.Z > kUnderGridMaxZ) {
            drawer.Overlay(*overlay, true);
            gridDrawn = true;
        }
        switch (object.Kind()) {
            case ObjectKind::Polygon: drawer.Polygon(object); break;
            case ObjectKind::Lines: drawer.Lines(object); break;
            case ObjectKind::Points: drawer.Points(object, item.Node); break;
            case ObjectKind::FlatText: drawer.FlatText(object); break;
            case ObjectKind::DummyCube:
            case ObjectKind::HudText: break;
        }
        svg.Pump();
    }
    if (overlay != nullptr) {
        // Reached with the grid still due when no item lay above the limit, for instance in an
        // empty scene.
        if (!gridDrawn) drawer.Overlay(*overlay, true);
        drawer.Overlay(*overlay, false);
    }
    // Heads-up texts over everything.
    ForEachObject(scene, [&](const SceneObject& object) {
        if (object.Kind() == ObjectKind::HudText) drawer.HudText(object);
    });
    svg << "</svg>\n";
    // Hands over what is left below the chunk size; without it the document would lack its end.
    svg.Flush();
}

void WriteSvg(const Scene& scene, const ITextMetrics& metrics, const std::string& path, const SvgOptions& options) {
    TextFileWriter file(path);
    RenderSvg(scene, metrics, options, [&](std::string_view piece) { file.Write(piece); });
    // Comes after the whole document has been passed on. An exception from RenderSvg skips it, so
    // a partial document is never declared finished.
    file.Finish();
}

}  // namespace vantrel::plot
