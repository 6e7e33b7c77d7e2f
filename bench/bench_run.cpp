// Speed and memory of a whole run on long routes, and the cost of the
// number formatting that dominates the exports.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/FormatBaseline.h"
#include "bench/RouteGenerator.h"
#include "inputs/InputsFile.h"
#include "numtext/NumberText.h"
#include "bench/ToolBaseline.h"
#include "run/LispExport.h"
#include "run/Run.h"
#include "run/RunOutputs.h"
#include "run/RunSteps.h"

namespace {

using namespace vantrel;

class Quiet : public IMessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

std::filesystem::path BenchDir() {
    auto dir = std::filesystem::temp_directory_path() / ("vantrel-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Profile, curve, sampled table at 1 m and both AutoLISP files:
// 2,000 sections over 1,000 km, 1,000,001 samples.
void BM_WholeRun_2000Sections_1000km(benchmark::State& state) {
    const TableRows rows = bench::GenerateRoute(2000, 1e6);
    const auto dir = BenchDir();
    Quiet quiet;
    for (auto _ : state) {
        RunOptions options;
        const std::shared_ptr<const vantrel::Run> run = BuildRun(rows, options, quiet);
        WriteRunLispFiles(*run, dir.string(), '.');
        state.counters["samples"] = static_cast<double>(run->SampleSpace.size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WholeRun_2000Sections_1000km)->Unit(benchmark::kMillisecond)->Iterations(3);

// The steps of that run one by one.
void BM_RunSteps_2000Sections_1000km(benchmark::State& state) {
    const TableRows rows = bench::GenerateRoute(2000, 1e6);
    const auto dir = BenchDir();
    Quiet quiet;
    using Clock = std::chrono::steady_clock;
    double profile = 0, curve = 0, table = 0, files = 0;
    for (auto _ : state) {
        // The run's own steps, one by one.
        auto route = std::make_shared<vantrel::Run::RoutePart>();
        auto points = std::make_shared<vantrel::Run::CurvePart>();
        auto samples = std::make_shared<vantrel::Run::SamplePart>();
        auto t0 = Clock::now();
        BuildRouteFromRows(route->Route, route->BuiltFromTable, route->ProfileComplete, rows, '.', quiet);
        auto t1 = Clock::now();
        BuildCurveArraysOf(route->Route, points->Time, points->Speed, points->Space);
        auto t2 = Clock::now();
        BuildSampleTableOf(route->Route, "1", '.', quiet, SampleLookup::Sweep, samples->Space, samples->Speed,
                           samples->Time);
        auto t3 = Clock::now();
        const vantrel::Run run(route, points, samples);
        WriteRunLispFiles(run, dir.string(), '.');
        auto t4 = Clock::now();
        profile += std::chrono::duration<double, std::milli>(t1 - t0).count();
        curve += std::chrono::duration<double, std::milli>(t2 - t1).count();
        table += std::chrono::duration<double, std::milli>(t3 - t2).count();
        files += std::chrono::duration<double, std::milli>(t4 - t3).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["profile_ms"] = profile / n;
    state.counters["curve_ms"] = curve / n;
    state.counters["table_ms"] = table / n;
    state.counters["files_ms"] = files / n;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RunSteps_2000Sections_1000km)->Unit(benchmark::kMillisecond)->Iterations(2);

// The sampled table sweeping the sections against asking from the first
// section for every sample, on 500 sections over 250 km.
void BM_SampleTable_SweepVersusPlainScan_500Sections(benchmark::State& state) {
    const auto rows = bench::GenerateRoute(500, 2.5e5);
    Quiet quiet;
    Ttratte route;
    std::optional<std::uint64_t> built;
    bool complete = false;
    BuildRouteFromRows(route, built, complete, rows, '.', quiet);
    std::vector<long double> space, speed, time;
    using Clock = std::chrono::steady_clock;
    double sweep = 0, plain = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        BuildSampleTableOf(route, "1", '.', quiet, SampleLookup::Sweep, space, speed, time);
        auto t1 = Clock::now();
        BuildSampleTableOf(route, "1", '.', quiet, SampleLookup::PlainScan, space, speed, time);
        auto t2 = Clock::now();
        sweep += std::chrono::duration<double, std::milli>(t1 - t0).count();
        plain += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["sweep_ms"] = sweep / n;
    state.counters["plain_scan_ms"] = plain / n;
    state.counters["plain_over_sweep"] = plain / sweep;
}
BENCHMARK(BM_SampleTable_SweepVersusPlainScan_500Sections)->Unit(benchmark::kMillisecond)->Iterations(2);

// The sampled table at 1 m of 10,000 sections over 1,000 km, as generated and
// with one section in the middle braking at a positive deceleration, which
// makes its S2 lie beyond its S3 so the distances run backwards there.  The
// ratio of the two times is the figure to watch.
void BM_SampleTable_BackwardsRouteVersusNormal_10000Sections(benchmark::State& state) {
    const auto rows = bench::GenerateRoute(10000, 1e6);
    auto backwardsRows = rows;
    backwardsRows[5000].Cells[2] = "0.6";  // Deceleration
    backwardsRows[5000].Cells[5] = "3";    // Vexit, so the section brakes
    Quiet quiet;
    RunOptions untabled;
    untabled.SampleTable = false;
    const std::shared_ptr<const vantrel::Run> normal = BuildRun(rows, untabled, quiet);
    const std::shared_ptr<const vantrel::Run> backwards = BuildRun(backwardsRows, untabled, quiet);
    const Ttratta& turned = backwards->Route[5000];
    std::vector<long double> space, speed, time;
    if (!(turned.S2 > turned.S3)) {
        state.SkipWithError("the altered section does not run backwards");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double normalMs = 0, backwardsMs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        BuildSampleTableOf(normal->Route, "1", '.', quiet, SampleLookup::Sweep, space, speed, time);
        auto t1 = Clock::now();
        BuildSampleTableOf(backwards->Route, "1", '.', quiet, SampleLookup::Sweep, space, speed, time);
        auto t2 = Clock::now();
        normalMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        backwardsMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["normal_ms"] = normalMs / n;
    state.counters["backwards_ms"] = backwardsMs / n;
    state.counters["backwards_over_normal"] = backwardsMs / normalMs;
    state.counters["backwards_m"] = static_cast<double>(turned.S2 - turned.S3);
    state.counters["samples"] = static_cast<double>(space.size());
}
BENCHMARK(BM_SampleTable_BackwardsRouteVersusNormal_10000Sections)->Unit(benchmark::kMillisecond)->Iterations(3);

// A program run in a child process: its exit status, CPU time and peak
// resident memory.
struct ChildRun {
    int status = -1;
    double cpuMs = 0, peakMB = 0;
};

constexpr const char* kMeasureFlag = "--measure-child";

// Runs args[0] with its arguments and waits for it.
ChildRun RunAndWait(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    ChildRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.cpuMs = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
    run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

// A child forked from a large process starts out with that process's pages
// and its peak counts them.  So the program runs as the child of a fresh,
// small process (this program started again with kMeasureFlag), which reports
// the figures on its standard output.
ChildRun RunChild(const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return {};
    std::vector<std::string> relay = {std::filesystem::read_symlink("/proc/self/exe").string(), kMeasureFlag};
    relay.insert(relay.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (const std::string& a : relay) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ChildRun run;
    if (std::sscanf(text.c_str(), "%d %lf %lf", &run.status, &run.cpuMs, &run.peakMB) != 3) run.status = -1;
    return run;
}

// The relay of RunChild: runs argv[2] with the rest and prints its figures.
int MeasureChild(int argc, char** argv) {
    const ChildRun run = RunAndWait(std::vector<std::string>(argv + 2, argv + argc));
    std::printf("%d %.3f %.3f\n", run.status, run.cpuMs, run.peakMB);
    return 0;
}

// Peak resident memory of vantrel-cli on the 2,000-section route at a step
// of 1 m (1.01M samples) and of 0.101 m (9.91M samples), writing the two
// .lsp files; at 1 m also with every file the rows stream to (--tables,
// --csv, --dxf).  Before the rows were streamed: 52 MB at 1M samples,
// 464 MB at 9.9M.
void BM_CliPeakMemory_2000Sections_1000km(benchmark::State& state) {
    const auto dir = BenchDir();
    const std::string table = (dir / "route.txt").string();
    SaveInputs(table, bench::GenerateRoute(2000, 1e6));
    const std::string out = dir.string();
    for (auto _ : state) {
        const std::vector<std::string> base = {VANTREL_CLI_PATH, "--decimal-separator", ".", "--out", out};
        auto with = [&](std::vector<std::string> extra) {
            std::vector<std::string> args = base;
            args.insert(args.end(), extra.begin(), extra.end());
            args.push_back(table);
            return RunChild(args);
        };
        const ChildRun oneM = with({});
        const ChildRun tenM = with({"--step", "0.101"});
        const ChildRun all = with({"--tables", "--csv", out + "/csv", "--dxf", out + "/route.dxf"});
        state.counters["peak_MB"] = oneM.peakMB;
        state.counters["peak_MB_9.9M"] = tenM.peakMB;
        state.counters["peak_MB_all_files"] = all.peakMB;
        state.counters["exit_status"] = std::max({oneM.status, tenM.status, all.status});
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CliPeakMemory_2000Sections_1000km)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr const char* kRunChildFlag = "--run-to-files-child";

// The child of the benchmark below: the run to files of vantrel-cli (the
// two .lsp files) with the rows streamed or tabled.
int RunToFilesChild(const std::string& samples, const std::string& route, const std::string& step,
                    const std::string& dir) {
    TableRows rows;
    if (!LoadInputs(route, rows)) return 3;
    RunOptions options;
    options.Step = step;
    options.KeepSamples = samples == "table";
    Quiet quiet;
    const std::shared_ptr<const vantrel::Run> run = BuildRun(rows, options, quiet);
    if (!run->Complete()) return 4;
    WriteRunLispFiles(*run, dir, '.');
    return 0;
}

// The command-line tool's run on the 2,000-section route as it was before
// (the sample table built, then every file written from it: the window's
// way) beside the streamed one, each in a child process of its own, at 1 m
// (1.01M samples) and 0.101 m (9.91M samples): CPU time and peak memory of
// each, and stream over table (the goal: CPU 0.55 or less at 1M samples,
// memory under 20 MB at both).  The formatter is the same in both.
void BM_RunToFiles_TableVersusStream_2000Sections_1000km(benchmark::State& state) {
    const auto dir = BenchDir();
    const std::string route = (dir / "route.txt").string();
    SaveInputs(route, bench::GenerateRoute(2000, 1e6));
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    auto child = [&](const char* samples, const char* step) {
        return RunChild({self, kRunChildFlag, samples, route, step, dir.string()});
    };
    ChildRun table1{-1, 1e300, 0}, stream1{-1, 1e300, 0};
    int status = 0;
    for (auto _ : state) {
        // The fastest of the rounds, taken in turn.
        for (int round = 0; round < 2; ++round) {
            const ChildRun t = child("table", "1"), s = child("stream", "1");
            status = std::max({status, t.status, s.status});
            if (t.cpuMs < table1.cpuMs) table1 = t;
            if (s.cpuMs < stream1.cpuMs) stream1 = s;
        }
        const ChildRun table10 = child("table", "0.101"), stream10 = child("stream", "0.101");
        status = std::max({status, table10.status, stream10.status});
        state.counters["table_cpu_ms"] = table1.cpuMs;
        state.counters["stream_cpu_ms"] = stream1.cpuMs;
        state.counters["stream_over_table_cpu"] = stream1.cpuMs / table1.cpuMs;
        state.counters["table_peak_MB"] = table1.peakMB;
        state.counters["stream_peak_MB"] = stream1.peakMB;
        state.counters["table_cpu_ms_9.9M"] = table10.cpuMs;
        state.counters["stream_cpu_ms_9.9M"] = stream10.cpuMs;
        state.counters["table_peak_MB_9.9M"] = table10.peakMB;
        state.counters["stream_peak_MB_9.9M"] = stream10.peakMB;
    }
    state.counters["exit_status"] = status;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RunToFiles_TableVersusStream_2000Sections_1000km)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr const char* kToolBeforeFlag = "--tool-before-child";

// The child of the benchmark below: the tool's run with all its outputs as
// it was before (bench/ToolBaseline.cpp), with or without the picture.
int ToolBeforeChild(const std::string& route, const std::string& out, bool svg) {
    TableRows rows;
    if (!LoadInputs(route, rows)) return 3;
    bench::baseline::ToolOutputs outputs;
    outputs.Directory = out;
    outputs.CsvDirectory = out + "/csv";
    outputs.DxfFile = out + "/route.dxf";
    if (svg) outputs.SvgFile = out + "/route.svg";
    std::filesystem::create_directories(outputs.CsvDirectory);
    return bench::baseline::WriteAllOutputs(rows, outputs) ? 0 : 4;
}

// vantrel-cli with every output (--tables, --csv, --dxf, with and without
// --svg) on the 2,000-section, 1,000 km route at 1 m (1.01M samples) beside
// the same run as the tool ran it before the run was one function and its
// files one writer (the drawing's extents from a second sweep, its numbers
// formatted apart; a frozen copy in bench/ToolBaseline.cpp), each in a child
// process of its own: CPU time, the fastest of three rounds taken in turn,
// and now over before (the goal: 0.7 or less).  The files are the same.
void BM_ToolAllOutputs_NowVersusBefore_2000Sections_1m(benchmark::State& state) {
    const auto dir = BenchDir();
    const std::string route = (dir / "route.txt").string();
    SaveInputs(route, bench::GenerateRoute(2000, 1e6));
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string before = (dir / "before").string(), now = (dir / "now").string();
    std::filesystem::create_directories(before);
    std::filesystem::create_directories(now);
    auto beforeRun = [&](bool svg) { return RunChild({self, kToolBeforeFlag, route, before, svg ? "svg" : "-"}); };
    auto nowRun = [&](bool svg) {
        std::vector<std::string> args = {VANTREL_CLI_PATH, "--decimal-separator", ".", "--out", now, "--tables",
                                         "--csv", now + "/csv", "--dxf", now + "/route.dxf"};
        if (svg) {
            args.push_back("--svg");
            args.push_back(now + "/route.svg");
        }
        args.push_back(route);
        return RunChild(args);
    };
    double best[2][2] = {{1e300, 1e300}, {1e300, 1e300}};  // [svg][now]
    int status = 0;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round)
            for (int svg = 0; svg < 2; ++svg) {
                const ChildRun b = beforeRun(svg != 0), n = nowRun(svg != 0);
                status = std::max({status, b.status, n.status});
                best[svg][0] = std::min(best[svg][0], b.cpuMs);
                best[svg][1] = std::min(best[svg][1], n.cpuMs);
            }
    }
    state.counters["before_cpu_ms"] = best[0][0];
    state.counters["now_cpu_ms"] = best[0][1];
    state.counters["now_over_before"] = best[0][1] / best[0][0];
    state.counters["before_cpu_ms_svg"] = best[1][0];
    state.counters["now_cpu_ms_svg"] = best[1][1];
    state.counters["now_over_before_svg"] = best[1][1] / best[1][0];
    state.counters["exit_status"] = status;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ToolAllOutputs_NowVersusBefore_2000Sections_1m)->Unit(benchmark::kMillisecond)->Iterations(1);

// Sections so short that their limits of a few hundred m/s come down to about
// 2 m/s in 0.001 steps, half a million per solve: the computation as it runs
// against stepping one by one (5 of the 100 sections), and the same section
// under absurd limits and under a deceleration of +inf, which no run of
// steps can be shown for and so spends the whole work allowed for a solve.
void BM_LimitLowering_ShortSectionsAtFewHundredMetresPerSecond(benchmark::State& state) {
    Quiet quiet;
    auto addShort = [](Ttratte& route, long double limit, long double dec) {
        route.AddSection(0.05L, limit, 3, 2, 0.8L, dec, 0, 0, -1, 0);
    };
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    double fast = 0, literal = 0, absurd = 0, exhausted = 0;
    for (auto _ : state) {
        Ttratte route, few;
        for (int i = 0; i < 100; ++i) addShort(route, 300 + 2.5L * i, -0.06L);
        for (int i = 0; i < 5; ++i) addShort(few, 300 + 2.5L * i, -0.06L);
        auto t0 = Clock::now();
        route.ComputeProfile(quiet);
        auto t1 = Clock::now();
        ProfileOptions oneByOne;
        oneByOne.literalSteps = true;
        few.ComputeProfile(quiet, oneByOne);
        auto t2 = Clock::now();
        for (long double limit : {1e12L, 1e30L, 1e300L}) {
            Ttratte one;
            addShort(one, limit, -0.06L);
            auto a = Clock::now();
            one.ComputeProfile(quiet);
            absurd = std::max(absurd, ms(a, Clock::now()));
        }
        Ttratte hopeless;
        addShort(hopeless, 1e12L, INFINITY);
        auto t3 = Clock::now();
        hopeless.ComputeProfile(quiet);
        exhausted += ms(t3, Clock::now());
        fast += ms(t0, t1);
        literal += ms(t1, t2);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["fast_100_ms"] = fast / n;
    state.counters["literal_5_ms"] = literal / n;
    state.counters["literal_over_fast_per_section"] = (literal / 5) / (fast / 100);
    state.counters["absurd_limit_max_ms"] = absurd;
    state.counters["work_exhausted_ms"] = exhausted / n;
}
BENCHMARK(BM_LimitLowering_ShortSectionsAtFewHundredMetresPerSecond)->Unit(benchmark::kMillisecond)->Iterations(2);

// 50,000 sections of about 1 m (the bench route's shape, 50 km long) at a step
// of 1 m beside routes of the same output size (250,001 rows of the table):
// 50,000 sections of about 500 m (the bench route's length of section) at a
// step of 500 m, and the bench route's 2,000 sections over 242 km at 1 m.
// The whole run to the .lsp files (BuildRun and WriteRunFiles, streamed) of each, and of the
// short route without the cheap bound of the limit lowering (before), in
// thread CPU time, the fastest of three; short_over_normal is the goal (3 or
// less).  profile_us_per_section: the profile computation alone.
void BM_ShortSections_50000x1m_VersusNormalRoutes(benchmark::State& state) {
    struct Route {
        TableRows rows;
        std::string step;
    };
    const Route shortRoute{bench::GenerateRoute(50000, 5e4), "1"};
    const Route normal{bench::GenerateRoute(50000, 2.5e7), "500"};
    const Route normal2000{bench::GenerateRoute(2000, 2.42e5), "1"};
    const auto dir = BenchDir();
    Quiet quiet;
    auto cpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    auto run = [&](const Route& r, bool cheapBound) {
        RunOptions options;
        options.Step = r.step;
        options.KeepSamples = false;
        options.Profile.cheapBound = cheapBound;
        const double t0 = cpuMs();
        const std::shared_ptr<const vantrel::Run> built = BuildRun(r.rows, options, quiet);
        if (built->Complete()) WriteRunLispFiles(*built, dir.string(), '.');
        return cpuMs() - t0;
    };
    auto profileUs = [&](const Route& r, bool cheapBound) {
        RunOptions untabled;
        untabled.SampleTable = false;
        Ttratte route = BuildRun(r.rows, untabled, quiet)->Route;
        ProfileOptions options;
        options.cheapBound = cheapBound;
        const double t0 = cpuMs();
        route.ComputeProfile(quiet, options);
        return (cpuMs() - t0) * 1e3 / route.Count();
    };
    double best[4] = {1e300, 1e300, 1e300, 1e300};
    double prof[3] = {1e300, 1e300, 1e300};
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            best[0] = std::min(best[0], run(shortRoute, true));
            best[1] = std::min(best[1], run(normal, true));
            best[2] = std::min(best[2], run(normal2000, true));
            prof[0] = std::min(prof[0], profileUs(shortRoute, true));
            prof[1] = std::min(prof[1], profileUs(normal, true));
        }
        best[3] = run(shortRoute, false);
        prof[2] = profileUs(shortRoute, false);
    }
    state.counters["short_ms"] = best[0];
    state.counters["normal_ms"] = best[1];
    state.counters["short_over_normal"] = best[0] / best[1];
    state.counters["normal2000_ms"] = best[2];
    state.counters["short_over_normal2000"] = best[0] / best[2];
    state.counters["before_short_ms"] = best[3];
    state.counters["before_short_over_normal"] = best[3] / best[1];
    state.counters["short_profile_us_per_section"] = prof[0];
    state.counters["normal_profile_us_per_section"] = prof[1];
    state.counters["before_short_profile_us_per_section"] = prof[2];
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ShortSections_50000x1m_VersusNormalRoutes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Values like those of a run's tables: distances, speeds and times with
// fractions, and whole distances (a step of 1 m).
std::vector<long double> FormatValues(bool whole) {
    std::vector<long double> values;
    for (int i = 0; i < 4096; ++i)
        values.push_back(whole ? static_cast<long double>(i) * 37
                               : sqrtl(static_cast<long double>(i) * 977.0L) + i * 0.001L);
    return values;
}

// One value in the 15-digit general format, as the exports write it.
void BM_FormatGeneral15_PerValue(benchmark::State& state) {
    const std::vector<long double> values = FormatValues(false);
    std::string out;
    std::size_t i = 0;
    for (auto _ : state) {
        out.clear();
        numtext::AppendGeneral15(out, values[i++ & 4095]);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_FormatGeneral15_PerValue);

// The same in the 18-digit format of the section readouts.
void BM_FormatGeneral18_PerValue(benchmark::State& state) {
    const std::vector<long double> values = FormatValues(false);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(numtext::FormatGeneral(values[i++ & 4095], 18, '.'));
}
BENCHMARK(BM_FormatGeneral18_PerValue);

// Before and after the digits came from the value's bits, side by side in
// rounds taken in turn: ns per value (the fastest round of each, thread CPU
// time) in both formats, on values with fractions and on whole ones, and
// after_over_before for each (the goal: 0.5 or less).
void BM_FormatGeneral_BeforeVersusAfter_PerValue(benchmark::State& state) {
    const std::vector<long double> fractions = FormatValues(false), whole = FormatValues(true);
    auto cpuNs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
    };
    constexpr int kPasses = 40;
    auto perValue = [&](const std::vector<long double>& values, auto&& format) {
        const double t0 = cpuNs();
        for (int pass = 0; pass < kPasses; ++pass)
            for (const long double& v : values) format(v);
        return (cpuNs() - t0) / (kPasses * static_cast<double>(values.size()));
    };
    std::string out;
    auto before15 = [&](long double v) {
        out.clear();
        bench::baseline::AppendGeneral15(out, v);
        benchmark::DoNotOptimize(out.data());
    };
    auto after15 = [&](const long double& v) {
        out.clear();
        numtext::AppendGeneral15(out, v);
        benchmark::DoNotOptimize(out.data());
    };
    auto before18 = [](long double v) { benchmark::DoNotOptimize(bench::baseline::FormatGeneral(v, 18, '.')); };
    auto after18 = [](long double v) { benchmark::DoNotOptimize(numtext::FormatGeneral(v, 18, '.')); };
    double best[6];
    std::fill(best, best + 6, 1e300);
    auto take = [](double& b, double t) { b = std::min(b, t); };
    for (auto _ : state) {
        take(best[0], perValue(fractions, before15));
        take(best[1], perValue(fractions, after15));
        take(best[2], perValue(whole, before15));
        take(best[3], perValue(whole, after15));
        take(best[4], perValue(fractions, before18));
        take(best[5], perValue(fractions, after18));
    }
    const char* names[3] = {"15", "15_whole", "18"};
    for (int f = 0; f < 3; ++f) {
        const std::string name = names[f];
        state.counters["before" + name + "_ns"] = best[2 * f];
        state.counters["after" + name + "_ns"] = best[2 * f + 1];
        state.counters["after" + name + "_over_before"] = best[2 * f + 1] / best[2 * f];
    }
}
BENCHMARK(BM_FormatGeneral_BeforeVersusAfter_PerValue)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == kMeasureFlag) return MeasureChild(argc, argv);
    if (argc == 6 && std::string(argv[1]) == kRunChildFlag) return RunToFilesChild(argv[2], argv[3], argv[4], argv[5]);
    if (argc == 5 && std::string(argv[1]) == kToolBeforeFlag)
        return ToolBeforeChild(argv[2], argv[3], std::string(argv[4]) == "svg");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
