// Faults met in the window as a user meets them: a start-up message box
// answered after the splash has gone, Esc after a page tab was clicked,
// table columns too narrow for their texts, and long numbers written into
// narrow edits.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "app/widgets/MemoView.h"
#include "app/window/Startup.h"
#include "app/window/UnitSplashscreen.h"
#include "tests/gui/GuiTestSupport.h"

using namespace guitest;

namespace {

QWidget* VisibleSplash() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmSplashScreen") && w->isVisible()) return w;
    return nullptr;
}

// Answers the real message boxes of the program as a user would: every box
// is noted when it first shows (with whether the splash was on screen at
// that moment), and its OK button is clicked once `answerAfterMs` have gone
// by since the watch began.
class BoxAnswerer : public QObject {
public:
    explicit BoxAnswerer(int answerAfterMs) : answerAfterMs_(answerAfterMs) {
        clock_.start();
        connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
        poll_.start(20);
    }

    QStringList texts;
    bool splashShownWithABox = false;
    qint64 answeredAtMs = -1;

private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        if (box != current_) {
            current_ = box;
            texts << box->text();
            if (VisibleSplash() != nullptr) splashShownWithABox = true;
        }
        if (clock_.elapsed() < answerAfterMs_) return;
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok == nullptr) ok = box->buttons().value(0);
        if (ok == nullptr) return;
        answeredAtMs = clock_.elapsed();
        current_ = nullptr;
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    int answerAfterMs_;
    QElapsedTimer clock_;
    QTimer poll_;
    QPointer<QMessageBox> current_;
};

QString MemoText(QWidget* root, const char* name) {
    auto* memo = Find<vantrel::app::MemoView>(root, name);
    return memo != nullptr ? memo->toPlainText() : QStringLiteral("<missing>");
}

}  // namespace

class WindowFaultsTest : public QObject, public WindowFixture {
    Q_OBJECT

private:
    void Open() { OpenWindow(OpenOptions().KeepDialogs().Activated()); }

private slots:
    void init() {
        work_ = std::make_unique<TempWorkDir>();
        dialogs_ = ScriptedDialogs();
    }
    void cleanup() {
        form_.reset();
        work_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The whole start-up with the program's own message boxes: the box must
    // not hide behind the splash, and answering it after the splash's three
    // seconds must leave a working window.
    void startupMessageAnsweredAfterTheSplash_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty initial chainage in the settings") << "chainage" << "Conversion Error";
        QTest::newRow("inputs.txt that cannot be read") << "inputs" << "inputs.txt";
    }
    void startupMessageAnsweredAfterTheSplash() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        if (fault == QLatin1String("chainage"))
            WriteText(Ini(), "[Generic]\r\nInitChainage=\r\n");
        else
            QVERIFY(QDir(work_->Path()).mkdir(QStringLiteral("inputs.txt")));

        BoxAnswerer answerer(vantrel::app::TfrmSplashScreen::kDisplayMs + 500);
        vantrel::app::TForm2Options options;
        options.SettingsPath = Ini();
        form_ = vantrel::app::StartProgram(options);

        QCOMPARE(answerer.texts.size(), 1);
        QVERIFY2(answerer.texts.first().contains(message), qPrintable(answerer.texts.first()));
        QVERIFY(answerer.answeredAtMs > vantrel::app::TfrmSplashScreen::kDisplayMs);
        QVERIFY2(!answerer.splashShownWithABox, "the splash was still up while the box showed");
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QVERIFY(VisibleSplash() == nullptr);
        QVERIFY(form_->Run() != nullptr);
        QCOMPARE(static_cast<double>(form_->Run()->Route.InitialChainage), 0.0);

        // The window works: a run from a fresh row fills the outputs, with no box.
        AddRow(form_.get(), {"1000", "1", "1", "0", "20", "0", "0", "0", "-1", "0"});
        Click(form_.get(), "ButtonStart");
        QCOMPARE(answerer.texts.size(), 1);
        QCOMPARE(MemoText(form_.get(), "MemoTimeSpeed").split(QLatin1Char('\n')),
                 (QStringList{"t0;0;0;0", "t1;20;20;200", "t2;50;20;800", "t3;70;0;1000"}));
        QVERIFY(QFile::exists(work_->File(QStringLiteral("outputSpaceSpeed.lsp"))));
    }

    // Without a box the splash keeps its three seconds above the window.
    void splashStaysWithoutABox() {
        vantrel::app::TForm2Options options;
        options.SettingsPath = Ini();
        options.Dialogs = &dialogs_;
        form_ = vantrel::app::StartProgram(options);
        QVERIFY(dialogs_.shown.empty());
        QPointer<QWidget> splash = VisibleSplash();
        QVERIFY(splash != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), vantrel::app::TfrmSplashScreen::kDisplayMs + 2000);
        QVERIFY(form_->isVisible());
    }

    // A click on a control, then on a page tab or a bare page, then Esc: the
    // page control has the focus, so the window stays.
    void escAfterAClickInThePageControlKeepsTheWindow_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("then");
        QTest::newRow("table row, then tab") << "row" << "tab";
        QTest::newRow("edit, then tab") << "edit" << "tab";
        QTest::newRow("table row, then bare page") << "row" << "page";
        QTest::newRow("tab only") << "" << "tab";
    }
    void escAfterAClickInThePageControlKeepsTheWindow() {
        QFETCH(QString, first);
        QFETCH(QString, then);
        Open();
        AddRow(form_.get(), {"500"});
        if (first == QLatin1String("row")) ClickRow(Table(form_.get()), 0);
        if (first == QLatin1String("edit")) QTest::mouseClick(Edit(form_.get(), "EditNewVlimit"), Qt::LeftButton);
        QTabBar* tabs = form_->PageControl1()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
        QCOMPARE(form_->PageControl1()->currentIndex(), 2);
        if (then == QLatin1String("page")) {
            QWidget* panel = Find<QWidget>(form_.get(), "Panel5");
            QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, panel->rect().center());
        }
        QVERIFY(QApplication::focusWidget() != nullptr);
        QVERIFY(QApplication::focusWidget() != form_.get());
        // The key goes where the keyboard focus is, as typed.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
        QVERIFY(form_->isVisible());
        // The window itself with the focus still closes on Esc.
        form_->setFocus();
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
        QVERIFY(!form_->isVisible());
    }

    // Every column is as wide as its widest text, wherever the row is, and
    // its border can be dragged.
    void columnsFitEveryRowAndCanBeResized() {
        Open();
        // Empty, the table shows each caption whole.
        QHeaderView* emptyHeader = Table(form_.get())->horizontalHeader();
        for (int c = 0; c < Table(form_.get())->model()->columnCount(); ++c)
            QCOMPARE(emptyHeader->sectionSize(c), emptyHeader->sectionSizeHint(c));
        QByteArray file;
        for (int i = 0; i < 1500; ++i)
            file += "T" + QByteArray::number(i) + ";" + QByteArray::number(100 + i % 7) + ";1;-1;0;20;0;0;0;-1;0\r\n";
        file += "T1500;123456.789012345;1;-1;0;20;0;0;0;-1;0\r\n";
        WriteText(work_->File(QStringLiteral("route.txt")), file);
        form_->LoadInputs(work_->File(QStringLiteral("route.txt")));
        vantrel::app::InputListView* table = Table(form_.get());
        QCOMPARE(RowCount(table), 1501);
        QHeaderView* header = table->horizontalHeader();
        auto needed = [table](int row, int column) {
            return table->sizeHintForIndex(table->model()->index(row, column)).width();
        };
        for (int row : {0, 999, 1000, 1499, 1500})
            for (int c = 0; c < table->model()->columnCount(); ++c)
                QVERIFY2(header->sectionSize(c) >= needed(row, c),
                         qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(c)));
        QCOMPARE(header->sectionSize(0), needed(1500, 0));
        QCOMPARE(header->sectionSize(1), needed(1500, 1));

        // The user drags the border of "Name" to the right.
        QCOMPARE(header->sectionResizeMode(0), QHeaderView::Interactive);
        const int before = header->sectionSize(0);
        const int border = header->sectionViewportPosition(0) + before - 1;
        const int y = header->height() / 2;
        QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(border, y));
        QTest::mouseMove(header->viewport(), QPoint(border + 40, y));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(border + 40, y));
        QVERIFY2(header->sectionSize(0) > before + 20, qPrintable(QString::number(header->sectionSize(0))));
        const int dragged = header->sectionSize(0);
        // A change of the rows keeps the wider column and fits the others.
        AddRow(form_.get(), {"1.23456789012345e+300"});
        QCOMPARE(header->sectionSize(0), dragged);
        QCOMPARE(header->sectionSize(1), needed(1501, 1));
    }

    // While a run shows its progress, the window repaints but takes no part
    // of the user's input: Start again does nothing, and a close waits for
    // the end of the run.
    void requestsDuringARunWaitForItsEnd() {
        vantrel::app::TForm2Options options;
        options.SettingsPath = Ini();
        options.Dialogs = &dialogs_;
        options.ProgressAfterMs = 0;
        form_ = std::make_unique<vantrel::app::TForm2>(options);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        AddRow(form_.get(), {"1000", "1", "1", "0", "20", "0", "0", "0", "-1", "0"});
        QStringList seen;
        bool closedDuringTheRun = false;
        QTimer::singleShot(0, form_.get(), [&] {
            auto* progress = form_->findChild<QProgressDialog*>(QStringLiteral("RunProgress"));
            if (progress != nullptr && progress->isVisible()) seen << progress->labelText();
            Click(form_.get(), "ButtonStart");
            form_->close();
            closedDuringTheRun = !form_->isVisible();
        });
        Click(form_.get(), "ButtonStart");
        QVERIFY2(!seen.isEmpty(), "no progress shown during the run");
        QVERIFY(!closedDuringTheRun);
        QVERIFY(dialogs_.shown.empty());
        QCOMPARE(MemoText(form_.get(), "MemoTimeSpeed").split(QLatin1Char('\n')),
                 (QStringList{"t0;0;0;0", "t1;20;20;200", "t2;50;20;800", "t3;70;0;1000"}));
        auto* progress = form_->findChild<QProgressDialog*>(QStringLiteral("RunProgress"));
        QVERIFY(progress == nullptr || !progress->isVisible());
        // The close asked for during the run happens now.
        QTRY_VERIFY(!form_->isVisible());
        QVERIFY(QFile::exists(work_->File(QStringLiteral("inputs.txt"))));
    }

    // Numbers the program writes into narrow edits show their first digits.
    void programTextShowsFromItsStart() {
        WriteText(Ini(), "[Colors]\r\nCTS0=0.100000001490116\r\n");
        Open();
        QLineEdit* kmh = Edit(form_.get(), "EditKmh");
        QLineEdit* ms = Edit(form_.get(), "EditMs");
        ms->setFixedWidth(60);
        QTest::mouseClick(kmh, Qt::LeftButton);
        QTest::keyClicks(kmh, QStringLiteral("100"));
        QCOMPARE(ms->text(), QStringLiteral("27.7777777777778"));
        // The typed edit keeps its caret where the typing left it.
        QCOMPARE(kmh->cursorPosition(), 3);
        QLineEdit* colour = Edit(form_.get(), "EditColCTS0");
        QCOMPARE(colour->text(), QStringLiteral("0.100000001490116"));
        ShowPageOf(*form_, colour);
        for (QLineEdit* edit : {ms, colour}) {
            QCOMPARE(edit->cursorPosition(), 0);
            // Drawn from the first character: the caret at 0 is at the left.
            edit->repaint();
            QVERIFY2(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < edit->width() / 4, qPrintable(edit->objectName()));
        }
        // A row clicked back into the edits shows its cells from the start.
        AddRow(form_.get(), {"123456789.123456", "1", "1", "0", "22.2222222222222"});
        AddRow(form_.get(), {"5"});
        ShowPageOf(*form_, Table(form_.get()));
        ClickRow(Table(form_.get()), 0);
        QCOMPARE(Edit(form_.get(), "EditNewVlimit")->text(), QStringLiteral("22.2222222222222"));
        QCOMPARE(Edit(form_.get(), "EditNewVlimit")->cursorPosition(), 0);
        QCOMPARE(Edit(form_.get(), "EditNewLunghezza")->cursorPosition(), 0);
    }
};

QTEST_MAIN(WindowFaultsTest)
#include "tst_window_faults.moc"
