#pragma once
// A train as its vehicles: the formation of a rolling-stock file with each
// used vehicle once and the number of times it runs, as the window's Train
// page edits it, and the train (Train.h) those vehicles make, by the rules
// the train file's reader follows (TrainFile.h).
//
// SI inside: m, kg, m/s, N; resistance coefficients in permille.

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dynamics/Train.h"

namespace vantrel::dynamics {

enum class VehicleType { TractionUnit, MultipleUnit, Passenger, Freight };

// The file's names: "traction unit", "multiple unit", "passenger", "freight".
const char* VehicleTypeName(VehicleType type);
std::optional<VehicleType> VehicleTypeFromName(std::string_view name);
inline bool IsPowered(VehicleType type) { return type == VehicleType::TractionUnit || type == VehicleType::MultipleUnit; }

struct RollingStockVehicle {
    std::string Id, Name;
    VehicleType Type = VehicleType::Passenger;
    long long Count = 1;              // times in the formation; 0: not in it
    long double Mass = 0;             // kg, empty
    long double Load = 0;             // kg, the load limit
    long double Length = 0;           // m
    std::optional<long double> SpeedLimit;    // m/s
    std::optional<long double> RotationMass;  // ξ of the vehicle
    long double BaseResistance = 0, RollingResistance = 0, AirResistance = 0;  // ‰
    // Of a powered vehicle (read from the traction unit only).
    std::optional<long double> DrivingMass;   // kg on the driving axles; none: the whole mass
    std::optional<long double> Braking;       // m/s², negative; none: the default of the train's kind
    std::vector<TractiveEffortPoint> TractiveEffort;  // empty: 0.2·m_td·g at every speed
};

struct RollingStock {
    std::string Name, Id;
    // The vehicles of the formation in the order of the file's vehicle list.
    std::vector<RollingStockVehicle> Vehicles;

    // The index of the traction unit: the first powered vehicle in the
    // formation; none without one.
    std::optional<std::size_t> TractionUnit() const;
};

// A set of vehicles that makes no train: the message names the vehicle (by
// its row, from 1, and id) and what is wrong.
class RollingStockError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The train the vehicles make (the reader's rules: TrainFile.h).  Throws
// RollingStockError.
Train MakeTrain(const RollingStock& stock);

// How the vehicles make the train, once for MakeTrain and the train file's
// reader, on vehicles already checked: `unit` is the traction unit's index
// (RollingStock::TractionUnit), `where(k)` names vehicle k in a warning.
Train DeriveTrain(const RollingStock& stock, std::size_t unit, const std::function<std::string(std::size_t)>& where);

// The rolling-stock file's vehicles: the vehicles the first train's
// formation uses, each once with its count.  The file must make a train
// (ReadTrainText checks it first and its TrainFileError is thrown).
RollingStock ReadRollingStockText(std::string_view text, const std::string& fileName);
RollingStock ReadRollingStockFile(const std::string& path);

// The vehicles as a rolling-stock file: every vehicle once in the vehicle
// list, its id repeated Count times in the formation.  Reading the text
// gives the same vehicles and the same train.  Throws RollingStockError for
// vehicles that make no train.
std::string RollingStockText(const RollingStock& stock);
// Writes that text to `path`, replacing the file only when complete.
void WriteRollingStockFile(const std::string& path, const RollingStock& stock);

}  // namespace vantrel::dynamics
