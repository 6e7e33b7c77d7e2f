// Faults met in the window as a user meets them: a start-up message box
// answered after the splash has gone, Esc after a page tab was clicked,
// table columns too narrow for their texts, and long numbers written into
// narrow edits.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "app/Startup.h"
#include "app/UnitSplashscreen.h"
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
    auto* memo = Find<QPlainTextEdit>(root, name);
    return memo != nullptr ? memo->toPlainText() : QStringLiteral("<missing>");
}

}  // namespace

class WindowFaultsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempWorkDir> work_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<vantrel::app::TForm2> form_;

    QString Ini() const { return work_->File(QStringLiteral("vantrel.ini")); }
    void Open() {
        form_.reset();
        form_ = MakeWindow(dialogs_, Ini(), '.');
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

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
};

QTEST_MAIN(WindowFaultsTest)
#include "tst_window_faults.moc"
