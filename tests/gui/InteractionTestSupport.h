#pragma once
// Helpers of the window tests of the "Graphic" page's interaction: a route
// whose every value is known by hand, the window opened and run on it, and
// the pointer moved, pressed and released over the viewer's native window at
// the pixels of world points, as the window system delivers them.

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>
#include <cmath>

#include "app/pages/GraphicPlot.h"
#include "app/pages/GraphicPage.h"
#include "app/pages/InputTablePage.h"
#include "app/pages/OutputsPage.h"
#include "app/widgets/GLSceneViewer.h"
#include "plot/Camera.h"
#include "plot/Scene.h"
#include "tests/gui/GuiTestSupport.h"

namespace itest {

// Five sections of 200 m, each from standstill to standstill with A = 1 and
// D = -1 m/s² and a limit of 10 m/s.  Section k runs from 30k s to 30k + 30 s
// and from 200k m to 200k + 200 m: it accelerates for 10 s (50 m), runs at
// 10 m/s for 10 s (100 m) and brakes for 10 s (50 m).  The run ends at 150 s
// and 1000 m.
inline void AddFiveSections(QWidget* form) {
    for (int k = 0; k < 5; ++k) guitest::AddRow(form, {"200", "1", "-1", "0", "10", "0", "0", "0", "-1", "0"});
}

using guitest::ViewerSurface;

// The window fixture on a larger window, with the pointer and the camera
// at hand.
class WindowFixture : public guitest::WindowFixture {
public:
    std::unique_ptr<guitest::TempWorkDir>& work = work_;
    guitest::ScriptedDialogs& dialogs = dialogs_;
    std::unique_ptr<vantrel::app::TForm2>& form = form_;

    void Open() { OpenWindow(OpenOptions().WithSize(QSize(1000, 700)).WithoutFitNewRoute()); }

    vantrel::app::GraphicPage* Page() const { return form->Graphic(); }
    vantrel::app::GraphicPlot& Plot() const { return *form->GraphicView(); }
    vantrel::plot::Scene& Scene() const { return Plot().Scene(); }
    vantrel::plot::Camera& Camera() const { return Plot().Camera(); }
    vantrel::plot::SceneObject* Object(const char* name) const { return Scene().FindByName(name); }

    // "Start" on the "Input table" page, then the "Graphic" page, fitted.
    void Start() {
        form->PageControl1()->setCurrentWidget(form->InputTable());
        guitest::Click(form.get(), "ButtonStart");
        ShowGraphic();
        guitest::Click(form.get(), "ButtonFit");
        QCoreApplication::processEvents();
    }
    void ShowGraphic() {
        form->PageControl1()->setCurrentWidget(form->Graphic());
        QCoreApplication::processEvents();
        QWindow* surface = ViewerSurface();
        QVERIFY(surface != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(surface));
    }

    // Looks at (x, y) from close by: `focal` 20 shows about 180 pixels a
    // world unit in this window (across and up alike), so that the plot's
    // texts are large.
    void ZoomOn(double x, double y, float focal = 20.0f) {
        Camera().SetTarget(x, y);
        Camera().SetFocalLength(focal);
        Camera().SetExaggeration(1.0);
        Plot().Repaint();
        QCoreApplication::processEvents();
    }

    // The pixel of a world point.
    QPoint PixelOf(double x, double y) const {
        const vantrel::plot::Point2 p = Camera().WorldToPixel(x, y);
        return QPoint(static_cast<int>(std::floor(p.X)), static_cast<int>(std::floor(p.Y)));
    }

    // The middle of a flat text's rectangle (it hangs down and to the right
    // from its position), in world units.
    QPointF TextMiddle(const vantrel::plot::SceneObject& text) const {
        const vantrel::plot::TextExtent e = Plot().TextMetrics().Measure(Scene().Font(text.Font()), text.Text());
        return QPointF(text.Position().X + e.Width * text.Scale().X / 2.0,
                       text.Position().Y - e.Height * text.Scale().Y / 2.0);
    }

    // The pointer, at pixels of the viewer.
    void MovePixel(QPoint p) { QTest::mouseMove(ViewerSurface(), p); }
    void PressPixel(Qt::MouseButton button, QPoint p, Qt::KeyboardModifiers mods = {}) {
        QTest::mousePress(ViewerSurface(), button, mods, p);
    }
    void ReleasePixel(Qt::MouseButton button, QPoint p, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseRelease(ViewerSurface(), button, mods, p);
    }
    // ... and at world points.
    void MoveTo(double x, double y) { MovePixel(PixelOf(x, y)); }
    // Moves there, presses and releases the left button.
    void ClickAt(double x, double y) {
        const QPoint p = PixelOf(x, y);
        MovePixel(p);
        PressPixel(Qt::LeftButton, p);
        ReleasePixel(Qt::LeftButton, p);
    }

    // Types into a query edit and presses a key there.
    void TypeAndPress(const char* edit, const QString& text, Qt::Key key = Qt::Key_Return,
                      Qt::KeyboardModifiers mods = {}) {
        QLineEdit* e = guitest::Edit(form.get(), edit);
        QVERIFY(e != nullptr);
        guitest::TypeInto(e, text);
        QTest::keyClick(e, key, mods);
    }

    QString Text(const char* name) const {
        if (auto* edit = form->findChild<QLineEdit*>(QLatin1String(name))) return edit->text();
        if (auto* label = form->findChild<QLabel*>(QLatin1String(name))) return label->text();
        qWarning("no edit or label named %s", name);
        return QStringLiteral("<none>");
    }
};

}  // namespace itest
