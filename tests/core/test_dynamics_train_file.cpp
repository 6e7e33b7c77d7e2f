// The rolling-stock file: the train the example files make (the values
// worked out by hand from their vehicles), how a formation's vehicles make
// the train, a train written and read back, and every bad file with its
// message.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "dynamics/TrainFile.h"
#include "tests/core/TestSupport.h"

namespace vantrel::dynamics {
namespace {

// The path is built from the source directory, so the tests do not depend on the directory they
// are started in. The closing slash is needed because file names are appended directly.
const std::string kExamples = std::string(VANTREL_SOURCE_DIR) + "/examples/";

// The tolerance is purely relative: 207000 may be off by about 2e-10, while an expected value of 0
// leaves no tolerance and must be met exactly. Values that went through a unit conversion pass
// only if they were computed and stored with nearly full precision.
void ExpectNear(long double actual, long double expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_LE(std::fabs(actual - expected), 1e-15L * std::fabs(expected)) << static_cast<double>(actual) << " vs "
                                                                          << static_cast<double>(expected);
}

TEST(TrainFile, TheExampleMultipleUnitIsOneVehicleWithoutConsist) {
    const Train t = ReadTrainFile(kExamples + "emu.yaml");
    EXPECT_EQ(t.Name, "Example EMU, 4 cars");
    EXPECT_EQ(t.Id, "example-emu-4");
    EXPECT_TRUE(t.Passenger);
    ExpectNear(t.Length, 105.6L, "length");
    ExpectNear(t.EmptyMass, 186000.0L, "empty mass");
    // The file gives masses in tonnes and the train holds kilograms. The load here is the
    // difference to the empty mass, 207000 - 186000 = 21000 kg.
    ExpectNear(t.Mass, 207000.0L, "full mass: empty + load limit");
    ExpectNear(t.SpeedLimit, 160.0L / 3.6L, "speed limit");
    ExpectNear(t.BrakingDeceleration, -0.75L, "a_braking");
    ExpectNear(t.RotatingMassFactor, 1.08L, "no consist: the unit's own factor");
    ExpectNear(t.TractionMass, 186000.0L, "m_t");
    // The driven and the carried part add up to the traction mass: 124000 + 62000 = 186000 kg.
    // Each part has its own resistance coefficient, so a wrong split would change the running
    // resistance even with the total right.
    ExpectNear(t.TractionDrivingMass, 124000.0L, "m_td");
    ExpectNear(t.TractionCarryingMass, 62000.0L, "m_tc");
    ExpectNear(t.TractionBaseResistance, 1.6L, "f_td0");
    ExpectNear(t.TractionRollingResistance, 1.2L, "f_tc0");
    ExpectNear(t.TractionAirResistance, 2.9L, "f_t2");
    EXPECT_EQ(t.ConsistMass, 0.0L);
    ASSERT_EQ(t.TractiveEffort.size(), 21u);
    // Speeds of the table are converted from km/h as the speed limit is: 56 km/h is about 15.56
    // m/s. Forces are in newtons in the file already and stay as they are.
    ExpectNear(t.TractiveEffort[7].Speed, 56.0L / 3.6L, "table speed in m/s");
    ExpectNear(t.TractiveEffort[7].Force, 199290.0L, "table force");
    ExpectNear(t.TractiveEffort.back().Speed, 160.0L / 3.6L, "last speed");
    EXPECT_TRUE(t.Warnings.empty());
}

TEST(TrainFile, TheExampleFreightTrainIsALocomotiveAndTwentyWagons) {
    const Train t = ReadTrainFile(kExamples + "freight.yaml");
    EXPECT_FALSE(t.Passenger);
    ExpectNear(t.Length, 19.5L + 20 * 14.8L, "length");
    ExpectNear(t.EmptyMass, 84000.0L + 20 * 22000.0L, "empty mass");
    // The load counts for each wagon: 84000 + 20 · 60000 = 1284000 kg, against 524000 kg empty.
    ExpectNear(t.Mass, 84000.0L + 20 * (22000.0L + 38000.0L), "full mass");
    ExpectNear(t.SpeedLimit, 100.0L / 3.6L, "the wagons' lower limit");
    ExpectNear(t.BrakingDeceleration, -0.3L, "a_braking");
    // With every axle driven, the driving mass is the whole traction mass, which leaves the
    // carrying mass below at exactly 0.
    ExpectNear(t.TractionDrivingMass, 84000.0L, "all axles driven");
    EXPECT_EQ(t.TractionCarryingMass, 0.0L);
    ExpectNear(t.TractionBaseResistance, 2.4L, "f_td0");
    EXPECT_EQ(t.TractionRollingResistance, 0.0L);
    ExpectNear(t.TractionAirResistance, 7.5L, "f_t2");
    ExpectNear(t.ConsistMass, 20 * 60000.0L, "m_w, full");
    ExpectNear(t.ConsistBaseResistance, 1.2L, "f_w0");
    EXPECT_EQ(t.ConsistRollingResistance, 0.0L);
    ExpectNear(t.ConsistAirResistance, 2.8L, "f_w2");
    // The factor is a mean weighted by empty masses, since the load does not rotate: (94080 +
    // 457600) / 524000, about 1.053. Weighting by the full masses would give the wagons' 1.04 too
    // much influence.
    ExpectNear(t.RotatingMassFactor, (1.12L * 84000 + 20 * 1.04L * 22000) / 524000, "ξ");
    ASSERT_EQ(t.TractiveEffort.size(), 13u);
    ExpectNear(t.TractiveEffort[0].Force, 290000.0L, "first force");
}

// A small file of a locomotive and wagons that each case below changes.
std::string TrainText(const std::string& formation = "[loco, wagon, wagon]", const std::string& extra = "") {
    return "schema: https://railtoolkit.org/schema/rolling-stock.json\n"
           "schema_version: \"2022.05\"\n"
           "trains:\n"
           "  - name: T\n"
           "    id: t\n"
           "    formation: " + formation + "\n"
           "vehicles:\n"
           "  - name: Loco\n"
           "    id: loco\n"
           "    vehicle_type: traction unit\n"
           "    length: 20\n"
           "    mass: 80\n"
           "    tractive_effort: [[0, 250000], [50, 250000], [100, 120000]]\n"
           "  - name: Wagon\n"
           "    id: wagon\n"
           "    vehicle_type: freight\n"
           "    length: 15\n"
           "    mass: 20\n"
           "    load_limit: 40\n" + extra;
}

// Only the first occurrence is replaced, so the searched text must be specific enough to hit the
// intended vehicle. A text that is not found fails the test, since the case would otherwise run on
// an unchanged file. The check is an EXPECT because an ASSERT cannot be used in a function that
// returns a value, and the guard keeps replace() from throwing on npos.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(TrainFile, DefaultsWhereTheVehiclesGiveNothing) {
    // No mass_traction, rotation_mass, resistances, speed limits, a_braking.
    const Train freight = ReadTrainText(TrainText(), "t.yaml");
    EXPECT_FALSE(freight.Passenger);
    // Without mass_traction the whole mass of the traction unit counts as driven.
    ExpectNear(freight.TractionDrivingMass, 80000.0L, "m_td = m_t");
    ExpectNear(freight.BrakingDeceleration, -0.225L, "a freight train's braking");
    ExpectNear(freight.SpeedLimit, kNoTrainSpeedLimit, "no limit of its own");
    // Again weighted by empty masses, the wagons' 40 t of load left out: (87200 + 42400) / 120000
    // = 1.08.
    ExpectNear(freight.RotatingMassFactor, (1.09L * 80000 + 2 * 1.06L * 20000) / 120000, "ξ_t 1.09, wagons 1.06");
    EXPECT_EQ(freight.ConsistBaseResistance, 0.0L);

    // The vehicle type is the only change, so both the passenger flag and the other default
    // deceleration come from it.
    const Train passenger = ReadTrainText(Replaced(TrainText(), "vehicle_type: freight", "vehicle_type: passenger"), "t.yaml");
    EXPECT_TRUE(passenger.Passenger);
    ExpectNear(passenger.BrakingDeceleration, -0.375L, "a passenger train's braking");

    // Without a table: a constant 0.2·m_td·g.
    const Train noTable = ReadTrainText(
        Replaced(TrainText(), "    tractive_effort: [[0, 250000], [50, 250000], [100, 120000]]\n",
                 "    mass_traction: 60\n"),
        "t.yaml");
    // The file names a driving mass of 60 t here, below the vehicle's 80 t, so the expected force
    // of about 117680 N shows which of the two masses is used. It is held as a single table point.
    ASSERT_EQ(noTable.TractiveEffort.size(), 1u);
    ExpectNear(noTable.TractiveEffort[0].Force, 0.2L * 60000 * 9.80665L, "0.2·m_td·g");
    // The only point has to serve for speeds beyond it too; 30 m/s is asked for as such a speed.
    ExpectNear(noTable.MaxTractiveEffort(30), 0.2L * 60000 * 9.80665L, "at any speed");
}

TEST(TrainFile, ConsistMeansAreOverOccurrencesNotWeightedByMass) {
    // The last vehicle has an unknown type, a negative length and a mass that is no number, each
    // of which is refused in the bad-file cases below. No formation names it, so the file must
    // still be read: values are checked only for vehicles in use.
    const std::string extra =
        "  - name: Light\n"
        "    id: light\n"
        "    vehicle_type: passenger\n"
        "    length: 10\n"
        "    mass: 10\n"
        "    speed_limit: 90\n"
        "    base_resistance: 4\n"
        "    rolling_resistance: 1\n"
        "    air_resistance: 3\n"
        "    rotation_mass: 1.2\n"
        "  - name: Unused\n"
        "    id: unused\n"
        "    vehicle_type: something else entirely\n"
        "    length: -1\n"
        "    mass: none\n";
    const Train t = ReadTrainText(TrainText("[wagon, loco, light, light, light]", extra), "t.yaml");
    // One passenger vehicle is enough, although the formation has a freight wagon as well.
    EXPECT_TRUE(t.Passenger);  // a passenger vehicle in the formation
    // The wagon states no resistance and counts as 0, but still counts in the divisor: 12 / 4 = 3.
    // Weighted by full mass the result would be 120000 / 90000, about 1.33, so the test tells the
    // two means apart.
    ExpectNear(t.ConsistBaseResistance, (0 + 3 * 4.0L) / 4, "f_w0 over four wagons");
    ExpectNear(t.ConsistRollingResistance, 3 * 1.0L / 4, "f_w1");
    ExpectNear(t.ConsistAirResistance, 3 * 3.0L / 4, "f_w2");
    // The wagon counts with its load, 20 + 40 t. The light vehicles have no load limit and so
    // count with their empty mass alone.
    ExpectNear(t.ConsistMass, 60000.0L + 3 * 10000.0L, "m_w");
    // The locomotive and the wagon state no limit, and that must not raise or hide the 90 km/h of
    // the light vehicles.
    ExpectNear(t.SpeedLimit, 90.0L / 3.6L, "the lowest limit");
    // Unlike the resistances, this mean is weighted by empty mass: (87200 + 21200 + 36000) /
    // 130000, about 1.111. The wagon's 1.06 is the default, the 1.2 is from the file.
    ExpectNear(t.RotatingMassFactor, (1.09L * 80000 + 1.06L * 20000 + 3 * 1.2L * 10000) / 130000, "ξ");
    ExpectNear(t.Length, 20 + 15 + 3 * 10.0L, "length");
}

TEST(TrainFile, ASecondPoweredVehicleCountsInLengthAndMassesOnlyWithAWarning) {
    const std::string extra =
        "  - name: Second loco\n"
        "    id: loco2\n"
        "    vehicle_type: traction unit\n"
        "    length: 18\n"
        "    mass: 70\n"
        "    tractive_effort: [[0, 999999]]\n";
    // The formation starts with loco2, but loco comes first in the vehicle list, so the two
    // possible rules for choosing the traction unit give different results here.
    const Train t = ReadTrainText(TrainText("[loco2, loco, wagon]", extra), "t.yaml");
    // The first powered vehicle of the vehicle list is the traction unit,
    // whatever the formation's order.
    ExpectNear(t.TractionMass, 80000.0L, "m_t of loco");
    // The table of loco2 starts at 999999 N, so a force taken from the wrong vehicle, or added
    // from both, could not be missed.
    ExpectNear(t.TractiveEffort[0].Force, 250000.0L, "loco's table");
    ExpectNear(t.Length, 20 + 18 + 15.0L, "length with the second one");
    ExpectNear(t.EmptyMass, 80000 + 70000 + 20000.0L, "empty mass with it");
    // The wagon adds its loaded 60 t, whereas the empty mass above takes only its 20 t.
    ExpectNear(t.Mass, 80000 + 70000 + 60000.0L, "full mass with it");
    ExpectNear(t.ConsistMass, 60000.0L, "not in the consist");
    ExpectNear(t.RotatingMassFactor, (1.09L * 80000 + 1.06L * 20000) / 170000, "not in the rotating mass");
    ASSERT_EQ(t.Warnings.size(), 1u);
    EXPECT_NE(t.Warnings[0].find("vehicles[2] \"Second loco\""), std::string::npos) << t.Warnings[0];

    // A repeat of the chosen unit is treated like another powered vehicle: its mass counts a
    // second time in the train, but not in the traction mass. The warning speaks of 1 vehicle, the
    // one beyond the first.
    const Train twice = ReadTrainText(TrainText("[loco, loco, wagon]"), "t.yaml");
    ExpectNear(twice.Mass, 2 * 80000 + 60000.0L, "the unit twice");
    ExpectNear(twice.TractionMass, 80000.0L, "m_t once");
    ASSERT_EQ(twice.Warnings.size(), 1u);
    EXPECT_NE(twice.Warnings[0].find("vehicles[0] \"Loco\": 1 powered vehicle"), std::string::npos)
        << twice.Warnings[0];
}

TEST(TrainFile, AnUnquotedSchemaVersionAndUnknownKeysAreAccepted) {
    // Unquoted, 2022.05 is a number to YAML, yet it has to match the version as the quoted text
    // does. By its indentation "colour" becomes a key of the wagon, while the key appended below
    // stands at the top level, so unknown keys are tried at both depths.
    const std::string text =
        Replaced(TrainText("[loco]", "    colour: blue\n"), "schema_version: \"2022.05\"", "schema_version: 2022.05");
    EXPECT_NO_THROW(ReadTrainText(text + "extra_top_level: {a: 1}\n", "t.yaml"));
}

TEST(TrainFile, EveryBadFileNamesTheFileTheKeyAndWhatIsWrong) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // Every case is one change to this valid text, so the expected message can only come from that
    // change.
    const std::string base = TrainText();
    const Case cases[] = {
        {"schema missing", Replaced(base, "schema: https://railtoolkit.org/schema/rolling-stock.json\n", ""),
         "bad.yaml: line 1, schema: missing"},
        {"another schema",
         Replaced(base, "rolling-stock.json", "running-path.json"),
         "bad.yaml: line 1, schema: is \"https://railtoolkit.org/schema/running-path.json\", not "
         "https://railtoolkit.org/schema/rolling-stock.json"},
        {"another schema version", Replaced(base, "\"2022.05\"", "\"2021.10\""),
         "bad.yaml: line 2, schema_version: is \"2021.10\", not \"2022.05\""},
        {"no trains", Replaced(base, "trains:\n  - name: T\n    id: t\n    formation: [loco, wagon, wagon]\n", ""),
         "bad.yaml: line 1, trains: missing"},
        {"an empty train list",
         Replaced(base, "trains:\n  - name: T\n    id: t\n    formation: [loco, wagon, wagon]\n", "trains: []\n"),
         "bad.yaml: line 3, trains: is an empty list"},
        {"a train without formation", Replaced(base, "    formation: [loco, wagon, wagon]\n", ""),
         "bad.yaml: line 4, trains[0].formation: missing"},
        {"a formation id that names no vehicle", TrainText("[loco, wagon, wagn]"),
         "bad.yaml: line 6, trains[0].formation[2]: \"wagn\" names no vehicle of the file"},
        {"a formation without powered vehicle", TrainText("[wagon, wagon]"),
         "bad.yaml: line 6, trains[0].formation: uses no powered vehicle (\"traction unit\" or \"multiple unit\")"},
        {"a vehicle without type", Replaced(base, "    vehicle_type: freight\n", ""),
         "bad.yaml: line 14, vehicles[1].vehicle_type: missing"},
        {"an unknown vehicle type", Replaced(base, "vehicle_type: freight", "vehicle_type: tender"),
         "bad.yaml: line 16, vehicles[1].vehicle_type: \"tender\" is not one of \"traction unit\", "
         "\"multiple unit\", \"passenger\", \"freight\""},
        {"two vehicles with one id", Replaced(base, "id: wagon", "id: loco"),
         "bad.yaml: line 15, vehicles[1].id: \"loco\" is the id of vehicles[0] too"},
        {"a mass that is not a number", Replaced(base, "mass: 80", "mass: heavy"),
         "bad.yaml: line 12, vehicles[0].mass: \"heavy\" is not a number"},
        {"a mass that is a list", Replaced(base, "mass: 80", "mass: [80]"),
         "bad.yaml: line 12, vehicles[0].mass: is a list, not a number"},
        {"a mass without value", Replaced(base, "mass: 80", "mass:"),
         "bad.yaml: line 12, vehicles[0].mass: has no value"},
        {"a zero mass", Replaced(base, "mass: 20", "mass: 0"), "bad.yaml: line 18, vehicles[1].mass: 0 is not above 0"},
        {"a negative length", Replaced(base, "length: 15", "length: -15"),
         "bad.yaml: line 17, vehicles[1].length: -15 is not above 0"},
        {"a negative load", Replaced(base, "load_limit: 40", "load_limit: -40"),
         "bad.yaml: line 19, vehicles[1].load_limit: -40 is negative"},
        {"an infinite speed limit", base + "    speed_limit: .inf\n",
         "bad.yaml: line 20, vehicles[1].speed_limit: \".inf\" is not a number"},
        {"a zero speed limit", base + "    speed_limit: 0\n",
         "bad.yaml: line 20, vehicles[1].speed_limit: 0 is not above 0"},
        {"a driving mass above the mass", Replaced(base, "    mass: 80\n", "    mass: 80\n    mass_traction: 90\n"),
         "bad.yaml: line 13, vehicles[0].mass_traction: is more than the vehicle's mass"},
        {"a positive braking", Replaced(base, "    mass: 80\n", "    mass: 80\n    a_braking: 0.5\n"),
         "bad.yaml: line 13, vehicles[0].a_braking: 0.5 is not below 0 (a deceleration is negative)"},
        {"an empty tractive effort table", Replaced(base, "[[0, 250000], [50, 250000], [100, 120000]]", "[]"),
         "bad.yaml: line 13, vehicles[0].tractive_effort: is an empty list"},
        {"a table not rising in speed", Replaced(base, "[100, 120000]", "[50, 120000]"),
         "bad.yaml: line 13, vehicles[0].tractive_effort[2]: speed 50 km/h does not rise above the one before"},
        {"a negative tractive effort", Replaced(base, "[100, 120000]", "[100, -120000]"),
         "bad.yaml: line 13, vehicles[0].tractive_effort[2] force: -120000 is negative"},
        {"a table point that is no pair", Replaced(base, "[100, 120000]", "[100, 120000, 3]"),
         "bad.yaml: line 13, vehicles[0].tractive_effort[2]: is not a [km/h, N] pair"},
        {"a top level that is a list", "- 1\n- 2\n", "bad.yaml: the file holds no YAML mapping at its top level"},
        {"an empty file", "", "bad.yaml: the file holds no YAML mapping at its top level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The name is used only for the messages; the text is parsed from memory and no such
            // file exists.
            ReadTrainText(c.text, "bad.yaml");
            ADD_FAILURE() << "read without error";
        } catch (const TrainFileError& e) {
            // The whole message is compared, so a change of wording in the reader needs the same
            // change in the table above.
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.File(), "bad.yaml");
        }
    }
}

TEST(TrainFile, AYamlSyntaxErrorNamesItsLine) {
    const std::string text = Replaced(TrainText(), "    length: 20\n", "    length: [20\n");
    try {
        ReadTrainText(text, "bad.yaml");
        ADD_FAILURE() << "read without error";
    } catch (const TrainFileError& e) {
        const std::string message = e.what();
        // rfind with position 0 matches only at the start of the message, which makes it a prefix
        // test. What follows the prefix is left open, since it may be the YAML library's own
        // wording.
        EXPECT_EQ(message.rfind("bad.yaml: line 12, YAML syntax error: ", 0), 0u) << message;
    }
}

TEST(TrainFile, MissingAndOversizedFilesAreRefusedBeforeReading) {
    test::TempDir dir;
    try {
        ReadTrainFile(dir.file("none.yaml"));
        ADD_FAILURE() << "read without error";
    } catch (const TrainFileError& e) {
        EXPECT_EQ(std::string(e.what()), dir.file("none.yaml") + ": no such file");
    }
    // A sparse file one byte over 64 MB: refused by its size, not read.
    const std::string big = dir.file("big.yaml");
    // The content is a valid train, so the refusal below cannot be blamed on the text at the start
    // of the file.
    test::WriteFile(big, TrainText());
    // Growing a file this way fills it with zero bytes. The size becomes 64 · 1024 · 1024 + 1 =
    // 67108865 bytes, the number the message has to give.
    std::filesystem::resize_file(big, kMaxDynamicsFileSize + 1);
    try {
        ReadTrainFile(big);
        ADD_FAILURE() << "read without error";
    } catch (const TrainFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  big + ": the file has 67108865 bytes, more than the 64 MB a train file may have: not read");
    }
    // One byte less is exactly the limit, which still counts as allowed.
    std::filesystem::resize_file(big, kMaxDynamicsFileSize);
    // At the limit it is read (and its zero bytes are no YAML it accepts).
    EXPECT_THROW(ReadTrainFile(big), TrainFileError);
}

// The first train is the reference: its values set the tolerances, and a field that is 0 in it
// must be exactly 0 in the second, as with the consist of a lone multiple unit. Warnings are not
// compared.
void ExpectSameTrain(const Train& a, const Train& b) {
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Id, b.Id);
    EXPECT_EQ(a.Passenger, b.Passenger);
    // Pointers to members let one loop compare the numeric fields and name the one that differs. A
    // numeric field added to Train needs an entry here, or a loss in writing or reading it goes
    // unnoticed.
    const std::pair<long double Train::*, const char*> fields[] = {
        {&Train::Length, "Length"},
        {&Train::EmptyMass, "EmptyMass"},
        {&Train::Mass, "Mass"},
        {&Train::SpeedLimit, "SpeedLimit"},
        {&Train::RotatingMassFactor, "RotatingMassFactor"},
        {&Train::BrakingDeceleration, "BrakingDeceleration"},
        {&Train::TractionMass, "TractionMass"},
        {&Train::TractionDrivingMass, "TractionDrivingMass"},
        {&Train::TractionCarryingMass, "TractionCarryingMass"},
        {&Train::TractionBaseResistance, "TractionBaseResistance"},
        {&Train::TractionRollingResistance, "TractionRollingResistance"},
        {&Train::TractionAirResistance, "TractionAirResistance"},
        {&Train::ConsistMass, "ConsistMass"},
        {&Train::ConsistBaseResistance, "ConsistBaseResistance"},
        {&Train::ConsistRollingResistance, "ConsistRollingResistance"},
        {&Train::ConsistAirResistance, "ConsistAirResistance"},
    };
    for (const auto& [field, name] : fields) ExpectNear(b.*field, a.*field, name);
    // This has to be an ASSERT: the loop indexes both tables by the first one's size and would
    // read past the end of a shorter second table.
    ASSERT_EQ(a.TractiveEffort.size(), b.TractiveEffort.size());
    for (std::size_t k = 0; k < a.TractiveEffort.size(); ++k) {
        ExpectNear(b.TractiveEffort[k].Speed, a.TractiveEffort[k].Speed, "table speed");
        ExpectNear(b.TractiveEffort[k].Force, a.TractiveEffort[k].Force, "table force");
    }
}

TEST(TrainFile, AWrittenTrainReadsBackAsTheSameTrain) {
    test::TempDir dir;
    Train built;  // a passenger train with a consist, built in code
    // Quotation marks, a colon and a comma all have a meaning in YAML, so the name comes back
    // intact only if the writer quotes and escapes it.
    built.Name = "Built: \"quoted\", with a colon";
    built.Id = "built";
    built.Passenger = true;
    built.Length = 180;
    built.EmptyMass = 300000;
    // The traction mass and the consist make 335000 kg. The remaining 5000 kg must survive the
    // round trip too, so the full mass cannot simply be the sum of those two.
    built.Mass = 340000;
    built.SpeedLimit = 44.4L;
    built.RotatingMassFactor = 1.071L;
    built.BrakingDeceleration = -0.6L;
    built.TractionMass = 90000;
    built.TractionDrivingMass = 60000;
    built.TractionCarryingMass = 30000;
    built.TractionBaseResistance = 2;
    built.TractionRollingResistance = 1.5;
    built.TractionAirResistance = 4;
    built.ConsistMass = 245000;
    built.ConsistBaseResistance = 1.1L;
    built.ConsistRollingResistance = 0.7L;
    built.ConsistAirResistance = 1.9L;
    // These speeds are in m/s, but the reader expects km/h, so 10 has to stand in the text as 36.
    // Writing and reading must undo each other's conversion and keep enough digits for the tight
    // tolerance of ExpectNear.
    built.TractiveEffort = {{0, 200000}, {10, 200000}, {40, 60000}};
    // The examples cover both shapes of a train, a unit without consist and a locomotive with
    // wagons. Writing to another file leaves the examples themselves untouched.
    for (const std::string name : {"emu.yaml", "freight.yaml"}) {
        SCOPED_TRACE(name);
        const Train original = ReadTrainFile(kExamples + name);
        const std::string file = dir.file("written-" + name);
        WriteTrainFile(file, original);
        ExpectSameTrain(original, ReadTrainFile(file));
    }
    SCOPED_TRACE("built in code");
    // This train was never made from vehicles, so the text has to describe vehicles that give the
    // same totals and means when read. It goes through a string, without the disk.
    ExpectSameTrain(built, ReadTrainText(TrainFileText(built), "built.yaml"));
    // Names read from a file may hold bytes that are no UTF-8: refused, not
    // written mangled, and the file is left alone.
    Train latin1 = built;
    // The byte FC cannot occur in valid UTF-8. The escape ends before the "r" because that is no
    // hexadecimal digit; a following letter from a to f would be taken into it.
    latin1.Name = "Z\xFCrich";
    const std::string file = dir.file("latin1.yaml");
    // The old content makes a write visible: had the file been opened for writing before the name
    // was refused, it would be empty or changed afterwards.
    test::WriteFile(file, "old");
    EXPECT_THROW(WriteTrainFile(file, latin1), std::runtime_error);
    EXPECT_EQ(test::ReadFile(file), "old");
}

}  // namespace
}  // namespace vantrel::dynamics
