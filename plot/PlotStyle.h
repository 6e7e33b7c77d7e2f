#pragma once
// The plot's appearance and extents: scale, title, the two fonts, the curve
// colours, the fixed palette, and the largest time and speed of the drawn
// route.  Plain data; the scene is built from it.

#include <string>
#include <string_view>

#include "common/Appearance.h"

namespace vantrel::plot {

// The eight colours of the plot, red, green, blue, alpha.
struct PlotPalette {
    ColorComponents SectionColor{1.0f, 0.9f, 0.9f, 1.0f};          // section rectangle
    ColorComponents SelectedSectionColor{1.0f, 0.7f, 0.7f, 1.0f};  // rectangle of the current section
    ColorComponents HoverSectionColor{1.0f, 0.8f, 0.8f, 1.0f};     // rectangle under the pointer
    ColorComponents AxisColor{0.1f, 0.2f, 0.2f, 1.0f};             // axes, ticks, axis texts
    ColorComponents MarkerLineColor{0.2f, 0.6f, 0.2f, 1.0f};       // marker lines
    ColorComponents TextColor{0.0f, 0.0f, 0.0f, 1.0f};             // texts, normal
    ColorComponents SelectedTextColor{1.0f, 0.0f, 0.0f, 1.0f};     // picked or dragged text
    ColorComponents HoverTextColor{0.8f, 0.4f, 0.0f, 1.0f};        // text under the pointer
};

// Colour values of fonts: 0x00BBGGRR.
inline constexpr long long kBlack = 0x000000;
inline constexpr long long kMaroon = 0x000080;

struct PlotAppearance {
    long double PlotScale = 1.0L;
    std::string PlotTitle;
    FontSettings PlotFont{"Tahoma", 1, kBlack, 32, 0};    // plot texts
    FontSettings TitleFont{"Tahoma", 1, kMaroon, 14, 0};  // plot title
    ColorComponents TimeSpeedColor{0.0f, 0.0f, 0.0f, 1.0f};
    ColorComponents SpaceSpeedColor{0.0f, 0.0f, 0.0f, 1.0f};
    PlotPalette Palette;
};

// The largest time and speed of the drawn route; zero until a plot is drawn.
struct PlotExtents {
    long double PlotTimeMax = 0.0L;
    long double PlotSpeedMax = 0.0L;
};

// The "Update colors" rule for one component: the text read as a
// single-precision number with the locale's separator; above 1 gives 1, not
// at least 0 gives 0; a text that is not a number keeps `previous`.
float ColorComponentFromText(std::string_view text, char separator, float previous);

}  // namespace vantrel::plot
