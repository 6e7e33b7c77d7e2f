#pragma once
// The unit speeds are shown in on the plot's axes and in the cursor readout.
// Computation, files and the query bar stay in metres per second.

#include <optional>
#include <string_view>

namespace vantrel {

enum class SpeedUnit { MetresPerSecond, KilometresPerHour };

// km/h per m/s.
inline constexpr long double kKmhPerMs = 3.6L;

// "m/s" or "km/h", as the settings file and the axis titles write them.
inline constexpr std::string_view SpeedUnitText(SpeedUnit unit) {
    return unit == SpeedUnit::KilometresPerHour ? "km/h" : "m/s";
}

// The unit a text names ("m/s" or "km/h", exactly); none for any other text.
inline std::optional<SpeedUnit> ParseSpeedUnit(std::string_view text) {
    if (text == "m/s") return SpeedUnit::MetresPerSecond;
    if (text == "km/h") return SpeedUnit::KilometresPerHour;
    return std::nullopt;
}

// A speed in m/s expressed in `unit`.
inline constexpr long double SpeedIn(SpeedUnit unit, long double metresPerSecond) {
    return unit == SpeedUnit::KilometresPerHour ? metresPerSecond * kKmhPerMs : metresPerSecond;
}

}  // namespace vantrel
