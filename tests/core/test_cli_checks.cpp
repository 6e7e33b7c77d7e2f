// What vantrel-cli refuses before it writes, and what it says when it cannot
// write: outputs that are one file, an inputs file over the size it reads,
// standard output that takes nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "inputs/InputsFile.h"
#include "tests/core/ExportTestSupport.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

const std::string kTable = "T0;1000;1;-1;-1;20;-1;0;0;-1;0\r\n";

// Every file and folder below `dir`, relative to it, without the tool's own
// output and error files.
std::set<std::string> Names(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        const std::string name = fs::relative(entry.path(), dir.path()).string();
        if (name != "tool.out" && name != "tool.err") names.insert(name);
    }
    return names;
}

TEST(CliChecks, OutputsThatAreOneFileAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        std::string args;
    };
    const Case cases[] = {
        {"a drawing over an AutoLISP file", "--out p --dxf p/outputTimeSpeed.lsp t.txt"},
        {"the drawing and the picture", "--dxf o/x --svg o/x t.txt"},
        {"the same file by another path", "--dxf o/x --svg o/../o/./x t.txt"},
        {"a table under a CSV folder's name", "--tables --csv . --dxf outputStops.csv t.txt"},
        {"a picture over a CSV file", "--csv c --svg c/outputSummary.csv t.txt"},
        {"the picture by a link to the drawing's folder", "--dxf o/x --svg l/x t.txt"},
        {"a picture over the table of the current folder", "--tables --svg ./outputSpaceSpeed.txt t.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFile(dir.file("t.txt"), kTable);
        fs::create_directory(dir.path() / "p");
        fs::create_directory(dir.path() / "o");
        fs::create_directory_symlink("o", dir.path() / "l");
        const std::set<std::string> before = Names(dir);
        const ToolResult r = RunTool(dir, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("are the same file; nothing is written"), std::string::npos) << r.err;
        EXPECT_EQ(Names(dir), before);  // no file, no folder
    }
    // Different files of the same name in different folders are no collision.
    TempDir dir;
    WriteFile(dir.file("t.txt"), kTable);
    const ToolResult r = RunTool(dir, "--out . --csv c --dxf c/outputTimeSpeed.lsp t.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir.path() / "c" / "outputTimeSpeed.lsp"));
    EXPECT_TRUE(fs::exists(dir.path() / "outputTimeSpeed.lsp"));
}

// Standard output that takes nothing: the tool says so and ends with 2.
TEST(CliChecks, AFailedWriteOfStandardOutputEndsWithStatus2) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const char* const argsOf[] = {"--summary t.txt", "--sections t.txt", "--at-time 10 t.txt", "--help",
                                  "--version"};
    for (const char* args : argsOf) {
        SCOPED_TRACE(args);
        TempDir dir;
        WriteFile(dir.file("t.txt"), kTable);
        const std::string cmd = "cd '" + dir.path().string() + "' && LC_ALL=C '" + VANTREL_CLI_PATH + "' " + args +
                                " > /dev/full 2> tool.err";
        const int raw = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 2);
        const std::string err = ReadFile(dir.file("tool.err"));
        EXPECT_NE(err.find("vantrel-cli: cannot write to standard output: No space left on device"), std::string::npos)
            << err;
    }
    // The same runs into a file end as before.
    TempDir dir;
    WriteFile(dir.file("t.txt"), kTable);
    EXPECT_EQ(RunTool(dir, "--summary t.txt").status, 0);
}

// An inputs file over the size the tool reads is refused before any of it
// is read (the files are sparse: they take no disk).
TEST(CliChecks, AnInputsFileOverTheLargestSizeIsRefused) {
    ASSERT_EQ(kMaxInputsFileSize, std::size_t{268435456});
    struct Case {
        const char* name;
        std::uintmax_t size;
        const char* args;
        int status;
    };
    const Case cases[] = {
        {"just over", kMaxInputsFileSize + 1, "big.txt", 2},
        {"4 GiB", std::uintmax_t{4} << 30, "big.txt", 2},
        {"the kept run's file", std::uintmax_t{4} << 30, "--summary --compare big.txt t.txt", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFile(dir.file("t.txt"), kTable);
        WriteFile(dir.file("big.txt"), kTable);
        fs::resize_file(dir.path() / "big.txt", c.size);
        const std::set<std::string> before = Names(dir);
        const ToolResult r = RunTool(dir, c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        const std::string refused = "Cannot open file \"big.txt\". File too large (more than 268435456 bytes are not read)";
        EXPECT_NE(r.err.find(refused), std::string::npos) << r.err;
        EXPECT_EQ(Names(dir), before);
    }
}

}  // namespace
}  // namespace vantrel::test
