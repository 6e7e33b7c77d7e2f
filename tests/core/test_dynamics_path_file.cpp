// The running-path file: the example path, rows taken in the order of their
// stations, the input table a path makes for a train, and every bad file
// with its message.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "dynamics/PathFile.h"
#include "dynamics/TrainFile.h"
#include "tests/core/TestSupport.h"

namespace vantrel::dynamics {
namespace {

// Reads running paths from the example file and from short texts built here, and checks the rows,
// the points, the input table for a train and the error messages. PathText puts a fixed header
// before the rows and points a test supplies, and ReadPathText parses the result under a file name
// chosen by the test. PathTable then turns the parsed path and a train into text cells. The error
// cases expect exact line numbers, so they depend on the layout PathText produces.
const std::string kExamples = std::string(VANTREL_SOURCE_DIR) + "/examples/";

// Three rows describe two stretches, since the last row only marks the end. The path runs from 0
// to 2500 m, the range quoted in the message for a point outside it.
std::string PathTextRows() { return "      - [0, 80, 0]\n      - [1000, 120, 5.5]\n      - [2500, 60, 0]\n"; }

std::string PathText(const std::string& rows = PathTextRows(),
                     const std::string& points = "    points_of_interest:\n      - [500, \"Mid\", front]\n") {
    return "schema: https://railtoolkit.org/schema/running-path.json\n"
           "schema_version: \"2022.05\"\n"
           "paths:\n"
           "  - name: P\n"
           "    id: p\n"
           "    characteristic_sections:\n" + rows + points;
}

TEST(PathFile, TheExamplePathHasItsRowsAndPoints) {
    const RunningPath p = ReadPathFile(kExamples + "hilly-path.yaml");
    EXPECT_EQ(p.Name, "Example hilly line, Northgate - Hillcrest - Southport");
    EXPECT_EQ(p.Id, "example-hilly-line");
    ASSERT_EQ(p.Rows.size(), 22u);
    EXPECT_EQ(p.Rows[5].Station, 5900.0L);
    // The file gives km/h and the path holds m/s: 140 / 3.6 is about 38.89. The comparison is
    // exact, so the reader has to do this same long double division.
    EXPECT_EQ(p.Rows[5].SpeedLimit, 140.0L / 3.6L);
    EXPECT_EQ(p.Rows[5].Gradient, 20.0L);
    EXPECT_EQ(p.Rows[8].Gradient, -15.0L);
    EXPECT_EQ(p.Length(), 25300.0L);
    ASSERT_EQ(p.Points.size(), 6u);
    EXPECT_EQ(p.Points[0].Label, "Northgate station throat");
    EXPECT_TRUE(p.Points[0].Rear);
    EXPECT_EQ(p.Points[1].Station, 7100.0L);
    EXPECT_FALSE(p.Points[1].Rear);
    EXPECT_TRUE(p.Points[4].Rear);
}

TEST(PathFile, RowsAndPointsAreTakenInTheOrderOfTheirStations) {
    // The last station comes first in the text. Checking the gradient 5.5 at station 1000 shows
    // that a row's other values move with its station.
    const RunningPath p = ReadPathText(
        PathText("      - [2500, 60, 0]\n      - [0, 80, 0]\n      - [1000, 120, 5.5]\n",
                 "    points_of_interest:\n      - [900, B, rear]\n      - [100, A, front]\n"),
        "p.yaml");
    ASSERT_EQ(p.Rows.size(), 3u);
    EXPECT_EQ(p.Rows[0].Station, 0.0L);
    EXPECT_EQ(p.Rows[1].Station, 1000.0L);
    EXPECT_EQ(p.Rows[1].Gradient, 5.5L);
    EXPECT_EQ(p.Rows[2].Station, 2500.0L);
    ASSERT_EQ(p.Points.size(), 2u);
    EXPECT_EQ(p.Points[0].Label, "A");
    EXPECT_EQ(p.Points[1].Label, "B");
    // Points of interest are optional.
    EXPECT_TRUE(ReadPathText(PathText(PathTextRows(), ""), "p.yaml").Points.empty());
}

TEST(PathFile, APathMakesOneTableRowPerStretchForTheTrain) {
    // The path starts at 100 and not at 0, so the lengths must come from differences: 1100 - 100 =
    // 1000 and 2600 - 1100 = 1500. The limit of the last row appears nowhere in the table.
    const RunningPath p = ReadPathText(PathText("      - [100, 80, 0]\n      - [1100, 120, 5.5]\n      - [2600, 60, 0]\n"), "p.yaml");
    Train train;
    // The one value of the train this test sets; it appears as the third cell of each row.
    train.BrakingDeceleration = -0.75L;
    struct Case {
        char separator;
        std::vector<TableRow> rows;
    };
    // The cells are text, so their format is checked too: 80 km/h is 22.2222222222222 m/s with 15
    // significant digits. The second case differs from the first only in the decimal separator.
    const Case cases[] = {
        {'.',
         {{"T0", {"1000", "-1", "-0.75", "-1", "22.2222222222222", "-1", "0", "0", "-1", "0", "0"}},
          {"T1", {"1500", "-1", "-0.75", "-1", "33.3333333333333", "-1", "0", "0", "-1", "0", "5.5"}}}},
        {',',
         {{"T0", {"1000", "-1", "-0,75", "-1", "22,2222222222222", "-1", "0", "0", "-1", "0", "0"}},
          {"T1", {"1500", "-1", "-0,75", "-1", "33,3333333333333", "-1", "0", "0", "-1", "0", "5,5"}}}},
    };
    for (const Case& c : cases) {
        // Names the separator in any failure below, as both cases run through the same check.
        SCOPED_TRACE(c.separator);
        EXPECT_EQ(PathTable(p, train, c.separator), TableRows(c.rows));
    }
    // The example path with the example train: 21 stretches, 25.3 km.
    const TableRows hilly =
        PathTable(ReadPathFile(kExamples + "hilly-path.yaml"), ReadTrainFile(kExamples + "emu.yaml"), '.');
    // Fatal, because the last of the 21 rows is read next. The 22 rows of the path enclose 21
    // stretches, named T0 to T20.
    ASSERT_EQ(hilly.size(), 21u);
    EXPECT_EQ(hilly[20].Name, "T20");
    EXPECT_EQ(hilly[20].Cells[0], "700");
    // Stretch 8 takes its gradient from row 8 of the path, the -15 checked in the first test.
    EXPECT_EQ(hilly[8].Cells[10], "-15");
    EXPECT_EQ(hilly[0].Cells[2], "-0.75");
}

TEST(PathFile, EveryBadFileNamesTheFileTheKeyOrRowAndWhatIsWrong) {
    struct Case {
        const char* name;
        std::string text;
        // Left empty where the wording is not fixed, as for the syntax error; then only the start
        // of the message is checked.
        std::string message;
    };
    const Case cases[] = {
        {"another schema",
         "schema: https://railtoolkit.org/schema/rolling-stock.json\nschema_version: \"2022.05\"\npaths: []\n",
         "bad.yaml: line 1, schema: is \"https://railtoolkit.org/schema/rolling-stock.json\", not "
         "https://railtoolkit.org/schema/running-path.json"},
        {"no schema version", "schema: https://railtoolkit.org/schema/running-path.json\npaths: []\n",
         "bad.yaml: line 1, schema_version: missing"},
        {"no paths", "schema: https://railtoolkit.org/schema/running-path.json\nschema_version: \"2022.05\"\n",
         "bad.yaml: line 1, paths: missing"},
        {"no sections",
         "schema: https://railtoolkit.org/schema/running-path.json\nschema_version: \"2022.05\"\npaths:\n"
         "  - name: P\n    id: p\n",
         "bad.yaml: line 4, paths[0].characteristic_sections: missing"},
        {"one row", PathText("      - [0, 80, 0]\n", ""),
         "bad.yaml: line 7, paths[0].characteristic_sections: has 1 row; a path needs at least two (its start and "
         "its end)"},
        {"two rows at one station", PathText("      - [0, 80, 0]\n      - [1000, 120, 5.5]\n      - [1000, 60, 0]\n"),
         "bad.yaml: line 9, paths[0].characteristic_sections[2]: station 1000 is the station of "
         "paths[0].characteristic_sections[1] too: stations must rise"},
        {"a limit of 0", PathText("      - [0, 80, 0]\n      - [1000, 0, 5.5]\n      - [2500, 60, 0]\n"),
         "bad.yaml: line 8, paths[0].characteristic_sections[1]: limit 0 km/h is not above 0"},
        {"a negative limit", PathText("      - [0, -80, 0]\n      - [1000, 120, 5.5]\n      - [2500, 60, 0]\n"),
         "bad.yaml: line 7, paths[0].characteristic_sections[0]: limit -80 km/h is not above 0"},
        {"a station that is not a number", PathText("      - [0, 80, 0]\n      - [1 km, 120, 5.5]\n      - [2500, 60, 0]\n"),
         "bad.yaml: line 8, paths[0].characteristic_sections[1] station: \"1 km\" is not a number"},
        {"a gradient that is not a number", PathText("      - [0, 80, steep]\n      - [1000, 120, 5.5]\n"),
         "bad.yaml: line 7, paths[0].characteristic_sections[0] resistance: \"steep\" is not a number"},
        {"a row of two values", PathText("      - [0, 80]\n      - [1000, 120, 5.5]\n"),
         "bad.yaml: line 7, paths[0].characteristic_sections[0]: is not a [station m, limit km/h, resistance "
         "permille] row"},
        {"a point outside the path", PathText(PathTextRows(), "    points_of_interest:\n      - [2600, End, front]\n"),
         "bad.yaml: line 11, paths[0].points_of_interest[0]: station 2600 lies outside the path (0 to 2500 m)"},
        {"a point neither front nor rear", PathText(PathTextRows(), "    points_of_interest:\n      - [100, A, middle]\n"),
         "bad.yaml: line 11, paths[0].points_of_interest[0] side: \"middle\" is neither \"front\" nor \"rear\""},
        {"a point without label", PathText(PathTextRows(), "    points_of_interest:\n      - [100, front]\n"),
         "bad.yaml: line 11, paths[0].points_of_interest[0]: is not a [station m, label, front or rear] row"},
        {"a syntax error", PathText("      - [0, 80, 0\n      - [1000, 120, 5.5]\n"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadPathText(c.text, "bad.yaml");
            // Reached only if the bad text was accepted. It records the failure and lets the loop
            // go on, so the remaining cases still run.
            ADD_FAILURE() << "read without error";
        } catch (const PathFileError& e) {
            // For an empty message the text must begin with the file name and a line number, so
            // find has to return 0 and not just any position.
            if (c.message.empty())
                EXPECT_EQ(std::string(e.what()).find("bad.yaml: line "), 0u) << e.what();
            else
                EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.File(), "bad.yaml");
        }
    }
}

TEST(PathFile, OversizedFilesAreRefusedBeforeReading) {
    test::TempDir dir;
    const std::string big = dir.file("big.yaml");
    test::WriteFile(big, PathText());
    // Extends a valid path file to one byte over the limit: 64 * 1024 * 1024 + 1 = 67108865, the
    // number in the message. A real path at the start means that the refusal has to come from the
    // size.
    std::filesystem::resize_file(big, kMaxDynamicsFileSize + 1);
    try {
        ReadPathFile(big);
        ADD_FAILURE() << "read without error";
    } catch (const PathFileError& e) {
        // The whole message is compared, so a refusal for any other reason, such as a syntax error
        // in the added bytes, fails the test.
        EXPECT_EQ(std::string(e.what()),
                  big + ": the file has 67108865 bytes, more than the 64 MB a path file may have: not read");
    }
}

}  // namespace
}  // namespace vantrel::dynamics
