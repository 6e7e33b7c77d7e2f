// External curves: the file's lines and fields, the kind marker, loads that
// fail, and the overlay lines under EXT with their colours from the run-time
// generator.

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "common/Errors.h"
#include "plot/ExternalCurve.h"
#include "tests/core/PlotTestSupport.h"

namespace vantrel::plot::test {
namespace {

using vantrel::test::TempDir;
using vantrel::test::WriteFile;

constexpr auto kTime = ExternalKind::TimeSpeed;
constexpr auto kSpace = ExternalKind::SpaceSpeed;

// One text to parse and what must come out of it. The points are in file order, x first and speed
// second; kind is checked too, even where points is empty.
struct ParseCase {
    const char* name;
    std::string text;
    char separator;
    ExternalKind kind;
    std::vector<XY> points;
};

const ParseCase kParseCases[] = {
    {"distance file", "# title\r\n#sv\r\n0;0\r\n300;0\r\n", '.', kSpace, {{0, 0}, {300, 0}}},
    {"other comment on line 2", "# title\r\n# time\r\n0;0\r\n300;0\r\n", '.', kTime, {{0, 0}, {300, 0}}},
    {"marker in capitals", "#\n#SV\n1;2\n", '.', kTime, {{1, 2}}},
    {"marker with a blank", "#\n#sv \n1;2\n", '.', kTime, {{1, 2}}},
    {"marker on line 1 only", "#sv\n#\n1;2\n", '.', kTime, {{1, 2}}},
    {"data on line 2", "#\n1;2\n3;4", '.', kTime, {{1, 2}, {3, 4}}},
    {"LF line ends", "#\n#sv\n1;2\n3;4\n", '.', kSpace, {{1, 2}, {3, 4}}},
    {"CR line ends", "#\r#sv\r1;2\r3;4\r", '.', kSpace, {{1, 2}, {3, 4}}},
    {"CR then CR LF is two line ends", "#\r\r\n#sv\r\n1;2", '.', kTime, {{1, 2}}},
    {"last line without an end", "#\n#sv\n1;2\n3;4", '.', kSpace, {{1, 2}, {3, 4}}},
    {"the example's numbers", "# t\n#sv\n0;0\n150.5;12.25;\n300;0\n", '.', kSpace, {{0, 0}, {150.5L, 12.25L}, {300, 0}}},
    {"comments and empty lines anywhere", "#a\n\n1;1\n#b\n\n\n2;2\n#c", '.', kTime, {{1, 1}, {2, 2}}},
    {"x line then a full line", "#\n#\n7;\n8;9\n", '.', kTime, {{8, 9}}},
    {"x line then a speed alone", "#\n#\n7;\n9\n", '.', kTime, {{7, 9}}},
    {"x line then a comment then a speed", "#\n#\n7;\n# between\n9\n", '.', kTime, {{7, 9}}},
    {"three fields", "#\n#\n5;10;15\n", '.', kTime, {{5, 10}, {5, 15}}},
    {"four fields and a trailing separator", "#\n#\n5;10;15;20;\n", '.', kTime, {{5, 10}, {5, 15}, {5, 20}}},
    {"a speed alone keeps the last x", "#\n#\n4;1\n2\n", '.', kTime, {{4, 1}, {4, 2}}},
    {"a speed alone before any x", "#\n#\n7\n", '.', kTime, {{0, 7}}},
    {"data on line 1", "1;2\n#sv\n3;4\n", '.', kSpace, {{1, 2}, {3, 4}}},
    {"one line", "1;2", '.', kTime, {{1, 2}}},
    {"empty file", "", '.', kTime, {}},
    {"only comments", "#a\r\n#sv\r\n", '.', kSpace, {}},
    {"comma separator", "#\n#sv\n1,5;2,25\n-3;1e1\n", ',', kSpace, {{1.5L, 2.25L}, {-3, 10}}},
    {"blanks around numbers", "#\n#\n 1 ;\t2 \n", '.', kTime, {{1, 2}}},
};

class ExternalParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ExternalParse, ReadsTheKindAndThePointsInFileOrder) {
    const ParseCase& c = GetParam();
    const ExternalPoints p = ParseExternalCurve(c.text, c.separator);
    EXPECT_EQ(p.Kind, c.kind);
    // Both arrays are checked for length before the loop, since X and Speed are parallel and a
    // short one would be indexed past its end.
    ASSERT_EQ(p.X.size(), c.points.size());
    ASSERT_EQ(p.Speed.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        SCOPED_TRACE(i);
        // Exact comparison works because the expected values, such as 150.5 and 12.25, have exact
        // binary forms. A new row with a value like 0.1 needs an L suffix to match at long double
        // precision.
        EXPECT_EQ(p.X[i], c.points[i].first);
        EXPECT_EQ(p.Speed[i], c.points[i].second);
    }
}

// Googletest accepts only letters, digits and underscores in parameter names, so anything else
// becomes an underscore: "x line then a full line" turns into "x_line_then_a_full_line". Names
// within one table must still differ after this step, because duplicates are rejected.
std::string CaseName(const char* name) {
    std::string n;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (const char* p = name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExternalParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& test) { return CaseName(test.param.name); });

// A text that must fail to parse. The field member is the offending field exactly as the error
// message quotes it, with blanks kept.
struct BadCase {
    const char* name;
    std::string text;
    char separator;
    std::string field;
};

// A line of blanks is not an empty line: it counts as one field and fails, whereas a truly empty
// line is skipped. An empty field fails when it stands before or between separators, but a
// separator at the end of a line adds no field. With ',' as decimal separator, "1.5" is no number.
const BadCase kBadCases[] = {
    {"speed", "#\n#\n1;abc\n", '.', "abc"},
    {"x", "#\n#\nxyz;1\n", '.', "xyz"},
    {"x without a speed", "#\n#\n1;2\nq;\n", '.', "q"},
    {"empty x", "#\n#\n;5\n", '.', ""},
    {"empty speed between separators", "#\n#\n1;;2\n", '.', ""},
    {"line of blanks", "#\n#\n1;2\n   \n", '.', "   "},
    {"other separator", "#\n#\n1.5;2\n", ',', "1.5"},
    {"after good points", "#\n#sv\n1;2\n3;4\n5;6x\n", '.', "6x"},
};

class ExternalParseError : public ::testing::TestWithParam<BadCase> {};

TEST_P(ExternalParseError, NamesTheFieldThatIsNotANumber) {
    const BadCase& c = GetParam();
    // Caught by hand rather than with EXPECT_THROW, because the message has to be compared and not
    // just the type. ADD_FAILURE is reached only when the parser returns normally.
    try {
        ParseExternalCurve(c.text, c.separator);
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + c.field + "' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExternalParseError, ::testing::ValuesIn(kBadCases),
                         [](const auto& test) { return CaseName(test.param.name); });

TEST(ExternalParseMemory, ArraysTakeNoMoreThanTheyHold) {
    // A file dense with points: "0;1;1;1;...".
    std::string text = "#\n#\n0";
    // The whole text is one data line, so this also covers a line with 100001 fields.
    for (int i = 0; i < 100000; ++i) text += ";1";
    const ExternalPoints p = ParseExternalCurve(text, '.');
    // "0" is the x value; each "1" is a speed completing a point.
    ASSERT_EQ(p.X.size(), 100000u);
    // Capacity must equal size, so spare room from growing has to be given back. An array grown by
    // doubling from one element would end with room for 131072 values here.
    EXPECT_EQ(p.X.capacity(), p.X.size());
    EXPECT_EQ(p.Speed.capacity(), p.Speed.size());
}

TEST(ExternalParseMemory, AByteOrderMarkIsNotRecognised) {
    EXPECT_THROW(ParseExternalCurve("\xEF\xBB\xBF# title\n#sv\n1;2\n", '.'), ConversionError);
}

// Each draw first steps the seed to seed * 134775813 + 1 modulo 2^32, then returns the high 32
// bits of seed times range. From seed 0 the first draw gives 255 >> 32 = 0; the second has seed
// 134775814, and 134775814 * 255 >> 32 = 8.
TEST(RuntimeRandomTest, GivesTheRuntimesSequence) {
    RuntimeRandom r;
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(r.Next(255));
    EXPECT_EQ(draws, (std::vector<int>{0, 8, 219, 51, 69, 171}));

    // A fresh generator, so that the seed can be watched after each of the first two draws. The
    // range passed to Next does not affect how the seed moves.
    RuntimeRandom s;
    s.Next(255);
    EXPECT_EQ(s.Seed(), 1u);
    s.Next(255);
    EXPECT_EQ(s.Seed(), 134775814u);
    // The seed wraps modulo 2^32.
    RuntimeRandom t(0xFFFFFFFFu);
    t.Next(10);
    // The expected value is computed in 64 bits and then cut to 32: the result is 2^32 - 134775812
    // = 4160191484.
    EXPECT_EQ(t.Seed(), static_cast<std::uint32_t>(0xFFFFFFFFull * 134775813ull + 1ull));
    // Starts from the same seed as t, so after one draw its state equals t.Seed() although the
    // ranges differ. The draw is 4160191484 * 1000 >> 32 = 968, and the product needs 64 bits.
    RuntimeRandom u(0xFFFFFFFFu);
    EXPECT_EQ(u.Next(1000), static_cast<int>((static_cast<std::uint64_t>(t.Seed()) * 1000u) >> 32));
}

// The window's overlay state and what a redraw left behind.
struct OverlayWindow {
    // Holds the colour generator as well as the series, so colours continue from one draw to the
    // next within a window.
    ExternalOverlay overlay;
    Scene scene;
    // The distance diagram starts at twice this speed: with 25, a speed of 0 is drawn at height
    // 50. At 0 both diagrams share the same base.
    long double plotSpeedMax = 0;
    bool compressed = false;
    // The last entries give the compression factor, curveTime.back() / sampleSpace.back(). Either
    // may be empty, as before a calculation.
    std::vector<long double> curveTime, sampleSpace;

    void Draw() { overlay.DrawExternalCurve(scene, true, plotSpeedMax, compressed, curveTime, sampleSpace); }
    // Reads the file and then draws both series. The decimal separator is fixed to '.', so a field
    // like "1,5" makes this throw.
    void Load(const std::string& file) {
        overlay.Load(file, '.', scene, plotSpeedMax, compressed, curveTime, sampleSpace);
    }
    // Each draw appends a pair to EXT: even indices are distance lines, odd ones time lines. Check
    // ChildCount before using an index.
    const SceneObject& Line(int i) const { return scene.EXT().Child(i); }
};

// Draws add to the scene and do not replace earlier lines, so three draws leave six. Each line
// takes one colour from the generator, the distance line before the time line.
TEST(ExternalOverlayDraw, TwoUnnamedLinesPerDrawInShadesOfRed) {
    OverlayWindow w;
    w.plotSpeedMax = 25;
    w.overlay.ExtSpace = {0, 300};
    w.overlay.ExtSpaceSpeed = {0, 0};
    w.overlay.ExtTime = {0, 10, 20};
    w.overlay.ExtTimeSpeed = {0, 5, 0};
    w.Draw();
    w.Draw();
    w.Draw();
    ASSERT_EQ(w.scene.EXT().ChildCount(), 6);
    // The same six values as the generator test for range 255. They show that nothing else draws
    // from the generator in between.
    const int reds[] = {0, 8, 219, 51, 69, 171};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const SceneObject& line = w.Line(i);
        EXPECT_EQ(line.Kind(), ObjectKind::Lines);
        EXPECT_TRUE(line.Name().empty());
        EXPECT_TRUE(line.AntiAliased());
        EXPECT_FLOAT_EQ(line.Color()[0], static_cast<float>(reds[i]) / 255.0f);
        EXPECT_EQ(line.Color()[1], 0.0f);
        EXPECT_EQ(line.Color()[2], 0.0f);
        EXPECT_EQ(line.Color()[3], 1.0f);
    }
    EXPECT_EQ(w.Line(0).Color(), (Rgba{0, 0, 0, 1}));  // the first overlay is black
    // Distance series on the distance diagram, time series on the time diagram.
    ExpectNodes(w.Line(0), {{0, 50}, {300, 50}}, 0.02L);
    // Time series speeds are plotted as they are, without the offset of 50 that the distance
    // series gets.
    ExpectNodes(w.Line(1), {{0, 0}, {10, 5}, {20, 0}}, 0.02L);
}

// One distance point under different run data. Both x and z are expected, because compression
// changes the depth of the line as well as its scale.
struct OverlayMappingCase {
    const char* name;
    bool compressed;
    std::vector<long double> curveTime, sampleSpace;
    float x;  // of the point at 1500 m
    float z;
};

// In the first row the factor is 200 / 3000, so 1500 m lands at 100. In the last four rows no
// usable factor exists: an array is empty, the length is 0, or the time is 0, which would squeeze
// the curve onto x = 0. They keep plain metres and the uncompressed depth even though compression
// is on.
const OverlayMappingCase kOverlayMappingCases[] = {
    {"compressed 3000 m in 200 s", true, {0, 50, 200}, {0, 1500, 3000}, 100.0f, 0.002f},
    {"unchecked", false, {0, 50, 200}, {0, 1500, 3000}, 1500.0f, 0.02f},
    {"no calculation yet", true, {}, {}, 1500.0f, 0.02f},
    {"run of no time", true, {0, 0}, {0, 3000}, 1500.0f, 0.02f},
    {"no samples", true, {0, 200}, {}, 1500.0f, 0.02f},
    {"route of no length", true, {0, 200}, {0, 0}, 1500.0f, 0.02f},
};

class ExternalOverlayMapping : public ::testing::TestWithParam<OverlayMappingCase> {};

TEST_P(ExternalOverlayMapping, CompressesDistancesLikeTheDistanceDiagram) {
    const OverlayMappingCase& c = GetParam();
    OverlayWindow w;
    w.plotSpeedMax = 20;
    w.compressed = c.compressed;
    w.curveTime = c.curveTime;
    w.sampleSpace = c.sampleSpace;
    w.overlay.ExtSpace = {1500};
    w.overlay.ExtSpaceSpeed = {12};
    w.Draw();
    ASSERT_EQ(w.Line(0).Nodes().size(), 1u);
    // The height is 12 + 2 * 20 = 52 in every row, since compression acts on x and not on speed.
    EXPECT_EQ(w.Line(0).Nodes()[0], (Vec3f{c.x, 52.0f, c.z}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExternalOverlayMapping, ::testing::ValuesIn(kOverlayMappingCases),
                         [](const auto& test) { return CaseName(test.param.name); });

TEST(ExternalOverlayLoad, ReadsTheExampleFileOntoTheDistanceDiagram) {
    OverlayWindow w;
    w.plotSpeedMax = 25;
    // A time series set beforehand, to show that loading a distance file replaces just the
    // distance series.
    w.overlay.ExtTime = {1, 2};
    w.overlay.ExtTimeSpeed = {3, 4};
    w.Load(std::string(VANTREL_SOURCE_DIR) + "/examples/measured-space-speed.txt");
    ASSERT_EQ(w.overlay.ExtSpace.size(), 300u);
    ASSERT_EQ(w.overlay.ExtSpaceSpeed.size(), 300u);
    for (std::size_t i = 0; i < 300; ++i) EXPECT_EQ(w.overlay.ExtSpace[i], 50.0L * i);
    // Compared at long double precision. Where that type is wider than double, parsing through a
    // double would give a slightly different 8.71 and fail here.
    EXPECT_EQ(w.overlay.ExtSpaceSpeed[1], 8.71L);
    EXPECT_EQ(w.overlay.ExtSpaceSpeed.back(), 0);
    // The time series stays and is drawn again.
    EXPECT_EQ(w.overlay.ExtTime, (std::vector<long double>{1, 2}));
    ASSERT_EQ(w.scene.EXT().ChildCount(), 2);
    EXPECT_EQ(w.Line(0).Nodes().size(), 300u);
    // The offset is added in long double and the sum narrowed once, so the expected float is
    // rounded in the same way as the node.
    EXPECT_EQ(w.Line(0).Nodes()[1], (Vec3f{50.0f, static_cast<float>(8.71L + 50), 0.02f}));
    EXPECT_EQ(w.Line(1).Nodes().size(), 2u);
}

TEST(ExternalOverlayLoad, TwoTimeFilesGiveFourLines) {
    TempDir dir;
    WriteFile(dir.file("a.txt"), "# a\r\n# time\r\n0;0\r\n10;5\r\n");
    WriteFile(dir.file("b.txt"), "# b\r\n# time\r\n0;0\r\n20;7\r\n30;0\r\n");
    OverlayWindow w;
    w.Load(dir.file("a.txt"));
    w.Load(dir.file("b.txt"));
    ASSERT_EQ(w.scene.EXT().ChildCount(), 4);
    // The distance series is empty, yet its line is created without nodes. It keeps the pairs
    // complete and uses up a colour.
    EXPECT_TRUE(w.Line(0).Nodes().empty());
    ExpectNodes(w.Line(1), {{0, 0}, {10, 5}}, 0.02L);
    EXPECT_TRUE(w.Line(2).Nodes().empty());
    ExpectNodes(w.Line(3), {{0, 0}, {20, 7}, {30, 0}}, 0.02L);
    EXPECT_TRUE(w.overlay.ExtSpace.empty());

    // A distance file afterwards draws the second time curve once more, in a
    // new colour.
    WriteFile(dir.file("c.txt"), "# c\n#sv\n0;0\n100;9\n");
    w.Load(dir.file("c.txt"));
    ASSERT_EQ(w.scene.EXT().ChildCount(), 6);
    ExpectNodes(w.Line(4), {{0, 0}, {100, 9}}, 0.02L);  // plotSpeedMax 0: at the time diagram's height
    ExpectNodes(w.Line(5), {{0, 0}, {20, 7}, {30, 0}}, 0.02L);
    EXPECT_NE(w.Line(5).Color(), w.Line(3).Color());
}

// No file is reported by a false return, not by an exception. Load then goes on to draw what the
// overlay already holds.
TEST(ExternalOverlayLoad, AMissingFileReadsNothingAndDrawsBothSeriesAgain) {
    TempDir dir;
    OverlayWindow w;
    w.overlay.ExtTime = {0, 10};
    w.overlay.ExtTimeSpeed = {0, 5};
    EXPECT_FALSE(w.overlay.ReadExternalCurve(dir.file("none.txt"), '.'));
    EXPECT_FALSE(w.overlay.ReadExternalCurve(dir.path().string(), '.'));  // a folder
    EXPECT_FALSE(w.overlay.ReadExternalCurve("", '.'));
    // A name that exists but leads nowhere readable is an error, not "no file".
    std::filesystem::create_symlink("loop", dir.file("loop"));
    // The link points to itself, so resolving it fails with an error other than "not found".
    EXPECT_THROW(w.overlay.ReadExternalCurve(dir.file("loop"), '.'), FileReadError);
    EXPECT_NO_THROW(w.Load(dir.file("none.txt")));
    EXPECT_EQ(w.overlay.ExtTime, (std::vector<long double>{0, 10}));
    ASSERT_EQ(w.scene.EXT().ChildCount(), 2);
    EXPECT_TRUE(w.Line(0).Nodes().empty());
    EXPECT_EQ(w.Line(1).Nodes().size(), 2u);
}

// In both files the bad field follows a good point, so a parser writing straight into the series
// would leave them half replaced. The series may change only after the whole text has parsed.
TEST(ExternalOverlayLoad, ABadFieldKeepsBothSeriesAndDrawsNothing) {
    TempDir dir;
    WriteFile(dir.file("bad.txt"), "# t\r\n# time\r\n0;0\r\n10;fast\r\n20;0\r\n");
    WriteFile(dir.file("badsv.txt"), "# t\r\n#sv\r\n0;0\r\n10;1\r\n20;1,5\r\n");
    OverlayWindow w;
    w.overlay.ExtTime = {1, 2};
    w.overlay.ExtTimeSpeed = {3, 4};
    w.overlay.ExtSpace = {5};
    w.overlay.ExtSpaceSpeed = {6};
    for (const char* name : {"bad.txt", "badsv.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(w.Load(dir.file(name)), ConversionError);
        EXPECT_EQ(w.overlay.ExtTime, (std::vector<long double>{1, 2}));
        EXPECT_EQ(w.overlay.ExtTimeSpeed, (std::vector<long double>{3, 4}));
        EXPECT_EQ(w.overlay.ExtSpace, (std::vector<long double>{5}));
        EXPECT_EQ(w.overlay.ExtSpaceSpeed, (std::vector<long double>{6}));
        EXPECT_EQ(w.scene.EXT().ChildCount(), 0);
    }
    // The generator did not move: the next overlay is still the first colour.
    w.Draw();
    // Had a failed load drawn its two lines, this one would have the third colour, with red 219,
    // and not black.
    EXPECT_EQ(w.Line(0).Color(), (Rgba{0, 0, 0, 1}));
}

TEST(ExternalOverlayLoad, AFileThatCannotBeReadIsAnErrorAndChangesNothing) {
    TempDir dir;
    // A named pipe exists but is no file to read (and must not block the load).
    const std::string pipe = dir.file("pipe.txt");
    // Opening a pipe for reading normally waits for a writer, and none exists here. A load that
    // opened it that way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    OverlayWindow w;
    w.overlay.ExtTime = {1};
    w.overlay.ExtTimeSpeed = {2};
    EXPECT_THROW(w.Load(pipe), FileReadError);
    // Removed permissions do not stop root, so under root the load would succeed and the
    // expectation would fail.
    if (::geteuid() != 0) {  // root reads every file
        const std::string file = dir.file("locked.txt");
        WriteFile(file, "#\n#\n1;2\n");
        std::filesystem::permissions(file, std::filesystem::perms::none);
        EXPECT_THROW(w.Load(file), FileReadError);
    }
    EXPECT_EQ(w.overlay.ExtTime, (std::vector<long double>{1}));
    EXPECT_EQ(w.scene.EXT().ChildCount(), 0);
}

TEST(ExternalOverlayLoad, AFileOver256MBIsRefusedUnread) {
    TempDir dir;
    const std::string file = dir.file("huge.txt");
    WriteFile(file, "#\n#sv\n1;2\n");
    // Sparse: no disk space and, refused before reading, no memory.
    std::filesystem::resize_file(file, kMaxExternalCurveFileSize + 1);
    OverlayWindow w;
    w.overlay.ExtSpace = {1};
    w.overlay.ExtSpaceSpeed = {2};
    try {
        w.Load(file);
        ADD_FAILURE() << "the file was read";
    } catch (const FileReadError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + file +
                                             "\". The file is larger than 256 MB, the largest measured curve read");
    }
    EXPECT_EQ(w.overlay.ExtSpace, (std::vector<long double>{1}));
    EXPECT_EQ(w.scene.EXT().ChildCount(), 0);
    // Pins the limit to 256 * 1024 * 1024 bytes. The resize above follows the constant, so without
    // this line a changed limit could drift from the "256 MB" in the message.
    EXPECT_EQ(kMaxExternalCurveFileSize, 268435456u);
}

}  // namespace
}  // namespace vantrel::plot::test
