// The run written to files as the command-line tool writes it: the rows of
// the speed/distance table swept from the route straight into the files, or
// written from the run's kept table as the window keeps it, give the same
// files byte for byte and the same messages; the files are written together,
// so that a file that cannot be written, a refused step or an engine error
// leaves every old file as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/Errors.h"
#include "inputs/InputsFile.h"
#include "run/LispExport.h"
#include "run/Run.h"
#include "run/RunOutputs.h"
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

enum class SampleOutput { Stream, Table };

RunOptions OptionsOf(const std::string& step, char separator, SampleOutput samples) {
    RunOptions o;
    o.Step = step;
    o.Separator = separator;
    o.KeepSamples = samples == SampleOutput::Table;
    return o;
}

// Everything into `dir`: the .lsp and .txt files in out/, the CSV files in
// csv/, the drawing as d.dxf.
RunFileSet AllFilesIn(const TempDir& dir, char separator, const TableRows& rows) {
    fs::create_directories(dir.path() / "out");
    fs::create_directories(dir.path() / "csv");
    RunFileSet o;
    o.Lisp = true;
    o.LispDirectory = (dir.path() / "out").string();
    o.MemoFiles = true;
    o.MemoSeparator = separator;
    o.CsvDirectory = (dir.path() / "csv").string();
    for (std::size_t i = 0; i < rows.size(); ++i) o.SectionNames.emplace_back(rows[i].Name);
    o.DxfFile = dir.file("d.dxf");
    return o;
}

struct Outcome {
    bool complete = false;
    std::vector<std::string> messages;
    // The run's error, and the failure of writing its files, the folder's
    // path replaced by "DIR".
    std::string runError, writeError;
    std::map<std::string, std::string> files;
    std::size_t tableRows = 0;
};

// The run of `rows` and, when complete, its files, as the tool writes them.
// `prepare`, when given, sets up the folder before the run (a file in the way).
template <typename Prepare>
Outcome RunInto(const TempDir& dir, const TableRows& rows, const std::string& step, char separator,
                SampleOutput samples, Prepare&& prepare) {
    const RunFileSet files = AllFilesIn(dir, separator, rows);
    prepare(dir);
    RecordingSink sink;
    Outcome outcome;
    auto inDir = [&](std::string text) {
        const std::string path = dir.path().string();
        for (std::size_t at; (at = text.find(path)) != std::string::npos;) text.replace(at, path.size(), "DIR");
        return text;
    };
    try {
        const std::shared_ptr<const Run> run = BuildRun(rows, OptionsOf(step, separator, samples), sink);
        outcome.complete = run->Complete();
        outcome.tableRows = run->SampleSpace.size();
        if (run->Complete()) {
            try {
                WriteRunFiles(*run, files);
            } catch (const std::exception& e) {
                outcome.writeError = inDir(e.what());
            }
        }
    } catch (const std::exception& e) {
        outcome.runError = e.what();
    }
    outcome.messages = sink.messages;
    outcome.files = FilesIn(dir.path());
    return outcome;
}

template <typename Prepare>
Outcome RunInto(const TableRows& rows, const std::string& step, char separator, SampleOutput samples,
                Prepare&& prepare) {
    TempDir dir;
    return RunInto(dir, rows, step, separator, samples, prepare);
}

Outcome RunInto(const TableRows& rows, const std::string& step, char separator, SampleOutput samples) {
    return RunInto(rows, step, separator, samples, [](const TempDir&) {});
}

void ExpectSameOutcome(const Outcome& streamed, const Outcome& tabled) {
    EXPECT_EQ(streamed.complete, tabled.complete);
    EXPECT_EQ(streamed.messages, tabled.messages);
    EXPECT_EQ(streamed.runError, tabled.runError);
    EXPECT_EQ(streamed.writeError, tabled.writeError);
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
        std::size_t files = 8;  // 2 .lsp, 2 .txt, 3 CSV, 1 DXF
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
        // An engine error ends the run: no file.
        {"an engine error", Rows({Row("T0", Cells("1000", "20")), Row("T1", Cells("500", "0"))}), {"10"}, '.', 0},
        {"one section shorter than the step", Rows({Row("T0", Cells("5", "20"))}), {"100", "2"}},
        // Sections of no length stop the engine ("Error Vlimit = 0"): no file.
        {"sections of no length", Rows({Row("T0", Cells("0", "20")), Row("T1", Cells("0", "20"))}), {"1"}, '.', 0},
        {"names to quote", Rows({Row("a,\"b\"", Cells("300", "15")), Row("=1+1", Cells("200", "10"))}), {"5"}},
        {"a comma separator", comma, {"0,5"}, ','},
    };
    for (const Case& c : cases)
        for (const std::string& step : c.steps) {
            SCOPED_TRACE(std::string(c.name) + ", step " + step);
            const Outcome streamed = RunInto(c.rows, step, c.separator, SampleOutput::Stream);
            const Outcome tabled = RunInto(c.rows, step, c.separator, SampleOutput::Table);
            EXPECT_EQ(tabled.complete, c.files > 0);
            EXPECT_EQ(tabled.tableRows > 0, c.files > 0);
            EXPECT_EQ(tabled.files.size(), c.files);
            ExpectSameOutcome(streamed, tabled);
        }
}

// The streamed files are those the window's steps write from its table.
TEST(RunFiles, StreamedFilesAreThoseOfTheWindowsSteps) {
    TableRows rows;
    ASSERT_TRUE(LoadInputs(kExampleRoute, rows));
    const Outcome streamed = RunInto(rows, "0.5", '.', SampleOutput::Stream);
    const StepRun run = plot::test::ComputedRun(rows, "0.5");
    TempDir ref;
    ExportTimeSpeedLisp(run, ref.path().string(), '.', nullptr);
    ExportSpaceSpeedLisp(run, ref.path().string(), '.', nullptr);
    EXPECT_TRUE(streamed.files.at("out/outputTimeSpeed.lsp") == ReadFile(ref.file("outputTimeSpeed.lsp")));
    EXPECT_TRUE(streamed.files.at("out/outputSpaceSpeed.lsp") == ReadFile(ref.file("outputSpaceSpeed.lsp")));
    EXPECT_GT(streamed.files.at("out/outputSpaceSpeed.lsp").size(), 300000u);
}

// A file in the way fails the same way whichever way the rows go, and no
// file is written: every old file stays as it was, byte for byte.
TEST(RunFiles, AFileThatCannotBeWrittenLeavesEveryOldFile) {
    const char* const inTheWay[] = {
        "out/outputTimeSpeed.lsp", "out/outputTimeSpeed.txt", "out/outputSpaceSpeed.lsp",
        "out/outputSpaceSpeed.txt", "csv/outputTimeSpeed.csv", "csv/outputSpaceSpeed.csv",
        "csv/outputSections.csv",  "d.dxf",
    };
    const TableRows rows = RouteWithStops();
    const TableRows old({Row("Old", Cells("300", "12"))});
    for (const char* path : inTheWay) {
        SCOPED_TRACE(path);
        // The old run's files, with a folder in place of one of them.
        auto block = [&](const TempDir& dir) {
            fs::remove(dir.path() / path);
            fs::create_directories(dir.path() / path);
        };
        for (SampleOutput samples : {SampleOutput::Stream, SampleOutput::Table}) {
            TempDir dir;
            ASSERT_EQ(RunInto(dir, old, "1", '.', samples, [](const TempDir&) {}).files.size(), 8u);
            block(dir);
            const auto before = FilesIn(dir.path());
            ASSERT_EQ(before.size(), 7u);
            const Outcome outcome = RunInto(dir, rows, "1", '.', samples, [](const TempDir&) {});
            EXPECT_TRUE(outcome.complete);
            EXPECT_TRUE(outcome.messages.empty());
            EXPECT_NE(outcome.writeError.find(std::string("DIR/") + path), std::string::npos) << outcome.writeError;
            EXPECT_TRUE(outcome.files == before) << "an old file was replaced";
            EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "out"), fs::directory_iterator()),
                      4)
                << "a temporary file was left";
        }
        const Outcome streamed = RunInto(rows, "1", '.', SampleOutput::Stream, block);
        const Outcome tabled = RunInto(rows, "1", '.', SampleOutput::Table, block);
        EXPECT_TRUE(tabled.files.empty());
        ExpectSameOutcome(streamed, tabled);
    }
}

// The step is examined before anything is written: a refused step (and a
// table that cannot be sampled, and an engine error) leaves every file as it
// was and writes none.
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
        {{Row("T0", Cells("1000", "20")), Row("T5", Cells("500", "0"))}, "1", "Error Vlimit = 0 (T5)"},
    };
    auto said = [](const Outcome& o) -> std::string {
        if (!o.runError.empty()) return o.messages.empty() ? o.runError : "a message and an error";
        return o.messages.size() == 1 ? o.messages[0] : "not one message";
    };
    for (SampleOutput samples : {SampleOutput::Stream, SampleOutput::Table})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.step) + (samples == SampleOutput::Stream ? ", streamed" : ", tabled"));
            TempDir dir;
            // The files of a run before, which must stay as they are.
            const Outcome before = RunInto(dir, {Row("Old", Cells("300", "12"))}, "1", '.', samples,
                                           [](const TempDir&) {});
            ASSERT_EQ(before.files.size(), 8u);

            const Outcome outcome = RunInto(dir, c.rows, c.step, '.', samples, [](const TempDir&) {});
            EXPECT_FALSE(outcome.complete);
            const std::string message = said(outcome);
            EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
            EXPECT_TRUE(outcome.files == before.files) << "a file was written";

            EXPECT_TRUE(RunInto(c.rows, c.step, '.', samples).files.empty());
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
        StepRun run;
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
