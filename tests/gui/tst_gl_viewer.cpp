// The plot viewer under a real X display: small hand-built scenes drawn by
// the OpenGL renderer, read back and checked pixel by pixel at positions the
// camera computes.

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <cstring>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "app/widgets/GLSceneViewer.h"
#include "bench/PlotSceneGenerator.h"
#include "plot/Camera.h"
#include "plot/Scene.h"
#include "tests/gui/PlotTestSupport.h"

using vantrel::app::GLSceneViewer;
using vantrel::app::ViewerPicture;
using namespace vantrel::plot;
using namespace plottest;

// A parent that takes the wheel turns that reach it.
class WheelTaker : public QWidget {
public:
    int turns = 0;
    int lastDelta = 0;

protected:
    void wheelEvent(QWheelEvent* event) override {
        ++turns;
        lastDelta = event->angleDelta().y();
        event->accept();
    }
    void keyPressEvent(QKeyEvent* event) override {
        ++keys;
        event->accept();
    }

public:
    int keys = 0;
};

class TestGLViewer : public QObject {
    Q_OBJECT

    std::unique_ptr<GLSceneViewer> viewer_;
    std::unique_ptr<Scene> scene_;
    Camera camera_;

    // A top-level viewer of `width` × `height` pixels showing scene_ through
    // camera_ (target at the origin, focal length 5 unless changed).
    void Show(int width, int height) {
        viewer_ = std::make_unique<GLSceneViewer>();
        viewer_->setObjectName(QStringLiteral("GLSceneViewer"));
        viewer_->resize(width, height);
        viewer_->SetScene(scene_.get());
        viewer_->SetCamera(&camera_);
        viewer_->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewer_.get()));
        QVERIFY2(viewer_->GraphicsError().isEmpty(), qPrintable(viewer_->GraphicsError()));
    }

    ViewerPicture Grab() {
        ViewerPicture picture = viewer_->Snapshot();
        return picture;
    }

    // Counts the non-white pixels of `picture` inside and outside `box`.
    static std::pair<int, int> InkInside(const ViewerPicture& picture, QRect box) {
        int inside = 0, outside = 0;
        for (int y = 0; y < picture.Height; ++y)
            for (int x = 0; x < picture.Width; ++x) {
                if (IsWhite(PixelAt(picture, x, y))) continue;
                (box.contains(x, y) ? inside : outside) += 1;
            }
        return {inside, outside};
    }

private slots:
    void init() {
        scene_ = std::make_unique<Scene>();
        scene_->Title().SetText("");
        camera_ = Camera{};
    }
    void cleanup() {
        viewer_.reset();
        scene_.reset();
    }

    // A band, a curve over it, white elsewhere; the picture is upright and
    // its bytes are blue, green, red, alpha.
    void drawsBandCurveAndBackground() {
        const Rgba band{1.0f, 0.9f, 0.9f, 1.0f};
        const Rgba curve{0.0f, 0.0f, 1.0f, 1.0f};
        SceneObject& poly = scene_->AddChild(scene_->DC(), ObjectKind::Polygon, "T0");
        for (auto [x, y] : {std::pair{-4.0, 0.0}, {-4.0, 3.0}, {2.0, 3.0}, {2.0, 0.0}}) poly.AddNode(x, y, 0);
        poly.SetColor(band);
        SceneObject& line = scene_->AddChild(scene_->DC(), ObjectKind::Lines, "CurveTimeSpeed");
        // y = 1.025 puts the line through the middle of a pixel row at 20
        // pixels per unit.
        line.AddNode(-6, 1.025, 0.02);
        line.AddNode(6, 1.025, 0.02);
        line.SetColor(curve);
        Show(400, 300);
        QCOMPARE(camera_.PixelsPerUnit(), 20.0);
        const ViewerPicture picture = Grab();
        QCOMPARE(picture.Width, 400);
        QCOMPARE(picture.Height, 300);
        QCOMPARE(picture.Bgra.size(), std::size_t{400 * 300 * 4});

        const QPoint inBand = PixelOf(camera_, -1.0, 2.0);
        QVERIFY2(Near(PixelAt(picture, inBand.x(), inBand.y()), Expected(band), 1),
                 Describe(PixelAt(picture, inBand.x(), inBand.y())));
        const QPoint onCurve = PixelOf(camera_, 4.0, 1.025);  // right of the band
        QVERIFY2(Near(PixelAt(picture, onCurve.x(), onCurve.y()), Rgb{0, 0, 255}, 1),
                 Describe(PixelAt(picture, onCurve.x(), onCurve.y())));
        const QPoint curveOverBand = PixelOf(camera_, -1.0, 1.025);
        QVERIFY(Near(PixelAt(picture, curveOverBand.x(), curveOverBand.y()), Rgb{0, 0, 255}, 1));
        for (auto [x, y] : {std::pair{-4.5, 2.0}, {2.5, 2.0}, {-1.0, 3.5}, {-1.0, -0.5}, {8.0, 6.0}}) {
            const QPoint p = PixelOf(camera_, x, y);
            QVERIFY2(IsWhite(PixelAt(picture, p.x(), p.y())), Describe(PixelAt(picture, p.x(), p.y())));
        }
        // Byte order: the curve pixel is blue 255, green 0, red 0, alpha 255.
        const std::size_t i = (static_cast<std::size_t>(onCurve.y()) * 400 + static_cast<std::size_t>(onCurve.x())) * 4;
        QCOMPARE(int(picture.Bgra[i]), 255);
        QCOMPARE(int(picture.Bgra[i + 1]), 0);
        QCOMPARE(int(picture.Bgra[i + 2]), 0);
        QCOMPARE(int(picture.Bgra[i + 3]), 255);
    }

    // The stipple patterns along a horizontal line: 0x0001 lights one pixel
    // in sixteen, 0xAAAB the pattern's bits in turn, lowest first.
    void stipplePatterns_data() {
        QTest::addColumn<int>("pattern");
        QTest::newRow("solid") << 0xFFFF;
        QTest::newRow("one in sixteen") << 0x0001;
        QTest::newRow("fine dots") << 0xAAAB;
    }
    void stipplePatterns() {
        QFETCH(int, pattern);
        SceneObject& line = scene_->AddChild(scene_->DC(), ObjectKind::Lines);
        // From the middle of a pixel column to the right, through a row's middle.
        line.AddNode(-4.975, 1.025, 0.02);
        line.AddNode(5.025, 1.025, 0.02);
        line.SetColor(Rgba{0.0f, 0.0f, 0.0f, 1.0f});
        line.SetLinePattern(static_cast<std::uint16_t>(pattern));
        Show(400, 300);
        const ViewerPicture picture = Grab();
        const QPoint start = PixelOf(camera_, -4.975, 1.025);
        QVector<int> lit;
        for (int k = 0; k < 160; ++k) lit << (IsWhite(PixelAt(picture, start.x() + k, start.y())) ? 0 : 1);
        int litCount = 0;
        for (int k = 0; k < 160; ++k) {
            const int bit = (pattern >> (k % 16)) & 1;
            litCount += lit[k];
            QVERIFY2(lit[k] == bit, qPrintable(QStringLiteral("pixel %1 along the line").arg(k)));
        }
        QVERIFY(litCount > 0);
    }

    // Layering: a higher z lies over a lower one whatever the scene order;
    // at equal z the later object lies over the earlier one.
    void layersByDepthThenOrder() {
        const auto square = [&](double x0, double y0, double size, float z, Rgba color) {
            SceneObject& p = scene_->AddChild(scene_->DC(), ObjectKind::Polygon);
            p.AddNode(x0, y0, z);
            p.AddNode(x0, y0 + size, z);
            p.AddNode(x0 + size, y0 + size, z);
            p.AddNode(x0 + size, y0, z);
            p.SetColor(color);
        };
        square(-5, -2, 3, 0.02f, Rgba{1, 0, 0, 1});  // red, higher, first
        square(-4, -1, 3, 0.0f, Rgba{0, 1, 0, 1});   // green, lower, later
        square(2, -2, 3, 0.0f, Rgba{1, 0, 0, 1});    // red, equal z, first
        square(3, -1, 3, 0.0f, Rgba{0, 0, 1, 1});    // blue, equal z, later
        Show(400, 300);
        const ViewerPicture picture = Grab();
        const QPoint overlapLeft = PixelOf(camera_, -2.5, 0.5);
        QVERIFY2(Near(PixelAt(picture, overlapLeft.x(), overlapLeft.y()), Rgb{255, 0, 0}, 1),
                 Describe(PixelAt(picture, overlapLeft.x(), overlapLeft.y())));
        const QPoint greenOnly = PixelOf(camera_, -1.5, 1.5);
        QVERIFY(Near(PixelAt(picture, greenOnly.x(), greenOnly.y()), Rgb{0, 255, 0}, 1));
        const QPoint overlapRight = PixelOf(camera_, 4.5, 0.5);
        QVERIFY2(Near(PixelAt(picture, overlapRight.x(), overlapRight.y()), Rgb{0, 0, 255}, 1),
                 Describe(PixelAt(picture, overlapRight.x(), overlapRight.y())));
    }

    // Behind the camera (z above 10) nothing is drawn; the same polygon in
    // front of it is.
    void skipsObjectsBehindTheCamera() {
        SceneObject& p = scene_->AddChild(scene_->DC(), ObjectKind::Polygon);
        for (auto [x, y] : {std::pair{-2.0, -2.0}, {-2.0, 2.0}, {2.0, 2.0}, {2.0, -2.0}}) p.AddNode(x, y, 11);
        p.SetColor(Rgba{1, 0, 0, 1});
        Show(200, 200);
        const QPoint centre = PixelOf(camera_, 0.1, 0.1);
        QVERIFY(IsWhite(PixelAt(Grab(), centre.x(), centre.y())));
        p.ClearNodes();
        for (auto [x, y] : {std::pair{-2.0, -2.0}, {-2.0, 2.0}, {2.0, 2.0}, {2.0, -2.0}}) p.AddNode(x, y, 9);
        const Rgb front = PixelAt(Grab(), centre.x(), centre.y());
        QVERIFY2(Near(front, Rgb{255, 0, 0}, 1), Describe(front));
    }

    // A flat text lies where the metrics put it: its top-left corner at its
    // position, as wide and high as measured times its scale.
    void flatTextWhereMetricsSay() {
        SceneObject& text = scene_->AddChild(scene_->DC(), ObjectKind::FlatText, "X1");
        text.SetText("HHHH");
        text.SetPosition(-6, 5, 0.01);
        text.SetScale(0.05f, 0.05f, 0.05f);
        text.SetColor(Rgba{0, 0, 0, 1});
        Show(400, 300);
        const TextExtent extent = viewer_->TextMetrics().Measure(scene_->Font(FontSlot::Plot), "HHHH");
        QVERIFY(extent.Width > 0 && extent.Height > 0);
        const QPoint topLeft = PixelOf(camera_, -6, 5);
        const QPoint bottomRight = PixelOf(camera_, -6 + extent.Width * 0.05, 5 - extent.Height * 0.05);
        const QRect box = QRect(topLeft, bottomRight).adjusted(-1, -1, 1, 1);
        const ViewerPicture picture = Grab();
        const auto [inside, outside] = InkInside(picture, box);
        QVERIFY(inside > 100);
        QCOMPARE(outside, 0);
        // The ink reaches into the last quarter of the measured width and
        // the lower half of the line: the text is as large as measured.
        const auto [lastQuarter, rest] =
            InkInside(picture, QRect(QPoint(topLeft.x() + (bottomRight.x() - topLeft.x()) * 3 / 4, topLeft.y()),
                                     bottomRight));
        QVERIFY(lastQuarter > 10);
        Q_UNUSED(rest);
    }

    // The title: a heads-up text at 10 pixels from the left edge, at the top,
    // half the title font's size, in its own colour.
    void hudTitleAtTopLeft() {
        scene_->Title().SetText("HHH");
        Show(400, 300);
        const TextExtent extent = viewer_->TextMetrics().Measure(scene_->Font(FontSlot::Title), "HHH");
        const QRect box(QPoint(10 - 1, 0), QPoint(10 + static_cast<int>(std::ceil(extent.Width * 0.5)) + 1,
                                                  static_cast<int>(std::ceil(extent.Height * 0.5)) + 1));
        const ViewerPicture picture = Grab();
        const auto [inside, outside] = InkInside(picture, box);
        QVERIFY(inside > 10);
        QCOMPARE(outside, 0);
        // Its darkest pixel has the title colour's hue: red above green above blue.
        Rgb darkest{255, 255, 255};
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = std::max(0, box.left()); x <= box.right(); ++x) {
                const Rgb c = PixelAt(picture, x, y);
                if (c.R + c.G + c.B < darkest.R + darkest.G + darkest.B) darkest = c;
            }
        QVERIFY2(darkest.R > darkest.G && darkest.G > darkest.B, Describe(darkest));
    }

    // Characters outside 32..125 are not drawn: the text looks as if they
    // were not there.
    void undrawableCharactersAreSkipped() {
        const auto render = [&](const std::string& s) {
            scene_ = std::make_unique<Scene>();
            scene_->Title().SetText(s);
            SceneObject& text = scene_->AddChild(scene_->DC(), ObjectKind::FlatText, "X1");
            text.SetText(s);
            text.SetPosition(-6, 2, 0.01);
            text.SetScale(0.05f, 0.05f, 0.05f);
            text.SetColor(Rgba{0, 0, 0, 1});
            viewer_->SetScene(scene_.get());
            return Grab();
        };
        Show(400, 300);
        const ViewerPicture plain = render("AB");
        const ViewerPicture mixed = render(std::string("A~\x7f\xc3\xa9\tB"));
        QVERIFY(plain.Bgra == mixed.Bgra);
        QVERIFY(viewer_->TextMetrics().Measure(scene_->Font(FontSlot::Plot), "A~\x7f" "B").Width ==
                viewer_->TextMetrics().Measure(scene_->Font(FontSlot::Plot), "AB").Width);
    }

    // Points: a smooth point of size 6 is round: coloured at its centre,
    // white at the corners of its 6 × 6 square.
    void smoothPointsAreRound() {
        SceneObject& points = scene_->AddChild(scene_->DC(), ObjectKind::Points, "PS");
        points.AddNode(0.025, 0.025, 0.5);
        points.AddNode(4.025, 0.025, 0.02);
        points.SetColor(Rgba{0, 0, 1, 1});
        points.SetStyle(PointStyle::Smooth);
        points.SetPointSize(6);
        Show(400, 300);
        const ViewerPicture picture = Grab();
        for (double x : {0.025, 4.025}) {
            const QPoint c = PixelOf(camera_, x, 0.025);
            QVERIFY2(Near(PixelAt(picture, c.x(), c.y()), Rgb{0, 0, 255}, 2), Describe(PixelAt(picture, c.x(), c.y())));
            QVERIFY(IsWhite(PixelAt(picture, c.x() - 3, c.y() - 3)));
            QVERIFY(IsWhite(PixelAt(picture, c.x() + 3, c.y() + 3)));
            QVERIFY(!IsWhite(PixelAt(picture, c.x() + 2, c.y())));
        }
    }

    // A colour change (a hover) is patched in without sending the vertices
    // again; a moved text is drawn at its new place.
    void styleChangesArePatched() {
        SceneObject& band = scene_->AddChild(scene_->DC(), ObjectKind::Polygon, "T0");
        for (auto [x, y] : {std::pair{-4.0, 0.0}, {-4.0, 3.0}, {2.0, 3.0}, {2.0, 0.0}}) band.AddNode(x, y, 0);
        band.SetColor(Rgba{1.0f, 0.9f, 0.9f, 1.0f});
        SceneObject& text = scene_->AddChild(scene_->DC(), ObjectKind::FlatText, "X2");
        text.SetText("H");
        text.SetPosition(5, -2, 0.01);
        text.SetScale(0.05f, 0.05f, 0.05f);
        text.SetColor(Rgba{0, 0, 0, 1});
        Show(400, 300);
        ViewerPicture picture = Grab();
        // Nothing changed since the viewer was shown: nothing is sent.
        QVERIFY(!viewer_->Renderer().LastFrame().Uploaded);
        QVERIFY(!viewer_->Renderer().LastFrame().Patched);

        band.SetColor(Rgba{1.0f, 0.8f, 0.8f, 1.0f});
        text.SetPosition(-8, -2, 0.01);
        picture = Grab();
        QVERIFY(!viewer_->Renderer().LastFrame().Uploaded);
        QVERIFY(viewer_->Renderer().LastFrame().Patched);
        const QPoint inBand = PixelOf(camera_, -1.0, 2.0);
        QVERIFY(Near(PixelAt(picture, inBand.x(), inBand.y()), Expected(Rgba{1.0f, 0.8f, 0.8f, 1.0f}), 1));
        const TextExtent extent = viewer_->TextMetrics().Measure(scene_->Font(FontSlot::Plot), "H");
        const auto inkIn = [&](double x, double y) {
            const QRect box(PixelOf(camera_, x, y), PixelOf(camera_, x + extent.Width * 0.05, y - extent.Height * 0.05));
            return InkInside(picture, box).first;
        };
        QVERIFY(inkIn(-8, -2) > 20);
        QCOMPARE(inkIn(5, -2), 0);

        // New nodes are a new geometry: everything is sent again.
        band.AddNode(2.0, -1.0, 0);
        Grab();
        QVERIFY(viewer_->Renderer().LastFrame().Uploaded);
    }

    // Changing the plot font changes the glyphs at once.
    void fontChangeRedrawsGlyphs() {
        SceneObject& text = scene_->AddChild(scene_->DC(), ObjectKind::FlatText, "X1");
        text.SetText("HH");
        text.SetPosition(-6, 3, 0.01);
        text.SetScale(0.05f, 0.05f, 0.05f);
        text.SetColor(Rgba{0, 0, 0, 1});
        Show(400, 300);
        const ViewerPicture before = Grab();
        vantrel::FontSettings bold = scene_->Font(FontSlot::Plot);
        bold.Style = 1;
        scene_->SetFont(FontSlot::Plot, bold);
        const ViewerPicture after = Grab();
        QVERIFY(before.Bgra != after.Bgra);
        QVERIFY(InkInside(after, QRect(0, 0, 400, 300)).first > InkInside(before, QRect(0, 0, 400, 300)).first);
    }

    // The full-size plot: drawing fewer nodes and culled texts gives the very
    // same picture as drawing every node and every text, at full view, zoomed
    // in and panned.
    // (Texts under a pixel high are left out on purpose, so the scenes that
    // show them whole are the zoomed-in ones.)
    void reducedEqualsRaw_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("centreX");  // fraction of the time axis; < 0: fitted
        QTest::addColumn<bool>("smooth");
        QTest::addColumn<bool>("texts");
        QTest::addColumn<int>("distancePoints");
        QTest::newRow("full view") << 1.0 << -1.0 << true << false << 100000;
        QTest::newRow("full view, aliased curves") << 1.0 << -1.0 << false << false << 100000;
        QTest::newRow("zoomed 6x") << 6.0 << 0.3 << true << false << 100000;
        QTest::newRow("zoomed 40x") << 40.0 << 0.62 << true << false << 100000;
        QTest::newRow("zoomed 300x, texts") << 300.0 << 0.45 << true << true << 100000;
        QTest::newRow("zoomed 3000x, texts") << 3000.0 << 0.45 << false << true << 100000;
        // A million samples: some 800 a pixel column in full view.
        QTest::newRow("1M samples, full view") << 1.0 << -1.0 << true << false << 1000000;
        QTest::newRow("1M samples, zoomed 6x") << 6.0 << 0.3 << true << false << 1000000;
        QTest::newRow("1M samples, zoomed 40x") << 40.0 << 0.62 << false << false << 1000000;
        QTest::newRow("5M samples, full view") << 1.0 << -1.0 << true << false << 5000000;
        QTest::newRow("5M samples, zoomed 30x") << 30.0 << 0.45 << true << false << 5000000;
    }
    void reducedEqualsRaw() {
        QFETCH(double, zoom);
        QFETCH(double, centreX);
        QFETCH(bool, smooth);
        QFETCH(bool, texts);
        QFETCH(int, distancePoints);
        vantrel::bench::PlotLikeOptions options;
        options.Texts = texts;
        options.DistancePoints = distancePoints;
        const vantrel::bench::PlotLike plot = vantrel::bench::BuildPlotLike(*scene_, options);
        ForEachObject(scene_->DC(), [&](const SceneObject& o) {
            if (o.Name() == "CurveTimeSpeed" || o.Name() == "CurveSpaceSpeed")
                const_cast<SceneObject&>(o).SetAntiAliased(smooth);
        });
        Show(1280, 720);
        camera_.Fit(plot.Extent);
        if (centreX >= 0) {
            camera_.SetFocalLength(camera_.FocalLength() * zoom);
            camera_.SetTarget(plot.Extent.Left + centreX * plot.Extent.Width(), plot.SpeedMax * 0.6);
        }
        viewer_->Renderer().SetReduction(false);
        const ViewerPicture raw = Grab();
        const std::size_t rawVertices = viewer_->Renderer().LastFrame().StripVertices;
        viewer_->Renderer().SetReduction(true);
        const ViewerPicture reduced = Grab();
        const std::size_t reducedVertices = viewer_->Renderer().LastFrame().StripVertices;
        QCOMPARE(reduced.Width, raw.Width);
        int differing = 0;
        for (std::size_t i = 0; i < raw.Bgra.size(); i += 4)
            if (std::memcmp(&raw.Bgra[i], &reduced.Bgra[i], 4) != 0) ++differing;
        if (qEnvironmentVariableIsSet("VANTREL_SAVE_PICTURES")) {
            QImage(reduced.Bgra.data(), reduced.Width, reduced.Height, QImage::Format_ARGB32)
                .save(QStringLiteral("/tmp/viewer_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
            qInfo("strip vertices %zu raw, %zu reduced", rawVertices, reducedVertices);
        }
        QCOMPARE(differing, 0);
        QVERIFY(InkInside(raw, QRect(0, 0, 1280, 720)).first > 1000);
        QVERIFY2(reducedVertices < rawVertices, qPrintable(QStringLiteral("%1 of %2").arg(reducedVertices).arg(rawVertices)));
        if (zoom == 1.0) QVERIFY(reducedVertices * 5 < rawVertices);
    }

    // The long curves and the texts drawn from what is sent per view give the
    // very picture of the scene sent whole and drawn by indices, with and
    // without reduction, zoomed, panned and stretched, and after a colour
    // change (a hover) of a curve.
    void perViewEqualsWholeUpload_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("centreX");  // fraction of the time axis; < 0: fitted
        QTest::addColumn<double>("exaggeration");  // times the one that shows the whole height
        QTest::addColumn<bool>("smooth");
        QTest::newRow("full view") << 1.0 << -1.0 << 1.0 << true;
        QTest::newRow("full view, aliased curves") << 1.0 << -1.0 << 1.0 << false;
        QTest::newRow("zoomed 6x") << 6.0 << 0.3 << 1.0 << true;
        QTest::newRow("zoomed 40x, stretched") << 40.0 << 0.62 << 3.0 << true;
        QTest::newRow("zoomed 40x, squashed") << 40.0 << 0.62 << 0.05 << true;
        QTest::newRow("zoomed 300x") << 300.0 << 0.45 << 1.0 << true;
        QTest::newRow("zoomed 3000x, squashed, aliased") << 3000.0 << 0.45 << 0.001 << false;
        QTest::newRow("the end, half the view past it") << 6.0 << 0.99 << 1.0 << true;
    }
    void perViewEqualsWholeUpload() {
        QFETCH(double, zoom);
        QFETCH(double, centreX);
        QFETCH(double, exaggeration);
        QFETCH(bool, smooth);
        vantrel::bench::PlotLikeOptions options;
        options.Texts = zoom >= 300;  // smaller, they are left out
        const vantrel::bench::PlotLike plot = vantrel::bench::BuildPlotLike(*scene_, options);
        std::vector<SceneObject*> curves;
        ForEachObject(scene_->DC(), [&](const SceneObject& o) {
            if (o.Name() == "CurveTimeSpeed" || o.Name() == "CurveSpaceSpeed") {
                curves.push_back(&const_cast<SceneObject&>(o));
                curves.back()->SetAntiAliased(smooth);
            }
        });
        QCOMPARE(curves.size(), std::size_t{2});
        Show(1280, 720);
        camera_.Fit(plot.Extent);
        // The whole height in view, times the row's stretch.
        camera_.SetExaggeration(720.0 / (plot.Extent.Height() * camera_.PixelsPerUnit()) * exaggeration);
        camera_.SetTarget(plot.Extent.Left + plot.Extent.Width() / 2, plot.Extent.Bottom + plot.Extent.Height() / 2);
        if (centreX >= 0) {
            camera_.SetFocalLength(camera_.FocalLength() * zoom);
            camera_.SetTarget(plot.Extent.Left + centreX * plot.Extent.Width(), plot.SpeedMax * 0.6);
        }
        const auto picture = [&](bool whole, bool reduce) {
            viewer_->Renderer().SetWholeUpload(whole);
            viewer_->Renderer().SetReduction(reduce);
            ViewerPicture p = Grab();
            viewer_->Renderer().SetWholeUpload(false);
            viewer_->Renderer().SetReduction(true);
            return p;
        };
        const auto compare = [&](const char* what, ViewerPicture& lod) {
            const ViewerPicture whole = picture(true, true);
            lod = picture(false, true);
            const std::size_t lodVertices = viewer_->Renderer().LastFrame().StripVertices;
            const ViewerPicture wholeRaw = picture(true, false);
            const ViewerPicture lodRaw = picture(false, false);
            QVERIFY2(whole.Width == 1280 && whole.Bgra == lod.Bgra, what);
            QVERIFY2(wholeRaw.Bgra == lodRaw.Bgra, what);
            QVERIFY(lodVertices > 0);
            QVERIFY(InkInside(lod, QRect(0, 0, 1280, 720)).first > 100);
        };
        ViewerPicture before, after;
        compare("as built", before);
        if (QTest::currentTestFailed()) return;
        for (SceneObject* curve : curves) curve->SetColor(Rgba{0.9f, 0.1f, 0.6f, 1.0f});
        compare("after a colour change", after);
        if (QTest::currentTestFailed()) return;
        QVERIFY(before.Bgra != after.Bgra);
        if (!options.Texts) return;
        // Texts patched in place: recoloured, moved into the view's height
        // (some pixels right), their digits changed (as many characters).  The per-view drawing lays
        // out their quads anew, drawn whole or reduced, as the whole upload
        // draws them from scratch.
        picture(false, false);
        const double shift = 7.0 / camera_.PixelsPerUnit();
        const double pixelY = 1.0 / (camera_.PixelsPerUnit() * camera_.Exaggeration());
        ForEachObject(scene_->DC(), [&](const SceneObject& o) {
            if (o.Kind() != ObjectKind::FlatText) return;
            auto& text = const_cast<SceneObject&>(o);
            std::string changed = text.Text();
            std::replace(changed.begin(), changed.end(), '1', '8');
            text.SetText(changed);
            text.SetColor(Rgba{0.1f, 0.5f, 0.2f, 1.0f});
            const Vec3f& p = text.Position();
            text.SetPosition(p.X + shift, plot.SpeedMax * 0.6 - (p.Y < -0.5 ? 60.0 : 0.0) * pixelY, p.Z);
        });
        const ViewerPicture rawPatched = picture(false, false);
        QVERIFY(viewer_->Renderer().LastFrame().Patched);
        QVERIFY(viewer_->Renderer().LastFrame().TextQuads > 0);
        const ViewerPicture lodPatched = picture(false, true);
        ViewerPicture moved;
        compare("after the texts changed", moved);
        if (QTest::currentTestFailed()) return;
        QVERIFY(rawPatched.Bgra == picture(true, false).Bgra);
        QVERIFY(lodPatched.Bgra == moved.Bgra);
        QVERIFY(moved.Bgra != after.Bgra);
    }

    // A curve that goes backwards somewhere is drawn whole, never reduced.
    void curveGoingBackIsDrawnWhole() {
        SceneObject& line = scene_->AddChild(scene_->DC(), ObjectKind::Lines, "CurveSpaceSpeed");
        for (int i = 0; i < 5000; ++i) line.AddNode(-5 + i * 0.002, 1.025, 0.002);
        line.AddNode(-6, -1.975, 0.002);  // back, below
        for (int i = 0; i < 5000; ++i) line.AddNode(-6 + i * 0.001, -1.975 + (i % 2) * 0.4, 0.002);
        line.SetColor(Rgba{0, 0, 0, 1});
        Show(400, 300);
        viewer_->Renderer().SetReduction(false);
        const ViewerPicture raw = Grab();
        viewer_->Renderer().SetReduction(true);
        const ViewerPicture reduced = Grab();
        QVERIFY(raw.Bgra == reduced.Bgra);
        QCOMPARE(viewer_->Renderer().LastFrame().StripVertices, std::size_t{10001});
        const QPoint back = PixelOf(camera_, -5.5, -1.9);
        QVERIFY(!IsWhite(PixelAt(reduced, back.x(), back.y())));
    }

    // The screen shows what a snapshot reads back.
    void screenShowsTheSnapshot() {
        SceneObject& band = scene_->AddChild(scene_->DC(), ObjectKind::Polygon, "T0");
        for (auto [x, y] : {std::pair{-4.0, 0.0}, {-4.0, 3.0}, {2.0, 3.0}, {2.0, 0.0}}) band.AddNode(x, y, 0);
        band.SetColor(Rgba{1.0f, 0.7f, 0.7f, 1.0f});
        scene_->Title().SetText("Title");
        Show(300, 200);
        viewer_->RepaintNow();
        const QPoint origin = viewer_->mapToGlobal(QPoint(0, 0));
        const auto grabScreen = [&] {
            return viewer_->screen()->grabWindow(0, origin.x(), origin.y(), 300, 200)
                .toImage()
                .convertToFormat(QImage::Format_ARGB32);
        };
        // The frame is on the screen once the band shows there.
        const QPoint inBand = PixelOf(camera_, -1.0, 1.5);
        const QRgb bandColour = qRgb(255, ColorByte(0.7f), ColorByte(0.7f));
        QVERIFY(QTest::qWaitFor([&] { return grabScreen().pixel(inBand) == bandColour; }, 5000));
        const QImage screen = grabScreen();
        const ViewerPicture picture = Grab();
        QCOMPARE(screen.size(), QSize(picture.Width, picture.Height));
        int differing = 0;
        for (int y = 0; y < picture.Height; ++y)
            for (int x = 0; x < picture.Width; ++x) {
                const QRgb s = screen.pixel(x, y);
                const Rgb p = PixelAt(picture, x, y);
                if (qRed(s) != p.R || qGreen(s) != p.G || qBlue(s) != p.B) ++differing;
            }
        QCOMPARE(differing, 0);
    }

    // Pointer events on the native surface come out as the viewer's signals,
    // in the viewer's pixels; keys stay with the viewer; wheel turns go on
    // to its parent.
    void forwardsPointerKeysAndWheel() {
        WheelTaker parent;
        parent.resize(300, 200);
        auto* viewer = new GLSceneViewer(&parent);
        viewer->setObjectName(QStringLiteral("GLSceneViewer"));
        viewer->setGeometry(0, 0, 300, 200);
        viewer->SetScene(scene_.get());
        viewer->SetCamera(&camera_);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QWindow* surface = ViewerSurface();
        QVERIFY(surface != nullptr);
        QSignalSpy downs(viewer, &GLSceneViewer::MouseDown);
        QSignalSpy moves(viewer, &GLSceneViewer::MouseMove);
        QSignalSpy ups(viewer, &GLSceneViewer::MouseUp);
        QSignalSpy keys(viewer, &GLSceneViewer::KeyDown);

        QTest::mousePress(surface, Qt::RightButton, Qt::ShiftModifier, QPoint(30, 40));
        QTest::mouseMove(surface, QPoint(35, 47));
        QTest::mouseRelease(surface, Qt::RightButton, Qt::ShiftModifier, QPoint(35, 47));
        QCOMPARE(downs.count(), 1);
        QCOMPARE(downs[0][0].value<Qt::MouseButton>(), Qt::RightButton);
        QVERIFY(downs[0][1].value<Qt::MouseButtons>().testFlag(Qt::RightButton));
        QVERIFY(downs[0][2].value<Qt::KeyboardModifiers>().testFlag(Qt::ShiftModifier));
        QCOMPARE(downs[0][3].toInt(), 30);
        QCOMPARE(downs[0][4].toInt(), 40);
        QVERIFY(moves.count() >= 1);
        QCOMPARE(moves.last()[2].toInt(), 35);
        QCOMPARE(moves.last()[3].toInt(), 47);
        QCOMPARE(ups.count(), 1);

        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &escape);
        QCOMPARE(keys.count(), 1);
        QCOMPARE(keys[0][0].toInt(), int(Qt::Key_Escape));
        QCOMPARE(parent.keys, 0);

        QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(surface, &wheel);
        QCOMPARE(parent.turns, 1);
        QCOMPARE(parent.lastDelta, 120);
    }

    // Scenes with objects that draw nothing or hold odd values draw the rest
    // and never fail.
    void oddObjectsDrawNothingHarmful() {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        SceneObject& nanLine = scene_->AddChild(scene_->DC(), ObjectKind::Lines);
        for (int i = 0; i < 200; ++i) nanLine.AddNode(i % 7 == 0 ? nan : i * 0.01, 1, 0.02);
        SceneObject& twoNodePolygon = scene_->AddChild(scene_->DC(), ObjectKind::Polygon);
        twoNodePolygon.AddNode(0, 0, 0);
        twoNodePolygon.AddNode(1, 1, 0);
        scene_->AddChild(scene_->DC(), ObjectKind::Lines);  // no nodes
        scene_->AddChild(scene_->DC(), ObjectKind::FlatText, "X1");  // no text
        SceneObject& huge = scene_->AddChild(scene_->DC(), ObjectKind::FlatText, "X2");
        huge.SetText("\x01\x02");
        scene_->Title().SetText("\x7f\x80");
        vantrel::FontSettings big = scene_->Font(FontSlot::Plot);
        big.Size = 3000;  // 4000 pixels: the atlas is stored smaller
        scene_->SetFont(FontSlot::Plot, big);
        SceneObject& band = scene_->AddChild(scene_->DC(), ObjectKind::Polygon);
        for (auto [x, y] : {std::pair{-4.0, -3.0}, {-4.0, -1.0}, {-2.0, -1.0}, {-2.0, -3.0}}) band.AddNode(x, y, 0);
        band.SetColor(Rgba{0, 1, 0, 1});
        Show(300, 200);
        const ViewerPicture picture = Grab();
        QCOMPARE(picture.Width, 300);
        const QPoint inBand = PixelOf(camera_, -3, -2);
        QVERIFY(Near(PixelAt(picture, inBand.x(), inBand.y()), Rgb{0, 255, 0}, 1));
        QVERIFY(IsWhite(PixelAt(picture, 299, 0)));
    }

    // Texts smaller than a pixel are not drawn; off-screen texts are culled.
    void tinyAndOffscreenTextsAreSkipped() {
        for (int i = 0; i < 3; ++i) {
            SceneObject& text = scene_->AddChild(scene_->DC(), ObjectKind::FlatText, "X" + std::to_string(i));
            text.SetText("HHH");
            text.SetColor(Rgba{0, 0, 0, 1});
        }
        scene_->FindByName("X0")->SetPosition(-6, 5, 0.01);  // visible
        scene_->FindByName("X0")->SetScale(0.05f, 0.05f, 0.05f);
        scene_->FindByName("X1")->SetPosition(100, 5, 0.01);  // off screen
        scene_->FindByName("X1")->SetScale(0.05f, 0.05f, 0.05f);
        scene_->FindByName("X2")->SetPosition(0, 0, 0.01);  // under a pixel high
        scene_->FindByName("X2")->SetScale(0.0005f, 0.0005f, 0.0005f);
        Show(400, 300);
        Grab();
        QCOMPARE(viewer_->Renderer().LastFrame().TextQuads, std::size_t{3});
        viewer_->Renderer().SetReduction(false);
        Grab();
        QCOMPARE(viewer_->Renderer().LastFrame().TextQuads, std::size_t{9});
    }
};

QTEST_MAIN(TestGLViewer)
#include "tst_gl_viewer.moc"
