/*
 * Maps the program's settings to and from the keys of an ini file. Each reader starts from values
 * its caller passes in and falls back to them key by key, so a missing or unreadable entry costs
 * only that entry; the window's place is the exception and is read whole or not at all. Readers
 * and writers come in pairs that must agree on section, key and text form, and for the colour
 * numbers on the decimal separator too. Several pairs share the "Plot" section, each touching its
 * own keys only.
 */
#include "inputs/Settings.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <optional>

#include "numtext/NumberText.h"

namespace vantrel {
namespace {

constexpr const char* kGeneric = "Generic";
constexpr const char* kFont = "Font";
constexpr const char* kColors = "Colors";
constexpr const char* kPlot = "Plot";
constexpr const char* kWindow = "Window";

// The fallback stands in only for a key that Read does not find; a text that is found is returned
// unchecked, whatever it holds.
std::string ReadText(const IniFile& ini, const char* section, const char* key, const std::string& fallback) {
    auto text = ini.Read(section, key);
    return text ? *text : fallback;
}

// A missing key and a text ParseIniInteger refuses end the same way, in the fallback, so callers
// cannot tell the two apart.
long long ReadInteger(const IniFile& ini, const char* section, const char* key, long long fallback) {
    auto text = ini.Read(section, key);
    if (!text) return fallback;
    auto value = ParseIniInteger(*text);
    return value ? *value : fallback;
}

int ReadInt(const IniFile& ini, const char* section, const char* key, int fallback) {
    // ParseIniInteger keeps to 32 bits, so the value fits.
    return static_cast<int>(ReadInteger(ini, section, key, fallback));
}

float ReadFloat(const IniFile& ini, const char* section, const char* key, float fallback, char separator) {
    auto text = ini.Read(section, key);
    long double value;
    // The order matters: the text is dereferenced only once it is known to exist, and `value`,
    // which starts uninitialised, is read only after TryParse has succeeded.
    if (!text || !numtext::TryParse(*text, separator, value)) return fallback;
    // A number beyond single precision cannot be held: it counts as unparsable.
    if (std::fabs(value) > static_cast<long double>(FLT_MAX)) return fallback;
    return static_cast<float>(value);
}

// Both fonts live in one section and differ by the suffix on their keys: with "2" the name is read
// from "Name2", with "" from "Name". Each field falls back on its own, so a font may mix stored
// and default parts.
FontSettings ReadFont(const IniFile& ini, const char* suffix, const FontSettings& fallback) {
    auto key = [suffix](const char* base) { return std::string(base) + suffix; };
    FontSettings font;
    font.Name = ReadText(ini, kFont, key("Name").c_str(), fallback.Name);
    // A character set is one byte; any other number keeps the current one.
    font.CharSet = ReadInt(ini, kFont, key("CharSet").c_str(), fallback.CharSet);
    if (font.CharSet < 0 || font.CharSet > 255) font.CharSet = fallback.CharSet;
    font.Color = ReadInteger(ini, kFont, key("Color").c_str(), fallback.Color);
    font.Size = ReadInt(ini, kFont, key("Size").c_str(), fallback.Size);
    font.Style = ReadInt(ini, kFont, key("Style").c_str(), fallback.Style);
    return font;
}

// Component i has the key prefix + i, so "CTS" gives "CTS0", "CTS1" and so on. A bad component
// takes the fallback's component of the same index while the others keep their stored values.
ColorComponents ReadColor(const IniFile& ini, const char* prefix, const ColorComponents& fallback,
                          char separator) {
    ColorComponents color;
    for (std::size_t i = 0; i < color.size(); ++i) {
        std::string key = prefix + std::to_string(i);
        color[i] = ReadFloat(ini, kColors, key.c_str(), fallback[i], separator);
    }
    return color;
}

void WriteFont(IniFile& ini, const char* suffix, const FontSettings& font) {
    auto key = [suffix](const char* base) { return std::string(base) + suffix; };
    ini.Write(kFont, key("Name"), font.Name);
    ini.Write(kFont, key("CharSet"), std::to_string(font.CharSet));
    ini.Write(kFont, key("Color"), std::to_string(font.Color));
    ini.Write(kFont, key("Size"), std::to_string(font.Size));
    ini.Write(kFont, key("Style"), std::to_string(font.Style));
}

// Fifteen digits are more than the nine a float needs to come back unchanged; 0.1f, for one, is
// written as 0.100000001490116. The separator has to be the one ReadColor is later given, since
// the file does not record it.
void WriteColor(IniFile& ini, const char* prefix, const ColorComponents& color, char separator) {
    for (std::size_t i = 0; i < color.size(); ++i)
        ini.Write(kColors, prefix + std::to_string(i),
                  numtext::FormatGeneral(static_cast<long double>(color[i]), 15, separator));
}

}  // namespace

// The "Generic" values and Scale stay texts here, even those that look like numbers, so an entry
// that is not a number passes through to whoever parses it. Only the fonts' numbers, the colours
// and the flag are converted.
SettingsValues ReadSettings(const IniFile& ini, const SettingsValues& defaults, char separator) {
    SettingsValues v;
    v.Acceleration = ReadText(ini, kGeneric, "Acceleration", defaults.Acceleration);
    v.Deceleration = ReadText(ini, kGeneric, "Deceleration", defaults.Deceleration);
    v.InitChainage = ReadText(ini, kGeneric, "InitChainage", defaults.InitChainage);
    v.Visibility = ReadText(ini, kGeneric, "Visibility", defaults.Visibility);
    v.ReactionTime = ReadText(ini, kGeneric, "ReactionTime", defaults.ReactionTime);
    v.Title = ReadText(ini, kGeneric, "Title", defaults.Title);
    v.Step = ReadText(ini, kGeneric, "Step", defaults.Step);

    v.Font = ReadFont(ini, "", defaults.Font);
    // Scale has no suffixed twin: it is stored once, beside the keys of both fonts.
    v.Scale = ReadText(ini, kFont, "Scale", defaults.Scale);
    v.TitleFont = ReadFont(ini, "2", defaults.TitleFont);

    v.TimeSpeedColor = ReadColor(ini, "CTS", defaults.TimeSpeedColor, separator);
    v.SpaceSpeedColor = ReadColor(ini, "CSS", defaults.SpaceSpeedColor, separator);

    // The default goes in as 1 or 0 so that one integer read covers every case: any stored number
    // but 0 means true, and text that is no integer keeps the default.
    v.Compressed = ReadInteger(ini, kPlot, "Compressed", defaults.Compressed ? 1 : 0) != 0;
    return v;
}

void WriteSettings(IniFile& ini, const SettingsValues& values, char separator) {
    ini.Write(kGeneric, "Acceleration", values.Acceleration);
    ini.Write(kGeneric, "Deceleration", values.Deceleration);
    ini.Write(kGeneric, "InitChainage", values.InitChainage);
    ini.Write(kGeneric, "Visibility", values.Visibility);
    ini.Write(kGeneric, "ReactionTime", values.ReactionTime);
    ini.Write(kGeneric, "Title", values.Title);
    ini.Write(kGeneric, "Step", values.Step);

    WriteFont(ini, "", values.Font);
    ini.Write(kFont, "Scale", values.Scale);
    WriteFont(ini, "2", values.TitleFont);

    WriteColor(ini, "CTS", values.TimeSpeedColor, separator);
    WriteColor(ini, "CSS", values.SpaceSpeedColor, separator);

    ini.Write(kPlot, "Compressed", values.Compressed ? "1" : "0");
}

ChartSettings ReadChartSettings(const IniFile& ini, const ChartSettings& defaults) {
    ChartSettings v;
    v.FitNewRoute = ReadInteger(ini, kPlot, "FitNewRoute", defaults.FitNewRoute ? 1 : 0) != 0;
    v.Grid = ReadInteger(ini, kPlot, "Grid", defaults.Grid ? 1 : 0) != 0;
    v.Limit = ReadInteger(ini, kPlot, "Limit", defaults.Limit ? 1 : 0) != 0;
    const auto unit = ini.Read(kPlot, "SpeedUnit");
    // An absent key and a unit name ParseSpeedUnit does not know both give nullopt, and so the
    // default unit on the next line.
    const std::optional<SpeedUnit> parsed = unit ? ParseSpeedUnit(*unit) : std::nullopt;
    v.Unit = parsed ? *parsed : defaults.Unit;
    return v;
}

void WriteChartSettings(IniFile& ini, const ChartSettings& values) {
    ini.Write(kPlot, "FitNewRoute", values.FitNewRoute ? "1" : "0");
    ini.Write(kPlot, "Grid", values.Grid ? "1" : "0");
    ini.Write(kPlot, "Limit", values.Limit ? "1" : "0");
    // The unit is stored as text, which must be one ParseSpeedUnit accepts, or the next read
    // silently returns to the default.
    ini.Write(kPlot, "SpeedUnit", std::string(SpeedUnitText(values.Unit)));
}

ChartLayout ReadChartLayout(const IniFile& ini, ChartLayout fallback) {
    const auto text = ini.Read(kPlot, "ChartLayout");
    const std::optional<ChartLayout> parsed = text ? ParseChartLayout(*text) : std::nullopt;
    return parsed ? *parsed : fallback;
}

void WriteChartLayout(IniFile& ini, ChartLayout layout) {
    ini.Write(kPlot, "ChartLayout", std::string(ChartLayoutText(layout)));
}

bool ReadRegimeColours(const IniFile& ini, bool fallback) {
    return ReadInteger(ini, kPlot, "RegimeColours", fallback ? 1 : 0) != 0;
}

void WriteRegimeColours(IniFile& ini, bool on) { ini.Write(kPlot, "RegimeColours", on ? "1" : "0"); }

// There is no fallback here: nullopt tells the caller that no usable place is stored. Half a
// rectangle would be meaningless, so one missing or unparsable side discards the other three.
std::optional<WindowSettings> ReadWindowSettings(const IniFile& ini) {
    const auto integer = [&ini](const char* key) -> std::optional<int> {
        const auto text = ini.Read(kWindow, key);
        if (!text) return std::nullopt;
        const auto value = ParseIniInteger(*text);
        if (!value) return std::nullopt;
        return static_cast<int>(*value);
    };
    const auto left = integer("Left");
    const auto top = integer("Top");
    const auto width = integer("Width");
    const auto height = integer("Height");
    if (!left || !top || !width || !height) return std::nullopt;
    // Both limits are themselves allowed. Only the sizes are tested; Left and Top are taken at any
    // value, negative ones included.
    const auto fits = [](int side) { return side >= kMinWindowSide && side <= kMaxWindowSide; };
    if (!fits(*width) || !fits(*height)) return std::nullopt;
    const auto maximized = integer("Maximized");
    // Maximized is optional, unlike the four numbers above: when missing or unparsable it counts
    // as 0, a window that is not maximized.
    return WindowSettings{*left, *top, *width, *height, maximized.value_or(0) != 0};
}

void WriteWindowSettings(IniFile& ini, const WindowSettings& values) {
    ini.Write(kWindow, "Left", std::to_string(values.Left));
    ini.Write(kWindow, "Top", std::to_string(values.Top));
    ini.Write(kWindow, "Width", std::to_string(values.Width));
    ini.Write(kWindow, "Height", std::to_string(values.Height));
    ini.Write(kWindow, "Maximized", values.Maximized ? "1" : "0");
}

// Brings the scale text into 1 to 100: "250" gives 100, "0" gives 1, and a text that is no integer
// gives 1 as well. The limits are applied before the cast, so the result always fits an int.
int ScalePosition(const std::string& scaleText) {
    auto value = ParseIniInteger(scaleText);
    if (!value) return 1;
    if (*value < 1) return 1;
    if (*value > 100) return 100;
    return static_cast<int>(*value);
}

// Only the last extension is replaced, and one is added when there is none: "dir/app.exe" and
// "dir/app" both give "dir/app.ini". The folder stays the executable's, whatever the working
// directory is.
std::string SettingsPathFor(const std::string& executablePath) {
    std::filesystem::path path(executablePath);
    path.replace_extension(".ini");
    return path.string();
}

}  // namespace vantrel
