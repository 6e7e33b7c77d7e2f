// Undo and redo of the input table in the window: Ctrl+Z, Ctrl+Y and
// Ctrl+Shift+Z wherever the focus is not in a text edit, the table's context
// menu with the name of the change, and every change of the table (Add,
// Change, Del, a drag, "Load inputs", a Break) taken back exactly.

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "tests/gui/GuiTestSupport.h"

using namespace guitest;

namespace {

// A loaded table whose names are not the rows' positions: a renumbering
// replaces them, and undo must give them back.
const QByteArray kLoaded =
    "first;1000;1;-1;0;20;0;0;0;-1;0\r\n"
    "T7;500;1;-1;0;10;0;10;0;-1;0\r\n"
    "x;800;0.5;-0.5;0;15;0;0;0;-1;0\r\n"
    ";300;1;-1;0;12;0;0;30;-1;0\r\n";

QList<QStringList> TableTexts(QWidget* root) {
    QList<QStringList> rows;
    const auto* table = Table(root);
    for (int i = 0; i < RowCount(table); ++i) rows << RowTexts(table, i);
    return rows;
}

QAction* MenuAction(QWidget* root, const char* name) {
    for (QAction* action : Table(root)->actions())
        if (action->objectName() == QLatin1String(name)) return action;
    return nullptr;
}

}  // namespace

class UndoRedoTest : public QObject, public WindowFixture {
    Q_OBJECT

private:
    vantrel::app::InputListView* View() { return Table(form_.get()); }
    void OpenLoaded() {
        OpenWindow(OpenOptions().Activated());
        WriteText(work_->File(QStringLiteral("loaded.txt")), kLoaded);
        dialogs_.files = {work_->File(QStringLiteral("loaded.txt"))};
        Click(form_.get(), "ButtonLoadInputs");
        QCOMPARE(RowCount(View()), 4);
    }
    // The keys as the user presses them, wherever the focus is.
    void Press(int key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), static_cast<Qt::Key>(key), modifiers);
    }
    void Undo() { Press(Qt::Key_Z, Qt::ControlModifier); }

private slots:
    void init() { work_ = std::make_unique<TempWorkDir>(); }
    void cleanup() {
        form_.reset();
        work_.reset();
    }

    // Each change undone with Ctrl+Z gives back the table before it, names
    // and order included; each redo key gives the table after it again.
    void everyChangeOfTheTableIsUndoneAndRedone_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("redoKey");
        for (const char* change : {"add", "insert", "change", "delete", "drag", "load"}) {
            QTest::newRow((QByteArray(change) + ", Ctrl+Y").constData()) << change << "Ctrl+Y";
            QTest::newRow((QByteArray(change) + ", Ctrl+Shift+Z").constData()) << change << "Ctrl+Shift+Z";
        }
    }
    void everyChangeOfTheTableIsUndoneAndRedone() {
        QFETCH(QString, change);
        QFETCH(QString, redoKey);
        OpenLoaded();
        const QList<QStringList> before = TableTexts(form_.get());
        if (change == QLatin1String("add")) {
            AddRow(form_.get(), {"100"});
        } else if (change == QLatin1String("insert")) {
            ClickRow(View(), 1);
            AddRow(form_.get(), {"100"});
        } else if (change == QLatin1String("change")) {
            ClickRow(View(), 2);
            Edit(form_.get(), "EditNewVlimit")->setText(QStringLiteral("33"));
            Click(form_.get(), "ButtonChange");
        } else if (change == QLatin1String("delete")) {
            ClickRow(View(), 1);
            Click(form_.get(), "ButtonDel");
        } else if (change == QLatin1String("drag")) {
            ClickRow(View(), 0);
            form_->ListView1DragDrop(RowRect(View(), 3).center());
        } else {
            WriteText(work_->File(QStringLiteral("other.txt")), "T0;5;1;-1;0;5;0;0;0;-1;0\r\n");
            dialogs_.files = {work_->File(QStringLiteral("other.txt"))};
            Click(form_.get(), "ButtonLoadInputs");
        }
        const QList<QStringList> after = TableTexts(form_.get());
        QVERIFY(after != before);
        QVERIFY(dialogs_.Errors().isEmpty());

        View()->setFocus();
        Undo();
        QCOMPARE(TableTexts(form_.get()), before);
        if (redoKey == QLatin1String("Ctrl+Y")) Press(Qt::Key_Y, Qt::ControlModifier);
        else Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(TableTexts(form_.get()), after);
        // Nothing more to redo; back once more, and then the load before it.
        Press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(TableTexts(form_.get()), after);
        Undo();
        QCOMPARE(TableTexts(form_.get()), before);
        Undo();
        QCOMPARE(RowCount(View()), 0);
    }

    // The table side of a Break is taken back; the run of the split stays
    // what it was until the next Start.
    void aBreakIsUndone() {
        OpenWindow(OpenOptions().Activated());
        WriteText(work_->File(QStringLiteral("route.txt")), kLoaded);
        form_->LoadInputs(work_->File(QStringLiteral("route.txt")));
        Click(form_.get(), "ButtonStart");
        QVERIFY(dialogs_.Errors().isEmpty());
        const QList<QStringList> before = TableTexts(form_.get());
        const vantrel::Ttratta& section = form_->Run()->Route[2];
        form_->BreakSection(2, (section.T1 + section.T2) / 2);
        QCOMPARE(RowCount(View()), 5);
        const QList<QStringList> split = TableTexts(form_.get());
        QCOMPARE(form_->Run()->Route.Count(), 5);

        form_->PageControl1()->setCurrentIndex(0);
        form_->setFocus();
        QCOMPARE(MenuAction(form_.get(), "ActionUndo")->text(), QStringLiteral("Undo Break x"));
        Undo();
        QCOMPARE(TableTexts(form_.get()), before);
        QCOMPARE(form_->Run()->Route.Count(), 5);
        Press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(TableTexts(form_.get()), split);
    }

    // The context menu names what it undoes and redoes.
    void theMenuNamesTheChange() {
        OpenLoaded();
        QAction* undo = MenuAction(form_.get(), "ActionUndo");
        QAction* redo = MenuAction(form_.get(), "ActionRedo");
        QVERIFY(undo != nullptr && redo != nullptr);
        QCOMPARE(View()->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(undo->text(), QStringLiteral("Undo Load loaded.txt"));
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());

        ClickRow(View(), 3);
        Click(form_.get(), "ButtonDel");
        QCOMPARE(undo->text(), QStringLiteral("Undo Delete row 4"));  // the row had no name
        ClickRow(View(), 1);
        Click(form_.get(), "ButtonDel");
        QCOMPARE(undo->text(), QStringLiteral("Undo Delete T1"));
        undo->trigger();
        QCOMPARE(redo->text(), QStringLiteral("Redo Delete T1"));
        QCOMPARE(undo->text(), QStringLiteral("Undo Delete row 4"));
        QCOMPARE(RowNames(View()), (QStringList{"T0", "T1", "T2"}));
        undo->trigger();
        QCOMPARE(RowNames(View()), (QStringList{"first", "T7", "x", ""}));
        redo->trigger();
        redo->trigger();
        QCOMPARE(RowNames(View()), (QStringList{"T0", "T1"}));
        QVERIFY(!redo->isEnabled());
    }

    // In a text edit the keys act on the edit's text; the table stays.
    void inATextEditTheKeysActOnTheText() {
        OpenLoaded();
        ClickRow(View(), 0);
        Click(form_.get(), "ButtonDel");
        const QList<QStringList> deleted = TableTexts(form_.get());
        QLineEdit* vlimit = Edit(form_.get(), "EditNewVlimit");
        TypeInto(vlimit, QStringLiteral("12"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(vlimit));
        Undo();
        QCOMPARE(TableTexts(form_.get()), deleted);
        QVERIFY(vlimit->text() != QStringLiteral("12"));
        Press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(TableTexts(form_.get()), deleted);
        QCOMPARE(vlimit->text(), QStringLiteral("12"));
        Undo();
        QVERIFY(vlimit->text() != QStringLiteral("12"));
        Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(TableTexts(form_.get()), deleted);
        QCOMPARE(vlimit->text(), QStringLiteral("12"));

        // Out of the edit, on another page, the keys act on the table.
        form_->PageControl1()->setCurrentIndex(3);
        form_->PageControl1()->tabBar()->setFocus();
        Undo();
        QCOMPARE(RowCount(View()), 4);
    }

    // Loading the table at start and from the command line is where the
    // history starts: nothing before it to undo.
    void theStartIsNotUndone() {
        WriteText(QStringLiteral("inputs.txt"), kLoaded);
        OpenWindow(OpenOptions().Activated());
        QCOMPARE(RowCount(View()), 4);
        QVERIFY(!MenuAction(form_.get(), "ActionUndo")->isEnabled());
        View()->setFocus();
        Undo();
        QCOMPARE(RowCount(View()), 4);
    }
};

QTEST_MAIN(UndoRedoTest)
#include "tst_undo_redo.moc"
