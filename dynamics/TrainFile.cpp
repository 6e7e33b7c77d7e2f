/*
 * Turns a rolling-stock YAML text into a Train and writes a Train back as such a text. On reading,
 * MakeTrain indexes the vehicle ids, counts how often the first train's formation uses each
 * vehicle, reads the used ones into a RollingStock and lets DeriveTrain combine them. On writing,
 * TrainFileText goes the other way and splits the train's totals over a traction unit and, if
 * there is one, a consist. The file holds km/h and tonnes, the Train m/s and kg, so both
 * directions convert and must be changed together.
 */
#include "dynamics/TrainFile.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <yaml-cpp/emitter.h>
#include <yaml-cpp/emittermanip.h>

#include "common/MessageText.h"
#include "dynamics/RollingStock.h"
#include "dynamics/YamlRead.h"
#include "fileio/SafeFile.h"

namespace vantrel::dynamics {

namespace {

constexpr long double kKmh = 3.6L;       // km/h per m/s
constexpr long double kTonne = 1000.0L;  // kg per t

// Where a used vehicle stands in the file: its index in the vehicle list and
// its name there ("vehicles[3]").
struct VehiclePlace {
    // Position in the file's list, which differs from the position in RollingStock::Vehicles once
    // unused vehicles are skipped.
    std::size_t Index = 0;
    std::string Where;
};

// Matches the whole text, case included. No return follows Fail, so the function relies on Fail
// not coming back.
VehicleType TypeOf(const yaml::Source& source, const yaml::Node& node, const std::string& key) {
    const std::string text = yaml::Text(source, node, key);
    if (text == "traction unit") return VehicleType::TractionUnit;
    if (text == "multiple unit") return VehicleType::MultipleUnit;
    if (text == "passenger") return VehicleType::Passenger;
    if (text == "freight") return VehicleType::Freight;
    source.Fail(node, key,
                "\"" + MessageExcerpt(text) +
                    "\" is not one of \"traction unit\", \"multiple unit\", \"passenger\", \"freight\"");
}

// Keeps a missing key apart from a given value, so that the caller can hold on to its default; a
// key that is present still goes through the check.
std::optional<long double> OptionalPositive(const yaml::Source& source, const yaml::Node& map,
                                            const std::string& where, const char* key) {
    const yaml::Node node = yaml::Optional(map, key);
    if (!node.IsDefined()) return std::nullopt;
    return yaml::Positive(source, node, yaml::KeyName(where, key));
}

long double OptionalNotNegative(const yaml::Source& source, const yaml::Node& map, const std::string& where,
                                const char* key) {
    const yaml::Node node = yaml::Optional(map, key);
    if (!node.IsDefined()) return 0;
    return yaml::NotNegative(source, node, yaml::KeyName(where, key));
}

// The values every used vehicle gives.
void ReadVehicle(const yaml::Source& source, const yaml::Node& node, const std::string& w, RollingStockVehicle& v) {
    v.Name = yaml::Text(source, yaml::Required(source, node, w, "name"), yaml::KeyName(w, "name"));
    v.Type = TypeOf(source, yaml::Required(source, node, w, "vehicle_type"), yaml::KeyName(w, "vehicle_type"));
    v.Length = yaml::Positive(source, yaml::Required(source, node, w, "length"), yaml::KeyName(w, "length"));
    v.Mass = yaml::Positive(source, yaml::Required(source, node, w, "mass"), yaml::KeyName(w, "mass")) * kTonne;
    v.Load = OptionalNotNegative(source, node, w, "load_limit") * kTonne;
    if (const auto limit = OptionalPositive(source, node, w, "speed_limit")) v.SpeedLimit = *limit / kKmh;
    v.RotationMass = OptionalPositive(source, node, w, "rotation_mass");
    v.BaseResistance = OptionalNotNegative(source, node, w, "base_resistance");
    v.RollingResistance = OptionalNotNegative(source, node, w, "rolling_resistance");
    v.AirResistance = OptionalNotNegative(source, node, w, "air_resistance");
}

// What only the traction unit gives: its driving mass, braking and tractive
// effort (none: the default of the train's kind, and 0.2·m_td·g).
void ReadTractionUnit(const yaml::Source& source, const yaml::Node& node, const std::string& w,
                      RollingStockVehicle& v) {
    if (const auto driving = OptionalPositive(source, node, w, "mass_traction")) {
        v.DrivingMass = *driving * kTonne;
        // Both masses are in kg here, so ReadVehicle must have filled v.Mass before this runs.
        if (*v.DrivingMass > v.Mass)
            source.Fail(yaml::Optional(node, "mass_traction"), yaml::KeyName(w, "mass_traction"),
                        "is more than the vehicle's mass");
    }
    const yaml::Node braking = yaml::Optional(node, "a_braking");
    if (braking.IsDefined()) {
        v.Braking = yaml::Number(source, braking, yaml::KeyName(w, "a_braking"));
        // Written as a negation so that 0 and NaN are refused along with positive values.
        if (!(*v.Braking < 0))
            source.Fail(braking, yaml::KeyName(w, "a_braking"),
                        MessageExcerpt(braking.Scalar()) + " is not below 0 (a deceleration is negative)");
    }
    v.TractiveEffort.clear();
    const yaml::Node table = yaml::Optional(node, "tractive_effort");
    if (!table.IsDefined()) return;
    const std::string key = yaml::KeyName(w, "tractive_effort");
    yaml::RequireList(source, table, key);
    v.TractiveEffort.reserve(table.size());
    for (std::size_t k = 0; k < table.size(); ++k) {
        const yaml::Node pair = table[k];
        const std::string at = key + "[" + std::to_string(k) + "]";
        if (!pair.IsSequence() || pair.size() != 2) source.Fail(pair, at, "is not a [km/h, N] pair");
        const long double speed = yaml::NotNegative(source, pair[0], at + " speed") / kKmh;
        const long double force = yaml::NotNegative(source, pair[1], at + " force");
        // Train::MaxTractiveEffort finds its two points by binary search, which needs the speeds
        // in rising order. Equal speeds are refused too, so that a speed has one force: 0, 36, 36
        // km/h fails at the third pair.
        if (!v.TractiveEffort.empty() && !(speed > v.TractiveEffort.back().Speed))
            source.Fail(pair, at, "speed " + MessageExcerpt(pair[0].Scalar()) + " km/h does not rise above the one before");
        v.TractiveEffort.push_back({speed, force});
    }
}

// Only the first train is used; later ones are not looked at. The checks run from the document's
// outline down to the single vehicles, and this order decides which of several mistakes is
// reported.
Train MakeTrain(const yaml::Source& source, const yaml::Node& doc) {
    yaml::CheckSchema(source, doc, kRollingStockSchema);

    const yaml::Node trains = yaml::Required(source, doc, "", "trains");
    yaml::RequireList(source, trains, "trains");
    const yaml::Node first = trains[0];
    const std::string tw = "trains[0]";
    // The train's name and id, read first for the order of the messages.
    yaml::Text(source, yaml::Required(source, first, tw, "name"), tw + ".name");
    yaml::Text(source, yaml::Required(source, first, tw, "id"), tw + ".id");
    const yaml::Node formation = yaml::Required(source, first, tw, "formation");
    yaml::RequireList(source, formation, tw + ".formation");

    const yaml::Node list = yaml::Required(source, doc, "", "vehicles");
    yaml::RequireList(source, list, "vehicles");
    // The ids in order (with their vehicle's index), so that a file of
    // millions of vehicles costs little beside the ones the formation uses.
    std::vector<std::pair<std::string, std::size_t>> ids;
    ids.reserve(list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        const std::string where = "vehicles[" + std::to_string(k) + "]";
        // Each vehicle needs an id, used or not; its other values are read only if the formation
        // names it.
        ids.emplace_back(yaml::Text(source, yaml::Required(source, list[k], where, "id"), where + ".id"), k);
    }
    // Pairs sort by id and then by index, so equal ids end up side by side with the earlier
    // vehicle first, and the message below points at the later one.
    std::sort(ids.begin(), ids.end());
    for (std::size_t i = 1; i < ids.size(); ++i)
        if (ids[i].first == ids[i - 1].first) {
            const std::string where = "vehicles[" + std::to_string(ids[i].second) + "]";
            source.Fail(list[ids[i].second].Get("id"), where + ".id",
                        "\"" + MessageExcerpt(ids[i].first) + "\" is the id of vehicles[" +
                            std::to_string(ids[i - 1].second) + "] too");
        }
    // Runs parallel to the vehicle list. A formation of one locomotive and the same coach three
    // times gives the counts 1 and 3.
    std::vector<std::size_t> counts(list.size(), 0);
    for (std::size_t k = 0; k < formation.size(); ++k) {
        const std::string at = tw + ".formation[" + std::to_string(k) + "]";
        const std::string id = yaml::Text(source, formation[k], at);
        // Index 0 makes the search key sort no later than the entry with this id, so lower_bound
        // lands on that entry if it exists.
        const auto it = std::lower_bound(ids.begin(), ids.end(), std::pair<std::string, std::size_t>(id, 0));
        if (it == ids.end() || it->first != id)
            source.Fail(formation[k], at, "\"" + MessageExcerpt(id) + "\" names no vehicle of the file");
        ++counts[it->second];
    }
    // Swapping with an empty temporary gives the memory back, where clear() would keep the
    // capacity.
    std::vector<std::pair<std::string, std::size_t>>().swap(ids);

    // The used vehicles, in the order of the vehicle list.
    RollingStock stock;
    stock.Name = yaml::Text(source, yaml::Required(source, first, tw, "name"), tw + ".name");
    stock.Id = yaml::Text(source, yaml::Required(source, first, tw, "id"), tw + ".id");
    std::vector<VehiclePlace> places;
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (counts[k] == 0) continue;
        VehiclePlace place{k, "vehicles[" + std::to_string(k) + "]"};
        RollingStockVehicle v;
        v.Count = static_cast<long long>(counts[k]);
        ReadVehicle(source, list[k], place.Where, v);
        // Both vectors grow together, so places[k] belongs to stock.Vehicles[k]; the lookups below
        // rely on it.
        stock.Vehicles.push_back(std::move(v));
        places.push_back(std::move(place));
    }
    const std::optional<std::size_t> unit = stock.TractionUnit();
    if (!unit) source.Fail(formation, tw + ".formation", "uses no powered vehicle (\"traction unit\" or \"multiple unit\")");
    // The unit's index serves stock.Vehicles directly, but the file's list only by way of places.
    // This must come before DeriveTrain, which takes the finished stock.
    ReadTractionUnit(source, list[places[*unit].Index], places[*unit].Where, stock.Vehicles[*unit]);
    // The callback describes vehicle k by its place in the file and its name. It holds references
    // to locals, so it must not outlive this call.
    return DeriveTrain(stock, *unit, [&](std::size_t k) {
        return places[k].Where + " \"" + MessageExcerpt(stock.Vehicles[k].Name) + "\"";
    });
}

}  // namespace

Train ReadTrainText(std::string_view text, const std::string& fileName) {
    const yaml::Source source{fileName, false};
    const yaml::Tree tree = yaml::Parse(source, text);
    return MakeTrain(source, tree.Root());
}

Train ReadTrainFile(const std::string& path) {
    const yaml::Source source{path, false};
    return ReadTrainText(yaml::ReadText(source), path);
}

namespace {

// True when `text` is valid UTF-8, as YAML text must be.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t more = 0;
        // The lead byte tells how many bytes follow. 0x80 to 0xBF cannot start a sequence, 0xC0
        // and 0xC1 could only begin overlong forms, and 0xF5 upwards lies past U+10FFFF.
        if (c < 0x80) more = 0;
        else if (c >= 0xC2 && c <= 0xDF) more = 1;
        else if (c >= 0xE0 && c <= 0xEF) more = 2;
        else if (c >= 0xF0 && c <= 0xF4) more = 3;
        else return false;
        // The remaining length counts the lead byte too: with more = 2 and only 2 bytes left, the
        // sequence is cut off.
        if (text.size() - i <= more) return false;
        for (std::size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += more + 1;
    }
    return true;
}

void EmitNumber(YAML::Emitter& out, const char* key, long double value) {
    out << YAML::Key << key << YAML::Value << yaml::NumberText(value);
}

}  // namespace

std::string TrainFileText(const Train& train) {
    // The consist's empty mass is what the train's empty mass holds beside
    // the traction unit; its load what its full mass holds beyond that.  The
    // traction unit carries the rest of the train's load.  Both vehicles get
    // the rotating-mass factor that gives the train's ξ.
    const bool consist = train.ConsistMass > 0;
    // With a traction unit of 84 t, an empty train of 284 t and a full consist of 260 t, the
    // consist weighs min(260, 200) = 200 t empty and carries 60 t. The minimum keeps the load from
    // going negative.
    const long double consistEmpty = consist ? std::min(train.ConsistMass, train.EmptyMass - train.TractionMass) : 0;
    const long double consistLoad = train.ConsistMass - consistEmpty;
    const long double tractionLoad = train.Mass - train.TractionMass - train.ConsistMass;
    // Scaled so that the factor times the written empty masses equals RotatingMassFactor times
    // EmptyMass; the two factors differ only when the minimum above took ConsistMass.
    const long double rotation =
        consist ? train.RotatingMassFactor * train.EmptyMass / (train.TractionMass + consistEmpty) : train.RotatingMassFactor;
    const std::string id = train.Id.empty() ? std::string("train") : train.Id;
    if (!IsUtf8(train.Name) || !IsUtf8(id))
        throw std::runtime_error("The train's name or id is not UTF-8 text: the train cannot be written as YAML");
    // Each id is written twice, in the formation and on its vehicle. MakeTrain finds the vehicle
    // by this match, so both places must use the same text.
    const std::string unitId = "traction-unit", consistId = "consist";

    YAML::Emitter out;
    out << YAML::BeginMap;
    out << YAML::Key << "schema" << YAML::Value << kRollingStockSchema;
    // The quotes keep the version a string; a plain 2022.05 would read as a number.
    out << YAML::Key << "schema_version" << YAML::Value << YAML::DoubleQuoted << "2022.05";
    out << YAML::Key << "trains" << YAML::Value << YAML::BeginSeq << YAML::BeginMap;
    out << YAML::Key << "name" << YAML::Value << train.Name;
    out << YAML::Key << "id" << YAML::Value << id;
    out << YAML::Key << "formation" << YAML::Value << YAML::Flow << YAML::BeginSeq << unitId;
    if (consist) out << consistId;
    out << YAML::EndSeq << YAML::EndMap << YAML::EndSeq;

    out << YAML::Key << "vehicles" << YAML::Value << YAML::BeginSeq;
    out << YAML::BeginMap;
    out << YAML::Key << "name" << YAML::Value << train.Name + ", traction unit";
    out << YAML::Key << "id" << YAML::Value << unitId;
    // A passenger train without a consist has no other vehicle to mark it as one, so the unit
    // itself is written as a multiple unit.
    out << YAML::Key << "vehicle_type" << YAML::Value
        << (train.Passenger && !consist ? "multiple unit" : "traction unit");
    // The Train keeps only the total length, so each of two vehicles gets half: 400 m becomes 200
    // and 200.
    EmitNumber(out, "length", consist ? train.Length / 2 : train.Length);
    EmitNumber(out, "mass", train.TractionMass / kTonne);
    if (tractionLoad > 0) EmitNumber(out, "load_limit", tractionLoad / kTonne);
    EmitNumber(out, "mass_traction", train.TractionDrivingMass / kTonne);
    EmitNumber(out, "speed_limit", train.SpeedLimit * kKmh);
    EmitNumber(out, "a_braking", train.BrakingDeceleration);
    EmitNumber(out, "rotation_mass", rotation);
    EmitNumber(out, "base_resistance", train.TractionBaseResistance);
    EmitNumber(out, "rolling_resistance", train.TractionRollingResistance);
    EmitNumber(out, "air_resistance", train.TractionAirResistance);
    out << YAML::Key << "tractive_effort" << YAML::Value << YAML::BeginSeq;
    for (const TractiveEffortPoint& p : train.TractiveEffort)
        out << YAML::Flow << YAML::BeginSeq << yaml::NumberText(p.Speed * kKmh) << yaml::NumberText(p.Force)
            << YAML::EndSeq;
    out << YAML::EndSeq << YAML::EndMap;
    if (consist) {
        out << YAML::BeginMap;
        out << YAML::Key << "name" << YAML::Value << train.Name + ", consist";
        out << YAML::Key << "id" << YAML::Value << consistId;
        out << YAML::Key << "vehicle_type" << YAML::Value << (train.Passenger ? "passenger" : "freight");
        EmitNumber(out, "length", train.Length / 2);
        // The empty mass, because the load has its own key; ConsistMass here would count the load
        // twice.
        EmitNumber(out, "mass", consistEmpty / kTonne);
        if (consistLoad > 0) EmitNumber(out, "load_limit", consistLoad / kTonne);
        EmitNumber(out, "rotation_mass", rotation);
        EmitNumber(out, "base_resistance", train.ConsistBaseResistance);
        EmitNumber(out, "rolling_resistance", train.ConsistRollingResistance);
        EmitNumber(out, "air_resistance", train.ConsistAirResistance);
        out << YAML::EndMap;
    }
    out << YAML::EndSeq << YAML::EndMap;
    // The emitter records an error instead of throwing, so one test at the end covers all the
    // output above.
    if (!out.good()) throw std::runtime_error("The train cannot be written as YAML: " + out.GetLastError());
    return std::string(out.c_str()) + "\n";
}

// The text is complete before the write begins, so an exception from TrainFileText leaves the file
// at path untouched.
void WriteTrainFile(const std::string& path, const Train& train) { WriteFileAtomically(path, TrainFileText(train)); }

}  // namespace vantrel::dynamics
