// The "Outputs" memos as the user works them after a run: selecting with the
// mouse, copying a range or everything, and moving through a long table
// with the keys.

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QtTest>

#include "app/widgets/MemoView.h"
#include "tests/gui/GuiTestSupport.h"

using namespace guitest;
using vantrel::app::MemoView;

class MemoViewTest : public QObject, public WindowFixture {
    Q_OBJECT

private:
    void Open() { OpenWindow(OpenOptions().KeepDialogs().Activated()); }
    MemoView* Memo(const char* name) { return Find<MemoView>(form_.get(), name); }
    // Shows the "Outputs" page with the memo focused, as after a click into it.
    MemoView* ShowMemo(const char* name) {
        MemoView* memo = Memo(name);
        ShowPageOf(*form_, memo);
        memo->setFocus();
        return memo;
    }
    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }

private slots:
    void init() {
        work_ = std::make_unique<TempWorkDir>();
        dialogs_ = ScriptedDialogs();
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() {
        form_.reset();
        work_.reset();
    }

    void dragSelectsARangeAndCopies() {
        Open();
        AddRow(form_.get(), {"1000", "1", "1", "0", "20", "0", "0", "0", "-1", "0"});
        Click(form_.get(), "ButtonStart");
        MemoView* memo = ShowMemo("MemoTimeSpeed");
        QCOMPARE(memo->LineCount(), std::size_t{4});
        // From the start of line 1 to past the end of line 2.
        const QRect line1 = memo->LineRect(1);
        const QRect line2 = memo->LineRect(2);
        QWidget* view = memo->viewport();
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(line1.left() + 1, line1.center().y()));
        QTest::mouseMove(view, QPoint(view->width() - 2, line2.center().y()));
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(view->width() - 2, line2.center().y()));
        QCOMPARE(memo->SelectedText(), QStringLiteral("t1;20;20;200\nt2;50;20;800"));
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QStringLiteral("t1;20;20;200\nt2;50;20;800"));

        // A double click takes the field under the pointer.
        const QString line = memo->Line(3);  // t3;70;0;1000
        const int x = line1.left() + memo->fontMetrics().horizontalAdvance(line.left(9)) + 1;
        QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(x, memo->LineRect(3).center().y()));
        QCOMPARE(memo->SelectedText(), QStringLiteral("1000"));

        // Ctrl+A, Ctrl+C: every line.
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QStringLiteral("t0;0;0;0\nt1;20;20;200\nt2;50;20;800\nt3;70;0;1000"));
        // Esc in the memo is not the window's.
        QTest::keyClick(memo, Qt::Key_Escape);
        QVERIFY(form_->isVisible());
    }

    // 300 km sampled every metre: some 300,000 lines.
    void longTableScrollsAndCopiesRanges() {
        Open();
        AddRow(form_.get(), {"300000", "1", "1", "0", "40", "0", "0", "0", "-1", "0"});
        Click(form_.get(), "ButtonStart");
        QVERIFY(dialogs_.shown.empty());
        MemoView* memo = ShowMemo("MemoSpaceSpeed");
        const std::size_t count = memo->LineCount();
        QVERIFY2(count >= 300001, qPrintable(QString::number(count)));
        QCOMPARE(memo->Line(0), QStringLiteral("s0;0;0;0"));
        const QString last = memo->Line(count - 1);
        QVERIFY2(last.startsWith(QStringLiteral("s%1;300000;0;").arg(count - 1)), qPrintable(last));
        // 1 m is reached at sqrt(2) s under 1 m/s2: 1.4142135623731 (15 digits).
        QCOMPARE(memo->Line(1), QStringLiteral("s1;1;1.4142135623731;1.4142135623731"));

        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(memo->verticalScrollBar()->value(), memo->verticalScrollBar()->maximum());
        const QRect lastRect = memo->LineRect(count - 1);
        QVERIFY(lastRect.top() >= 0 && lastRect.bottom() < memo->viewport()->height());
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(memo->FirstVisibleLine(), std::size_t{0});

        // Click on line 2, scroll far down with the keys, Shift+click: a range.
        QWidget* view = memo->viewport();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(memo->LineRect(2).left() + 1, memo->LineRect(2).center().y()));
        for (int i = 0; i < 20; ++i) QTest::keyClick(memo, Qt::Key_PageDown);
        const std::size_t target = memo->FirstVisibleLine() + 1;
        QVERIFY(target > 40);
        QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(view->width() - 2, memo->LineRect(target).center().y()));
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        const QStringList range = Clipboard().split(QLatin1Char('\n'));
        QCOMPARE(static_cast<std::size_t>(range.size()), target - 1);
        QCOMPARE(range.first(), memo->Line(2));
        QCOMPARE(range.last(), memo->Line(target));

        // Everything from the end back to the start, as copied text.
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        memo->Select(MemoView::Position{count - 1, static_cast<int>(last.size())}, MemoView::Position{count - 1, static_cast<int>(last.size())});
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        const QString all = Clipboard();
        QCOMPARE(static_cast<std::size_t>(all.count(QLatin1Char('\n'))), count - 1);
        QVERIFY(all.startsWith(QStringLiteral("s0;0;0;0\ns1;")));
        QVERIFY(all.endsWith(QLatin1Char('\n') + last));
        QCOMPARE(all, memo->toPlainText());
    }

    // The memos show what was exported: a later run that stops before its
    // exports leaves them as they were, and the run's arrays with them.
    void runStoppedBeforeTheExportsKeepsTheMemos() {
        Open();
        AddRow(form_.get(), {"1000", "1", "1", "0", "20", "0", "0", "0", "-1", "0"});
        Click(form_.get(), "ButtonStart");
        const QString before = Memo("MemoTimeSpeed")->toPlainText();
        QCOMPARE(before.count(QLatin1Char('\n')), 3);
        ClickRow(Table(form_.get()), 0);
        Click(form_.get(), "ButtonDel");
        Click(form_.get(), "ButtonStart");
        QCOMPARE(dialogs_.Errors(), QStringList{"List index out of bounds (-1): the input table is empty"});
        QCOMPARE(form_->Run()->CurveTime.size(), std::size_t{4});
        QCOMPARE(Memo("MemoTimeSpeed")->toPlainText(), before);
        QCOMPARE(Memo("MemoTimeSpeed")->Line(3), QStringLiteral("t3;70;0;1000"));
    }

    // Copying a table too large for memory copies nothing and keeps the
    // window: the failure does not leave the key or menu handler.
    void copyThatRunsOutOfMemoryCopiesNothing() {
        struct HugeLines : vantrel::app::MemoLines {
            std::size_t Count() const override { return 100000; }
            QString Line(std::size_t index) const override {
                // Running out of memory part of the way through a copy.
                if (index > 50000 && index < 90000) throw std::bad_alloc();
                return QStringLiteral("s%1").arg(index);
            }
            int MaxWidth(const QFontMetrics& metrics) const override { return metrics.horizontalAdvance("s100000"); }
        };
        MemoView memo;
        memo.resize(300, 200);
        memo.SetLines(std::make_shared<HugeLines>());
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QStringLiteral("before"));
        // A part that fits is copied as usual.
        memo.Select(MemoView::Position{1, 0}, MemoView::Position{2, 2});
        memo.copy();
        QCOMPARE(Clipboard(), QStringLiteral("s1\ns2"));
    }

    // The speed/distance memo draws from the run's own table and keeps it
    // when the next run rebuilds the table, so what it shows is always what
    // was exported: after a run whose export failed, after a step that
    // builds nothing, and after the window has closed.
    void speedDistanceMemoShowsWhatWasExported() {
        Open();
        AddRow(form_.get(), {"1000", "1", "1", "0", "20", "0", "0", "0", "-1", "0"});
        Click(form_.get(), "ButtonStart");
        MemoView* memo = Memo("MemoSpaceSpeed");
        const QString stepOne = memo->toPlainText();
        const std::size_t stepOneRows = form_->Run()->SampleSpace.size();
        QCOMPARE(memo->LineCount(), stepOneRows);
        QCOMPARE(memo->Line(5), QStringLiteral("s5;5;") + memo->Line(5).section(QLatin1Char(';'), 2));

        // The next run samples every 10 m but stops at the first export.
        Edit(form_.get(), "EditGeneralStep")->setText(QStringLiteral("10"));
        QVERIFY(QFile::remove(work_->File(QStringLiteral("outputTimeSpeed.lsp"))));
        QVERIFY(QDir(work_->Path()).mkdir(QStringLiteral("outputTimeSpeed.lsp")));
        Click(form_.get(), "ButtonStart");
        QCOMPARE(dialogs_.Errors().size(), 1);
        QCOMPARE(form_->Run()->SampleSpace.size(), stepOneRows);
        QCOMPARE(memo->toPlainText(), stepOne);

        // Now it gets through.
        QVERIFY(QDir(work_->Path()).rmdir(QStringLiteral("outputTimeSpeed.lsp")));
        Click(form_.get(), "ButtonStart");
        const QString stepTen = memo->toPlainText();
        QCOMPARE(memo->LineCount(), form_->Run()->SampleSpace.size());
        QCOMPARE(memo->Line(5).section(QLatin1Char(';'), 0, 1), QStringLiteral("s5;50"));

        // A step that builds nothing keeps the table, in the run and the memo.
        const std::size_t rows = form_->Run()->SampleSpace.size();
        Edit(form_.get(), "EditGeneralStep")->setText(QStringLiteral("0"));
        Click(form_.get(), "ButtonStart");
        QCOMPARE(form_->Run()->SampleSpace.size(), rows);
        QCOMPARE(form_->Run()->SampleTime.size(), rows);
        QCOMPARE(memo->toPlainText(), stepTen);
        QCOMPARE(ReadText(work_->File(QStringLiteral("outputSpaceSpeed.lsp"))).count(QStringLiteral("'(")),
                 static_cast<int>(rows));

        QVERIFY(form_->close());
        QVERIFY(form_->Run() == nullptr);
        QCOMPARE(memo->toPlainText(), stepTen);
    }
};

QTEST_MAIN(MemoViewTest)
#include "tst_memo_view.moc"
