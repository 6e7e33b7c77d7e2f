// How the plot looks, set from the window: the two fonts through the font
// dialog and the settings file, the title, the plot scale, the curve
// colours, the compressed mode, and external curves laid over the plot.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QtTest>
#include <cmath>

#include "app/pages/OptionsPage.h"
#include "plot/PlotBuilder.h"
#include "tests/gui/PlotTestSupport.h"

using namespace guitest;
using namespace plottest;
using vantrel::FontSettings;
using vantrel::app::GraphicPlot;
using vantrel::plot::FontSlot;
using vantrel::plot::SceneObject;

namespace {

// Positions of DC's texts and nodes of its lines, in order: what a redraw
// would change.
QList<QPointF> Layout(const vantrel::plot::Scene& scene) {
    QList<QPointF> out;
    for (const auto& child : scene.DC().Children()) {
        if (child->Kind() == vantrel::plot::ObjectKind::FlatText) out << QPointF(child->Position().X, child->Position().Y);
        for (const auto& n : child->Nodes()) out << QPointF(n.X, n.Y);
    }
    return out;
}

// The points of an external curve file, read here on their own: every line
// not starting with "#" holds "x;speed".
QList<QPointF> FilePoints(const QString& path) {
    QList<QPointF> points;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return points;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QList<QByteArray> fields = line.split(';');
        points << QPointF(fields.value(0).toDouble(), fields.value(1).toDouble());
    }
    return points;
}

}  // namespace

class PlotAppearanceTest : public QObject, public WindowFixture {
    Q_OBJECT

private:
    void Open(char separator = '.') { OpenWindow(OpenOptions().WithSeparator(separator).WithoutFitNewRoute()); }
    GraphicPlot& Plot() { return *form_->GraphicView(); }
    const vantrel::plot::Scene& Scene() { return Plot().Scene(); }
    void Start() {
        Click(form_.get(), "ButtonStart");
        QVERIFY2(dialogs_.Errors().isEmpty(), qPrintable(dialogs_.Errors().join(';')));
    }
    // The first text of a redraw of the two-section route: "t0" under the
    // time axis, "X" + (2 bands + 2 curves + 1 tick + 1).
    const SceneObject* FirstText() { return Scene().FindByName("X6"); }
    const SceneObject* FirstTick() { return &Scene().DC().Child(4); }

private slots:
    void init() { work_ = std::make_unique<TempWorkDir>(); }
    void cleanup() {
        form_.reset();
        work_.reset();
    }

    void plotFontFromDialog() {
        Open();
        AddTwoSections(form_.get());
        Start();
        const QList<QPointF> before = Layout(Scene());
        FontSettings arial{"Arial", 1, 0, 12, 1};
        dialogs_.fonts.push_back(arial);
        Click(form_.get(), "ButtonChangeFont");
        // The dialog opens on its own font, Tahoma 8 pt at first.
        QCOMPARE(dialogs_.Texts(QStringLiteral("font")), QStringList{QStringLiteral("Tahoma 8 0 0 1")});
        QLabel* label = form_->Options()->LabelFont();
        QCOMPARE(label->text(), QStringLiteral("Arial 12 clBlack"));
        QVERIFY(label->font().bold() && !label->font().italic());
        // The texts take the font at once; nothing is laid out again.
        QCOMPARE(Scene().Font(FontSlot::Plot), arial);
        QCOMPARE(form_->Plot().PlotFont, arial);
        QCOMPARE(Layout(Scene()), before);
        QCOMPARE(FirstText()->Position().Y, static_cast<float>(-1.2L * 0.32L));

        // The next redraw sizes everything from 12 pt: LabelUnit 0.12.
        Start();
        QCOMPARE(FirstText()->Text(), std::string("t0"));
        QCOMPARE(FirstText()->Position().Y, static_cast<float>(-1.2L * 0.12L));
        QCOMPARE(FirstTick()->Nodes().at(1).Y, static_cast<float>(0.12L / 2.0L));

        // The settings file keeps the font chosen.
        QVERIFY(form_->close());
        const QString ini = ReadText(Ini());
        QVERIFY2(ini.contains(QStringLiteral("Name=Arial\r\n")) && ini.contains(QStringLiteral("Size=12\r\n")) &&
                     ini.contains(QStringLiteral("Style=1\r\n")),
                 qPrintable(ini));
    }

    void titleFontDialogStartsFromLastChoice() {
        Open();
        dialogs_.fonts.push_back(FontSettings{"Arial", 1, 0, 12, 1});
        Click(form_.get(), "ButtonChangeFont");
        dialogs_.fonts.push_back(FontSettings{"Courier", 1, 0x80, 20, 2});
        Click(form_.get(), "ButtonChangeFontTitle");
        QCOMPARE(dialogs_.Texts(QStringLiteral("font")).value(1), QStringLiteral("Arial 12 0 1 1"));
        QLabel* label = form_->Options()->LabelFontTitle();
        QCOMPARE(label->text(), QStringLiteral("Courier 20 clMaroon"));
        QVERIFY(label->font().italic() && !label->font().bold());
        QCOMPARE(Scene().Font(FontSlot::Title).Name, std::string("Courier"));
        QCOMPARE(Scene().Font(FontSlot::Title).Size, 20);
        QCOMPARE(Scene().Font(FontSlot::Plot).Name, std::string("Arial"));

        // Cancelling changes nothing, and the dialog still offered the last font.
        Click(form_.get(), "ButtonChangeFont");
        QCOMPARE(dialogs_.Texts(QStringLiteral("font")).value(2), QStringLiteral("Courier 20 128 2 1"));
        QCOMPARE(form_->Options()->LabelFont()->text(), QStringLiteral("Arial 12 clBlack"));
        QCOMPARE(Scene().Font(FontSlot::Plot).Name, std::string("Arial"));
    }

    void settingsFileSetsSceneFontsAndTitle_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("plotFont");
        QTest::addColumn<QString>("titleFont");
        QTest::newRow("first start") << QByteArray() << "" << "Tahoma 32" << "Tahoma 14";
        QTest::newRow("fonts and title")
            << QByteArray("[Generic]\r\nTitle=Line 4\r\n[Font]\r\nName=Arial\r\nSize=12\r\nName2=Courier\r\nSize2=9\r\n")
            << "Line 4" << "Arial 12" << "Courier 9";
        // The edit already holds this text, so its change event does not run.
        QTest::newRow("title as the edit's design text")
            << QByteArray("[Generic]\r\nTitle=Title\r\n") << "Title" << "Tahoma 32" << "Tahoma 14";
    }
    void settingsFileSetsSceneFontsAndTitle() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, title);
        QFETCH(QString, plotFont);
        QFETCH(QString, titleFont);
        if (!ini.isEmpty()) WriteText(Ini(), ini);
        Open();
        QCOMPARE(QString::fromStdString(Scene().Title().Text()), title);
        auto describe = [](const FontSettings& f) { return QString::fromStdString(f.Name) + ' ' + QString::number(f.Size); };
        QCOMPARE(describe(Scene().Font(FontSlot::Plot)), plotFont);
        QCOMPARE(describe(Scene().Font(FontSlot::Title)), titleFont);
        QCOMPARE(Scene().Font(FontSlot::Plot), form_->Plot().PlotFont);
        QCOMPARE(Scene().Font(FontSlot::Title), form_->Plot().TitleFont);
    }

    void titleFollowsEveryKeystroke() {
        Open();
        form_->PageControl1()->setCurrentWidget(form_->Graphic());
        QLineEdit* edit = form_->Options()->EditTitle();
        const vantrel::app::ViewerPicture blank = form_->Graphic()->Viewer()->Snapshot();
        ShowPageOf(*form_, edit);
        TypeInto(edit, QString());
        QCOMPARE(Scene().Title().Text(), std::string());
        QTest::keyClicks(edit, QStringLiteral("W"));
        QCOMPARE(Scene().Title().Text(), std::string("W"));
        QTest::keyClicks(edit, QStringLiteral("WWW"));
        QCOMPARE(Scene().Title().Text(), std::string("WWWW"));

        // The title is drawn over the view's top-left corner.
        form_->PageControl1()->setCurrentWidget(form_->Graphic());
        const vantrel::app::ViewerPicture titled = form_->Graphic()->Viewer()->Snapshot();
        QVERIFY(titled.Width > 60 && titled.Height > 20);
        QCOMPARE(blank.Width, titled.Width);
        auto inked = [](const vantrel::app::ViewerPicture& picture, int left, int right) {
            int count = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = left; x < right; ++x)
                    if (!IsWhite(PixelAt(picture, x, y))) ++count;
            return count;
        };
        QCOMPARE(inked(blank, 0, 60), 0);
        QVERIFY2(inked(titled, 10, 60) > 20, qPrintable(QString::number(inked(titled, 10, 60))));
        // It starts 10 pixels from the left edge.
        QCOMPARE(inked(titled, 0, 9), 0);
    }

    void scaleRedrawsWhenARouteExists() {
        Open();
        // Nothing computed: nothing is drawn.
        const SceneObject* designLine = &Scene().DC().Child(0);
        Edit(form_.get(), "EditScale")->setText(QStringLiteral("2"));
        QCOMPARE(static_cast<double>(form_->PlotScale()), 2.0);
        QCOMPARE(Scene().DC().ChildCount(), 2);
        QCOMPARE(&Scene().DC().Child(0), designLine);

        Edit(form_.get(), "EditScale")->setText(QStringLiteral("1"));
        AddTwoSections(form_.get());
        Start();
        QCOMPARE(FirstText()->Position().Y, static_cast<float>(-1.2L * 0.32L));
        QCOMPARE(FirstText()->Scale().X, 0.01f);
        // Scale 2, typed, redraws at once with every offset and text
        // doubled.  Emptying the edit on the way is a text that is not a
        // number: the conversion error, and the plot stays.
        TypeInto(Edit(form_.get(), "EditScale"), QStringLiteral("2"));
        QCOMPARE(dialogs_.Errors(), QStringList{QStringLiteral("'' is not a valid floating point value")});
        QCOMPARE(FirstText()->Position().Y, static_cast<float>(-1.2L * 0.64L));
        QCOMPARE(FirstText()->Scale().X, 0.02f);
        QCOMPARE(FirstTick()->Nodes().at(1).Y, static_cast<float>(0.64L / 2.0L));

        // A text that is not a number: the conversion error, scale and plot kept.
        const std::uint64_t revision = Scene().GeometryRevision();
        dialogs_.Clear();
        Edit(form_.get(), "EditScale")->setText(QStringLiteral("2x"));
        QCOMPARE(dialogs_.Errors(), QStringList{QStringLiteral("'2x' is not a valid floating point value")});
        QCOMPARE(static_cast<double>(form_->PlotScale()), 2.0);
        QCOMPARE(Scene().GeometryRevision(), revision);
        // A fraction below the up-down's minimum is taken as typed.
        Edit(form_.get(), "EditScale")->setText(QStringLiteral("0.5"));
        QCOMPARE(static_cast<double>(form_->PlotScale()), 0.5);
        QCOMPARE(FirstText()->Position().Y, static_cast<float>(-1.2L * 0.16L));
    }

    void colorsUpdate_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("texts");  // CTS0..2, CSS0..2
        QTest::addColumn<QList<float>>("timeSpeed");
        QTest::addColumn<QList<float>>("spaceSpeed");
        // Every component was 0.3 before.
        QTest::newRow("clamped and kept")
            << "." << QStringList{"1.5", "-0.2", "abc", "0.5", "", "1"} << QList<float>{1.0f, 0.0f, 0.3f}
            << QList<float>{0.5f, 0.3f, 1.0f};
        QTest::newRow("single precision") << "." << QStringList{"0.9", "1e40", "-1e40", "0,5", "1e-50", "0.3"}
                                          << QList<float>{0.9f, 1.0f, 0.0f} << QList<float>{0.3f, 0.0f, 0.3f};
        QTest::newRow("comma") << "," << QStringList{"0,5", "0.5", "1,25", "0", " 0,25 ", "x"}
                               << QList<float>{0.5f, 0.3f, 1.0f} << QList<float>{0.0f, 0.25f, 0.3f};
    }
    void colorsUpdate() {
        QFETCH(QString, separator);
        QFETCH(QStringList, texts);
        QFETCH(QList<float>, timeSpeed);
        QFETCH(QList<float>, spaceSpeed);
        const char sep = SeparatorOf(separator);
        Open(sep);
        const QString start = sep == ',' ? QStringLiteral("0,3") : QStringLiteral("0.3");
        for (int i = 0; i < 3; ++i) {
            form_->Options()->EditColCTS(i)->setText(start);
            form_->Options()->EditColCSS(i)->setText(start);
        }
        Click(form_.get(), "ButtonUpdateColors");
        AddTwoSections(form_.get());
        Start();
        const SceneObject* timeCurve = Scene().FindByName("CurveTimeSpeed");
        QCOMPARE(timeCurve->Color()[0], 0.3f);

        for (int i = 0; i < 3; ++i) {
            form_->Options()->EditColCTS(i)->setText(texts[i]);
            form_->Options()->EditColCSS(i)->setText(texts[i + 3]);
        }
        Click(form_.get(), "ButtonUpdateColors");
        QVERIFY(dialogs_.shown.empty());
        for (int i = 0; i < 3; ++i) {
            const auto c = static_cast<std::size_t>(i);
            QCOMPARE(form_->Plot().TimeSpeedColor[c], timeSpeed[i]);
            QCOMPARE(form_->Plot().SpaceSpeedColor[c], spaceSpeed[i]);
            // The edits keep what was typed.
            QCOMPARE(form_->Options()->EditColCTS(i)->text(), texts[i]);
            QCOMPARE(form_->Options()->EditColCSS(i)->text(), texts[i + 3]);
        }
        QCOMPARE(form_->Plot().TimeSpeedColor[3], 1.0f);
        // Not redrawn: the curve keeps its colour until the next redraw.
        QCOMPARE(Scene().FindByName("CurveTimeSpeed"), timeCurve);
        QCOMPARE(timeCurve->Color()[0], 0.3f);
        Start();
        const vantrel::ColorComponents drawn = Scene().FindByName("CurveTimeSpeed")->Color();
        const vantrel::ColorComponents drawnSpace = Scene().FindByName("CurveSpaceSpeed")->Color();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(drawn[static_cast<std::size_t>(i)], timeSpeed[i]);
            QCOMPARE(drawnSpace[static_cast<std::size_t>(i)], spaceSpeed[i]);
        }
    }

    void compressedModeAtTheNextRedraw() {
        Open();
        AddTwoSections(form_.get());
        Start();
        auto lastSpaceNode = [&] { return Scene().FindByName("CurveSpaceSpeed")->Nodes().back().X; };
        QCOMPARE(lastSpaceNode(), 650.0f);
        form_->Options()->CheckBoxCompressed()->setChecked(true);
        QCOMPARE(lastSpaceNode(), 650.0f);
        Start();
        // 650 m mapped onto the run's 75 s.
        QCOMPARE(lastSpaceNode(), static_cast<float>(form_->Run()->CurveTime.back()));
        QCOMPARE(lastSpaceNode(), 75.0f);
    }

    void overlayOfMeasuredCurve() {
        Open();
        AddTwoSections(form_.get());
        Start();
        const QString file = QStringLiteral(VANTREL_SOURCE_DIR "/examples/measured-space-speed.txt");
        const QList<QPointF> points = FilePoints(file);
        QVERIFY(points.size() > 100);
        dialogs_.curveFiles.push_back(file);
        Click(form_.get(), "ButtonLoadExt");
        QCOMPARE(dialogs_.Texts(QStringLiteral("opencurve")), QStringList{QStringLiteral("*.txt|*.txt|txt")});
        QVERIFY2(dialogs_.Errors().isEmpty(), qPrintable(dialogs_.Errors().join(';')));

        const vantrel::plot::SceneObject& ext = Scene().EXT();
        QCOMPARE(ext.ChildCount(), 2);
        // The distance/speed line first, black; then the (empty) time/speed
        // line, r = 8 of 255: the run-time generator's first two draws.
        const SceneObject& space = ext.Child(0);
        QCOMPARE(space.Color(), (vantrel::ColorComponents{0.0f, 0.0f, 0.0f, 1.0f}));
        QCOMPARE(ext.Child(1).Color(), (vantrel::ColorComponents{8.0f / 255.0f, 0.0f, 0.0f, 1.0f}));
        QCOMPARE(ext.Child(1).Nodes().size(), std::size_t{0});
        // On the distance diagram, whose base is 2 × 15 m/s.
        QCOMPARE(space.Nodes().size(), static_cast<std::size_t>(points.size()));
        for (int i : {0, 1, static_cast<int>(points.size()) - 1}) {
            const auto& n = space.Nodes()[static_cast<std::size_t>(i)];
            QCOMPARE(n.X, static_cast<float>(points[i].x()));
            QCOMPARE(n.Y, static_cast<float>(points[i].y() + 30.0));
            QCOMPARE(n.Z, 0.02f);
        }
        QCOMPARE(Plot().Overlay().ExtSpace.size(), static_cast<std::size_t>(points.size()));

        // A field that is not a number: the conversion error, nothing drawn,
        // the series as they were.
        const std::vector<long double> spaceBefore = Plot().Overlay().ExtSpace;
        const std::vector<long double> speedsBefore = Plot().Overlay().ExtSpaceSpeed;
        const QString bad = work_->File(QStringLiteral("bad.txt"));
        WriteText(bad, "# bad\r\n#sv\r\n0;0\r\n10;abc\r\n");
        dialogs_.curveFiles.push_back(bad);
        Click(form_.get(), "ButtonLoadExt");
        QCOMPARE(dialogs_.Errors(), QStringList{QStringLiteral("'abc' is not a valid floating point value")});
        QCOMPARE(ext.ChildCount(), 2);
        QVERIFY(Plot().Overlay().ExtSpace == spaceBefore);
        QVERIFY(Plot().Overlay().ExtSpaceSpeed == speedsBefore);
        QVERIFY(Plot().Overlay().ExtTime.empty());
        // Cancelled: nothing at all.
        Click(form_.get(), "ButtonLoadExt");
        QCOMPARE(ext.ChildCount(), 2);
        QCOMPARE(dialogs_.Errors().size(), 1);
        // A new run leaves the overlay as it is.
        dialogs_.Clear();
        Start();
        QCOMPARE(ext.ChildCount(), 2);
    }
};

QTEST_MAIN(PlotAppearanceTest)
#include "tst_plot_appearance.moc"
