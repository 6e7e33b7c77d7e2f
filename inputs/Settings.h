#pragma once
// The options that persist in the settings file: typical parameters, title,
// step, the two plot fonts, the plot scale, the curve colours and the plot mode.

#include <string>

#include "common/Appearance.h"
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

// Position of the scale up-down from the "Scale" text: the integer held to
// 1..100; a text that is not an integer gives 1.
int ScalePosition(const std::string& scaleText);

// The settings file of an executable: its path with the extension ".ini".
std::string SettingsPathFor(const std::string& executablePath);

}  // namespace vantrel
