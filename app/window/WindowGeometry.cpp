#include "app/window/WindowGeometry.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <algorithm>

namespace vantrel::app {

QSize NewWindowSize() {
    QSize size(1280, 800);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size() * 9 / 10;
        size = size.boundedTo(room).expandedTo(QSize(kMinWindowSide, kMinWindowSide));
    }
    return size;
}

namespace {

// True when the top of a window at `frame` (its title bar, by which it can
// be moved) lies on one of the screens.
bool OnAScreen(const QRect& frame) {
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), 30));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect seen = screen->availableGeometry().intersected(titleBar);
        if (seen.width() >= std::min(100, frame.width()) && seen.height() >= 10) return true;
    }
    return false;
}

void Centre(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

}  // namespace

void WindowGeometry::Restore(QWidget& window, const IniFile& ini) {
    const std::optional<WindowSettings> kept = ReadWindowSettings(ini);
    if (kept) {
        window.resize(kept->Width, kept->Height);
        const QRect frame(kept->Left, kept->Top, kept->Width, kept->Height);
        if (OnAScreen(frame)) window.move(frame.topLeft());
        else Centre(window);
        if (kept->Maximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
    } else {
        Centre(window);
    }
    atRead_ = Of(window);
    // What the file said counts as read, whatever the window made of it.
    if (kept) atRead_ = *kept;
}

WindowSettings WindowGeometry::Of(const QWidget& window) {
    const bool maximized = window.isMaximized();
    QRect normal = maximized ? window.normalGeometry() : window.geometry();
    // A window maximized before it was ever shown normal may have none.
    if (!normal.isValid()) normal = window.geometry();
    const QPoint corner = maximized ? normal.topLeft() : window.pos();
    return WindowSettings{corner.x(), corner.y(), normal.width(), normal.height(), maximized};
}

void WindowGeometry::AddToPlan(const QWidget& window, const IniFile& base, const IniFile& disk,
                               SettingsWritePlan& plan) const {
    IniFile atRead = base;
    WriteWindowSettings(atRead, atRead_);
    IniFile wanted = base;
    WriteWindowSettings(wanted, Of(window));
    const SettingsWritePlan own = PlanSettingsWrite(base, atRead, wanted, disk);
    plan.Write.insert(plan.Write.end(), own.Write.begin(), own.Write.end());
}

}  // namespace vantrel::app
