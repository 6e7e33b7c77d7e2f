#pragma once
// The glyphs of one of the plot's bitmap fonts: each drawable character's
// advance and picture, and the line height, in font pixels.  The renderer
// draws them from a font (plotgl/GlyphAtlas); the vertex arrays lay texts out
// with them (SceneBuffers), which need no font of their own.

#include <array>
#include <cstddef>
#include <string_view>

#include "plot/TextMetrics.h"

namespace vantrel::plot {

struct Glyph {
    float Advance = 0.0f;  // pen advance, font pixels
    // The glyph's picture relative to the pen at the top of the line, font
    // pixels, y downwards.
    float Left = 0.0f;
    float Top = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    // Its place in the font's image, 0..1.
    float U0 = 0.0f, V0 = 0.0f, U1 = 0.0f, V1 = 0.0f;
};

class GlyphTable {
public:
    static constexpr int kFirstChar = 32;
    static constexpr int kLastChar = 125;

    // The glyph of a drawable character (IsDrawableChar).
    const Glyph& Of(char c) const { return glyphs_[Index(c)]; }
    Glyph& Of(char c) { return glyphs_[Index(c)]; }
    // Line height: ascent + descent, font pixels.
    float LineHeight() const { return lineHeight_; }
    void SetLineHeight(float height) { lineHeight_ = height; }
    // Width (sum of the drawable characters' advances) and line height.
    TextExtent Measure(std::string_view text) const {
        double width = 0.0;
        for (char c : text)
            if (IsDrawableChar(c)) width += Of(c).Advance;
        return TextExtent{width, lineHeight_};
    }

private:
    static std::size_t Index(char c) {
        return static_cast<std::size_t>(static_cast<unsigned char>(c)) - static_cast<std::size_t>(kFirstChar);
    }

    std::array<Glyph, kLastChar - kFirstChar + 1> glyphs_{};
    float lineHeight_ = 0.0f;
};

}  // namespace vantrel::plot
