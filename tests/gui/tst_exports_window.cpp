// The exports of the window's context menus: "Save as CSV…" on each
// "Outputs" memo, "Export SVG…" and "Export DXF…" on the plot viewer.  The
// files are those the command-line tool's writers give for the same table;
// before a run, on a cancelled dialog and on a write failure nothing is
// written.  "Copy picture" and "Export PNG…" give the view as "Snapshot"
// takes it, on the clipboard and as a PNG file.

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QToolButton>
#include <QMenu>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

#include "app/pages/GraphicPage.h"
#include "app/pages/InputTablePresenter.h"
#include "app/pages/OptionsPage.h"
#include "app/pages/OutputsPage.h"
#include "app/widgets/MemoView.h"
#include "run/Run.h"
#include "run/CsvExport.h"
#include "run/DxfExport.h"
#include "tests/gui/InteractionTestSupport.h"

using namespace guitest;
using itest::AddFiveSections;

namespace {

class QuietSink : public vantrel::IMessageSink {
public:
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

QByteArray Bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<cannot read ") + path.toLocal8Bit() + ">";
    return file.readAll();
}

// The menu entries, without separators.
QStringList Captions(const QMenu* menu) {
    QStringList captions;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) captions << a->text();
    return captions;
}

// A right click on the memo's text: its menu opens, the entry `caption` is
// chosen with the keyboard (none: the menu is closed).  Returns the entries
// the menu showed.
QStringList ChooseFromMemoMenu(vantrel::app::MemoView* memo, const QString& caption) {
    QStringList shown;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        poll.stop();
        shown = Captions(menu);
        for (QAction* a : menu->actions())
            if (a->text() == caption) menu->setActiveAction(a);
        if (menu->activeAction() != nullptr) QTest::keyClick(menu, Qt::Key_Return);
        else menu->close();
    });
    poll.start();
    const QPoint local = memo->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, memo->viewport()->mapToGlobal(local));
    QCoreApplication::sendEvent(memo->viewport(), &event);
    return shown;
}

// The pixels of `image` that differ in colour from the viewer's picture, or
// -1 when the sizes differ.
int DifferingPixels(const QImage& image, const vantrel::app::ViewerPicture& picture) {
    if (image.width() != picture.Width || image.height() != picture.Height) return -1;
    int differing = 0;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width) +
                                    static_cast<std::size_t>(x)) * 4;
            const QRgb pixel = image.pixel(x, y);
            if (qBlue(pixel) != picture.Bgra[at] || qGreen(pixel) != picture.Bgra[at + 1] ||
                qRed(pixel) != picture.Bgra[at + 2] || qAlpha(pixel) != 255)
                ++differing;
        }
    return differing;
}

}  // namespace

class ExportsWindowTest : public QObject {
    Q_OBJECT

private:
    itest::WindowFixture w_;

    vantrel::app::TForm2& Form() { return *w_.form; }
    vantrel::app::MemoView* Memo(const char* name) { return Find<vantrel::app::MemoView>(w_.form.get(), name); }

    // The five sections run with a 5 m step.
    void OpenAndRun() {
        w_.Open();
        AddFiveSections(w_.form.get());
        Form().Options()->EditGeneralStep()->setText(QStringLiteral("5"));
        w_.Start();
        QVERIFY2(w_.dialogs.shown.empty(), qPrintable(w_.dialogs.Messages().join(';')));
    }
    // The run the command-line tool makes of the window's table.
    std::shared_ptr<const vantrel::Run> ToolRun() {
        QuietSink sink;
        vantrel::RunOptions options;
        options.Step = "5";
        return vantrel::BuildRun(Form().TableLogic()->Model().Rows(), options, sink);
    }
    // A right click on the viewer, then the entry `caption` of its menu.
    void ChooseFromViewerMenu(const QString& caption) {
        w_.ShowGraphic();
        const QPoint p(120, 90);
        w_.MovePixel(p);
        w_.PressPixel(Qt::RightButton, p);
        w_.ReleasePixel(Qt::RightButton, p);
        QMenu* menu = Form().Graphic()->ViewerMenu();
        QTRY_VERIFY(menu->isVisible());
        for (QAction* a : menu->actions())
            if (a->text() == caption) menu->setActiveAction(a);
        QVERIFY(menu->activeAction() != nullptr);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
    }
    // Chooses the export: "time", "space" (the memos), "svg", "dxf".
    void Export(const QString& which) {
        if (which == QLatin1String("time") || which == QLatin1String("space")) {
            Form().PageControl1()->setCurrentWidget(Form().Outputs());
            vantrel::app::MemoView* memo = Memo(which == QLatin1String("time") ? "MemoTimeSpeed" : "MemoSpaceSpeed");
            QVERIFY(memo != nullptr);
            const QStringList shown = ChooseFromMemoMenu(memo, QStringLiteral("Save as CSV…"));
            QCOMPARE(shown, (QStringList{QStringLiteral("&Copy"), QStringLiteral("Select All"),
                                         QStringLiteral("Save as CSV…")}));
        } else {
            ChooseFromViewerMenu(which == QLatin1String("svg") ? QStringLiteral("Export SVG…")
                                                                : QStringLiteral("Export DXF…"));
        }
    }

private slots:
    void initTestCase() { QCursor::setPos(0, 0); }
    void init() { w_.work = std::make_unique<TempWorkDir>(); }
    void cleanup() {
        w_.form.reset();
        w_.work.reset();
    }

    void exportsKinds_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("filter");
        QTest::newRow("break points CSV") << "time" << "CSV files|*.csv|csv";
        QTest::newRow("sampled table CSV") << "space" << "CSV files|*.csv|csv";
        QTest::newRow("SVG") << "svg" << "SVG pictures|*.svg|svg";
        QTest::newRow("DXF") << "dxf" << "DXF drawings|*.dxf|dxf";
    }

    // Before a run there is nothing to write: a plain message, no dialog.
    void nothingBeforeARun_data() { exportsKinds_data(); }
    void nothingBeforeARun() {
        QFETCH(QString, which);
        w_.Open();
        AddFiveSections(w_.form.get());
        w_.dialogs.files = {w_.work->File(QStringLiteral("out"))};
        Export(which);
        QCOMPARE(w_.dialogs.Messages(), QStringList{QStringLiteral("Nothing to export: press Start first.")});
        QCOMPARE(w_.dialogs.Texts(QStringLiteral("save")), QStringList());
        QVERIFY(!QFile::exists(w_.work->File(QStringLiteral("out"))));
    }

    // The CSV tables and the DXF drawing are byte for byte those of the
    // writers the command-line tool uses, on the window's table and step.
    void filesAsTheToolWritesThem_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("filter");
        QTest::newRow("break points CSV") << "time" << "CSV files|*.csv|csv";
        QTest::newRow("sampled table CSV") << "space" << "CSV files|*.csv|csv";
        QTest::newRow("DXF") << "dxf" << "DXF drawings|*.dxf|dxf";
    }
    void filesAsTheToolWritesThem() {
        QFETCH(QString, which);
        QFETCH(QString, filter);
        OpenAndRun();
        const QString file = w_.work->File(QStringLiteral("export.") + filter.section(QLatin1Char('|'), 2));
        w_.dialogs.files = {file};
        Export(which);
        QCOMPARE(w_.dialogs.Texts(QStringLiteral("save")), QStringList{filter});
        QVERIFY2(w_.dialogs.Messages().isEmpty() && w_.dialogs.Errors().isEmpty(),
                 qPrintable(w_.dialogs.Errors().join(';')));

        const auto tool = ToolRun();
        const std::string expected = w_.work->File(QStringLiteral("expected")).toStdString();
        if (which == QLatin1String("time")) vantrel::WriteCurvePointsCsv(expected, *tool);
        else if (which == QLatin1String("space")) vantrel::WriteSampleTableCsv(expected, *tool);
        else vantrel::WriteRunDxf(expected, *tool);
        const QByteArray written = Bytes(file);
        QCOMPARE(written, Bytes(QString::fromStdString(expected)));
        // Not an empty file that happens to match: a header and a line per
        // point (CSV), the two layers (DXF).
        if (which == QLatin1String("time"))
            QCOMPARE(written.count("\r\n"), qsizetype(tool->CurveTime.size() + 1));
        else if (which == QLatin1String("space"))
            QCOMPARE(written.count("\r\n"), qsizetype(tool->SampleSpace.size() + 1));
        else
            QVERIFY(written.contains("TIME_SPEED") && written.contains("SPACE_SPEED"));
    }

    // The SVG shows the window's scene: its bands, the query point, the
    // markers and the title, framed as the view shows them (a text dragged
    // far out of the view stays out of the picture).
    void svgOfTheWindowsScene() {
        OpenAndRun();
        Form().Options()->EditTitle()->setText(QStringLiteral("Five sections"));
        w_.ShowGraphic();
        w_.TypeAndPress("EditTempo", "75");
        Click(w_.form.get(), "ButtonShow");
        Click(w_.form.get(), "ButtonMark");
        vantrel::plot::SceneObject* moved = nullptr;
        for (const auto& child : w_.Scene().DC().Children())
            if (child->Kind() == vantrel::plot::ObjectKind::FlatText && moved == nullptr) moved = child.get();
        QVERIFY(moved != nullptr);
        moved->SetPosition(2000.0L, 500.0L, 0.001L);
        const QString file = w_.work->File(QStringLiteral("plot.svg"));
        w_.dialogs.files = {file};
        Export(QStringLiteral("svg"));
        QVERIFY2(w_.dialogs.Errors().isEmpty(), qPrintable(w_.dialogs.Errors().join(';')));

        QFile svg(file);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&svg);
        QStringList ids;
        QStringList texts;
        QList<double> viewBox;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("svg"))
                for (const QString& v : xml.attributes().value(QLatin1String("viewBox")).toString().split(' '))
                    viewBox << v.toDouble();
            if (xml.attributes().hasAttribute(QLatin1String("id")))
                ids << xml.attributes().value(QLatin1String("id")).toString();
            if (xml.name() == QLatin1String("text")) texts << xml.readElementText();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        for (const char* id : {"T0", "T4", "CurveTimeSpeed", "PS", "M0", "MT0"})
            QVERIFY2(ids.contains(QLatin1String(id)), id);
        QVERIFY(texts.contains(QStringLiteral("M0")));
        QVERIFY(texts.contains(QStringLiteral("Five sections")));
        // viewBox: left, top (world y flipped), width, height: the view's.
        QCOMPARE(viewBox.size(), 4);
        const vantrel::plot::WorldRect view = w_.Camera().VisibleRect();
        const double tolerance = 1e-6 * (view.Right - view.Left);
        QVERIFY2(qAbs(viewBox[0] - view.Left) < tolerance, qPrintable(QString::number(viewBox[0])));
        QVERIFY2(qAbs(viewBox[0] + viewBox[2] - view.Right) < tolerance, qPrintable(QString::number(viewBox[2])));
        QVERIFY(viewBox[0] + viewBox[2] < 2000.0);  // the dragged text is not taken in
    }

    // After a longer route, the picture of a shorter one is its view as
    // shown, the viewer's size: nothing of the longer run widens it.
    void svgAfterALongerRouteIsTheViewAsShown() {
        w_.Open();
        Form().LoadInputs(QStringLiteral(VANTREL_SOURCE_DIR "/examples/suburban-route.txt"));
        w_.Start();
        QVERIFY2(w_.dialogs.shown.empty(), qPrintable(w_.dialogs.Messages().join(';')));
        const QString five = w_.work->File(QStringLiteral("five.txt"));
        QByteArray rows;
        for (int k = 0; k < 5; ++k) rows += "T" + QByteArray::number(k) + ";200;1;-1;0;10;0;0;0;-1;0\r\n";
        WriteText(five, rows);
        Form().LoadInputs(five);
        w_.Start();
        QVERIFY2(w_.dialogs.shown.empty(), qPrintable(w_.dialogs.Messages().join(';')));
        QCOMPARE(Form().Run()->Route.Count(), 5);
        const QString file = w_.work->File(QStringLiteral("short.svg"));
        w_.dialogs.files = {file};
        Export(QStringLiteral("svg"));
        QVERIFY2(w_.dialogs.Errors().isEmpty(), qPrintable(w_.dialogs.Errors().join(';')));
        const QString svg = ReadText(file);
        const QString size = QStringLiteral("width=\"%1\" height=\"%2\"").arg(Form().Graphic()->Viewer()->width())
                                 .arg(Form().Graphic()->Viewer()->height());
        QVERIFY2(svg.contains(size), qPrintable(svg.left(400)));
    }

    // "Copy picture" puts the view on the clipboard: the viewer's size, the
    // snapshot's pixels, opaque.
    void copyPictureOnTheClipboard() {
        OpenAndRun();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        ChooseFromViewerMenu(QStringLiteral("Copy picture"));
        QVERIFY2(w_.dialogs.shown.empty(), qPrintable(w_.dialogs.Errors().join(';')));
        const QImage copied = QApplication::clipboard()->image();
        QVERIFY(!copied.isNull());
        const vantrel::app::ViewerPicture view = Form().Graphic()->Viewer()->Snapshot();
        const qreal ratio = Form().Graphic()->Viewer()->devicePixelRatioF();
        QCOMPARE(copied.size(), QSize(qRound(Form().Graphic()->Viewer()->width() * ratio),
                                      qRound(Form().Graphic()->Viewer()->height() * ratio)));
        QCOMPARE(DifferingPixels(copied, view), 0);
        // Not a blank picture: the curves and the bands are on it.
        QVERIFY(copied.convertToFormat(QImage::Format_RGB32) != QImage(copied.size(), QImage::Format_RGB32));
        int dark = 0;
        for (int y = 0; y < copied.height(); y += 2)
            for (int x = 0; x < copied.width(); x += 2)
                if (qGray(copied.pixel(x, y)) < 100) ++dark;
        QVERIFY2(dark > 50, qPrintable(QString::number(dark)));
    }

    // "Export PNG…" writes a PNG of the viewer's size with the snapshot's
    // pixels, through the picture save dialog; a cancel writes nothing.
    void exportPngDecodesAtTheViewersSize() {
        OpenAndRun();
        const QString file = w_.work->File(QStringLiteral("view.png"));
        w_.dialogs.pictureFiles = {QString()};
        ChooseFromViewerMenu(QStringLiteral("Export PNG…"));
        QCOMPARE(w_.dialogs.Texts(QStringLiteral("savepicture")), QStringList{QStringLiteral("PNG pictures|*.png|png")});
        QVERIFY(!QFile::exists(file));

        w_.dialogs.pictureFiles = {file};
        ChooseFromViewerMenu(QStringLiteral("Export PNG…"));
        QVERIFY2(w_.dialogs.Errors().isEmpty(), qPrintable(w_.dialogs.Errors().join(';')));
        QCOMPARE(w_.dialogs.Texts(QStringLiteral("savepicture")).size(), 2);
        QVERIFY(Bytes(file).startsWith("\x89PNG\r\n\x1a\n"));
        QImageReader reader(file);
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage png = reader.read();
        QVERIFY2(!png.isNull(), qPrintable(reader.errorString()));
        const vantrel::app::ViewerPicture view = Form().Graphic()->Viewer()->Snapshot();
        QCOMPARE(png.size(), QSize(view.Width, view.Height));
        QCOMPARE(png.hasAlphaChannel(), false);
        QCOMPARE(DifferingPixels(png, view), 0);
        // The snapshot stays the BMP it is.
        w_.dialogs.pictureFiles = {w_.work->File(QStringLiteral("view.bmp"))};
        Form().Graphic()->SpeedButtonsnapshot()->click();
        QCOMPARE(w_.dialogs.Texts(QStringLiteral("savepicture")).last(), QStringLiteral("Bitmaps|*.bmp|bmp"));
        QVERIFY(Bytes(w_.work->File(QStringLiteral("view.bmp"))).startsWith("BM"));
    }

    // A PNG that cannot be written in full (the disk full) leaves the old
    // file as it was, and the error box names the file.
    void failedPngKeepsTheOldFile() {
        OpenAndRun();
        const QString file = w_.work->File(QStringLiteral("view.png"));
        WriteText(file, "old picture");
        const QStringList before = QDir(w_.work->Path()).entryList(QDir::Files | QDir::Hidden);
        w_.dialogs.pictureFiles = {file};
        {
            const FileSizeLimit full(64);
            ChooseFromViewerMenu(QStringLiteral("Export PNG…"));
        }
        const QStringList errors = w_.dialogs.Errors();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(file), qPrintable(errors[0]));
        QCOMPARE(Bytes(file), QByteArray("old picture"));
        QCOMPARE(QDir(w_.work->Path()).entryList(QDir::Files | QDir::Hidden), before);
        // The window still answers.
        w_.TypeAndPress("EditTempo", "75");
        QCOMPARE(w_.Text("EditSpazio"), QStringLiteral("500"));
    }

    // A cancelled dialog writes nothing and says nothing.
    void cancelWritesNothing_data() { exportsKinds_data(); }
    void cancelWritesNothing() {
        QFETCH(QString, which);
        OpenAndRun();
        w_.dialogs.files = {QString()};
        Export(which);
        QCOMPARE(w_.dialogs.Texts(QStringLiteral("save")).size(), 1);
        QCOMPARE(w_.dialogs.Messages(), QStringList());
        QCOMPARE(w_.dialogs.Errors(), QStringList());
    }

    // A file that cannot be written: the error box names it and says why;
    // the window goes on.
    void failureNamesTheFile_data() { exportsKinds_data(); }
    void failureNamesTheFile() {
        QFETCH(QString, which);
        OpenAndRun();
        const QString file = w_.work->File(QStringLiteral("missing/folder/export.out"));
        w_.dialogs.files = {file};
        Export(which);
        const QStringList errors = w_.dialogs.Errors();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(QStringLiteral("missing/folder/export.out")), qPrintable(errors[0]));
        QVERIFY2(errors[0].length() > file.length() + 5, qPrintable(errors[0]));
        QVERIFY(!QFile::exists(file));
        // The window still answers.
        w_.TypeAndPress("EditTempo", "75");
        QCOMPARE(w_.Text("EditSpazio"), QStringLiteral("500"));
    }
};

QTEST_MAIN(ExportsWindowTest)
#include "tst_exports_window.moc"
