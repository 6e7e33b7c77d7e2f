// The chart in the real window: the view fitted to a new route, "Fit" on the
// current run, the exaggerated camera as the viewer draws it (texts keep
// their proportions), Shift/Ctrl+wheel on one axis, the cursor readout at
// pixels the camera gives (its numbers are the query bar's), the chart's
// options on the screen and in the settings file, the SVG of the view and
// the "Help" page.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>
#include <cmath>

#include "app/pages/HelpPage.h"
#include "app/pages/InputTablePresenter.h"
#include "app/pages/OptionsPage.h"
#include "inputs/IniFile.h"
#include "interaction/CursorReadout.h"
#include "plot/Chart.h"
#include "plot/ChartLines.h"
#include "plot/DrawOrder.h"
#include "tests/gui/InteractionTestSupport.h"
#include "tests/gui/PlotTestSupport.h"

using namespace guitest;
using itest::AddFiveSections;
using plottest::PixelAt;
using plottest::Rgb;
using vantrel::app::ViewerPicture;
namespace plot = vantrel::plot;

namespace {

// The numbers of a readout line "t = … s   s = … m   v = … m/s (… km/h)".
struct ReadoutNumbers {
    QString Time, Distance, FirstSpeed, FirstUnit, SecondSpeed, SecondUnit;
};
bool Parse(const QString& text, ReadoutNumbers& out) {
    static const QRegularExpression line(QStringLiteral(
        R"(^t = (\S+) s   s = (\S+) m   v = (\S+) (m/s|km/h) \((\S+) (m/s|km/h)\)$)"));
    const QRegularExpressionMatch m = line.match(text);
    if (!m.hasMatch()) return false;
    out = ReadoutNumbers{m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5), m.captured(6)};
    return true;
}

// A query bar text rounded to `decimals`, as the readout writes it.
QString Rounded(const QString& text, int decimals) { return QString::number(text.toDouble(), 'f', decimals); }

// The ink (pixels clearly darker than white) inside a rectangle of a picture.
QRect InkBox(const ViewerPicture& picture, const QRect& area) {
    QRect box;
    for (int y = std::max(0, area.top()); y <= std::min(picture.Height - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(picture.Width - 1, area.right()); ++x) {
            const Rgb c = PixelAt(picture, x, y);
            if (c.R + c.G + c.B < 3 * 160) box = box.united(QRect(x, y, 1, 1));
        }
    return box;
}

bool Close(double a, double b, double relative) { return std::fabs(a - b) <= relative * std::fabs(b); }

}  // namespace

class ChartWindowTest : public QObject {
    Q_OBJECT

private:
    itest::WindowFixture w_;

    vantrel::app::TForm2& Form() { return *w_.form; }
    plot::Camera& Camera() { return w_.Camera(); }
    vantrel::app::GLSceneViewer* Viewer() { return Form().Graphic()->Viewer(); }
    QString Readout() { return Form().Graphic()->CursorReadout()->text(); }
    void ShowGraphic() { w_.ShowGraphic(); }
    void OpenWithDefaults() { w_.OpenWindow(itest::WindowFixture::OpenOptions().WithSize(QSize(1000, 700))); }
    void PressStart() {
        Form().PageControl1()->setCurrentWidget(Form().InputTable());
        Click(w_.form.get(), "ButtonStart");
        QVERIFY2(w_.dialogs.shown.empty(), qPrintable(w_.dialogs.Messages().join(';')));
        ShowGraphic();
    }
    // Where Fit puts the camera for the run on screen.
    plot::Camera Fitted() {
        plot::Camera c = Camera();
        c.SetViewport(Viewer()->width(), Viewer()->height());
        const auto& plot = *Form().GraphicView();
        const plot::AxisStyle& style = plot.AxisStyle();
        plot::FitRun(c, plot.Geometry(), plot::FitLeftPixels(plot.Geometry(), style, plot.TextMetrics()),
                     plot::FitBottomPixels(style, plot.TextMetrics()), plot::FitTopPixels(style, plot.TextMetrics()));
        return c;
    }
    bool IsFitted() {
        const plot::Camera f = Fitted();
        return f.FocalLength() == Camera().FocalLength() && f.TargetX() == Camera().TargetX() &&
               f.TargetY() == Camera().TargetY() && f.Exaggeration() == Camera().Exaggeration();
    }
    void SetLength(int row, const char* length) {
        Form().PageControl1()->setCurrentWidget(Form().InputTable());
        QCoreApplication::processEvents();
        ClickRow(Table(w_.form.get()), row);
        Edit(w_.form.get(), "EditNewLunghezza")->setText(QString::fromLatin1(length));
        Click(w_.form.get(), "ButtonChange");
    }

#if VANTREL_HAVE_QPA
    // A wheel turn over pixel `p` of the viewer with keys held, as a device
    // gives it.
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

    // The first run fits; a rerun of the same route, or after a small edit,
    // keeps the view the user has; a route more than 10% longer, and the
    // first run after "Load inputs", fit again; with the option off nothing
    // fits.
    void fitOnANewRoute() {
        OpenWithDefaults();
        QVERIFY(Form().Options()->CheckBoxFitNewRoute()->isChecked());
        AddFiveSections(w_.form.get());
        PressStart();
        QVERIFY(IsFitted());
        QVERIFY(Camera().Exaggeration() != 1.0);
        // The whole run is on screen.
        const plot::WorldRect run = plot::RunWorldRect(Form().GraphicView()->Geometry());
        const plot::WorldRect shown = Camera().VisibleRect();
        QVERIFY(shown.Left <= run.Left && shown.Right >= run.Right && shown.Bottom <= run.Bottom &&
                shown.Top >= run.Top);

        Click(w_.form.get(), "ButtonPiuZoom");
        const float zoomed = Camera().FocalLength();
        PressStart();
        QCOMPARE(Camera().FocalLength(), zoomed);
        SetLength(2, "250");  // 1050 m: 5% longer
        PressStart();
        QCOMPARE(Camera().FocalLength(), zoomed);
        SetLength(2, "400");  // 1200 m: 14% longer than the run on screen (1050 m)
        PressStart();
        QVERIFY(IsFitted());

        // "Load inputs" of the same route: its first run fits.
        Click(w_.form.get(), "ButtonPiuZoom");
        const QString file = w_.work->File(QStringLiteral("route.txt"));
        w_.dialogs.files = {file, file};
        Click(w_.form.get(), "ButtonSaveInputs");
        Click(w_.form.get(), "ButtonLoadInputs");
        QVERIFY2(w_.dialogs.Errors().isEmpty(), qPrintable(w_.dialogs.Errors().join(';')));
        w_.dialogs.Clear();
        PressStart();
        QVERIFY(IsFitted());

        // Off: even a new route keeps the view.
        Form().Options()->CheckBoxFitNewRoute()->setChecked(false);
        Click(w_.form.get(), "ButtonPiuZoom");
        const float kept = Camera().FocalLength();
        SetLength(2, "2000");
        PressStart();
        QCOMPARE(Camera().FocalLength(), kept);
    }

    // "Fit" and Home frame the current run, not the extents a longer run
    // left behind.
    void fitFramesTheCurrentRun() {
        w_.Open();
        AddFiveSections(w_.form.get());
        w_.Start();
        const double longRight = Camera().VisibleRect().Right;
        for (int row = 4; row >= 2; --row) {
            ClickRow(Table(w_.form.get()), row);
            Click(w_.form.get(), "ButtonDel");
        }
        PressStart();
        QVERIFY(Form().Extents().PlotTimeMax > 140.0L);  // the longer run's extent stays
        Viewer()->setFocus();
        QTest::keyClick(Viewer(), Qt::Key_Home);
        QVERIFY(IsFitted());
        const plot::WorldRect shown = Camera().VisibleRect();
        // Two sections: 400 m; the view ends just past it, far before 1000 m.
        QVERIFY2(shown.Right > 400.0 && shown.Right < 450.0, qPrintable(QString::number(shown.Right)));
        QVERIFY(shown.Right < longRight);
    }

    // The viewer draws through the camera with its exaggeration: the bands
    // and the curve where the camera puts them, and a text as tall as at
    // one scale, hanging from its anchor.
    void theViewerDrawsThroughTheExaggeratedCamera() {
        w_.Open();
        AddFiveSections(w_.form.get());
        w_.Start();
        QVERIFY(Camera().Exaggeration() > 2.0);
        ViewerPicture picture = Viewer()->Snapshot();
        const Rgb band = plottest::Expected(Form().Plot().Palette.SectionColor);
        for (double t : {5.0, 45.0, 135.0}) {
            const QPoint p = w_.PixelOf(t, 1.0);
            QVERIFY2(plottest::Near(PixelAt(picture, p.x(), p.y()), band), plottest::Describe(PixelAt(picture, p.x(), p.y())));
        }
        // On the flat top of section 1 (10 m/s from 40 to 50 s) the curve is
        // within a pixel of where the camera puts it; above the limit it is white.
        const QPoint top = w_.PixelOf(45.0, 10.0);
        bool curve = false;
        for (int dy = -1; dy <= 1; ++dy) {
            const Rgb c = PixelAt(picture, top.x(), top.y() + dy);
            curve = curve || c.R + c.G + c.B < 3 * 100;
        }
        QVERIFY(curve);

        // A plot text moved into empty space above the plot, looked at from
        // close by at one scale, then with y stretched three times.
        plot::SceneObject* text = nullptr;
        for (const auto& child : w_.Scene().DC().Children())
            if (child->Name().rfind('X', 0) == 0 && child->Text() == "t3") text = child.get();
        QVERIFY(text != nullptr);
        text->SetPosition(60.0L, 60.0L, 0.01L);
        w_.ZoomOn(60.3, 59.8);
        const plot::TextExtent extent = w_.Plot().TextMetrics().Measure(w_.Scene().Font(text->Font()), "t3");
        const auto inkAt = [&](double exaggeration) {
            Camera().SetExaggeration(exaggeration);
            w_.Plot().Repaint();
            const ViewerPicture shot = Viewer()->Snapshot();
            const plot::TextCorners c = plot::FlatTextCorners(*text, extent, Camera().TextYScale());
            const QPoint a = w_.PixelOf(c.Anchor.X, c.Anchor.Y), b = w_.PixelOf(c.Far.X, c.Far.Y);
            // Look well beyond the rectangle: a stretched text would show there.
            const QRect area(a - QPoint(20, 20), b + QPoint(20, 3 * (b.y() - a.y())));
            return std::pair{InkBox(shot, area), QRect(a, b)};
        };
        const auto [plain, plainRect] = inkAt(1.0);
        const auto [stretched, stretchedRect] = inkAt(3.0);
        QVERIFY(!plain.isEmpty());
        QVERIFY2(std::abs(plain.height() - stretched.height()) <= 1 && std::abs(plain.width() - stretched.width()) <= 1,
                 qPrintable(QStringLiteral("%1x%2 / %3x%4").arg(plain.width()).arg(plain.height())
                                .arg(stretched.width()).arg(stretched.height())));
        // The ink lies inside the rectangle picking uses.
        QVERIFY(stretchedRect.adjusted(-2, -2, 2, 2).contains(stretched));
        // And the pointer picks the text there.
        w_.MovePixel(stretched.center());
        QVERIFY(text->Color() == Form().Plot().Palette.HoverTextColor);
    }

#if VANTREL_HAVE_QPA
    // Shift+wheel zooms the time/distance axis alone, Ctrl+wheel the speed
    // axis alone, each about the pointer; the wheel alone zooms both.
    void shiftAndCtrlWheelZoomOneAxis() {
        w_.Open();
        AddFiveSections(w_.form.get());
        w_.Start();
        const QPoint p(300, 200);
        w_.MovePixel(p);
        struct Turn {
            Qt::KeyboardModifiers Keys;
            int Delta;
            double FactorX, FactorY;
        };
        const Turn turns[] = {
            {Qt::ShiftModifier, 120, 1.1, 1.0},  // one notch: 10 %
            {Qt::ShiftModifier, -240, 1.0 / 1.21, 1.0},
            {Qt::ControlModifier, 480, 1.0, 1.4641},  // 1.1^4
            {Qt::ControlModifier, -120, 1.0, 1.0 / 1.1},
            {Qt::NoModifier, 120, 1.0125, 1.0125},
        };
        for (const Turn& turn : turns) {
            const double ppuX = Camera().PixelsPerUnitX(), ppuY = Camera().PixelsPerUnitY();
            const plot::Point2 under = Camera().PixelToWorld(p.x(), p.y());
            TurnWheelAt(p, turn.Delta, turn.Keys);
            QVERIFY2(Close(Camera().PixelsPerUnitX(), ppuX * turn.FactorX, 1e-6), qPrintable(QString::number(turn.Delta)));
            QVERIFY2(Close(Camera().PixelsPerUnitY(), ppuY * turn.FactorY, 1e-6), qPrintable(QString::number(turn.Delta)));
            if (turn.Keys != Qt::NoModifier) {
                // The world point under the pointer stays under it.
                const plot::Point2 after = Camera().WorldToPixel(under.X, under.Y);
                QVERIFY(std::fabs(after.X - p.x()) < 1e-6 && std::fabs(after.Y - p.y()) < 1e-6);
            }
        }
    }
#endif

    // The readout follows the pointer: at pixels the camera gives for points
    // of either diagram its numbers are those the query bar gives for the
    // time or distance it shows; off the curves it is empty and the
    // crosshair gone.
    void readoutFollowsThePointer() {
        w_.Open();
        AddFiveSections(w_.form.get());
        w_.Start();
        QCOMPARE(Readout(), QString());
        const auto& geometry = Form().GraphicView()->Geometry();
        const double base = static_cast<double>(geometry.Base);
        struct Place {
            bool TimeDiagram;
            double X, Y;
        };
        const Place places[] = {{true, 12.3, 4.0}, {true, 77.7, 12.0}, {true, 148.9, 0.5},
                                {false, 123.4, base + 3.0}, {false, 555.0, base + 9.0}, {false, 987.6, base + 1.0}};
        for (const Place& place : places) {
            w_.MovePixel(w_.PixelOf(place.X, place.Y));
            ReadoutNumbers n;
            QVERIFY2(Parse(Readout(), n), qPrintable(Readout()));
            QCOMPARE(n.FirstUnit, QStringLiteral("m/s"));
            QVERIFY(Form().GraphicView()->Cursor().Shown);
            if (place.TimeDiagram) {
                w_.TypeAndPress("EditTempo", n.Time);
                QCOMPARE(Rounded(w_.Text("EditSpazio"), 1), n.Distance);
            } else {
                w_.TypeAndPress("EditSpazio", n.Distance);
                QCOMPARE(Rounded(w_.Text("EditTempo"), 2), n.Time);
            }
            QCOMPARE(Rounded(w_.Text("StaticTextVelocita"), 2), n.FirstSpeed);
            QCOMPARE(Rounded(QString::number(w_.Text("StaticTextVelocita").toDouble() * 3.6, 'g', 15), 1), n.SecondSpeed);
            // The pointer's time or distance, to the digits shown.
            const double shown = (place.TimeDiagram ? n.Time : n.Distance).toDouble();
            QVERIFY(std::fabs(shown - place.X) < 2.0 / Camera().PixelsPerUnitX());
            // The crosshair is drawn: its upright line through the pointer's column.
            const vantrel::interaction::CursorReadout& cursor = Form().GraphicView()->Cursor();
            const ViewerPicture picture = Viewer()->Snapshot();
            const int x = static_cast<int>(std::floor(cursor.Pixel.X));
            const int y = static_cast<int>(w_.PixelOf(0.0, place.TimeDiagram ? 0.5 : base + 0.5).y());
            QVERIFY2(plottest::Near(PixelAt(picture, x, y), plottest::Expected({0.25f, 0.35f, 0.65f, 1.0f}), 3),
                     plottest::Describe(PixelAt(picture, x, y)));
        }
        // Off the curves: before and after the run on either diagram, and
        // away from the viewer.
        for (QPoint off : {w_.PixelOf(-5.0, 5.0), w_.PixelOf(300.0, 5.0), w_.PixelOf(-5.0, base + 5.0),
                           w_.PixelOf(1010.0, base + 5.0)}) {
            QVERIFY(Viewer()->rect().contains(off));
            w_.MovePixel(w_.PixelOf(60.0, 5.0));
            QVERIFY(!Readout().isEmpty());
            w_.MovePixel(off);
            QCOMPARE(Readout(), QString());
            QVERIFY(!Form().GraphicView()->Cursor().Shown);
        }
        w_.MovePixel(w_.PixelOf(60.0, 5.0));
        QVERIFY(!Readout().isEmpty());
        // The window system says the pointer left the viewer.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(ViewerSurface(), &leave);
        QCOMPARE(Readout(), QString());
        QVERIFY(!Form().GraphicView()->Cursor().Shown);
    }

    // The chart's options on the Options page: the limit line and the grid
    // show and hide, km/h reaches the axes, the readout and the section
    // panel; all four are kept in the settings file.
    void chartOptionsShowAndPersist() {
        OpenWithDefaults();
        vantrel::app::OptionsPage* options = Form().Options();
        QVERIFY(options->CheckBoxGrid()->isChecked() && options->CheckBoxLimit()->isChecked());
        QVERIFY(options->RadioButtonSpeedMs()->isChecked());
        AddFiveSections(w_.form.get());
        PressStart();
        const double base = static_cast<double>(Form().GraphicView()->Geometry().Base);
        // The limit of section 2 (10 m/s, 400 to 600 m) on the distance
        // diagram, where the train is still accelerating (and a grid line
        // may run at 10 m/s too: the limit lies over it).
        const auto limitShown = [&] {
            const ViewerPicture picture = Viewer()->Snapshot();
            const QPoint p = w_.PixelOf(415.0, base + 10.0);
            for (int dy = -1; dy <= 1; ++dy)
                if (plottest::Near(PixelAt(picture, p.x(), p.y() + dy), plottest::Expected(plot::kSpeedLimitColor), 3))
                    return true;
            return false;
        };
        const auto gridLines = [&] {
            int n = 0;
            for (const plot::OverlayLine& line : Form().GraphicView()->ValueAxes(Camera()).Lines) n += line.Grid;
            return n;
        };
        QVERIFY(limitShown());
        QVERIFY(gridLines() > 3);
        options->CheckBoxLimit()->setChecked(false);
        QVERIFY(!limitShown());
        options->CheckBoxGrid()->setChecked(false);
        QCOMPARE(gridLines(), 0);
        options->CheckBoxLimit()->setChecked(true);
        QVERIFY(limitShown());

        // km/h: the axes' titles, the readout's first speed, the panel's speeds.
        options->RadioButtonSpeedKmh()->setChecked(true);
        QStringList titles;
        for (const plot::OverlayText& t : Form().GraphicView()->ValueAxes(Camera()).Texts)
            if (t.Role == plot::OverlayTextRole::Title) titles << QString::fromStdString(t.Text);
        QVERIFY2(titles.contains(QStringLiteral("Speed [km/h]")) && !titles.contains(QStringLiteral("Speed [m/s]")),
                 qPrintable(titles.join(';')));
        w_.MovePixel(w_.PixelOf(45.0, 5.0));  // section 1 at 10 m/s
        ReadoutNumbers n;
        QVERIFY2(Parse(Readout(), n), qPrintable(Readout()));
        QCOMPARE(n.FirstUnit, QStringLiteral("km/h"));
        QCOMPARE(n.FirstSpeed, QStringLiteral("36.0"));
        QCOMPARE(n.SecondSpeed, QStringLiteral("10.00"));
        w_.ClickAt(45.0, 5.0);
        QCOMPARE(w_.Text("LabelVlimit"), QStringLiteral("36.00 km/h"));
        options->RadioButtonSpeedMs()->setChecked(true);
        QCOMPARE(w_.Text("LabelVlimit"), QStringLiteral("10.00"));
        // The query bar stays in SI.
        w_.TypeAndPress("EditSpazio", "300");
        QCOMPARE(w_.Text("StaticTextVelocita"), QStringLiteral("10"));

        // Kept at close, read back at the next start.
        options->CheckBoxFitNewRoute()->setChecked(false);
        options->RadioButtonSpeedKmh()->setChecked(true);
        QVERIFY(Form().close());
        vantrel::IniFile ini;
        QVERIFY(ini.Load(w_.Ini().toStdString()));
        const std::pair<const char*, const char*> keys[] = {
            {"FitNewRoute", "0"}, {"Grid", "0"}, {"Limit", "1"}, {"SpeedUnit", "km/h"}};
        for (const auto& [key, value] : keys)
            QCOMPARE(QString::fromStdString(ini.Read("Plot", key).value_or("<none>")), QString::fromLatin1(value));
        OpenWithDefaults();
        QVERIFY(!Form().Options()->CheckBoxFitNewRoute()->isChecked());
        QVERIFY(!Form().Options()->CheckBoxGrid()->isChecked());
        QVERIFY(Form().Options()->CheckBoxLimit()->isChecked());
        QVERIFY(Form().Options()->RadioButtonSpeedKmh()->isChecked());
    }

    // A first start writes the defaults.
    void chartDefaultsWritten() {
        OpenWithDefaults();
        QVERIFY(Form().close());
        vantrel::IniFile ini;
        QVERIFY(ini.Load(w_.Ini().toStdString()));
        const std::pair<const char*, const char*> keys[] = {
            {"FitNewRoute", "1"}, {"Grid", "1"}, {"Limit", "1"}, {"SpeedUnit", "m/s"}};
        for (const auto& [key, value] : keys)
            QCOMPARE(QString::fromStdString(ini.Read("Plot", key).value_or("<none>")), QString::fromLatin1(value));
    }

    // The snapshot and the SVG of the view carry the value axes, the grid,
    // the limit line and the title.
    void snapshotAndSvgShowTheAxes() {
        OpenWithDefaults();
        Form().Options()->EditTitle()->setText(QStringLiteral("Five sections"));
        AddFiveSections(w_.form.get());
        PressStart();
        // The speed values left of the plot are drawn: ink left of time 0.
        const ViewerPicture picture = Viewer()->Snapshot();
        const QPoint origin = w_.PixelOf(0.0, 0.0);
        const QPoint top = w_.PixelOf(0.0, 10.0);
        QVERIFY(!InkBox(picture, QRect(QPoint(0, top.y() - 4), QPoint(origin.x() - 6, origin.y() + 4))).isEmpty());

        const QString file = w_.work->File(QStringLiteral("view.svg"));
        w_.dialogs.files = {file};
        const QPoint p(300, 150);
        w_.MovePixel(p);
        w_.PressPixel(Qt::RightButton, p);
        w_.ReleasePixel(Qt::RightButton, p);
        QMenu* menu = Form().Graphic()->ViewerMenu();
        QTRY_VERIFY(menu->isVisible());
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("Export SVG…")) menu->setActiveAction(a);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(QFile::exists(file));
        const QString svg = ReadText(file);
        QVERIFY(svg.contains(QStringLiteral("class=\"grid\"")));
        QVERIFY(svg.contains(QStringLiteral(">Speed [m/s]</text>")));
        QVERIFY(svg.contains(QStringLiteral(">Distance [m]</text>")));
        QVERIFY(svg.contains(QStringLiteral("id=\"SpeedLimit\"")));
        QVERIFY(svg.contains(QStringLiteral(">Five sections</text>")));
        // The view's own size: nothing was drawn outside it.
        QVERIFY(svg.contains(QStringLiteral("width=\"%1\" height=\"%2\"").arg(Viewer()->width()).arg(Viewer()->height())));
    }

    // The "Help" page explains the inputs with their units and -1, the two
    // diagrams, every action of the plot and the summary's copy and CSV.
    void helpExplainsThePlot() {
        OpenWithDefaults();
        QTextBrowser* help = Form().Help()->HelpText();
        QVERIFY(help != nullptr);
        const QString text = help->toPlainText();
        for (const char* phrase :
             {"Length", "Acceleration", "Deceleration", "Vinit", "Vlimit", "Vexit", "Init Stop Time", "End Stop time",
              "Visibility", "Reaction Time", "m/s\u00B2", "-1", "not given", "not used", "Speed against time",
              "Speed against distance", "Mouse wheel", "Shift + wheel", "Ctrl + wheel", "Home",
              "right or the middle button", "Click a section band", "marker label", "Copy picture", "Export PNG", "Export SVG", "Export DXF", "Ctrl+C", "outputSummary.csv",
              "cursor readout", "Speed limit", "Grid"})
            QVERIFY2(text.contains(QString::fromUtf8(phrase)), phrase);
        Form().PageControl1()->setCurrentWidget(Form().Help());
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QVERIFY(help->isVisible() && help->height() > 100);
    }
};

QTEST_MAIN(ChartWindowTest)
#include "tst_chart_window.moc"
