// A train as its vehicles: the train a formation makes (worked out by hand),
// the same train the file's own reader makes from the example files, the
// vehicles written and read back, and the sets of vehicles that make no train.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dynamics/RollingStock.h"
#include "dynamics/TrainFile.h"

namespace vantrel::dynamics {
namespace {

// Checks the step from a list of vehicles to a Train, and the texts through which vehicles are
// stored and edited. MixedFreight supplies one valid formation that several tests copy and alter,
// so its numbers underlie their expected results. What MakeTrain returns is compared with sums
// worked out by hand and, through ExpectSameTrain, with the train the reader makes from the same
// file or written text. The later tests drive the cell functions, which turn typed text into SI
// values and back, and check that a text that does not fit is refused with a message and changes
// nothing.
const std::string kExamples = std::string(VANTREL_SOURCE_DIR) + "/examples/";

void ExpectClose(long double actual, long double expected, const char* what) {
    SCOPED_TRACE(what);
    // The second term leaves a small margin when the expected value is 0, where the relative part
    // vanishes. The casts to double serve the message only.
    EXPECT_LE(std::fabs(actual - expected), 1e-15L * std::fabs(expected) + 1e-15L)
        << static_cast<double>(actual) << " vs " << static_cast<double>(expected);
}

void ExpectSameTrain(const Train& a, const Train& b) {
    EXPECT_EQ(a.Passenger, b.Passenger);
    ExpectClose(a.Length, b.Length, "Length");
    ExpectClose(a.EmptyMass, b.EmptyMass, "EmptyMass");
    ExpectClose(a.Mass, b.Mass, "Mass");
    ExpectClose(a.SpeedLimit, b.SpeedLimit, "SpeedLimit");
    ExpectClose(a.RotatingMassFactor, b.RotatingMassFactor, "RotatingMassFactor");
    ExpectClose(a.BrakingDeceleration, b.BrakingDeceleration, "BrakingDeceleration");
    ExpectClose(a.TractionMass, b.TractionMass, "TractionMass");
    ExpectClose(a.TractionDrivingMass, b.TractionDrivingMass, "TractionDrivingMass");
    ExpectClose(a.TractionBaseResistance, b.TractionBaseResistance, "TractionBase");
    ExpectClose(a.TractionAirResistance, b.TractionAirResistance, "TractionAir");
    ExpectClose(a.ConsistMass, b.ConsistMass, "ConsistMass");
    ExpectClose(a.ConsistBaseResistance, b.ConsistBaseResistance, "ConsistBase");
    ExpectClose(a.ConsistRollingResistance, b.ConsistRollingResistance, "ConsistRolling");
    ExpectClose(a.ConsistAirResistance, b.ConsistAirResistance, "ConsistAir");
    // A failed ASSERT leaves this helper, not the calling test, and keeps the loop from reading
    // past the shorter table. A field added to Train is compared only once it has a line in this
    // function.
    ASSERT_EQ(a.TractiveEffort.size(), b.TractiveEffort.size());
    for (std::size_t k = 0; k < a.TractiveEffort.size(); ++k) {
        ExpectClose(a.TractiveEffort[k].Speed, b.TractiveEffort[k].Speed, "TE speed");
        ExpectClose(a.TractiveEffort[k].Force, b.TractiveEffort[k].Force, "TE force");
    }
}

// A locomotive and two kinds of wagons, ten and five of them.
RollingStock MixedFreight() {
    // Other tests reach these vehicles by index: 0 is the locomotive, 1 is a and 2 is b. Changing
    // a number or the order here changes what they expect.
    RollingStock s;
    s.Name = "Mixed freight";
    s.Id = "mixed";
    RollingStockVehicle loco;
    loco.Id = "loco";
    loco.Type = VehicleType::TractionUnit;
    loco.Mass = 80000;
    loco.DrivingMass = 60000;
    loco.Length = 20;
    // Speeds are held in m/s, so a limit in km/h is divided by 3.6.
    loco.SpeedLimit = 100 / 3.6L;
    loco.BaseResistance = 2;
    loco.RollingResistance = 1;
    loco.AirResistance = 5;
    loco.TractiveEffort = {{0, 250000}, {20, 200000}};
    RollingStockVehicle a;
    a.Id = "a";
    a.Type = VehicleType::Freight;
    a.Count = 10;
    a.Mass = 20000;
    a.Load = 30000;
    a.Length = 15;
    a.SpeedLimit = 80 / 3.6L;
    a.RotationMass = 1.04L;
    a.BaseResistance = 1;
    a.AirResistance = 2;
    // Type and length carry over from a. The speed limit and the rotation mass are reset so that b
    // gives neither, which brings the rules for missing values into the hand calculation.
    RollingStockVehicle b = a;
    b.Id = "b";
    b.Count = 5;
    b.Mass = 25000;
    b.Load = 0;
    b.SpeedLimit.reset();
    b.RotationMass.reset();
    b.BaseResistance = 4;
    b.AirResistance = 8;
    s.Vehicles = {loco, a, b};
    return s;
}

TEST(RollingStock, AFormationMakesTheTrainWorkedOutByHand) {
    const Train t = MakeTrain(MixedFreight());
    EXPECT_FALSE(t.Passenger);
    EXPECT_EQ(t.Length, 20 + 10 * 15 + 5 * 15);
    // Loads are left out here: 80000 + 200000 + 125000 = 405000. The full mass below adds 30000
    // for each of the ten a wagons, which makes 705000.
    EXPECT_EQ(t.EmptyMass, 80000 + 10 * 20000 + 5 * 25000);
    EXPECT_EQ(t.Mass, 80000 + 10 * 50000 + 5 * 25000);
    EXPECT_EQ(t.ConsistMass, 10 * 50000 + 5 * 25000);
    // The locomotive allows 100 km/h and a 80; b gives no limit and so takes no part in the
    // minimum.
    ExpectClose(t.SpeedLimit, 80 / 3.6L, "the lowest limit");
    // The plain means over the fifteen wagons.
    ExpectClose(t.ConsistBaseResistance, (10 * 1 + 5 * 4) / 15.0L, "f_w0");
    ExpectClose(t.ConsistAirResistance, (10 * 2 + 5 * 8) / 15.0L, "f_w2");
    // ξ weighted by empty masses, 1.09 and 1.06 where none is given.
    ExpectClose(t.RotatingMassFactor, (1.09L * 80000 + 1.04L * 200000 + 1.06L * 125000) / 405000, "xi");
    EXPECT_EQ(t.BrakingDeceleration, -0.225L);  // a freight train's default
    EXPECT_EQ(t.TractionDrivingMass, 60000);
    // The part of the unit's mass that is not driving mass: 80000 - 60000.
    EXPECT_EQ(t.TractionCarryingMass, 20000);
    ASSERT_EQ(t.TractiveEffort.size(), 2u);
    EXPECT_TRUE(t.Warnings.empty());
}

TEST(RollingStock, VehiclesOutOfTheFormationAndASecondPoweredVehicle) {
    RollingStock s = MixedFreight();
    s.Vehicles[2].Count = 0;  // not in the formation: counts nowhere
    s.Vehicles[0].Count = 2;  // a second locomotive: length and mass only, with a warning
    const Train t = MakeTrain(s);
    EXPECT_EQ(t.Length, 2 * 20 + 10 * 15);
    EXPECT_EQ(t.Mass, 2 * 80000 + 10 * 50000);
    // The mass of one unit, although two are in the formation and both count in Mass above.
    EXPECT_EQ(t.TractionMass, 80000);
    ASSERT_EQ(t.Warnings.size(), 1u);
    EXPECT_NE(t.Warnings[0].find("1 powered vehicle beside the traction unit"), std::string::npos) << t.Warnings[0];
    // Without a table the unit pulls 0.2·m_td·g; a passenger coach makes a
    // passenger train, which brakes at 0.375 m/s² by default.
    s.Vehicles[0].TractiveEffort.clear();
    // The b wagons keep their freight type but have count 0, so the coaches are the only hauled
    // vehicles.
    s.Vehicles[1].Type = VehicleType::Passenger;
    const Train p = MakeTrain(s);
    // An empty table becomes a single point. Its force comes from the driving mass of one unit,
    // 60000, not of both.
    ASSERT_EQ(p.TractiveEffort.size(), 1u);
    ExpectClose(p.TractiveEffort[0].Force, 0.2L * 60000 * kGravity, "default F");
    EXPECT_TRUE(p.Passenger);
    EXPECT_EQ(p.BrakingDeceleration, -0.375L);
}

TEST(RollingStock, TheExampleFilesMakeTheTrainTheirReaderMakes) {
    for (const char* file : {"emu.yaml", "freight.yaml"}) {
        SCOPED_TRACE(file);
        const RollingStock s = ReadRollingStockFile(kExamples + file);
        // The same file taken two ways: through the vehicles and MakeTrain, and straight to a
        // Train. A rule or default changed on one side only shows up here.
        ExpectSameTrain(MakeTrain(s), ReadTrainFile(kExamples + file));
    }
    // The values below repeat what the example file holds, so an edit to that file has to be
    // followed here.
    const RollingStock f = ReadRollingStockFile(kExamples + "freight.yaml");
    ASSERT_EQ(f.Vehicles.size(), 2u);
    EXPECT_EQ(f.Vehicles[0].Id, "example-loco-e4");
    EXPECT_EQ(f.Vehicles[0].Count, 1);
    EXPECT_EQ(f.Vehicles[1].Id, "example-wagon-bulk");
    EXPECT_EQ(f.Vehicles[1].Count, 20);
    EXPECT_EQ(f.Vehicles[1].Type, VehicleType::Freight);
    EXPECT_EQ(f.Vehicles[1].Mass, 22000);
    EXPECT_EQ(f.Vehicles[1].Load, 38000);
    ExpectClose(*f.Vehicles[1].SpeedLimit, 100 / 3.6L, "wagon limit");
    EXPECT_EQ(f.Vehicles[0].TractiveEffort.size(), 13u);
}

TEST(RollingStock, WrittenVehiclesReadBackAsTheSameVehiclesAndTrain) {
    RollingStock s = MixedFreight();
    // MixedFreight gives no braking value, so one is set here to have it written and read back
    // too.
    s.Vehicles[0].Braking = -0.4L;
    const std::string text = RollingStockText(s);
    ExpectSameTrain(ReadTrainText(text, "written.yaml"), MakeTrain(s));
    const RollingStock back = ReadRollingStockText(text, "written.yaml");
    ASSERT_EQ(back.Vehicles.size(), 3u);
    EXPECT_EQ(back.Name, s.Name);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(back.Vehicles[k].Id, s.Vehicles[k].Id);
        EXPECT_EQ(back.Vehicles[k].Count, s.Vehicles[k].Count);
        // A value that was not given must come back as not given, rather than as 0 or as a default
        // filled in on the way. Vehicle b covers this for both fields.
        EXPECT_EQ(back.Vehicles[k].SpeedLimit.has_value(), s.Vehicles[k].SpeedLimit.has_value());
        EXPECT_EQ(back.Vehicles[k].RotationMass.has_value(), s.Vehicles[k].RotationMass.has_value());
    }
    // Compared exactly: -0.4 has no finite binary form, so the text must carry enough digits to
    // give back the same long double.
    EXPECT_EQ(*back.Vehicles[0].Braking, -0.4L);
}

TEST(RollingStock, VehiclesThatMakeNoTrainAreNamedWithWhatIsWrong) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer. Each one makes a single
        // change to a fresh MixedFreight, so the error found belongs to that change.
        void (*change)(RollingStock&);
        const char* message;
    };
    const Case cases[] = {
        {"mass 0", [](RollingStock& s) { s.Vehicles[1].Mass = 0; }, "Vehicle 2 \"a\": its mass is not above 0"},
        {"length", [](RollingStock& s) { s.Vehicles[2].Length = -1; }, "Vehicle 3 \"b\": its length is not above 0"},
        {"load", [](RollingStock& s) { s.Vehicles[1].Load = -5; }, "its load is below 0"},
        {"no unit", [](RollingStock& s) { s.Vehicles[0].Count = 0; }, "no powered vehicle"},
        {"same id", [](RollingStock& s) { s.Vehicles[2].Id = s.Vehicles[1].Id; }, "Vehicle 3 \"a\": its id is the id of vehicle 2"},
        {"no id", [](RollingStock& s) { s.Vehicles[2].Id.clear(); }, "has no id"},
        {"count", [](RollingStock& s) { s.Vehicles[2].Count = -1; }, "count in the formation is below 0"},
        {"driving", [](RollingStock& s) { s.Vehicles[0].DrivingMass = 90000; }, "driving mass"},
        {"braking", [](RollingStock& s) { s.Vehicles[0].Braking = 0.1L; }, "braking deceleration is not below 0"},
        {"TE order",
         [](RollingStock& s) { s.Vehicles[0].TractiveEffort = {{0, 1}, {10, 1}, {10, 1}}; },
         "tractive effort point 3 does not rise"},
        {"TE sign", [](RollingStock& s) { s.Vehicles[0].TractiveEffort[1].Force = -1; }, "point 2 is negative"},
        {"resistance", [](RollingStock& s) { s.Vehicles[1].AirResistance = -1; }, "resistance coefficient"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RollingStock s = MixedFreight();
        c.change(s);
        try {
            MakeTrain(s);
            ADD_FAILURE() << "no error";
        } catch (const RollingStockError& e) {
            // Only a part of the message is looked for. Messages count vehicles and points from 1,
            // so a change to Vehicles[1] is reported as vehicle 2.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // Writing must refuse the same vehicles, so that no text is made from a formation that
        // gives no train.
        EXPECT_THROW(RollingStockText(s), RollingStockError);
    }
}

TEST(RollingStock, TypeNamesAreTheFilesOwn) {
    for (VehicleType t : {VehicleType::TractionUnit, VehicleType::MultipleUnit, VehicleType::Passenger,
                          VehicleType::Freight})
        EXPECT_EQ(VehicleTypeFromName(VehicleTypeName(t)), t);
    EXPECT_EQ(std::string(VehicleTypeName(VehicleType::MultipleUnit)), "multiple unit");
    // An unknown name gives an empty optional, not an exception.
    EXPECT_FALSE(VehicleTypeFromName("locomotive").has_value());
}

TEST(RollingStock, ABadFileIsTheReadersError) {
    // Errors in reading, whether from the content or from a file that does not exist, come as
    // TrainFileError; RollingStockError is for vehicles that make no train.
    EXPECT_THROW(ReadRollingStockText("schema: x\n", "bad.yaml"), TrainFileError);
    EXPECT_THROW(ReadRollingStockFile(kExamples + "no-such-train.yaml"), TrainFileError);
}

}  // namespace
}  // namespace vantrel::dynamics

// ---- The Train page's cells.

#include "dynamics/RollingStockCells.h"

namespace vantrel::dynamics {
namespace {

TEST(RollingStockCells, TypedTextsSetTheValuesInSIUnits) {
    struct Case {
        int column;
        const char* text;
        char separator;
        // A pointer to member lets one table cover different long double fields. The optional
        // fields, the count and the type have other types and are checked after the loop.
        long double RollingStockVehicle::*field;
        long double expected;
    };
    const Case cases[] = {
        {kVehicleMass, "42.5", '.', &RollingStockVehicle::Mass, 42500},
        {kVehicleLoad, "3,25", ',', &RollingStockVehicle::Load, 3250},
        {kVehicleLoad, "", '.', &RollingStockVehicle::Load, 0},
        {kVehicleLength, "26.4", '.', &RollingStockVehicle::Length, 26.4L},
        {kVehicleBase, "1.6", '.', &RollingStockVehicle::BaseResistance, 1.6L},
        {kVehicleRolling, "", '.', &RollingStockVehicle::RollingResistance, 0},
        {kVehicleAir, "2,9", ',', &RollingStockVehicle::AirResistance, 2.9L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RollingStockVehicle v;
        // Set to 99 first so that an empty text has to write the 0 itself; with fields already at
        // 0, a call that did nothing would pass.
        v.AirResistance = v.RollingResistance = v.Load = 99;
        SetVehicleCell(v, c.column, c.text, c.separator);
        // Compared exactly: 42.5 t must give 42500 kg, and 26.4 must be read as a long double,
        // since one rounded to double would differ where long double is wider.
        EXPECT_EQ(v.*c.field, c.expected);
    }
    RollingStockVehicle v;
    SetVehicleCell(v, kVehicleSpeedLimit, "144", '.');
    EXPECT_EQ(*v.SpeedLimit, 144 / 3.6L);
    EXPECT_EQ(VehicleCellText(v, kVehicleSpeedLimit, '.'), "144");
    // What an empty text means depends on the column: it removes a speed limit, sets a load or a
    // rolling resistance to 0, and is refused for a mass.
    SetVehicleCell(v, kVehicleSpeedLimit, "", '.');
    EXPECT_FALSE(v.SpeedLimit.has_value());
    EXPECT_EQ(VehicleCellText(v, kVehicleSpeedLimit, '.'), "");
    SetVehicleCell(v, kVehicleDrivingMass, "60", '.');
    EXPECT_EQ(*v.DrivingMass, 60000);
    SetVehicleCell(v, kVehicleCount, "12", '.');
    EXPECT_EQ(v.Count, 12);
    SetVehicleCell(v, kVehicleType, "freight", '.');
    EXPECT_EQ(v.Type, VehicleType::Freight);
    SetVehicleCell(v, kVehicleMass, "22,5", ',');
    EXPECT_EQ(VehicleCellText(v, kVehicleMass, ','), "22,5");
    TractiveEffortPoint p;
    SetTractiveCell(p, kTractiveSpeed, "72", '.');
    SetTractiveCell(p, kTractiveForce, "155", '.');
    // 72 km/h / 3.6 = 20 m/s, and 155 kN = 155000 N; both must come out exact, and the texts below
    // must show the typed numbers again.
    EXPECT_EQ(p.Speed, 20);
    EXPECT_EQ(p.Force, 155000);
    EXPECT_EQ(TractiveCellText(p, kTractiveSpeed, '.'), "72");
    EXPECT_EQ(TractiveCellText(p, kTractiveForce, '.'), "155");
}

TEST(RollingStockCells, EveryColumnShowsWhatItReadsBack) {
    const RollingStock s = ReadRollingStockFile(kExamples + "emu.yaml");
    const RollingStockVehicle& emu = s.Vehicles[0];
    for (int c = 0; c < kVehicleColumns; ++c) {
        SCOPED_TRACE(VehicleColumnTitle(c));
        // A new vehicle for each column, so that no column passes thanks to a value set by an
        // earlier one. Texts are compared because the columns hold different types, and a value
        // that is not given must survive as well.
        RollingStockVehicle copy;
        const std::string text = VehicleCellText(emu, c, '.');
        SetVehicleCell(copy, c, text, '.');
        EXPECT_EQ(VehicleCellText(copy, c, '.'), text);
    }
    EXPECT_EQ(VehicleCellText(emu, kVehicleMass, '.'), "186");
    EXPECT_EQ(VehicleCellText(emu, kVehicleType, '.'), "multiple unit");
    EXPECT_EQ(VehicleCellText(emu, kVehicleBraking, '.'), "-0.75");
}

TEST(RollingStockCells, TextsThatAreNoValueOfTheirColumnAreRefused) {
    struct Case {
        int column;
        const char* text;
        const char* message;
    };
    // The count takes neither a fraction nor a negative number. 1e5000 is written as a number but
    // lies beyond the largest long double, so overflow must be refused too.
    const Case cases[] = {
        {kVehicleMass, "heavy", "Mass [t]: \"heavy\" is not a number"},
        {kVehicleMass, "", "Mass [t]: \"\" is empty"},
        {kVehicleCount, "2.5", "Count: \"2.5\" is not a whole number"},
        {kVehicleCount, "-1", "is not a whole number"},
        {kVehicleType, "locomotive", "Type: \"locomotive\" is not one of"},
        {kVehicleId, "", "every vehicle has an id"},
        {kVehicleSpeedLimit, "fast", "Speed limit [km/h]: \"fast\" is not a number"},
        {kVehicleLength, "1e5000", "is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RollingStockVehicle v;
        // A marker: whatever column refuses its text, the mass must still be 7 afterwards.
        v.Mass = 7;
        try {
            SetVehicleCell(v, c.column, c.text, '.');
            ADD_FAILURE() << "no error";
        } catch (const RollingStockError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(v.Mass, 7);
    }
    TractiveEffortPoint p;
    EXPECT_THROW(SetTractiveCell(p, kTractiveForce, "x", '.'), RollingStockError);
}

}  // namespace
}  // namespace vantrel::dynamics
