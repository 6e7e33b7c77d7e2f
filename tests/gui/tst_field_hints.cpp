// The tooltips that tell what a field holds and in which unit: every column
// of the input table's header and the edit of the same cell, every named
// edit of the window, and the speed field of the query bar, which names the
// speed in km/h too while the plot shows km/h.

#include <QHeaderView>
#include <QHelpEvent>
#include <QRadioButton>
#include <QToolTip>
#include <QtTest>

#include "app/pages/GraphicPage.h"
#include "app/pages/InputTablePage.h"
#include "tests/gui/InteractionTestSupport.h"

using namespace guitest;

namespace {

// Each column's caption, the unit its tooltip gives and the words that must
// say what a special value means (-1 for a speed or a visibility not given).
struct ColumnCase {
    const char* caption;
    const char* unit;
    const char* special;
};

const ColumnCase kColumns[] = {
    {"Name", "", "T0"},
    {"Length", "(m)", "Length of the section"},
    {"Acceleration", "(m/s\u00B2)", "positive"},
    {"Deceleration", "(m/s\u00B2)", "negative"},
    {"Vinit", "(m/s)", "-1 (any negative value): not given"},
    {"Vlimit", "(m/s)", "limit"},
    {"Vexit", "(m/s)", "-1 (any negative value): not given"},
    {"InitStopTime", "(s)", "start of the section"},
    {"EndStopTime", "(s)", "end of the section"},
    {"Visibility", "(m)", "-1 (any negative value): not used"},
    {"Reaction time", "(s)", "reaction time"},
    {"Gradient", "(\u2030)", "positive uphill"},
};

}  // namespace

class FieldHintsTest : public QObject {
    Q_OBJECT

private:
    itest::WindowFixture w_;

    vantrel::app::TForm2& Form() { return *w_.form; }

    // The tooltip Qt shows for a help event at `local` in `widget`.
    static QString ToolTipShownAt(QWidget* widget, QPoint local) {
        QToolTip::hideText();
        QHelpEvent event(QEvent::ToolTip, local, widget->mapToGlobal(local));
        QCoreApplication::sendEvent(widget, &event);
        QString shown;
        if (QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000)) shown = QToolTip::text();
        QToolTip::hideText();
        return shown;
    }

private slots:
    void init() { w_.work = std::make_unique<TempWorkDir>(); }
    void cleanup() {
        w_.form.reset();
        w_.work.reset();
    }

    // Every column says what it holds and its unit, on the header where the
    // pointer rests, and the edit of the same cell says the same.
    void columnsAndTheirEditsSayWhatTheyHold() {
        w_.Open();
        Form().PageControl1()->setCurrentWidget(Form().InputTable());
        auto* table = Table(w_.form.get());
        QHeaderView* header = table->horizontalHeader();
        QVERIFY(QTest::qWaitForWindowExposed(header->window()));
        QCOMPARE(table->model()->columnCount(), int(std::size(kColumns)));
        for (int c = 0; c < int(std::size(kColumns)); ++c) {
            const ColumnCase& expected = kColumns[c];
            QCOMPARE(table->model()->headerData(c, Qt::Horizontal).toString(), QString::fromLatin1(expected.caption));
            const QString hint = table->model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
            QVERIFY2(hint.contains(QString::fromUtf8(expected.unit)), qPrintable(hint));
            QVERIFY2(hint.contains(QString::fromUtf8(expected.special)), qPrintable(hint));
            // Shown by the header over the column's caption.
            const QPoint at(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2);
            QCOMPARE(ToolTipShownAt(header->viewport(), at), hint);
            if (c > 0 && c <= vantrel::kCellCount) QCOMPARE(Form().InputTable()->CellEdit(c - 1)->toolTip(), hint);
            if (c == vantrel::kCellCount + 1) QCOMPARE(Form().InputTable()->EditNewGradient()->toolTip(), hint);
        }
        // The issue's own example, word for word.
        QCOMPARE(Form().InputTable()->EditNewLunghezza()->toolTip(), QStringLiteral("Length of the section (m)"));
        // Different meanings, different texts.
        QStringList hints;
        for (int c = 0; c < int(std::size(kColumns)); ++c)
            hints << table->model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
        hints.removeDuplicates();
        QCOMPARE(hints.size(), int(std::size(kColumns)));
    }

    // No edit of the window is left without a tooltip, and those that hold a
    // value in a unit name it.
    void everyEditHasAHint_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("unit");
        const auto row = [](const char* edit, const char* unit) {
            QTest::newRow(edit) << QString::fromLatin1(edit) << QString::fromUtf8(unit);
        };
        row("EditSpazio", "(m)");
        row("EditTempo", "(s)");
        row("EditKmh", "km/h");
        row("EditMs", "m/s");
        row("EditNewnome", "T0");
        row("EditgenericAcceleration", "(m/s\u00B2)");
        row("EditGenericDeceleration", "m/s\u00B2");
        row("EditInitChainage", "(m)");
        row("EditGenericVisibility", "(metres)");
        row("EditGenericReactionTime", "(seconds)");
        row("EditGeneralStep", "(metres)");
        row("EditScale", "1 to 100");
        row("EditTitle", "plot");
        row("EditColCTS0", "0 to 1");
        row("EditColCSS2", "0 to 1");
    }
    void everyEditHasAHint() {
        QFETCH(QString, edit);
        QFETCH(QString, unit);
        w_.Open();
        QLineEdit* e = Edit(w_.form.get(), edit.toLatin1().constData());
        QVERIFY(e != nullptr);
        QVERIFY2(e->toolTip().contains(unit), qPrintable(e->toolTip()));
        // And all the others.
        for (QLineEdit* any : w_.form->findChildren<QLineEdit*>()) {
            if (any->objectName().isEmpty()) continue;
            QVERIFY2(!any->toolTip().trimmed().isEmpty(), qPrintable(any->objectName()));
        }
    }

    // The query fields keep their hints first; the speed field names m/s and
    // the speed it holds, and while the plot shows km/h that speed in km/h.
    void speedFieldFollowsTheUnitShown_data() {
        QTest::addColumn<QString>("separator");
        QTest::newRow("point") << ".";
        QTest::newRow("comma") << ",";
    }
    void speedFieldFollowsTheUnitShown() {
        QFETCH(QString, separator);
        const char sep = SeparatorOf(separator);
        w_.OpenWindow(guitest::WindowFixture::OpenOptions().WithSize(QSize(1000, 700)).WithSeparator(sep));
        QVERIFY(Edit(w_.form.get(), "EditSpazio")->toolTip().startsWith(QStringLiteral("Insert distance and press ENTER ")));
        QVERIFY(Edit(w_.form.get(), "EditTempo")->toolTip().startsWith(QStringLiteral("Insert time and press ENTER")));
        QLabel* speed = Form().Graphic()->StaticTextVelocita();
        const QString plain = QStringLiteral("Speed of the train at that point (m/s)");
        QCOMPARE(speed->toolTip(), plain);
        auto* kmh = Find<QRadioButton>(w_.form.get(), "RadioButtonSpeedKmh");
        auto* ms = Find<QRadioButton>(w_.form.get(), "RadioButtonSpeedMs");
        // km/h before any query: the field's unit and how to get km/h.
        kmh->click();
        QCOMPARE(speed->toolTip(), QStringLiteral("Speed of the train at that point (m/s; \u00D7 3.6 for km/h)"));
        ms->click();
        QCOMPARE(speed->toolTip(), plain);

        // One section of 1000 m at 20 m/s, A = 1, D = -1: 20 m/s from 20 s to
        // 50 s, then braking to 0 at 70 s.
        AddRow(w_.form.get(), {"1000", "1", "1", "0", "20", "0", "0", "0", "-1", "0"});
        w_.Start();
        w_.TypeAndPress("EditTempo", QStringLiteral("30"));
        // The narrow field's value whole, with the window's decimal separator.
        const auto with = [&](const char* inMs, const char* inKmh) {
            QString hint = plain + QStringLiteral(": ") +
                           QString::fromLatin1(inMs).replace(QLatin1Char('.'), separator) + QStringLiteral(" m/s");
            if (inKmh != nullptr)
                hint += QStringLiteral(", ") + QString::fromLatin1(inKmh).replace(QLatin1Char('.'), separator) +
                        QStringLiteral(" km/h");
            return hint;
        };
        QCOMPARE(w_.Text("StaticTextVelocita"), QStringLiteral("20"));
        QCOMPARE(speed->toolTip(), with("20.00", nullptr));
        kmh->click();
        // 20 m/s × 3.6 = 72 km/h.
        QCOMPARE(speed->toolTip(), with("20.00", "72.0"));
        // At 62.5 s: 20 - 12.5 = 7.5 m/s, 27 km/h.
        w_.TypeAndPress("EditTempo", QStringLiteral("62") + separator + QStringLiteral("5"));
        QCOMPARE(w_.Text("StaticTextVelocita"), QStringLiteral("7") + separator + QStringLiteral("5"));
        QCOMPARE(speed->toolTip(), with("7.50", "27.0"));
        // At 200 m of the acceleration: sqrt(2 × 1 × 200) = 20 m/s; at 50 m, 10 m/s.
        w_.TypeAndPress("EditSpazio", QStringLiteral("50"));
        QCOMPARE(speed->toolTip(), with("10.00", "36.0"));
        ms->click();
        QCOMPARE(speed->toolTip(), with("10.00", nullptr));
        QVERIFY2(w_.dialogs.shown.empty(), qPrintable(w_.dialogs.Messages().join(';')));
    }
};

QTEST_MAIN(FieldHintsTest)
#include "tst_field_hints.moc"
