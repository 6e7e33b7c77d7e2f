// The window and its session: what the Options page's controls put into
// the session's options, and the route the window frees at close, which
// "Start" then finds gone.

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/pages/InputTablePage.h"
#include "app/pages/OptionsPage.h"
#include "session/Session.h"
#include "tests/gui/GuiTestSupport.h"

using namespace guitest;

class SessionWindowTest : public QObject, public WindowFixture {
    Q_OBJECT

private slots:
    void init() {
        work_ = std::make_unique<TempWorkDir>();
        OpenWindow(OpenOptions());
    }
    void cleanup() {
        form_.reset();
        work_.reset();
    }

    // The step, the plot mode, the typical parameters and the chart's
    // options follow the page's controls as they change.
    void optionsPageSetsTheSessionsOptions() {
        vantrel::app::OptionsPage& page = *form_->Options();
        const vantrel::session::SessionOptions& options = form_->Work().Options();
        QCOMPARE(QString::fromStdString(options.Step), QStringLiteral("1"));
        QVERIFY(!options.Compressed);
        ShowPageOf(*form_, page.EditGeneralStep());
        TypeInto(page.EditGeneralStep(), QStringLiteral("2.5"));
        TypeInto(page.EditgenericAcceleration(), QStringLiteral("-0.8"));
        TypeInto(page.EditGenericDeceleration(), QStringLiteral("0.6"));
        TypeInto(page.EditGenericVisibility(), QStringLiteral("150"));
        TypeInto(page.EditGenericReactionTime(), QStringLiteral("2"));
        QTest::mouseClick(page.CheckBoxCompressed(), Qt::LeftButton);
        QTest::mouseClick(page.CheckBoxGrid(), Qt::LeftButton);
        page.RadioButtonSpeedKmh()->setChecked(true);
        QCOMPARE(QString::fromStdString(options.Step), QStringLiteral("2.5"));
        QCOMPARE(QString::fromStdString(options.Typical.Acceleration), QStringLiteral("-0.8"));
        QCOMPARE(QString::fromStdString(options.Typical.Deceleration), QStringLiteral("0.6"));
        QCOMPARE(QString::fromStdString(options.Typical.Visibility), QStringLiteral("150"));
        QCOMPARE(QString::fromStdString(options.Typical.ReactionTime), QStringLiteral("2"));
        QVERIFY(options.Compressed);
        QVERIFY(!options.Chart.Grid);
        QVERIFY(options.Chart.Limit);
        QVERIFY(options.Chart.Unit == vantrel::SpeedUnit::KilometresPerHour);
        // A character the filter takes out never reaches the session.
        TypeInto(page.EditGenericVisibility(), QStringLiteral("1x2"));
        QCOMPARE(QString::fromStdString(options.Typical.Visibility), QStringLiteral("12"));
        QVERIFY(dialogs_.shown.empty());
    }

    // Closing frees the window's route and markers: "Start" afterwards says
    // the route is gone and writes nothing.
    void startAfterCloseFindsNoRoute() {
        AddRow(form_.get(), {QStringLiteral("500")});
        QVERIFY(form_->close());
        QVERIFY(form_->Run() == nullptr);
        QVERIFY(form_->Markers() == nullptr);
        dialogs_.Clear();
        form_->InputTable()->ButtonStart()->click();
        QCOMPARE(dialogs_.Errors(), QStringList{QStringLiteral("The route does not exist")});
        QVERIFY(!QFile::exists(work_->File(QStringLiteral("outputTimeSpeed.lsp"))));
        QVERIFY(!QFile::exists(work_->File(QStringLiteral("outputSpaceSpeed.lsp"))));
    }
};

QTEST_MAIN(SessionWindowTest)
#include "tst_session_window.moc"
