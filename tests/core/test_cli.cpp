// vantrel-cli run as a user's script runs it.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>

#include <filesystem>
#include <map>

#include "inputs/InputsFile.h"
#include "run/CalculationRun.h"
#include "run/LispExport.h"
#include "tests/core/ExportTestSupport.h"

namespace vantrel::test {
namespace {

using plot::test::ComputedRun;

class CollectLines : public ILineSink {
public:
    void Clear() override { text.clear(); }
    void AddLine(std::string_view line) override {
        text += line;
        text += "\r\n";
    }
    std::string text;
};

TEST(Cli, WritesTheFilesTheRunWritesByteForByte) {
    TempDir dir;
    ToolResult r = RunTool(dir, "--tables '" + kExampleRoute + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    TableRows rows;
    ASSERT_TRUE(LoadInputs(kExampleRoute, rows));
    const CalculationRun run = ComputedRun(rows, "1");
    TempDir ref;
    CollectLines timeMemo, spaceMemo;
    ExportTimeSpeedLisp(run, ref.path().string(), '.', &timeMemo);
    ExportSpaceSpeedLisp(run, ref.path().string(), '.', &spaceMemo);

    EXPECT_EQ(ReadFile(dir.file("outputTimeSpeed.lsp")), ReadFile(ref.file("outputTimeSpeed.lsp")));
    EXPECT_EQ(ReadFile(dir.file("outputSpaceSpeed.lsp")), ReadFile(ref.file("outputSpaceSpeed.lsp")));
    EXPECT_EQ(ReadFile(dir.file("outputTimeSpeed.txt")), timeMemo.text);
    EXPECT_EQ(ReadFile(dir.file("outputSpaceSpeed.txt")), spaceMemo.text);
    EXPECT_GT(spaceMemo.text.size(), 100000u);
}

TEST(Cli, PrintsTheSectionsWithTheSeparatorInUse) {
    TempDir dir;
    // The example table written with commas.
    std::string text = ReadFile(kExampleRoute);
    for (char& c : text)
        if (c == '.') c = ',';
    WriteFile(dir.file("comma.txt"), text);
    ToolResult r = RunTool(dir, "--sections --decimal-separator , --step 0,5 --out out comma.txt");
    EXPECT_EQ(r.status, 2);  // the output folder does not exist
    EXPECT_NE(r.err.find("out"), std::string::npos);

    std::filesystem::create_directory(dir.path() / "out");
    r = RunTool(dir, "--sections --decimal-separator , --step 0,5 --out out comma.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "Name;Vinit;Vmax;Vexit;Ti;T0;T1;T2;T3;Tf;S0;S1;S2;S3");
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("T0;0;11,1;11,1;0;0;13,875;", 0), 0u) << line;
    int count = 1;
    while (std::getline(lines, line)) ++count;
    EXPECT_EQ(count, 14);
    // The files carry points whatever the separator.
    const std::string lsp = ReadFile(dir.file("out/outputTimeSpeed.lsp"));
    EXPECT_NE(lsp.find("'(13.875 11.1)\r\n"), std::string::npos);
    EXPECT_EQ(lsp.find(','), std::string::npos);
}

TEST(Cli, ReportsBadInputWithMessagesAndExitStatus) {
    struct Case {
        const char* name;
        std::string table;  // empty: no file
        std::string args;
        int status;
        std::string message;
        bool filesWritten;
    };
    const std::string good = "T0;1000;1;-1;-1;20;-1;0;0;-1;0\r\n";
    const Case cases[] = {
        {"missing file", "", "missing.txt", 2, "missing.txt", false},
        {"short row", "T0;1000;1;-1\r\n", "t.txt", 1, "List index out of bounds (4)\n", false},
        {"bad number", "T0;1000;1;-1;-1;abc;-1;0;0;-1;0\r\n", "t.txt", 1,
         "'abc' is not a valid floating point value\n", false},
        {"empty table", "\r\n", "t.txt", 1, "List index out of bounds (-1)\n", false},
        // A refused step writes no file (the step is examined before anything is written).
        {"bad step", good, "--step abc t.txt", 1, "Error step value\n", false},
        {"zero step", good, "--step 0 t.txt", 1, "Error step invalid value\n", false},
        {"zero limit", "T0;1000;1;-1;-1;0;-1;0;0;-1;0\r\n", "t.txt", 1, "Error Vlimit = 0\n", true},
        {"no file given", good, "", 2, "no inputs file given", false},
        {"unknown option", good, "--fast t.txt", 2, "unknown option --fast", false},
        {"bad separator", good, "--decimal-separator x t.txt", 2, "--decimal-separator", false},
        {"a folder", good, "sub", 2, "sub", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::create_directory(dir.path() / "sub");
        if (!c.table.empty()) WriteFile(dir.file("t.txt"), c.table);
        ToolResult r = RunTool(dir, c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::filesystem::exists(dir.file("outputTimeSpeed.lsp")), c.filesWritten);
    }
}

// A refused step writes no file at all: no .lsp, .txt, CSV, DXF or SVG, and
// the files of the run before stay as they were.
TEST(Cli, ARefusedStepWritesNoOutputFile) {
    const std::string all = "--tables --csv csv --dxf d/route.dxf --svg s/route.svg --out out";
    for (const char* step : {"abc", "0", "-1"}) {
        SCOPED_TRACE(step);
        TempDir dir;
        std::filesystem::create_directory(dir.path() / "out");
        WriteFile(dir.file("t.txt"), "T0;1000;1;-1;-1;20;-1;0;0;-1;0\r\n");
        ToolResult before = RunTool(dir, all + " t.txt");
        ASSERT_EQ(before.status, 0) << before.err;
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            if (e.is_regular_file() && e.path().filename().string().rfind("tool.", 0) != 0)
                files[e.path().string()] = ReadFile(e.path().string());
        ASSERT_EQ(files.size(), 10u);  // t.txt, 2 .lsp, 2 .txt, 3 CSV, DXF, SVG

        const ToolResult r = RunTool(dir, all + " --step " + step + " t.txt");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, std::string(step[0] == 'a' ? "Error step value" : "Error step invalid value") + "\n");
        for (const auto& [path, content] : files) EXPECT_TRUE(ReadFile(path) == content) << path;
        std::size_t now = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            if (e.is_regular_file() && e.path().filename().string().rfind("tool.", 0) != 0) ++now;
        EXPECT_EQ(now, files.size());
    }
}

TEST(Cli, HelpDescribesTheOptions) {
    TempDir dir;
    ToolResult r = RunTool(dir, "--help");
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--out", "--step", "--decimal-separator", "--tables", "--sections", "Exit status"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(Cli, DefaultSeparatorComesFromTheNumericLocale) {
    TempDir dir;
    WriteFile(dir.file("t.txt"), "T0;100;0,5;-0,5;-1;12,5;-1;0;0;-1;0\r\n");
    ToolResult c = RunTool(dir, "t.txt", "LC_ALL=C");
    EXPECT_EQ(c.status, 1);
    EXPECT_NE(c.err.find("'12,5' is not a valid floating point value"), std::string::npos);

    locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    if (!german) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    freelocale(german);
    ToolResult d = RunTool(dir, "--sections t.txt", "LC_ALL=de_DE.UTF-8");
    EXPECT_EQ(d.status, 0) << d.err;
    EXPECT_NE(d.out.find("T0;0;7,07106781186548;0;"), std::string::npos) << d.out;  // a triangle: sqrt(50)
}

}  // namespace
}  // namespace vantrel::test
