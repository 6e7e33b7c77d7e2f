// The DXF drawing: group codes and values in pairs up to EOF, one polyline
// per curve with a vertex per point, the AutoLISP files' coordinates, the
// layers; read back with a small reader (and audited by ezdxf when present).

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <tuple>

#include "common/Errors.h"
#include "inputs/InputsFile.h"
#include "run/DxfExport.h"
#include "run/LispExport.h"
#include "tests/core/ExportTestSupport.h"

namespace vantrel::test {
namespace {

using plot::test::ComputedRun;

// The value stays as the text read from the file, so tests can compare the written digits exactly.
struct Pair {
    int Code;
    std::string Value;
};

// Holds the groups that follow a "0 type" pair, in file order. VERTEX and SEQEND are entities of
// their own here, not parts of their POLYLINE.
struct Entity {
    std::string Type;
    std::vector<Pair> Groups;  // after the type

    // Returns the first group with this code; later ones with the same code are not seen. A
    // missing code fails the test without stopping it.
    const std::string& Get(int code) const {
        for (const Pair& p : Groups)
            if (p.Code == code) return p.Value;
        // Static because a reference is returned: a local string would be gone by the time the
        // caller reads it.
        static const std::string none = "<missing>";
        ADD_FAILURE() << Type << " has no group " << code;
        return none;
    }
};

// What ParseDxf keeps of a file: layers and entities in file order, header groups by variable
// name.
struct Drawing {
    std::map<std::string, std::vector<Pair>> Header;  // variable -> its groups
    std::vector<std::string> Layers;
    std::vector<Entity> Entities;
};

// Lines ended by CR LF, taken two by two: a group code (an integer, blanks
// before it allowed) and its value.  Sections from "0 SECTION" / "2 name" to
// "0 ENDSEC"; the file ends with "0 EOF".
Drawing ParseDxf(const std::string& text) {
    // The reader reports problems with EXPECT and ADD_FAILURE because gtest's ASSERT macros need a
    // void function, and this one returns the drawing. It therefore carries on after most errors
    // and returns what it could read.
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find("\r\n", from);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF at the end";
            break;
        }
        const std::string line = text.substr(from, end - from);
        // The split is at CR LF pairs only, so a lone CR or LF is still inside the line and shows
        // up here.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare line break";
        lines.push_back(line);
        from = end + 2;
    }
    Drawing d;
    EXPECT_EQ(lines.size() % 2, 0u) << "an odd number of lines";
    std::vector<Pair> pairs;
    // The bound leaves out the last line when their number is odd, so lines[i + 1] exists.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const std::string& c = lines[i];
        const std::size_t digits = c.find_first_not_of(' ');
        int code = -1;
        // from_chars skips no blanks, so it starts at the first other character. For "  0" that is
        // offset 2. A blank line gives an empty range, which is an error and leaves the code at
        // -1. The check of ptr below rejects trailing characters, as in "10x".
        const auto res = std::from_chars(c.data() + (digits == std::string::npos ? c.size() : digits),
                                         c.data() + c.size(), code);
        EXPECT_TRUE(res.ec == std::errc() && res.ptr == c.data() + c.size()) << "group code \"" << c << "\"";
        pairs.push_back(Pair{code, lines[i + 1]});
    }
    if (pairs.empty() || pairs.back().Code != 0 || pairs.back().Value != "EOF") {
        ADD_FAILURE() << "the file does not end with 0 / EOF";
        return d;
    }
    std::string section, variable;
    // The last pair is the EOF checked above and is left out, so pairs[i + 1] exists everywhere in
    // the loop.
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
        const Pair& p = pairs[i];
        if (p.Code == 0 && p.Value == "SECTION") {
            EXPECT_TRUE(section.empty()) << "SECTION inside " << section;
            EXPECT_EQ(pairs[i + 1].Code, 2);
            // The increment also consumes the "2 name" pair; otherwise the next round would take
            // the name as the first group of the new section.
            section = pairs[++i].Value;
        } else if (p.Code == 0 && p.Value == "ENDSEC") {
            EXPECT_FALSE(section.empty());
            section.clear();
        } else if (section == "HEADER") {
            if (p.Code == 9) {
                variable = p.Value;
                // Creates the entry even if no group follows, so a variable without values can
                // still be found in the map.
                d.Header[variable];
            } else if (!variable.empty()) {
                d.Header[variable].push_back(p);
            } else {
                ADD_FAILURE() << "a header group before the first variable";
            }
        } else if (section == "TABLES") {
            // Only records that start with code 0 count. The table's own name is LAYER too, but it
            // comes as "2 LAYER" and is passed over.
            if (p.Code == 0 && p.Value == "LAYER") {
                EXPECT_EQ(pairs[i + 1].Code, 2);
                d.Layers.push_back(pairs[i + 1].Value);
            }
        } else if (section == "ENTITIES") {
            // Code 0 starts a new entity; every other group belongs to the one started last.
            if (p.Code == 0) d.Entities.push_back(Entity{p.Value, {}});
            else if (!d.Entities.empty()) d.Entities.back().Groups.push_back(p);
            else ADD_FAILURE() << "a group before the first entity";
        } else {
            ADD_FAILURE() << "group " << p.Code << " outside the sections";
        }
    }
    EXPECT_TRUE(section.empty()) << "section " << section << " not closed";
    return d;
}

// The points one curve is drawn with: a POLYLINE on `layer` followed by its
// VERTEX entities and SEQEND, as (x text, y text).
std::vector<std::pair<std::string, std::string>> Polyline(const Drawing& d, const std::string& layer) {
    std::vector<std::pair<std::string, std::string>> points;
    int polylines = 0;
    for (std::size_t i = 0; i < d.Entities.size(); ++i) {
        const Entity& e = d.Entities[i];
        // The type is tested first, so Get(8) is not asked of other entities and cannot report a
        // missing layer for them.
        if (e.Type != "POLYLINE" || e.Get(8) != layer) continue;
        ++polylines;
        // Group 66 with value 1 says that VERTEX entities follow.
        EXPECT_EQ(e.Get(66), "1");
        std::size_t k = i + 1;
        for (; k < d.Entities.size() && d.Entities[k].Type == "VERTEX"; ++k) {
            EXPECT_EQ(d.Entities[k].Get(8), layer);
            points.emplace_back(d.Entities[k].Get(10), d.Entities[k].Get(20));
        }
        EXPECT_TRUE(k < d.Entities.size() && d.Entities[k].Type == "SEQEND") << "no SEQEND after the vertices";
    }
    // With two polylines on one layer the points of both would run together in the result. None is
    // allowed: the result is then empty.
    EXPECT_LE(polylines, 1);
    return points;
}

int Count(const Drawing& d, const std::string& type, const std::string& layer) {
    int n = 0;
    for (const Entity& e : d.Entities)
        if (e.Type == type && e.Get(8) == layer) ++n;
    return n;
}

// The "'(x y)" lines of an AutoLISP file.
std::vector<std::pair<std::string, std::string>> LispPoints(const std::string& text) {
    // Takes the numbers as text. In "'(20 10)" the blank is at 4 and the bracket at 7, so the
    // pieces are 2 characters from 2 and 2 from 5. The header and footer of the file hold no "'(",
    // so only point lines are found.
    std::vector<std::pair<std::string, std::string>> points;
    std::size_t from = 0;
    while ((from = text.find("'(", from)) != std::string::npos) {
        const std::size_t blank = text.find(' ', from);
        const std::size_t close = text.find(')', blank);
        points.emplace_back(text.substr(from + 2, blank - from - 2), text.substr(blank + 1, close - blank - 1));
        from = close;
    }
    return points;
}

TEST(DxfExport, CurvesAreTheAutoLispFilesPolylines) {
    for (const auto& [name, rows, step] :
         {std::tuple{"stops", RouteWithStops(), "7"}, std::tuple{"triangle", TriangleRoute(), "0.3"}}) {
        SCOPED_TRACE(name);
        const StepRun run = ComputedRun(rows, step);
        TempDir dir;
        WriteRunDxf(dir.file("run.dxf"), run);
        ExportTimeSpeedLisp(run, dir.path().string(), '.', nullptr);
        ExportSpaceSpeedLisp(run, dir.path().string(), '.', nullptr);
        const Drawing d = ParseDxf(ReadFile(dir.file("run.dxf")));

        const auto time = Polyline(d, kDxfTimeSpeedLayer);
        const auto space = Polyline(d, kDxfSpaceSpeedLayer);
        EXPECT_EQ(time.size(), run.CurveTime.size());
        EXPECT_EQ(space.size(), run.SampleSpace.size());
        // Compared as text, so the drawing and the AutoLISP file must agree digit for digit.
        // ExpectFifteenDigits below then ties the time curve to the run itself.
        EXPECT_EQ(time, LispPoints(ReadFile(dir.file(kTimeSpeedLispFile))));
        EXPECT_EQ(space, LispPoints(ReadFile(dir.file(kSpaceSpeedLispFile))));
        for (std::size_t i = 0; i < std::min(time.size(), run.CurveTime.size()); ++i) {
            ExpectFifteenDigits(time[i].first, run.CurveTime[i]);
            ExpectFifteenDigits(time[i].second, run.CurveSpeed[i]);
        }
        // The 4 are one POLYLINE and one SEQEND for each of the two curves. The rows give one
        // boundary line each, plus one for the end of the route.
        EXPECT_EQ(d.Entities.size(), time.size() + space.size() + 4 + rows.size() + 1);
    }
}

TEST(DxfExport, HeaderLayersAndSectionBoundaries) {
    const StepRun run = ComputedRun(RouteWithStops(), "7");
    TempDir dir;
    WriteRunDxf(dir.file("run.dxf"), run);
    const Drawing d = ParseDxf(ReadFile(dir.file("run.dxf")));

    // ASSERT, because at() below would throw if the variable were missing.
    ASSERT_EQ(d.Header.count("$ACADVER"), 1u);
    EXPECT_EQ(d.Header.at("$ACADVER")[0].Value, "AC1009");
    ASSERT_EQ(d.Header.count("$INSUNITS"), 1u);
    EXPECT_EQ(d.Header.at("$INSUNITS")[0].Code, 70);
    EXPECT_EQ(d.Header.at("$INSUNITS")[0].Value, "6");  // metres
    // The extents: the route is 3500 m long, the highest speed 25 m/s.
    ASSERT_EQ(d.Header.count("$EXTMAX"), 1u);
    EXPECT_EQ(d.Header.at("$EXTMAX")[0].Value, "3500");
    EXPECT_EQ(d.Header.at("$EXTMAX")[1].Value, "25");
    EXPECT_EQ(d.Header.at("$EXTMIN")[0].Value, "0");

    EXPECT_EQ(d.Layers, (std::vector<std::string>{"0", "TIME_SPEED", "SPACE_SPEED", "SECTIONS"}));

    // Boundaries at 0, 1000, 3000 and 3500 m, as high as the higher limit
    // of the sections meeting there.
    std::vector<std::array<std::string, 4>> lines;
    for (const Entity& e : d.Entities)
        if (e.Type == "LINE") {
            EXPECT_EQ(e.Get(8), kDxfSectionsLayer);
            lines.push_back({e.Get(10), e.Get(20), e.Get(11), e.Get(21)});
        }
    // The sections have the limits 20, 25 and 10 m/s. At 1000 m the higher of 20 and 25 counts, at
    // 3000 m the higher of 25 and 10, and at either end there is only one section to take it from.
    const std::vector<std::array<std::string, 4>> expected = {
        {"0", "0", "0", "20"}, {"1000", "0", "1000", "25"}, {"3000", "0", "3000", "25"}, {"3500", "0", "3500", "10"}};
    EXPECT_EQ(lines, expected);

    // With false the section boundaries are left out, and their layer with them.
    WriteRunDxf(dir.file("bare.dxf"), run, false);
    const Drawing bare = ParseDxf(ReadFile(dir.file("bare.dxf")));
    EXPECT_EQ(bare.Layers, (std::vector<std::string>{"0", "TIME_SPEED", "SPACE_SPEED"}));
    EXPECT_EQ(Count(bare, "LINE", kDxfSectionsLayer), 0);
}

// Points with a coordinate that is not finite are dropped before the shape is chosen: two or more
// left give a polyline, one gives a POINT, none gives nothing. With NaN in the middle of three
// points, the line joins the first to the last directly.
TEST(DxfExport, ShortCurvesAndPointsThatAreNotNumbers) {
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    struct Case {
        const char* name;
        std::vector<long double> x, y;
        int polylines, points;
        std::vector<std::pair<std::string, std::string>> vertices;
    } cases[] = {
        {"empty", {}, {}, 0, 0, {}},
        {"one point", {12.5L}, {25.0L / 3}, 0, 1, {}},
        {"not a number in the middle", {0, nan, 2.5L}, {0, 1, 0.000001L}, 1, 0, {{"0", "0"}, {"2.5", "1E-6"}}},
        {"infinite speed", {0, 1, 2}, {inf, 3, 4}, 1, 0, {{"1", "3"}, {"2", "4"}}},
        {"only one drawable", {nan, 7}, {1, 8}, 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DxfCurves curves;
        // Only the time curve is filled. The space curve stays empty, so its layer must hold
        // neither a polyline nor a point.
        curves.TimeX = c.x;
        curves.TimeY = c.y;
        TempDir dir;
        WriteDxf(dir.file("c.dxf"), curves);
        const std::string text = ReadFile(dir.file("c.dxf"));
        EXPECT_EQ(text.find("NAN"), std::string::npos);
        EXPECT_EQ(text.find("INF"), std::string::npos);
        const Drawing d = ParseDxf(text);
        EXPECT_EQ(Count(d, "POLYLINE", kDxfTimeSpeedLayer), c.polylines);
        EXPECT_EQ(Count(d, "POINT", kDxfTimeSpeedLayer), c.points);
        EXPECT_EQ(Polyline(d, kDxfTimeSpeedLayer), c.vertices);
        EXPECT_EQ(Count(d, "POLYLINE", kDxfSpaceSpeedLayer) + Count(d, "POINT", kDxfSpaceSpeedLayer), 0);
        if (c.points == 1) {
            for (const Entity& e : d.Entities)
                if (e.Type == "POINT") {
                    // Two cases end with a single POINT and are told apart by their input size:
                    // one input point gives 12.5 and 25/3, two with one dropped give 7 and 8.
                    const bool first = c.x.size() == 1;
                    EXPECT_EQ(e.Get(10), first ? "12.5" : "7");
                    EXPECT_EQ(e.Get(20), first ? "8.33333333333333" : "8");
                }
        }
    }
}

TEST(DxfExport, AFailureNamesTheFile) {
    const StepRun run = ComputedRun(TriangleRoute(), "10");
    TempDir dir;
    // A plain file where the path needs a folder, so the drawing cannot be created below it.
    WriteFile(dir.file("plain"), "old");
    try {
        WriteRunDxf(dir.file("plain/x.dxf"), run);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(dir.file("plain/x.dxf")), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(dir.file("plain")), "old");
}

// ezdxf, a CAD library, reads and audits the drawing.
TEST(DxfExport, EzdxfAuditsTheDrawingClean) {
    // The Debian package installs the module for the system's Python, and another python3 earlier
    // on the path may not find it.
    const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    if (std::system((python + " -c 'import ezdxf' > /dev/null 2>&1").c_str()) != 0)
        GTEST_SKIP() << "ezdxf (Debian python3-ezdxf) is not installed";
    const StepRun run = ComputedRun(RouteWithStops(), "7");
    TempDir dir;
    WriteRunDxf(dir.file("run.dxf"), run);
    // The script prints the version, the unit and the numbers of audit errors and fixes on one
    // line, then the layer and vertex count of each polyline, and last the number of section
    // lines.
    WriteFile(dir.file("audit.py"),
              "import sys, ezdxf\n"
              "doc = ezdxf.readfile(sys.argv[1])\n"
              "auditor = doc.audit()\n"
              "msp = doc.modelspace()\n"
              "print(doc.dxfversion, doc.header.get('$INSUNITS'), len(auditor.errors), len(auditor.fixes))\n"
              "for p in msp.query('POLYLINE'): print(p.dxf.layer, len(p.vertices))\n"
              "print('LINE', len(msp.query('LINE[layer==\"SECTIONS\"]')))\n");
    // Standard error goes into the same file, so a Python traceback appears in the failure message
    // below.
    const std::string cmd = python + " '" + dir.file("audit.py") + "' '" + dir.file("run.dxf") + "' > '" +
                            dir.file("audit.out") + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(dir.file("audit.out"));
    // "AC1009 6 0 0" is the version, metres, no errors and no fixes. Fixes count as well, because
    // the library may repair a faulty drawing without calling it an error.
    const std::string expected = "AC1009 6 0 0\nTIME_SPEED " + std::to_string(run.CurveTime.size()) +
                                 "\nSPACE_SPEED " + std::to_string(run.SampleSpace.size()) + "\nLINE 4\n";
    EXPECT_EQ(ReadFile(dir.file("audit.out")), expected);
}

// ---- the command-line tool --------------------------------------------------

TEST(DxfExportTool, WritesTheRunsDrawing) {
    TempDir dir;
    const ToolResult r = RunTool(dir, "--dxf drawings/route.dxf '" + kExampleRoute + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    TableRows rows;
    ASSERT_TRUE(LoadInputs(kExampleRoute, rows));
    // The step "1" has to agree with the tool's default, since no --step is given.
    const StepRun run = ComputedRun(rows, "1");
    TempDir ref;
    WriteRunDxf(ref.file("route.dxf"), run);
    EXPECT_EQ(ReadFile(dir.file("drawings/route.dxf")), ReadFile(ref.file("route.dxf")));
    const Drawing d = ParseDxf(ReadFile(dir.file("drawings/route.dxf")));
    EXPECT_EQ(Polyline(d, kDxfSpaceSpeedLayer).size(), run.SampleSpace.size());
}

TEST(DxfExportTool, AFolderInPlaceOfTheFileEndsWithStatusTwo) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("route.dxf"));
    const ToolResult r = RunTool(dir, "--dxf route.dxf '" + kExampleRoute + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("route.dxf"), std::string::npos) << r.err;
    // The failed export must leave the folder in place and not put a file there instead.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("route.dxf")));
}

}  // namespace
}  // namespace vantrel::test
