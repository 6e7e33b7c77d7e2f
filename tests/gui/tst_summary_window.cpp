// The summary of a run on the "Outputs" page, driven as a user drives it:
// after "Start" on the example route the figures and the timetable of stops
// are those `vantrel-cli --summary` prints; a double click on a stop queries
// its time on the "Graphic" page; Ctrl+C copies the selected stops, or the
// figures; "Save as CSV…" writes the tool's outputStops.csv, or its
// outputSummary.csv.  A run kept as a reference is
// drawn in grey under the next runs and compared in the summary as
// `--compare` compares it.  A query outside the run says so under the plot.

#include <QAction>
#include <QApplication>
#include <QAbstractScrollArea>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "app/pages/GraphicPage.h"
#include "app/pages/OutputsPage.h"
#include "app/pages/OutputsPresenter.h"
#include "app/pages/SummaryPanel.h"
#include "app/pages/SummaryPresenter.h"
#include "app/widgets/MemoView.h"
#include "interaction/PointQueries.h"
#include "numtext/NumberText.h"
#include "plot/ReferenceCurves.h"
#include "tests/gui/InteractionTestSupport.h"

using namespace guitest;

namespace {

const QString kExample = QStringLiteral(VANTREL_SOURCE_DIR "/examples/suburban-route.txt");

QByteArray Bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<cannot read ") + path.toLocal8Bit() + ">";
    return file.readAll();
}

// What the command-line tool prints to standard output, run in `folder`.
QString Tool(const QStringList& arguments, const QString& folder) {
    QProcess tool;
    tool.setWorkingDirectory(folder);
    tool.start(QStringLiteral(VANTREL_CLI_PATH),
               QStringList{QStringLiteral("--decimal-separator"), QStringLiteral("."), QStringLiteral("--out"), folder} +
                   arguments);
    if (!tool.waitForFinished(60000)) return QStringLiteral("<the tool did not finish>");
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

// The tool's summary read back: every figure line as its caption and the
// texts after it, and every stop of the timetable as its cells, cut at the
// right edges of the header's right-aligned columns.
struct ToolSummary {
    QList<QPair<QString, QStringList>> figures;
    QList<QStringList> stops;
};

ToolSummary ReadToolSummary(const QString& text, const QStringList& captions) {
    ToolSummary out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    int i = 0;
    for (; i < lines.size() && !lines[i].startsWith(QLatin1String("Stop ")); ++i) {
        // The longest caption the line begins with ("Top speed first reached at", not "Top speed").
        QString caption;
        for (const QString& c : captions)
            if (lines[i].startsWith(c + QLatin1Char(' ')) && c.size() > caption.size()) caption = c;
        {
            if (!caption.isEmpty()) {
                const QString rest = lines[i].mid(caption.size()).trimmed();
                QStringList cells;
                // "0:18:22.4  0:17:12.4     +70.0 s": texts apart by two blanks or more.
                for (const QString& cell : rest.split(QRegularExpression(QStringLiteral("\\s{2,}"))))
                    if (!cell.isEmpty()) cells << cell;
                out.figures.append({caption, cells});
            }
        }
    }
    if (i >= lines.size()) return out;
    const QString header = lines[i];
    QList<int> edges;
    for (const char* column : {"Chainage [km]", "Arrival", "Departure", "Dwell [s]", "Arrival difference"}) {
        const auto at = header.indexOf(QLatin1String(column), edges.isEmpty() ? 0 : edges.last());
        if (at >= 0) edges << static_cast<int>(at) + static_cast<int>(qstrlen(column));
    }
    for (++i; i < lines.size() && !lines[i].trimmed().isEmpty(); ++i) {
        const QString& line = lines[i];
        QStringList cells{line.section(QLatin1Char(' '), 0, 0)};
        int from = static_cast<int>(cells.first().size());
        for (int edge : edges) {
            cells << line.mid(from, edge - from).trimmed();
            from = edge;
        }
        out.stops << cells;
    }
    return out;
}

QStringList FigureCaptions() {
    QStringList captions;
    for (const auto& f : vantrel::results::SummaryFigures(vantrel::results::RunSummary{}))
        captions << QString::fromLatin1(f.Label);
    return captions;
}

// A right click in the middle of `widget`; the entry `caption` of the menu
// that opens is chosen with the keyboard (none: the menu is closed).
// Returns the menu's entries.
QStringList ChooseFromMenu(QWidget* widget, const QString& caption) {
    QStringList shown;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        poll.stop();
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) shown << a->text();
        for (QAction* a : menu->actions())
            if (a->text() == caption) menu->setActiveAction(a);
        if (menu->activeAction() != nullptr) QTest::keyClick(menu, Qt::Key_Return);
        else menu->close();
    });
    poll.start();
    const QPoint local = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, widget->mapToGlobal(local));
    QCoreApplication::sendEvent(widget, &event);
    return shown;
}

}  // namespace

class SummaryWindowTest : public QObject {
    Q_OBJECT

private:
    itest::WindowFixture w_;

    vantrel::app::TForm2& Form() { return *w_.form; }
    vantrel::app::SummaryPanel& Panel() { return *Form().Outputs()->Summary(); }
    vantrel::app::SummaryPresenter& Logic() { return Form().OutputsLogic()->Summary(); }
    QTableView* Stops() { return Find<QTableView>(w_.form.get(), "StopsTable"); }
    // Where a right click on the figures lands.
    QWidget* FiguresViewport() {
        auto* area = qobject_cast<QAbstractScrollArea*>(Panel().FigureArea());
        return area != nullptr ? area->viewport() : nullptr;
    }
    // The tool's figures as the clipboard should take them: a line each,
    // caption and texts apart by tabs, under a header line beside a kept run.
    static QString TabLines(const ToolSummary& tool, bool compared) {
        QString text = compared ? QStringLiteral("\tThis run\tKept run\tDifference\n") : QString();
        for (const auto& figure : tool.figures)
            text += figure.first + QLatin1Char('\t') + figure.second.join(QLatin1Char('\t')) + QLatin1Char('\n');
        return text;
    }

    // The example route in the table (as "inputs.txt" at the start), the
    // plot without its grid: the curves lie on white or on the bands.
    void OpenExample(QSize size = QSize(1000, 700)) {
        QVERIFY(QFile::copy(kExample, w_.work->File(QStringLiteral("inputs.txt"))));
        w_.OpenWindow(guitest::WindowFixture::OpenOptions().WithSize(size).WithPlotKey("Grid", "0"));
    }
    void StartOnOutputs() {
        w_.form->PageControl1()->setCurrentWidget(w_.form->InputTable());
        Click(w_.form.get(), "ButtonStart");
        w_.form->PageControl1()->setCurrentWidget(w_.form->Outputs());
        QCoreApplication::processEvents();
    }
    QStringList Row(int row) {
        QStringList cells;
        for (int c = 0; c < Stops()->model()->columnCount(); ++c) cells << CellText(Stops(), row, c);
        return cells;
    }
    QPoint RowPoint(int row) {
        const QRect rect = Stops()->visualRect(Stops()->model()->index(row, 1));
        return rect.center();
    }
    // The figures as the panel shows them: caption, then the texts beside it.
    QList<QPair<QString, QStringList>> Figures() {
        QList<QPair<QString, QStringList>> figures;
        for (std::size_t i = 0; i < vantrel::app::SummaryPanel::kFigureCount; ++i) {
            if (!Panel().FigureCaption(i)->isVisible()) continue;
            QStringList cells{Panel().FigureValue(i)->text()};
            if (Panel().FigureKept(i)->isVisible())
                cells << Panel().FigureKept(i)->text() << Panel().FigureDifference(i)->text();
            figures.append({Panel().FigureCaption(i)->text(), cells});
        }
        return figures;
    }

private slots:
    void init() { w_.work = std::make_unique<TempWorkDir>(); }
    void cleanup() {
        w_.form.reset();
        w_.work.reset();
    }

    void summaryAndStopsAreThoseOfTheTool() {
        OpenExample();
        // Nothing is summed up before the first run.
        QVERIFY(!Panel().NoResultLabel()->isVisible());
        QVERIFY(!Panel().FigureCaption(0)->isVisible());
        QCOMPARE(Stops()->model()->rowCount(), 0);

        StartOnOutputs();
        QVERIFY2(w_.dialogs.shown.empty(), qPrintable(w_.dialogs.Messages().join(';')));
        const ToolSummary tool = ReadToolSummary(Tool({QStringLiteral("--summary"), kExample}, w_.work->Path()),
                                                 FigureCaptions());
        QCOMPARE(tool.figures.size(), 13);
        QCOMPARE(Figures(), tool.figures);
        // The origin, the four station stops and the terminus, as the tool lists them.
        QCOMPARE(Stops()->model()->rowCount(), 6);
        QCOMPARE(tool.stops.size(), 6);
        QStringList headers;
        for (int c = 0; c < Stops()->model()->columnCount(); ++c)
            headers << Stops()->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"Stop", "Chainage [km]", "Arrival", "Departure", "Dwell [s]"}));
        for (int r = 0; r < 6; ++r) QCOMPARE(Row(r), tool.stops[r]);
        QCOMPARE(Row(2).first(), QStringLiteral("T4/T5"));
        // The running time ends at the arrival at the terminus; the dwell
        // there (its "Dwell [s]" cell) is the last figure, apart.
        QCOMPARE(Figures().first().second, QStringList{Row(5)[2]});
        QCOMPARE(Figures().last().first, QStringLiteral("Final dwell"));
        QCOMPARE(Row(5)[4], QStringLiteral("60.0"));
        QCOMPARE(Figures().last().second, QStringList{QStringLiteral("0:01:00.0")});

        // Readable where it is: every figure and every cell shows whole.
        QVERIFY(Stops()->isVisible());
        for (std::size_t i = 0; i < vantrel::app::SummaryPanel::kFigureCount; ++i) {
            QLabel* value = Panel().FigureValue(i);
            QVERIFY(value->isVisible());
            QVERIFY2(value->width() >= value->sizeHint().width(), qPrintable(value->text()));
        }
        for (int c = 0; c < Stops()->model()->columnCount(); ++c)
            for (int r = 0; r < 6; ++r)
                QVERIFY(Stops()->columnWidth(c) >=
                        Stops()->fontMetrics().horizontalAdvance(CellText(Stops(), r, c)));
    }

    void doubleClickOnAStopQueriesItsTime_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("distance");
        QTest::newRow("origin: its departure") << 0 << "0";
        QTest::newRow("T4/T5: its arrival") << 2 << "4400";
        QTest::newRow("terminus: its arrival") << 5 << "14950";
    }
    void doubleClickOnAStopQueriesItsTime() {
        QFETCH(int, row);
        QFETCH(QString, distance);
        OpenExample();
        StartOnOutputs();
        const vantrel::results::Stop& stop = Logic().Results().Stops.at(static_cast<std::size_t>(row));
        const long double time = stop.Arrival ? *stop.Arrival : *stop.Departure;
        // A double click: the first click, then the second.
        QTest::mouseClick(Stops()->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(row));
        QTest::mouseDClick(Stops()->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(row));
        // The answer shows on the "Graphic" page, as ENTER in the time field gives it.
        QCOMPARE(Form().PageControl1()->currentWidget(), Form().Graphic());
        QCOMPARE(w_.Text("EditTempo"), QString::fromStdString(vantrel::interaction::QueryEditText(time, '.')));
        QCOMPARE(w_.Text("EditSpazio"), distance);
        // Standing there: no speed, but for the last digits of the braking's arithmetic.
        QVERIFY2(qAbs(w_.Text("StaticTextVelocita").toDouble()) < 1e-9, qPrintable(w_.Text("StaticTextVelocita")));
        QCOMPARE(w_.Text("LabelOutsideRun"), QString());
        QVERIFY(Form().CurrentSection() >= 0);

        // Enter on a selected stop does the same.
        const vantrel::results::Stop& first = Logic().Results().Stops.at(1);
        w_.form->PageControl1()->setCurrentWidget(w_.form->Outputs());
        QTest::mouseClick(Stops()->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(1));
        QTest::keyClick(Stops(), Qt::Key_Return);
        QCOMPARE(Form().PageControl1()->currentWidget(), Form().Graphic());
        QCOMPARE(w_.Text("EditTempo"), QString::fromStdString(vantrel::interaction::QueryEditText(*first.Arrival, '.')));
        QCOMPARE(w_.Text("EditSpazio"), QStringLiteral("1800"));
    }

    // The timetable's chainages start at the initial chainage of "Options",
    // also when it changes after the run.
    void initialChainageMovesTheStops() {
        OpenExample();
        StartOnOutputs();
        QCOMPARE(CellText(Stops(), 1, 1), QStringLiteral("1.800"));
        Edit(w_.form.get(), "EditInitChainage")->setText(QStringLiteral("1000"));
        Click(w_.form.get(), "ButtonUpdateParameter");
        QVERIFY2(w_.dialogs.shown.empty(), qPrintable(w_.dialogs.Messages().join(';')));
        QCOMPARE(CellText(Stops(), 0, 1), QStringLiteral("1.000"));
        QCOMPARE(CellText(Stops(), 1, 0), QStringLiteral("T1/T2"));
        QCOMPARE(CellText(Stops(), 1, 1), QStringLiteral("2.800"));
        QCOMPARE(CellText(Stops(), 5, 1), QStringLiteral("15.950"));
        // The times stay.
        QCOMPARE(CellText(Stops(), 1, 2), QStringLiteral("0:02:10.3"));
        StartOnOutputs();
        QCOMPARE(CellText(Stops(), 1, 1), QStringLiteral("2.800"));
    }

    void ctrlCCopiesTheSelectedStops() {
        OpenExample();
        StartOnOutputs();
        const ToolSummary tool = ReadToolSummary(Tool({QStringLiteral("--summary"), kExample}, w_.work->Path()),
                                                 FigureCaptions());
        QApplication::clipboard()->setText(QStringLiteral("before"));
        // The third row, then the second with Ctrl: copied top to bottom.
        QTest::mouseClick(Stops()->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(3));
        QTest::mouseClick(Stops()->viewport(), Qt::LeftButton, Qt::ControlModifier, RowPoint(1));
        Form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_.form.get()));
        Stops()->setFocus();
        QTest::keyClick(Stops(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 tool.stops[1].join(QLatin1Char('\t')) + QLatin1Char('\n') + tool.stops[3].join(QLatin1Char('\t')) +
                     QLatin1Char('\n'));
        QCOMPARE(tool.stops[1].first(), QStringLiteral("T1/T2"));
    }

    void saveAsCsvWritesTheToolsFile() {
        OpenExample();
        // Before a run there is nothing to save.
        w_.form->PageControl1()->setCurrentWidget(w_.form->Outputs());
        ChooseFromMenu(Stops()->viewport(), QStringLiteral("Save as CSV…"));
        QCOMPARE(w_.dialogs.Messages(), QStringList{QStringLiteral("Nothing to export: press Start first.")});
        w_.dialogs.Clear();

        StartOnOutputs();
        const QString mine = w_.work->File(QStringLiteral("stops.csv"));
        w_.dialogs.files.push_back(mine);
        const QStringList entries = ChooseFromMenu(Stops()->viewport(), QStringLiteral("Save as CSV…"));
        QCOMPARE(entries, (QStringList{QStringLiteral("Copy"), QStringLiteral("Save as CSV…")}));
        QVERIFY2(w_.dialogs.Errors().isEmpty(), qPrintable(w_.dialogs.Errors().join(';')));
        QCOMPARE(w_.dialogs.Texts(QStringLiteral("save")), QStringList{QStringLiteral("CSV files|*.csv|csv")});

        const QString folder = w_.work->File(QStringLiteral("tool"));
        QVERIFY(QDir().mkpath(folder));
        Tool({QStringLiteral("--csv"), folder, kExample}, w_.work->Path());
        const QByteArray expected = Bytes(folder + QStringLiteral("/outputStops.csv"));
        QVERIFY(expected.startsWith("stop,chainage_m,arrival_s,departure_s,dwell_s\r\n"));
        QCOMPARE(Bytes(mine), expected);
    }

    // Ctrl+C on the figures (or "Copy" in their menu) puts them on the
    // clipboard as the tool prints them, tab-separated; beside a kept run
    // with the kept figures and the differences.
    void ctrlCCopiesTheFigures() {
        OpenExample();
        w_.form->PageControl1()->setCurrentWidget(w_.form->Outputs());
        Form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_.form.get()));
        QApplication::clipboard()->setText(QStringLiteral("before"));
        // Before a run there is nothing to copy.
        Panel().FigureArea()->setFocus();
        QTest::keyClick(Panel().FigureArea(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));

        StartOnOutputs();
        const ToolSummary tool = ReadToolSummary(Tool({QStringLiteral("--summary"), kExample}, w_.work->Path()),
                                                 FigureCaptions());
        QCOMPARE(tool.figures.size(), FigureCaptions().size());
        // A click on a figure gives the figures the keyboard.
        QTest::mouseClick(Panel().FigureValue(3), Qt::LeftButton);
        QVERIFY(QApplication::focusWidget() != nullptr);
        QVERIFY(QApplication::focusWidget() == Panel().FigureArea() ||
                Panel().FigureArea()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), TabLines(tool, false));
        const QString runningTime = tool.figures.first().second.first();
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Running time\t") + runningTime +
                                                             QLatin1Char('\n')));

        // Kept, the same run again: the figures beside themselves.
        Click(w_.form.get(), "ButtonKeepReference");
        StartOnOutputs();
        const ToolSummary compared = ReadToolSummary(
            Tool({QStringLiteral("--summary"), QStringLiteral("--compare"), kExample, kExample}, w_.work->Path()),
            FigureCaptions());
        QCOMPARE(compared.figures.size(), FigureCaptions().size());
        QApplication::clipboard()->setText(QStringLiteral("before"));
        const QStringList entries = ChooseFromMenu(Panel().FigureValue(0), QStringLiteral("Copy"));
        QCOMPARE(entries, (QStringList{QStringLiteral("Copy"), QStringLiteral("Save as CSV…")}));
        QCOMPARE(QApplication::clipboard()->text(), TabLines(compared, true));
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("\nRunning time\t") + runningTime +
                                                           QLatin1Char('\t') + runningTime +
                                                           QStringLiteral("\t0.0 s\n")));
        QVERIFY2(w_.dialogs.shown.empty(), qPrintable(w_.dialogs.Messages().join(';')));
    }

    // "Save as CSV…" of the figures writes the tool's outputSummary.csv.
    void saveFiguresAsCsvWritesTheToolsFile() {
        OpenExample();
        w_.form->PageControl1()->setCurrentWidget(w_.form->Outputs());
        ChooseFromMenu(FiguresViewport(), QStringLiteral("Save as CSV…"));
        QCOMPARE(w_.dialogs.Messages(), QStringList{QStringLiteral("Nothing to export: press Start first.")});
        QCOMPARE(w_.dialogs.Texts(QStringLiteral("save")), QStringList());
        w_.dialogs.Clear();

        StartOnOutputs();
        const QString mine = w_.work->File(QStringLiteral("summary.csv"));
        w_.dialogs.files.push_back(mine);
        const QStringList entries = ChooseFromMenu(FiguresViewport(), QStringLiteral("Save as CSV…"));
        QCOMPARE(entries, (QStringList{QStringLiteral("Copy"), QStringLiteral("Save as CSV…")}));
        QVERIFY2(w_.dialogs.Errors().isEmpty(), qPrintable(w_.dialogs.Errors().join(';')));
        QCOMPARE(w_.dialogs.Texts(QStringLiteral("save")), QStringList{QStringLiteral("CSV files|*.csv|csv")});

        const QString folder = w_.work->File(QStringLiteral("tool"));
        QVERIFY(QDir().mkpath(folder));
        Tool({QStringLiteral("--csv"), folder, kExample}, w_.work->Path());
        const QByteArray expected = Bytes(folder + QStringLiteral("/outputSummary.csv"));
        QVERIFY(expected.startsWith("quantity,value,unit\r\n"));
        QCOMPARE(expected.count("\r\n"),
                 qsizetype(vantrel::results::SummaryFigures(Logic().Results().Summary).size() + 1));
        QCOMPARE(Bytes(mine), expected);
    }

    // A save that fails (the disk full) leaves the old file as it was, and
    // the error box names the file.
    void failedSaveOfTheFiguresKeepsTheOldFile() {
        OpenExample();
        StartOnOutputs();
        const QString mine = w_.work->File(QStringLiteral("summary.csv"));
        WriteText(mine, "old\r\n");
        const QStringList before = QDir(w_.work->Path()).entryList(QDir::Files | QDir::Hidden);
        w_.dialogs.files.push_back(mine);
        {
            const FileSizeLimit full(16);
            ChooseFromMenu(FiguresViewport(), QStringLiteral("Save as CSV…"));
        }
        const QStringList errors = w_.dialogs.Errors();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(mine), qPrintable(errors[0]));
        QCOMPARE(Bytes(mine), QByteArray("old\r\n"));
        // No half-written file is left beside it.
        QCOMPARE(QDir(w_.work->Path()).entryList(QDir::Files | QDir::Hidden), before);
        // The next save, with room, replaces it.
        w_.dialogs.files.push_back(mine);
        ChooseFromMenu(FiguresViewport(), QStringLiteral("Save as CSV…"));
        QVERIFY(Bytes(mine).startsWith("quantity,value,unit\r\nrunning_time,"));
    }

    // Keep as reference, Break, a slower limit on the new section and Start:
    // the kept curves lie in grey under the new ones, and the summary and the
    // timetable compare the runs as the tool's --compare does.
    void keptRunIsDrawnInGreyAndCompared() {
        OpenExample();
        QVERIFY(!Form().Graphic()->ButtonKeepReference()->isEnabled());
        QVERIFY(!Form().Graphic()->ButtonClearReference()->isEnabled());
        w_.Start();
        const std::shared_ptr<const vantrel::Run> first = Form().Work().SharedRun();
        QVERIFY(Form().Graphic()->ButtonKeepReference()->isEnabled());
        Click(w_.form.get(), "ButtonKeepReference");
        QCOMPARE(Form().Work().KeptRun(), first);
        QVERIFY(Form().Graphic()->ButtonClearReference()->isEnabled());
        // The same run beside itself: no difference.
        QCOMPARE(Panel().FigureDifference(0)->text(), QStringLiteral("0.0 s"));
        QVERIFY(Panel().Header(1)->isVisibleTo(&Panel()));

        w_.TypeAndPress("EditTempo", QStringLiteral("600"));
        const double breakDistance = w_.Text("EditSpazio").toDouble();
        const double breakSpeed = w_.Text("StaticTextVelocita").toDouble();
        w_.dialogs.answers.push_back(true);
        Click(w_.form.get(), "ButtonBreak");
        QCOMPARE(w_.dialogs.Questions(), QStringList{QStringLiteral("Do you want to break T8?")});
        QVERIFY2(w_.dialogs.Messages().isEmpty(), qPrintable(w_.dialogs.Messages().join(';')));
        QVERIFY(w_.Object("SpeedJumps") == nullptr);
        QVERIFY(!Panel().SpeedJumpNote()->isVisibleTo(&Panel()));
        w_.form->PageControl1()->setCurrentWidget(w_.form->InputTable());
        ClickRow(Table(w_.form.get()), 9);
        Edit(w_.form.get(), "EditNewVlimit")->setText(QStringLiteral("15"));
        Click(w_.form.get(), "ButtonChange");
        w_.Start();
        // T8 still ends at the speed the Break wrote, which T9's new limit
        // does not allow: the run says where the speed jumps, and the
        // summary says so too.
        const QString jump = QStringLiteral("Speed jump at %1 m (600.00 s): T8 ends at %2 m/s, T9 starts at 15.00 m/s")
                                 .arg(breakDistance, 0, 'f', 2)
                                 .arg(breakSpeed, 0, 'f', 2);
        QCOMPARE(w_.dialogs.Messages(), QStringList{jump});
        QVERIFY(Panel().SpeedJumpNote()->isVisibleTo(&Panel()));
        QVERIFY2(Panel().SpeedJumpNote()->text().startsWith(QStringLiteral("The profile holds a speed jump")),
                 qPrintable(Panel().SpeedJumpNote()->text()));
        // The chart marks the jump on both diagrams: at 600 s halfway
        // between the two speeds, and at its distance.
        const vantrel::plot::SceneObject* marks = w_.Object("SpeedJumps");
        QVERIFY(marks != nullptr);
        QCOMPARE(marks->Nodes().size(), std::size_t{2});
        QVERIFY(qAbs(marks->Nodes()[0].X - 600.0) < 1e-3);
        QVERIFY(qAbs(marks->Nodes()[0].Y - (breakSpeed + 15.0) / 2) < 1e-3);
        QVERIFY(qAbs(marks->Nodes()[1].X - breakDistance) < 1e-2);
        QVERIFY(Form().Work().SharedRun() != first);
        QCOMPARE(Form().Work().KeptRun(), first);

        // The summary and the timetable beside the kept run, as the tool
        // compares the new table with the example.
        const QString broken = w_.work->File(QStringLiteral("broken.txt"));
        Form().SaveInputs(broken);
        const ToolSummary tool = ReadToolSummary(
            Tool({QStringLiteral("--summary"), QStringLiteral("--compare"), kExample, broken}, w_.work->Path()),
            FigureCaptions());
        w_.form->PageControl1()->setCurrentWidget(w_.form->Outputs());
        QCOMPARE(tool.figures.size(), 13);
        QCOMPARE(Figures(), tool.figures);
        QCOMPARE(Figures().first().second.last(), QStringLiteral("+70.0 s"));
        // Copied, the figures are followed by the jump's note, a line of its own.
        Panel().FigureArea()->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        ChooseFromMenu(FiguresViewport(), QStringLiteral("Copy"));
        QCOMPARE(QApplication::clipboard()->text(), TabLines(tool, true) + Panel().SpeedJumpNote()->text() +
                                                        QLatin1Char('\n'));
        QCOMPARE(Stops()->model()->columnCount(), 6);
        QCOMPARE(Stops()->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Arrival difference"));
        QCOMPARE(tool.stops.size(), Stops()->model()->rowCount());
        for (int r = 0; r < Stops()->model()->rowCount(); ++r) QCOMPARE(Row(r), tool.stops[r]);

        // The kept curves, as they were, under the new ones.
        w_.ShowGraphic();
        const vantrel::plot::SceneObject* kept = w_.Object(vantrel::plot::kReferenceTimeSpeedName);
        QVERIFY(kept != nullptr);
        QCOMPARE(kept->Nodes().size(), first->CurveTime.size());
        for (std::size_t i = 0; i < first->CurveTime.size(); ++i) {
            QCOMPARE(kept->Nodes()[i].X, static_cast<float>(first->CurveTime[i]));
            QCOMPARE(kept->Nodes()[i].Y, static_cast<float>(first->CurveSpeed[i]));
        }
        QVERIFY(w_.Object(vantrel::plot::kReferenceSpaceSpeedName) != nullptr);
        // On screen, where the runs part: what the kept curves add is grey.
        w_.ZoomOn(650.0, 15.0, 0.4f);
        const vantrel::app::ViewerPicture with = Form().Graphic()->Viewer()->Snapshot();
        Click(w_.form.get(), "ButtonClearReference");
        QCoreApplication::processEvents();
        const vantrel::app::ViewerPicture without = Form().Graphic()->Viewer()->Snapshot();
        QCOMPARE(with.Bgra.size(), without.Bgra.size());
        // The pixels the reference changes on the white or the pink beneath:
        // greyed, never darker than its grey RGB (158, 158, 158) (a black or
        // coloured curve would be), and of no other hue.
        int greyed = 0, wrong = 0;
        for (std::size_t p = 0; p + 3 < with.Bgra.size(); p += 4) {
            const int b = with.Bgra[p], g = with.Bgra[p + 1], r = with.Bgra[p + 2];
            const int b0 = without.Bgra[p], g0 = without.Bgra[p + 1], r0 = without.Bgra[p + 2];
            if ((b == b0 && g == g0 && r == r0) || std::min({r0, g0, b0}) < 200) continue;
            if (g >= 150 && g < g0 && qAbs(g - b) <= 3 && r >= g && r - g <= r0 - g0 + 3) ++greyed;
            else ++wrong;
        }
        QVERIFY2(greyed > 100 && wrong == 0, qPrintable(QStringLiteral("%1 greyed, %2 not").arg(greyed).arg(wrong)));

        // "Clear reference": back to this run alone.
        QVERIFY(!Form().Work().KeptRun());
        QCOMPARE(w_.Scene().FindByName(vantrel::plot::kReferenceGroup)->ChildCount(), 0);
        QVERIFY(!Form().Graphic()->ButtonClearReference()->isEnabled());
        QCOMPARE(Stops()->model()->columnCount(), 5);
        QVERIFY(!Panel().Header(1)->isVisibleTo(&Panel()));
        QVERIFY(!Panel().FigureKept(0)->isVisibleTo(&Panel()));
    }

    // The viewer's menu offers the reference entries that apply.
    void viewerMenuKeepsAndClearsTheReference() {
        OpenExample();
        w_.ShowGraphic();
        const auto choose = [&](const QString& caption) {
            QStringList shown;
            QTimer poll;
            poll.setInterval(10);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QMenu* menu = Form().Graphic()->ViewerMenu();
                if (!menu->isVisible()) return;
                poll.stop();
                for (QAction* a : menu->actions())
                    if (!a->isSeparator()) shown << a->text();
                for (QAction* a : menu->actions())
                    if (a->text() == caption) menu->setActiveAction(a);
                if (menu->activeAction() != nullptr) QTest::keyClick(menu, Qt::Key_Return);
                else menu->close();
            });
            poll.start();
            const QPoint p(120, 90);
            w_.MovePixel(p);
            w_.PressPixel(Qt::RightButton, p);
            w_.ReleasePixel(Qt::RightButton, p);
            if (!QTest::qWaitFor([&] { return !poll.isActive() && !Form().Graphic()->ViewerMenu()->isVisible(); }))
                shown << QStringLiteral("<the menu did not open and close>");
            return shown;
        };
        const QStringList exports{QStringLiteral("Copy picture"), QStringLiteral("Export PNG…"),
                                  QStringLiteral("Export SVG…"), QStringLiteral("Export DXF…")};
        QCOMPARE(choose(QString()), exports);
        w_.Start();
        QCOMPARE(choose(QStringLiteral("Keep as reference")), (exports + QStringList{QStringLiteral("Keep as reference")}));
        QCOMPARE(Form().Work().KeptRun(), Form().Work().SharedRun());
        QCOMPARE(choose(QStringLiteral("Clear reference")),
                 (exports + QStringList{QStringLiteral("Keep as reference"), QStringLiteral("Clear reference")}));
        QVERIFY(!Form().Work().KeptRun());
        // Closed, the menu holds the picture and the exports.
        QCOMPARE(Form().Graphic()->ViewerMenu()->actions().size(), 4);
    }

    void queryOutsideTheRunSaysSoUnderThePlot_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("line");
        QTest::newRow("time after") << "." << "EditTempo" << "5000" << "5,000 s is after the end of the run (70.0 s)";
        QTest::newRow("distance after") << "." << "EditSpazio" << "1000.5"
                                        << "1,000.5 m is after the end of the run (1,000.0 m)";
        QTest::newRow("comma") << "," << "EditTempo" << "1234,5" << "1.234,5 s is after the end of the run (70,0 s)";
    }
    void queryOutsideTheRunSaysSoUnderThePlot() {
        QFETCH(QString, separator);
        QFETCH(QString, edit);
        QFETCH(QString, value);
        QFETCH(QString, line);
        w_.OpenWindow(guitest::WindowFixture::OpenOptions().WithSize(QSize(1000, 700)).WithSeparator(
            SeparatorOf(separator)));
        w_.ShowGraphic();
        // Before any run there is nothing to query.
        w_.TypeAndPress(edit.toLatin1().constData(), value);
        QCOMPARE(w_.Text("LabelOutsideRun"), QStringLiteral("There is no run to query"));
        // One section of 1000 m at 20 m/s: 70 s.
        AddRow(w_.form.get(), {"1000", "1", "1", "0", "20", "0", "0", "0", "-1", "0"});
        w_.Start();
        QCOMPARE(w_.Text("LabelOutsideRun"), QString());
        w_.TypeAndPress("EditTempo", QStringLiteral("50"));
        const QStringList fields{w_.Text("EditSpazio"), w_.Text("EditTempo"), w_.Text("StaticTextVelocita")};
        QCOMPARE(fields.first(), QStringLiteral("800"));
        w_.TypeAndPress(edit.toLatin1().constData(), value);
        QCOMPARE(w_.Text("LabelOutsideRun"), line);
        QLabel* under = Form().Graphic()->LabelOutsideRun();
        QVERIFY(under->isVisible());
        QVERIFY(under->width() >= under->sizeHint().width());
        // The other fields stay as they were.
        if (edit == QLatin1String("EditTempo")) QCOMPARE(w_.Text("EditSpazio"), fields[0]);
        else QCOMPARE(w_.Text("EditTempo"), fields[1]);
        QCOMPARE(w_.Text("StaticTextVelocita"), fields[2]);
        // The next query that finds its point clears the line.
        w_.TypeAndPress("EditSpazio", QStringLiteral("200"));
        QCOMPARE(w_.Text("EditTempo"), QStringLiteral("20"));
        QCOMPARE(w_.Text("LabelOutsideRun"), QString());
    }

    // A section whose computation reports an error ends the run: the summary
    // stays as it was (no run yet), and there is nothing to keep.
    void runWithAnErrorHasNoResult() {
        w_.OpenWindow(guitest::WindowFixture::OpenOptions().WithSize(QSize(1000, 700)));
        AddRow(w_.form.get(), {"1000", "1", "1", "0", "20", "0", "0", "0", "-1", "0"});
        AddRow(w_.form.get(), {"1000", "1", "1", "0", "0", "0", "0", "0", "-1", "0"});
        StartOnOutputs();
        // The run ends at the error, naming the section; nothing is published.
        QVERIFY(w_.dialogs.Messages().contains(QStringLiteral("Error Vlimit = 0 (T1)")));
        QCOMPARE(Form().Run()->Route.Count(), 0);
        QVERIFY(!Panel().FigureCaption(0)->isVisible());
        QCOMPARE(Stops()->model()->rowCount(), 0);
        QVERIFY(!Form().Graphic()->ButtonKeepReference()->isEnabled());
        Click(w_.form.get(), "ButtonKeepReference");
        QVERIFY(!Form().Work().KeptRun());

        // Mended, the next run sums up again.
        w_.form->PageControl1()->setCurrentWidget(w_.form->InputTable());
        ClickRow(Table(w_.form.get()), 1);
        Edit(w_.form.get(), "EditNewVlimit")->setText(QStringLiteral("20"));
        Click(w_.form.get(), "ButtonChange");
        StartOnOutputs();
        QVERIFY(!Panel().NoResultLabel()->isVisible());
        QCOMPARE(Panel().FigureCaption(0)->text(), QStringLiteral("Running time"));
        QCOMPARE(Stops()->model()->rowCount(), 3);
    }

    // The left memo is as wide as its lines in a new window of the first size.
    void leftMemoShowsItsLines() {
        OpenExample(QSize());
        QCOMPARE(Form().size(), QSize(770, 414));
        StartOnOutputs();
        auto* memo = Find<vantrel::app::MemoView>(w_.form.get(), "MemoTimeSpeed");
        QTRY_VERIFY(memo->isVisible());
        QVERIFY(memo->width() > vantrel::app::OutputsPage::kSideWidth);
        QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(Find<QWidget>(w_.form.get(), "Panel6")->width(), 185);
    }
};

QTEST_MAIN(SummaryWindowTest)
#include "tst_summary_window.moc"
