// The "Train" page and the dynamics mode in the window, driven as a user
// drives them: a rolling-stock file loaded and its vehicles, derived train
// and tractive effort diagram shown; cells edited, refused, undone and
// redone; "Start" with the train on a running path loaded through "Load
// inputs" gives the summary `vantrel-cli --train --path --summary` prints,
// with the path's points of interest; the train and the switch kept in the
// settings file, and a train file that is gone reported once at the next
// start.  The Gradient column and edit of the input table.

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include "app/pages/SummaryPanel.h"
#include "app/pages/TrainPage.h"
#include "app/pages/TrainPresenter.h"
#include "app/pages/InputTablePresenter.h"
#include "app/pages/OutputsPage.h"
#include "app/widgets/TractionDiagramView.h"
#include "dynamics/RollingStockCells.h"
#include "inputs/IniFile.h"
#include "tests/gui/InteractionTestSupport.h"

using namespace guitest;

namespace {

// The macro must expand to a string literal, since the path is joined to it at compile time. A
// test that needs a changed or removable train file makes its own in the temporary folder and
// leaves the examples as they are.
const QString kEmu = QStringLiteral(VANTREL_SOURCE_DIR "/examples/emu.yaml");
const QString kFreight = QStringLiteral(VANTREL_SOURCE_DIR "/examples/freight.yaml");
const QString kHilly = QStringLiteral(VANTREL_SOURCE_DIR "/examples/hilly-path.yaml");

// Runs the command line tool with `folder` as both its working directory and its `--out`, and
// returns what it printed on standard output. The decimal separator is fixed to a point so that
// the figures do not depend on the machine's locale. The exit code is not part of the result.
QString Tool(const QStringList& arguments, const QString& folder) {
    QProcess tool;
    tool.setWorkingDirectory(folder);
    tool.start(QStringLiteral(VANTREL_CLI_PATH),
               QStringList{QStringLiteral("--decimal-separator"), QStringLiteral("."), QStringLiteral("--out"), folder} +
                   arguments);
    // The wait is also false when the tool could not be started. A marker text is returned instead
    // of an empty one, so a failed comparison shows the cause.
    if (!tool.waitForFinished(60000)) return QStringLiteral("<the tool did not finish>");
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

// The text after `caption` on the tool's line that starts with it.
QString ToolFigure(const QString& text, const QString& caption) {
    // The two spaces after the caption keep a short caption from matching a longer one: "Traction
    // energy" must not take the line "Traction energy per km", where a single space follows. The
    // rest of the line is trimmed of its padding.
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.startsWith(caption + QLatin1String("  "))) return line.mid(caption.size()).trimmed();
    // Worded differently from the marker in Figure(), so a caption missing on both sides still
    // compares as unequal.
    return QStringLiteral("<no line ") + caption + QLatin1Char('>');
}

}  // namespace

// QTest runs the private slots on one object, with init() before and cleanup() after each test.
// The fixture member is therefore shared, while the folder and the window are new for each test.
class TrainPageTest : public QObject {
    Q_OBJECT

private:
    // Holds the work folder, the window and the scripted dialogs that answer and record what the
    // window asks or reports.
    itest::WindowFixture w_;

    // Valid only once a test has opened the window. The helpers below go through it on each call
    // and keep no pointer, so they still work after a test closes one window and opens the next.
    vantrel::app::TForm2& Form() { return *w_.form; }
    vantrel::app::TrainPage& Page() { return *Form().TrainSheet(); }
    QAbstractItemModel* Vehicles() { return Page().VehiclesTable()->model(); }
    QAbstractItemModel* Tractive() { return Page().TractiveTable()->model(); }
    // The text as displayed, so tests compare the formatted cell and not the stored number.
    QString VehicleCell(int row, int column) { return Vehicles()->index(row, column).data().toString(); }
    void ShowTrainPage() {
        Form().PageControl1()->setCurrentWidget(&Page());
        QCoreApplication::processEvents();
    }
    // The file must be queued before the click, because the button's file dialog takes its answer
    // from there. Errors are left in the recorded dialogs for the caller to check.
    void LoadTrain(const QString& file) {
        ShowTrainPage();
        w_.dialogs.files = {file};
        Click(w_.form.get(), "ButtonLoadTrain");
    }
    // A typed cell: the model's edit, as the table's editor commits it.
    bool Type(QAbstractItemModel* model, int row, int column, const QString& text) {
        // False means the model refused the text, which the tests for bad input rely on.
        return model->setData(model->index(row, column), text, Qt::EditRole);
    }
    // The keys as the user presses them, wherever the focus is.
    void Undo() { QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Z, Qt::ControlModifier); }
    // With a null widget QTest sends the key to whatever has the focus, so a test using these two
    // needs an active window.
    void Redo() { QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Y, Qt::ControlModifier); }
    QString Derived() { return Page().LabelDerived()->text(); }
    // Looks a figure up by its caption and skips hidden rows. isVisible() is also false while a
    // parent is hidden, so the Outputs page has to be the current one before this is called.
    QString Figure(const QString& caption) {
        vantrel::app::SummaryPanel& panel = *Form().Outputs()->Summary();
        for (std::size_t i = 0; i < vantrel::app::SummaryPanel::kFigureRows; ++i)
            if (panel.FigureCaption(i)->isVisible() && panel.FigureCaption(i)->text() == caption)
                return panel.FigureValue(i)->text();
        return QStringLiteral("<no figure ") + caption + QLatin1Char('>');
    }

private slots:
    void init() { w_.work = std::make_unique<TempWorkDir>(); }
    // The window goes first, while the folder it works in still exists.
    void cleanup() {
        w_.form.reset();
        w_.work.reset();
    }

    void theTabFollowsTheInputTable() {
        w_.Open();
        QTabWidget* pages = Form().PageControl1();
        // The tab is looked up relative to the input table, so pages put in front of both do not
        // break the test.
        QCOMPARE(pages->tabText(pages->indexOf(Form().InputTable()) + 1), QStringLiteral("Train"));
        ShowTrainPage();
        QCOMPARE(Vehicles()->rowCount(), 0);
        // With no vehicles there is nothing to compute with or to save, so both controls are
        // disabled.
        QVERIFY(!Page().CheckUseTrain()->isEnabled());
        QVERIFY(!Page().ButtonSaveTrain()->isEnabled());
        QVERIFY(Page().Diagram()->Diagram().Speed.empty());
    }

    void aLoadedTrainShowsItsVehiclesTheDerivedTrainAndTheDiagram() {
        w_.Open();
        LoadTrain(kFreight);
        QVERIFY2(w_.dialogs.Errors().isEmpty(), qPrintable(w_.dialogs.Errors().join('\n')));
        // A row stands for a kind of vehicle with its count: two rows make 21 vehicles here, one
        // locomotive and 20 wagons.
        QCOMPARE(Vehicles()->rowCount(), 2);
        QCOMPARE(VehicleCell(0, vantrel::dynamics::kVehicleId), QStringLiteral("example-loco-e4"));
        QCOMPARE(VehicleCell(1, vantrel::dynamics::kVehicleCount), QStringLiteral("20"));
        QCOMPARE(VehicleCell(1, vantrel::dynamics::kVehicleLoad), QStringLiteral("38"));
        QCOMPARE(Vehicles()->headerData(vantrel::dynamics::kVehicleMass, Qt::Horizontal).toString(),
                 QStringLiteral("Mass [t]"));
        // 84 t + 20 × (22 + 38) t; 19.5 m + 20 × 14.8 m; the wagons' 100 km/h.
        QVERIFY2(Derived().contains(QStringLiteral("Mass 1284.0 t (empty 524.0 t)")), qPrintable(Derived()));
        QVERIFY2(Derived().contains(QStringLiteral("Length 315.5 m")), qPrintable(Derived()));
        QVERIFY2(Derived().contains(QStringLiteral("Speed limit 100.0 km/h")), qPrintable(Derived()));
        QVERIFY2(Derived().contains(QStringLiteral("Braking deceleration 0.300 m/s")), qPrintable(Derived()));
        QCOMPARE(Tractive()->rowCount(), 13);
        // The effort table goes up to 120 km/h although the train may only run at 100; the
        // diagram's end is checked against the lower figure below.
        QCOMPARE(Tractive()->index(12, 0).data().toString(), QStringLiteral("120"));
        QCOMPARE(Tractive()->index(12, 1).data().toString(), QStringLiteral("133"));
        // Loaded: computed with, and the table has no gradients: the level only.
        QVERIFY(Page().CheckUseTrain()->isChecked());
        QVERIFY(Page().LabelRunMode()->text().contains(QStringLiteral("\"Start\" computes with this train.")));
        const vantrel::dynamics::TractionDiagram& d = Page().Diagram()->Diagram();
        // One resistance curve per gradient shown. A path with slopes gives three, as the test
        // with the hilly path checks.
        QCOMPARE(d.Resistance.size(), std::size_t{1});
        QVERIFY(!d.Speed.empty());
        // Speeds in the diagram are in m/s: 100 km/h is about 27.78. The cast gives both sides of
        // QCOMPARE the same type.
        QCOMPARE(static_cast<double>(d.Speed.back()), 100 / 3.6);
    }

    void cellsAreEditedRefusedUndoneAndRedone() {
        // The window is activated because Undo() and Redo() send their keys to the focused widget.
        w_.OpenWindow(guitest::WindowFixture::OpenOptions().WithSize(QSize(1000, 700)).Activated());
        LoadTrain(kEmu);
        QVERIFY(Derived().contains(QStringLiteral("Mass 207.0 t")));
        QVERIFY(Type(Vehicles(), 0, vantrel::dynamics::kVehicleLoad, QStringLiteral("41")));
        QCOMPARE(VehicleCell(0, vantrel::dynamics::kVehicleLoad), QStringLiteral("41"));
        // The empty mass is 186 t. The file's load of 21 t gives 207 t, and the typed 41 t gives
        // 227 t.
        QVERIFY2(Derived().contains(QStringLiteral("Mass 227.0 t")), qPrintable(Derived()));
        QCOMPARE(Page().ActionUndo()->text(), QStringLiteral("Undo Change Load [t] of example-emu-4-car-set"));
        // A text that is no number: said, and nothing changes.
        QVERIFY(!Type(Vehicles(), 0, vantrel::dynamics::kVehicleMass, QStringLiteral("heavy")));
        // The refusal is reported once, and the text checked next names the column and quotes what
        // was typed.
        QCOMPARE(w_.dialogs.Errors().size(), 1);
        QVERIFY2(w_.dialogs.Errors().first().contains(QStringLiteral("Mass [t]: \"heavy\" is not a number")),
                 qPrintable(w_.dialogs.Errors().first()));
        QCOMPARE(VehicleCell(0, vantrel::dynamics::kVehicleMass), QStringLiteral("186"));
        // The tractive effort: 200 kN at 0 km/h becomes 150 kN.
        QVERIFY(Type(Tractive(), 0, 1, QStringLiteral("150")));
        // The table is in kN and the diagram in N, hence 150 becomes 150000.
        QCOMPARE(static_cast<double>(Page().Diagram()->Diagram().Tractive.front()), 150000.0);
        // The last edit was in the other table. Undoing it with the focus here shows that both
        // tables share one undo history.
        Page().VehiclesTable()->setFocus();
        Undo();
        QCOMPARE(static_cast<double>(Page().Diagram()->Diagram().Tractive.front()), 200000.0);
        // The second step back reaches the load edit; the refused "heavy" has left no step in
        // between.
        Undo();
        QVERIFY(Derived().contains(QStringLiteral("Mass 207.0 t")));
        Redo();
        QVERIFY(Derived().contains(QStringLiteral("Mass 227.0 t")));
        // Vehicles that make no train say why; the mode stays as chosen.
        QVERIFY(Type(Vehicles(), 0, vantrel::dynamics::kVehicleType, QStringLiteral("passenger")));
        // The file's only vehicle is now unpowered, so the label gives the reason in place of the
        // derived figures.
        QVERIFY2(Derived().contains(QStringLiteral("no powered vehicle")), qPrintable(Derived()));
        QVERIFY(Page().Diagram()->Diagram().Speed.empty());
        // Start then refuses the dynamics mode with the reason.
        AddRow(w_.form.get(), {"1000"});
        // The "heavy" error is still recorded. It is dropped here so that the count of one below
        // belongs to "Start" alone.
        w_.dialogs.Clear();
        Form().PageControl1()->setCurrentWidget(Form().InputTable());
        Click(w_.form.get(), "ButtonStart");
        QCOMPARE(w_.dialogs.Errors().size(), 1);
        QVERIFY2(w_.dialogs.Errors().first().contains(QStringLiteral("makes no train")),
                 qPrintable(w_.dialogs.Errors().first()));
        // Rows added and deleted, undoably.
        ShowTrainPage();
        Undo();
        Click(w_.form.get(), "ButtonAddVehicle");
        QCOMPARE(Vehicles()->rowCount(), 2);
        // The new vehicle's id follows its row: the second row gets "vehicle-2".
        QCOMPARE(VehicleCell(1, vantrel::dynamics::kVehicleId), QStringLiteral("vehicle-2"));
        Undo();
        QCOMPARE(Vehicles()->rowCount(), 1);
    }

    void aBadTrainFileIsReportedAndChangesNothing() {
        w_.Open();
        LoadTrain(kEmu);
        const QString bad = w_.work->File(QStringLiteral("bad.yaml"));
        QString text = ReadText(kEmu);
        // This relies on the example spelling the mass exactly "mass: 186.0". If that text changes
        // there, nothing is replaced and the file stays valid.
        text.replace(QStringLiteral("mass: 186.0"), QStringLiteral("mass: heavy"));
        WriteText(bad, text.toUtf8());
        LoadTrain(bad);
        QCOMPARE(w_.dialogs.Errors().size(), 1);
        // Errors from a file name the place by its key path, with vehicles counted from 0, unlike
        // the column heading used for a typed cell.
        QVERIFY2(w_.dialogs.Errors().first().contains(QStringLiteral("vehicles[0].mass: \"heavy\" is not a number")),
                 qPrintable(w_.dialogs.Errors().first()));
        QVERIFY(w_.dialogs.Errors().first().contains(QStringLiteral("bad.yaml")));
        // The train loaded before is still shown, so a failed load does not leave a half-read one.
        QCOMPARE(VehicleCell(0, vantrel::dynamics::kVehicleMass), QStringLiteral("186"));
    }

    void startWithTheTrainOnAPathGivesTheToolsSummary() {
        w_.Open();
        // The train has to be there before the path is loaded: without one, the path gets a
        // default braking rate and a message saying so.
        LoadTrain(kEmu);
        Form().PageControl1()->setCurrentWidget(Form().InputTable());
        w_.dialogs.files = {kHilly};
        Click(w_.form.get(), "ButtonLoadInputs");
        QVERIFY2(w_.dialogs.Errors().isEmpty(), qPrintable(w_.dialogs.Errors().join('\n')));
        QVERIFY(w_.dialogs.Messages().isEmpty());  // a train brakes the path's sections
        QVERIFY(RowCount(Table(w_.form.get())) > 5);
        // The path's gradients are in the Gradient column.
        QCOMPARE(Table(w_.form.get())->model()->headerData(11, Qt::Horizontal).toString(), QStringLiteral("Gradient"));
        ShowTrainPage();
        // The level comes first, then a rising and a falling gradient, as the signs below check.
        QCOMPARE(Page().Diagram()->Diagram().Resistance.size(), std::size_t{3});
        QVERIFY(Page().Diagram()->Diagram().Resistance[1].Gradient > 0);
        QVERIFY(Page().Diagram()->Diagram().Resistance[2].Gradient < 0);
        w_.Start();
        QVERIFY2(w_.dialogs.Errors().isEmpty(), qPrintable(w_.dialogs.Errors().join('\n')));
        // The tool gets the same two files directly, so its figures come from a run that does not
        // pass through the window.
        const QString tool = Tool({QStringLiteral("--train"), kEmu, QStringLiteral("--path"), kHilly,
                                   QStringLiteral("--summary")},
                                  w_.work->Path());
        // Figure() sees only visible rows, so the page must be shown before the figures are read.
        Form().PageControl1()->setCurrentWidget(Form().Outputs());
        QCoreApplication::processEvents();
        // Compared as text, so number format and unit must agree as well as the value.
        for (const char* caption : {"Running time", "Distance", "Time powering", "Time holding", "Time braking",
                                    "Traction energy", "Traction energy per km"})
            QCOMPARE(Figure(QString::fromLatin1(caption)), ToolFigure(tool, QString::fromLatin1(caption)));
        // The points of interest under the timetable, as the tool lists them.
        QTableWidget* points = Form().Outputs()->Summary()->PointsTable();
        QCOMPARE(points->rowCount(), 6);
        const QString firstPoint = points->item(0, 0)->text();
        QVERIFY2(tool.contains(firstPoint), qPrintable(firstPoint));
        // Row 1 is the summit on the tool's line below: passed by the train's front at 7.100,
        // after 214.1 s, which is 0:03:34.1.
        QCOMPARE(points->item(1, 3)->text(), QStringLiteral("0:03:34.1"));
        QVERIFY(tool.contains(QStringLiteral("Hillcrest summit               front          7.100  0:03:34.1")));
        // A run of another table (the path's with a row less) lists no
        // points, as the tool lists them only with --path; undone, the
        // path's table lists them again.
        Form().PageControl1()->setCurrentWidget(Form().InputTable());
        // Removing the last row is enough to make the table differ from the path it was loaded
        // from.
        ClickRow(Table(w_.form.get()), RowCount(Table(w_.form.get())) - 1);
        Click(w_.form.get(), "ButtonDel");
        w_.Start();
        QCOMPARE(points->rowCount(), 0);
        Form().TableLogic()->Undo();
        w_.Start();
        QCOMPARE(points->rowCount(), 6);
        ShowTrainPage();
        QVERIFY2(Page().LabelRunMode()->text().startsWith(
                     QStringLiteral("The last run used the dynamics mode, with the train \"Example EMU, 4 cars\".")),
                 qPrintable(Page().LabelRunMode()->text()));
        // Switched off: the table's accelerations (the path's table has none: a cap of -1).
        Page().CheckUseTrain()->click();
        // The switch acts on the window's working data at once, without a new run.
        QVERIFY(!Form().Work().Train().Use);
    }

    void aPathWithoutATrainBrakesAtTheDefaultAndSaysSo() {
        w_.Open();
        Form().PageControl1()->setCurrentWidget(Form().InputTable());
        w_.dialogs.files = {kHilly};
        Click(w_.form.get(), "ButtonLoadInputs");
        // The counterpart of the test above: the same path without a train brings up one message.
        QCOMPARE(w_.dialogs.Messages().size(), 1);
        QVERIFY2(w_.dialogs.Messages().first().contains(QStringLiteral("brake at 0.375 m/s")),
                 qPrintable(w_.dialogs.Messages().first()));
        // Braking is kept as a negative acceleration in the cell, while the message gives it
        // without the sign.
        QCOMPARE(CellText(Table(w_.form.get()), 0, 3), QStringLiteral("-0.375"));
    }

    void theTrainAndTheSwitchAreKeptAndAGoneFileIsReportedOnce() {
        // A copy in the temporary folder, because the test later deletes the file.
        const QString train = w_.work->File(QStringLiteral("my-train.yaml"));
        QVERIFY(QFile::copy(kEmu, train));
        w_.Open();
        LoadTrain(train);
        // Closing is what writes the settings, so the file is read only after this.
        Form().close();
        vantrel::IniFile ini;
        ini.Load(w_.Ini().toStdString());
        // The path is kept in absolute form. A missing key reads as an empty text and fails the
        // comparison.
        QCOMPARE(QString::fromStdString(ini.Read("Train", "File").value_or("")), QFileInfo(train).absoluteFilePath());
        QCOMPARE(QString::fromStdString(ini.Read("Train", "Use").value_or("")), QStringLiteral("1"));

        w_.Open();
        // Also the starting point for the third window, whose single error is counted on top of
        // these dialogs.
        QVERIFY(w_.dialogs.Errors().isEmpty());
        ShowTrainPage();
        QCOMPARE(Vehicles()->rowCount(), 1);
        QVERIFY(Page().CheckUseTrain()->isChecked());
        Form().close();

        QVERIFY(QFile::remove(train));
        // The error comes up while the window opens, so the recorded dialogs are kept for the
        // check below.
        w_.OpenWindow(guitest::WindowFixture::OpenOptions().WithSize(QSize(1000, 700)).KeepDialogs());
        QCOMPARE(w_.dialogs.Errors().size(), 1);
        QVERIFY2(w_.dialogs.Errors().first().contains(QStringLiteral("my-train.yaml")),
                 qPrintable(w_.dialogs.Errors().first()));
        ShowTrainPage();
        // The mode is switched off along with the lost train, so "Start" is not left asking for a
        // train that is not there.
        QVERIFY(!Page().CheckUseTrain()->isChecked());
        QCOMPARE(Vehicles()->rowCount(), 0);
        Form().close();
        // Fresh dialogs drop the error already seen, so the last check covers only the next start.
        w_.dialogs = ScriptedDialogs();
        w_.OpenWindow(guitest::WindowFixture::OpenOptions().WithSize(QSize(1000, 700)).KeepDialogs());
        QVERIFY(w_.dialogs.Errors().isEmpty());
    }

    void theGradientEditAddsChangesAndUndoes() {
        w_.Open();
        Form().PageControl1()->setCurrentWidget(Form().InputTable());
        // The gradient is typed before the row is added, because adding takes over what the edit
        // holds at that moment.
        TypeInto(Edit(w_.form.get(), "EditNewGradient"), QStringLiteral("12.5"));
        AddRow(w_.form.get(), {"1000"});
        vantrel::app::InputListView* table = Table(w_.form.get());
        QCOMPARE(table->model()->headerData(11, Qt::Horizontal).toString(), QStringLiteral("Gradient"));
        QCOMPARE(CellText(table, 0, 11), QStringLiteral("12.5"));
        ClickRow(table, 0);
        // Selecting a row fills the edits from it, so the clear and "Change" that follow alter
        // only the gradient.
        QCOMPARE(Edit(w_.form.get(), "EditNewGradient")->text(), QStringLiteral("12.5"));
        Edit(w_.form.get(), "EditNewGradient")->clear();
        Click(w_.form.get(), "ButtonChange");
        QCOMPARE(CellText(table, 0, 11), QString());
        // An empty gradient is not stored as an empty cell: the row goes back to ten cells.
        QCOMPARE(Form().Work().Table().Row(0).Cells.size(), std::size_t{10});
        table->setFocus();
        // The key is sent to the table itself, so unlike Undo() this does not depend on which
        // widget has the focus.
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
        // One step back restores the whole change, including the cell that had been dropped.
        QCOMPARE(CellText(table, 0, 11), QStringLiteral("12.5"));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TrainPageTest)
#include "tst_train_page.moc"
