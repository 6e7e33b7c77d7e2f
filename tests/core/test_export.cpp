// The AutoLISP export: memo lines and the byte layout of the .lsp files.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/core/TestSupport.h"
#include "common/Errors.h"
#include "tests/core/RunTestSupport.h"
#include "run/LispExport.h"

namespace vantrel::test {
namespace {

// An in-memory sink that keeps what an export writes to the memo, so a test can compare it line by
// line. AddLine gets only a view, so each line is copied into a string of its own and can still be
// read after the export has returned.
class MemoLines : public ILineSink {
public:
    void Clear() override { lines.clear(); }
    void AddLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

const std::string kHeader = "(setq plist(list \r\n";
// The first literal closes the list and setq opened by kHeader. The remaining ones join into a
// single line, because only the last of them ends with CR LF.
const std::string kFooter =
    " ))\r\n"
    "(setq v1 (list (cons 0 \"LWPOLYLINE\")(cons 8 \"0\")(cons 100 \"AcDbEntity\")(cons 100 \"AcDbPolyline\")"
    "(cons 90 (length plist))(cons 70 0)(cons 43 0.0)))"
    "(foreach le plist (setq v1 (append v1 (list(cons 10 le)))))"
    "(entmake v1)\r\n";

TEST(LispExport, ClosingLineIsTheThreeLiterals) {
    const std::string closing = kLispClosingLine;
    // The three lengths add up to 217, and the third literal starts at 146 + 59 = 205, which is
    // the offset used two lines below.
    EXPECT_EQ(closing.size(), 146u + 59u + 12u);
    EXPECT_EQ(closing.substr(146, 59), "(foreach le plist (setq v1 (append v1 (list(cons 10 le)))))");
    EXPECT_EQ(closing.substr(205), "(entmake v1)");
}

TEST(LispExport, WritesPointsAndMemoLinesWithTheirSeparators) {
    // x and y go to both the file and the memo, while third appears only as the last memo field.
    // The separator also concerns the memo alone: with ',' the value 12.5 is "12,5" in the memo
    // and still "12.5" in the file.
    struct Case {
        char separator;
        std::vector<long double> x, y, third;
        std::vector<std::string> memo;
        std::string points;
    };
    const Case cases[] = {
        {'.', {}, {}, {}, {}, ""},
        {',',
         {12.5L, 120, 0.000001L},
         {25.0L / 3, 0, 2},
         {1000, 0.5L, -0.0L},
         {"t0;12,5;8,33333333333333;1000", "t1;120;0;0,5", "t2;1E-6;2;0"},
         "'(12.5 8.33333333333333)\r\n'(120 0)\r\n'(1E-6 2)\r\n"},
        {'.',
         {0, 0},
         {1.5L, 1.5L},
         {3, 3},
         {"t0;0;1.5;3", "t1;0;1.5;3"},  // duplicates stay
         "'(0 1.5)\r\n'(0 1.5)\r\n"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        MemoLines memo;
        // A line from an earlier export must be gone afterwards, so the exact comparison below
        // fails if the export only appends.
        memo.lines = {"left over"};
        const std::string path = dir.file("curve.lsp");
        WriteFile(path, "an older, longer file that must be replaced entirely");
        ExportCurveLisp(path, 't', c.x, c.y, c.third, c.separator, &memo);
        EXPECT_EQ(memo.lines, c.memo);
        EXPECT_EQ(ReadFile(path), kHeader + c.points + kFooter);
    }
}

TEST(LispExport, FailureIsReportedAfterTheMemoIsFilled) {
    TempDir dir;
    // A folder that already has the target's name makes creating the file fail.
    std::filesystem::create_directory(dir.path() / "taken");
    MemoLines memo;
    try {
        ExportCurveLisp(dir.file("taken"), 's', {1, 2}, {3, 4}, {5, 6}, '.', &memo);
        FAIL() << "no error";
    } catch (const FileError& e) {
        const std::string text = e.what();
        // rfind with position 0 matches only at the start, so this is a prefix test. The next
        // check wants some text after the prefix, without fixing its wording.
        EXPECT_EQ(text.rfind("Cannot create file \"" + dir.file("taken") + "\". ", 0), 0u) << text;
        EXPECT_GT(text.size(), ("Cannot create file \"" + dir.file("taken") + "\". ").size());
    }
    EXPECT_EQ(memo.lines, (std::vector<std::string>{"s0;1;3;5", "s1;2;4;6"}));
}

TEST(LispExport, RunWritesBothFilesInTheGivenFolder) {
    RecordingSink sink;
    StepRun run;
    // One 1000 m section with a 20 m/s limit and 1 m/s² both ways: 20 s and 200 m to speed up, 600
    // m in 30 s at constant speed, then 20 s and 200 m to stop. That gives the times 0, 20, 50 and
    // 70 s expected below.
    run.BuildRoute({Row("T0", {"1000", "1", "-1", "-1", "20", "-1", "0", "0", "-1", "0"})}, '.', sink);
    run.BuildCurveArrays();
    run.BuildSampleTable("250", '.', sink);
    TempDir dir;
    MemoLines timeMemo, spaceMemo;
    ExportTimeSpeedLisp(run, dir.path().string(), '.', &timeMemo);
    ExportSpaceSpeedLisp(run, dir.path().string(), '.', &spaceMemo);
    EXPECT_EQ(timeMemo.lines, (std::vector<std::string>{"t0;0;0;0", "t1;20;20;200", "t2;50;20;800", "t3;70;0;1000"}));
    EXPECT_EQ(ReadFile(dir.file("outputTimeSpeed.lsp")),
              kHeader + "'(0 0)\r\n'(20 20)\r\n'(50 20)\r\n'(70 0)\r\n" + kFooter);
    // Samples at 0, 250, 500, 750, 1000 plus the break points at 200 and 800.
    ASSERT_EQ(spaceMemo.lines.size(), 7u);
    EXPECT_EQ(spaceMemo.lines[1], "s1;200;20;20");
    // 500 m lies 300 m past the end of the acceleration, so the time is 20 + 300 / 20 = 35 s.
    EXPECT_EQ(spaceMemo.lines[3], "s3;500;20;35");
    EXPECT_EQ(spaceMemo.lines[6], "s6;1000;0;70");
    const std::string space = ReadFile(dir.file("outputSpaceSpeed.lsp"));
    EXPECT_EQ(space.rfind(kHeader + "'(0 0)\r\n'(200 20)\r\n'(250 20)\r\n", 0), 0u);
}

// The two files written together: the same bytes as the two steps write,
// and a failure of either leaves both old files as they were, with no
// temporary file left behind.
TEST(LispExport, BothFilesOfARunOrNeither) {
    RecordingSink sink;
    StepRun run;
    run.BuildRoute({Row("T0", {"1000", "1", "-1", "-1", "20", "-1", "0", "0", "-1", "0"})}, '.', sink);
    run.BuildCurveArrays();
    run.BuildSampleTable("250", '.', sink);
    TempDir steps, together;
    // A null memo is allowed: the file is written and no lines are reported.
    ExportTimeSpeedLisp(run, steps.path().string(), '.', nullptr);
    ExportSpaceSpeedLisp(run, steps.path().string(), '.', nullptr);
    WriteRunLispFiles(run, together.path().string(), '.');
    for (const char* name : {"outputTimeSpeed.lsp", "outputSpaceSpeed.lsp"})
        EXPECT_EQ(ReadFile(together.file(name)), ReadFile(steps.file(name))) << name;

    // Each file is blocked in turn, so the failure is tried both for the file handled first and
    // for the one handled second.
    for (const char* blocked : {"outputTimeSpeed.lsp", "outputSpaceSpeed.lsp"}) {
        SCOPED_TRACE(blocked);
        TempDir dir;
        const std::string other =
            std::string(blocked) == "outputTimeSpeed.lsp" ? "outputSpaceSpeed.lsp" : "outputTimeSpeed.lsp";
        WriteFile(dir.file(other), "old");
        std::filesystem::create_directory(dir.path() / blocked);
        try {
            WriteRunLispFiles(run, dir.path().string(), '.');
            FAIL() << "no error";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(blocked), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadFile(dir.file(other)), "old");
        // The two entries are the blocking folder and the old file; a leftover temporary file
        // would be a third.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    }
}

}  // namespace
}  // namespace vantrel::test
