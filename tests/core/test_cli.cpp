// vantrel-cli run as a user's script runs it.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "inputs/InputsFile.h"
#include "tests/core/RunTestSupport.h"
#include "run/LispExport.h"
#include "tests/core/ExportTestSupport.h"

namespace vantrel::test {
namespace {

using plot::test::ComputedRun;

// Runs the command line tool through RunTool in temporary folders and checks its exit status, its
// messages and the files it leaves. In these tests status 1 means that the table, the step or the
// computed values were refused, and status 2 that the arguments or a file could not be used. The
// failure tests mostly set up a folder, record it with Outputs or Names, run the tool and compare,
// so the record has to be taken after the last change to the folder. Outputs compares contents
// throughout the tree, Names only the names at its top. CollectLines catches the text tables that
// the export functions produce, to compare them with the tool's .txt files.
class CollectLines : public ILineSink {
public:
    void Clear() override { text.clear(); }
    void AddLine(std::string_view line) override {
        // The text is compared byte for byte with the tool's .txt files, so each line gets the CR
        // LF that ends it there.
        text += line;
        text += "\r\n";
    }
    std::string text;
};

// The tool's files are held against those of the export functions called directly here, so a
// difference in loading, step or separator between the two ways shows up as a byte difference.
TEST(Cli, WritesTheFilesTheRunWritesByteForByte) {
    TempDir dir;
    ToolResult r = RunTool(dir, "--tables '" + kExampleRoute + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    TableRows rows;
    ASSERT_TRUE(LoadInputs(kExampleRoute, rows));
    // The tool is given no --step above, so the files can agree only while its default samples the
    // route as the step "1" does here.
    const StepRun run = ComputedRun(rows, "1");
    // The reference files bear the same names as the tool's, so they need a folder of their own.
    TempDir ref;
    CollectLines timeMemo, spaceMemo;
    ExportTimeSpeedLisp(run, ref.path().string(), '.', &timeMemo);
    ExportSpaceSpeedLisp(run, ref.path().string(), '.', &spaceMemo);

    EXPECT_EQ(ReadFile(dir.file("outputTimeSpeed.lsp")), ReadFile(ref.file("outputTimeSpeed.lsp")));
    EXPECT_EQ(ReadFile(dir.file("outputSpaceSpeed.lsp")), ReadFile(ref.file("outputSpaceSpeed.lsp")));
    EXPECT_EQ(ReadFile(dir.file("outputTimeSpeed.txt")), timeMemo.text);
    EXPECT_EQ(ReadFile(dir.file("outputSpaceSpeed.txt")), spaceMemo.text);
    // ReadFile returns an empty text for a file it cannot open, so two absent files would compare
    // equal. The size shows that the space table really holds its samples.
    EXPECT_GT(spaceMemo.text.size(), 100000u);
}

// The chosen separator has to hold for the cells, for --step and for the printed sections, but not
// for the AutoLISP files. The same command is run twice, and only the creation of the output
// folder lies between failure and success.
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
    // getline removes only the LF, so this equality also shows that the line ends without a CR.
    EXPECT_EQ(line, "Name;Vinit;Vmax;Vexit;Ti;T0;T1;T2;T3;Tf;S0;S1;S2;S3");
    std::getline(lines, line);
    // rfind with position 0 matches only at the start of the line. The figures fit together: T1 =
    // 13,875 to reach 11,1 from 0 is a gain of 0,8 per unit of time, as 0,8 x 13,875 = 11,1.
    EXPECT_EQ(line.rfind("T0;0;11,1;11,1;0;0;13,875;", 0), 0u) << line;
    // The first section's row is already read, so the count starts at 1; the header is not
    // counted.
    int count = 1;
    while (std::getline(lines, line)) ++count;
    EXPECT_EQ(count, 14);
    // The files carry points whatever the separator.
    const std::string lsp = ReadFile(dir.file("out/outputTimeSpeed.lsp"));
    // This is the point at T1 of the row checked above, 13,875 and 11,1 in the printed sections.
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
        // Whether outputTimeSpeed.lsp must exist after the run. It is false in every case here,
        // since each of these runs is refused.
        bool filesWritten;
    };
    // The name is followed by ten cells: length 1000, acceleration 1, deceleration -1, Vinit -1,
    // Vlimit 20, Vexit -1, two stop times of 0, visibility -1 and reaction time 0. A speed of -1
    // means not given.
    const std::string good = "T0;1000;1;-1;-1;20;-1;0;0;-1;0\r\n";
    const Case cases[] = {
        {"missing file", "", "missing.txt", 2, "missing.txt", false},
        {"short row", "T0;1000;1;-1\r\n", "t.txt", 1, "List index out of bounds (4): row T0 has 3 of its 10 cells\n", false},
        {"bad number", "T0;1000;1;-1;-1;abc;-1;0;0;-1;0\r\n", "t.txt", 1,
         "'abc' is not a valid floating point value\n", false},
        {"empty table", "\r\n", "t.txt", 1, "List index out of bounds (-1): the input table is empty\n", false},
        // A refused step writes no file (the step is examined before anything is written).
        {"bad step", good, "--step abc t.txt", 1, "Error step value\n", false},
        {"zero step", good, "--step 0 t.txt", 1, "Error step invalid value\n", false},
        // An engine error ends the run, naming the section, and writes no file.
        {"zero limit", "T0;1000;1;-1;-1;0;-1;0;0;-1;0\r\n", "t.txt", 1, "Error Vlimit = 0 (T0)\n", false},
        {"no file given", good, "", 2, "no inputs file given", false},
        {"unknown option", good, "--fast t.txt", 2, "unknown option --fast", false},
        {"bad separator", good, "--decimal-separator x t.txt", 2, "--decimal-separator", false},
        {"a folder", good, "sub", 2, "sub", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The case that passes a folder as the inputs file needs this one; the others ignore it.
        std::filesystem::create_directory(dir.path() / "sub");
        if (!c.table.empty()) WriteFile(dir.file("t.txt"), c.table);
        ToolResult r = RunTool(dir, c.args);
        EXPECT_EQ(r.status, c.status);
        // A search and not an equality, because several cases give only the part of the message
        // that matters, such as the file's name.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::filesystem::exists(dir.file("outputTimeSpeed.lsp")), c.filesWritten);
    }
}

// A refused step writes no file at all: no .lsp, .txt, CSV, DXF or SVG, and
// the files of the run before stay as they were.
TEST(Cli, ARefusedStepWritesNoOutputFile) {
    // The options ask for every kind of output. The test creates only out; the folders csv, d and
    // s are left to the tool, and the first run must still end with 0.
    const std::string all = "--tables --csv csv --dxf d/route.dxf --svg s/route.svg --out out";
    for (const char* step : {"abc", "0", "-1"}) {
        SCOPED_TRACE(step);
        TempDir dir;
        std::filesystem::create_directory(dir.path() / "out");
        WriteFile(dir.file("t.txt"), "T0;1000;1;-1;-1;20;-1;0;0;-1;0\r\n");
        ToolResult before = RunTool(dir, all + " t.txt");
        ASSERT_EQ(before.status, 0) << before.err;
        // The contents by path after a good run, the inputs file included. The files named tool.*
        // are left out because each run of the tool replaces them.
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            if (e.is_regular_file() && e.path().filename().string().rfind("tool.", 0) != 0)
                files[e.path().string()] = ReadFile(e.path().string());
        ASSERT_GE(files.size(), 10u);  // t.txt, 2 .lsp, 2 .txt, the CSV files, DXF, SVG

        const ToolResult r = RunTool(dir, all + " --step " + step + " t.txt");
        EXPECT_EQ(r.status, 1);
        // "abc" is not a number at all, while "0" and "-1" are numbers that cannot serve as a
        // step, hence the two messages.
        EXPECT_EQ(r.err, std::string(step[0] == 'a' ? "Error step value" : "Error step invalid value") + "\n");
        for (const auto& [path, content] : files) EXPECT_TRUE(ReadFile(path) == content) << path;
        // The loop above finds files that were changed or removed, but not added ones; the second
        // count finds those.
        std::size_t now = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            if (e.is_regular_file() && e.path().filename().string().rfind("tool.", 0) != 0) ++now;
        EXPECT_EQ(now, files.size());
    }
}

// Every output file under `dir` (not the inputs file, not the tool's own
// output) with its content.
std::map<std::string, std::string> Outputs(const TempDir& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        // t.txt is left out because the tests rewrite it between two runs. The keys are full
        // paths, so two results can be equal only if they come from the same folder, or if both
        // are empty.
        if (e.is_regular_file() && name.rfind("tool.", 0) != 0 && name != "t.txt")
            files[e.path().string()] = ReadFile(e.path().string());
    }
    return files;
}

// One output that cannot be written (a folder in its place, a link to a
// device that takes no file) ends the tool with status 2 after naming it,
// and every old output file stays as it was, byte for byte: the files are
// written together.
TEST(Cli, AnOutputThatCannotBeWrittenLeavesEveryOldFile) {
    const std::string all = "--tables --csv csv --dxf d/route.dxf --svg s/route.svg --out out";
    struct Case {
        const char* name;
        const char* blocked;  // under the folder
        bool deviceLink;      // a link to /dev/full, else a folder
    };
    const Case cases[] = {
        {"a folder in place of the first AutoLISP file", "out/outputTimeSpeed.lsp", false},
        {"a folder in place of the second AutoLISP file", "out/outputSpaceSpeed.lsp", false},
        {"the second AutoLISP file on a full device", "out/outputSpaceSpeed.lsp", true},
        {"a folder in place of the drawing", "d/route.dxf", false},
        {"the drawing on a full device", "d/route.dxf", true},
        {"a folder in place of the picture", "s/route.svg", false},
        {"a folder in place of the summary", "csv/outputSummary.csv", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::create_directory(dir.path() / "out");
        WriteFile(dir.file("t.txt"), "T0;1000;1;-1;-1;20;-1;0;0;-1;0\r\n");
        ASSERT_EQ(RunTool(dir, all + " t.txt").status, 0);
        const std::filesystem::path blocked = dir.path() / c.blocked;
        // The first run has left a regular file here, and neither a folder nor a link can be
        // created over it.
        std::filesystem::remove(blocked);
        // Linux refuses each write to /dev/full with "No space left on device", so this output can
        // be opened but not filled.
        if (c.deviceLink) std::filesystem::create_symlink("/dev/full", blocked);
        else std::filesystem::create_directory(blocked);
        // Taken once the obstacle is in place. Neither a folder nor a link to a device counts as a
        // regular file, so the blocked output is absent from both maps.
        const auto before = Outputs(dir);
        ASSERT_EQ(before.size(), 10u);  // 2 .lsp, 2 .txt, 5 CSV, DXF and SVG, less the blocked one
        // Another route, whose files would all differ.
        WriteFile(dir.file("t.txt"), "T0;800;1;-1;-1;15;-1;0;0;-1;0\r\nT1;300;1;-1;-1;10;-1;0;0;-1;0\r\n");
        const ToolResult r = RunTool(dir, all + " t.txt");
        EXPECT_EQ(r.status, 2);
        // Refused before the run ("cannot write"), or failed while written.
        EXPECT_TRUE(r.err.starts_with("Cannot create file \"") || r.err.starts_with("vantrel-cli: cannot write"))
            << r.err;
        EXPECT_NE(r.err.find(c.blocked), std::string::npos) << r.err;
        EXPECT_TRUE(Outputs(dir) == before) << "an old output file changed";
        // No temporary file is left beside them.
        std::size_t entries = 0;
        // Adds 1 for every entry that is not a folder. The link to the device counts too, so the
        // total is 10 + 3 = 13 with a folder in the way and 14 with a link.
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) entries += !e.is_directory();
        EXPECT_EQ(entries, before.size() + 3 + (c.deviceLink ? 1 : 0));  // t.txt, tool.out, tool.err, the link
    }
}

// A run that the engine stops ("Error Vlimit = 0"), or whose results hold a
// value that is not a finite number, says where and writes no file: the
// files of the run before stay as they were, and the status is 1.
TEST(Cli, ARunWithAnEngineErrorOrAValueNotANumberWritesNoFile) {
    const std::string all = "--tables --csv csv --dxf d/route.dxf --svg s/route.svg --out out";
    struct Case {
        const char* name;
        const char* table;
        const char* message;
    };
    const Case cases[] = {
        {"Vlimit 0", "T0;1000;1;-1;-1;20;-1;0;0;-1;0\r\nT5;500;1;-1;-1;0;-1;0;0;-1;0\r\n", "Error Vlimit = 0 (T5)\n"},
        {"acceleration 0", "T0;1000;0;-1;-1;20;-1;0;0;-1;0\r\n", "Error Acceleration = 0 (T0)\n"},
        {"deceleration 0", "A;1000;1;0;-1;20;-1;0;0;-1;0\r\n", "Error Deceleration = 0 (A)\n"},
        {"a stop time below 0",
         "T0;450;0.8;-0.6;-1;11.1;-1;-450;0;-1;0\r\nT1;1000;0.8;-0.6;-1;20;0;0;0;-1;0\r\n",
         "Error value: the speed of row "},
    };
    // Each table is run with and without --svg, so the refusal must not depend on the picture
    // being asked for.
    for (const bool picture : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (picture ? ", with the picture" : ""));
            const std::string args = picture ? all : "--tables --csv csv --dxf d/route.dxf --out out";
            TempDir dir;
            std::filesystem::create_directory(dir.path() / "out");
            WriteFile(dir.file("t.txt"), "T0;1000;1;-1;-1;20;-1;0;0;-1;0\r\n");
            ASSERT_EQ(RunTool(dir, args + " t.txt").status, 0);
            const auto before = Outputs(dir);
            // Without the picture there are exactly 2 .lsp, 2 .txt, 5 CSV files and the drawing,
            // 10 in all; with it there are 11.
            ASSERT_GE(before.size(), 10u);
            WriteFile(dir.file("t.txt"), c.table);
            const ToolResult r = RunTool(dir, args + " t.txt");
            EXPECT_EQ(r.status, 1);
            // Only the start is compared, because the message about a value goes on with the row
            // and further text.
            EXPECT_TRUE(r.err.starts_with(c.message)) << r.err;
            EXPECT_TRUE(Outputs(dir) == before) << "an output file changed";

            TempDir empty;
            WriteFile(empty.file("t.txt"), c.table);
            // Without this folder the tool would end with status 2 for the missing output folder,
            // and the engine's refusal would not be tested.
            std::filesystem::create_directory(empty.path() / "out");
            EXPECT_EQ(RunTool(empty, args + " t.txt").status, 1);
            EXPECT_TRUE(Outputs(empty).empty()) << "a file was written";
        }
}

TEST(Cli, HelpDescribesTheOptions) {
    TempDir dir;
    ToolResult r = RunTool(dir, "--help");
    EXPECT_EQ(r.status, 0);
    // The last entry is no option but the heading of the part on exit statuses, which scripts rely
    // on.
    for (const char* option : {"--out", "--step", "--decimal-separator", "--tables", "--sections", "Exit status"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(Cli, VersionNeedsNoInputsFileAndWritesNothing) {
    const std::string version = std::string("vantrel-cli ") + VANTREL_PROJECT_VERSION + "\n";
    struct Case {
        const char* args;
        int status;
        std::string out;
    };
    // --version wins over an inputs file and over other options, whatever their order. An unknown
    // option after it still gives status 2 and prints no version, so the whole command line is
    // examined before anything is printed.
    const Case cases[] = {
        {"--version", 0, version},
        {"--version t.txt", 0, version},
        {"--tables --version", 0, version},
        {"--version --fast", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        TempDir dir;
        WriteFile(dir.file("t.txt"), "T0;1000;1;-1;-1;20;-1;0;0;-1;0\r\n");
        ToolResult r = RunTool(dir, c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_FALSE(std::filesystem::exists(dir.file("outputTimeSpeed.lsp")));
    }
}

TEST(Cli, DefaultSeparatorComesFromTheNumericLocale) {
    TempDir dir;
    WriteFile(dir.file("t.txt"), "T0;100;0,5;-0,5;-1;12,5;-1;0;0;-1;0\r\n");
    // LC_ALL overrides the other locale variables, so the separator is a point here. The message
    // names 12,5 although 0,5 stands earlier in the row: the limit is read before the
    // acceleration.
    ToolResult c = RunTool(dir, "t.txt", "LC_ALL=C");
    EXPECT_EQ(c.status, 1);
    EXPECT_NE(c.err.find("'12,5' is not a valid floating point value"), std::string::npos);

    // Created only to learn whether the system has this locale; the test's own locale stays as it
    // is. The check under the C locale comes first, so it runs even where the rest is skipped.
    locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    if (!german) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    freelocale(german);
    ToolResult d = RunTool(dir, "--sections t.txt", "LC_ALL=de_DE.UTF-8");
    EXPECT_EQ(d.status, 0) << d.err;
    // Half the length, 50, at an acceleration of 0,5 gives a squared speed of 2 x 0,5 x 50 = 50.
    // The peak of 7,07 stays under the limit of 12,5, so the section has no stretch at constant
    // speed.
    EXPECT_NE(d.out.find("T0;0;7,07106781186548;0;"), std::string::npos) << d.out;  // a triangle: sqrt(50)
}

TEST(Cli, CellErrorsNameTheLineAndTheColumn) {
    struct Case {
        const char* name;
        std::string table, file, message;
    };
    const std::string good = "T0;1000;1;-1;-1;20;-1;0;0;-1;0";
    // A row with 3 cells is reported at index 4, Vlimit, and not at index 3, while a row with none
    // is reported at index 0, Length. The expected texts therefore depend on the order in which
    // the cells are read.
    const Case cases[] = {
        {"a limit that is not a number", "T0;1000;1;-1;-1;abc;-1;0;0;-1;0\r\n", "t.txt",
         "t.txt:1: column Vlimit: 'abc' is not a valid floating point value\n"},
        {"after empty lines", "\r\n" + good + "\r\n\r\nT1;;1;-1;-1;20;-1;0;0;-1;0\r\n", "t.txt",
         "t.txt:4: column Length: '' is not a valid floating point value\n"},
        {"a missing cell", good + "\nT1;1000;1;-1\n", "t.txt", "t.txt:2: column Vlimit: List index out of bounds (4): row T1 has 3 of its 10 cells\n"},
        {"lines ended by CR", good + "\rT1;1000;1;-1;-1;20;-1;0;0;-1;x\r", "t.txt",
         "t.txt:2: column Reaction time: 'x' is not a valid floating point value\n"},
        {"a row without cells", good + "\r\nT1;\r\n", "sub/t.txt", "sub/t.txt:2: column Length: List index out of bounds (0): row T1 has 0 of its 10 cells\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::create_directory(dir.path() / "sub");
        WriteFile(dir.file(c.file), c.table);
        const ToolResult r = RunTool(dir, c.file);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.message);
    }
}

// Lists the names in `dir` but the tool's own output files.
std::set<std::string> Names(const TempDir& dir) {
    std::set<std::string> names;
    // Only the top level is listed: a file written into a subfolder would not show in the result.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        if (name != "tool.out" && name != "tool.err") names.insert(name);
    }
    return names;
}

TEST(Cli, AnOutputFileThatCannotBeWrittenEndsWithStatus2) {
    struct Case {
        const char* name;
        const char* blocked;
        bool fifo;
        std::string args;
    };
    const Case cases[] = {
        {"a folder in place of an AutoLISP file", "outputTimeSpeed.lsp", false, "t.txt"},
        {"a FIFO in place of an AutoLISP file", "outputSpaceSpeed.lsp", true, "t.txt"},
        {"a folder in place of a table", "outputSpaceSpeed.txt", false, "--tables t.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFile(dir.file("t.txt"), "T0;1000;1;-1;-1;20;-1;0;0;-1;0\r\n");
        if (c.fifo) {
            // Opening a FIFO for writing normally waits until a reader opens it, and there is none
            // here. The tool has to refuse it without waiting, or the test would hang.
            ASSERT_EQ(::mkfifo(dir.file(c.blocked).c_str(), 0666), 0);
        } else {
            std::filesystem::create_directory(dir.path() / c.blocked);
        }
        const ToolResult r = RunTool(dir, c.args);
        EXPECT_EQ(r.status, 2);
        // The message gives the full path of the output, although no output folder was named in
        // the arguments.
        EXPECT_TRUE(r.err.starts_with("Cannot create file \"" + dir.path().string())) << r.err;
        EXPECT_NE(r.err.find(std::string("/") + c.blocked + "\". "), std::string::npos) << r.err;
    }
}

TEST(Cli, RefusesAnOutputThatIsAnInputsFile) {
    struct Case {
        const char* name;
        const char* input;  // the inputs file's name
        std::string args;
    };
    // The inputs file is reached by its own name, by a roundabout path, by a hard and a symbolic
    // link, and by the fixed names the tool gives its outputs. Comparing the names as typed would
    // miss several of these. The file given to --compare is protected as well.
    const Case cases[] = {
        {"the drawing", "t.txt", "--dxf t.txt t.txt"},
        {"the picture by another path", "t.txt", "--svg sub/../t.txt t.txt"},
        {"a hard link", "t.txt", "--dxf hard.dxf t.txt"},
        {"a symbolic link", "t.txt", "--svg soft.svg t.txt"},
        {"an AutoLISP file", "outputTimeSpeed.lsp", "outputTimeSpeed.lsp"},
        {"a table", "outputSpaceSpeed.txt", "--tables outputSpaceSpeed.txt"},
        {"a CSV file", "outputSections.csv", "--csv . outputSections.csv"},
        {"the stops' CSV file", "outputStops.csv", "--csv . outputStops.csv"},
        {"the kept run's file", "t.txt", "--summary --compare k.txt --dxf k.txt t.txt"},
    };
    const std::string table = "T0;1000;1;-1;-1;20;-1;0;0;-1;0\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::create_directory(dir.path() / "sub");
        WriteFile(dir.file(c.input), table);
        WriteFile(dir.file("k.txt"), table);
        // A second name for the same file, which no comparison of paths can reveal. Both links are
        // made in every case, though only one case uses each.
        ASSERT_EQ(::link(dir.file(c.input).c_str(), dir.file("hard.dxf").c_str()), 0);
        // The target is relative and is resolved from the link's own folder, so it leads to this
        // case's inputs file.
        std::filesystem::create_symlink(c.input, dir.path() / "soft.svg");
        const std::set<std::string> before = Names(dir);
        const ToolResult r = RunTool(dir, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("is the inputs file"), std::string::npos) << r.err;
        EXPECT_EQ(Names(dir), before);  // nothing written
        // Names would not notice a file overwritten in place, so the contents of both inputs are
        // compared too.
        EXPECT_EQ(ReadFile(dir.file(c.input)), table);
        EXPECT_EQ(ReadFile(dir.file("k.txt")), table);
    }
    // Another file of the same name elsewhere is no input.
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "out");
    WriteFile(dir.file("outputTimeSpeed.lsp"), "T0;1000;1;-1;-1;20;-1;0;0;-1;0\r\n");
    const ToolResult r = RunTool(dir, "--out out outputTimeSpeed.lsp");
    EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace vantrel::test
