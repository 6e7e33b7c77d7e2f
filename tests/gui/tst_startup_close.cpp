// Start-up and close against a temporary working folder and settings file:
// defaults, the files read at start and written at close, failures that must
// not trap the user, the Options page, the file dialogs, Esc, the splash and
// the layout of every page.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "app/pages/GraphicPlot.h"
#include "app/window/Launch.h"
#include "app/widgets/GLSceneViewer.h"
#include "app/widgets/MemoView.h"
#include "app/widgets/Pictures.h"
#include "app/widgets/UpDown.h"
#include "app/window/UnitSplashscreen.h"
#include "tests/gui/GuiTestSupport.h"

using namespace guitest;

// Opens, uses and closes the main window over a temporary working folder and settings file, and
// checks what the user sees and what reaches the disk. A test may first write the settings or
// inputs.txt, then calls Open, works the controls and closes the window, which saves both files.
// Dialogs are scripted: answers and file names are queued before the action, and the dialogs shown
// are read afterwards. Failures are provoked mainly by putting a folder where a file should be,
// and the window must then report the problem and still let the user go on or leave.
class StartupCloseTest : public QObject, public WindowFixture {
    Q_OBJECT

private:
    // Without a settings path the window uses Ini(), so tests can write that file before opening
    // and read it after closing. Calling Open again in the same test gives a new window over the
    // same folder, which is how a restart is played.
    void Open(char separator = '.', const QString& settings = QString()) {
        OpenWindow(OpenOptions().WithSeparator(separator).WithSettings(settings).KeepDialogs().WithLayout(""));
    }
    QString Text(const char* name) {
        QLineEdit* edit = Edit(form_.get(), name);
        // The placeholder makes an edit that cannot be found fail as a readable difference in the
        // comparison instead of a null pointer.
        return edit != nullptr ? edit->text() : QStringLiteral("<missing>");
    }
    QStringList OptionsTypicalTexts() {
        // The expected lists follow this order: deceleration, acceleration, initial chainage,
        // visibility, reaction time and step. The start values are therefore 1, 1, 0, -1, 0 and 1.
        return {Text("EditGenericDeceleration"), Text("EditgenericAcceleration"), Text("EditInitChainage"),
                Text("EditGenericVisibility"), Text("EditGenericReactionTime"), Text("EditGeneralStep")};
    }

private slots:
    void init() {
        work_ = std::make_unique<TempWorkDir>();
        // Starts each case with no queued answers or file names and no recorded dialogs, so that
        // nothing from the previous case counts in this one.
        dialogs_ = ScriptedDialogs();
    }
    void cleanup() {
        // The window goes before the folder, so it does not outlive the place it saves to.
        form_.reset();
        work_.reset();
    }

    void firstStartShowsDefaults() {
        Open();
        QVERIFY(dialogs_.shown.empty());
        QCOMPARE(form_->windowTitle(), QStringLiteral("Vantrel      BETA VERSION"));
        QCOMPARE(form_->size(), QSize(770, 414));
        QTabWidget* pages = form_->PageControl1();
        QStringList tabs;
        // The tabs are compared by text and order, because other tests select a page by its index,
        // 0 for Graphic.
        for (int i = 0; i < pages->count(); ++i) tabs << pages->tabText(i);
        QCOMPARE(tabs, (QStringList{"Graphic", "Input table", "Train", "Outputs", "Options", "Help"}));
        QCOMPARE(pages->currentIndex(), 1);
        QCOMPARE(RowCount(Table(form_.get())), 0);
        // From "Acceleration" down to "Step".
        QCOMPARE(OptionsTypicalTexts(), (QStringList{"1", "1", "0", "-1", "0", "1"}));
        QCOMPARE(Text("EditTitle"), QString());
        QCOMPARE(Text("EditScale"), QStringLiteral("1"));
        for (const char* name : {"EditColCTS0", "EditColCTS1", "EditColCTS2", "EditColCSS0", "EditColCSS1", "EditColCSS2"})
            QCOMPARE(Text(name), QStringLiteral("0"));
        QVERIFY(!Find<QCheckBox>(form_.get(), "CheckBoxCompressed")->isChecked());
        QCOMPARE(Find<QLabel>(form_.get(), "LabelFont")->text(), QStringLiteral("Tahoma 32 clBlack"));
        QCOMPARE(Find<QLabel>(form_.get(), "LabelFontTitle")->text(), QStringLiteral("Tahoma 14 clMaroon"));
        QCOMPARE(static_cast<double>(form_->PlotScale()), 1.0);
        // The run object exists from the start with an empty route, before Start has been clicked.
        // It becomes null only when the window closes, so null means closed and not merely empty.
        QVERIFY(form_->Run() != nullptr);
        QCOMPARE(form_->Run()->Route.Count(), 0);
        QCOMPARE(static_cast<double>(form_->Run()->Route.InitialChainage), 0.0);
        QCOMPARE(form_->CurrentSection(), -1);
        QVERIFY(form_->Markers() != nullptr);
        QCOMPARE(form_->Markers()->Selected, -1);
        // The fourth component has no edit among the six colour edits above. It comes from the
        // settings key CTS3, or from its default of 1.
        QCOMPARE(form_->Plot().TimeSpeedColor[3], 1.0f);
        QCOMPARE(form_->Plot().Palette.SelectedSectionColor[1], 0.7f);
        // Nothing is written at start.
        QVERIFY(!QFile::exists(Ini()));
        QVERIFY(!QFile::exists(work_->File(QStringLiteral("inputs.txt"))));
    }

    void layoutControls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        // The widget's name is also the name of the data row, so a failure points to the control.
        // A row without a hint still checks something: the control must then have no tooltip.
        auto row = [](const char* name, const char* caption, const char* hint = "") {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << QString::fromLatin1(hint);
        };
        row("Label25", "Distance");
        // The hints of the query fields, then what each holds and its unit.
        row("EditSpazio", "",
            "Insert distance and press ENTER \nDistance along the route from its start, without the initial "
            "chainage (m)");
        row("Label26", "Time");
        row("EditTempo", "", "Insert time and press ENTER\nTime since the start of the run (s)");
        row("Label24", "Speed");
        row("StaticTextVelocita", "", "Speed of the train at that point (m/s)");
        row("ButtonShow", "Show");
        row("ButtonMark", "Mark");
        row("ButtonBreak", "Break");
        row("ButtonDeleteMarker", "Delete marker");
        row("ButtonPiuZoom", "+");
        row("Label19", "Zoom");
        row("ButtonMenoZoom", "-");
        row("SpeedButtonsnapshot", "Snapshot");
        row("ButtonLoadExt", "Load");
        row("GroupBox5", "Parameters");
        row("Label1", "Name");
        row("Label33", "Init stop time");
        row("Label47", "Visibility");
        row("GroupBox3", "Time");
        row("Label31", "Ti =");
        row("Label15", "T0=");
        row("Label32", "Tf =");
        row("GroupBox6", "Distance");
        row("Label40", "S3=");
        row("GroupBox4", "Relative distance");
        row("Label20", "S0=");
        row("GroupBox7", "Incremental");
        row("Label49", "DS1=");
        row("Label53", "Ts3=");
        row("LabelT0", "");
        row("Labelds1", "");
        row("Label7", "Name");
        row("Label8", "Length");
        row("Label29", "Init Stop Time");
        row("Label30", "End Stop time");
        row("Label42", "Reaction Time");
        row("ButtonAddNew", "Add");
        row("ButtonChange", "Change");
        row("ButtonDel", "Del");
        row("ButtonStart", "Start", "Start calculation");
        row("ButtonLoadInputs", "Load inputs");
        row("ButtonSaveInputs", "Save inputs");
        row("Label56", "Km/h");
        row("Label55", "<->");
        row("Label57", "m/s");
        row("GroupBox8", "Title");
        row("GroupBox1", "Typical parameters");
        row("Label27", "Acceleration");
        row("Label28", "Deceleration");
        row("Label36", "Initial chainage");
        row("Label43", "Visibility");
        // For an edit the caption column holds its text at start, so this row checks the default
        // value -1 together with the hint.
        row("EditGenericVisibility", "-1", "Visibility of the signal, 100m normal, negative value for NOT  USED (metres) ");
        row("Label44", "Reaction Time");
        row("EditGenericReactionTime", "0", "Reaction time for the driver (seconds)");
        row("Label54", "Step");
        row("EditGeneralStep", "1", "Increment in the Space/Velocity (metres)");
        row("ButtonUpdateParameter", "Update");
        row("GroupBox10", "Plot mode");
        row("CheckBoxCompressed", "Space/velocity plot compressed");
        row("GroupBox2", "Font");
        row("ButtonChangeFont", "Select font");
        row("Label45", "Scale");
        row("ButtonChangeFontTitle", "Select font title");
        row("GroupBox9", "Colors", "Values between 0 and 1");
        row("Label58", "Time / Velocity plot color");
        row("Label59", "Space / Velocity plot color");
        row("ButtonUpdateColors", "Update colors");
    }
    void layoutControls() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        // Every row opens its own window, so the captions are those of a fresh start without a
        // settings file.
        Open();
        QWidget* widget = form_->findChild<QWidget*>(name);
        QVERIFY2(widget != nullptr, qPrintable(name));
        // The text is read according to the kind of widget, and QAbstractButton covers push
        // buttons, tool buttons and check boxes alike. A widget of another kind leaves this empty
        // and can match only an empty caption.
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(widget)) shown = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget)) shown = button->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget)) shown = edit->text();
        else if (auto* box = qobject_cast<QGroupBox*>(widget)) shown = box->title();
        QCOMPARE(shown, caption);
        QCOMPARE(widget->toolTip(), hint);
    }

    void layoutDetails() {
        Open();
        // isHidden looks at the button itself. isVisible would also be false for a control on a
        // page that is not in front, and the window opens on the input table.
        QVERIFY(Find<QWidget>(form_.get(), "ButtonDeleteMarker")->isHidden());
        QCOMPARE(Find<QLabel>(form_.get(), "StaticTextVelocita")->size(), QSize(70, 21));
        QCOMPARE(Find<QWidget>(form_.get(), "Panel4")->height(), 41);
        QCOMPARE(Find<QWidget>(form_.get(), "Panel3")->height(), 76);
        QCOMPARE(Find<QWidget>(form_.get(), "Panel5")->height(), 41);
        QCOMPARE(Find<QWidget>(form_.get(), "Panel6")->width(), 185);
        // The cast checks the class of the widget and not just its name, since other tests use its
        // Snapshot.
        QVERIFY(qobject_cast<vantrel::app::GLSceneViewer*>(Find<QWidget>(form_.get(), "GLSceneViewer")) != nullptr);
        QCOMPARE(Find<QWidget>(form_.get(), "LabelName")->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        QCOMPARE(Find<QWidget>(form_.get(), "LabelTs3")->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        QPushButton* start = Find<QPushButton>(form_.get(), "ButtonStart");
        QVERIFY(start->font().bold());
        QCOMPARE(start->palette().color(QPalette::ButtonText), QColor(0, 128, 0));
        QLineEdit* name = Edit(form_.get(), "EditNewnome");
        // The name of a section is not typed: rows are named T0, T1 and so on as they are added.
        QVERIFY(!name->isEnabled() && name->isReadOnly());
        auto* upDown = Find<vantrel::app::UpDown>(form_.get(), "UpDown1");
        QVERIFY(upDown != nullptr);
        QCOMPARE(upDown->Associate(), Edit(form_.get(), "EditScale"));
        // The range holds for the arrows and for a scale read from the settings, but not for a
        // typed one: 250 is accepted in the edit.
        QCOMPARE(upDown->Minimum(), 1);
        QCOMPARE(upDown->Maximum(), 100);
        QVERIFY(Find<QLabel>(form_.get(), "StaticText1")->text().startsWith(QStringLiteral("Vantrel Version 1.0")));
        QVERIFY(!Find<QLabel>(form_.get(), "StaticText1")->text().contains(QLatin1Char('\n')));
        auto* help = Find<vantrel::app::PictureBox>(form_.get(), "Image1");
        // A picture that failed to load would leave the box in place but empty, so the picture
        // itself is checked too.
        QVERIFY(help != nullptr && !help->Picture().isNull());
    }

    void graphicViewerShowsWhitePlot() {
        Open();
        form_->PageControl1()->setCurrentIndex(0);
        auto* viewer = Find<vantrel::app::GLSceneViewer>(form_.get(), "GLSceneViewer");
        QVERIFY(viewer != nullptr);
        // The viewer has to be on the screen before its picture is taken, and the Graphic page is
        // not in front at start.
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        const vantrel::app::ViewerPicture frame = viewer->Snapshot();
        QCOMPARE(frame.Width, viewer->width());
        QCOMPARE(frame.Height, viewer->height());
        // Index of the first byte of the middle pixel: rows before it times the width, plus the
        // column, times four bytes per pixel. A frame of 200 by 100 gives (50 * 200 + 100) * 4 =
        // 40400.
        const std::size_t centre =
            (static_cast<std::size_t>(frame.Height / 2) * static_cast<std::size_t>(frame.Width) + static_cast<std::size_t>(frame.Width / 2)) * 4;
        // White with full opacity: all four bytes of the pixel are 255.
        for (int channel = 0; channel < 4; ++channel) QCOMPARE(int(frame.Bgra[centre + static_cast<std::size_t>(channel)]), 255);
        // The snapshot shows what the scene holds: a band over the whole view
        // turns the same pixel red.
        vantrel::plot::Scene& scene = form_->GraphicView()->Scene();
        vantrel::plot::SceneObject& band = scene.AddChild(scene.DC(), vantrel::plot::ObjectKind::Polygon);
        // The corners go round the square in order, and its sides of 2,000,000 units are meant to
        // cover the view at the scale of a fresh plot.
        for (auto [x, y] : {std::pair{-1e6, -1e6}, {-1e6, 1e6}, {1e6, 1e6}, {1e6, -1e6}}) band.AddNode(x, y, 0);
        band.SetColor(vantrel::plot::Rgba{1, 0, 0, 1});
        const vantrel::app::ViewerPicture red = viewer->Snapshot();
        // The bytes are in the order blue, green, red, alpha, so red is found at offset 2. The
        // index from the first picture is used again because the viewer has not changed its size.
        QCOMPARE(int(red.Bgra[centre + 2]), 255);
        QCOMPARE(int(red.Bgra[centre + 1]), 0);
        QCOMPARE(int(red.Bgra[centre]), 0);
    }

    void closeWritesSettingsAndInputs() {
        Open();
        TypeInto(Edit(form_.get(), "EditNewLunghezza"), QStringLiteral("500"));
        Click(form_.get(), "ButtonAddNew");
        QVERIFY(form_->close());
        QVERIFY(dialogs_.shown.empty());
        // Closing releases the run, so code that can be reached after a close has to expect null
        // here.
        QVERIFY(form_->Run() == nullptr);
        // Only the length was typed. The other cells agree with the typical parameters:
        // acceleration 1, deceleration stored with a minus sign, visibility -1 and reaction time
        // 0.
        QCOMPARE(ReadText(work_->File(QStringLiteral("inputs.txt"))), QStringLiteral("T0;500;1;-1;0;0;0;0;0;-1;0\r\n"));
        const QString ini = ReadText(Ini());
        for (const char* line : {"[Generic]", "Acceleration=1", "Deceleration=1", "InitChainage=0", "Visibility=-1",
                                 "Step=1", "[Font]", "Name=Tahoma", "Size=32", "Scale=1", "Color2=128",
                                 "[Colors]", "CTS3=1", "CSS0=0", "[Plot]", "Compressed=0"})
            QVERIFY2(ini.contains(QString::fromLatin1(line) + QStringLiteral("\r\n")), line);
        // The order of the sections is checked in pairs, Generic before Font and Colors before
        // Plot.
        QVERIFY(ini.indexOf(QStringLiteral("[Generic]")) < ini.indexOf(QStringLiteral("[Font]")));
        QVERIFY(ini.indexOf(QStringLiteral("[Colors]")) < ini.indexOf(QStringLiteral("[Plot]")));
    }

    void nextStartFindsEverythingAgain() {
        Open();
        // The deceleration is entered as 0.6 and must come back as -0.6. The sign is changed when
        // the row is added and not a second time when the file is read.
        AddRow(form_.get(), {"1200", "0.8", "0.6", "0", "22.2", "0", "30", "0", "-1", "0"});
        AddRow(form_.get(), {"800", "0.8", "0.6", "0", "16.7", "0", "0", "30", "-1", "0"});
        Edit(form_.get(), "EditTitle")->setText(QStringLiteral("Line 4"));
        Edit(form_.get(), "EditGeneralStep")->setText(QStringLiteral("5"));
        Find<QCheckBox>(form_.get(), "CheckBoxCompressed")->setChecked(true);
        Edit(form_.get(), "EditScale")->setText(QStringLiteral("3"));
        QVERIFY(form_->close());
        // The second window knows the first one's state only through the files written by close().
        Open();
        QCOMPARE(RowTexts(Table(form_.get()), 0), (QStringList{"T0", "1200", "0.8", "-0.6", "0", "22.2", "0", "30", "0", "-1", "0"}));
        QCOMPARE(RowTexts(Table(form_.get()), 1), (QStringList{"T1", "800", "0.8", "-0.6", "0", "16.7", "0", "0", "30", "-1", "0"}));
        QCOMPARE(Text("EditTitle"), QStringLiteral("Line 4"));
        // The title has to reach the plot's own setting as well as the edit, otherwise it would be
        // visible on the Options page but not used for drawing.
        QCOMPARE(QString::fromStdString(form_->Plot().PlotTitle), QStringLiteral("Line 4"));
        QCOMPARE(Text("EditGeneralStep"), QStringLiteral("5"));
        QVERIFY(Find<QCheckBox>(form_.get(), "CheckBoxCompressed")->isChecked());
        QCOMPARE(Text("EditScale"), QStringLiteral("3"));
        QCOMPARE(static_cast<double>(form_->PlotScale()), 3.0);
        // Loading runs nothing.
        QCOMPARE(form_->Run()->Route.Count(), 0);
        QVERIFY(Find<vantrel::app::MemoView>(form_.get(), "MemoTimeSpeed")->toPlainText().isEmpty());
    }

    void settingsFileIsRead() {
        // Each value tests a rule: an unknown key, a style made of flags, a scale above the range,
        // a colour that is not exact as a float, and a switch that is neither 0 nor 1. Keys left
        // out must take their defaults.
        WriteText(Ini(), "[Generic]\r\nTitle=My plot\r\nInitChainage=12.5\r\nExtra=kept\r\n"
                         "[Font]\r\nName=Arial\r\nSize=12\r\nStyle=3\r\nColor=0\r\nColor2=255\r\nScale=250\r\n"
                         "[Colors]\r\nCTS0=0.9\r\nCSS1=0.5\r\nCSS3=0.25\r\n[Plot]\r\nCompressed=5\r\n");
        Open();
        QVERIFY(dialogs_.shown.empty());
        QCOMPARE(Text("EditTitle"), QStringLiteral("My plot"));
        QCOMPARE(Text("EditInitChainage"), QStringLiteral("12.5"));
        // The chainage goes into the route during start-up, without a click on Update.
        QCOMPARE(static_cast<double>(form_->Run()->Route.InitialChainage), 12.5);
        QLabel* font = Find<QLabel>(form_.get(), "LabelFont");
        QCOMPARE(font->text(), QStringLiteral("Arial 12 clBlack"));
        // Style 3 is 1 + 2, two flags set together: the label is bold and italic but not
        // underlined.
        QVERIFY(font->font().bold() && font->font().italic() && !font->font().underline());
        // Only the colour of the title font is in the file, so name and size stay at Tahoma 14.
        // Color2=255 is shown as red, as the default 128 is shown as maroon: red is the lowest
        // byte.
        QCOMPARE(Find<QLabel>(form_.get(), "LabelFontTitle")->text(), QStringLiteral("Tahoma 14 clRed"));
        QCOMPARE(Text("EditScale"), QStringLiteral("100"));
        QCOMPARE(static_cast<double>(form_->PlotScale()), 100.0);
        // Colours are held as float. The nearest float to 0.9 shows as 0.899999976158142 with 15
        // digits, while 0.5 is exact and keeps its text.
        QCOMPARE(Text("EditColCTS0"), QStringLiteral("0.899999976158142"));
        QCOMPARE(Text("EditColCSS1"), QStringLiteral("0.5"));
        QCOMPARE(form_->Plot().SpaceSpeedColor[3], 0.25f);
        QVERIFY(Find<QCheckBox>(form_.get(), "CheckBoxCompressed")->isChecked());
        QVERIFY(form_->close());
        const QString written = ReadText(Ini());
        // A key the program does not use survives the save, so the file is updated and not written
        // from nothing.
        QVERIFY(written.contains(QStringLiteral("Extra=kept\r\n")));
        QVERIFY(written.contains(QStringLiteral("CTS0=0.899999976158142\r\n")));
        QVERIFY(written.contains(QStringLiteral("Style=3\r\n")));
        // The 5 that was read as true is saved as 1, since only the state of the check box is
        // kept.
        QVERIFY(written.contains(QStringLiteral("Compressed=1\r\n")));
    }

    void scaleTextOfSettings_data() {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("shown");
        // A whole number above the range is cut to 100, but a fraction is not shortened to its
        // whole part: 2.5 gives 1 and not 2. Zero and text that is no number give 1 as well.
        QTest::newRow("above range") << "250" << "100";
        QTest::newRow("zero") << "0" << "1";
        QTest::newRow("fraction") << "2.5" << "1";
        QTest::newRow("text") << "big" << "1";
        QTest::newRow("in range") << "7" << "7";
    }
    void scaleTextOfSettings() {
        QFETCH(QString, scale);
        QFETCH(QString, shown);
        WriteText(Ini(), ("[Font]\r\nScale=" + scale + "\r\n").toLatin1());
        // With a table to load, the test also shows that an odd scale does not stop the rest of
        // the start-up.
        WriteText(work_->File(QStringLiteral("inputs.txt")), "T0;100;1;-1;0;10;0;0;0;-1;0\r\n");
        Open();
        // Start-up carries on: no message, the table is loaded and the route exists.
        QVERIFY(dialogs_.shown.empty());
        QCOMPARE(Text("EditScale"), shown);
        QCOMPARE(static_cast<double>(form_->PlotScale()), shown.toDouble());
        QCOMPARE(RowCount(Table(form_.get())), 1);
        QVERIFY(form_->Run() != nullptr);
    }

    void floatsFollowTheSeparator_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("shown");
        // The same file is read twice. 0,5 is a number only where the comma is the separator; with
        // the point it cannot be read, and the colour falls back to 0 without a message.
        QTest::newRow("comma reads comma") << "," << "0,5";
        QTest::newRow("point takes default") << "." << "0";
    }
    void floatsFollowTheSeparator() {
        QFETCH(QString, separator);
        QFETCH(QString, shown);
        WriteText(Ini(), "[Colors]\r\nCSS1=0,5\r\n");
        Open(SeparatorOf(separator));
        QCOMPARE(Text("EditColCSS1"), shown);
    }

    void startWithUnreadableInputsReportsAndAsksBeforeReplacing_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("keep the file") << false;
        QTest::newRow("replace it") << true;
    }
    // After a failed read the table is empty, and saving it would replace contents the user has
    // not seen. The window therefore asks before it writes inputs.txt at close.
    void startWithUnreadableInputsReportsAndAsksBeforeReplacing() {
        QFETCH(bool, replace);
        // A folder named like the file exists but cannot be read as a file.
        QVERIFY(QDir(work_->Path()).mkdir(QStringLiteral("inputs.txt")));
        Open();
        QCOMPARE(dialogs_.Errors().size(), 1);
        QVERIFY2(dialogs_.Errors().first().contains(QStringLiteral("inputs.txt")), qPrintable(dialogs_.Errors().first()));
        QCOMPARE(RowCount(Table(form_.get())), 0);
        QVERIFY(form_->Run() != nullptr);
        dialogs_.Clear();
        // The first answer is for the question about replacing the file. The second is used only
        // if the replacement is tried and fails.
        dialogs_.answers = {replace, true};
        QVERIFY(form_->close());
        QCOMPARE(dialogs_.Questions().size(), replace ? 2 : 1);
        QVERIFY(dialogs_.Questions().first().contains(QStringLiteral("inputs.txt")));
        if (replace) {
            // Replacing a folder fails: reported, then the user may close anyway.
            QCOMPARE(dialogs_.Errors().size(), 1);
            QCOMPARE(dialogs_.Questions().last(), QStringLiteral("Close without saving?"));
        } else {
            QVERIFY(dialogs_.Errors().isEmpty());
        }
        QVERIFY(QFileInfo(work_->File(QStringLiteral("inputs.txt"))).isDir());
        // The settings were written all the same.
        QVERIFY(QFile::exists(Ini()));
    }

    void failedWritesAtCloseAsk_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("settings folder missing") << "settings";
        QTest::newRow("inputs file blocked") << "inputs";
    }
    void failedWritesAtCloseAsk() {
        QFETCH(QString, what);
        // The settings path lies in a folder that does not exist. Reading from it is no error, as
        // on a first start, but the save at close fails because the folder is not created.
        const QString settings = what == QLatin1String("settings") ? work_->File(QStringLiteral("missing/vantrel.ini")) : Ini();
        Open('.', settings);
        QVERIFY(dialogs_.shown.empty());
        // The folder is made after Open, so start-up sees nothing wrong and the fault appears only
        // when the window saves.
        if (what == QLatin1String("inputs")) QVERIFY(QDir(work_->Path()).mkdir(QStringLiteral("inputs.txt")));
        dialogs_.answers = {false};
        // Answering No cancels the close: close() returns false, the window stays visible and its
        // run is not released, so the user can go on working.
        QVERIFY(!form_->close());
        QVERIFY(form_->isVisible());
        QVERIFY(form_->Run() != nullptr);
        QCOMPARE(dialogs_.Errors().size(), 1);
        const QString error = dialogs_.Errors().first();
        QVERIFY2(error.startsWith(QStringLiteral("Cannot create file \"")), qPrintable(error));
        QVERIFY2(error.contains(what == QLatin1String("settings") ? QStringLiteral("vantrel.ini") : QStringLiteral("inputs.txt")),
                 qPrintable(error));
        QCOMPARE(dialogs_.Questions(), QStringList{"Close without saving?"});
        // The same failure again, and this time the user closes.
        dialogs_.Clear();
        dialogs_.answers = {true};
        QVERIFY(form_->close());
        QVERIFY(!form_->isVisible());
        QCOMPARE(dialogs_.Questions(), QStringList{"Close without saving?"});
        // The file that was not blocked must exist, whichever of the two it is: one failed write
        // does not prevent the other.
        if (what == QLatin1String("settings")) QVERIFY(QFile::exists(work_->File(QStringLiteral("inputs.txt"))));
        else QVERIFY(QFile::exists(Ini()));
    }

    // The folder itself refuses the write here, not an object with the same name. The permissions
    // must really bind the user for this, so the test finds out first and skips itself if they do
    // not.
    void readOnlyWorkingFolderAsksBeforeClosing() {
        Open();
        AddRow(form_.get(), {"500"});
        QFile::Permissions writable = QFile(work_->Path()).permissions();
        QVERIFY(QFile(work_->Path()).setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        // Asked while the write permission is removed. For root the folder stays writable, and the
        // save could not be made to fail this way.
        const bool readOnly = !QFileInfo(work_->Path()).isWritable();
        if (readOnly) {
            dialogs_.answers = {false};
            QVERIFY(!form_->close());
            QCOMPARE(dialogs_.Questions(), QStringList{"Close without saving?"});
            QVERIFY(dialogs_.Errors().first().contains(QStringLiteral("inputs.txt")));
        }
        // Restored before the skip, which leaves the function at once, and before the second
        // close, which has to write into this folder.
        QFile(work_->Path()).setPermissions(writable);
        if (!readOnly) QSKIP("permissions do not restrict this user (root): covered by the blocked-file cases");
        dialogs_.Clear();
        QVERIFY(form_->close());
        QVERIFY(dialogs_.shown.empty());
        // The row entered before the refused close is still there and is saved by the second one,
        // without any question.
        QCOMPARE(ReadText(work_->File(QStringLiteral("inputs.txt"))), QStringLiteral("T0;500;1;-1;0;0;0;0;0;-1;0\r\n"));
    }

    void defaultSettingsFileIsBesideTheExecutable() {
        const QString expected = QCoreApplication::applicationFilePath() + QStringLiteral(".ini");
        // The expected path depends on the machine: beside the program if its folder can be
        // written, otherwise a vantrel.ini elsewhere. The test asks the same question first so
        // that it holds for both kinds of installation.
        if (QFileInfo(QCoreApplication::applicationDirPath()).isWritable())
            QCOMPARE(vantrel::app::DefaultSettingsPath(), expected);
        else
            QVERIFY(vantrel::app::DefaultSettingsPath().endsWith(QStringLiteral("/vantrel.ini")));
    }

    void unreadableSettingsFileIsReportedAndDefaultsUsed() {
        // A folder in place of the settings file exists but can be neither read nor replaced, so
        // it causes an error at start and another at close.
        QVERIFY(QDir(work_->Path()).mkdir(QStringLiteral("settings.ini")));
        Open('.', work_->File(QStringLiteral("settings.ini")));
        QCOMPARE(dialogs_.Errors().size(), 1);
        QVERIFY(dialogs_.Errors().first().contains(QStringLiteral("settings.ini")));
        QCOMPARE(OptionsTypicalTexts(), (QStringList{"1", "1", "0", "-1", "0", "1"}));
        QVERIFY(form_->Run() != nullptr);
        dialogs_.Clear();
        dialogs_.answers = {true};
        QVERIFY(form_->close());
        // Unlike inputs.txt, the settings bring no question about replacing them: the only one
        // comes after the failed save.
        QCOMPARE(dialogs_.Questions(), QStringList{"Close without saving?"});
    }

    void escClosesOnlyWhenTheWindowHasTheFocus() {
        Open();
        form_->activateWindow();
        // Keyboard focus takes effect only in an active window, so the test waits for activation
        // before it moves the focus.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QLineEdit* length = Edit(form_.get(), "EditNewLunghezza");
        length->setFocus();
        QTest::keyClick(length, Qt::Key_Escape);
        // In an edit or in the table, Esc must not end the program, because a user may press it
        // there just to give up an entry.
        QVERIFY(form_->isVisible());
        vantrel::app::InputListView* table = Table(form_.get());
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Escape);
        QVERIFY(form_->isVisible());
        // Other keys on the window do nothing.
        form_->setFocus();
        // Confirms that no child has kept the focus, which is the condition for Esc to close the
        // window.
        QCOMPARE(form_->focusWidget(), form_.get());
        QTest::keyClick(form_.get(), Qt::Key_Q);
        QVERIFY(form_->isVisible());
        QTest::keyClick(form_.get(), Qt::Key_Escape);
        QVERIFY(!form_->isVisible());
        // Esc takes the normal way out, with the save of the table, and does not merely hide the
        // window.
        QVERIFY(QFile::exists(work_->File(QStringLiteral("inputs.txt"))));
    }

    void updateChecksTypicalParameters() {
        Open();
        TypeInto(Edit(form_.get(), "EditInitChainage"), QStringLiteral("-12.5"));
        Click(form_.get(), "ButtonUpdateParameter");
        QVERIFY(dialogs_.shown.empty());
        // A chainage may be negative. Update puts it into the route without running anything.
        QCOMPARE(static_cast<double>(form_->Run()->Route.InitialChainage), -12.5);
        Edit(form_.get(), "EditInitChainage")->clear();
        Click(form_.get(), "ButtonUpdateParameter");
        // An empty edit is refused with a message only when Update is clicked, and the route keeps
        // its last valid value, -12.5.
        QCOMPARE(dialogs_.Messages(), QStringList{"Conversion Error"});
        QCOMPARE(static_cast<double>(form_->Run()->Route.InitialChainage), -12.5);
    }

    void badTypicalValueAtStartIsReportedOnce() {
        WriteText(Ini(), "[Generic]\r\nInitChainage=5\r\nReactionTime=x\r\n");
        Open();
        QCOMPARE(dialogs_.Messages(), QStringList{"Conversion Error"});
        // The chainage 5 is valid but is not applied, because the reaction time beside it is not a
        // number. The typical parameters are taken together or not at all, and the route keeps 0.
        QCOMPARE(static_cast<double>(form_->Run()->Route.InitialChainage), 0.0);
    }

    void inputsFileDialogs() {
        Open();
        AddRow(form_.get(), {"1200", "0.8", "0.6", "0", "22.2", "0", "30", "0", "-1", "0"});
        const QString saved = work_->File(QStringLiteral("sub/route.txt"));
        QVERIFY(QDir(work_->Path()).mkdir(QStringLiteral("sub")));
        const QString cwd = QDir::currentPath();
        // Each queued name serves one file dialog. With none left, the dialog counts as cancelled,
        // which the clicks further down rely on.
        dialogs_.files = {saved};
        Click(form_.get(), "ButtonSaveInputs");
        QCOMPARE(dialogs_.Texts(QStringLiteral("save")), QStringList{"*.txt|*.txt|txt"});
        QCOMPARE(ReadText(saved), QStringLiteral("T0;1200;0.8;-0.6;0;22.2;0;30;0;-1;0\r\n"));
        // Choosing a file in another folder must not move the working folder, since inputs.txt and
        // the AutoLISP files belong there.
        QCOMPARE(QDir::currentPath(), cwd);

        // Cancelled dialogs do nothing.
        Click(form_.get(), "ButtonDel");  // no selection: nothing
        Click(form_.get(), "ButtonSaveInputs");
        Click(form_.get(), "ButtonLoadInputs");
        QCOMPARE(RowCount(Table(form_.get())), 1);

        // With these two the table has three rows, T0 to T2. If loading added to the table instead
        // of replacing it, more than T0 would be left.
        AddRow(form_.get(), {"10"});
        AddRow(form_.get(), {"20"});
        Find<vantrel::app::MemoView>(form_.get(), "MemoTimeSpeed")->setPlainText(QStringLiteral("previous"));
        dialogs_.files = {saved};
        Click(form_.get(), "ButtonLoadInputs");
        // Load was already clicked once with a cancelled dialog, so only the latest entry is
        // compared.
        QCOMPARE(dialogs_.Texts(QStringLiteral("open")).last(), QStringLiteral("Inputs or running path|*.txt *.yaml *.yml|txt"));
        QCOMPARE(RowNames(Table(form_.get())), QStringList{"T0"});
        // Loading changes the table but not the results of the last run, which stay until the next
        // Start.
        QCOMPARE(Find<vantrel::app::MemoView>(form_.get(), "MemoTimeSpeed")->toPlainText(), QStringLiteral("previous"));
        QCOMPARE(QDir::currentPath(), cwd);

        // A name that does not exist leaves the table, silently.
        dialogs_.files = {work_->File(QStringLiteral("none.txt"))};
        Click(form_.get(), "ButtonLoadInputs");
        QCOMPARE(RowCount(Table(form_.get())), 1);
        QVERIFY(dialogs_.Errors().isEmpty() && dialogs_.Messages().isEmpty());

        // A save that fails names the file.
        dialogs_.files = {work_->File(QStringLiteral("nofolder/route.txt"))};
        Click(form_.get(), "ButtonSaveInputs");
        QCOMPARE(dialogs_.Errors().size(), 1);
        QVERIFY(dialogs_.Errors().first().contains(QStringLiteral("nofolder/route.txt")));
    }

    void scaleEdit_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("scale");
        // Typed values are not held to the range of the arrows: 0.5 lies below 1 and 250 above
        // 100, and both are accepted.
        QTest::newRow("fraction point") << "." << "0.5" << 0.5;
        QTest::newRow("fraction comma") << "," << "2,5" << 2.5;
        QTest::newRow("above arrows' range") << "." << "250" << 250.0;
    }
    void scaleEdit() {
        QFETCH(QString, separator);
        QFETCH(QString, typed);
        QFETCH(double, scale);
        Open(SeparatorOf(separator));
        QLineEdit* edit = Edit(form_.get(), "EditScale");
        // Keys are sent to the edit as a user would send them, so its page has to be in front.
        ShowPageOf(*form_, edit);
        TypeInto(edit, typed);
        // The scale follows the text while it is being typed, without Enter or a button.
        QCOMPARE(static_cast<double>(form_->PlotScale()), scale);
        // Clearing the edit on the way was reported and left the scale alone.
        QVERIFY(dialogs_.Errors().contains(QStringLiteral("'' is not a valid floating point value")));
        dialogs_.Clear();
        TypeInto(edit, QStringLiteral("x"));
        // Text that is no number leaves the last valid scale in force, although the edit now shows
        // something else.
        QCOMPARE(static_cast<double>(form_->PlotScale()), scale);
        QCOMPARE(dialogs_.Errors().last(), QStringLiteral("'x' is not a valid floating point value"));
    }

    void scaleArrows() {
        Open();
        QLineEdit* edit = Edit(form_.get(), "EditScale");
        auto* upDown = Find<vantrel::app::UpDown>(form_.get(), "UpDown1");
        ShowPageOf(*form_, edit);
        edit->setText(QStringLiteral("7"));
        // The arrows start from the text in the edit, here 7, and not from a counter of their own.
        // One step up gives 8, and two steps down give 6.
        QTest::mouseClick(upDown->UpButton(), Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("8"));
        QCOMPARE(static_cast<double>(form_->PlotScale()), 8.0);
        QTest::mouseClick(upDown->DownButton(), Qt::LeftButton);
        QTest::mouseClick(upDown->DownButton(), Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("6"));
        edit->setText(QStringLiteral("100"));
        // At either end a click changes nothing: the value does not pass 100 or 1 and does not
        // wrap round.
        QTest::mouseClick(upDown->UpButton(), Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("100"));
        edit->setText(QStringLiteral("1"));
        QTest::mouseClick(upDown->DownButton(), Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("1"));
        // An arrow replaces the text in one step without leaving the edit empty, so no conversion
        // error appears as it does with typing.
        QVERIFY(dialogs_.shown.empty());
    }

    void titleEditStoresTitle() {
        Open();
        QLineEdit* title = Edit(form_.get(), "EditTitle");
        ShowPageOf(*form_, title);
        TypeInto(title, QStringLiteral("Run A"));
        QCOMPARE(QString::fromStdString(form_->Plot().PlotTitle), QStringLiteral("Run A"));
    }

    void splashWindow() {
        // The splash has no parent and is not deleted here. QPointer turns null when the object is
        // destroyed, so the test can see it delete itself.
        QPointer<vantrel::app::TfrmSplashScreen> splash = new vantrel::app::TfrmSplashScreen();
        QCOMPARE(splash->size(), QSize(600, 260));
        QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(splash->Timer1()->interval(), 3000);
        // The timer already runs after construction, before ShowSplash, and fires once.
        QVERIFY(splash->Timer1()->isActive());
        QVERIFY(splash->Timer1()->isSingleShot());
        QVERIFY(!splash->Image1()->Picture().isNull());
        splash->ShowSplash();
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->Image1()->geometry(), QRect(0, 0, 600, 260));
        // Calls the timer's handler directly to avoid waiting the 3000 ms.
        splash->Timer1Timer();
        QVERIFY(!splash->isVisible());
        // The handler only requests the deletion, and no event loop is running here to carry it
        // out. Sending the deferred delete events by hand destroys the splash now, so the check
        // below can see it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(splash.isNull());
    }
};

QTEST_MAIN(StartupCloseTest)
#include "tst_startup_close.moc"
