// The run written to files as the command-line tool runs it: the rows of the
// speed/distance table streamed from the sweep to the files, or written from
// the run's table as the window writes them, give the same files byte for
// byte, the same messages and the same failures; a refused step writes no
// file at all.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/Errors.h"
#include "inputs/InputsFile.h"
#include "run/LispExport.h"
#include "run/RunFiles.h"
#include "tests/core/ExportTestSupport.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;
using plot::test::Cells;

// Every regular file under `dir` (by path relative to it) with its content.
std::map<std::string, std::string> FilesIn(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), dir).string()] = ReadFile(entry.path().string());
    return files;
}

// The options of a run writing everything into `dir`: the .lsp and .txt
// files in out/, the CSV files in csv/, the drawing as d.dxf.
RunFileOptions AllFilesIn(const TempDir& dir, const std::string& step, char separator, SampleOutput samples) {
    fs::create_directories(dir.path() / "out");
    fs::create_directories(dir.path() / "csv");
    RunFileOptions o;
    o.Step = step;
    o.Separator = separator;
    o.Directory = (dir.path() / "out").string();
    o.MemoFiles = true;
    o.CsvDirectory = (dir.path() / "csv").string();
    o.DxfFile = dir.file("d.dxf");
    o.Samples = samples;
    return o;
}

struct Outcome {
    RunFileResult result;
    std::vector<std::string> messages;
    // The run's error, the failures of the .lsp and .txt files, of the CSV
    // files and of the drawing, the folder's path replaced by "DIR".
    std::string runError;
    std::vector<std::string> lispErrors;
    std::string csvError, dxfError;
    std::map<std::string, std::string> files;
    std::size_t tableRows = 0;
};

// `prepare`, when given, sets up the folder before the run (a file in the way).
template <typename Prepare>
Outcome RunInto(const TableRows& rows, const std::string& step, char separator, SampleOutput samples,
                Prepare&& prepare) {
    TempDir dir;
    const RunFileOptions options = AllFilesIn(dir, step, separator, samples);
    prepare(dir);
    RecordingSink sink;
    CalculationRun run;
    Outcome outcome;
    outcome.result = RunToFiles(run, rows, options, sink);
    // Failures name the file; the folders differ from run to run.
    auto inDir = [&](std::string text) {
        const std::string path = dir.path().string();
        for (std::size_t at; (at = text.find(path)) != std::string::npos;) text.replace(at, path.size(), "DIR");
        return text;
    };
    outcome.messages = sink.messages;
    if (outcome.result.RunError) {
        try {
            std::rethrow_exception(outcome.result.RunError);
        } catch (const std::exception& e) {
            outcome.runError = e.what();
        }
    }
    for (const std::string& e : outcome.result.LispErrors) outcome.lispErrors.push_back(inDir(e));
    outcome.csvError = inDir(outcome.result.CsvError.value_or(""));
    outcome.dxfError = inDir(outcome.result.DxfError.value_or(""));
    outcome.files = FilesIn(dir.path());
    outcome.tableRows = run.SampleSpace.size();
    return outcome;
}

Outcome RunInto(const TableRows& rows, const std::string& step, char separator, SampleOutput samples) {
    return RunInto(rows, step, separator, samples, [](const TempDir&) {});
}

void ExpectSameOutcome(const Outcome& streamed, const Outcome& tabled) {
    EXPECT_EQ(streamed.result.RouteBuilt, tabled.result.RouteBuilt);
    EXPECT_EQ(streamed.result.Sampled, tabled.result.Sampled);
    EXPECT_EQ(streamed.messages, tabled.messages);
    EXPECT_EQ(streamed.runError, tabled.runError);
    EXPECT_EQ(streamed.lispErrors, tabled.lispErrors);
    EXPECT_EQ(streamed.csvError, tabled.csvError);
    EXPECT_EQ(streamed.dxfError, tabled.dxfError);
    ASSERT_EQ(streamed.files.size(), tabled.files.size());
    for (const auto& [name, content] : tabled.files) {
        SCOPED_TRACE(name);
        ASSERT_EQ(streamed.files.count(name), 1u);
        EXPECT_TRUE(streamed.files.at(name) == content) << "the streamed file differs";
    }
    // Streaming keeps no table.
    EXPECT_EQ(streamed.tableRows, 0u);
}

std::vector<TableRow> Rows(std::initializer_list<TableRow> rows) { return rows; }

TEST(RunFiles, StreamedAndTabledRowsGiveTheSameFiles) {
    TableRows example;
    ASSERT_TRUE(LoadInputs(kExampleRoute, example));
    std::vector<TableRow> comma = RouteWithStops();
    for (TableRow& row : comma)
        for (std::string& cell : row.Cells)
            for (char& c : cell)
                if (c == '.') c = ',';
    struct Case {
        const char* name;
        TableRows rows;
        std::vector<std::string> steps;
        char separator = '.';
    };
    const Case cases[] = {
        {"the example route", example, {"1", "0.37", "250", "100000"}},
        {"stops", RouteWithStops(), {"1", "7"}},
        {"a triangle", TriangleRoute(), {"3", "2"}},
        // A positive deceleration puts the middle section's S2 beyond its S3.
        {"distances that run backwards",
         Rows({Row("T0", Cells("500", "20")), Row("T1", {"1000", "1", "0.6", "-1", "20", "3", "0", "0", "-1", "0"}),
               Row("T2", Cells("800", "25"))}),
         {"3", "1"}},
        {"an engine error", Rows({Row("T0", Cells("1000", "20")), Row("T1", Cells("500", "0"))}), {"10"}},
        {"one section shorter than the step", Rows({Row("T0", Cells("5", "20"))}), {"100", "2"}},
        {"sections of no length", Rows({Row("T0", Cells("0", "20")), Row("T1", Cells("0", "20"))}), {"1"}},
        {"names to quote", Rows({Row("a,\"b\"", Cells("300", "15")), Row("=1+1", Cells("200", "10"))}), {"5"}},
        {"a comma separator", comma, {"0,5"}, ','},
    };
    for (const Case& c : cases)
        for (const std::string& step : c.steps) {
            SCOPED_TRACE(std::string(c.name) + ", step " + step);
            const Outcome streamed = RunInto(c.rows, step, c.separator, SampleOutput::Stream);
            const Outcome tabled = RunInto(c.rows, step, c.separator, SampleOutput::Table);
            EXPECT_TRUE(tabled.result.Sampled);
            EXPECT_GT(tabled.tableRows, 0u);
            EXPECT_EQ(tabled.files.size(), 8u);  // 2 .lsp, 2 .txt, 3 CSV, 1 DXF
            ExpectSameOutcome(streamed, tabled);
        }
}

// The streamed files are those the window's steps write from its table.
TEST(RunFiles, StreamedFilesAreThoseOfTheWindowsSteps) {
    TableRows rows;
    ASSERT_TRUE(LoadInputs(kExampleRoute, rows));
    const Outcome streamed = RunInto(rows, "0.5", '.', SampleOutput::Stream);
    const CalculationRun run = plot::test::ComputedRun(rows, "0.5");
    TempDir ref;
    ExportTimeSpeedLisp(run, ref.path().string(), '.', nullptr);
    ExportSpaceSpeedLisp(run, ref.path().string(), '.', nullptr);
    EXPECT_TRUE(streamed.files.at("out/outputTimeSpeed.lsp") == ReadFile(ref.file("outputTimeSpeed.lsp")));
    EXPECT_TRUE(streamed.files.at("out/outputSpaceSpeed.lsp") == ReadFile(ref.file("outputSpaceSpeed.lsp")));
    EXPECT_GT(streamed.files.at("out/outputSpaceSpeed.lsp").size(), 300000u);
}

// A file in the way fails the same way whichever way the rows go.
TEST(RunFiles, FailuresAreTheSameStreamedAndTabled) {
    struct Case {
        const char* name;
        const char* inTheWay;  // a folder where this file goes
        std::size_t files;     // the files written
        const char* failure;   // which kind of failure names it: .lsp/.txt, CSV or DXF
    };
    const Case cases[] = {
        // The .lsp and .txt files stop at the first failure; the exports go on.
        {"the speed/time .lsp", "out/outputTimeSpeed.lsp", 4, "lisp"},
        {"the speed/time memo", "out/outputTimeSpeed.txt", 5, "lisp"},
        {"the speed/distance .lsp", "out/outputSpaceSpeed.lsp", 6, "lisp"},
        {"the speed/distance memo", "out/outputSpaceSpeed.txt", 7, "lisp"},
        // The CSV files stop at their first failure too.
        {"the speed/time CSV", "csv/outputTimeSpeed.csv", 5, "csv"},
        {"the speed/distance CSV", "csv/outputSpaceSpeed.csv", 6, "csv"},
        {"the sections CSV", "csv/outputSections.csv", 7, "csv"},
        {"the drawing", "d.dxf", 7, "dxf"},
    };
    const TableRows rows = RouteWithStops();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto block = [&](const TempDir& dir) { fs::create_directories(dir.path() / c.inTheWay); };
        const Outcome streamed = RunInto(rows, "1", '.', SampleOutput::Stream, block);
        const Outcome tabled = RunInto(rows, "1", '.', SampleOutput::Table, block);
        EXPECT_EQ(tabled.files.size(), c.files);
        EXPECT_TRUE(tabled.messages.empty());
        const std::string kind = c.failure;
        const std::string failure = kind == "lisp" ? (tabled.lispErrors.size() == 1 ? tabled.lispErrors[0] : "")
                                    : kind == "csv" ? tabled.csvError
                                                    : tabled.dxfError;
        EXPECT_NE(failure.find(std::string("DIR/") + c.inTheWay), std::string::npos) << failure;
        EXPECT_EQ(tabled.lispErrors.size() + !tabled.csvError.empty() + !tabled.dxfError.empty(), 1u);
        ExpectSameOutcome(streamed, tabled);
    }
}

// The step is examined before anything is written: a refused step (and a
// table that cannot be sampled) leaves every file as it was and writes none.
TEST(RunFiles, ARefusedStepWritesNoFile) {
    struct Case {
        std::vector<TableRow> rows;
        const char* step;
        const char* message;  // the start of the only message, or of the run's error
    };
    const Case cases[] = {
        {{Row("T0", Cells("1000", "20"))}, "abc", "Error step value"},
        {{Row("T0", Cells("1000", "20"))}, "", "Error step value"},
        {{Row("T0", Cells("1000", "20"))}, "0,5", "Error step value"},
        {{Row("T0", Cells("1000", "20"))}, "0", "Error step invalid value"},
        {{Row("T0", Cells("1000", "20"))}, "-2", "Error step invalid value"},
        {{Row("T0", Cells("1000000", "20"))}, "1E-9", "Error step value: a route of"},
        // Lengths whose sample count would not fit a whole number.
        {{Row("T0", Cells("-1e30", "-1"))}, "1", "Error route length: the route length is -1E30 m, below 0"},
        {{}, "abc", "List index out of bounds (-1): the input table is empty"},  // the route first, then the step
        {{Row("T0", Cells("1000", "x"))}, "1", "'x' is not a valid floating point value"},
    };
    auto said = [](const RunFileResult& result, const RecordingSink& sink) -> std::string {
        if (result.RunError) {
            try {
                std::rethrow_exception(result.RunError);
            } catch (const std::exception& e) {
                return sink.messages.empty() ? e.what() : "a message and an error";
            }
        }
        return sink.messages.size() == 1 ? sink.messages[0] : "not one message";
    };
    for (SampleOutput samples : {SampleOutput::Stream, SampleOutput::Table})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.step) + (samples == SampleOutput::Stream ? ", streamed" : ", tabled"));
            TempDir dir;
            // The files of a run before, which must stay as they are.
            RecordingSink sink;
            CalculationRun before;
            RunToFiles(before, {Row("Old", Cells("300", "12"))}, AllFilesIn(dir, "1", '.', samples), sink);
            const auto previous = FilesIn(dir.path());
            ASSERT_EQ(previous.size(), 8u);

            CalculationRun run;
            sink.messages.clear();
            const RunFileResult result = RunToFiles(run, c.rows, AllFilesIn(dir, c.step, '.', samples), sink);
            EXPECT_FALSE(result.Sampled);
            const std::string message = said(result, sink);
            EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
            EXPECT_TRUE(FilesIn(dir.path()) == previous) << "a file was written";

            TempDir empty;
            sink.messages.clear();
            RunToFiles(run, c.rows, AllFilesIn(empty, c.step, '.', samples), sink);
            EXPECT_TRUE(FilesIn(empty.path()).empty());
        }
}

// Counts far outside the samples' range in either direction, beyond what
// single precision (or a whole number) holds, are refused with a message
// before they are narrowed; a short negative route keeps its empty table.
TEST(RunFiles, SampleCountsOutsideTheirRangeAreRefused) {
    struct Case {
        const char* length;
        const char* limit;  // "-1": none, nor an entry or exit speed; the route still ends at its length
        const char* step;
        const char* message;  // the start of the only message; none: a plan
        long long samples;
    };
    const Case cases[] = {
        {"-1e30", "-1", "1", "Error route length: the route length is -1E30 m, below 0", 0},
        {"-1e300", "-1", "1", "Error route length: the route length is -1E300 m, below 0", 0},
        {"-1e4", "-1", "1E-300", "Error route length: the route length is -10000 m, below 0", 0},
        {"1e300", "20", "1", "Error step value: a route of 1E300 m at a step of 1 m needs more than 10000000 samples", 0},
        {"1e30", "20", "1E-10", "Error step value: a route of 1E30 m", 0},
        {"-5", "-1", "1", nullptr, 0},
        {"1000", "20", "1", nullptr, 1001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.length) + " at " + c.step);
        CalculationRun run;
        RecordingSink sink;
        run.BuildRoute({Row("T0", Cells(c.length, c.limit))}, '.', sink);
        ASSERT_TRUE(sink.messages.empty());
        const long double length = std::stold(c.length);
        ASSERT_LE(fabsl(run.Route[0].S3 - length), 1e-12L * fabsl(length));
        const std::optional<SamplePlan> plan = PlanSamples(run.Route, c.step, '.', sink);
        if (c.message == nullptr) {
            ASSERT_TRUE(plan.has_value());
            EXPECT_EQ(plan->Samples, c.samples);
            EXPECT_TRUE(sink.messages.empty());
        } else {
            EXPECT_FALSE(plan.has_value());
            ASSERT_EQ(sink.messages.size(), 1u);
            EXPECT_EQ(sink.messages[0].rfind(c.message, 0), 0u) << sink.messages[0];
        }
    }
}

TEST(RunFiles, AnEmptyRouteFailsBeforeTheStepIsRead) {
    RecordingSink sink;
    Ttratte empty;
    try {
        PlanSamples(empty, "abc", '.', sink);
        FAIL() << "no error";
    } catch (const ListIndexError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (-1): the input table is empty");
    }
    EXPECT_TRUE(sink.messages.empty());
    // Without a route, the step alone.
    EXPECT_EQ(ReadSampleStep("2,5", ',', sink), 2.5L);
    EXPECT_EQ(ReadSampleStep("2.5", ',', sink), std::nullopt);
    EXPECT_EQ(ReadSampleStep("-0", '.', sink), std::nullopt);
    EXPECT_EQ(sink.messages, (std::vector<std::string>{"Error step value", "Error step invalid value"}));
}

}  // namespace
}  // namespace vantrel::test
