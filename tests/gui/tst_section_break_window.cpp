// "Break" in the real window: the question, the split table, the rerun with
// its new plot, and the refusals ("Checking route error!!", a table edited
// since the run, the answer No, no current section).

#include <QtTest>

#include "app/pages/InputTablePresenter.h"
#include "app/pages/OutputsPage.h"
#include "app/widgets/MemoView.h"
#include "interaction/BreakRequest.h"
#include "tests/gui/InteractionTestSupport.h"

using namespace guitest;
using itest::AddFiveSections;

class SectionBreakWindowTest : public QObject {
    Q_OBJECT

private:
    itest::WindowFixture w_;

    vantrel::app::TForm2& Form() { return *w_.form; }
    QList<QStringList> Rows() {
        QList<QStringList> rows;
        auto* table = Table(w_.form.get());
        const qsizetype count = RowNames(table).size();
        for (int i = 0; i < count; ++i) rows << RowTexts(table, i);
        return rows;
    }
    // Five sections run; the time query at 75 s finds T2 (at 500 m, 10 m/s).
    void RunAndQueryT2() {
        w_.Open();
        AddFiveSections(w_.form.get());
        w_.Start();
        w_.TypeAndPress("EditTempo", "75");
        QCOMPARE(Form().CurrentSection(), 2);
        QCOMPARE(w_.Text("EditSpazio"), QStringLiteral("500"));
        w_.dialogs.Clear();
    }

private slots:
    void initTestCase() { QCursor::setPos(0, 0); }
    void init() { w_.work = std::make_unique<TempWorkDir>(); }
    void cleanup() {
        w_.form.reset();
        w_.work.reset();
    }

    // Yes splits T2 at 500 m into two rows of 100 m meeting at 10 m/s and
    // runs again: six sections, the plot and the memos of the new run.
    void breakT2OfFive() {
        RunAndQueryT2();
        const std::size_t pointsBefore = Form().Run()->CurveTime.size();
        w_.dialogs.answers = {true};
        Click(w_.form.get(), "ButtonBreak");
        QCOMPARE(w_.dialogs.Questions(), QStringList{QStringLiteral("Do you want to break T2?")});
        QCOMPARE(w_.dialogs.Messages(), QStringList());
        QCOMPARE(w_.dialogs.Errors(), QStringList());

        const QList<QStringList> rows = Rows();
        QCOMPARE(rows.size(), 6);
        QCOMPARE(RowNames(Table(w_.form.get())),
                 (QStringList{"T0", "T1", "T2", "T3", "T4", "T5"}));
        // Name, Length, Acc, Dec, Vinit, Vlimit, Vexit, InitStop, EndStop, Visibility, Reaction.
        QCOMPARE(rows[2], (QStringList{"T2", "100", "1", "-1", "0", "10", "10", "0", "0", "-1", "0"}));
        QCOMPARE(rows[3], (QStringList{"T3", "100", "1", "-1", "10", "10", "0", "0", "0", "-1", "0"}));
        QCOMPARE(rows[4], (QStringList{"T4", "200", "1", "-1", "0", "10", "0", "0", "0", "-1", "0"}));

        // The run of the new table: the first part ends and the second
        // starts at 500 m and 75 s; the run still ends at 150 s.
        const vantrel::Run& run = *Form().Run();
        QCOMPARE(run.Route.Count(), 6);
        QCOMPARE(Form().CurrentSection(), -1);
        QCOMPARE(double(run.Route[2].S3), 500.0);
        QCOMPARE(double(run.Route[3].S0), 500.0);
        QCOMPARE(double(run.Route[3].Ti), 75.0);
        QCOMPARE(double(run.CurveTime.back()), 150.0);
        QVERIFY(vantrel::interaction::TableMatchesRun(run, Form().TableLogic()->Model().Rows()));
        // The plot and the memo show it.
        QVERIFY(w_.Object("T5") != nullptr);
        QVERIFY(w_.Object("T6") == nullptr || w_.Object("T6")->Kind() != vantrel::plot::ObjectKind::Polygon);
        QVERIFY(run.CurveTime.size() > pointsBefore);
        QCOMPARE(Form().Outputs()->MemoTimeSpeed()->LineCount(), run.CurveTime.size());

        // No current section after the rerun: Break does nothing.
        Click(w_.form.get(), "ButtonBreak");
        QCOMPARE(w_.dialogs.Questions().size(), 1);
    }

    // A distance typed and queried with Enter is split at exactly that
    // distance: T2 runs from 1,800 m over its 2,000 m (accelerating at
    // first, braking at the end), where the time of the query alone gives
    // lengths such as 899.999999999992.
    void aTypedDistanceSplitsThere_data() {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("accelerating") << "1850" << "50" << "1950";
        QTest::newRow("at its limit") << "2700" << "900" << "1100";
        QTest::newRow("braking") << "3790.5" << "1990.5" << "9.5";
    }
    void aTypedDistanceSplitsThere() {
        QFETCH(QString, distance);
        QFETCH(QString, first);
        QFETCH(QString, second);
        w_.Open();
        AddRow(w_.form.get(), {"1000", "1", "-1", "-1", "20", "-1", "0", "0", "-1", "0"});
        AddRow(w_.form.get(), {"800", "1", "-1", "-1", "15", "-1", "0", "0", "-1", "0"});
        AddRow(w_.form.get(), {"2000", "0.8", "-0.6", "-1", "25", "-1", "12", "30", "-1", "1.5"});
        AddRow(w_.form.get(), {"900", "1", "-1", "-1", "20", "-1", "0", "0", "-1", "0"});
        w_.Start();
        w_.TypeAndPress("EditSpazio", distance);
        QCOMPARE(Form().CurrentSection(), 2);
        const QString speed = w_.Text("StaticTextVelocita");
        w_.dialogs.Clear();
        w_.dialogs.answers = {true};
        Click(w_.form.get(), "ButtonBreak");
        QCOMPARE(w_.dialogs.Questions(), QStringList{QStringLiteral("Do you want to break T2?")});
        const QList<QStringList> rows = Rows();
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[2], (QStringList{"T2", first, "0.8", "-0.6", "-1", "25", speed, "12", "0", "-1", "1.5"}));
        QCOMPARE(rows[3], (QStringList{"T3", second, "0.8", "-0.6", speed, "25", "-1", "0", "30", "-1", "1.5"}));
        QCOMPARE(double(Form().Run()->Route[3].S0), distance.toDouble());
    }

    // A time the query did not find in the current section: the question,
    // then "Checking route error!!" and nothing changed.
    void timeOutsideTheSection_data() {
        QTest::addColumn<QString>("time");
        QTest::newRow("in T0") << "20";
        QTest::newRow("in T3") << "95";
        QTest::newRow("beyond the run") << "1000";
    }
    void timeOutsideTheSection() {
        QFETCH(QString, time);
        RunAndQueryT2();
        const QList<QStringList> before = Rows();
        TypeInto(Edit(w_.form.get(), "EditTempo"), time);
        w_.dialogs.answers = {true};
        Click(w_.form.get(), "ButtonBreak");
        QCOMPARE(w_.dialogs.Questions(), QStringList{QStringLiteral("Do you want to break T2?")});
        QCOMPARE(w_.dialogs.Messages(), QStringList{QStringLiteral("Checking route error!!")});
        QCOMPARE(Rows(), before);
        QCOMPARE(Form().Run()->Route.Count(), 5);
        QCOMPARE(Form().CurrentSection(), 2);
    }

    void answerNoLeavesEverything() {
        RunAndQueryT2();
        const QList<QStringList> before = Rows();
        const std::size_t points = Form().Run()->CurveTime.size();
        w_.dialogs.answers = {false};
        Click(w_.form.get(), "ButtonBreak");
        QCOMPARE(w_.dialogs.Questions().size(), 1);
        QCOMPARE(w_.dialogs.Messages(), QStringList());
        QCOMPARE(Rows(), before);
        QCOMPARE(Form().Run()->CurveTime.size(), points);
        QCOMPARE(Form().CurrentSection(), 2);
        QCOMPARE(w_.Text("EditTempo"), QStringLiteral("75"));
    }

    // After an edit of the table the run's sections are no longer the
    // table's rows: Break says so and asks nothing.
    void refusedAfterATableEdit() {
        RunAndQueryT2();
        Form().PageControl1()->setCurrentWidget(Form().InputTable());
        ClickRow(Table(w_.form.get()), 1);
        Edit(w_.form.get(), "EditNewLunghezza")->setText(QStringLiteral("300"));
        Click(w_.form.get(), "ButtonChange");
        QCOMPARE(RowTexts(Table(w_.form.get()), 1).at(1), QStringLiteral("300"));
        w_.ShowGraphic();
        w_.dialogs.answers = {true};
        Click(w_.form.get(), "ButtonBreak");
        QCOMPARE(w_.dialogs.Questions(), QStringList());
        QCOMPARE(w_.dialogs.Messages(), QStringList{QString::fromLatin1(vantrel::interaction::kTableChangedMessage)});
        QCOMPARE(Rows().size(), 5);
        QCOMPARE(RowTexts(Table(w_.form.get()), 1).at(1), QStringLiteral("300"));
    }

    // Without numbers in all three fields, or without a current section,
    // Break does nothing and says nothing.
    void nothingWithoutACurrentPoint_data() {
        QTest::addColumn<bool>("query");
        QTest::addColumn<QString>("clear");
        QTest::newRow("no query since Start") << false << "";
        QTest::newRow("distance emptied") << true << "EditSpazio";
        QTest::newRow("time emptied") << true << "EditTempo";
    }
    void nothingWithoutACurrentPoint() {
        QFETCH(bool, query);
        QFETCH(QString, clear);
        if (query) {
            RunAndQueryT2();
        } else {
            w_.Open();
            AddFiveSections(w_.form.get());
            w_.Start();
        }
        if (!clear.isEmpty()) TypeInto(Edit(w_.form.get(), qPrintable(clear)), QString());
        w_.dialogs.answers = {true};
        Click(w_.form.get(), "ButtonBreak");
        QVERIFY(w_.dialogs.shown.empty());
        QCOMPARE(Rows().size(), 5);
    }
};

QTEST_MAIN(SectionBreakWindowTest)
#include "tst_section_break_window.moc"
