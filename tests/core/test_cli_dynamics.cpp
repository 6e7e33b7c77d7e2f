// vantrel-cli in the dynamics mode, as a user runs it on the example train
// and path: the summary with stops, points of interest and energy, the table
// of --write-inputs running to the same answer, the figures and queries the
// library's profile gives, and bad files and a stall.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dynamics/DynamicsTable.h"
#include "dynamics/PathFile.h"
#include "dynamics/TrainFile.h"
#include "inputs/InputsFile.h"
#include "numtext/NumberText.h"
#include "tests/core/ExportTestSupport.h"

namespace vantrel::test {
namespace {

// The example files are named by VANTREL_SOURCE_DIR because bare names in the tests, such as
// route.txt, stand for files in each test's temporary folder, where the examples are not.
const std::string kEmu = std::string(VANTREL_SOURCE_DIR) + "/examples/emu.yaml";
const std::string kFreight = std::string(VANTREL_SOURCE_DIR) + "/examples/freight.yaml";
const std::string kHilly = std::string(VANTREL_SOURCE_DIR) + "/examples/hilly-path.yaml";

// The single quotes keep a folder name with blanks together as one argument. A path that itself
// holds a single quote would end the quoting early.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The example run computed by the library, beside the tool.
dynamics::DynamicsProfile ExampleProfile() {
    // These are the steps that lead from the two files to a profile: train, path table, sections,
    // profile. The train goes into both the table and the computation, and the separator that
    // writes the cells must be the one that reads them, so the two '.' have to change together.
    const dynamics::Train train = dynamics::ReadTrainFile(kEmu);
    const TableRows rows = dynamics::PathTable(dynamics::ReadPathFile(kHilly), train, '.');
    return dynamics::ComputeDynamicsProfile(dynamics::DynamicsSectionsFromRows(rows, '.'), train);
}

// Splits at '\n' only, so the lines of a CSV file keep their '\r'. "a\nb\n" gives two lines, since
// the loop stops once start reaches the end of the text. Blank lines inside the text are kept, and
// an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // On a last line without a newline, end is npos and the count is huge; substr cuts it to
        // the end of the text.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

TEST(CliDynamics, TheExampleSummaryHasTheStopsThePointsAndTheEnergy) {
    TempDir dir;
    const ToolResult r = RunTool(dir, "--train " + Quoted(kEmu) + " --path " + Quoted(kHilly) + " --summary");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* text : {"Running time", "Traction energy ", "Traction energy per km", "kWh/km", "Time powering",
                             "Time holding", "Time braking", "Origin", "Terminus", "Point of interest",
                             "Northgate station throat", "Hillcrest summit", "Southport home signal"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
    // The kinematic phase times are not listed in this mode.
    EXPECT_EQ(r.out.find("Time accelerating"), std::string::npos);
    // Every point of the path is listed with a time (the rear of the train
    // passes each "rear" point before the end).
    std::size_t points = 0;
    // The blanks around the words keep a longer word that contains "front" or "rear" from being
    // counted. The || counts a line once even if it holds both.
    for (const std::string& line : Lines(r.out))
        if (line.find(" front ") != std::string::npos || line.find(" rear ") != std::string::npos) {
            ++points;
            // A colon stands for a clock time such as 0:16:12.4, so a point left without a time
            // fails here.
            EXPECT_NE(line.find(':'), std::string::npos) << line;
        }
    EXPECT_EQ(points, 6u);
    // The AutoLISP files are written as in the kinematic mode.
    EXPECT_TRUE(std::filesystem::exists(dir.file("outputTimeSpeed.lsp")));
}

TEST(CliDynamics, TheWrittenTableRunsToTheSameAnswerWithoutThePath) {
    TempDir dir;
    // Both runs share these options. Only where the sections come from differs, so a difference in
    // the output can come only from the table that was written and read back.
    const std::string common = " --train " + Quoted(kEmu) + " --summary --sections --csv csv --at-distance 1000,12345";
    const ToolResult fromPath =
        RunTool(dir, "--path " + Quoted(kHilly) + " --write-inputs route.txt" + common + " --out .");
    ASSERT_EQ(fromPath.status, 0) << fromPath.err;
    // The first run's files are read now because the second run writes the same names in the same
    // folder. Read later, they would be compared with themselves.
    const std::string firstCsv = ReadFile(dir.file("csv/outputSummary.csv"));
    const std::string firstLisp = ReadFile(dir.file("outputTimeSpeed.lsp"));
    TableRows rows;
    ASSERT_TRUE(LoadInputs(dir.file("route.txt"), rows));
    ASSERT_EQ(rows.size(), 21u);
    // A row's name is held apart from its cells. The ten cells of a kinematic row are followed by
    // the gradient, which is therefore Cells[10].
    EXPECT_EQ(rows[5].Cells.size(), 11u);
    EXPECT_EQ(rows[5].Cells[10], "20");  // the gradient of 5900..7100 m

    const ToolResult fromTable = RunTool(dir, "route.txt" + common);
    ASSERT_EQ(fromTable.status, 0) << fromTable.err;
    // The same summary and stops, sections and queries; only the points of
    // interest belong to the path.
    const std::string pointsHeader = "\nPoint of interest";
    // The newline in pointsHeader ties the search to the start of a line and is cut away with the
    // points. The text before it is joined to the text from the query header on, which leaves out
    // just the points.
    const std::string withoutPoints = fromPath.out.substr(0, fromPath.out.find(pointsHeader));
    const std::size_t queries = fromPath.out.find("Distance;Phase;Time;Speed");
    // This must stop the test, because substr throws when its start is npos.
    ASSERT_NE(queries, std::string::npos);
    EXPECT_EQ(withoutPoints + fromPath.out.substr(queries), fromTable.out);
    EXPECT_EQ(ReadFile(dir.file("csv/outputSummary.csv")), firstCsv);
    EXPECT_EQ(ReadFile(dir.file("outputTimeSpeed.lsp")), firstLisp);
}

TEST(CliDynamics, TheFiguresAndQueriesAreTheProfilesOwn) {
    TempDir dir;
    const ToolResult r = RunTool(dir, "--train " + Quoted(kEmu) + " --path " + Quoted(kHilly) +
                                          " --csv csv --sections --at-distance 0,7100 --at-time 300");
    ASSERT_EQ(r.status, 0) << r.err;
    const dynamics::DynamicsProfile profile = ExampleProfile();
    const std::string csv = ReadFile(dir.file("csv/outputSummary.csv"));
    // The profile gives joules and the file kWh: 1 kWh is 3.6e6 J.
    const long double kwh = profile.TractionEnergy() / 3.6e6L;
    EXPECT_NE(csv.find("traction_energy," + numtext::FormatGeneral(kwh, 15, '.') + ",kWh\r\n"), std::string::npos)
        << csv;
    // The example path is 25.3 km long. A change to the length of the example path has to be
    // followed here.
    EXPECT_NE(csv.find("traction_energy_per_km," + numtext::FormatGeneral(kwh / 25.3L, 15, '.') + ",kWh/km"),
              std::string::npos)
        << csv;
    // The profile holds the powering time by section, so the figure of the whole run is their sum.
    long double powering = 0;
    for (const auto& s : profile.Sections()) powering += s.TimePowering;
    EXPECT_NE(csv.find("time_powering," + numtext::FormatGeneral(powering, 15, '.') + ",s"), std::string::npos) << csv;
    EXPECT_NE(csv.find("running_time,"), std::string::npos);

    // The points of interest: a front point when the front passes it, a
    // rear point when the front is the train's 105.6 m beyond it.
    const std::string points = ReadFile(dir.file("csv/outputPoints.csv"));
    // What Value holds depends on the query: the time for AtDistance, the distance for AtTime.
    const dynamics::ProfileState summit = profile.AtDistance(7100);
    // The front is at 600 + 105.6 = 705.6 m when the rear passes 600 m, yet the file keeps 600 as
    // the chainage of the point.
    const dynamics::ProfileState throat = profile.AtDistance(600 + 105.6L);
    // rfind with position 0 can match only at the start, so the result 0 means that the header
    // opens the file.
    EXPECT_EQ(points.rfind("point,passed_by,chainage_m,time_s,speed_m_s\r\n", 0), 0u) << points;
    // The line ends on both sides make this a match of the whole row: no column may be added and
    // no digit may follow the speed.
    EXPECT_NE(points.find("\r\nHillcrest summit,front,7100," + numtext::FormatGeneral(summit.Value, 15, '.') + "," +
                          numtext::FormatGeneral(summit.Speed, 15, '.') + "\r\n"),
              std::string::npos)
        << points;
    EXPECT_NE(points.find("\r\nNorthgate station throat,rear,600," + numtext::FormatGeneral(throat.Value, 15, '.') + ","),
              std::string::npos)
        << points;
    // This name contains a comma. Without the quotes it would be read as two fields and move the
    // later columns by one.
    EXPECT_NE(points.find("\r\n\"tunnel, north portal\",front,8600,"), std::string::npos) << points;
    EXPECT_EQ(Lines(points).size(), 7u);

    const std::vector<std::string> lines = Lines(r.out);
    // The header and the 21 sections of the example make 22 lines; the query answers come after
    // them. The check also guards the indexing below.
    ASSERT_GE(lines.size(), 22u);
    EXPECT_EQ(lines[0],
              "Name;Vinit;Vmax;Vexit;Ti;T0;T1;T2;T3;Tf;S0;S1;S2;S3;Gradient;TimePowering;TimeHolding;TimeBraking;"
              "TractionEnergy");
    const auto& s5 = profile.Sections()[5];
    EXPECT_EQ(lines[6].substr(0, 3), "T5;");
    EXPECT_NE(lines[6].find(";" + numtext::FormatGeneral(s5.T3, 15, '.') + ";"), std::string::npos) << lines[6];
    EXPECT_NE(lines[6].find(";20;"), std::string::npos) << lines[6];
    // The energy is the last column, hence the text after the last semicolon, and it is in kWh
    // here too.
    EXPECT_EQ(lines[6].substr(lines[6].rfind(';') + 1), numtext::FormatGeneral(s5.TractionEnergy / 3.6e6L, 15, '.'));

    // 7100 m is where the section of 5900 to 7100 m ends and the next begins. The expected phase
    // is the profile's own, so the tool has to settle the boundary in the same way.
    const dynamics::ProfileState at = profile.AtDistance(7100);
    const dynamics::ProfileState byTime = profile.AtTime(300);
    EXPECT_NE(r.out.find("7100;" + std::to_string(at.Phase) + ";" + numtext::FormatGeneral(at.Value, 15, '.') + ";" +
                         numtext::FormatGeneral(at.Speed, 15, '.') + "\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("300;" + std::to_string(byTime.Phase) + ";" + numtext::FormatGeneral(byTime.Value, 15, '.')),
              std::string::npos)
        << r.out;
}

TEST(CliDynamics, BadFilesAndAStallEndWithStatus2AndWriteNothing) {
    struct Case {
        const char* name;
        std::string args;
        std::string message;
    };
    // The first three cases fail while the train or path is read, and the fourth is a readable
    // file of the wrong schema. In the last one the files are good and only the computation fails.
    // Some messages are just the telling part, as the test searches for them inside the error
    // text.
    const Case cases[] = {
        {"a missing train file", "--train none.yaml --path " + Quoted(kHilly) + " --write-inputs w.txt --csv csv",
         "vantrel-cli: none.yaml: no such file"},
        {"a bad train file", "--train bad.yaml --path " + Quoted(kHilly) + " --write-inputs w.txt --csv csv",
         "vantrel-cli: bad.yaml: line 2, schema_version: is \"2021.1\", not \"2022.05\""},
        {"a bad path file", "--train " + Quoted(kEmu) + " --path badpath.yaml --write-inputs w.txt --csv csv",
         "vantrel-cli: badpath.yaml: line 7, paths[0].characteristic_sections: has 1 row; a path needs at least "
         "two (its start and its end)"},
        {"a path file as the train", "--train " + Quoted(kHilly) + " steep.txt --csv csv",
         "schema: is \"https://railtoolkit.org/schema/running-path.json\""},
        {"a climb the train cannot make", "--train " + Quoted(kFreight) + " steep.txt --write-inputs w.txt --csv csv",
         "the train cannot climb section T1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFile(dir.file("bad.yaml"), "schema: https://railtoolkit.org/schema/rolling-stock.json\n"
                                        "schema_version: \"2021.1\"\n");
        WriteFile(dir.file("badpath.yaml"),
                  "schema: https://railtoolkit.org/schema/running-path.json\nschema_version: \"2022.05\"\npaths:\n"
                  "  - name: P\n    id: p\n    characteristic_sections:\n      - [0, 80, 0]\n");
        // T0 is level and T1 climbs at 60 ‰ for 2000 m. The train gets through the first section
        // and the error has to name the second.
        WriteFile(dir.file("steep.txt"), "T0;500;-1;-0.3;-1;20;-1;0;0;-1;0;0\r\nT1;2000;-1;-0.3;-1;20;-1;0;0;-1;0;60\r\n");
        const ToolResult r = RunTool(dir, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // All five names are checked in each case, even those its options do not ask for. The last
        // case matters most for w.txt: the table could be written before the profile is computed,
        // but a run that stalls must not leave it behind.
        for (const char* file :
             {"outputTimeSpeed.lsp", "outputSpaceSpeed.lsp", "w.txt", "csv/outputSummary.csv", "csv/outputPoints.csv"})
            EXPECT_FALSE(std::filesystem::exists(dir.file(file))) << file;
    }
}

TEST(CliDynamics, UsageErrorsOfTheNewOptions) {
    struct Case {
        const char* name;
        std::string args;
        std::string message;
    };
    // Neither route.txt nor x.txt is created, so the expected messages have to come from the
    // arguments alone. The pair of quotes in the last case passes an empty argument, which is not
    // the same as a missing one.
    const Case cases[] = {
        {"a path without train", "--path " + Quoted(kHilly), "option --path needs --train"},
        {"a path and an inputs file", "--train " + Quoted(kEmu) + " --path " + Quoted(kHilly) + " route.txt",
         "no inputs file with it"},
        {"a train without value", "--train", "option --train needs a value"},
        {"an empty file name", "--write-inputs '' x.txt", "option --write-inputs needs a file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const ToolResult r = RunTool(dir, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(CliDynamics, AGradientThatIsNoNumberIsNamedByItsLineAndColumn) {
    TempDir dir;
    // The gradient is the last cell, and the faulty one is in the second row, hence route.txt:2 in
    // the message.
    WriteFile(dir.file("route.txt"), "T0;1000;-1;-1;-1;20;-1;0;0;-1;0;0\r\nT1;1000;-1;-1;-1;20;-1;0;0;-1;0;up\r\n");
    const ToolResult r = RunTool(dir, "--train " + Quoted(kEmu) + " route.txt");
    // A bad cell in the table ends with status 1, whereas a bad train or path file ends with 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "route.txt:2: column Gradient: 'up' is not a valid floating point value\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("outputTimeSpeed.lsp")));
    // The kinematic mode does not read the cell.
    const ToolResult kinematic = RunTool(dir, "route.txt");
    EXPECT_EQ(kinematic.err.find("'up'"), std::string::npos) << kinematic.err;
    // The check before showed that the first run left no such file, so this one was written by the
    // kinematic run.
    EXPECT_TRUE(std::filesystem::exists(dir.file("outputTimeSpeed.lsp")));
}

TEST(CliDynamics, ASecondPoweredVehicleIsAWarningAndTheRunGoesOn) {
    TempDir dir;
    std::string train = ReadFile(kFreight);
    // The locomotive twice at the head of the train.
    const std::string head = "formation: [example-loco-e4, ";
    // The formation now starts with the same locomotive twice. If the example's formation line is
    // reworded, find gives npos and replace throws, so the test cannot go on with an unchanged
    // train.
    train.replace(train.find(head), head.size(), head + "example-loco-e4, ");
    WriteFile(dir.file("double.yaml"), train);
    const ToolResult r = RunTool(dir, "--train double.yaml --path " + Quoted(kHilly) + " --summary");
    // Status 1 comes with full results here, unlike in the test of the bad gradient, so the status
    // alone does not tell whether files were written.
    EXPECT_EQ(r.status, 1);
    // One of the two locomotives is the traction unit, which leaves 1 powered vehicle beside it.
    // The message must open the error text.
    EXPECT_EQ(r.err.rfind("double.yaml: warning: vehicles[0] \"Example electric locomotive, 4 axles\": 1 powered "
                          "vehicle beside the traction unit",
                          0),
              0u)
        << r.err;
    EXPECT_NE(r.out.find("Traction energy"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.file("outputTimeSpeed.lsp")));
}

TEST(CliDynamics, TheKeptRunOfACompareIsRunByTheSameTrain) {
    TempDir dir;
    const ToolResult r = RunTool(dir, "--train " + Quoted(kEmu) + " --path " + Quoted(kHilly) +
                                          " --summary --write-inputs kept.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    // kept.txt holds only the table and names no train, so its energy can be computed only with
    // the train given by --train.
    const ToolResult compared =
        RunTool(dir, "--train " + Quoted(kEmu) + " --path " + Quoted(kHilly) + " --summary --compare kept.txt");
    ASSERT_EQ(compared.status, 0) << compared.err;
    // The same run on both sides: every figure, the energy too, differs by nothing.
    for (const std::string& line : Lines(compared.out)) {
        // The line of the energy per km starts with the same words and is checked as well.
        if (line.rfind("Traction energy ", 0) == 0 || line.rfind("Time powering", 0) == 0) {
            EXPECT_EQ(line.find('+'), std::string::npos) << line;
            // The blank before the minus limits the search to a signed number and passes over a
            // hyphen inside a word.
            EXPECT_EQ(line.find(" -"), std::string::npos) << line;
        }
    }
    EXPECT_NE(compared.out.find("Kept run: kept.txt"), std::string::npos) << compared.out;
    EXPECT_NE(compared.out.find("Traction energy per km"), std::string::npos) << compared.out;
}

TEST(CliDynamics, TheWrittenTableIsRefusedWhenItIsAnInput) {
    TempDir dir;
    WriteFile(dir.file("route.txt"), "T0;1000;-1;-1;-1;20;-1;0;0;-1;0\r\n");
    // The content is kept from before the run, because the status alone would not show a file that
    // was overwritten first and refused afterwards.
    const std::string before = ReadFile(dir.file("route.txt"));
    const ToolResult r = RunTool(dir, "--train " + Quoted(kEmu) + " --write-inputs route.txt route.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(ReadFile(dir.file("route.txt")), before);
}

}  // namespace
}  // namespace vantrel::test
