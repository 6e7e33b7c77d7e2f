// Two windows in one folder: the one closed last never silently undoes what
// the other wrote into "inputs.txt" and the settings file, an unchanged
// window writes nothing, and a window started with another inputs file
// asks before replacing "inputs.txt".

#include <QCheckBox>
#include <QtTest>

#include "app/window/Launch.h"
#include "tests/gui/GuiTestSupport.h"

using namespace guitest;
using vantrel::app::Answer;

namespace {

const QByteArray kRoute =
    "T0;1000;1;-1;0;20;0;0;0;-1;0\r\n"
    "T1;500;1;-1;0;10;0;0;0;-1;0\r\n"
    "T2;800;1;-1;0;15;0;0;30;-1;0\r\n";

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

class TwoWindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempWorkDir> work_;
    ScriptedDialogs dialogsA_, dialogsB_;
    std::unique_ptr<vantrel::app::TForm2> a_, b_;

    QString Ini() const { return work_->File(QStringLiteral("vantrel.ini")); }
    QString Inputs() const { return work_->File(QStringLiteral("inputs.txt")); }
    // Both windows open on the same folder and settings file.
    void OpenBoth() {
        a_ = MakeWindow(dialogsA_, Ini());
        b_ = MakeWindow(dialogsB_, Ini());
        for (auto* form : {a_.get(), b_.get()}) {
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form));
        }
    }
    void DeleteRow(vantrel::app::TForm2& form, int row) {
        ClickRow(Table(&form), row);
        Click(&form, "ButtonDel");
    }

private slots:
    void init() {
        work_ = std::make_unique<TempWorkDir>();
        dialogsA_ = ScriptedDialogs();
        dialogsB_ = ScriptedDialogs();
        WriteText(Inputs(), kRoute);
        // The settings as a window leaves them.
        ScriptedDialogs first;
        auto form = MakeWindow(first, Ini());
        form->show();
        QVERIFY(form->close());
        QVERIFY(first.shown.empty());
    }
    void cleanup() {
        a_.reset();
        b_.reset();
        work_.reset();
    }

    // A deletes a row and sets a title and closes; B, untouched, closes
    // next and writes nothing: A's work stays, byte for byte.
    void theUntouchedWindowKeepsTheOthersWork() {
        OpenBoth();
        DeleteRow(*a_, 1);
        Edit(a_.get(), "EditTitle")->setText(QStringLiteral("Line 4"));
        QVERIFY(a_->close());
        const QByteArray inputs = Bytes(Inputs());
        const QByteArray ini = Bytes(Ini());
        QCOMPARE(inputs, QByteArray("T0;1000;1;-1;0;20;0;0;0;-1;0\r\nT1;800;1;-1;0;15;0;0;30;-1;0\r\n"));
        QVERIFY(ini.contains("Title=Line 4\r\n"));

        QVERIFY(b_->close());
        QVERIFY(dialogsA_.shown.empty());
        QVERIFY(dialogsB_.shown.empty());
        QCOMPARE(Bytes(Inputs()), inputs);
        QCOMPARE(Bytes(Ini()), ini);
    }

    // Different keys of the settings: both kept, nothing asked.
    void settingsAreMergedKeyByKey() {
        OpenBoth();
        Edit(a_.get(), "EditTitle")->setText(QStringLiteral("Line 4"));
        QVERIFY(a_->close());
        Edit(b_.get(), "EditGeneralStep")->setText(QStringLiteral("5"));
        Find<QCheckBox>(b_.get(), "CheckBoxCompressed")->setChecked(true);
        QVERIFY(b_->close());
        QVERIFY(dialogsB_.shown.empty());
        const QByteArray ini = Bytes(Ini());
        for (const char* line : {"Title=Line 4\r\n", "Step=5\r\n", "Compressed=1\r\n"})
            QVERIFY2(ini.contains(line), line);
    }

    // Both changed the table, or the same setting: B is asked.  Yes
    // overwrites, No keeps the file on disk, Cancel keeps B open.
    void bothChangedAsks_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("answer");
        for (const char* what : {"table", "title"}) {
            QTest::newRow((QByteArray(what) + ": yes").constData()) << what << int(Answer::Yes);
            QTest::newRow((QByteArray(what) + ": no").constData()) << what << int(Answer::No);
            QTest::newRow((QByteArray(what) + ": cancel").constData()) << what << int(Answer::Cancel);
        }
    }
    void bothChangedAsks() {
        QFETCH(QString, what);
        QFETCH(int, answer);
        const bool table = what == QLatin1String("table");
        OpenBoth();
        if (table) {
            DeleteRow(*a_, 0);
            AddRow(b_.get(), {"300"});
        } else {
            Edit(a_.get(), "EditTitle")->setText(QStringLiteral("A's title"));
            Edit(b_.get(), "EditTitle")->setText(QStringLiteral("B's title"));
        }
        QVERIFY(a_->close());
        const QByteArray aInputs = Bytes(Inputs());
        const QByteArray aIni = Bytes(Ini());

        dialogsB_.threeWay = {static_cast<Answer>(answer)};
        const bool closed = b_->close();
        const QStringList asked = dialogsB_.Texts(QStringLiteral("question3"));
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().contains(table ? Inputs() : Ini()), qPrintable(asked.first()));
        if (!table) QVERIFY2(asked.first().contains(QStringLiteral("Title (Generic)")), qPrintable(asked.first()));
        QCOMPARE(closed, answer != int(Answer::Cancel));
        QCOMPARE(b_->isVisible(), !closed);
        const QByteArray written = Bytes(table ? Inputs() : Ini());
        const QByteArray kept = table ? aInputs : aIni;
        if (answer == int(Answer::Yes)) {
            QVERIFY(written != kept);
            QVERIFY(table ? written.endsWith("T3;300;1;-1;0;0;0;0;0;-1;0\r\n") : written.contains("Title=B's title\r\n"));
        } else {
            QCOMPARE(written, kept);
        }
        // The other file is left as A wrote it all the same.
        QCOMPARE(Bytes(table ? Ini() : Inputs()), table ? aIni : aInputs);
    }

    // A first start of two windows: no settings file yet.  A, closed first,
    // writes every key with its default; B then writes what it changed and
    // asks only about a key A changed too.
    void firstStartAsksOnlyAboutRealConflicts_data() {
        QTest::addColumn<QString>("aEdit");   // the edit A changes; empty: none
        QTest::addColumn<QString>("bEdit");   // the edit B changes
        QTest::addColumn<QString>("key");     // its key in the file
        QTest::addColumn<bool>("asked");
        QTest::newRow("B changed the chainage") << "" << "EditInitChainage" << "InitChainage" << false;
        QTest::newRow("B changed the step") << "" << "EditGeneralStep" << "Step" << false;
        QTest::newRow("A the title, B the chainage") << "EditTitle" << "EditInitChainage" << "InitChainage" << false;
        QTest::newRow("both changed the chainage") << "EditInitChainage" << "EditInitChainage" << "InitChainage" << true;
    }
    void firstStartAsksOnlyAboutRealConflicts() {
        QFETCH(QString, aEdit);
        QFETCH(QString, bEdit);
        QFETCH(QString, key);
        QFETCH(bool, asked);
        QVERIFY(QFile::remove(Ini()));
        OpenBoth();
        if (!aEdit.isEmpty()) Edit(a_.get(), qPrintable(aEdit))->setText(QStringLiteral("7"));
        Edit(b_.get(), qPrintable(bEdit))->setText(QStringLiteral("25"));
        QVERIFY(a_->close());
        QVERIFY(dialogsA_.shown.empty());
        QVERIFY(Bytes(Ini()).contains("InitChainage="));

        dialogsB_.threeWay = {Answer::Yes};
        QVERIFY(b_->close());
        const QStringList questions = dialogsB_.Texts(QStringLiteral("question3"));
        QCOMPARE(questions.size(), asked ? 1 : 0);
        if (asked) QVERIFY2(questions.first().contains(key + QStringLiteral(" (Generic)")), qPrintable(questions.first()));
        const QByteArray ini = Bytes(Ini());
        QVERIFY2(ini.contains((key + QStringLiteral("=25\r\n")).toLatin1()), ini.constData());
        // What A changed and B did not stays.
        if (!aEdit.isEmpty() && aEdit != bEdit) QVERIFY2(ini.contains("Title=7\r\n"), ini.constData());
    }

    // A window started with a file that cannot be read has an empty table:
    // closing asks before it empties "inputs.txt".
    void aWindowStartedWithAnotherFileAsksBeforeReplacingInputs() {
        ScriptedDialogs dialogs;
        auto form = MakeWindow(dialogs, Ini());
        vantrel::app::OpenInputsFile(*form, work_->File(QStringLiteral("missing.txt")));
        QCOMPARE(dialogs.Errors().size(), 1);
        QCOMPARE(RowCount(Table(form.get())), 0);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(!form->close());  // Cancel: the window stays
        QCOMPARE(Bytes(Inputs()), kRoute);
        dialogs.threeWay = {Answer::No};
        QVERIFY(form->close());
        QCOMPARE(dialogs.Texts(QStringLiteral("question3")).size(), 2);
        QCOMPARE(Bytes(Inputs()), kRoute);
    }

    // A window started with "inputs.txt" itself has read it.
    void aWindowStartedWithInputsItselfAsksNothing() {
        ScriptedDialogs dialogs;
        auto form = MakeWindow(dialogs, Ini());
        vantrel::app::OpenInputsFile(*form, Inputs());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        DeleteRow(*form, 0);
        QVERIFY(form->close());
        QVERIFY(dialogs.shown.empty());
        QCOMPARE(RowCount(Table(form.get())), 2);
        QVERIFY(!Bytes(Inputs()).contains("T2;"));
    }
};

QTEST_MAIN(TwoWindowsTest)
#include "tst_two_windows.moc"
