// The pages' typed accessors against the controls they stand for, and the
// desktop font dialog: the font and colour it offers and what it returns.

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <vector>

#include "app/pages/GraphicPage.h"
#include "app/pages/InputTablePage.h"
#include "app/pages/OptionsPage.h"
#include "app/widgets/GLSceneViewer.h"
#include "app/widgets/InputListView.h"
#include "app/widgets/UpDown.h"
#include "tests/gui/GuiTestSupport.h"

using namespace guitest;
using vantrel::FontSettings;

namespace {

// Acts on the modal dialogs as they open, one step per dialog, in order;
// a dialog beyond the steps is rejected, so that nothing waits forever.
class ModalScript : public QObject {
public:
    using Step = std::function<void(QWidget*)>;
    // Polling begins on construction, so a script has to exist before the call that opens the
    // first dialog. That call blocks in the dialog's own event loop, and the timer keeps firing
    // inside that loop, which is how the steps get to run.
    explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start(20);
    }
    std::size_t Done() const { return next_; }
    QStringList Seen() const { return seen_; }

private:
    // One tick looks at the active modal widget and treats it as a new dialog only if it differs
    // from the last one handled.
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        // A dialog stays modal until its queued accept or reject is delivered, so later ticks may
        // meet it again. Without the comparison with last_, the step meant for the second dialog
        // could run on the first.
        if (modal == nullptr || modal == last_) return;
        // Stored before the step runs, so that a tick arriving while the step is still working
        // does not handle the same dialog twice.
        last_ = modal;
        // Recorded for dialogs beyond the steps as well, so Seen() can be longer than Done().
        seen_ << QString::fromLatin1(modal->metaObject()->className());
        // The index moves on before the step is called, so Done() already counts a step while it
        // is running.
        if (next_ < steps_.size()) steps_[next_++](modal);
        else QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
    }

    std::vector<Step> steps_;
    // Index of the next step to run, and therefore also the number of steps already started.
    std::size_t next_ = 0;
    // Cleared when that dialog is gone, so that a new one at the same address counts.
    QPointer<QWidget> last_;
    QStringList seen_;
    QTimer timer_;
};

// The slot is invoked by name, so a plain QWidget pointer is enough. It is queued so that the step
// returns first and the dialog closes from its own event loop.
void Accept(QWidget* dialog) { QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection); }
void Reject(QWidget* dialog) { QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection); }

}  // namespace

// The window gets scripted dialogs, while the font tests build a real QtDialogs beside it and
// drive the Qt dialogs it opens with a ModalScript. One object serves all tests, so init() and
// cleanup() renew its members around each test function and each data row.
class PagesDialogsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempWorkDir> work_;
    ScriptedDialogs dialogs_;
    // Declared last, so it is destroyed before the scripted dialogs and the work directory it was
    // made with.
    std::unique_ptr<vantrel::app::TForm2> form_;

private slots:
    void init() {
        work_ = std::make_unique<TempWorkDir>();
        // Replaced before the window is made from it, so that nothing scripted or recorded by an
        // earlier test carries over.
        dialogs_ = ScriptedDialogs();
        form_ = MakeWindow(dialogs_, work_->File(QStringLiteral("vantrel.ini")));
    }
    void cleanup() {
        // The window goes first, while the directory of its settings file still exists.
        form_.reset();
        work_.reset();
    }

    // Each accessor gives the control of its own name, on its own page.
    void accessorsGiveTheControlsOfTheirNames() {
        const vantrel::app::GraphicPage* g = form_->Graphic();
        const vantrel::app::InputTablePage* t = form_->InputTable();
        const vantrel::app::OptionsPage* o = form_->Options();
        // Base class pointers let edits, labels, buttons and the viewer share one table. The name
        // serves both as the expected object name and as the failure message.
        struct Case {
            const QWidget* page;
            const QWidget* control;
            const char* name;
        };
        // Most names repeat the accessor, but Viewer() is expected to give "GLSceneViewer", and
        // the indexed colour edits carry their index at the end, as EditColCTS(2) gives
        // "EditColCTS2".
        const Case cases[] = {
            {g, g->EditSpazio(), "EditSpazio"}, {g, g->EditTempo(), "EditTempo"},
            {g, g->StaticTextVelocita(), "StaticTextVelocita"}, {g, g->ButtonShow(), "ButtonShow"},
            {g, g->ButtonMark(), "ButtonMark"}, {g, g->ButtonBreak(), "ButtonBreak"},
            {g, g->ButtonDeleteMarker(), "ButtonDeleteMarker"}, {g, g->ButtonPiuZoom(), "ButtonPiuZoom"},
            {g, g->ButtonMenoZoom(), "ButtonMenoZoom"}, {g, g->SpeedButtonsnapshot(), "SpeedButtonsnapshot"},
            {g, g->ButtonLoadExt(), "ButtonLoadExt"}, {g, g->Viewer(), "GLSceneViewer"},
            {g, g->LabelName(), "LabelName"}, {g, g->LabelAcceleration(), "LabelAcceleration"},
            {g, g->LabelDeceleration(), "LabelDeceleration"}, {g, g->LabelInitStoptime(), "LabelInitStoptime"},
            {g, g->LabelEndStopTime(), "LabelEndStopTime"}, {g, g->LabelReactiontime(), "LabelReactiontime"},
            {g, g->LabelLength(), "LabelLength"}, {g, g->LabelVinit(), "LabelVinit"},
            {g, g->LabelVlimit(), "LabelVlimit"}, {g, g->LabelVmax(), "LabelVmax"},
            {g, g->LabelVexit(), "LabelVexit"}, {g, g->LabelVisibility(), "LabelVisibility"},
            {g, g->Label31(), "Label31"}, {g, g->Label15(), "Label15"}, {g, g->Label16(), "Label16"},
            {g, g->Label17(), "Label17"}, {g, g->Label18(), "Label18"}, {g, g->Label32(), "Label32"},
            {g, g->LabelTi(), "LabelTi"}, {g, g->LabelT0(), "LabelT0"}, {g, g->LabelT1(), "LabelT1"},
            {g, g->LabelT2(), "LabelT2"}, {g, g->LabelT3(), "LabelT3"}, {g, g->LabelTf(), "LabelTf"},
            {g, g->Label37(), "Label37"}, {g, g->Label38(), "Label38"}, {g, g->Label39(), "Label39"},
            {g, g->Label40(), "Label40"}, {g, g->LabelAS0(), "LabelAS0"}, {g, g->LabelAS1(), "LabelAS1"},
            {g, g->LabelAS2(), "LabelAS2"}, {g, g->LabelAS3(), "LabelAS3"}, {g, g->LabelS0(), "LabelS0"},
            {g, g->LabelS1(), "LabelS1"}, {g, g->LabelS2(), "LabelS2"}, {g, g->LabelS3(), "LabelS3"},
            {g, g->Labelds1(), "Labelds1"}, {g, g->Labelds2(), "Labelds2"}, {g, g->Labelds3(), "Labelds3"},
            {g, g->LabelTs1(), "LabelTs1"}, {g, g->LabelTs2(), "LabelTs2"}, {g, g->LabelTs3(), "LabelTs3"},
            {t, t->ListView1(), "ListView1"}, {t, t->EditNewnome(), "EditNewnome"},
            {t, t->EditNewLunghezza(), "EditNewLunghezza"}, {t, t->EditNewAcc(), "EditNewAcc"},
            {t, t->EditNewDec(), "EditNewDec"}, {t, t->EditNewVinit(), "EditNewVinit"},
            {t, t->EditNewVlimit(), "EditNewVlimit"}, {t, t->EditNewVexit(), "EditNewVexit"},
            {t, t->EditNewInitStopTime(), "EditNewInitStopTime"}, {t, t->EditNewEndStopTime(), "EditNewEndStopTime"},
            {t, t->EditNewVisibility(), "EditNewVisibility"}, {t, t->EditNewReactionTime(), "EditNewReactionTime"},
            {t, t->ButtonAddNew(), "ButtonAddNew"}, {t, t->ButtonChange(), "ButtonChange"},
            {t, t->ButtonDel(), "ButtonDel"}, {t, t->ButtonStart(), "ButtonStart"},
            {t, t->ButtonLoadInputs(), "ButtonLoadInputs"}, {t, t->ButtonSaveInputs(), "ButtonSaveInputs"},
            {t, t->EditKmh(), "EditKmh"}, {t, t->EditMs(), "EditMs"},
            {o, o->EditTitle(), "EditTitle"}, {o, o->EditgenericAcceleration(), "EditgenericAcceleration"},
            {o, o->EditGenericDeceleration(), "EditGenericDeceleration"}, {o, o->EditInitChainage(), "EditInitChainage"},
            {o, o->EditGenericVisibility(), "EditGenericVisibility"},
            {o, o->EditGenericReactionTime(), "EditGenericReactionTime"}, {o, o->EditGeneralStep(), "EditGeneralStep"},
            {o, o->ButtonUpdateParameter(), "ButtonUpdateParameter"}, {o, o->CheckBoxCompressed(), "CheckBoxCompressed"},
            {o, o->ButtonChangeFont(), "ButtonChangeFont"}, {o, o->LabelFont(), "LabelFont"},
            {o, o->ButtonChangeFontTitle(), "ButtonChangeFontTitle"}, {o, o->LabelFontTitle(), "LabelFontTitle"},
            {o, o->EditScale(), "EditScale"}, {o, o->UpDown1(), "UpDown1"},
            {o, o->EditColCTS(0), "EditColCTS0"}, {o, o->EditColCTS(1), "EditColCTS1"}, {o, o->EditColCTS(2), "EditColCTS2"},
            {o, o->EditColCSS(0), "EditColCSS0"}, {o, o->EditColCSS(1), "EditColCSS1"}, {o, o->EditColCSS(2), "EditColCSS2"},
            {o, o->ButtonUpdateColors(), "ButtonUpdateColors"},
        };
        for (const Case& c : cases) {
            // Checked first because the next line dereferences the pointer; a failed check leaves
            // the test function.
            QVERIFY2(c.control != nullptr, c.name);
            QCOMPARE(c.control->objectName(), QLatin1String(c.name));
            // The name alone would also match a control of the same name on another page. The
            // ancestor test accepts any depth of nesting.
            QVERIFY2(c.page->isAncestorOf(c.control), c.name);
        }
    }

    // The dialogs offer the current font and colour (0x00BBGGRR); accepting
    // both unchanged gives the same font back, character set included.
    void chooseFontAcceptedUnchangedGivesTheSameFont() {
        vantrel::app::QtDialogs dialogs(form_.get());
        // The fields are name, character set, colour, size and style. Style 1 is bold and 2 is
        // italic, so 1 | 2 asks for both. In the colour the low byte 0x80 is red, 0xFF is green
        // and blue is 0.
        const FontSettings current{"DejaVu Sans", 3, 0x0000FF80, 12, 1 | 2};
        QFont offered;
        QColor offeredColour;
        ModalScript script({[&](QWidget* w) {
                                auto* d = qobject_cast<QFontDialog*>(w);
                                // If another kind of dialog appears, the cast gives null and the
                                // offered font stays at its default. The dialog is still accepted,
                                // so the test ends in a failed comparison instead of waiting.
                                if (d != nullptr) offered = d->currentFont();
                                Accept(w);
                            },
                            [&](QWidget* w) {
                                auto* d = qobject_cast<QColorDialog*>(w);
                                if (d != nullptr) offeredColour = d->currentColor();
                                Accept(w);
                            }});
        // Returns only after both dialogs have been answered, so the captured values are ready to
        // compare below.
        const std::optional<FontSettings> chosen = dialogs.ChooseFont(current);
        QCOMPARE(script.Seen(), QStringList({QStringLiteral("QFontDialog"), QStringLiteral("QColorDialog")}));
        QCOMPARE(offered.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(offered.pointSize(), 12);
        QVERIFY(offered.bold() && offered.italic() && !offered.underline() && !offered.strikeOut());
        // QColor takes red, green, blue, the reverse of the stored order: 0x0000FF80 is offered as
        // 0x80, 0xFF, 0x00.
        QCOMPARE(offeredColour, QColor(0x80, 0xFF, 0x00));
        QVERIFY(chosen.has_value());
        QCOMPARE(QString::fromStdString(chosen->Name), QStringLiteral("DejaVu Sans"));
        QCOMPARE(chosen->Size, 12);
        QCOMPARE(chosen->Style, 3);
        QCOMPARE(chosen->Color, 0x0000FF80LL);
        QCOMPARE(chosen->CharSet, 3);
    }

    void chooseFontTakesTheColourPicked() {
        vantrel::app::QtDialogs dialogs(form_.get());
        ModalScript script({[](QWidget* w) { Accept(w); },
                            [](QWidget* w) {
                                // Set before the accept, which takes the dialog's current colour.
                                // The three components differ, so a swapped byte order would show:
                                // red 0x12 ends in the low byte, giving 0x00563412.
                                if (auto* d = qobject_cast<QColorDialog*>(w)) d->setCurrentColor(QColor(0x12, 0x34, 0x56));
                                Accept(w);
                            }});
        const std::optional<FontSettings> chosen = dialogs.ChooseFont(FontSettings{});
        QVERIFY(chosen.has_value());
        QCOMPARE(chosen->Color, 0x00563412LL);
    }

    void chooseFontCancelled_data() {
        // Zero-based position of the dialog that is cancelled; the one before it, if any, is
        // accepted.
        QTest::addColumn<int>("cancelAt");
        QTest::newRow("font dialog") << 0;
        QTest::newRow("colour dialog") << 1;
    }
    void chooseFontCancelled() {
        QFETCH(int, cancelAt);
        vantrel::app::QtDialogs dialogs(form_.get());
        // The second step runs only if a colour dialog opens. With cancelAt 0 it should stay
        // unused, with cancelAt 1 it does the cancelling.
        ModalScript script({[&](QWidget* w) { cancelAt == 0 ? Reject(w) : Accept(w); },
                            [&](QWidget* w) { Reject(w); }});
        QVERIFY(!dialogs.ChooseFont(FontSettings{}).has_value());
        // Cancelling the font dialog must leave one step done, which shows that the colour dialog
        // never opened; cancelling the colour dialog leaves two.
        QCOMPARE(static_cast<int>(script.Done()), cancelAt + 1);
        // With cancelAt 1 a third dialog would find no step and leave Done() at 2, so only this
        // count would reveal it.
        QCOMPARE(script.Seen().size(), cancelAt + 1);
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// tests.
QTEST_MAIN(PagesDialogsTest)
#include "tst_pages_dialogs.moc"
