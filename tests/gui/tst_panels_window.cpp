// The chart's two panels in the real window: one view draws the picture of
// the single camera; on the example route with the default settings each
// diagram fills the viewer's width in its own panel, the cursor readout
// follows the pointer in either panel with its crosshair in both, the
// one-axis zoom acts on the panel under the pointer, and the layout follows
// the Options page.

#include <QRadioButton>
#include <QtTest>
#include <cmath>

#include "app/pages/OptionsPage.h"
#include "interaction/CursorReadout.h"
#include "plot/Chart.h"
#include "plot/ChartPanels.h"
#include "plot/LineProfile.h"
#include "tests/gui/InteractionTestSupport.h"
#include "tests/gui/PlotTestSupport.h"

using namespace guitest;
using plottest::PixelAt;
using plottest::Rgb;
using vantrel::app::ViewerPicture;
namespace plot = vantrel::plot;

namespace {

const QString kExample = QStringLiteral(VANTREL_SOURCE_DIR "/examples/suburban-route.txt");

// Pixels of the crosshair's colour in the rows [from, to) of a picture.
int CrosshairPixels(const ViewerPicture& picture, int from, int to) {
    const Rgb want{plot::ColorByte(vantrel::interaction::kCrosshairColor[0]),
                   plot::ColorByte(vantrel::interaction::kCrosshairColor[1]),
                   plot::ColorByte(vantrel::interaction::kCrosshairColor[2])};
    int n = 0;
    for (int y = std::max(0, from); y < std::min(picture.Height, to); ++y)
        for (int x = 0; x < picture.Width; ++x) {
            const Rgb c = PixelAt(picture, x, y);
            if (c.R == want.R && c.G == want.G && c.B == want.B) ++n;
        }
    return n;
}

bool SameCamera(const plot::Camera& a, const plot::Camera& b) {
    return a.TargetX() == b.TargetX() && a.TargetY() == b.TargetY() && a.FocalLength() == b.FocalLength() &&
           a.Exaggeration() == b.Exaggeration();
}

}  // namespace

class PanelsWindowTest : public QObject {
    Q_OBJECT

private:
    itest::WindowFixture w_;

    vantrel::app::TForm2& Form() { return *w_.form; }
    vantrel::app::GraphicPlot& Plot() { return w_.Plot(); }
    plot::ChartPanels& Panels() { return Plot().Panels(); }
    vantrel::app::GLSceneViewer* Viewer() { return Form().Graphic()->Viewer(); }
    QString Readout() { return Form().Graphic()->CursorReadout()->text(); }

    void StartExample() {
        Form().LoadInputs(kExample);
        Form().PageControl1()->setCurrentWidget(Form().InputTable());
        Click(w_.form.get(), "ButtonStart");
        QVERIFY2(w_.dialogs.shown.empty(), qPrintable(w_.dialogs.Messages().join(';')));
        w_.ShowGraphic();
        QCoreApplication::processEvents();
    }
    void OpenTwoPanels() {
        w_.OpenWindow(itest::WindowFixture::OpenOptions().WithSize(QSize(1000, 700)).WithLayout("TwoPanels"));
    }
    // A viewer pixel of a world point seen by `panel`.
    QPoint PixelIn(int panel, double x, double y) {
        const plot::Point2 p = Panels().PanelCamera(panel).WorldToPixel(x, y);
        const plot::Point2 v = Panels().ToViewer(panel, p.X, p.Y);
        return QPoint(static_cast<int>(std::floor(v.X)), static_cast<int>(std::floor(v.Y)));
    }

#if VANTREL_HAVE_QPA
    void TurnWheelAt(QPoint p, int delta, Qt::KeyboardModifiers modifiers) {
        QWindow* surface = ViewerSurface();
        QWindowSystemInterface::handleWheelEvent(surface, QPointF(p), QPointF(surface->mapToGlobal(p)), QPoint(),
                                                 QPoint(0, delta), modifiers);
        QWindowSystemInterface::flushWindowSystemEvents();
    }
#endif

private slots:
    void initTestCase() { QCursor::setPos(0, 0); }
    void init() { w_.work = std::make_unique<TempWorkDir>(); }
    void cleanup() {
        w_.form.reset();
        w_.work.reset();
    }

    // ChartLayout=OneView with FitNewRoute=0, Grid=0, Limit=0: the camera
    // is the one camera's, untouched by the run, and the viewer draws
    // through its panel exactly the picture it draws through the camera
    // alone.
    void oneViewDrawsThePictureOfTheSingleCamera() {
        w_.OpenWindow(itest::WindowFixture::OpenOptions()
                          .WithSize(QSize(1000, 700))
                          .WithLayout("OneView")
                          .WithPlotKey("FitNewRoute", "0")
                          .WithPlotKey("Grid", "0")
                          .WithPlotKey("Limit", "0"));
        QVERIFY(Form().Options()->RadioButtonOneView()->isChecked());
        StartExample();
        QCOMPARE(Panels().Count(), 1);
        plot::Camera start;
        QVERIFY(SameCamera(w_.Camera(), start));
        QCOMPARE(w_.Camera().ViewportWidth(), Viewer()->width());
        QCOMPARE(w_.Camera().ViewportHeight(), Viewer()->height());
        const ViewerPicture panels = Plot().TakeSnapshot();
        // The same viewer drawing the same scene through the camera alone.
        Viewer()->SetPanels(nullptr);
        Viewer()->SetCamera(&w_.Camera());
        const ViewerPicture single = Plot().TakeSnapshot();
        Viewer()->SetCamera(nullptr);
        QCOMPARE(panels.Width, single.Width);
        QCOMPARE(panels.Height, single.Height);
        QVERIFY(panels.Bgra == single.Bgra);
        // Not a white picture that any two views share.
        int ink = 0;
        for (int y = 0; y < panels.Height; y += 2)
            for (int x = 0; x < panels.Width; x += 2) {
                const Rgb c = PixelAt(panels, x, y);
                if (c.R + c.G + c.B < 3 * 200) ++ink;
            }
        QVERIFY(ink > 100);
    }

    // The default layout on the example route: each diagram from its left
    // margin to the viewer's right edge in its own half of the viewer.
    void twoPanelsFillTheWidthOnTheExampleRoute() {
        OpenTwoPanels();
        QVERIFY(Form().Options()->RadioButtonTwoPanels()->isChecked());
        StartExample();
        QCOMPARE(Panels().Count(), 2);
        const plot::ChartGeometry& g = Plot().Geometry();
        QVERIFY(g.HasRun && g.HasDistances);
        const int width = Viewer()->width();
        const int half = Viewer()->height() / 2;
        const QPoint timeEnd = PixelIn(plot::ChartPanels::kLower, static_cast<double>(g.RunTimeLast), 0.0);
        const QPoint timeStart = PixelIn(plot::ChartPanels::kLower, 0.0, 0.0);
        const QPoint routeEnd =
            PixelIn(plot::ChartPanels::kUpper, static_cast<double>(g.DistanceX(g.RouteLast)), static_cast<double>(g.Base));
        QVERIFY2(timeEnd.x() > width * 9 / 10 && timeEnd.x() < width, qPrintable(QString::number(timeEnd.x())));
        QVERIFY(timeStart.x() < width / 10);
        QVERIFY2(routeEnd.x() > width * 9 / 10 && routeEnd.x() < width, qPrintable(QString::number(routeEnd.x())));
        // Each diagram's zero line in its own half.
        QVERIFY(timeStart.y() > half && timeStart.y() < Viewer()->height());
        QVERIFY(routeEnd.y() > 0 && routeEnd.y() < half);
    }

    // The pointer across the speed/time panel: the readout at the time under
    // it, the crosshair in both panels; over the speed/distance panel the
    // readout at the distance under it.
    void theReadoutFollowsThePointerInBothPanels() {
        OpenTwoPanels();
        StartExample();
        const plot::ChartGeometry& g = Plot().Geometry();
        const plot::Camera& lower = Panels().PanelCamera(plot::ChartPanels::kLower);
        const int half = Viewer()->height() / 2;
        for (const double share : {0.1, 0.5, 0.9}) {
            const double t = share * static_cast<double>(g.RunTimeLast);
            const QPoint p = PixelIn(plot::ChartPanels::kLower, t, 1.0);
            w_.MovePixel(p);
            QCoreApplication::processEvents();
            const vantrel::interaction::CursorReadout& r = Plot().Cursor();
            QVERIFY2(r.Shown, qPrintable(QString::number(share)));
            QCOMPARE(r.Diagram, vantrel::interaction::ReadoutDiagram::TimeSpeed);
            // The time of the pixel's column, to the readout's 2 decimals.
            const double column = lower.PixelToWorld(p.x(), p.y() - half).X;
            QVERIFY2(std::fabs(static_cast<double>(r.Time) - column) <= 0.005 + 1e-9,
                     qPrintable(QString::number(static_cast<double>(r.Time)) + " " + QString::number(column)));
            QVERIFY(Readout().startsWith(QStringLiteral("t = ")));
            // The typed time gives the distance the readout shows.
            const vantrel::PointAnswer at = Form().Run()->FindByTime(r.Time);
            QVERIFY(at.Found);
            QCOMPARE(static_cast<double>(r.Distance), static_cast<double>(at.Value));
            const ViewerPicture picture = Plot().TakeSnapshot();
            QVERIFY(CrosshairPixels(picture, 0, half) > 20);
            QVERIFY(CrosshairPixels(picture, half, picture.Height) > 20);
        }
        const plot::Camera& upper = Panels().PanelCamera(plot::ChartPanels::kUpper);
        const double s = 0.4 * static_cast<double>(g.RouteLast);
        const QPoint p = PixelIn(plot::ChartPanels::kUpper, static_cast<double>(g.DistanceX(s)), static_cast<double>(g.Base) + 1.0);
        w_.MovePixel(p);
        QCoreApplication::processEvents();
        const vantrel::interaction::CursorReadout& r = Plot().Cursor();
        QVERIFY(r.Shown);
        QCOMPARE(r.Diagram, vantrel::interaction::ReadoutDiagram::SpaceSpeed);
        QVERIFY(std::fabs(static_cast<double>(r.Distance) - upper.PixelToWorld(p.x(), p.y()).X) <= 0.05 + 1e-9);
    }

#if VANTREL_HAVE_QPA
    // Ctrl+wheel over the lower panel stretches its speeds alone; Shift+wheel
    // over the upper one widens its distances alone.
    void theOneAxisZoomActsOnThePanelUnderThePointer() {
        OpenTwoPanels();
        StartExample();
        const plot::Camera upperBefore = Panels().PanelCamera(plot::ChartPanels::kUpper);
        const plot::Camera lowerBefore = Panels().PanelCamera(plot::ChartPanels::kLower);
        const int h = Viewer()->height();
        TurnWheelAt(QPoint(Viewer()->width() / 2, h * 3 / 4), 120, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QVERIFY(Panels().PanelCamera(plot::ChartPanels::kLower).Exaggeration() > lowerBefore.Exaggeration());
        QVERIFY(SameCamera(Panels().PanelCamera(plot::ChartPanels::kUpper), upperBefore));
        const plot::Camera lowerZoomed = Panels().PanelCamera(plot::ChartPanels::kLower);
        TurnWheelAt(QPoint(Viewer()->width() / 2, h / 4), 120, Qt::ShiftModifier);
        QCoreApplication::processEvents();
        QVERIFY(Panels().PanelCamera(plot::ChartPanels::kUpper).PixelsPerUnitX() > upperBefore.PixelsPerUnitX());
        QVERIFY(SameCamera(Panels().PanelCamera(plot::ChartPanels::kLower), lowerZoomed));
    }
#endif

    // A click on a band in the lower panel selects its section; a drag in
    // the upper panel that ends over the lower one pans the upper panel
    // alone, by the pointer's motion.
    void picksAndPansWorkInEitherPanel() {
        OpenTwoPanels();
        StartExample();
        const vantrel::Ttratte& route = Form().Run()->Route;
        const int section = 5;
        const double t = static_cast<double>((route[section].Ti + route[section].Tf) / 2.0L);
        const QPoint band = PixelIn(plot::ChartPanels::kLower, t, 1.0);
        w_.MovePixel(band);
        w_.PressPixel(Qt::LeftButton, band);
        w_.ReleasePixel(Qt::LeftButton, band);
        QCOMPARE(Form().CurrentSection(), section);

        const plot::Camera upperBefore = Panels().PanelCamera(plot::ChartPanels::kUpper);
        const plot::Camera lowerBefore = Panels().PanelCamera(plot::ChartPanels::kLower);
        const int half = Viewer()->height() / 2;
        const QPoint from(300, half - 40);
        const QPoint to(340, half + 20);  // over the lower panel at the end
        w_.MovePixel(from);
        w_.PressPixel(Qt::RightButton, from);
        w_.MovePixel(QPoint(320, half - 10));
        w_.MovePixel(to);
        w_.ReleasePixel(Qt::RightButton, to);
        const plot::Camera& upper = Panels().PanelCamera(plot::ChartPanels::kUpper);
        // The pan's ratio: 40 pixels right and 60 down move the target 40
        // ratios left and 60 ratios / exaggeration up.
        const double r = upperBefore.PanRatio();
        QVERIFY(std::fabs(upper.TargetX() - (upperBefore.TargetX() - 40.0 * r)) <= 1e-9 * (1.0 + std::fabs(upper.TargetX())));
        QVERIFY(std::fabs(upper.TargetY() - (upperBefore.TargetY() + 60.0 * r / upperBefore.Exaggeration())) <=
                1e-9 * (1.0 + std::fabs(upper.TargetY())));
        QVERIFY(SameCamera(Panels().PanelCamera(plot::ChartPanels::kLower), lowerBefore));
    }

    // A table with gradients: the strip under the distance diagram, in the
    // upper panel after the fit, its bands in the uphill and downhill
    // colours on screen; the same table without them draws no strip.
    void theLineProfileShowsUnderTheDistanceDiagram() {
        OpenTwoPanels();
        const QString file = w_.work->File(QStringLiteral("hilly.txt"));
        WriteText(file, "T0;2000;1;-1;0;20;-1;0;0;-1;0;12\r\n"
                        "T1;1500;1;-1;-1;25;-1;0;0;-1;0;0\r\n"
                        "T2;2500;1;-1;-1;20;0;0;0;-1;0;-8\r\n");
        Form().LoadInputs(file);
        Form().PageControl1()->setCurrentWidget(Form().InputTable());
        Click(w_.form.get(), "ButtonStart");
        QVERIFY2(w_.dialogs.shown.empty(), qPrintable(w_.dialogs.Messages().join(';')));
        w_.ShowGraphic();
        QCoreApplication::processEvents();
        const plot::LineProfileStrip& strip = Plot().LineProfile();
        QVERIFY(strip.Shown);
        QCOMPARE(static_cast<double>(strip.Steepest), 12.0);
        const plot::SceneObject* group = w_.Scene().FindByName(plot::kLineProfileGroup);
        QVERIFY(group != nullptr);
        QCOMPARE(group->ChildCount(), 3);  // two bands and the zero line
        // The strip's rows inside the upper panel.
        const int half = Viewer()->height() / 2;
        const QPoint bottom = PixelIn(plot::ChartPanels::kUpper, 100.0, static_cast<double>(strip.Bottom()));
        const QPoint top = PixelIn(plot::ChartPanels::kUpper, 100.0, static_cast<double>(strip.Top()));
        QVERIFY2(top.y() > 0 && bottom.y() < half, qPrintable(QString::number(top.y()) + " " + QString::number(bottom.y())));
        const ViewerPicture picture = Plot().TakeSnapshot();
        const auto count = [&](const plot::Rgba& colour) {
            int n = 0;
            for (int y = 0; y < half; ++y)
                for (int x = 0; x < picture.Width; ++x) {
                    const Rgb c = PixelAt(picture, x, y);
                    if (c.R == plot::ColorByte(colour[0]) && c.G == plot::ColorByte(colour[1]) &&
                        c.B == plot::ColorByte(colour[2]))
                        ++n;
                }
            return n;
        };
        QVERIFY(count(plot::kUphillColor) > 50);
        QVERIFY(count(plot::kDownhillColor) > 50);

        WriteText(file, "T0;2000;1;-1;0;20;-1;0;0;-1;0\r\nT1;1500;1;-1;-1;25;0;0;0;-1;0\r\n");
        Form().LoadInputs(file);
        Form().PageControl1()->setCurrentWidget(Form().InputTable());
        Click(w_.form.get(), "ButtonStart");
        QVERIFY(!Plot().LineProfile().Shown);
        QCOMPARE(w_.Scene().FindByName(plot::kLineProfileGroup)->ChildCount(), 0);
    }

    // "One view at one scale" on the Options page: one panel, the
    // run fitted as the single camera fits it; back to two panels.
    void theLayoutFollowsTheOptionsPage() {
        OpenTwoPanels();
        StartExample();
        Form().Options()->RadioButtonOneView()->setChecked(true);
        QCoreApplication::processEvents();
        QCOMPARE(Panels().Count(), 1);
        plot::Camera fitted = w_.Camera();
        fitted.SetViewport(Viewer()->width(), Viewer()->height());
        const auto& style = Plot().AxisStyle();
        plot::FitRun(fitted, Plot().Geometry(), plot::FitLeftPixels(Plot().Geometry(), style, Plot().TextMetrics()),
                     plot::FitBottomPixels(style, Plot().TextMetrics()), plot::FitTopPixels(style, Plot().TextMetrics()));
        QVERIFY(SameCamera(w_.Camera(), fitted));
        Form().Options()->RadioButtonTwoPanels()->setChecked(true);
        QCoreApplication::processEvents();
        QCOMPARE(Panels().Count(), 2);
    }
};

QTEST_MAIN(PanelsWindowTest)
#include "tst_panels_window.moc"
