// "Start" in the real window on a long route, beside vantrel-cli on the same
// route: wall time and peak memory.  Each program runs in a child process of
// its own, so that its peak is its own.
//
// The window's child loads the 2,000-section, 1,025 km route and clicks
// "Start" (step 1 m) on the "Input table" page: the run with its plot
// redraw, the memos and the .lsp files.  Then it shows the "Graphic" page
// and paints the plot once, which also starts OpenGL there.  Figures:
// start_ms (the click until the window is idle again), start_peak_MB (peak
// resident memory by then), start_vs_cli (start_ms / cli_ms); plot_ms (the
// page shown and the plot's first paint, OpenGL start included); again_ms
// and again_vs_cli ("Start" once more with the plot on screen, until it is
// painted again); peak_MB (the peak at the end); idle_MB (resident before
// the click); cli_ms and cli_peak_MB for the command-line tool.
//
// A second figure, BM_PlotMemory, tells how much memory the plot adds once
// it is shown, at about 1,000,000 and 5,000,000 samples (see there).

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <memory>
#include <string>

#include "app/pages/GraphicPage.h"
#include "app/pages/InputTablePage.h"
#include "app/pages/OptionsPage.h"
#include "app/widgets/Dialogs.h"
#include "app/widgets/GLSceneViewer.h"
#include "app/window/UnitPlot.h"
#include "bench/RouteGenerator.h"
#include "inputs/InputsFile.h"

namespace {

using namespace vantrel;

constexpr const char* kChildFlag = "--window-child";
constexpr const char* kPlotMemoryFlag = "--plot-memory-child";

// Resident-set figures of this process from /proc, in kB.
long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, length, key) == 0) return std::strtol(line.c_str() + length + 1, nullptr, 10);
    return -1;
}

// Resets the process's peak resident size (VmHWM) to its resident size now;
// false when the kernel does not let it.
bool ResetPeak() {
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    refs.flush();
    return static_cast<bool>(refs);
}

// Memory in use from malloc (the program's and its libraries' data, the
// software OpenGL driver's buffers among them), in kB.
long HeapInUseKb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

// Answers every box without showing it; counts what would have shown.
class QuietDialogs : public app::IDialogs {
public:
    void ShowMessage(const QString&) override { ++shown; }
    void ShowError(const QString&) override { ++shown; }
    bool AskYesNo(const QString&) override {
        ++shown;
        return true;
    }
    app::Answer AskYesNoCancel(const QString&) override {
        ++shown;
        return app::Answer::Yes;
    }
    QString GetOpenFileName(const app::FileFilter&, const QString&) override { return {}; }
    QString GetSaveFileName(const app::FileFilter&, const QString&) override { return {}; }
    QString GetSavePictureFileName(const app::FileFilter&, const QString&) override { return {}; }
    QString GetOpenCurveFileName(const app::FileFilter&, const QString&) override { return {}; }
    std::optional<FontSettings> ChooseFont(const FontSettings&) override { return std::nullopt; }
    int shown = 0;
};

// A window working in `folder` (its settings there too) with `route` loaded.
std::unique_ptr<app::TForm2> OpenWindow(const std::string& folder, const std::string& route, QuietDialogs& dialogs) {
    QDir::setCurrent(QString::fromStdString(folder));
    app::TForm2Options options;
    options.SettingsPath = QString::fromStdString(folder + "/vantrel.ini");
    options.Dialogs = &dialogs;
    auto form = std::make_unique<app::TForm2>(options);
    form->LoadInputs(QString::fromStdString(route));
    return form;
}

// The window's side: prints "key=value" lines on stdout.
int RunWindowChild(int argc, char** argv, const std::string& route, const std::string& folder) {
    QApplication application(argc, argv);
    QuietDialogs dialogs;
    const std::unique_ptr<app::TForm2> window = OpenWindow(folder, route, dialogs);
    app::TForm2& form = *window;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 2;
    QCoreApplication::processEvents();
    const long idleKb = StatusKb("VmRSS:");

    QElapsedTimer clock;
    clock.start();
    form.InputTable()->ButtonStart()->click();
    QCoreApplication::processEvents();
    const qint64 startNs = clock.nsecsElapsed();
    const long startPeakKb = StatusKb("VmHWM:");
    // The plot once the run has drawn it: the page shown and painted.
    form.PageControl1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    form.Graphic()->Viewer()->RepaintNow();
    QCoreApplication::processEvents();
    const qint64 totalNs = clock.nsecsElapsed();
    // The first run's peak with its plot on screen.
    const long shownPeakKb = StatusKb("VmHWM:");
    // "Start" again now that the plot exists and is on screen: the run, the
    // plot's redraw and its upload and paint.  Its peak on its own: the
    // high-water mark is reset first (Linux's clear_refs "5").
    const long beforeAgainKb = StatusKb("VmRSS:");
    const bool peakReset = ResetPeak();
    clock.restart();
    form.InputTable()->ButtonStart()->click();
    QCoreApplication::processEvents();
    form.Graphic()->Viewer()->RepaintNow();
    QCoreApplication::processEvents();
    const qint64 againNs = clock.nsecsElapsed();
    const long againPeakKb = peakReset ? StatusKb("VmHWM:") : -1;

    std::printf("start_ms=%.1f\nplot_ms=%.1f\nagain_ms=%.1f\nidle_kb=%ld\nstart_peak_kb=%ld\npeak_kb=%ld\nboxes=%d\n"
                "sections=%d\nbefore_again_kb=%ld\nagain_peak_kb=%ld\nshown_peak_kb=%ld\n",
                static_cast<double>(startNs) / 1e6, static_cast<double>(totalNs - startNs) / 1e6,
                static_cast<double>(againNs) / 1e6, idleKb,
                startPeakKb, StatusKb("VmHWM:"), dialogs.shown, form.Run() ? static_cast<int>(form.Run()->Route.Count()) : -1,
                beforeAgainKb, againPeakKb, shownPeakKb);
    std::fflush(stdout);
    // The window is not closed: closing writes the settings and the table,
    // which is not part of the figures.
    std::_Exit(0);
}

// The plot's memory: "Start" at `step` with the "Graphic" page not shown,
// then the page shown and painted.  Resident and peak memory at both points.
// `whole` makes the renderer send the whole scene once (every node of the
// long curves as vertices, kept in the program too, and every text's quads),
// as it did before it sent each view what it draws.
int RunPlotMemoryChild(int argc, char** argv, const std::string& route, const std::string& folder,
                       const std::string& step, bool whole) {
    QApplication application(argc, argv);
    QuietDialogs dialogs;
    const std::unique_ptr<app::TForm2> window = OpenWindow(folder, route, dialogs);
    app::TForm2& form = *window;
    form.Options()->EditGeneralStep()->setText(QString::fromStdString(step));
    form.Graphic()->Viewer()->Renderer().SetWholeUpload(whole);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 2;
    QCoreApplication::processEvents();
    form.InputTable()->ButtonStart()->click();
    QCoreApplication::processEvents();
    const long hiddenKb = StatusKb("VmRSS:");
    const long hiddenAnonKb = StatusKb("RssAnon:");
    const long hiddenHeapKb = HeapInUseKb();
    const long hiddenPeakKb = StatusKb("VmHWM:");
    form.PageControl1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    form.Graphic()->Viewer()->RepaintNow();
    QCoreApplication::processEvents();
    std::printf("hidden_kb=%ld\nhidden_anon_kb=%ld\nhidden_heap_kb=%ld\nhidden_peak_kb=%ld\nshown_kb=%ld\n"
                "shown_anon_kb=%ld\nshown_heap_kb=%ld\nshown_peak_kb=%ld\nsamples=%zu\nboxes=%d\n",
                hiddenKb, hiddenAnonKb, hiddenHeapKb, hiddenPeakKb, StatusKb("VmRSS:"), StatusKb("RssAnon:"),
                HeapInUseKb(), StatusKb("VmHWM:"),
                form.Run() ? form.Run()->Samples()->Space.size() : std::size_t{0}, dialogs.shown);
    std::fflush(stdout);
    std::_Exit(0);
}

struct ChildResult {
    double wallMs = 0;
    long maxRssKb = 0;
    int status = -1;
    std::string output;
};

ChildResult RunChild(const std::vector<std::string>& args) {
    int pipeFds[2];
    ChildResult result;
    if (pipe(pipeFds) != 0) return result;
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    result.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    result.maxRssKb = usage.ru_maxrss;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::map<std::string, double> ParseFigures(const std::string& output) {
    std::map<std::string, double> figures;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const auto eq = line.find('=');
        if (eq != std::string::npos) figures[line.substr(0, eq)] = std::strtod(line.c_str() + eq + 1, nullptr);
    }
    return figures;
}

void BM_WindowStart_2000Sections_1025km(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("vantrel-bench-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "window");
    std::filesystem::create_directories(dir / "cli");
    const std::string route = (dir / "route.txt").string();
    SaveInputs(route, bench::GenerateRoute(2000, 1.025e6));
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (auto _ : state) {
        const ChildResult window = RunChild({self, kChildFlag, route, (dir / "window").string()});
        const ChildResult cli = RunChild({VANTREL_CLI_PATH, "--decimal-separator", ".", "--out",
                                          (dir / "cli").string(), route});
        auto figures = ParseFigures(window.output);
        // The generated route's profile jumps in speed at some boundaries (its
        // signals seen late): the tool says so and ends with status 1, a
        // complete run all the same.
        if (window.status != 0 || cli.status > 1 || figures.count("start_ms") == 0) {
            state.SkipWithError("a child process failed");
            break;
        }
        state.SetIterationTime(figures["start_ms"] / 1000.0);
        state.counters["start_ms"] = figures["start_ms"];
        state.counters["start_peak_MB"] = figures["start_peak_kb"] / 1024.0;
        state.counters["start_vs_cli"] = figures["start_ms"] / cli.wallMs;
        state.counters["plot_ms"] = figures["plot_ms"];
        state.counters["again_ms"] = figures["again_ms"];
        state.counters["again_vs_cli"] = figures["again_ms"] / cli.wallMs;
        state.counters["idle_MB"] = figures["idle_kb"] / 1024.0;
        state.counters["peak_MB"] = figures["peak_kb"] / 1024.0;
        // The second "Start", with the first run on screen, beside the first's
        // peak with its plot shown (first_peak_MB): within 1.3 times it.
        if (figures["again_peak_kb"] > 0) {
            state.counters["again_peak_MB"] = figures["again_peak_kb"] / 1024.0;
            state.counters["again_vs_first_peak"] = figures["again_peak_kb"] / figures["shown_peak_kb"];
        }
        state.counters["before_again_MB"] = figures["before_again_kb"] / 1024.0;
        state.counters["first_peak_MB"] = figures["shown_peak_kb"] / 1024.0;
        state.counters["boxes"] = figures["boxes"];
        state.counters["cli_ms"] = cli.wallMs;
        state.counters["cli_peak_MB"] = static_cast<double>(cli.maxRssKb) / 1024.0;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WindowStart_2000Sections_1025km)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// The memory the plot adds once shown, on the same route sampled every 1 m
// (about 1,000,000 samples) and every 0.2 m (about 5,000,000): the memory
// after "Start" with the "Graphic" page not shown yet, then with the plot
// shown and painted, and shown / hidden.  Two measures: allocated (what is
// in use from malloc: the program's data and its libraries', the software
// OpenGL driver's buffers among them; no code, thread stacks or window
// pictures) and resident (the process's pages in memory; under the software
// OpenGL driver its code alone is some 60 MB, which the plot's first paint
// maps in).  "new" is the window as it draws, each view sent what it draws;
// "old" the renderer sending the whole scene once, every node of the long
// curves as vertices, kept in the program too, and every text's quads.
// Counters: alloc_new / alloc_old and rss_new / rss_old the ratios;
// alloc_hidden_MB, alloc_shown_MB, rss_hidden_MB, rss_shown_MB the new
// figures; peak_MB the peak at the end.  The software OpenGL driver keeps
// about 6.5 MB more of its own in some runs than in others (what its
// rasteriser's threads have binned): the new figures are of the larger of
// three runs, alloc_new_min the smallest ratio.
void BM_PlotMemory_2000Sections_1025km(benchmark::State& state) {
    const std::string step = state.range(0) == 5 ? "0.2" : "1";
    const auto dir =
        std::filesystem::temp_directory_path() / ("vantrel-bench-plot-memory-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string route = (dir / "route.txt").string();
    SaveInputs(route, bench::GenerateRoute(2000, 1.025e6));
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const auto measure = [&](const char* mode) {
        const auto folder = dir / mode;
        std::filesystem::create_directories(folder);
        const ChildResult child = RunChild({self, kPlotMemoryFlag, route, folder.string(), step, mode});
        auto figures = ParseFigures(child.output);
        figures["wall_ms"] = child.wallMs;
        return figures;
    };
    for (auto _ : state) {
        auto after = measure("per-view");
        double lowest = after["shown_heap_kb"] / std::max(1.0, after["hidden_heap_kb"]);
        for (int run = 1; run < 3; ++run) {
            auto again = measure("per-view");
            const double ratio = again["shown_heap_kb"] / std::max(1.0, again["hidden_heap_kb"]);
            if (again.count("shown_kb") == 0) continue;
            if (ratio > after["shown_heap_kb"] / std::max(1.0, after["hidden_heap_kb"])) std::swap(after, again);
            lowest = std::min(lowest, ratio);
        }
        auto before = measure("whole");
        if (after.count("shown_kb") == 0 || before.count("shown_kb") == 0 || after["hidden_kb"] <= 0 ||
            before["hidden_kb"] <= 0 || after["hidden_heap_kb"] <= 0 || before["hidden_heap_kb"] <= 0) {
            state.SkipWithError("a child process failed");
            break;
        }
        state.SetIterationTime(after["wall_ms"] / 1000.0);  // the whole child: start, run, plot
        state.counters["samples"] = after["samples"];
        state.counters["alloc_new"] = after["shown_heap_kb"] / after["hidden_heap_kb"];
        state.counters["alloc_new_min"] = lowest;
        state.counters["alloc_old"] = before["shown_heap_kb"] / before["hidden_heap_kb"];
        state.counters["rss_new"] = after["shown_kb"] / after["hidden_kb"];
        state.counters["rss_old"] = before["shown_kb"] / before["hidden_kb"];
        state.counters["alloc_hidden_MB"] = after["hidden_heap_kb"] / 1024.0;
        state.counters["alloc_shown_MB"] = after["shown_heap_kb"] / 1024.0;
        state.counters["rss_hidden_MB"] = after["hidden_kb"] / 1024.0;
        state.counters["rss_shown_MB"] = after["shown_kb"] / 1024.0;
        state.counters["peak_MB"] = after["shown_peak_kb"] / 1024.0;
    }
    std::filesystem::remove_all(dir);
}
// The argument: millions of samples (1: step 1 m, 5: step 0.2 m).
BENCHMARK(BM_PlotMemory_2000Sections_1025km)->Arg(1)->Arg(5)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    vantrel::app::KeepFrameMemory();  // as the program does
    if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0) return RunWindowChild(1, argv, argv[2], argv[3]);
    if (argc == 6 && std::strcmp(argv[1], kPlotMemoryFlag) == 0)
        return RunPlotMemoryChild(1, argv, argv[2], argv[3], argv[4], std::strcmp(argv[5], "whole") == 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
