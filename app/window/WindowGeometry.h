#pragma once
// The main window's size and position: kept in the settings file
// ("[Window]": Left, Top, Width, Height, Maximized) and restored at the next
// start; a new window (none kept) opens centred at a size that shows the
// plot readably.

#include <QSize>
#include <QWidget>

#include "inputs/IniFile.h"
#include "inputs/Settings.h"
#include "inputs/SettingsMerge.h"

namespace vantrel::app {

// The size of a new window: 1280 x 800, held to nine tenths of the primary
// screen's free area (and at least kMinWindowSide on each side).
QSize NewWindowSize();

class WindowGeometry {
public:
    // Places `window` (not shown yet) as `ini` keeps it: its size, its
    // position when the window's title bar would lie on a screen, maximized
    // when it was.  Without kept keys, it keeps the size it has, centred on
    // the primary screen.
    void Restore(QWidget& window, const IniFile& ini);

    // The window's place now (the normal geometry of a maximized window).
    static WindowSettings Of(const QWidget& window);

    // Adds the window's keys to what closing writes: each key that differs
    // from the file (alone in the folder) or that this window changed since
    // it read the file (after another window wrote it).  Two windows'
    // places are no conflict: the window closed last keeps its own.
    void AddToPlan(const QWidget& window, const IniFile& base, const IniFile& disk, SettingsWritePlan& plan) const;

private:
    WindowSettings atRead_;
};

}  // namespace vantrel::app
