// The input table in the window: "Load inputs" through the button (the open
// dialog answered in code), the table shown with its columns fitted and
// painted, then one edit's refresh of the view.  Two files: 10,485,760 rows
// of ";" (20 MB, the smallest rows a file can hold) and a 2,000-section
// route.  Figures: load_ms (the click until the window is idle again),
// refresh_ms (the view shown again after an edit: model reset, column fit,
// selection), table_MB (the rows' own storage), view_MB (resident growth over
// the idle window with an empty table, less table_MB: what the window adds);
// and what the undo history of a second load keeps (BM_LoadAgainAndUndo).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/pages/InputTablePresenter.h"
#include "app/pages/InputTablePage.h"
#include "app/widgets/Dialogs.h"
#include "app/window/UnitPlot.h"
#include "bench/RouteGenerator.h"
#include "inputs/InputsFile.h"

namespace {

using namespace vantrel;

// Resident memory, after handing freed memory back to the system.
double ResidentMb() {
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmRSS:") == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return -1;
}

// Answers the open dialog with one file, and Yes to "Load it anyway?" (the
// rows of ";" are no sections); any other box is an error of the bench.
class OpenAnswer : public app::IDialogs {
public:
    QString file;
    QString error;
    void ShowMessage(const QString& text) override { error = text; }
    void ShowError(const QString& text) override { error = text; }
    bool AskYesNo(const QString& question) override {
        if (!question.contains(QStringLiteral("Load it anyway?"))) error = question;
        return true;
    }
    app::Answer AskYesNoCancel(const QString& question) override {
        error = question;
        return app::Answer::Cancel;
    }
    QString GetOpenFileName(const app::FileFilter&, const QString&) override { return file; }
    QString GetSaveFileName(const app::FileFilter&, const QString&) override { return {}; }
    QString GetSavePictureFileName(const app::FileFilter&, const QString&) override { return {}; }
    QString GetOpenCurveFileName(const app::FileFilter&, const QString&) override { return {}; }
    std::optional<FontSettings> ChooseFont(const FontSettings&) override { return std::nullopt; }
};

struct Fixture {
    QTemporaryDir folder;
    std::string tinyRows;
    std::string route;
    OpenAnswer dialogs;
    std::unique_ptr<app::TForm2> form;
    double idleMb = 0;

    Fixture() {
        QDir::setCurrent(folder.path());
        tinyRows = folder.filePath(QStringLiteral("tiny.txt")).toStdString();
        {
            // 1 MB of ";" lines, twenty times.
            std::ofstream out(tinyRows, std::ios::binary);
            std::string lines(std::size_t{1} << 20, ';');
            for (std::size_t i = 1; i < lines.size(); i += 2) lines[i] = '\n';
            for (int i = 0; i < 20; ++i) out << lines;
        }
        route = folder.filePath(QStringLiteral("route.txt")).toStdString();
        SaveInputs(route, TableRows(bench::GenerateRoute(2000, 1025000.0)));
        app::TForm2Options options;
        options.SettingsPath = folder.filePath(QStringLiteral("vantrel.ini"));
        options.Dialogs = &dialogs;
        form = std::make_unique<app::TForm2>(options);
        form->show();
        QCoreApplication::processEvents();
        idleMb = ResidentMb();
    }
};

// Made at the first case and gone before the application (main).
std::unique_ptr<Fixture> shared;

Fixture& Shared() {
    if (!shared) shared = std::make_unique<Fixture>();
    return *shared;
}

void BM_LoadInputs(benchmark::State& state, bool tiny) {
    Fixture& f = Shared();
    f.dialogs.file = QString::fromStdString(tiny ? f.tinyRows : f.route);
    app::InputTablePresenter& table = *f.form->TableLogic();
    double loadMs = 0;
    double refreshMs = 0;
    for (auto _ : state) {
        // Start from an empty table, as after start-up.
        table.ReplaceRows(TableRows());
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        f.form->InputTable()->ButtonLoadInputs()->click();
        f.form->repaint();
        QCoreApplication::processEvents();
        loadMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        table.Refresh(table.Model().Count() / 2);
        f.form->repaint();
        QCoreApplication::processEvents();
        refreshMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    if (!f.dialogs.error.isEmpty()) state.SkipWithError(f.dialogs.error.toStdString().c_str());
    const double tableMb = static_cast<double>(table.Model().Rows().StorageBytes()) / (1024.0 * 1024.0);
    state.counters["rows"] = table.Model().Count();
    state.counters["load_ms"] = loadMs;
    state.counters["refresh_ms"] = refreshMs;
    state.counters["table_MB"] = tableMb;
    state.counters["view_MB"] = ResidentMb() - f.idleMb - tableMb;
}

BENCHMARK_CAPTURE(BM_LoadInputs, route_2000_sections, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_LoadInputs, tiny_rows_20MB, true)->Unit(benchmark::kMillisecond)->Iterations(2);

// The undo history of loads: the file loaded, loaded again, and the second
// load undone.  history_MB is the resident growth of the second load: the
// first table, which the history keeps once, as it was (table_MB each);
// undo_ms the undo with the view shown again.  After the undo the history
// holds the second table for a redo, and the memory stays where it was
// (after_undo_MB, the growth over the first load).
void BM_LoadAgainAndUndo(benchmark::State& state) {
    Fixture& f = Shared();
    f.dialogs.file = QString::fromStdString(f.tinyRows);
    app::InputTablePresenter& table = *f.form->TableLogic();
    double historyMb = 0, afterUndoMb = 0, undoMs = 0, tableMb = 0, rows = 0;
    for (auto _ : state) {
        table.ReplaceRows(TableRows());  // no history
        QCoreApplication::processEvents();
        f.form->InputTable()->ButtonLoadInputs()->click();
        QCoreApplication::processEvents();
        const double first = ResidentMb();
        tableMb = static_cast<double>(table.Model().Rows().StorageBytes()) / (1024.0 * 1024.0);
        f.form->InputTable()->ButtonLoadInputs()->click();
        QCoreApplication::processEvents();
        historyMb = ResidentMb() - first;
        QElapsedTimer clock;
        clock.start();
        table.History().undo();
        f.form->repaint();
        QCoreApplication::processEvents();
        undoMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        afterUndoMb = ResidentMb() - first;
        rows = table.Model().Count();
    }
    if (!f.dialogs.error.isEmpty()) state.SkipWithError(f.dialogs.error.toStdString().c_str());
    table.ReplaceRows(TableRows());
    state.counters["rows"] = rows;
    state.counters["table_MB"] = tableMb;
    state.counters["history_MB"] = historyMb;
    state.counters["after_undo_MB"] = afterUndoMb;
    state.counters["undo_ms"] = undoMs;
}

BENCHMARK(BM_LoadAgainAndUndo)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shared.reset();
    return 0;
}
