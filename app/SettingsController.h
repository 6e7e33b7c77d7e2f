#pragma once
// The settings file and the typical parameters: reads the file into the
// "Options" page and the plot state at start, writes them back at close, and
// copies the initial chainage into the route.

#include <QString>

#include "common/Appearance.h"
#include "engine/Route.h"
#include "inputs/Settings.h"
#include "plot/PlotStyle.h"

class QLabel;

namespace vantrel::app {

class IDialogs;
class OptionsPage;

// The settings file: the executable's path with ".ini"; for an installed
// executable (see IsInstalledExecutable), or when the executable's folder
// cannot be written, "vantrel.ini" in the user's configuration folder
// (created if missing).
QString DefaultSettingsPath();

// The colour's name: "clBlack", "clMaroon", ... or "$" and eight hex digits.
QString ColorName(long long color);
// "Name Size ColourName", as the font labels show it.
QString FontCaption(const FontSettings& font);
// Sets the label's caption to the font's description and its style to the
// font's style bits.
void ShowFontOnLabel(QLabel* label, const FontSettings& font);

class SettingsController {
public:
    SettingsController(OptionsPage& page, plot::PlotAppearance& plot, IDialogs& dialogs, char separator)
        : page_(page), plot_(plot), dialogs_(dialogs), separator_(separator) {}

    // Reads the file into the page's edits (their change handlers run), the
    // fonts, the scale, the colours, the plot mode and the title.  A missing
    // file gives the defaults silently; an unreadable one is reported and
    // the defaults are used.
    void LoadSettings(const QString& path);
    // Writes every key; other keys of the file stay.  Throws FileError or
    // FileReadError (the file is then left as it was).
    void SaveSettings(const QString& path) const;
    // Checks the five typical values; all numbers: the route's initial
    // chainage := the chainage.  Otherwise "Conversion Error".  Returns true
    // when the values were numbers.
    bool ApplyTypicalParameters(Ttratte& route) const;

    SettingsValues CurrentValues() const;

private:
    OptionsPage& page_;
    plot::PlotAppearance& plot_;
    IDialogs& dialogs_;
    char separator_;
};

}  // namespace vantrel::app
