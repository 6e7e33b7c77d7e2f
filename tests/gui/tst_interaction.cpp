// The "Graphic" page's interaction in the real window: ENTER in the query
// edits, "Show", the pointer over the plot (hover, band picks with their
// readouts, text drags, pans, the right click's menu), the clickable value
// labels and the markers.  Pointer events go to the viewer's native window
// at the pixels the camera gives for known world points.

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "app/pages/InputTablePresenter.h"
#include "app/pages/OptionsPage.h"
#include "interaction/Markers.h"
#include "tests/gui/InteractionTestSupport.h"

using namespace guitest;
using itest::AddFiveSections;
using vantrel::plot::Rgba;

namespace {

QColor FontColor(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

bool Same(const Rgba& a, const Rgba& b) { return a == b; }

// Every object of DC of that kind.
int CountOfKind(const vantrel::plot::Scene& scene, vantrel::plot::ObjectKind kind) {
    int n = 0;
    for (const auto& child : scene.DC().Children())
        if (child->Kind() == kind) ++n;
    return n;
}

}  // namespace

class InteractionTest : public QObject {
    Q_OBJECT

private:
    itest::WindowFixture w_;

    vantrel::app::TForm2& Form() { return *w_.form; }
    const vantrel::plot::PlotPalette& Palette() { return Form().Plot().Palette; }
    void OpenAndRun() {
        w_.Open();
        AddFiveSections(w_.form.get());
        w_.Start();
        QVERIFY2(w_.dialogs.shown.empty(), qPrintable(w_.dialogs.Messages().join(';')));
    }
    void PickBand(int index) {
        // Under the curve in the middle of section `index`.
        w_.ClickAt(30.0 * index + 15.0, 5.0);
        QCOMPARE(Form().CurrentSection(), index);
    }

private slots:
    void initTestCase() {
        // The real pointer stays out of the way of the synthetic one.
        QCursor::setPos(0, 0);
    }
    void init() { w_.work = std::make_unique<TempWorkDir>(); }
    void cleanup() {
        w_.form.reset();
        w_.work.reset();
    }

    // ENTER in a query edit, whatever the modifiers, completes the other two
    // fields from the run and makes the section holding the point current;
    // the edit still gets the key.  Other keys and points outside the run
    // change nothing.
    void enterRunsTheQuery_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("otherField");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<int>("section");
        const int none = Qt::NoModifier;
        // T2 runs at 10 m/s from 70 s (450 m) to 80 s (550 m).
        QTest::newRow("distance, Return") << "EditSpazio" << "500" << int(Qt::Key_Return) << none << "EditTempo"
                                          << "75" << "10" << 2;
        QTest::newRow("distance, keypad Enter, Shift")
            << "EditSpazio" << "300" << int(Qt::Key_Enter) << int(Qt::ShiftModifier) << "EditTempo" << "45" << "10" << 1;
        QTest::newRow("distance, Return, Ctrl")
            << "EditSpazio" << "100" << int(Qt::Key_Return) << int(Qt::ControlModifier) << "EditTempo" << "15" << "10"
            << 0;
        // A boundary belongs to the earlier section: its arrival.
        QTest::newRow("distance of a boundary") << "EditSpazio" << "400" << int(Qt::Key_Return) << none << "EditTempo"
                                                << "60" << "0" << 1;
        QTest::newRow("distance 0") << "EditSpazio" << "0" << int(Qt::Key_Return) << none << "EditTempo" << "0" << "0"
                                    << 0;
        QTest::newRow("time, Return") << "EditTempo" << "75" << int(Qt::Key_Return) << none << "EditSpazio" << "500"
                                      << "10" << 2;
        QTest::newRow("time, Ctrl+Shift+Enter") << "EditTempo" << "105" << int(Qt::Key_Enter)
                                                << int(Qt::ControlModifier | Qt::ShiftModifier) << "EditSpazio"
                                                << "700" << "10" << 3;
        QTest::newRow("distance, another key") << "EditSpazio" << "500" << int(Qt::Key_F2) << none << "EditTempo" << ""
                                               << "" << -1;
        QTest::newRow("distance beyond the run") << "EditSpazio" << "1000.5" << int(Qt::Key_Return) << none
                                                 << "EditTempo" << "" << "" << -1;
        QTest::newRow("time beyond the run") << "EditTempo" << "151" << int(Qt::Key_Return) << none << "EditSpazio"
                                             << "" << "" << -1;
    }
    void enterRunsTheQuery() {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, otherField);
        QFETCH(QString, other);
        QFETCH(QString, speed);
        QFETCH(int, section);
        OpenAndRun();
        QLineEdit* e = Edit(w_.form.get(), qPrintable(edit));
        QSignalSpy returns(e, &QLineEdit::returnPressed);
        w_.TypeAndPress(qPrintable(edit), typed, Qt::Key(key), Qt::KeyboardModifiers(mods));
        QCOMPARE(w_.Text(qPrintable(otherField)), other);
        QCOMPARE(w_.Text("StaticTextVelocita"), speed);
        QCOMPARE(Form().CurrentSection(), section);
        QCOMPARE(e->text(), typed);
        // The key went on to the edit.
        QCOMPARE(returns.count(), key == Qt::Key_F2 ? 0 : 1);
        QVERIFY(w_.dialogs.shown.empty());
    }

    // Keys other than ENTER run no query, whatever the field holds: a letter
    // (which the field's filter drops) and Tab.
    void otherKeysRunNoQuery_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("otherField");
        QTest::newRow("distance, A") << "EditSpazio" << int(Qt::Key_A) << "EditTempo";
        QTest::newRow("time, Tab") << "EditTempo" << int(Qt::Key_Tab) << "EditSpazio";
    }
    void otherKeysRunNoQuery() {
        QFETCH(QString, edit);
        QFETCH(int, key);
        QFETCH(QString, otherField);
        OpenAndRun();
        w_.TypeAndPress(qPrintable(edit), "75", Qt::Key(key));
        QCOMPARE(w_.Text(qPrintable(edit)), QStringLiteral("75"));
        QCOMPARE(w_.Text(qPrintable(otherField)), QString());
        QCOMPARE(w_.Text("StaticTextVelocita"), QString());
        QCOMPARE(Form().CurrentSection(), -1);
        QVERIFY(w_.dialogs.shown.empty());
    }

    // Before any run nothing is found and nothing is said.
    void queryBeforeAnyRun() {
        w_.Open();
        AddFiveSections(w_.form.get());
        w_.ShowGraphic();
        w_.TypeAndPress("EditSpazio", "500");
        QCOMPARE(w_.Text("EditTempo"), QString());
        QCOMPARE(Form().CurrentSection(), -1);
        QVERIFY(w_.dialogs.shown.empty());
    }

    // "Show" draws the query point on both diagrams, once however often it
    // is pressed; compressed, the second point lies on the compressed curve.
    void showDrawsOnePoint() {
        OpenAndRun();
        w_.TypeAndPress("EditSpazio", "500");
        Click(w_.form.get(), "ButtonShow");
        Click(w_.form.get(), "ButtonShow");
        QCOMPARE(CountOfKind(w_.Scene(), vantrel::plot::ObjectKind::Points), 1);
        const vantrel::plot::SceneObject* ps = w_.Object("PS");
        QVERIFY(ps != nullptr);
        QCOMPARE(ps->Nodes().size(), std::size_t(2));
        // The distance diagram is lifted by twice the largest limit, 10 m/s.
        QCOMPARE(ps->Nodes()[0], (vantrel::plot::Vec3f{75.0f, 10.0f, 0.5f}));
        QCOMPARE(ps->Nodes()[1], (vantrel::plot::Vec3f{500.0f, 30.0f, 0.02f}));
        QVERIFY(Same(ps->Color(), Rgba{0.0f, 0.0f, 1.0f, 1.0f}));

        // 500 m of 1000 m at the time scale of 150 s.
        Form().Options()->CheckBoxCompressed()->setChecked(true);
        Click(w_.form.get(), "ButtonShow");
        QCOMPARE(w_.Object("PS")->Nodes()[1], (vantrel::plot::Vec3f{75.0f, 30.0f, 0.5f}));

        // A field that is not a number: nothing.
        TypeInto(Edit(w_.form.get(), "EditTempo"), QString());
        const vantrel::plot::SceneObject* before = w_.Object("PS");
        Click(w_.form.get(), "ButtonShow");
        QCOMPARE(w_.Object("PS"), before);
    }

    // Hover lights the band under the pointer and gives the previous one its
    // colour back; a press picks the band and fills every readout.
    void bandHoverAndPick() {
        OpenAndRun();
        w_.MoveTo(45.0, 5.0);
        QVERIFY(Same(w_.Object("T1")->Color(), Palette().HoverSectionColor));
        w_.MoveTo(75.0, 5.0);
        QVERIFY(Same(w_.Object("T1")->Color(), Palette().SectionColor));
        QVERIFY(Same(w_.Object("T2")->Color(), Palette().HoverSectionColor));

        PickBand(2);
        QVERIFY(Same(w_.Object("T2")->Color(), Palette().SelectedSectionColor));
        const struct {
            const char* label;
            const char* text;
        } expected[] = {
            {"LabelName", "T2"},          {"LabelLength", "200"},        {"LabelAcceleration", "1.00"},
            {"LabelDeceleration", "-1.00"}, {"LabelVinit", "0.00"},      {"LabelVlimit", "10.00"},
            {"LabelVmax", "10.00"},       {"LabelVexit", "0.00"},        {"LabelInitStoptime", "0.00"},
            {"LabelEndStopTime", "0.00"}, {"LabelVisibility", "-1.0"},   {"LabelReactiontime", "0.00"},
            {"LabelTi", "60.00"},         {"LabelT0", "60.00"},          {"LabelT1", "70.00"},
            {"LabelT2", "80.00"},         {"LabelT3", "90.00"},          {"LabelTf", "90.00"},
            {"LabelS0", "400.00"},        {"LabelS1", "450.00"},         {"LabelS2", "550.00"},
            {"LabelS3", "600.00"},        {"LabelAS0", "400.00"},        {"LabelAS3", "600.00"},
            {"Labelds1", "50.00m"},       {"Labelds2", "100.00m"},       {"Labelds3", "50.00m"},
            {"LabelTs1", "10.00s"},       {"LabelTs2", "10.00s"},        {"LabelTs3", "10.00s"},
        };
        for (const auto& e : expected) QCOMPARE(w_.Text(e.label), QString::fromLatin1(e.text));

        // Moving off gives the band its normal colour; a press on empty
        // space keeps the readouts and the current section.
        const QPoint corner(Form().Graphic()->Viewer()->width() - 4, 4);
        w_.MovePixel(corner);
        QVERIFY(Same(w_.Object("T2")->Color(), Palette().SectionColor));
        w_.PressPixel(Qt::LeftButton, corner);
        w_.ReleasePixel(Qt::LeftButton, corner);
        QCOMPARE(Form().CurrentSection(), 2);
        QCOMPARE(w_.Text("LabelName"), QStringLiteral("T2"));

        // A right press picks nothing.
        const QPoint t1 = w_.PixelOf(45.0, 5.0);
        w_.MovePixel(t1);
        w_.PressPixel(Qt::RightButton, t1);
        w_.ReleasePixel(Qt::RightButton, t1);
        QCOMPARE(Form().CurrentSection(), 2);
        QVERIFY(Same(w_.Object("T1")->Color(), Palette().HoverSectionColor));
        QCOMPARE(w_.Text("LabelName"), QStringLiteral("T2"));
        Form().Graphic()->ViewerMenu()->hide();
        QVERIFY(w_.dialogs.shown.empty());
    }

    // The hot object of a plot that was drawn again is not used: hover a
    // band, run again (with a section less, so that the band is gone, or
    // with the same table), and the pointer goes on working on the new plot.
    void hoverAcrossARerun_data() {
        QTest::addColumn<bool>("deleteLast");
        QTest::newRow("band gone") << true;
        QTest::newRow("same table") << false;
    }
    void hoverAcrossARerun() {
        QFETCH(bool, deleteLast);
        OpenAndRun();
        w_.MoveTo(135.0, 5.0);
        QVERIFY(Same(w_.Object("T4")->Color(), Palette().HoverSectionColor));
        if (deleteLast) {
            Form().PageControl1()->setCurrentWidget(Form().InputTable());
            ClickRow(Table(w_.form.get()), 4);
            Click(w_.form.get(), "ButtonDel");
        }
        w_.Start();
        QCOMPARE(w_.Object("T4") == nullptr, deleteLast);
        if (!deleteLast) QVERIFY(Same(w_.Object("T4")->Color(), Palette().SectionColor));
        w_.MoveTo(45.0, 5.0);
        QVERIFY(Same(w_.Object("T1")->Color(), Palette().HoverSectionColor));
        w_.MoveTo(75.0, 5.0);
        QVERIFY(Same(w_.Object("T1")->Color(), Palette().SectionColor));
        QVERIFY(Same(w_.Object("T2")->Color(), Palette().HoverSectionColor));
        PickBand(2);
        QCOMPARE(w_.Text("LabelName"), QStringLiteral("T2"));
        QVERIFY(w_.dialogs.shown.empty());
    }

    // A click on a phase time or distance of the shown section, or on its
    // caption, queries that point.
    void valueLabelClicks_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<int>("section");
        QTest::newRow("Tf = (caption)") << "Label32" << "90" << "600" << "0" << 2;
        QTest::newRow("Tf value") << "LabelTf" << "90" << "600" << "0" << 2;
        // T2's start is T1's arrival: the earlier section holds it.
        QTest::newRow("Ti = (caption)") << "Label31" << "60" << "400" << "0" << 1;
        QTest::newRow("Ti value") << "LabelTi" << "60" << "400" << "0" << 1;
        QTest::newRow("T2= (caption)") << "Label17" << "80" << "550" << "10" << 2;
        QTest::newRow("S2= (caption)") << "Label39" << "80" << "550" << "10" << 2;
        QTest::newRow("S1 value") << "LabelAS1" << "70" << "450" << "10" << 2;
        QTest::newRow("S0 value") << "LabelAS0" << "60" << "400" << "0" << 1;
    }
    void valueLabelClicks() {
        QFETCH(QString, label);
        QFETCH(QString, time);
        QFETCH(QString, distance);
        QFETCH(QString, speed);
        QFETCH(int, section);
        OpenAndRun();
        // Before a band is picked no click does anything.
        QLabel* l = Find<QLabel>(w_.form.get(), qPrintable(label));
        QVERIFY(l != nullptr);
        QTest::mouseClick(l, Qt::LeftButton);
        QCOMPARE(w_.Text("EditTempo"), QString());
        QCOMPARE(w_.Text("EditSpazio"), QString());

        PickBand(2);
        QTest::mouseClick(l, Qt::LeftButton);
        QCOMPARE(w_.Text("EditTempo"), time);
        QCOMPARE(w_.Text("EditSpazio"), distance);
        QCOMPARE(w_.Text("StaticTextVelocita"), speed);
        QCOMPARE(Form().CurrentSection(), section);
        QVERIFY(w_.dialogs.shown.empty());
    }

    // A value label queries the section the panel shows, whatever the
    // panel's name label says.
    void valueLabelsQueryTheShownSectionNotTheNameLabel() {
        OpenAndRun();
        PickBand(2);
        Form().Graphic()->LabelName()->setText(QStringLiteral("T4"));
        QTest::mouseClick(Find<QLabel>(w_.form.get(), "Label32"), Qt::LeftButton);  // "Tf ="
        QCOMPARE(w_.Text("EditTempo"), QStringLiteral("90"));  // T2's Tf; T4's is 150
        QCOMPARE(w_.Text("EditSpazio"), QStringLiteral("600"));
        QCOMPARE(Form().CurrentSection(), 2);
    }

    // What the panel shows belongs to the run on screen.  A run (and the run
    // after a Break) selects no section, so the panel of the run before is
    // emptied and its value labels query nothing; a new initial chainage
    // keeps the selected section, shown again at its new chainages.
    void readoutsFollowTheRun_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("name");    // LabelName afterwards
        QTest::addColumn<QString>("length");  // LabelLength afterwards
        QTest::addColumn<QString>("as3");     // LabelAS3 afterwards
        QTest::newRow("Start again") << "start" << "" << "" << "";
        QTest::newRow("T2 longer, Start") << "length" << "" << "" << "";
        QTest::newRow("Break") << "break" << "" << "" << "";
        QTest::newRow("initial chainage") << "chainage" << "T2" << "200" << "1600.00";
    }
    void readoutsFollowTheRun() {
        QFETCH(QString, change);
        QFETCH(QString, name);
        QFETCH(QString, length);
        QFETCH(QString, as3);
        OpenAndRun();
        PickBand(2);
        QCOMPARE(w_.Text("LabelLength"), QStringLiteral("200"));
        QCOMPARE(w_.Text("LabelAS3"), QStringLiteral("600.00"));
        if (change == "start") {
            w_.Start();
        } else if (change == "length") {
            Form().PageControl1()->setCurrentWidget(Form().InputTable());
            ClickRow(Table(w_.form.get()), 2);
            Edit(w_.form.get(), "EditNewLunghezza")->setText(QStringLiteral("300"));
            Click(w_.form.get(), "ButtonChange");
            w_.Start();
            QCOMPARE(double(Form().Run()->Route[2].Length), 300.0);
        } else if (change == "break") {
            w_.TypeAndPress("EditTempo", "75");
            QCOMPARE(Form().CurrentSection(), 2);
            w_.dialogs.answers = {true};
            Click(w_.form.get(), "ButtonBreak");
            QCOMPARE(Form().Run()->Route.Count(), 6);
        } else {
            Form().Options()->EditInitChainage()->setText(QStringLiteral("1000"));
            Click(w_.form.get(), "ButtonUpdateParameter");
            w_.ShowGraphic();
        }
        QCOMPARE(w_.Text("LabelName"), name);
        QCOMPARE(w_.Text("LabelLength"), length);
        QCOMPARE(w_.Text("LabelAS3"), as3);
        QCOMPARE(w_.Text("LabelTf"), name.isEmpty() ? QString() : QStringLiteral("90.00"));
        // "Tf =" queries the section shown, or nothing at all.
        const QString timeBefore = w_.Text("EditTempo");
        QTest::mouseClick(Find<QLabel>(w_.form.get(), "Label32"), Qt::LeftButton);
        QCOMPARE(w_.Text("EditTempo"), name.isEmpty() ? timeBefore : QStringLiteral("90"));
        QVERIFY2(w_.dialogs.Errors().isEmpty(), qPrintable(w_.dialogs.Errors().join(';')));
    }

    // The "Distance" values show chainages, but the query takes the
    // distance along the route.
    void distanceLabelsQueryWithoutTheChainage() {
        w_.Open();
        AddFiveSections(w_.form.get());
        Form().Options()->EditInitChainage()->setText(QStringLiteral("1000"));
        Click(w_.form.get(), "ButtonUpdateParameter");
        w_.Start();
        PickBand(0);
        QCOMPARE(w_.Text("LabelAS0"), QStringLiteral("1000.00"));
        QTest::mouseClick(Find<QLabel>(w_.form.get(), "Label37"), Qt::LeftButton);
        QCOMPARE(w_.Text("EditSpazio"), QStringLiteral("0"));
        QCOMPARE(w_.Text("EditTempo"), QStringLiteral("0"));
    }

    // The twenty clickable labels turn brown under the pointer and black
    // when it leaves; the others keep their colour.
    void labelHoverColours_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("clickable");
        QTest::newRow("caption Ti =") << "Label31" << true;
        QTest::newRow("value T3") << "LabelT3" << true;
        QTest::newRow("caption S3=") << "Label40" << true;
        QTest::newRow("value S2 (distance)") << "LabelAS2" << true;
        QTest::newRow("relative S0, not clickable") << "LabelS0" << false;
        QTest::newRow("Incremental, not clickable") << "Labelds1" << false;
    }
    void labelHoverColours() {
        QFETCH(QString, label);
        QFETCH(bool, clickable);
        OpenAndRun();
        PickBand(1);
        QLabel* l = Find<QLabel>(w_.form.get(), qPrintable(label));
        QVERIFY(l != nullptr);
        const QColor before = FontColor(l);
        QTest::mouseMove(l, l->rect().center());
        QTRY_COMPARE(FontColor(l), clickable ? QColor(153, 68, 0) : before);
        QTest::mouseMove(Form().Graphic()->ButtonShow(), QPoint(5, 5));
        QTRY_COMPARE(FontColor(l), clickable ? QColor(Qt::black) : before);
    }

    // Two marks at two points, the first picked by its label and deleted:
    // the other is renamed "0", nothing stays selected, the button hides.
    void markTwoPointsAndDeleteOne() {
        OpenAndRun();
        QPushButton* del = Form().Graphic()->ButtonDeleteMarker();
        QVERIFY(!del->isVisible());
        const QRect zoomButton = Form().Graphic()->ButtonPiuZoom()->geometry();
        w_.TypeAndPress("EditTempo", "75");
        Click(w_.form.get(), "ButtonMark");
        w_.TypeAndPress("EditTempo", "105");
        Click(w_.form.get(), "ButtonMark");
        const vantrel::interaction::Tmarkers& markers = *Form().Markers();
        QCOMPARE(markers.Count(), 2);
        QCOMPARE(QString::fromStdString(markers.At(1).Name), QStringLiteral("1"));
        for (const char* name : {"M0", "MT0", "M1", "MT1"}) QVERIFY2(w_.Object(name) != nullptr, name);
        QCOMPARE(QString::fromStdString(w_.Object("MT1")->Text()), QStringLiteral("M1"));
        // h = 32 / 100: the label of the mark at (75 s, 10 m/s).
        QCOMPARE(w_.Object("MT0")->Position(), (vantrel::plot::Vec3f{74.68f, 10.64f, 0.003f}));

        // The label of marker 0, hovered and picked: it loads the marker.
        TypeInto(Edit(w_.form.get(), "EditTempo"), QString());
        const QPointF m0 = w_.TextMiddle(*w_.Object("MT0"));
        w_.ZoomOn(m0.x(), m0.y());
        w_.MoveTo(m0.x(), m0.y());
        QVERIFY(Same(w_.Object("MT0")->Color(), Palette().HoverTextColor));
        w_.PressPixel(Qt::LeftButton, w_.PixelOf(m0.x(), m0.y()));
        w_.ReleasePixel(Qt::LeftButton, w_.PixelOf(m0.x(), m0.y()));
        QCOMPARE(markers.Selected, 0);
        QVERIFY(del->isVisible());
        // The bar keeps its layout: the buttons after it stay in place.
        QCOMPARE(Form().Graphic()->ButtonPiuZoom()->geometry(), zoomButton);
        QVERIFY(Same(w_.Object("MT0")->Color(), Palette().SelectedTextColor));
        QCOMPARE(w_.Text("EditTempo"), QStringLiteral("75"));
        QCOMPARE(w_.Text("StaticTextVelocita"), QStringLiteral("10"));
        QCOMPARE(w_.Text("EditSpazio"), QStringLiteral("500"));
        QCOMPARE(Form().CurrentSection(), 2);

        // Picking a plot text deselects the marker.
        const vantrel::plot::SceneObject* tick = nullptr;
        for (const auto& child : w_.Scene().DC().Children())
            if (child->Name().rfind('X', 0) == 0 && child->Text() == "t5") tick = child.get();
        QVERIFY(tick != nullptr);
        const QPointF t = w_.TextMiddle(*tick);
        w_.ZoomOn(t.x(), t.y());
        w_.ClickAt(t.x(), t.y());
        QCOMPARE(markers.Selected, -1);
        QVERIFY(!del->isVisible());
        QVERIFY(Same(w_.Object("MT0")->Color(), Palette().TextColor));

        // Picked again and deleted.
        w_.ZoomOn(m0.x(), m0.y());
        w_.ClickAt(m0.x(), m0.y());
        QCOMPARE(markers.Selected, 0);
        Click(w_.form.get(), "ButtonDeleteMarker");
        QCOMPARE(markers.Count(), 1);
        QCOMPARE(QString::fromStdString(markers.At(0).Name), QStringLiteral("0"));
        QCOMPARE(double(markers.At(0).Time), 105.0);
        QCOMPARE(markers.Selected, -1);
        QVERIFY(!del->isVisible());
        QVERIFY(w_.Object("M1") == nullptr && w_.Object("MT1") == nullptr);
        QCOMPARE(w_.Object("M0")->Nodes()[0].X, 105.0f);
        QVERIFY(w_.dialogs.shown.empty());
    }

    // "Mark" needs numbers in all three fields.
    void markNeedsThreeNumbers() {
        OpenAndRun();
        TypeInto(Edit(w_.form.get(), "EditTempo"), QStringLiteral("75"));
        Click(w_.form.get(), "ButtonMark");
        QCOMPARE(Form().Markers()->Count(), 0);
        QVERIFY(w_.Scene().MC().Children().empty());
    }

    // A plot text dragged with the left button moves by the pointer's world
    // displacement and is red meanwhile.
    void dragAnnotationText() {
        OpenAndRun();
        vantrel::plot::SceneObject* text = nullptr;
        for (const auto& child : w_.Scene().DC().Children())
            if (child->Name().rfind('X', 0) == 0 && child->Text() == "t3") text = child.get();
        QVERIFY(text != nullptr);
        const vantrel::plot::Vec3f start = text->Position();
        const QPointF middle = w_.TextMiddle(*text);
        w_.ZoomOn(middle.x(), middle.y());
        QPoint p = w_.PixelOf(middle.x(), middle.y());
        const vantrel::plot::Point2 from = w_.Camera().PixelToWorld(p.x(), p.y());
        w_.MovePixel(p);
        w_.PressPixel(Qt::LeftButton, p);
        for (int step = 0; step < 5; ++step) {
            p += QPoint(6, -4);
            w_.MovePixel(p);
            QVERIFY(Same(text->Color(), Palette().SelectedTextColor));
        }
        w_.ReleasePixel(Qt::LeftButton, p);
        const vantrel::plot::Point2 to = w_.Camera().PixelToWorld(p.x(), p.y());
        // Positions are single precision.
        QVERIFY(qAbs(text->Position().X - (start.X + (to.X - from.X))) < 1e-4);
        QVERIFY(qAbs(text->Position().Y - (start.Y + (to.Y - from.Y))) < 1e-4);
        QCOMPARE(text->Position().Z, 0.001f);
        QVERIFY(to.X - from.X > 0.1 && to.Y - from.Y > 0.05);
    }

    // A drag with the right or the middle button moves the camera's target
    // so that the drawing follows the pointer: r = 10 × 0.014 / f world
    // units a pixel.  It opens no menu.
    void dragPans_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<float>("focal");
        QTest::newRow("right") << int(Qt::RightButton) << 5.0f;
        QTest::newRow("middle") << int(Qt::MiddleButton) << 5.0f;
        QTest::newRow("right, zoomed") << int(Qt::RightButton) << 8.0f;
    }
    void dragPans() {
        QFETCH(int, button);
        QFETCH(float, focal);
        OpenAndRun();
        w_.ZoomOn(60.0, 10.0, focal);
        const double r = 10.0 * 0.014 / focal;
        const QPoint start(200, 200);
        w_.MovePixel(start);
        w_.PressPixel(Qt::MouseButton(button), start);
        w_.MovePixel(QPoint(215, 195));
        w_.MovePixel(QPoint(230, 190));
        w_.ReleasePixel(Qt::MouseButton(button), QPoint(230, 190));
        // 30 pixels to the right and 10 up.
        QVERIFY(qAbs(w_.Camera().TargetX() - (60.0 - 30.0 * r)) < 1e-9);
        QVERIFY(qAbs(w_.Camera().TargetY() - (10.0 - 10.0 * r)) < 1e-9);
        QVERIFY(!Form().Graphic()->ViewerMenu()->isVisible());
    }

    // A right click (press and release without a move) opens the viewer's
    // menu with the picture and the exports; so does the menu key.
    void rightClickOpensTheMenu() {
        OpenAndRun();
        QMenu* menu = Form().Graphic()->ViewerMenu();
        QVERIFY(menu != nullptr);
        QStringList captions;
        for (QAction* a : menu->actions()) captions << a->text();
        QCOMPARE(captions, (QStringList{QStringLiteral("Copy picture"), QStringLiteral("Export PNG…"),
                                        QStringLiteral("Export SVG…"), QStringLiteral("Export DXF…")}));

        const QPoint p(150, 120);
        w_.MovePixel(p);
        w_.PressPixel(Qt::MiddleButton, p);
        w_.ReleasePixel(Qt::MiddleButton, p);
        QVERIFY(!menu->isVisible());
        w_.PressPixel(Qt::RightButton, p);
        w_.ReleasePixel(Qt::RightButton, p);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();

        Form().Graphic()->Viewer()->setFocus();
        QTest::keyClick(Form().Graphic()->Viewer(), Qt::Key_Menu);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        QVERIFY(w_.dialogs.shown.empty());
    }

    // The pointer before any run: nothing to pick, nothing said.
    void pointerBeforeAnyRun() {
        w_.Open();
        w_.ShowGraphic();
        w_.MovePixel(QPoint(100, 100));
        w_.PressPixel(Qt::LeftButton, QPoint(100, 100));
        w_.MovePixel(QPoint(120, 110));
        w_.ReleasePixel(Qt::LeftButton, QPoint(120, 110));
        QCOMPARE(Form().CurrentSection(), -1);
        QVERIFY(w_.dialogs.shown.empty());
    }
};

QTEST_MAIN(InteractionTest)
#include "tst_interaction.moc"
