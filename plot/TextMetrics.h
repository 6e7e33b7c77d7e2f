#pragma once
// Sizes of texts in a font, in the font's pixels (scale 1).  The viewer
// measures with the fonts it draws with; code without a window (picking in
// tests, the SVG writer of the command-line tool) uses an estimate.

#include <string_view>

#include "common/Appearance.h"

namespace vantrel::plot {

struct TextExtent {
    double Width = 0.0;   // advance of the whole text
    double Height = 0.0;  // line height (ascent + descent)
};

// The characters the bitmap fonts hold: space to "}".  Others are not drawn.
inline bool IsDrawableChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 32 && u <= 125;
}

// A font's character height in pixels on a 96 dpi screen: 32 pt gives 43.
int FontPixelSize(const FontSettings& font);

class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    virtual TextExtent Measure(const FontSettings& font, std::string_view text) const = 0;
};

// An estimate from the pixel size alone: 0.6 of it per drawable character,
// 1.2 of it per line.
class EstimatedTextMetrics : public ITextMetrics {
public:
    TextExtent Measure(const FontSettings& font, std::string_view text) const override;
};

}  // namespace vantrel::plot
