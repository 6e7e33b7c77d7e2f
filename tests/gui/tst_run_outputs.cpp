// "Start": the run from the table, the two memos of "Outputs" and the two
// AutoLISP files in the working folder.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

#include "app/pages/GraphicPlot.h"
#include "app/pages/OutputsPage.h"
#include "app/pages/SummaryPanel.h"
#include "app/widgets/MemoView.h"
#include "plot/Scene.h"
#include "tests/gui/GuiTestSupport.h"

using namespace guitest;

namespace {

// Clicks Start in a real window over a temporary working folder and checks what a run leaves
// behind: two memos, two AutoLISP files, the plot, the readouts and the dialogs. A run test opens
// the window with a decimal separator, fills the table by hand or from a file, starts the run and
// compares the results. Num rewrites a literal's point as that separator, because cells and memos
// follow it while the AutoLISP files keep the point. The failing cases share one rule: a run takes
// effect completely or not at all.
QString Num(const char* text, char separator) {
    QString s = QString::fromLatin1(text);
    if (separator == ',') s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// The expected end of both AutoLISP files, after the point list plist. The literals join into one
// line without breaks. The vertex count comes from (length plist) and the foreach appends one
// group 10 entry per point, so this text is the same for a run of any length.
const char* const kLispClosing =
    "(setq v1 (list (cons 0 \"LWPOLYLINE\")(cons 8 \"0\")(cons 100 \"AcDbEntity\")(cons 100 \"AcDbPolyline\")"
    "(cons 90 (length plist))(cons 70 0)(cons 43 0.0)))"
    "(foreach le plist (setq v1 (append v1 (list(cons 10 le)))))"
    "(entmake v1)";

}  // namespace

class RunOutputsTest : public QObject, public WindowFixture {
    Q_OBJECT

private:
    // Helpers stay outside the private slots because Qt Test would run a slot here as a test of
    // its own.
    void Open(char separator) { OpenWindow(OpenOptions().WithSeparator(separator)); }
    vantrel::app::MemoView* Memo(const char* name) { return Find<vantrel::app::MemoView>(form_.get(), name); }

private slots:
    // Qt Test calls init and cleanup around every test function and every data row, so each case
    // gets its own folder. The window is not opened here because the separator differs from case
    // to case.
    void init() { work_ = std::make_unique<TempWorkDir>(); }
    void cleanup() {
        // The window is destroyed first, so that it does not outlive the working folder it reads
        // and writes.
        form_.reset();
        work_.reset();
    }

    void memosAreScrollableAndUnwrapped() {
        Open('.');
        for (const char* name : {"MemoTimeSpeed", "MemoSpaceSpeed"}) {
            vantrel::app::MemoView* memo = Memo(name);
            // An object name that does not match must fail here, before the pointer is used.
            QVERIFY(memo != nullptr);
            // Lines do not wrap: a long one is reached by scrolling sideways.
            memo->setPlainText(QString(500, QLatin1Char('7')));
            // Counts lines of text, not rows on the screen: 500 digits without a line break are
            // one line whatever the width of the memo.
            QCOMPARE(memo->LineCount(), std::size_t{1});
            // A maximum above 0 means that the text is wider than the view. With wrapping on, the
            // text would fold to the width and leave nothing to scroll.
            QVERIFY(memo->horizontalScrollBar()->maximum() > 0);
            memo->clear();
            // Checked with the memo empty, when a policy of showing bars as needed would look the
            // same as one that hides them.
            QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QVERIFY(memo->toPlainText().isEmpty());
        }
    }

    // Each row runs the test of the same name once. The expected memo lines with whole numbers are
    // the same in both cases, so the separator shows only in the value 22.5.
    void startFillsMemosAndWritesFiles_data() {
        QTest::addColumn<QString>("separator");
        QTest::newRow("point") << ".";
        QTest::newRow("comma") << ",";
    }
    void startFillsMemosAndWritesFiles() {
        QFETCH(QString, separator);
        const char sep = SeparatorOf(separator);
        Open(sep);
        // One section of 1000 m, limit 20 m/s, A = 1, D = -1, sampled every 250 m.
        AddRow(form_.get(), {"1000", "1", "1", "0", "20", "0", "0", "0", "-1", "0"});
        Edit(form_.get(), "EditGeneralStep")->setText(QStringLiteral("250"));
        Click(form_.get(), "ButtonStart");
        // The dialog texts go into the failure message, so a refused run shows its reason instead
        // of a later mismatch in the memos.
        QVERIFY2(dialogs_.shown.empty(), qPrintable(dialogs_.Errors().join(';') + dialogs_.Messages().join(';')));

        const QStringList timeLines = Memo("MemoTimeSpeed")->toPlainText().split(QLatin1Char('\n'));
        // Fields are point name, time, speed and distance. Reaching 20 m/s at 1 m/s² takes 20 s
        // and 200 m, and braking takes the same. The 600 m between them take 600 / 20 = 30 s,
        // which gives the times 20, 50 and 70 and the distances 200, 800 and 1000.
        QCOMPARE(timeLines, (QStringList{"t0;0;0;0", "t1;20;20;200", "t2;50;20;800", "t3;70;0;1000"}));
        const QStringList spaceLines = Memo("MemoSpaceSpeed")->toPlainText().split(QLatin1Char('\n'));
        // Steps of 250 m over 1000 m give 0, 250, 500, 750 and 1000, five samples. The bound is a
        // minimum because points where the motion changes, such as 200 m, are listed as well.
        QVERIFY(spaceLines.size() >= 5);
        QCOMPARE(spaceLines.first(), QStringLiteral("s0;0;0;0"));
        bool phasePoint = false;
        // Here the order is distance, speed, time. The end of acceleration at 200 m is not a
        // multiple of 250, so it must come from the phases of the motion and not from the step.
        // Only the line's end is compared, as its number depends on how many samples come before.
        for (const QString& line : spaceLines) phasePoint = phasePoint || line.endsWith(QStringLiteral(";200;20;20"));
        QVERIFY2(phasePoint, qPrintable(spaceLines.join(' ')));
        // section(';', 1) drops the name of the sample and keeps the rest, so the test does not
        // depend on the number of the last one.
        QCOMPARE(spaceLines.last().section(QLatin1Char(';'), 1), QStringLiteral("1000;0;70"));
        // 250 m is reached after sqrt(400) + 50/20 s: 22.5 s, written with the separator.
        bool found = false;
        for (const QString& line : spaceLines) found = found || line.endsWith(Num(";250;20;22.5", sep));
        QVERIFY2(found, qPrintable(spaceLines.join(' ')));

        const QString timeFile = ReadText(work_->File(QStringLiteral("outputTimeSpeed.lsp")));
        // The pairs are time and speed, without the distance that the memo shows. Lines end in CR
        // LF, and the list is closed by a line that begins with a space. The whole file is
        // compared, so a changed blank fails too.
        QCOMPARE(timeFile, QStringLiteral("(setq plist(list \r\n'(0 0)\r\n'(20 20)\r\n'(50 20)\r\n'(70 0)\r\n ))\r\n") +
                               QString::fromLatin1(kLispClosing) + QStringLiteral("\r\n"));
        const QString spaceFile = ReadText(work_->File(QStringLiteral("outputSpaceSpeed.lsp")));
        QVERIFY(spaceFile.startsWith(QStringLiteral("(setq plist(list \r\n'(0 0)\r\n")));
        QVERIFY(spaceFile.contains(QStringLiteral("'(250 20)\r\n")));
        // A comma from the separator must not reach the file in either case, since AutoLISP
        // numbers are written with a point.
        QVERIFY(!spaceFile.contains(QLatin1Char(',')));
        QVERIFY(spaceFile.endsWith(QString::fromLatin1(kLispClosing) + QStringLiteral("\r\n")));
    }

    void fractionalValuesUseTheSeparator_data() {
        QTest::addColumn<QString>("separator");
        QTest::newRow("point") << ".";
        QTest::newRow("comma") << ",";
    }
    void fractionalValuesUseTheSeparator() {
        QFETCH(QString, separator);
        const char sep = SeparatorOf(separator);
        Open(sep);
        // 1000 m at a limit of 8.33333333333333 m/s with A = 0.5.
        AddRow(form_.get(), {"1000", Num("0.5", sep), "1", "0", Num("8.33333333333333", sep), "0", "0", "0", "-1", "0"});
        Click(form_.get(), "ButtonStart");
        const QString memo = Memo("MemoTimeSpeed")->toPlainText();
        QVERIFY2(memo.contains(Num("8.33333333333333", sep)), qPrintable(memo));
        const QString file = ReadText(work_->File(QStringLiteral("outputTimeSpeed.lsp")));
        // The closing bracket ties the match to the second number of a pair, the speed, and shows
        // that no further digits follow it.
        QVERIFY2(file.contains(QStringLiteral("8.33333333333333)")), qPrintable(file));
        QVERIFY(!file.contains(QLatin1Char(',')));
    }

    // The second run must replace the text and the file rather than append to them. With the same
    // table and step, equal results are the proof. No section is current afterwards, since no
    // query has been made.
    void startTwiceReplacesOutputs() {
        Open('.');
        AddRow(form_.get(), {"1000", "1", "1", "0", "20", "0", "0", "0", "-1", "0"});
        Click(form_.get(), "ButtonStart");
        const QString first = Memo("MemoTimeSpeed")->toPlainText();
        const QString firstFile = ReadText(work_->File(QStringLiteral("outputTimeSpeed.lsp")));
        Click(form_.get(), "ButtonStart");
        QCOMPARE(Memo("MemoTimeSpeed")->toPlainText(), first);
        QCOMPARE(ReadText(work_->File(QStringLiteral("outputTimeSpeed.lsp"))), firstFile);
        QCOMPARE(form_->CurrentSection(), -1);
    }

    void runErrorsEndTheRun_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("error");
        QTest::newRow("not a number") << QStringList{"1000", "1", "1", "0", "abc", "0", "0", "0", "-1", "0"}
                                      << "'abc' is not a valid floating point value";
        QTest::newRow("empty table") << QStringList{} << "List index out of bounds (-1): the input table is empty";
    }
    void runErrorsEndTheRun() {
        QFETCH(QStringList, cells);
        QFETCH(QString, error);
        Open('.');
        // For the empty table nothing is loaded, and Start meets a table without rows.
        if (!cells.isEmpty()) {
            // The table holds texts: a bad cell can come from a file.
            WriteText(work_->File(QStringLiteral("bad.txt")), ("T0;" + cells.join(';') + "\r\n").toLatin1());
            form_->LoadInputs(work_->File(QStringLiteral("bad.txt")));
        }
        // A marker text stands in for an earlier result. It survives only if the failing run
        // neither clears nor fills the memo.
        Memo("MemoTimeSpeed")->setPlainText(QStringLiteral("previous"));
        Click(form_.get(), "ButtonStart");
        // The list covers loading as well as Start, so exactly one entry also shows that loading
        // the text abc raises no error: cells are converted to numbers when the run begins.
        QCOMPARE(dialogs_.Errors(), QStringList{error});
        QCOMPARE(Memo("MemoTimeSpeed")->toPlainText(), QStringLiteral("previous"));
        QVERIFY(!QFile::exists(work_->File(QStringLiteral("outputTimeSpeed.lsp"))));
    }

    // The engine's error ends the run like a refused step: its message names
    // the section, and nothing is written.
    void engineErrorEndsTheRun() {
        Open('.');
        // The fifth cell, the limit, is 0. It is a valid number, so the table is accepted and the
        // refusal comes from the calculation.
        AddRow(form_.get(), {"1000", "1", "1", "0", "0", "0", "0", "0", "-1", "0"});
        Click(form_.get(), "ButtonStart");
        QCOMPARE(dialogs_.Messages(), QStringList{QStringLiteral("Error Vlimit = 0 (T0)")});
        QVERIFY(dialogs_.Errors().isEmpty());
        QVERIFY(!QFile::exists(work_->File(QStringLiteral("outputTimeSpeed.lsp"))));
        QVERIFY(!QFile::exists(work_->File(QStringLiteral("outputSpaceSpeed.lsp"))));
        QVERIFY(Memo("MemoTimeSpeed")->toPlainText().isEmpty());
    }

    // The step is examined before anything is written: a refused step is a
    // message, not an error, and the run changes nothing.
    void badStepIsReportedAndWritesNothing() {
        Open('.');
        AddRow(form_.get(), {"1000", "1", "1", "0", "20", "0", "0", "0", "-1", "0"});
        Edit(form_.get(), "EditGeneralStep")->setText(QStringLiteral("0"));
        Click(form_.get(), "ButtonStart");
        QVERIFY(!dialogs_.Messages().isEmpty());
        QVERIFY(dialogs_.Errors().isEmpty());
        QVERIFY(Memo("MemoTimeSpeed")->toPlainText().isEmpty());
        QVERIFY(!QFile::exists(work_->File(QStringLiteral("outputTimeSpeed.lsp"))));
    }

    // A run that fails at any step changes nothing the user sees or has on
    // disk: the last complete run stays in both AutoLISP files (byte for
    // byte), both memos, the plot and the run the readouts and queries read,
    // and the message says what failed.
    void aFailedRunChangesNoOutput_data() {
        // The column fault selects what is spoiled below, kind is the sort of dialog expected, and
        // shown is a part of its text. A part is enough because some messages carry more, such as
        // the path of the blocked file.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("step not a number") << "step abc" << "message" << "Error step value";
        QTest::newRow("step zero") << "step 0" << "message" << "Error step invalid value";
        QTest::newRow("cell not a number") << "cell" << "error" << "'abc' is not a valid floating point value";
        QTest::newRow("row without its last cell") << "short row" << "error" << "List index out of bounds (9): row T3 has 9 of its 10 cells";
        QTest::newRow("empty table") << "empty" << "error" << "List index out of bounds (-1): the input table is empty";
        QTest::newRow("second file blocked") << "space file" << "error" << "outputSpaceSpeed.lsp";
        QTest::newRow("engine error") << "engine" << "message" << "Error Vlimit = 0 (T1)";
        QTest::newRow("not a finite number") << "nan" << "message" << "Error value: the speed of row ";
    }
    void aFailedRunChangesNoOutput() {
        QFETCH(QString, fault);
        QFETCH(QString, kind);
        QFETCH(QString, shown);
        Open('.');
        // The last complete run: two sections.
        WriteText(work_->File(QStringLiteral("first.txt")),
                  "T0;1000;1;-1;0;20;0;0;0;-1;0\r\nT1;600;1;-1;0;12;0;0;20;-1;0\r\n");
        form_->LoadInputs(work_->File(QStringLiteral("first.txt")));
        Click(form_.get(), "ButtonStart");
        QVERIFY(dialogs_.shown.empty());
        const QString timeFile = work_->File(QStringLiteral("outputTimeSpeed.lsp"));
        const QString spaceFile = work_->File(QStringLiteral("outputSpaceSpeed.lsp"));
        const QString timeBytes = ReadText(timeFile);
        const QString spaceBytes = ReadText(spaceFile);
        const QString timeMemo = Memo("MemoTimeSpeed")->toPlainText();
        const QString spaceMemo = Memo("MemoSpaceSpeed")->toPlainText();
        // The counts are copied now because the next run may replace the object behind this
        // pointer. The later checks ask the form for its run again.
        const vantrel::Run* run = form_->Run();
        const std::size_t points = run->CurveTime.size();
        const std::size_t samples = run->SampleSpace.size();
        // Reads the texts of all the figures in the panel, so that the state before and after the
        // failed run can be compared as one list.
        const auto summary = [this] {
            QStringList figures;
            vantrel::app::SummaryPanel& panel = *form_->Outputs()->Summary();
            for (std::size_t i = 0; i < vantrel::app::SummaryPanel::kFigureCount; ++i)
                figures << panel.FigureValue(i)->text();
            return figures;
        };
        const QStringList figures = summary();
        // Without a filled figure the later comparison could succeed on blank texts.
        QVERIFY(!figures.first().isEmpty());
        // Sections are named from T0, so two of them give a T1 and no T2. A T2 in the scene would
        // show that the three-section route had been drawn.
        QVERIFY(form_->GraphicView()->Scene().FindByName("T1") != nullptr);
        QVERIFY(form_->GraphicView()->Scene().FindByName("T2") == nullptr);
        // A query picks the second section, as the readouts show it.
        Edit(form_.get(), "EditTempo")->setText(QStringLiteral("80"));
        form_->EditTempoKeyDown(Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(form_->CurrentSection(), 1);

        // Another route of three sections, and the fault.
        QByteArray other = "T0;500;1;-1;0;15;0;0;0;-1;0\r\nT1;700;1;-1;0;25;0;0;0;-1;0\r\nT2;900;1;-1;0;18;0;0;0;-1;0\r\n";
        if (fault == QLatin1String("cell")) other.replace("T1;700;1;-1;0;25", "T1;700;1;-1;0;abc");
        // This row has nine cells after its name. Index 9, the tenth cell, is the one the message
        // reports.
        if (fault == QLatin1String("short row")) other += "T3;100;1;-1;0;10;0;0;0;-1\r\n";
        if (fault == QLatin1String("empty")) other.clear();
        if (fault == QLatin1String("engine")) other.replace("T1;700;1;-1;0;25", "T1;700;1;-1;0;0");
        // A stop time below 0 makes the table's last speed not a number.
        if (fault == QLatin1String("nan"))
            other = "T0;450;0.8;-0.6;-1;11.1;-1;-450;0;-1;0\r\nT1;1000;0.8;-0.6;-1;20;0;0;0;-1;0\r\n";
        WriteText(work_->File(QStringLiteral("other.txt")), other);
        form_->LoadInputs(work_->File(QStringLiteral("other.txt")));
        if (fault.startsWith(QLatin1String("step ")))
            Edit(form_.get(), "EditGeneralStep")->setText(fault.mid(5));
        if (fault == QLatin1String("space file")) {
            // A folder takes the place of the second file, so the first one could still be
            // written. Comparing the first file below therefore shows that a failure on the second
            // leaves no half-updated pair.
            QVERIFY(QFile::remove(spaceFile));
            QVERIFY(QDir(work_->Path()).mkdir(QStringLiteral("outputSpaceSpeed.lsp")));
        }
        // The count of one dialog below must cover the second Start alone.
        dialogs_.Clear();
        Click(form_.get(), "ButtonStart");

        // The message says what failed, once.
        QCOMPARE(dialogs_.shown.size(), std::size_t{1});
        QCOMPARE(dialogs_.shown.front().Kind, kind);
        QVERIFY2(dialogs_.shown.front().Text.contains(shown), qPrintable(dialogs_.shown.front().Text));
        // Nothing changed.
        QCOMPARE(ReadText(timeFile), timeBytes);
        // In the blocked case this path is now a folder, so there are no old bytes to compare.
        if (fault != QLatin1String("space file")) QCOMPARE(ReadText(spaceFile), spaceBytes);
        QCOMPARE(Memo("MemoTimeSpeed")->toPlainText(), timeMemo);
        QCOMPARE(Memo("MemoSpaceSpeed")->toPlainText(), spaceMemo);
        QCOMPARE(summary(), figures);
        QCOMPARE(form_->Run()->Route.Count(), 2);
        QCOMPARE(form_->Run()->CurveTime.size(), points);
        QCOMPARE(form_->Run()->SampleSpace.size(), samples);
        QVERIFY(form_->GraphicView()->Scene().FindByName("T1") != nullptr);
        QVERIFY(form_->GraphicView()->Scene().FindByName("T2") == nullptr);
        // The section picked by the query stays current, whereas a complete run sets it back to
        // -1.
        QCOMPARE(form_->CurrentSection(), 1);
    }

    // The first of the two files is blocked before any complete run exists. One error must name
    // it, and the second file must not appear either.
    void failingExportIsReportedAndStopsTheRun() {
        Open('.');
        AddRow(form_.get(), {"1000", "1", "1", "0", "20", "0", "0", "0", "-1", "0"});
        // A folder where the file should go cannot be replaced by a file.
        QVERIFY(QDir(work_->Path()).mkdir(QStringLiteral("outputTimeSpeed.lsp")));
        Memo("MemoSpaceSpeed")->setPlainText(QStringLiteral("previous"));
        Click(form_.get(), "ButtonStart");
        QCOMPARE(dialogs_.Errors().size(), 1);
        QVERIFY2(dialogs_.Errors().first().startsWith(QStringLiteral("Cannot create file \"")), qPrintable(dialogs_.Errors().first()));
        QVERIFY(dialogs_.Errors().first().contains(QStringLiteral("outputTimeSpeed.lsp")));
        // The memos show the last complete run (none): nothing of this one.
        QVERIFY(Memo("MemoTimeSpeed")->toPlainText().isEmpty());
        QCOMPARE(Memo("MemoSpaceSpeed")->toPlainText(), QStringLiteral("previous"));
        QVERIFY(!QFile::exists(work_->File(QStringLiteral("outputSpaceSpeed.lsp"))));
    }
};

// Supplies main() with the application object that widgets need. The class with Q_OBJECT is
// declared in a source file, so the generated moc file has to be included after it.
QTEST_MAIN(RunOutputsTest)
#include "tst_run_outputs.moc"
