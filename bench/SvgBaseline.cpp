// The SVG writer as it was before its coordinates were formatted by
// numtext's shortest single-precision digits and written straight into its
// buffer: the "before" of the tool's benchmark, and the reference the
// writer's files are compared with byte for byte.  A frozen copy; the frame,
// the draw order and the scene's helpers are the plot's own.

#include "bench/SvgBaseline.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "fileio/TextFileWriter.h"
#include "plot/DrawOrder.h"

namespace vantrel::bench::baseline {

using namespace vantrel::plot;

namespace {
constexpr std::size_t kChunk = 1 << 16;

// The part of a text's line height above its baseline.  Text metrics give
// the whole line (ascent + descent); the fonts of the plot put about four
// fifths of it above the baseline (Tahoma 0.83, DejaVu Sans 0.80).
constexpr double kAscentShare = 0.8;

bool Finite(const Vec3f& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

std::string DrawableText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (IsDrawableChar(c)) out.push_back(c);
    return out;
}

class SvgOut {
public:
    explicit SvgOut(const std::function<void(std::string_view)>& out) : out_(out) { buf_.reserve(kChunk + 4096); }

    SvgOut& operator<<(std::string_view text) {
        buf_ += text;
        return *this;
    }
    SvgOut& operator<<(char c) {
        buf_.push_back(c);
        return *this;
    }
    SvgOut& operator<<(int v) {
        char digits[16];
        const auto res = std::to_chars(digits, digits + sizeof digits, v);
        buf_.append(digits, static_cast<std::size_t>(res.ptr - digits));
        return *this;
    }
    // Shortest text that reads back to the same single value.
    SvgOut& operator<<(float v) {
        if (v == 0.0f) v = 0.0f;  // no "-0"
        char digits[32];
        const auto res = std::to_chars(digits, digits + sizeof digits, v);
        buf_.append(digits, static_cast<std::size_t>(res.ptr - digits));
        return *this;
    }
    // Ten significant digits.
    SvgOut& operator<<(double v) {
        if (v == 0.0) v = 0.0;
        char digits[40];
        const auto res = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::general, 10);
        buf_.append(digits, static_cast<std::size_t>(res.ptr - digits));
        return *this;
    }
    // A text with the XML special characters escaped.
    SvgOut& Escaped(std::string_view text) {
        for (char c : text) {
            switch (c) {
                case '&': buf_ += "&amp;"; break;
                case '<': buf_ += "&lt;"; break;
                case '>': buf_ += "&gt;"; break;
                case '"': buf_ += "&quot;"; break;
                case '\'': buf_ += "&apos;"; break;
                default: buf_.push_back(c);
            }
        }
        return *this;
    }
    void Pump() {
        if (buf_.size() >= kChunk) Flush();
    }
    void Flush() {
        if (!buf_.empty()) out_(buf_);
        buf_.clear();
    }

private:
    const std::function<void(std::string_view)>& out_;
    std::string buf_;
};

// ` name="#rrggbb"` and, for a colour not fully opaque, ` opacityName="a"`.
void ColourAttributes(SvgOut& svg, const char* name, const char* opacityName, const Rgba& c, bool withAlpha) {
    static const char* const kHex = "0123456789abcdef";
    char hex[8] = {'#'};
    for (int i = 0; i < 3; ++i) {
        const std::uint8_t b = ColorByte(c[static_cast<std::size_t>(i)]);
        hex[1 + 2 * i] = kHex[b >> 4];
        hex[2 + 2 * i] = kHex[b & 15];
    }
    svg << ' ' << name << "=\"" << std::string_view(hex, 7) << '"';
    if (withAlpha) {
        const std::uint8_t a = ColorByte(c[3]);
        if (a < 255) svg << ' ' << opacityName << "=\"" << static_cast<double>(a) / 255.0 << '"';
    }
}

// ` id="name"` when the object's name is a plain XML name (names are unique
// in the scene, so the ids are too).
void IdAttribute(SvgOut& svg, const SceneObject& object) {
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
    if (runs.size() % 2 != 0) runs.push_back(0);
    return runs;
}

// font-family and the style attributes of a font.
void FontAttributes(SvgOut& svg, const FontSettings& font) {
    std::string family;
    for (char c : font.Name)
        if (IsDrawableChar(c) && c != '\'' && c != '"' && c != '\\' && c != ';') family.push_back(c);
    svg << " font-family=\"";
    if (!family.empty()) {
        svg << '\'';
        svg.Escaped(family) << "', ";
    }
    svg << "sans-serif\"";
    if (font.Style & 1) svg << " font-weight=\"bold\"";
    if (font.Style & 2) svg << " font-style=\"italic\"";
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
            if (!first) svg_ << ' ';
            first = false;
            svg_ << p.X << ',' << Y(p.Y);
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
            svg_ << (open ? " " : " M") << p.X << ',' << Y(p.Y);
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
        const double size = std::max(1.0, static_cast<double>(object.PointSize())) * upp_;
        if (object.Style() == PointStyle::Square) {
            svg_ << "<rect";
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
        if (node >= 0) {
            Point(object, nodes[static_cast<std::size_t>(node)], node == 0);
            return;
        }
        for (std::size_t i = 0; i < nodes.size(); ++i) Point(object, nodes[i], i == 0);
    }

    // A text hanging from its top-left corner at (x, -top) in SVG units,
    // `unit` SVG units per font pixel.
    void Text(const SceneObject& object, double x, double top, double unitX, double unitY) {
        const std::string text = DrawableText(object.Text());
        if (text.empty()) return;
        if (!(std::isfinite(x) && std::isfinite(top) && unitX > 0.0 && unitY > 0.0 && std::isfinite(unitX) &&
              std::isfinite(unitY)))
            return;
        const FontSettings& font = scene_.Font(object.Font());
        const TextExtent extent = metrics_.Measure(font, text);
        const double pixels = FontPixelSize(font);
        const double ascent = (extent.Height > 0.0 ? extent.Height : pixels) * kAscentShare;
        const double baseline = top + ascent * unitY;
        svg_ << "<text";
        IdAttribute(svg_, object);
        if (unitX == unitY)
            svg_ << " x=\"" << x << "\" y=\"" << baseline << '"';
        else
            svg_ << " transform=\"matrix(" << unitX / unitY << " 0 0 1 " << x << ' ' << baseline << ")\"";
        svg_ << " font-size=\"" << pixels * unitY << '"';
        FontAttributes(svg_, font);
        ColourAttributes(svg_, "fill", "fill-opacity", object.Color(), true);
        svg_ << " xml:space=\"preserve\">";
        svg_.Escaped(text);
        svg_ << "</text>\n";
    }

    void FlatText(const SceneObject& object) {
        const Vec3f& p = object.Position();
        if (!Finite(p)) return;
        Text(object, p.X, stretch_ == 1.0 ? -static_cast<double>(p.Y) : -static_cast<double>(p.Y) * stretch_,
             object.Scale().X, object.Scale().Y);
    }

    void HudText(const SceneObject& object) {
        // Pixels from the picture's top-left corner.
        const Vec3f& p = object.Position();
        Text(object, frame_.Left + p.X * upp_, -frame_.Top + p.Y * upp_, object.Scale().X * upp_,
             object.Scale().Y * upp_);
    }

    // The value axes' grid lines (`grid`) or their ticks and texts, from the
    // view's pixels.
    void Overlay(const ChartOverlay& overlay, bool grid) {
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
        if (grid) return;
        const double pixels = FontPixelSize(overlay.Font);
        for (const OverlayText& t : overlay.Texts) {
            const std::string text = DrawableText(t.Text);
            if (text.empty() || !std::isfinite(t.Left) || !std::isfinite(t.Top)) continue;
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
    const Scene& scene_;
    const ITextMetrics& metrics_;
    const SvgFrame& frame_;
    SvgOut& svg_;
    double upp_;
    double stretch_;
};

}  // namespace

void RenderSvg(const Scene& scene, const ITextMetrics& metrics, const SvgOptions& options,
               const std::function<void(std::string_view)>& out) {
    const SvgFrame frame = MakeSvgFrame(scene, metrics, options);
    const double upp = frame.UnitsPerPixel;
    const double viewW = frame.Width * upp, viewH = frame.Height * upp;
    SvgOut svg(out);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << frame.Width << "\" height=\""
        << frame.Height << "\" viewBox=\"" << frame.Left << ' ' << -frame.Top << ' ' << viewW << ' ' << viewH
        << "\">\n";
    svg << "<rect x=\"" << frame.Left << "\" y=\"" << -frame.Top << "\" width=\"" << viewW << "\" height=\"" << viewH
        << "\" fill=\"#ffffff\"/>\n";

    SvgScene drawer(scene, metrics, frame, svg);
    const ChartOverlay* overlay = options.View != nullptr ? options.Overlay : nullptr;
    // The grid goes over the bands and under the curves, the limit line and
    // the texts; the ticks and the values over everything.
    bool gridDrawn = overlay == nullptr;
    for (const DrawItem& item : DrawOrder(scene)) {
        const SceneObject& object = *item.Object;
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
        if (!gridDrawn) drawer.Overlay(*overlay, true);
        drawer.Overlay(*overlay, false);
    }
    // Heads-up texts over everything.
    ForEachObject(scene, [&](const SceneObject& object) {
        if (object.Kind() == ObjectKind::HudText) drawer.HudText(object);
    });
    svg << "</svg>\n";
    svg.Flush();
}

void WriteSvg(const Scene& scene, const ITextMetrics& metrics, const std::string& path, const SvgOptions& options) {
    TextFileWriter file(path);
    baseline::RenderSvg(scene, metrics, options, [&](std::string_view piece) { file.Write(piece); });
    file.Finish();
}

}  // namespace vantrel::bench::baseline
