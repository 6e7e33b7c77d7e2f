/*
 * Converts font sizes from points to pixels and estimates text extents from them.
 */
#include "plot/TextMetrics.h"

#include <cmath>

namespace vantrel::plot {

int FontPixelSize(const FontSettings& font) {
    const long long pixels = std::llround(static_cast<double>(font.Size) * 96.0 / 72.0);
    // Zero and negative sizes become one pixel, so sizes derived from the result stay positive.
    if (pixels < 1) return 1;
    if (pixels > 4096) return 4096;
    return static_cast<int>(pixels);
}

TextExtent EstimatedTextMetrics::Measure(const FontSettings& font, std::string_view text) const {
    const double px = FontPixelSize(font);
    std::size_t drawable = 0;
    for (char c : text)
        if (IsDrawableChar(c)) ++drawable;
    return TextExtent{0.6 * px * static_cast<double>(drawable), 1.2 * px};
}

}  // namespace vantrel::plot
