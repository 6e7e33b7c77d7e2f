#pragma once
// The Train page's two tables as texts: a vehicle's cells (id, name, type,
// count, masses, length, limit, rotating mass, resistance coefficients, and
// a powered vehicle's driving mass and braking) and a tractive effort
// point's (km/h, kN), in the units engineers type, read back with the
// decimal separator in use.  An optional value's empty cell means "not
// given".

#include <string>
#include <string_view>

#include "dynamics/RollingStock.h"

namespace vantrel::dynamics {

enum VehicleColumn {
    kVehicleId, kVehicleName, kVehicleType, kVehicleCount, kVehicleMass, kVehicleLoad, kVehicleLength,
    kVehicleSpeedLimit, kVehicleRotationMass, kVehicleBase, kVehicleRolling, kVehicleAir, kVehicleDrivingMass,
    kVehicleBraking, kVehicleColumns
};
enum TractiveColumn { kTractiveSpeed, kTractiveForce, kTractiveColumns };

// "Id", "Mass [t]", ...; "Speed [km/h]", "Force [kN]".
const char* VehicleColumnTitle(int column);
const char* TractiveColumnTitle(int column);

// The cell's text, numbers in the 15-digit general format with `separator`.
std::string VehicleCellText(const RollingStockVehicle& vehicle, int column, char separator);
std::string TractiveCellText(const TractiveEffortPoint& point, int column, char separator);

// The vehicle (the point) with that cell set from `text`.  Throws
// RollingStockError naming the column and the text when the text is not a
// value of that column (not a number, a count that is not a whole number,
// an unknown type, an empty cell of a value that must be given).  Whether
// the vehicles then make a train is MakeTrain's question.
void SetVehicleCell(RollingStockVehicle& vehicle, int column, std::string_view text, char separator);
void SetTractiveCell(TractiveEffortPoint& point, int column, std::string_view text, char separator);

}  // namespace vantrel::dynamics
