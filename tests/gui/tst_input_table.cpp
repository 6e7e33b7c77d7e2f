// The "Input table" page driven as a user drives it: edits, buttons, clicks
// on rows, drops, the number filters, the Length key rule and the converter.

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QtTest>
#include <string>

#include "app/pages/InputTablePresenter.h"
#include "app/widgets/InputListView.h"
#include "app/widgets/InputTableModel.h"
#include "tests/gui/GuiTestSupport.h"

using namespace guitest;

namespace {

// Expected texts are written once with a decimal point and turned into the form the window shows:
// Num("12.5", ',') gives "12,5", while a '.' separator leaves the text alone.
QString Num(const char* text, char separator) {
    QString s = QString::fromLatin1(text);
    if (separator == ',') s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// Reads column 1 of each row from top to bottom. The tests tell rows apart by length because names
// are renumbered by position, so a name cannot show which row moved.
QStringList Lengths(const QAbstractItemView* table) {
    QStringList out;
    for (int i = 0; i < RowCount(table); ++i) out << CellText(table, i, 1);
    return out;
}

// The process's resident memory (VmRSS) in bytes, -1 when unknown.
long long ResidentBytes() {
    // This path exists on Linux only. Elsewhere the open fails and the -1 makes the million-row
    // test fail at its first check of the starting figure.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("VmRSS:")) continue;
        // Six is the length of "VmRSS:". From "VmRSS:   5120 kB" the rest is trimmed to "5120 kB",
        // its first word is 5120, and the caller gets 5120 * 1024 bytes.
        const QByteArray kb = line.mid(6).trimmed().split(' ').value(0);
        return kb.toLongLong() * 1024;
    }
    return -1;
}

}  // namespace

// QObject has to stay the first base, as moc requires. Qt Test runs each private slot as a test,
// apart from init, cleanup and the _data functions, which feed the test of the same name.
class InputTableTest : public QObject, public WindowFixture {
    Q_OBJECT

private:
    // init() has already opened a window with a point when a test calls this again for its own
    // separator. Widget pointers belong to one window, so fetch them after this call and not
    // before.
    void Open(char separator = '.') { OpenWindow(OpenOptions().WithSeparator(separator)); }

    // Rows with the lengths 100, 200, ... and default other cells.
    void AddRows(int count) {
        // Only the length is given, so AddRows(3) makes the lengths 100, 200 and 300. They are all
        // different, which lets later checks recognise a row after it has moved.
        for (int i = 0; i < count; ++i) AddRow(form_.get(), {QString::number((i + 1) * 100)});
        // A failed QCOMPARE returns from this helper only. The failure is recorded, but the
        // calling test carries on with its next line.
        QCOMPARE(RowCount(Table(form_.get())), count);
    }

private slots:
    // Runs before each test and before each data row of a test, so no rows, edits or files carry
    // over from one case to the next.
    void init() {
        work_ = std::make_unique<TempWorkDir>();
        Open();
    }
    void cleanup() {
        // The window goes first, while the work directory it may have files in still exists.
        form_.reset();
        work_.reset();
    }

    void tableColumnsAndBehaviour() {
        vantrel::app::InputListView* table = Table(form_.get());
        QVERIFY(table != nullptr);
        const QStringList expected{"Name", "Length", "Acceleration", "Deceleration", "Vinit", "Vlimit",
                                   "Vexit", "InitStopTime", "EndStopTime", "Visibility", "Reaction time",
                                   "Gradient"};
        // The count is compared first because the loop below walks the expected names only and
        // would not notice an extra column.
        QCOMPARE(table->model()->columnCount(), expected.size());
        for (int c = 0; c < expected.size(); ++c)
            QCOMPARE(table->model()->headerData(c, Qt::Horizontal).toString(), expected[c]);
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        // Cells cannot be edited in place, so a row's values change through the edits and buttons
        // that the tests below drive.
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        // The selection looks the same with and without the focus.
        QCOMPARE(table->palette().color(QPalette::Inactive, QPalette::Highlight),
                 table->palette().color(QPalette::Active, QPalette::Highlight));
    }

    void addOnEmptyTableTakesDefaults_data() {
        // Each row added here runs the test once more, with init() and cleanup() around it. The
        // separator travels as text and SeparatorOf turns it into the char that Open takes.
        QTest::addColumn<QString>("separator");
        QTest::newRow("point") << ".";
        QTest::newRow("comma") << ",";
    }
    void addOnEmptyTableTakesDefaults() {
        QFETCH(QString, separator);
        Open(SeparatorOf(separator));
        TypeInto(Edit(form_.get(), "EditNewLunghezza"), QStringLiteral("500"));
        Click(form_.get(), "ButtonAddNew");
        vantrel::app::InputListView* table = Table(form_.get());
        QCOMPARE(RowCount(table), 1);
        // Only the length was typed; the other values are the defaults: 1 for Acceleration, -1 for
        // Deceleration and Visibility, 0 for the rest. There are eleven texts for twelve columns,
        // as the Gradient column is not among them.
        QCOMPARE(RowTexts(table, 0), (QStringList{"T0", "500", "1", "-1", "0", "0", "0", "0", "0", "-1", "0"}));
        QVERIFY(dialogs_.shown.empty());
        // The edits keep the texts the row was made of.
        QCOMPARE(Edit(form_.get(), "EditNewDec")->text(), QStringLiteral("-1"));
        // The second click types nothing, so it works only because the edits still hold their
        // texts. The new row gets the next name, T1, and otherwise equals the first, hence mid(1)
        // to skip the name.
        Click(form_.get(), "ButtonAddNew");
        QCOMPARE(RowNames(table), (QStringList{"T0", "T1"}));
        QCOMPARE(RowTexts(table, 1).mid(1), RowTexts(table, 0).mid(1));
    }

    void addRefusesBlankLength_data() {
        QTest::addColumn<QString>("length");
        // A length without a single digit counts as blank, whether it is empty, a lone minus or
        // nothing but separators.
        QTest::newRow("empty") << "";
        QTest::newRow("minus") << "-";
        QTest::newRow("separators") << ".,.";
    }
    void addRefusesBlankLength() {
        QFETCH(QString, length);
        Edit(form_.get(), "EditNewLunghezza")->setText(length);
        // Acceleration is blanked on purpose: if defaults were filled in before the length is
        // checked, this edit would no longer be empty at the end of the test.
        Edit(form_.get(), "EditNewAcc")->setText(QString());
        Click(form_.get(), "ButtonAddNew");
        QCOMPARE(dialogs_.Messages(), QStringList{"Insert a valid length"});
        QCOMPARE(RowCount(Table(form_.get())), 0);
        // Nothing else changed: the blank Acceleration did not get its default.
        QCOMPARE(Edit(form_.get(), "EditNewAcc")->text(), QString());
    }

    void addWithSelectionInsertsAboveAndRenumbers() {
        AddRows(4);
        vantrel::app::InputListView* table = Table(form_.get());
        // Row 2 holds 300. The new row takes index 2 and pushes 300 and 400 down, so the name T2
        // now belongs to 999 and the old T2 becomes T3.
        ClickRow(table, 2);
        TypeInto(Edit(form_.get(), "EditNewLunghezza"), QStringLiteral("999"));
        Click(form_.get(), "ButtonAddNew");
        QCOMPARE(RowNames(table), (QStringList{"T0", "T1", "T2", "T3", "T4"}));
        QCOMPARE(Lengths(table), (QStringList{"100", "200", "999", "300", "400"}));
    }

    void addAndChangeKeepSigns_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("typedAcc");
        QTest::addColumn<QString>("typedDec");
        QTest::addColumn<QString>("acc");
        QTest::addColumn<QString>("dec");
        // The two signs are handled differently. Deceleration ends up negative whichever sign is
        // typed, while Acceleration loses its minus in the edit's filter, so "-2" becomes "2".
        QTest::newRow("positive deceleration") << "." << "0.5" << "0.5" << "0.5" << "-0.5";
        QTest::newRow("negative deceleration") << "." << "0.5" << "-0.5" << "0.5" << "-0.5";
        QTest::newRow("minus on acceleration is filtered") << "." << "-2" << "3" << "2" << "-3";
        QTest::newRow("comma") << "," << "0,25" << "1,5" << "0,25" << "-1,5";
    }
    void addAndChangeKeepSigns() {
        QFETCH(QString, separator);
        QFETCH(QString, typedAcc);
        QFETCH(QString, typedDec);
        QFETCH(QString, acc);
        QFETCH(QString, dec);
        Open(SeparatorOf(separator));
        TypeInto(Edit(form_.get(), "EditNewLunghezza"), QStringLiteral("100"));
        TypeInto(Edit(form_.get(), "EditNewAcc"), typedAcc);
        TypeInto(Edit(form_.get(), "EditNewDec"), typedDec);
        Click(form_.get(), "ButtonAddNew");
        vantrel::app::InputListView* table = Table(form_.get());
        QCOMPARE(CellText(table, 0, 2), acc);
        QCOMPARE(CellText(table, 0, 3), dec);

        // Change does the same to the selected row.
        ClickRow(table, 0);
        // Clicking the row copied its cells into the edits, so Deceleration now shows the stored
        // negative value. Typing the original texts again makes Change apply the sign rule itself
        // and not just pass on what was there.
        TypeInto(Edit(form_.get(), "EditNewAcc"), typedAcc);
        TypeInto(Edit(form_.get(), "EditNewDec"), typedDec);
        TypeInto(Edit(form_.get(), "EditNewLunghezza"), QStringLiteral("250"));
        Click(form_.get(), "ButtonChange");
        QCOMPARE(CellText(table, 0, 1), QStringLiteral("250"));
        QCOMPARE(CellText(table, 0, 2), acc);
        QCOMPARE(CellText(table, 0, 3), dec);
        QVERIFY(dialogs_.shown.empty());
    }

    void changeFillsEmptyEditsAndKeepsName() {
        AddRows(2);
        vantrel::app::InputListView* table = Table(form_.get());
        ClickRow(table, 1);
        QCOMPARE(Edit(form_.get(), "EditNewnome")->text(), QStringLiteral("T1"));
        // Change fills these two blanks with their defaults, -1 for Visibility and 0 for Vlimit,
        // and does not store empty cells. The Reaction time typed below is the one value that
        // differs from the row as added.
        Edit(form_.get(), "EditNewVisibility")->clear();
        Edit(form_.get(), "EditNewVlimit")->clear();
        TypeInto(Edit(form_.get(), "EditNewReactionTime"), QStringLiteral("2"));
        Click(form_.get(), "ButtonChange");
        QCOMPARE(RowTexts(table, 1), (QStringList{"T1", "200", "1", "-1", "0", "0", "0", "0", "0", "-1", "2"}));
        QCOMPARE(RowNames(table), (QStringList{"T0", "T1"}));
    }

    void changeWithoutSelectionChangesNoRow() {
        AddRows(1);
        vantrel::app::InputListView* table = Table(form_.get());
        // Change acts on the selected row, so the selection is dropped explicitly and does not
        // depend on what adding a row leaves selected.
        table->clearSelection();
        const QStringList before = RowTexts(table, 0);
        TypeInto(Edit(form_.get(), "EditNewLunghezza"), QStringLiteral("777"));
        TypeInto(Edit(form_.get(), "EditNewDec"), QStringLiteral("4"));
        Click(form_.get(), "ButtonChange");
        QCOMPARE(RowTexts(table, 0), before);
        // The sign rule ran before the selection was looked at.
        QCOMPARE(Edit(form_.get(), "EditNewDec")->text(), QStringLiteral("-4"));
    }

    void changeWithEmptyAccelerationReportsConversionError() {
        AddRows(1);
        vantrel::app::InputListView* table = Table(form_.get());
        ClickRow(table, 0);
        const QStringList before = RowTexts(table, 0);
        // Unlike Visibility and Vlimit in the test above, an empty Acceleration is not filled in
        // by Change. Its conversion fails, and the unchanged row shows that this happens before
        // the new length is written.
        Edit(form_.get(), "EditNewAcc")->clear();
        TypeInto(Edit(form_.get(), "EditNewLunghezza"), QStringLiteral("5"));
        Click(form_.get(), "ButtonChange");
        QCOMPARE(dialogs_.Errors(), QStringList{"'' is not a valid floating point value"});
        QCOMPARE(RowTexts(table, 0), before);
    }

    void addWithBadTypicalValueReportsIt() {
        vantrel::app::TForm2& form = *form_;
        // Add converts this typical value even though the user typed only a length. The failed
        // conversion stops the add before a row is made, so the table stays empty.
        QLineEdit* typical = Edit(&form, "EditgenericAcceleration");
        typical->setText(QStringLiteral("1.2.3"));  // passes the signed filter, not a number
        TypeInto(Edit(&form, "EditNewLunghezza"), QStringLiteral("10"));
        Click(&form, "ButtonAddNew");
        QCOMPARE(dialogs_.Errors(), QStringList{"'1.2.3' is not a valid floating point value"});
        QCOMPARE(RowCount(Table(&form)), 0);
    }

    void deleteRemovesSelectedRowAndRenumbers() {
        AddRows(3);
        vantrel::app::InputListView* table = Table(form_.get());
        ClickRow(table, 0);
        Click(form_.get(), "ButtonDel");
        // The rows left were T1 and T2 and are now T0 and T1; the lengths 200 and 300 show that it
        // was the first row that went.
        QCOMPARE(RowNames(table), (QStringList{"T0", "T1"}));
        QCOMPARE(Lengths(table), (QStringList{"200", "300"}));
        // Nothing selected now: Del does nothing.
        QVERIFY(!table->selectionModel()->hasSelection());
        QCOMPARE(table->SelectedRow(), -1);
        Click(form_.get(), "ButtonDel");
        QCOMPARE(RowCount(table), 2);
        // Deleting leaves nothing selected, so each further delete needs its own click. The last
        // row goes first, then the only one left.
        ClickRow(table, 1);
        Click(form_.get(), "ButtonDel");
        ClickRow(table, 0);
        Click(form_.get(), "ButtonDel");
        QCOMPARE(RowCount(table), 0);
        // The view being empty is not enough: the rows are held by the presenter's model, which
        // has to be empty as well.
        QCOMPARE(form_->TableLogic()->Model().Count(), 0);
    }

    void clickCopiesRowIntoEdits() {
        // The ten values follow the columns from Length to Reaction time. Deceleration is given as
        // 0.6 and comes back as -0.6 below, having gone through the sign rule of Add.
        AddRow(form_.get(), {"1200", "0.8", "0.6", "0", "22.2", "0", "30", "0", "-1", "0"});
        // A second row with other values is there so that copying the last added row in place of
        // the clicked one would show.
        AddRow(form_.get(), {"300"});
        vantrel::app::InputListView* table = Table(form_.get());
        ClickRow(table, 0);
        QCOMPARE(Edit(form_.get(), "EditNewnome")->text(), QStringLiteral("T0"));
        QCOMPARE(Edit(form_.get(), "EditNewLunghezza")->text(), QStringLiteral("1200"));
        QCOMPARE(Edit(form_.get(), "EditNewAcc")->text(), QStringLiteral("0.8"));
        QCOMPARE(Edit(form_.get(), "EditNewDec")->text(), QStringLiteral("-0.6"));
        QCOMPARE(Edit(form_.get(), "EditNewVlimit")->text(), QStringLiteral("22.2"));
        QCOMPARE(Edit(form_.get(), "EditNewInitStopTime")->text(), QStringLiteral("30"));
        QCOMPARE(Edit(form_.get(), "EditNewVisibility")->text(), QStringLiteral("-1"));
        // Names are given by position, so the name edit only displays the selected row's name and
        // takes no input.
        QVERIFY(!Edit(form_.get(), "EditNewnome")->isEnabled());
        QVERIFY(Edit(form_.get(), "EditNewnome")->isReadOnly());
    }

    void clickOnShortRowFillsWhatItHasThenReportsIndex() {
        // The line holds a name and two cells, so cell indexes 0 and 1 exist and Deceleration, at
        // index 2, is the first one missing. A loaded name is kept as it is: the row shows "A",
        // not "T0".
        WriteText(work_->File(QStringLiteral("short.txt")), "A;7;x\r\n");
        form_->LoadInputs(work_->File(QStringLiteral("short.txt")));
        vantrel::app::InputListView* table = Table(form_.get());
        QCOMPARE(RowCount(table), 1);
        // The cells the row does not have show empty.
        QCOMPARE(RowTexts(table, 0), (QStringList{"A", "7", "x", "", "", "", "", "", "", "", ""}));
        // This marks an edit that comes after the missing cell. Edits are filled in column order
        // and the copy stops at Deceleration, so the 9 must survive the click.
        Edit(form_.get(), "EditNewVinit")->setText(QStringLiteral("9"));
        ClickRow(table, 0);
        QCOMPARE(Edit(form_.get(), "EditNewnome")->text(), QStringLiteral("A"));
        QCOMPARE(Edit(form_.get(), "EditNewLunghezza")->text(), QStringLiteral("7"));
        // The copied text passed the Acceleration edit's filter.
        QCOMPARE(Edit(form_.get(), "EditNewAcc")->text(), QString());
        QCOMPARE(Edit(form_.get(), "EditNewVinit")->text(), QStringLiteral("9"));
        QCOMPARE(dialogs_.Errors(), QStringList{"List index out of bounds (2)"});
    }

    void dropMovesDraggedRowAboveTarget_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("onto");
        QTest::addColumn<QStringList>("order");
        // The dragged row lands directly above the target. Taking 200 out leaves 100, 300, 400,
        // 500, and it goes back in above 400, one index lower than the target had before the move.
        QTest::newRow("1 onto 3") << 1 << 3 << QStringList{"100", "300", "200", "400", "500"};
        QTest::newRow("3 onto 1") << 3 << 1 << QStringList{"100", "400", "200", "300", "500"};
        QTest::newRow("onto itself") << 2 << 2 << QStringList{"100", "200", "300", "400", "500"};
        QTest::newRow("last onto first") << 4 << 0 << QStringList{"500", "100", "200", "300", "400"};
    }
    void dropMovesDraggedRowAboveTarget() {
        QFETCH(int, from);
        QFETCH(int, onto);
        QFETCH(QStringList, order);
        AddRows(5);
        vantrel::app::InputListView* table = Table(form_.get());
        // The drop handler gets only a point, so the row to move is the selected one. This click
        // stands for the start of the drag.
        ClickRow(table, from);
        const QRect target = RowRect(table, onto);
        // Two pixels below the row's top is well inside the ten-pixel limit that the next test
        // finds for the last row.
        form_->ListView1DragDrop(QPoint(target.center().x(), target.top() + 2));
        QCOMPARE(Lengths(table), order);
        QCOMPARE(RowNames(table), (QStringList{"T0", "T1", "T2", "T3", "T4"}));
        // The tint follows the position, not the row.
        for (int i = 0; i < 5; ++i) {
            const QColor background = CellBackground(table, i, 0);
            QCOMPARE(background, i % 2 == 1 ? vantrel::app::InputListView::kOddRowColor
                                            : table->palette().color(QPalette::Active, QPalette::Base));
        }
    }

    void dropBelowLastRowLimitDoesNothing() {
        AddRows(3);
        vantrel::app::InputListView* table = Table(form_.get());
        ClickRow(table, 0);
        const QRect last = RowRect(table, 2);
        // On the last row a drop counts only down to 10 pixels below its top. The refused point is
        // tried first, so the accepted one starts from the same order and selection and moves 100
        // above 300.
        form_->ListView1DragDrop(QPoint(last.center().x(), last.top() + 11));
        QCOMPARE(Lengths(table), (QStringList{"100", "200", "300"}));
        form_->ListView1DragDrop(QPoint(last.center().x(), last.top() + 10));
        QCOMPARE(Lengths(table), (QStringList{"200", "100", "300"}));
    }

    void dropWithoutDraggedRowOrTargetDoesNothing() {
        AddRows(3);
        vantrel::app::InputListView* table = Table(form_.get());
        const QRect first = RowRect(table, 0);
        // There is a valid target here but no selected row to move. The drop at y = -5 further
        // down is the reverse case: a row is selected, but no row lies under the point.
        table->clearSelection();
        form_->ListView1DragDrop(first.center());
        QCOMPARE(Lengths(table), (QStringList{"100", "200", "300"}));
        ClickRow(table, 2);
        form_->ListView1DragDrop(QPoint(first.center().x(), -5));
        QCOMPARE(Lengths(table), (QStringList{"100", "200", "300"}));
        QVERIFY(dialogs_.shown.empty());
        // An empty table has no target at all.
        form_->TableLogic()->Model().Clear();
        // Clearing the model does not by itself update the view. Refresh shows the new state, and
        // -1 asks for no selected row.
        form_->TableLogic()->Refresh(-1);
        form_->ListView1DragDrop(QPoint(5, 5));
        QCOMPARE(RowCount(table), 0);
    }

    void dropFromOutsideIsIgnored() {
        AddRows(3);
        vantrel::app::InputListView* table = Table(form_.get());
        ClickRow(table, 2);
        QMimeData mime;
        mime.setText(QStringLiteral("row"));
        const QRect first = RowRect(table, 0);
        // The event is made by hand and does not come from a drag in the table, so it has no
        // source widget. Row 2 is selected, so if the drop were accepted 300 would move above 100.
        QDropEvent drop(QPointF(first.center()), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Drop events of a scroll area arrive at its viewport, so the event is sent there and not
        // to the table itself.
        QApplication::sendEvent(table->viewport(), &drop);
        QCOMPARE(Lengths(table), (QStringList{"100", "200", "300"}));
    }

    void oddRowsAreTinted() {
        AddRows(4);
        vantrel::app::InputListView* table = Table(form_.get());
        // The odd colour is written out as a literal below, so changing the constant in the view
        // makes this test fail, while the even colour is taken from the palette.
        const QColor even = table->palette().color(QPalette::Active, QPalette::Base);
        for (int i = 0; i < 4; ++i)
            for (int c = 0; c < table->model()->columnCount(); ++c)
                QCOMPARE(CellBackground(table, i, c),
                         i % 2 == 1 ? QColor(255, 228, 255) : even);
        // The old row 1 was tinted and now stands at index 0, where it must have the plain
        // background.
        ClickRow(table, 0);
        Click(form_.get(), "ButtonDel");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(CellBackground(table, i, 0), i % 2 == 1 ? QColor(255, 228, 255) : even);
    }

    // A table of a million rows is shown, scrolled to its end and its last
    // row selected and clicked, in seconds and for little memory beside the
    // rows' own storage: the view reads the rows in place.
    void millionRowTableStaysSmall() {
        constexpr int kRows = 1000000;
        constexpr int kLongRow = 500000;
        vantrel::app::InputTablePresenter& controller = *form_->TableLogic();
        vantrel::app::InputListView* table = Table(form_.get());
        const long long before = ResidentBytes();
        QVERIFY(before > 0);
        {
            // The rows are built straight into the storage and handed over by move, without a
            // million clicks on Add. The block ends the life of the local object before memory is
            // measured again.
            vantrel::TableRows rows;
            rows.reserve(kRows, static_cast<std::size_t>(kRows) * 11, static_cast<std::size_t>(kRows) * 32);
            for (int i = 0; i < kRows; ++i) {
                rows.StartRow("T" + std::to_string(i));
                // Lengths run from 100 to 999 and repeat every 900 rows, so they have three
                // characters each. Row 500000 alone gets sixteen characters and must decide the
                // column width.
                rows.AddCell(i == kLongRow ? "123456.789012345" : std::to_string(100 + i % 900));
                // These cells bypass the edits and the sign rule of Add, so Deceleration is
                // written with its minus here.
                for (const char* cell : {"0.8", "-0.6", "0", "22.2", "0", "30", "0", "-1", "0"}) rows.AddCell(cell);
            }
            controller.Model().SetRows(std::move(rows));
        }
        // The size of the rows' own storage is taken now, to be subtracted from the process's
        // growth at the end. Only what comes on top of it is limited.
        const auto core = static_cast<long long>(controller.Model().Rows().StorageBytes());
        QElapsedTimer clock;
        // The clock starts before Refresh, so the time includes fitting the columns as well as
        // scrolling and selecting.
        clock.start();
        controller.Refresh(-1);
        QCOMPARE(RowCount(table), kRows);
        table->setFocus();
        // The scroll bars come and go once the events are handled, as before
        // any key a user presses.
        QCoreApplication::processEvents();
        QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(table->currentIndex().row(), kRows - 1);
        QCOMPARE(table->SelectedRow(), kRows - 1);
        QVERIFY(table->viewport()->rect().intersects(RowRect(table, kRows - 1)));
        QCOMPARE(table->verticalScrollBar()->value(), table->verticalScrollBar()->maximum());
        table->viewport()->repaint();
        ClickRow(table, kRows - 1);
        QCOMPARE(table->SelectedRow(), kRows - 1);
        QCOMPARE(Edit(form_.get(), "EditNewnome")->text(), QStringLiteral("T999999"));
        // The last index is 999999, and 999999 % 900 is 99, so the expected length is 199.
        QCOMPARE(Edit(form_.get(), "EditNewLunghezza")->text(), QString::number(100 + (kRows - 1) % 900));
        // Columns still fit: the one longest Length mid-table sets its column.
        QHeaderView* header = table->horizontalHeader();
        // Gives the width a single cell asks for, to compare with the section width the header has
        // really been given.
        auto needed = [table](int row, int column) {
            return table->sizeHintForIndex(table->model()->index(row, column)).width();
        };
        QCOMPARE(header->sectionSize(1), needed(kLongRow, 1));
        // Names differ slightly in width and the header text counts too, so the first column may
        // be wider than the last name needs. The Length column can be compared exactly because one
        // text is far longer than the rest.
        QVERIFY(header->sectionSize(0) >= needed(kRows - 1, 0));
        // A change shows at once, with the tint by position.
        Click(form_.get(), "ButtonDel");
        QCOMPARE(RowCount(table), kRows - 1);
        // After the delete the last index is 999998, which is even and plain; the row above it,
        // 999997, is odd and tinted.
        QCOMPARE(CellBackground(table, kRows - 3, 0), vantrel::app::InputListView::kOddRowColor);
        QCOMPARE(CellBackground(table, kRows - 2, 0), table->EvenRowColor());
        QCOMPARE(CellText(table, kRows - 2, 0), QStringLiteral("T999998"));
        const qint64 elapsed = clock.elapsed();
        const long long growth = ResidentBytes() - before;
        qInfo("million rows: %lld ms, table %lld MB, process grew %lld MB", static_cast<long long>(elapsed),
              core >> 20, growth >> 20);
        // The limit of 200 MB beside the storage is about 210 bytes a row, or 17 for each of its
        // twelve cells. A separate item object per cell would break it. The elapsed time is
        // printed but not checked.
        QVERIFY2(growth - core < 200LL * 1024 * 1024, qPrintable(QString::number(growth >> 20)));
    }

    // The keys of a list view: Home and End go to the first and last row,
    // the arrows to the next row; the row gone to is selected.
    void homeAndEndGoToFirstAndLastRow() {
        AddRows(5);
        vantrel::app::InputListView* table = Table(form_.get());
        ClickRow(table, 2);
        // Starting from the middle row makes both jumps visible: End goes from 2 to 4, Up steps to
        // 3, and Home goes to 0.
        QTest::keyClick(table, Qt::Key_End);
        QCOMPARE(table->SelectedRow(), 4);
        QTest::keyClick(table, Qt::Key_Up);
        QCOMPARE(table->SelectedRow(), 3);
        QTest::keyClick(table, Qt::Key_Home);
        QCOMPARE(table->SelectedRow(), 0);
        QCOMPARE(table->currentIndex().column(), 0);
    }

    // The model reads the rows in place and never past their end, even when
    // they shrink before the view is told.
    void modelReadsRowsInPlace() {
        vantrel::app::InputTableModel model;
        // The rows have two, no and one cell, so reading a column that a row lacks is covered
        // along with normal reads.
        vantrel::TableRows rows{{"A", {"1", "2"}}, {"B", {}}, {"C", {"3"}}};
        model.SetRows(&rows);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 12);  // the name, ten cells and the gradient
        // Column 0 is the name, so column c shows cell c - 1. Column 2 is the cell "2", and column
        // 3 asks for a cell that row A does not have.
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("2"));
        QCOMPARE(model.index(0, 3).data().toString(), QString());
        QCOMPARE(model.index(1, 1).data().toString(), QString());
        // A change shows in place...
        rows.SetCells(0, std::vector<std::string>{"7"});
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("7"));
        // ...and rows gone before the reset read as empty, not past the end.
        rows.Erase(2);
        rows.Erase(1);
        QCOMPARE(model.index(2, 0).data().toString(), QString());
        QCOMPARE(model.index(1, 1).data().toString(), QString());
        // Passing the same pointer again is how the model learns of a new row count, and nullptr
        // detaches it and leaves it empty.
        model.SetRows(&rows);
        QCOMPARE(model.rowCount(), 1);
        model.SetRows(nullptr);
        QCOMPARE(model.rowCount(), 0);
    }

    void filtersKeepNumberCharacters_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // These edits drop a minus sign; those in the next list keep it. Both kinds drop letters
        // and keep the point as well as the comma.
        const char* plain[] = {"EditNewLunghezza", "EditNewAcc", "EditNewVlimit", "EditNewInitStopTime",
                               "EditNewEndStopTime", "EditNewReactionTime", "EditSpazio", "EditTempo",
                               "EditGenericDeceleration", "EditGenericReactionTime"};
        const char* signedEdits[] = {"EditNewDec", "EditNewVinit", "EditNewVexit", "EditNewVisibility",
                                     "EditgenericAcceleration", "EditInitChainage", "EditGenericVisibility"};
        struct Case {
            const char* typed;
            const char* plain;
            const char* signedText;
        };
        // Each entry gives the typed text, then the result in a plain and in a signed edit. In
        // "1E-5" the E is dropped by both, which leaves "15" or "1-5".
        const Case cases[] = {{"a1b.2", "1.2", "1.2"}, {"-3", "3", "-3"}, {"1E-5", "15", "1-5"}, {"2,5", "2,5", "2,5"}};
        // Four cases on ten plain and seven signed edits make 68 data rows, each tagged with its
        // edit and typed text so that a failure names both.
        for (const Case& c : cases) {
            for (const char* e : plain)
                QTest::addRow("%s %s", e, c.typed) << e << c.typed << c.plain;
            for (const char* e : signedEdits)
                QTest::addRow("%s %s", e, c.typed) << e << c.typed << c.signedText;
        }
        // A text that is only checked character by character.
        QTest::newRow("signed form not checked") << "EditNewDec" << "--5" << "--5";
        // The step edit has no filter.
        QTest::newRow("step unfiltered") << "EditGeneralStep" << "a1" << "a1";
    }
    void filtersKeepNumberCharacters() {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLineEdit* target = Edit(form_.get(), qPrintable(edit));
        QVERIFY(target != nullptr);
        // The edits are spread over more than one page, and a widget on a hidden page does not
        // take the focus, so its page is brought up before typing.
        ShowPageOf(*form_, target);
        TypeInto(target, typed);
        QCOMPARE(target->text(), shown);
    }

    void lengthEditKeyRule() {
        QLineEdit* length = Edit(form_.get(), "EditNewLunghezza");
        length->setFocus();
        QTest::keyClicks(length, QStringLiteral("123"));
        QCOMPARE(length->text(), QStringLiteral("123"));
        // Cursor keys, Home and End do not move the caret.
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Home, Qt::Key_Up, Qt::Key_PageUp}) QTest::keyClick(length, key);
        // The digit shows where the caret is. Had Left worked, the text would be 1243, and after
        // Home it would begin with the 4.
        QTest::keyClicks(length, QStringLiteral("4"));
        QCOMPARE(length->text(), QStringLiteral("1234"));
        // Delete does not delete forward.
        length->setCursorPosition(1);
        // With the caret after the 1, a working Delete would remove the 2 and leave 134.
        QTest::keyClick(length, Qt::Key_Delete);
        QCOMPARE(length->text(), QStringLiteral("1234"));
        QTest::keyClick(length, Qt::Key_End);
        QCOMPARE(length->cursorPosition(), 1);
        // Backspace still erases backwards.
        QTest::keyClick(length, Qt::Key_Backspace);
        QCOMPARE(length->text(), QStringLiteral("234"));
        // Ctrl+C copies, Ctrl+V pastes, and the paste is filtered.
        length->selectAll();
        QTest::keyClick(length, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("234"));
        QApplication::clipboard()->setText(QStringLiteral("x7.5y"));
        length->selectAll();
        QTest::keyClick(length, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(length->text(), QStringLiteral("7.5"));
        // Shift+Insert is a key-down action too.
        QApplication::clipboard()->setText(QStringLiteral("9"));
        // The clipboard now holds 9, so a paste would change the text. This key pair normally
        // pastes in a line edit, but here the text has to stay 7.5.
        QTest::keyClick(length, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(length->text(), QStringLiteral("7.5"));
        // Another edit keeps its keys.
        QLineEdit* acc = Edit(form_.get(), "EditNewAcc");
        acc->setText(QStringLiteral("12"));
        acc->setCursorPosition(2);
        // Home moves the caret here, which shows that the rule belongs to the Length edit and not
        // to the whole page.
        QTest::keyClick(acc, Qt::Key_Home);
        QCOMPARE(acc->cursorPosition(), 0);
    }

    void converter_data() {
        QTest::addColumn<QString>("separator");
        QTest::newRow("point") << ".";
        QTest::newRow("comma") << ",";
    }
    void converter() {
        QFETCH(QString, separator);
        const char sep = SeparatorOf(separator);
        Open(sep);
        QLineEdit* kmh = Edit(form_.get(), "EditKmh");
        QLineEdit* ms = Edit(form_.get(), "EditMs");
        QCOMPARE(kmh->text(), QString());
        QCOMPARE(ms->text(), QString());
        TypeInto(kmh, QStringLiteral("100"));
        // 100 / 3.6 is shown with 15 significant digits. The km/h text must remain 100: writing
        // the result into the other edit must not start a conversion back.
        QCOMPARE(ms->text(), Num("27.7777777777778", sep));
        QCOMPARE(kmh->text(), QStringLiteral("100"));
        TypeInto(ms, Num("12.5", sep));
        QCOMPARE(kmh->text(), QStringLiteral("45"));
        QCOMPARE(ms->text(), Num("12.5", sep));
        // A negative speed comes back positive.
        TypeInto(ms, QStringLiteral("-10"));
        QCOMPARE(kmh->text(), QStringLiteral("36"));
        QCOMPARE(ms->text(), QStringLiteral("10"));
        // Letters pasted into km/h are dropped; a text that is not a number converts nothing.
        kmh->setText(QStringLiteral("7a2"));
        QCOMPARE(kmh->text(), QStringLiteral("72"));
        QCOMPARE(ms->text(), QStringLiteral("20"));
        TypeInto(ms, QStringLiteral("abc"));
        QCOMPARE(kmh->text(), QStringLiteral("72"));
        // Unlike Add and Change, the converter reports no error for a text it cannot convert; the
        // other edit keeps its last value.
        QVERIFY(dialogs_.shown.empty());
    }
};

// Creates the application object and runs the tests of the class. The generated moc file is
// included after it because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(InputTableTest)
#include "tst_input_table.moc"
