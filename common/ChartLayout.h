#pragma once
// How the chart shows its two diagrams: in two panels one above the other,
// each filling the view's width with its own horizontal scale, or in one
// view at one scale (the speed/distance diagram above the speed/time one).

#include <optional>
#include <string_view>

namespace vantrel {

enum class ChartLayout { TwoPanels, OneView };

// "TwoPanels" or "OneView", as the settings file writes them.
inline constexpr std::string_view ChartLayoutText(ChartLayout layout) {
    return layout == ChartLayout::OneView ? "OneView" : "TwoPanels";
}

// The layout a text names (exactly); none for any other text.
inline std::optional<ChartLayout> ParseChartLayout(std::string_view text) {
    if (text == "TwoPanels") return ChartLayout::TwoPanels;
    if (text == "OneView") return ChartLayout::OneView;
    return std::nullopt;
}

}  // namespace vantrel
