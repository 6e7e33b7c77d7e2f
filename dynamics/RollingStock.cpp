/*
 * Turns a rolling-stock YAML text into a list of vehicles, that list into a Train, and the list
 * back into YAML. Reading first lets ReadTrainText accept the text, then parses it again to
 * collect the vehicles the formation uses. MakeTrain checks the vehicles, finds the traction unit
 * and hands both to DeriveTrain, which sums without checking. Writing runs MakeTrain first, so a
 * list that makes no train yields no text. Tonnes and km/h exist only where YAML is read or
 * written; everything between is in kg and m/s.
 */
#include "dynamics/RollingStock.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <yaml-cpp/emitter.h>
#include <yaml-cpp/emittermanip.h>

#include "common/MessageText.h"
#include "dynamics/TrainFile.h"
#include "dynamics/YamlRead.h"
#include "fileio/SafeFile.h"

namespace vantrel::dynamics {

namespace {

constexpr long double kKmh = 3.6L;       // km/h per m/s
constexpr long double kTonne = 1000.0L;  // kg per t
constexpr long double kDefaultTractionRotation = 1.09L;
constexpr long double kDefaultConsistRotation = 1.06L;
// Braking defaults in m/s², used by DeriveTrain when the traction unit gives no value of its own.
constexpr long double kPassengerBraking = -0.375L;
constexpr long double kFreightBraking = -0.225L;

std::string VehicleWhere(std::size_t row, const RollingStockVehicle& v) {
    return "Vehicle " + std::to_string(row + 1) + " \"" + MessageExcerpt(v.Id) + "\"";
}

[[noreturn]] void Refuse(std::size_t row, const RollingStockVehicle& v, const std::string& what) {
    throw RollingStockError(VehicleWhere(row, v) + ": " + what);
}

// The conditions are written as !(x > 0) rather than x <= 0 so that NaN is refused too: each
// comparison with NaN is false, and the negation makes it a refusal. The first failed condition
// throws, so later ones may rely on earlier ones.
void CheckVehicle(std::size_t row, const RollingStockVehicle& v) {
    if (v.Id.empty()) Refuse(row, v, "has no id");
    if (v.Count < 0) Refuse(row, v, "its count in the formation is below 0");
    if (!(v.Mass > 0) || !std::isfinite(v.Mass)) Refuse(row, v, "its mass is not above 0");
    if (!(v.Load >= 0) || !std::isfinite(v.Load)) Refuse(row, v, "its load is below 0");
    if (!(v.Length > 0) || !std::isfinite(v.Length)) Refuse(row, v, "its length is not above 0");
    if (v.SpeedLimit && !(*v.SpeedLimit > 0)) Refuse(row, v, "its speed limit is not above 0");
    if (v.RotationMass && !(*v.RotationMass > 0)) Refuse(row, v, "its rotating mass factor is not above 0");
    if (!(v.BaseResistance >= 0) || !(v.RollingResistance >= 0) || !(v.AirResistance >= 0))
        Refuse(row, v, "a resistance coefficient is below 0");
    // The upper bound keeps the carrying mass, which DeriveTrain gets as mass minus driving mass,
    // from going below 0. Equality is allowed: all axles are then driven.
    if (v.DrivingMass && (!(*v.DrivingMass > 0) || *v.DrivingMass > v.Mass))
        Refuse(row, v, "its driving mass is not above 0 and at most its mass");
    if (v.Braking && !(*v.Braking < 0)) Refuse(row, v, "its braking deceleration is not below 0");
    for (std::size_t k = 0; k < v.TractiveEffort.size(); ++k) {
        const TractiveEffortPoint& p = v.TractiveEffort[k];
        if (!(p.Speed >= 0) || !(p.Force >= 0) || !std::isfinite(p.Force))
            Refuse(row, v, "tractive effort point " + std::to_string(k + 1) + " is negative");
        // Speeds must rise strictly, so a repeated speed is refused as well: 0, 10, 10 m/s stops
        // at point 3.
        if (k > 0 && !(p.Speed > v.TractiveEffort[k - 1].Speed))
            Refuse(row, v, "tractive effort point " + std::to_string(k + 1) + " does not rise in speed");
    }
}

}  // namespace

const char* VehicleTypeName(VehicleType type) {
    switch (type) {
        case VehicleType::TractionUnit: return "traction unit";
        case VehicleType::MultipleUnit: return "multiple unit";
        case VehicleType::Passenger: return "passenger";
        case VehicleType::Freight: return "freight";
    }
    // Reached only by a value outside the four enumerators. The switch has no default, so
    // compilers can warn when a new type lacks a name.
    return "passenger";
}

std::optional<VehicleType> VehicleTypeFromName(std::string_view name) {
    // Compares with the names VehicleTypeName gives, so reading and writing share one spelling.
    // The match is exact, including case. A new type must be added to this list as well.
    for (VehicleType t : {VehicleType::TractionUnit, VehicleType::MultipleUnit, VehicleType::Passenger,
                          VehicleType::Freight})
        if (name == VehicleTypeName(t)) return t;
    return std::nullopt;
}

std::optional<std::size_t> RollingStock::TractionUnit() const {
    // A vehicle with count 0 may stand in the list, but it is not in the formation and so cannot
    // be the traction unit.
    for (std::size_t k = 0; k < Vehicles.size(); ++k)
        if (Vehicles[k].Count > 0 && IsPowered(Vehicles[k].Type)) return k;
    return std::nullopt;
}

// Checks every vehicle, also those with count 0, before looking for the traction unit, since
// DeriveTrain relies on checked values.
Train MakeTrain(const RollingStock& stock) {
    std::map<std::string, std::size_t> ids;
    for (std::size_t k = 0; k < stock.Vehicles.size(); ++k) {
        CheckVehicle(k, stock.Vehicles[k]);
        // emplace leaves an existing entry alone, so on a repeated id it->second is still the
        // earlier row, which the message names counting from 1.
        const auto [it, fresh] = ids.emplace(stock.Vehicles[k].Id, k);
        if (!fresh)
            Refuse(k, stock.Vehicles[k], "its id is the id of vehicle " + std::to_string(it->second + 1) + " too");
    }
    const std::optional<std::size_t> unit = stock.TractionUnit();
    if (!unit) throw RollingStockError("The formation has no powered vehicle (\"traction unit\" or \"multiple unit\")");

    return DeriveTrain(stock, *unit, [&stock](std::size_t k) { return VehicleWhere(k, stock.Vehicles[k]); });
}

// Makes one pass over the vehicles, then fills in the traction unit's own figures. The index must
// be that of a powered vehicle with a count above 0. Length and masses add up over all vehicles in
// the formation, while the Consist fields take the unpowered ones only.
Train DeriveTrain(const RollingStock& stock, std::size_t unitIndex, const std::function<std::string(std::size_t)>& where) {
    const std::optional<std::size_t> unit = unitIndex;
    Train train;
    train.Name = stock.Name;
    train.Id = stock.Id;
    train.Passenger = std::any_of(stock.Vehicles.begin(), stock.Vehicles.end(), [](const RollingStockVehicle& v) {
        return v.Count > 0 && (v.Type == VehicleType::Passenger || v.Type == VehicleType::MultipleUnit);
    });
    // Sum of rotating mass factor times empty mass over the unpowered vehicles, for the weighted
    // mean at the end.
    long double rotating = 0;
    bool anyLimit = false;
    long double speedLimit = kNoTrainSpeedLimit;
    long long consistCount = 0;
    for (std::size_t k = 0; k < stock.Vehicles.size(); ++k) {
        const RollingStockVehicle& v = stock.Vehicles[k];
        // A vehicle that does not run must not lower the speed limit either, so it is skipped
        // before anything is read from it.
        if (v.Count == 0) continue;
        const auto n = static_cast<long double>(v.Count);
        train.Length += v.Length * n;
        train.EmptyMass += v.Mass * n;
        train.Mass += (v.Mass + v.Load) * n;
        // The first limit found replaces kNoTrainSpeedLimit whatever its size; after that only a
        // lower one does. Limits of 40, none and 30 m/s give 30.
        if (v.SpeedLimit && (!anyLimit || *v.SpeedLimit < speedLimit)) {
            speedLimit = *v.SpeedLimit;
            anyLimit = true;
        }
        if (IsPowered(v.Type)) {
            // One of the traction unit's own count is the unit itself. A count of 3 there leaves 2
            // to warn about, a count of 1 none; another powered vehicle is reported with its full
            // count.
            const long long extra = k == *unit ? v.Count - 1 : v.Count;
            if (extra > 0)
                train.Warnings.push_back(where(k) + ": " + std::to_string(extra) +
                                         (extra == 1 ? " powered vehicle" : " powered vehicles") +
                                         " beside the traction unit: its traction and resistance are ignored, "
                                         "its length and mass count");
            // Keeps powered vehicles out of the consist sums; their length and mass are already in
            // the totals above.
            continue;
        }
        consistCount += v.Count;
        train.ConsistMass += (v.Mass + v.Load) * n;
        // Coefficients are summed per vehicle and divided by the number of vehicles below, so mass
        // plays no part in the mean. Three wagons at 1 ‰ and one at 2 ‰ give 5 / 4 = 1.25 ‰.
        train.ConsistBaseResistance += v.BaseResistance * n;
        train.ConsistRollingResistance += v.RollingResistance * n;
        train.ConsistAirResistance += v.AirResistance * n;
        rotating += v.RotationMass.value_or(kDefaultConsistRotation) * v.Mass * n;
    }
    // A train without unpowered vehicles would divide by zero here.
    if (consistCount > 0) {
        const auto n = static_cast<long double>(consistCount);
        train.ConsistBaseResistance /= n;
        train.ConsistRollingResistance /= n;
        train.ConsistAirResistance /= n;
    }
    train.SpeedLimit = speedLimit;

    const RollingStockVehicle& u = stock.Vehicles[*unit];
    train.TractionMass = u.Mass;
    train.TractionDrivingMass = u.DrivingMass.value_or(u.Mass);
    // 0 when no driving mass is given, because the driving mass is then the whole mass.
    train.TractionCarryingMass = train.TractionMass - train.TractionDrivingMass;
    train.TractionBaseResistance = u.BaseResistance;
    train.TractionRollingResistance = u.RollingResistance;
    train.TractionAirResistance = u.AirResistance;
    // The default depends on train.Passenger, which must be set before this line.
    train.BrakingDeceleration = u.Braking.value_or(train.Passenger ? kPassengerBraking : kFreightBraking);
    // Without a table, one point at speed 0 stands for a constant force, as the last point's force
    // is held beyond it. A driving mass of 80000 kg gives 16000 kg times kGravity.
    if (u.TractiveEffort.empty())
        train.TractiveEffort.push_back({0, 0.2L * train.TractionDrivingMass * kGravity});
    else
        train.TractiveEffort = u.TractiveEffort;
    const long double xiT = u.RotationMass.value_or(kDefaultTractionRotation);
    // Mean of the factors weighted by empty mass; the load does not rotate and is left out. One 80
    // t unit at 1.09 with four 50 t wagons at 1.06 gives (87.2 + 212) / 280 ≈ 1.069. Without a
    // consist the unit's factor stands alone.
    train.RotatingMassFactor = consistCount > 0 ? (xiT * train.TractionMass + rotating) / train.EmptyMass : xiT;
    return train;
}

namespace {

// An absent key stays nullopt, so the caller can tell it from a given 0. The file's number is
// divided by `scale`: 90 km/h with kKmh becomes 25 m/s.
std::optional<long double> OptionalNumber(const yaml::Source& source, const yaml::Node& map, const std::string& where,
                                          const char* key, long double scale) {
    const yaml::Node node = yaml::Optional(map, key);
    if (!node.IsDefined()) return std::nullopt;
    return yaml::Number(source, node, yaml::KeyName(where, key)) / scale;
}

long double NumberOr0(const yaml::Source& source, const yaml::Node& map, const std::string& where, const char* key,
                      long double scale) {
    return OptionalNumber(source, map, where, key, scale).value_or(0);
}

}  // namespace

RollingStock ReadRollingStockText(std::string_view text, const std::string& fileName) {
    // The file's own reader says what is wrong with a file that makes no
    // train; what is read below is then known to be there and valid.
    const Train train = ReadTrainText(text, fileName);
    const yaml::Source source{fileName, false};
    const yaml::Tree tree = yaml::Parse(source, text);
    const yaml::Node doc = tree.Root();
    // Only the first train's formation is used; other trains in the file are ignored.
    const yaml::Node formation = doc.Get("trains")[0].Get("formation");
    const yaml::Node list = doc.Get("vehicles");

    std::map<std::string, std::size_t> index;  // id -> position in the vehicle list
    for (std::size_t k = 0; k < list.size(); ++k) index.emplace(list[k].Get("id").Scalar(), k);
    // Runs parallel to the vehicle list: a formation A, B, B over a list A, B, C gives 1, 2, 0.
    // The lookup uses at(), which throws on an unknown id where [] would quietly add one.
    std::vector<long long> counts(list.size(), 0);
    for (std::size_t k = 0; k < formation.size(); ++k) ++counts[index.at(formation[k].Scalar())];

    RollingStock stock;
    stock.Name = train.Name;
    stock.Id = train.Id;
    for (std::size_t k = 0; k < list.size(); ++k) {
        // Vehicles the formation does not use are dropped, while k stays the position in the file,
        // so that messages point at the right entry.
        if (counts[k] == 0) continue;
        const yaml::Node node = list[k];
        const std::string w = "vehicles[" + std::to_string(k) + "]";
        RollingStockVehicle v;
        v.Id = node.Get("id").Scalar();
        v.Name = node.Get("name").Scalar();
        v.Type = VehicleTypeFromName(node.Get("vehicle_type").Scalar()).value_or(VehicleType::Passenger);
        v.Count = counts[k];
        v.Length = yaml::Number(source, node.Get("length"), w + ".length");
        v.Mass = yaml::Number(source, node.Get("mass"), w + ".mass") * kTonne;
        v.Load = NumberOr0(source, node, w, "load_limit", 1) * kTonne;
        v.SpeedLimit = OptionalNumber(source, node, w, "speed_limit", kKmh);
        v.RotationMass = OptionalNumber(source, node, w, "rotation_mass", 1);
        v.BaseResistance = NumberOr0(source, node, w, "base_resistance", 1);
        v.RollingResistance = NumberOr0(source, node, w, "rolling_resistance", 1);
        v.AirResistance = NumberOr0(source, node, w, "air_resistance", 1);
        // Other vehicles leave these fields empty even if the file has the keys; RollingStockText
        // writes them for powered vehicles only, too.
        if (IsPowered(v.Type)) {
            if (const auto m = OptionalNumber(source, node, w, "mass_traction", 1)) v.DrivingMass = *m * kTonne;
            v.Braking = OptionalNumber(source, node, w, "a_braking", 1);
            const yaml::Node table = yaml::Optional(node, "tractive_effort");
            for (std::size_t p = 0; p < table.size(); ++p) {
                const std::string at = w + ".tractive_effort[" + std::to_string(p) + "]";
                // Each table row is speed in km/h, then force in N, so only the speed is
                // converted.
                v.TractiveEffort.push_back({yaml::Number(source, table[p][0], at) / kKmh,
                                            yaml::Number(source, table[p][1], at)});
            }
        }
        stock.Vehicles.push_back(std::move(v));
    }
    return stock;
}

RollingStock ReadRollingStockFile(const std::string& path) {
    const yaml::Source source{path, false};
    return ReadRollingStockText(yaml::ReadText(source), path);
}

namespace {

void Emit(YAML::Emitter& out, const char* key, long double value) {
    out << YAML::Key << key << YAML::Value << yaml::NumberText(value);
}

}  // namespace

std::string RollingStockText(const RollingStock& stock) {
    // Only the checks matter here; the train itself is discarded.
    MakeTrain(stock);  // refuses vehicles that make no train
    YAML::Emitter out;
    out << YAML::BeginMap;
    out << YAML::Key << "schema" << YAML::Value << kRollingStockSchema;
    // Quoted so that a YAML reader takes it as text and not as the number 2022.05.
    out << YAML::Key << "schema_version" << YAML::Value << YAML::DoubleQuoted << "2022.05";
    out << YAML::Key << "trains" << YAML::Value << YAML::BeginSeq << YAML::BeginMap;
    out << YAML::Key << "name" << YAML::Value << YAML::DoubleQuoted << stock.Name;
    // An empty train id is written as "train", so it reads back as that and not as empty.
    out << YAML::Key << "id" << YAML::Value << YAML::DoubleQuoted << (stock.Id.empty() ? std::string("train") : stock.Id);
    out << YAML::Key << "formation" << YAML::Value << YAML::Flow << YAML::BeginSeq;
    // A vehicle with count 0 adds nothing here but still appears in the vehicle list below;
    // ReadRollingStockText would leave it out. Quoting keeps an id such as 101 a string.
    for (const RollingStockVehicle& v : stock.Vehicles)
        for (long long n = 0; n < v.Count; ++n) out << YAML::DoubleQuoted << v.Id;
    out << YAML::EndSeq << YAML::EndMap << YAML::EndSeq;

    out << YAML::Key << "vehicles" << YAML::Value << YAML::BeginSeq;
    for (const RollingStockVehicle& v : stock.Vehicles) {
        out << YAML::BeginMap;
        out << YAML::Key << "name" << YAML::Value << YAML::DoubleQuoted << (v.Name.empty() ? v.Id : v.Name);
        out << YAML::Key << "id" << YAML::Value << YAML::DoubleQuoted << v.Id;
        out << YAML::Key << "vehicle_type" << YAML::Value << VehicleTypeName(v.Type);
        Emit(out, "length", v.Length);
        Emit(out, "mass", v.Mass / kTonne);
        // A load of 0 can be left out because the reader takes an absent load_limit as 0.
        if (v.Load > 0) Emit(out, "load_limit", v.Load / kTonne);
        // Values that were not given are left out rather than written as their defaults, so they
        // are still not given after reading back.
        if (v.SpeedLimit) Emit(out, "speed_limit", *v.SpeedLimit * kKmh);
        if (v.RotationMass) Emit(out, "rotation_mass", *v.RotationMass);
        Emit(out, "base_resistance", v.BaseResistance);
        Emit(out, "rolling_resistance", v.RollingResistance);
        Emit(out, "air_resistance", v.AirResistance);
        if (IsPowered(v.Type)) {
            if (v.DrivingMass) Emit(out, "mass_traction", *v.DrivingMass / kTonne);
            if (v.Braking) Emit(out, "a_braking", *v.Braking);
            if (!v.TractiveEffort.empty()) {
                out << YAML::Key << "tractive_effort" << YAML::Value << YAML::BeginSeq;
                for (const TractiveEffortPoint& p : v.TractiveEffort)
                    out << YAML::Flow << YAML::BeginSeq << yaml::NumberText(p.Speed * kKmh)
                        << yaml::NumberText(p.Force) << YAML::EndSeq;
                out << YAML::EndSeq;
            }
        }
        out << YAML::EndMap;
    }
    out << YAML::EndSeq << YAML::EndMap;
    // The emitter records an error instead of throwing, so one check after the last output covers
    // the whole text.
    if (!out.good()) throw RollingStockError("The train cannot be written as YAML: " + out.GetLastError());
    return std::string(out.c_str()) + "\n";
}

void WriteRollingStockFile(const std::string& path, const RollingStock& stock) {
    // The whole text is built before the write begins, so vehicles that are refused leave an
    // existing file untouched.
    WriteFileAtomically(path, RollingStockText(stock));
}

}  // namespace vantrel::dynamics
