#pragma once
// The "Options" page's behaviour: the settings file (read into the page and
// the workspace's appearance at start, written back at close), the typical
// parameters ("Update" copies the initial chainage into the route), the
// title, the fonts, the scale and the curve colours.  It keeps the options
// the other pages read (plot mode, step, typical parameters) in the
// workspace.  It binds the page's own controls; the window's handlers of
// the same names call these operations, which throw on failure.

#include <QObject>
#include <QString>

#include "common/Appearance.h"
#include "inputs/IniFile.h"
#include "inputs/Settings.h"
#include "inputs/SettingsMerge.h"
#include "plot/PlotStyle.h"
#include "plot/Scene.h"

class QLabel;

namespace vantrel::app {

class HandlerGuard;
class OptionsPage;
class PageBinder;
class Workspace;

// The colour's name: "clBlack", "clMaroon", ... or "$" and eight hex digits.
QString ColorName(long long color);
// "Name Size ColourName", as the font labels show it.
QString FontCaption(const FontSettings& font);
// Sets the label's caption to the font's description and its style to the
// font's style bits.
void ShowFontOnLabel(QLabel* label, const FontSettings& font);

class OptionsPresenter : public QObject {
public:
    OptionsPresenter(OptionsPage& page, Workspace& workspace, const HandlerGuard& guard, char separator);

    // ---- The settings file.
    // Reads the file into the page's edits (their change handlers run), the
    // fonts, the scale, the colours, the plot mode and the title.  A missing
    // file gives the defaults silently; an unreadable one is reported and
    // the defaults are used.
    void LoadSettings(const QString& path);
    // What the close writes: the keys that differ from the file when nobody
    // else wrote it since this window read it, otherwise only the keys this
    // window changed, merged into the file as it is now (SettingsMerge.h).
    // Throws FileReadError when the file on disk cannot be read.
    struct SettingsSave {
        IniFile Disk;
        SettingsWritePlan Plan;
    };
    SettingsSave PrepareSaveSettings(const QString& path) const;
    // The settings file as this window read it (or last wrote it).
    const IniFile& SettingsRead() const { return settingsRead_; }
    // The question asked when another window changed keys this window
    // changed too (the plan's conflicts).
    static QString ConflictQuestion(const QString& path, const SettingsWritePlan& plan);
    // Writes the plan's keys into the file as it was read for the plan; other
    // keys of the file stay.  Nothing when there are none.  Throws FileError
    // (the file is then left as it was).
    void SaveSettings(const QString& path, const SettingsSave& save);
    SettingsValues CurrentValues() const;
    // Every key this window keeps in the settings file, written into `ini`.
    void WriteSettingsInto(IniFile& ini) const;
    // The chart's options as the page shows them ([Plot] FitNewRoute, Grid,
    // Limit, SpeedUnit), and shown on the page.
    ChartSettings CurrentChart() const;
    void ShowChart(const ChartSettings& chart);
    // "Chart layout:" as the page shows it ([Plot] ChartLayout).
    ChartLayout CurrentLayout() const;

    // ---- The page's operations.
    // "Update": checks the five typical values; all numbers: the route's
    // initial chainage := the chainage.  Otherwise "Conversion Error".
    // Returns true when the values were numbers (false also without a route).
    bool ApplyTypicalParameters();
    // The scale edit changed: the plot scale, and the plot redrawn when a
    // route with sections exists.  Throws ConversionError.
    void ScaleChanged();
    void TitleChanged();
    // "Select font" and "Select font title": the dialog starts on the last
    // font chosen with either button; the choice goes into the plot or the
    // title font.
    void ChooseFont(plot::FontSlot slot);
    // "Update colors": the curves take the colours at the next redraw; the
    // edits keep their texts.
    void UpdateColors();

private:
    void Bind(const PageBinder& binder);
    // The options the other pages read, from the page's controls.
    void SyncOptions();

    OptionsPage& page_;
    Workspace& workspace_;
    const HandlerGuard& guard_;
    char separator_;
    // The font dialog's own font: the last one chosen, Tahoma 8 pt at first.
    FontSettings fontDialogFont_{"Tahoma", 1, 0, 8, 0};
    // The settings file as this window read or last wrote it, and with this
    // window's keys written into it right after reading.
    IniFile settingsRead_;
    IniFile settingsAtRead_;
};

}  // namespace vantrel::app
