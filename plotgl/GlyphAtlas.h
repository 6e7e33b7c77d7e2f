#pragma once
// The plot's bitmap fonts: the characters 32..125 of a font rendered by Qt
// into one alpha image, with each character's advance and picture rectangle,
// and text sizes measured with exactly the same font, so that what is drawn
// and what picking measures agree.  No OpenGL here: the renderer uploads the
// image.

#include <QFont>
#include <QImage>
#include <map>
#include <memory>
#include <string_view>
#include <tuple>

#include "common/Appearance.h"
#include "plot/Glyphs.h"
#include "plot/TextMetrics.h"

namespace vantrel::plot::gl {

// The Qt font of a font description: its family (Qt substitutes a missing
// one), FontPixelSize pixels high, bold, italic, underline and strike-out
// from the style bits.
QFont MakeQFont(const FontSettings& settings);
// Bold (1), italic (2), underline (4) and strike-out (8) from style bits.
void ApplyFontStyle(QFont& font, int style);

class GlyphAtlas {
public:
    static constexpr int kFirstChar = GlyphTable::kFirstChar;
    static constexpr int kLastChar = GlyphTable::kLastChar;
    // The atlas image never grows past this many pixels a side; a very large
    // font is stored at a lower resolution and drawn at its full size.
    static constexpr int kMaxImageSide = 4096;

    explicit GlyphAtlas(const FontSettings& settings);

    // Alpha coverage, one byte per pixel (Format_Grayscale8), first row at
    // the top.
    const QImage& Image() const { return image_; }
    // The glyphs' advances and their places in Image().
    const GlyphTable& Glyphs() const { return glyphs_; }
    // Width (sum of the drawable characters' advances) and line height.
    TextExtent Measure(std::string_view text) const { return glyphs_.Measure(text); }

private:
    QImage image_;
    GlyphTable glyphs_;
};

// Text sizes from the fonts the viewer draws with.  Keeps one atlas per font
// description it has been asked about (the plot uses two).
class QtTextMetrics : public ITextMetrics {
public:
    TextExtent Measure(const FontSettings& font, std::string_view text) const override;
    // The atlas of a font, made on first use.
    const GlyphAtlas& Atlas(const FontSettings& font) const;

private:
    // By family, size and style: the colour and character set change no glyph.
    mutable std::map<std::tuple<std::string, int, int>, std::unique_ptr<GlyphAtlas>> atlases_;
};

}  // namespace vantrel::plot::gl
