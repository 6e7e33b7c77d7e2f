#pragma once
// Helpers of the plot-view window tests: a small route, pixels of the
// viewer's picture at world points, and wheel turns delivered the way the
// window system delivers them.

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/pages/GraphicPlot.h"
#include "app/pages/GraphicPage.h"
#include "app/widgets/GLSceneViewer.h"
#include "plot/Camera.h"
#include "tests/gui/GuiTestSupport.h"

#if VANTREL_HAVE_QPA
#include <qpa/qwindowsysteminterface.h>
#endif

namespace plottest {

// Two sections from standstill to standstill with A = 1 and D = -1 m/s²:
// T0 200 m at up to 10 m/s (0 to 30 s), T1 450 m at up to 15 m/s (30 to
// 75 s).  T0 runs at 10 m/s from 10 to 20 s, T1 at 15 m/s from 45 to 60 s.
inline void AddTwoSections(QWidget* form) {
    guitest::AddRow(form, {"200", "1", "-1", "0", "10", "0", "0", "0", "-1", "0"});
    guitest::AddRow(form, {"450", "1", "-1", "0", "15", "0", "0", "0", "-1", "0"});
}

struct Rgb {
    int R, G, B;
};

inline Rgb PixelAt(const vantrel::app::ViewerPicture& picture, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width) +
                           static_cast<std::size_t>(x)) * 4;
    return Rgb{picture.Bgra[i + 2], picture.Bgra[i + 1], picture.Bgra[i]};
}

inline bool Near(Rgb a, Rgb b, int tolerance = 2) {
    return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance && std::abs(a.B - b.B) <= tolerance;
}

inline bool IsWhite(Rgb c) { return c.R == 255 && c.G == 255 && c.B == 255; }

// A colour component as an 8-bit framebuffer holds it.
inline int Byte(float c) { return static_cast<int>(std::lround(c * 255.0f)); }
inline Rgb Expected(const vantrel::ColorComponents& c) { return Rgb{Byte(c[0]), Byte(c[1]), Byte(c[2])}; }

inline const char* Describe(Rgb c) {
    static char text[64];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", c.R, c.G, c.B);
    return text;
}

// The pixel (column, row) that holds a world point.
inline QPoint PixelOf(const vantrel::plot::Camera& camera, double x, double y) {
    const vantrel::plot::Point2 p = camera.WorldToPixel(x, y);
    return QPoint(static_cast<int>(std::floor(p.X)), static_cast<int>(std::floor(p.Y)));
}

inline bool Inside(const vantrel::app::ViewerPicture& picture, QPoint p) {
    return p.x() >= 0 && p.y() >= 0 && p.x() < picture.Width && p.y() < picture.Height;
}

using guitest::ViewerSurface;

#if VANTREL_HAVE_QPA
// One wheel turn over the middle of `over`, given to the window system's
// input queue as a device would give it: Qt finds the widget under the
// pointer and passes the turn on to its parents while nobody takes it.
inline void TurnWheel(QWidget* over, int delta) {
    QWidget* top = over->window();
    const QPoint middle = over->rect().center();
    const QPoint local = over->mapTo(top, middle);
    const QPoint global = over->mapToGlobal(middle);
    QWindowSystemInterface::handleWheelEvent(top->windowHandle(), QPointF(local), QPointF(global), QPoint(),
                                             QPoint(0, delta));
    QWindowSystemInterface::flushWindowSystemEvents();
}

// The same over the viewer's own native window.
inline void TurnWheelOnSurface(QWindow* surface, int delta) {
    const QPoint middle(surface->width() / 2, surface->height() / 2);
    QWindowSystemInterface::handleWheelEvent(surface, QPointF(middle), QPointF(surface->mapToGlobal(middle)), QPoint(),
                                             QPoint(0, delta));
    QWindowSystemInterface::flushWindowSystemEvents();
}
#endif

}  // namespace plottest
