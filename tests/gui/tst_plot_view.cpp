// The plot of the "Graphic" page in the real window: what a run draws, read
// back from the viewer at positions the camera computes; Fit, the zoom
// buttons and the wheel (turned over several pages); the snapshot file.

#include <QCheckBox>
#include <QDataStream>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QScrollBar>
#include <QAbstractItemView>
#include <QtTest>
#include <cmath>

#include "app/pages/OptionsPage.h"
#include "plot/PlotBuilder.h"
#include "tests/gui/PlotTestSupport.h"

using namespace guitest;
using namespace plottest;
using vantrel::app::GraphicPlot;
using vantrel::app::ViewerPicture;

class PlotViewTest : public QObject, public WindowFixture {
    Q_OBJECT

private:
    void Open() { OpenWindow(OpenOptions().WithoutFitNewRoute()); }
    GraphicPlot& Plot() { return *form_->GraphicView(); }
    vantrel::app::GLSceneViewer* Viewer() { return form_->Graphic()->Viewer(); }
    void ShowGraphicPage() {
        form_->PageControl1()->setCurrentWidget(form_->Graphic());
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QCoreApplication::processEvents();
    }
    // The two-section route computed, with the given curve colour for the
    // speed/time curve, the plot compressed, on a larger window, fitted.
    void RunFitted(const char* blue) {
        Open();
        form_->resize(1000, 700);
        AddTwoSections(form_.get());
        form_->Options()->CheckBoxCompressed()->setChecked(true);
        form_->Options()->EditColCTS(2)->setText(QString::fromLatin1(blue));
        Click(form_.get(), "ButtonUpdateColors");
        Click(form_.get(), "ButtonStart");
        QVERIFY2(dialogs_.shown.empty(), qPrintable(dialogs_.Errors().join(';') + dialogs_.Messages().join(';')));
        ShowGraphicPage();
        Click(form_.get(), "ButtonFit");
    }

private slots:
    void init() { work_ = std::make_unique<TempWorkDir>(); }
    void cleanup() {
        form_.reset();
        work_.reset();
    }

    void runDrawsBandsCurveAndWhiteAround() {
        RunFitted("1");
        const vantrel::plot::Camera& camera = Plot().Camera();
        const ViewerPicture picture = Viewer()->Snapshot();
        QCOMPARE(picture.Width, Viewer()->width());
        QCOMPARE(picture.Height, Viewer()->height());
        // Fitted: the whole plot is in view.
        const vantrel::plot::WorldRect all = vantrel::plot::PlotWorldRect(Plot().Scene(), Plot().TextMetrics());
        const vantrel::plot::WorldRect shown = camera.VisibleRect();
        QVERIFY(shown.Left <= all.Left && shown.Right >= all.Right);
        QVERIFY(shown.Bottom <= all.Bottom && shown.Top >= all.Top);

        const Rgb band = Expected(form_->Plot().Palette.SectionColor);
        struct Probe {
            const char* what;
            double x, y;
        };
        // Under the curve inside each band, away from the curve and the axes.
        for (const Probe& p : {Probe{"T0 band", 15.0, 4.0}, Probe{"T1 band", 52.5, 6.0}}) {
            const QPoint px = PixelOf(camera, p.x, p.y);
            QVERIFY2(Inside(picture, px), p.what);
            QVERIFY2(Near(PixelAt(picture, px.x(), px.y()), band), qPrintable(QString::fromLatin1(p.what) + " " +
                                                                             Describe(PixelAt(picture, px.x(), px.y()))));
        }
        // Between the diagrams, and beyond the end of the time axis' texts.
        for (const Probe& p : {Probe{"between the diagrams", 37.5, 22.5}, Probe{"above the plot", 37.5, 80.0}}) {
            const QPoint px = PixelOf(camera, p.x, p.y);
            if (!Inside(picture, px)) continue;
            QVERIFY2(IsWhite(PixelAt(picture, px.x(), px.y())),
                     qPrintable(QString::fromLatin1(p.what) + " " + Describe(PixelAt(picture, px.x(), px.y()))));
        }
        // The speed/time curve, blue, on its flat parts: within two pixels
        // of the point some pixel is clearly blue (the band is pink, the
        // axes grey).
        for (const Probe& p : {Probe{"T0 top speed", 15.0, 10.0}, Probe{"T1 top speed", 52.5, 15.0}}) {
            const QPoint px = PixelOf(camera, p.x, p.y);
            bool found = false;
            for (int dy = -2; dy <= 2 && !found; ++dy) {
                const Rgb c = PixelAt(picture, px.x(), px.y() + dy);
                found = c.B - c.R > 80;
            }
            QVERIFY2(found, p.what);
        }
        // Above the flat part of T0's curve the band goes on to the limit
        // of 10 m/s only: at 12 m/s it is white.
        const QPoint above = PixelOf(camera, 15.0, 12.5);
        QVERIFY2(IsWhite(PixelAt(picture, above.x(), above.y())), Describe(PixelAt(picture, above.x(), above.y())));
    }

    void fitNeedsSomethingDrawn() {
        Open();
        ShowGraphicPage();
        Click(form_.get(), "ButtonFit");
        QCOMPARE(Plot().Camera().FocalLength(), 5.0f);
        QCOMPARE(Plot().Camera().TargetX(), 0.0);
        QCOMPARE(Plot().Camera().TargetY(), 0.0);
        // Home in the viewer is the same action.
        Viewer()->setFocus();
        QTest::keyClick(Viewer(), Qt::Key_Home);
        QCOMPARE(Plot().Camera().FocalLength(), 5.0f);
        QVERIFY(dialogs_.shown.empty());

        AddTwoSections(form_.get());
        Click(form_.get(), "ButtonStart");
        ShowGraphicPage();
        QTest::keyClick(Viewer(), Qt::Key_Home);
        // The uncompressed plot is 650 m wide: the whole width is in view.
        const vantrel::plot::WorldRect shown = Plot().Camera().VisibleRect();
        QVERIFY2(shown.Left < 0.0 && shown.Right > 650.0, qPrintable(QString::number(shown.Right)));
        QVERIFY(Plot().Camera().FocalLength() < 5.0f);
    }

    void zoomButtons() {
        Open();
        ShowGraphicPage();
        for (int i = 0; i < 3; ++i) Click(form_.get(), "ButtonPiuZoom");
        // 5 × (9/8)³, exact in single precision.
        QCOMPARE(Plot().Camera().FocalLength(), 7.119140625f);
        Click(form_.get(), "ButtonMenoZoom");
        QCOMPARE(Plot().Camera().FocalLength(), 7.119140625f * 7.0f / 8.0f);
        // The view shows a smaller part of the plot, larger.
        QVERIFY(Plot().Camera().VisibleRect().Width() < 2 * 10.0);
    }

#if VANTREL_HAVE_QPA
    void wheelZoomsOnEveryPage_data() {
        QTest::addColumn<QString>("over");
        QTest::addColumn<int>("delta");
        QTest::addColumn<float>("focal");
        QTest::newRow("Input table, panel label, forward") << "Label7" << 120 << 5.0625f;
        QTest::newRow("Input table, panel label, back") << "Label7" << -120 << 4.9375f;
        QTest::newRow("Input table, short table") << "ListView1" << 120 << 5.0625f;
        QTest::newRow("Options, title edit") << "EditTitle" << 120 << 5.0625f;
        QTest::newRow("Graphic, viewer") << "GLSceneViewerSurface" << 120 << 5.0625f;
        QTest::newRow("Graphic, viewer, two notches back") << "GLSceneViewerSurface" << -240 << 4.875f;
    }
    void wheelZoomsOnEveryPage() {
        QFETCH(QString, over);
        QFETCH(int, delta);
        QFETCH(float, focal);
        Open();
        if (over == QLatin1String("GLSceneViewerSurface")) {
            ShowGraphicPage();
            QWindow* surface = ViewerSurface();
            QVERIFY(surface != nullptr);
            TurnWheelOnSurface(surface, delta);
        } else {
            QWidget* target = Find<QWidget>(form_.get(), over.toLatin1().constData());
            QVERIFY(target != nullptr);
            ShowPageOf(*form_, target);
            QCoreApplication::processEvents();
            QVERIFY(target->isVisible());
            QWidget* under = target;
            if (auto* table = qobject_cast<QAbstractItemView*>(target)) under = table->viewport();
            TurnWheel(under, delta);
        }
        QCOMPARE(Plot().Camera().FocalLength(), focal);
    }

    void wheelOverATableThatScrollsScrollsIt() {
        // A table longer than its page takes the turn for itself.
        QByteArray rows;
        for (int i = 0; i < 80; ++i) rows += "T" + QByteArray::number(i) + ";100;1;1;0;10;0;0;0;-1;0\r\n";
        WriteText(work_->File(QStringLiteral("inputs.txt")), rows);
        Open();
        vantrel::app::InputListView* table = Table(form_.get());
        ShowPageOf(*form_, table);
        QCoreApplication::processEvents();
        QCOMPARE(RowCount(table), 80);
        TurnWheel(table->viewport(), -120);
        QVERIFY(table->verticalScrollBar()->value() > 0);
        QCOMPARE(Plot().Camera().FocalLength(), 5.0f);
    }
#endif

    void snapshotWritesViewerSizedBmp() {
        RunFitted("1");
        const QString file = work_->File(QStringLiteral("plot.bmp"));
        dialogs_.pictureFiles.push_back(file);
        QToolButton* snapshot = Find<QToolButton>(form_.get(), "SpeedButtonsnapshot");
        QVERIFY(snapshot != nullptr);
        QTest::mouseClick(snapshot, Qt::LeftButton);
        QCOMPARE(dialogs_.Texts(QStringLiteral("savepicture")), QStringList{QStringLiteral("Bitmaps|*.bmp|bmp")});
        QVERIFY2(dialogs_.Errors().isEmpty(), qPrintable(dialogs_.Errors().join(';')));

        QFile bmp(file);
        QVERIFY(bmp.open(QIODevice::ReadOnly));
        const QByteArray bytes = bmp.readAll();
        QDataStream in(bytes);
        in.setByteOrder(QDataStream::LittleEndian);
        quint16 magic = 0, planes = 0, bits = 0;
        quint32 fileSize = 0, reserved = 0, offset = 0, infoSize = 0, compression = 0;
        qint32 width = 0, height = 0;
        in >> magic >> fileSize >> reserved >> offset >> infoSize >> width >> height >> planes >> bits >> compression;
        QCOMPARE(magic, quint16(0x4D42));  // "BM"
        QCOMPARE(bits, quint16(32));
        QCOMPARE(planes, quint16(1));
        QCOMPARE(compression, quint32(0));
        QCOMPARE(width, Viewer()->width());
        QCOMPARE(height, Viewer()->height());
        QCOMPARE(qint64(fileSize), qint64(bytes.size()));
        QCOMPARE(qint64(offset) + qint64(width) * height * 4, qint64(bytes.size()));

        // The rows are stored bottom-up: the band's pixel is where the
        // camera puts it.
        const QPoint px = PixelOf(Plot().Camera(), 15.0, 4.0);
        const qint64 row = height - 1 - px.y();
        const qint64 at = offset + (row * width + px.x()) * 4;
        const Rgb stored{static_cast<unsigned char>(bytes[at + 2]), static_cast<unsigned char>(bytes[at + 1]),
                         static_cast<unsigned char>(bytes[at])};
        QVERIFY2(Near(stored, Expected(form_->Plot().Palette.SectionColor)), Describe(stored));
    }

    void snapshotCancelledOrUnwritable() {
        RunFitted("1");
        QToolButton* snapshot = Find<QToolButton>(form_.get(), "SpeedButtonsnapshot");
        // Cancelled: nothing written, nothing said.
        QTest::mouseClick(snapshot, Qt::LeftButton);
        QCOMPARE(dialogs_.Texts(QStringLiteral("savepicture")).size(), 1);
        QVERIFY(dialogs_.Errors().isEmpty());
        QCOMPARE(QDir(work_->Path()).entryList({QStringLiteral("*.bmp")}), QStringList());

        const QString file = work_->File(QStringLiteral("no such folder/plot.bmp"));
        dialogs_.pictureFiles.push_back(file);
        QTest::mouseClick(snapshot, Qt::LeftButton);
        QCOMPARE(dialogs_.Errors().size(), 1);
        QVERIFY2(dialogs_.Errors().first().startsWith(QStringLiteral("Cannot create file \"") + file + "\". "),
                 qPrintable(dialogs_.Errors().first()));
        QVERIFY(!QFile::exists(file));
    }
};

QTEST_MAIN(PlotViewTest)
#include "tst_plot_view.moc"
