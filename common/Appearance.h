#pragma once
// Colour and font descriptions shared by the settings file and the plot.

#include <array>
#include <string>

namespace vantrel {

// Font description as stored: family, character set (0..255), colour
// 0x00BBGGRR, size in points, style bits (1 bold, 2 italic, 4 underline,
// 8 strike-out).
struct FontSettings {
    std::string Name = "Tahoma";
    int CharSet = 1;
    long long Color = 0;
    int Size = 32;
    int Style = 0;
    bool operator==(const FontSettings&) const = default;
};

using ColorComponents = std::array<float, 4>;  // R, G, B, A in 0..1

}  // namespace vantrel
