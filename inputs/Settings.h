#pragma once
// The options that persist in the settings file: typical parameters, title,
// step, the two plot fonts, the plot scale, the curve colours and the plot mode.

#include <optional>
#include <string>

#include "common/Appearance.h"
#include "common/ChartLayout.h"
#include "common/Units.h"
#include "inputs/IniFile.h"

namespace vantrel {

struct SettingsValues {
    // Section "Generic": texts of the Options page's edits.
    std::string Acceleration = "1";   // EditgenericAcceleration
    std::string Deceleration = "-1";  // EditGenericDeceleration
    std::string InitChainage = "0";
    std::string Visibility = "-1";
    std::string ReactionTime = "0";
    std::string Title;
    std::string Step = "1";
    // Section "Font".
    FontSettings Font;                                         // plot texts
    std::string Scale = "1";                                   // text of EditScale
    FontSettings TitleFont{"Tahoma", 1, 128, 14, 0};           // plot title
    // Section "Colors".
    ColorComponents TimeSpeedColor{0.0f, 0.0f, 0.0f, 1.0f};
    ColorComponents SpaceSpeedColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Section "Plot".
    bool Compressed = false;

    // Colours compare by value: a component of -0 equals one of +0.
    bool operator==(const SettingsValues&) const = default;
};

// Reads every key; a missing or unparsable key takes its value from
// `defaults` (the controls' and fonts' current state).  Floats are read with
// `separator`.
SettingsValues ReadSettings(const IniFile& ini, const SettingsValues& defaults, char separator);

// Writes every key in the order Generic, Font, Colors, Plot; other keys of the
// file stay.  Floats are written in the 15-digit general format with `separator`.
void WriteSettings(IniFile& ini, const SettingsValues& values, char separator);

// The chart's options, in section "Plot" beside "Compressed": fit the view to
// a new route, the grid, the speed limit line, the unit of shown speeds.
struct ChartSettings {
    bool FitNewRoute = true;                    // "FitNewRoute", 1/0
    bool Grid = true;                           // "Grid", 1/0
    bool Limit = true;                          // "Limit", 1/0
    SpeedUnit Unit = SpeedUnit::MetresPerSecond;  // "SpeedUnit", "m/s" or "km/h"
    bool operator==(const ChartSettings&) const = default;
};

// Reads the chart's keys; a missing key, a switch that is not an integer or
// a unit other than "m/s" and "km/h" takes its value from `defaults`.  A
// switch is on for any integer other than 0, like "Compressed".
ChartSettings ReadChartSettings(const IniFile& ini, const ChartSettings& defaults);

// Writes the chart's keys into section "Plot" in the order FitNewRoute,
// Grid, Limit, SpeedUnit; other keys stay.
void WriteChartSettings(IniFile& ini, const ChartSettings& values);

// The chart's layout, in section "Plot": "ChartLayout", "TwoPanels" or
// "OneView"; a missing key or any other text takes `fallback`.
ChartLayout ReadChartLayout(const IniFile& ini, ChartLayout fallback);
// Writes "ChartLayout" into section "Plot"; other keys stay.
void WriteChartLayout(IniFile& ini, ChartLayout layout);

// A dynamics run's curve drawn by regime, in section "Plot": "RegimeColours",
// 1 or 0 (any integer other than 0 is on); a missing or unparsable key takes
// `fallback`.
bool ReadRegimeColours(const IniFile& ini, bool fallback);
void WriteRegimeColours(IniFile& ini, bool on);

// The window's place on the screen, in section "Window": the frame's top
// left corner, the size of its client area (of the normal, not maximized,
// window) and whether it was maximized.
struct WindowSettings {
    int Left = 0;         // "Left"
    int Top = 0;          // "Top"
    int Width = 0;        // "Width"
    int Height = 0;       // "Height"
    bool Maximized = false;  // "Maximized", 1/0
    bool operator==(const WindowSettings&) const = default;
};

// The smallest and largest client sizes read back; a size outside them is
// no size (the window opens at its new size instead).
inline constexpr int kMinWindowSide = 200;
inline constexpr int kMaxWindowSide = 32767;

// The window's keys when all of Left, Top, Width and Height are integers and
// the size is between kMinWindowSide and kMaxWindowSide; std::nullopt
// otherwise.  A missing or unparsable "Maximized" is 0.
std::optional<WindowSettings> ReadWindowSettings(const IniFile& ini);

// Writes the window's keys into section "Window" in the order Left, Top,
// Width, Height, Maximized; other keys stay.
void WriteWindowSettings(IniFile& ini, const WindowSettings& values);

// Position of the scale up-down from the "Scale" text: the integer held to
// 1..100; a text that is not an integer gives 1.
int ScalePosition(const std::string& scaleText);

// The settings file of an executable: its path with the extension ".ini".
std::string SettingsPathFor(const std::string& executablePath);

}  // namespace vantrel
