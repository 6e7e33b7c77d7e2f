// What keeps the user's table safe and says where a fault is: "Load inputs"
// asks before a file that is not a route replaces the table, a cell that
// stops a run is selected in the table, and each typical-parameter caption
// stands beside its own edit.

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include "app/pages/InputTablePage.h"
#include "tests/gui/GuiTestSupport.h"

using namespace guitest;

namespace {

// Two sound rows, each a name and ten values, both closed with CRLF. That lets the tests append or
// prepend a faulty row by plain concatenation and still know its line and row number.
const QByteArray kRoute = "T0;1000;1;-1;0;20;0;0;0;-1;0\r\nT1;500;1;-1;0;10;0;0;0;-1;0\r\n";

// VANTREL_SOURCE_DIR has to be a string literal from the build, because the preprocessor joins it
// with the path that follows.
QString ExampleFile(const char* name) { return QStringLiteral(VANTREL_SOURCE_DIR "/examples/") + QLatin1String(name); }

// The edit in the same grid row as the label, in the label's group box.
QLineEdit* EditBeside(QLabel* label) {
    // The lookup works only while the label is a direct child of the group box and the box is laid
    // out by a grid; otherwise the caller gets null and its comparison fails.
    auto* box = qobject_cast<QGroupBox*>(label->parentWidget());
    auto* grid = box != nullptr ? qobject_cast<QGridLayout*>(box->layout()) : nullptr;
    if (grid == nullptr) return nullptr;
    // The row starts at -1, so a label that is not in the grid matches no cell and the search ends
    // in null.
    int row = -1, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    // The scan goes from left to right and returns the first line edit. Cells without a widget,
    // such as spacers, are passed over because qobject_cast accepts null.
    for (int c = 0; c < grid->columnCount(); ++c)
        if (QLayoutItem* item = grid->itemAtPosition(row, c))
            if (auto* edit = qobject_cast<QLineEdit*>(item->widget())) return edit;
    return nullptr;
}

}  // namespace

// Qt Test calls the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. QObject has to stay the first base, as moc requires. The window and the scripted
// dialogs are reached through members inherited from WindowFixture.
class TableChecksTest : public QObject, public WindowFixture {
    Q_OBJECT

private:
    // The window is opened activated because QApplication::focusWidget(), read by one test, is
    // null when no window of the application is active.
    void Open() { OpenWindow(OpenOptions().Activated()); }
    vantrel::app::InputListView* View() { return Table(form_.get()); }

private slots:
    // Runs before every data row too, so files written by one case are not there for the next.
    void init() { work_ = std::make_unique<TempWorkDir>(); }
    // The form goes first, so that the working directory still exists while the window is being
    // destroyed.
    void cleanup() {
        form_.reset();
        work_.reset();
    }

    // ---- "Load inputs" asks before a file that holds no route.

    void loadingAFileOfOtherRowsAsksFirst_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("keep the table") << false;
        QTest::newRow("load it anyway") << true;
    }
    void loadingAFileOfOtherRowsAsksFirst() {
        QFETCH(bool, answer);
        Open();
        AddRow(form_.get(), {"1200", "0.8", "0.6", "0", "22.2"});
        // The measured curve of the examples: a title, "#sv", then distance;speed.
        dialogs_.files = {ExampleFile("measured-space-speed.txt")};
        // The replies are queued before the click, since the dialogs come up while the click is
        // being handled.
        dialogs_.answers = {answer};
        Click(form_.get(), "ButtonLoadInputs");
        const QStringList questions = dialogs_.Questions();
        QCOMPARE(questions.size(), 1);
        // Each curve row holds exactly one semicolon and the two heading lines hold none, so
        // counting semicolons gives the number of rows. The expectation follows the example file
        // if rows are added to it. With two cells a row, none is a section, hence "n of n".
        const QString rows = QString::number(ReadText(ExampleFile("measured-space-speed.txt")).count(QLatin1Char(';')));
        QVERIFY2(questions.first().startsWith(rows + QStringLiteral(" of ") + rows +
                                              QStringLiteral(" rows of measured-space-speed.txt are not valid "
                                                             "sections (first: line 3). Load it anyway?")),
                 qPrintable(questions.first()));
        QVERIFY2(questions.first().endsWith(QStringLiteral("line 3: 0;0.00")), qPrintable(questions.first()));
        if (answer) {
            QCOMPARE(RowCount(View()), rows.toInt());
            QCOMPARE(CellText(View(), 0, 0), QStringLiteral("0"));
            QCOMPARE(CellText(View(), 0, 1), QStringLiteral("0.00"));
        } else {
            // The deceleration was given as 0.6 but stands in the table as -0.6, and the row was
            // named T0. The refused file has changed nothing.
            QCOMPARE(RowTexts(View(), 0), (QStringList{"T0", "1200", "0.8", "-0.6", "0", "22.2", "0", "0", "0", "-1", "0"}));
            QCOMPARE(RowCount(View()), 1);
        }
    }

    void loadingAFileWithSomeBadRowsCountsThem() {
        Open();
        WriteText(work_->File(QStringLiteral("mixed.txt")),
                  kRoute + "T2;300;1;-1;0;abc;0;0;0;-1;0\r\n\r\nT3;200;1;-1;0;10;0;0;0;-1\r\n");
        dialogs_.files = {work_->File(QStringLiteral("mixed.txt"))};
        dialogs_.answers = {false};
        Click(form_.get(), "ButtonLoadInputs");
        QCOMPARE(dialogs_.Questions(),
                 QStringList{"2 of 4 rows of mixed.txt are not valid sections (first: line 3). Load it anyway?\n\n"
                             "line 3: T2;300;1;-1;0;abc;0;0;0;-1;0"});
        QCOMPARE(RowCount(View()), 0);
    }

    // A route written with the other decimal separator: offered to be read
    // with it, the numbers changed to the window's; No asks the usual
    // question next.
    void loadingARouteOfTheOtherSeparatorOffersToReadIt_data() {
        // The answers are listed in the order the questions come up. Yes to the first ends the
        // matter, so that case has one answer and the others have two.
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("firstRow");  // none: the table kept
        QTest::newRow("read with ','") << QList<bool>{true}
                                       << QStringList{"T0", "1000", "0.5", "-0.75", "0", "12.5", "0", "0", "0", "-1", "0"};
        QTest::newRow("load it as it is") << QList<bool>{false, true}
                                          << QStringList{"T0", "1000", "0,5", "-0,75", "0", "12,5", "0", "0", "0", "-1", "0"};
        QTest::newRow("keep the table") << QList<bool>{false, false} << QStringList{};
    }
    void loadingARouteOfTheOtherSeparatorOffersToReadIt() {
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, firstRow);
        Open();
        AddRow(form_.get(), {"1200", "0.8", "0.6", "0", "22.2"});
        // Only the first row has decimals. T1 is whole numbers and valid under either separator,
        // which is why the question says 1 of 2.
        WriteText(work_->File(QStringLiteral("comma.txt")),
                  "T0;1000;0,5;-0,75;0;12,5;0;0;0;-1;0\r\nT1;500;1;-1;0;10;0;0;0;-1;0\r\n");
        dialogs_.files = {work_->File(QStringLiteral("comma.txt"))};
        dialogs_.answers.assign(answers.cbegin(), answers.cend());
        Click(form_.get(), "ButtonLoadInputs");
        QStringList expected{"1 of 2 rows of comma.txt are not valid sections (first: line 1): their numbers have "
                             "\",\" as the decimal separator. Read them with \",\" (the numbers changed to \".\")?"
                             "\n\nline 1: T0;1000;0,5;-0,75;0;12,5;0;0;0;-1;0"};
        // The second question names the same row and count, but no longer offers to change the
        // separator.
        if (!answers.first())
            expected << "1 of 2 rows of comma.txt are not valid sections (first: line 1). Load it anyway?\n\n"
                        "line 1: T0;1000;0,5;-0,75;0;12,5;0;0;0;-1;0";
        QCOMPARE(dialogs_.Questions(), expected);
        // An empty firstRow means the table was to be kept, so the row added by hand must still be
        // the only one.
        if (firstRow.isEmpty()) {
            QCOMPARE(RowCount(View()), 1);
            QCOMPARE(CellText(View(), 0, 1), QStringLiteral("1200"));
            return;
        }
        QCOMPARE(RowTexts(View(), 0), firstRow);
        QCOMPARE(RowTexts(View(), 1), (QStringList{"T1", "500", "1", "-1", "0", "10", "0", "0", "0", "-1", "0"}));
        if (answers.first()) {
            // Read with ',', the route runs.
            Click(form_.get(), "ButtonStart");
            QCOMPARE(dialogs_.Errors(), QStringList{});
            QVERIFY(form_->Run() != nullptr);
            QCOMPARE(form_->Run()->Route.Count(), 2);
            // 12.5 is exact in binary, so comparing without a tolerance is sound here.
            QCOMPARE(form_->Run()->Route[0].Vlimit, 12.5L);
        }
    }

    void loadingARouteAsksNothing() {
        Open();
        WriteText(work_->File(QStringLiteral("route.txt")), kRoute);
        dialogs_.files = {work_->File(QStringLiteral("route.txt"))};
        Click(form_.get(), "ButtonLoadInputs");
        QVERIFY(dialogs_.shown.size() == 1);  // the open dialog only
        QCOMPARE(RowNames(View()), (QStringList{"T0", "T1"}));
    }

    // ---- A cell that stops a run is selected where it is.

    void aCellThatStopsTheRunIsSelected_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("error");
        // Splitting "T2;300;1;-1;0;;0" puts the empty text at column 5, counting the name as
        // column 0.
        QTest::newRow("empty Vlimit of the second row")
            << QByteArray(kRoute + "T2;300;1;-1;0;;0;0;0;-1;0\r\n") << 2 << 5
            << "'' is not a valid floating point value";
        // The bad row is put in front of the route, so the fault is at row 0; the Length holds the
        // letter o in place of a zero.
        QTest::newRow("a letter in the first row's Length")
            << QByteArray("T0;1o00;1;-1;0;20;0;0;0;-1;0\r\n" + kRoute) << 0 << 1
            << "'1o00' is not a valid floating point value";
        // The message counts cells without the name, the table counts with it: index 9 of the list
        // is column 10 of the view.
        QTest::newRow("a row without its last cell")
            << QByteArray(kRoute + "T2;300;1;-1;0;5;0;0;0;-1\r\n") << 2 << 10 << "List index out of bounds (9): row T2 has 9 of its 10 cells";
    }
    void aCellThatStopsTheRunIsSelected() {
        QFETCH(QByteArray, file);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, error);
        Open();
        WriteText(work_->File(QStringLiteral("bad.txt")), file);
        // Loaded directly and not through the button, so no file or answer has to be queued.
        form_->LoadInputs(work_->File(QStringLiteral("bad.txt")));
        // The user starts from the plot's page.
        form_->PageControl1()->setCurrentIndex(0);
        Click(form_.get(), "ButtonStart");
        QCOMPARE(dialogs_.Errors(), QStringList{error});
        // The failed start must bring the table's page back to the front, or the selected cell
        // would stay hidden behind the plot.
        QCOMPARE(form_->PageControl1()->currentWidget(), static_cast<QWidget*>(form_->InputTable()));
        const QModelIndex current = View()->currentIndex();
        QCOMPARE(current.row(), row);
        QCOMPARE(current.column(), column);
        // Qt keeps the current index apart from the selection, so both are checked, and then the
        // view's own idea of the selected row.
        QVERIFY(View()->selectionModel()->isSelected(current));
        QCOMPARE(View()->SelectedRow(), row);
        // In sight.
        QVERIFY(View()->viewport()->rect().intersects(View()->visualRect(current)));
    }

    void changeWithAnAccelerationThatIsNotANumberSaysWhere() {
        Open();
        AddRow(form_.get(), {"1000", "1", "1", "0", "20"});
        ClickRow(View(), 0);
        // Only the deceleration edit is emptied, so the error can come from no other field.
        Edit(form_.get(), "EditNewDec")->setText(QString());
        Click(form_.get(), "ButtonChange");
        QCOMPARE(dialogs_.Errors(), QStringList{"'' is not a valid floating point value"});
        // The Deceleration cell of the changed row and its edit.
        QCOMPARE(View()->currentIndex().row(), 0);
        QCOMPARE(View()->currentIndex().column(), 3);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Edit(form_.get(), "EditNewDec")));
        // The failed change must leave the old value: the 1 entered above, stored as -1.
        QCOMPARE(CellText(View(), 0, 3), QStringLiteral("-1"));
    }

    // ---- The typical parameters' captions.

    void eachTypicalCaptionStandsBesideItsOwnEdit() {
        Open();
        auto* acceleration = Find<QLabel>(form_.get(), "Label27");
        auto* deceleration = Find<QLabel>(form_.get(), "Label28");
        QCOMPARE(acceleration->text(), QStringLiteral("Acceleration"));
        QCOMPARE(deceleration->text(), QStringLiteral("Deceleration"));
        // The position in the grid is checked apart from the buddy below, since a label can stand
        // beside one edit and be tied to another.
        QCOMPARE(EditBeside(acceleration), Edit(form_.get(), "EditgenericAcceleration"));
        QCOMPARE(EditBeside(deceleration), Edit(form_.get(), "EditGenericDeceleration"));
        QCOMPARE(acceleration->buddy(), static_cast<QWidget*>(Edit(form_.get(), "EditgenericAcceleration")));

        // What is typed beside "Acceleration" is the acceleration of new rows.
        ShowPageOf(*form_, acceleration);
        // The two values differ so that swapped edits would show up in the new row.
        TypeInto(EditBeside(acceleration), QStringLiteral("0.5"));
        TypeInto(EditBeside(deceleration), QStringLiteral("0.25"));
        ShowPageOf(*form_, View());
        // Only the length is given, so the acceleration and deceleration come from the typical
        // parameters. The 0.25 typed without a sign arrives as -0.25.
        AddRow(form_.get(), {"1000"});
        QCOMPARE(CellText(View(), 0, 2), QStringLiteral("0.5"));
        QCOMPARE(CellText(View(), 0, 3), QStringLiteral("-0.25"));
    }
};

// With Qt Widgets in use this creates a QApplication, which the window needs. The .moc include
// after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TableChecksTest)
#include "tst_table_checks.moc"
