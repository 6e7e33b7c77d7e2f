/*
 * Converts single fields of a vehicle or tractive effort point to cell text and back, with one
 * switch per direction whose unit factors mirror each other. The setters parse the text before
 * they assign, so a refused text leaves the old value in place. Errors carry the column title and
 * the offending text. Each setter looks at its own cell only, so relations between fields, such as
 * driving mass against mass, are not checked here.
 */
#include "dynamics/RollingStockCells.h"

#include <cmath>

#include "common/MessageText.h"
#include "numtext/NumberText.h"

namespace vantrel::dynamics {

namespace {

constexpr long double kKmh = 3.6L;
constexpr long double kTonne = 1000.0L;

// The column number is the index, so the titles must keep the order of VehicleColumn. A column
// added there without a title here would leave a null pointer at the end.
const char* const kVehicleTitles[kVehicleColumns] = {
    "Id", "Name", "Type", "Count", "Mass [t]", "Load [t]", "Length [m]", "Speed limit [km/h]", "Rotating mass",
    "Base resistance [\u2030]", "Rolling resistance [\u2030]", "Air resistance [\u2030]", "Driving mass [t]",
    "Braking [m/s\u00b2]"};
const char* const kTractiveTitles[kTractiveColumns] = {"Speed [km/h]", "Force [kN]"};

// Fifteen digits hide the rounding of the unit conversion: 120 km/h, held as 33.333… m/s, shows as
// 120 again.
std::string Number(long double value, char separator) { return numtext::FormatGeneral(value, 15, separator); }
// Multiplies by `scale`, so a mass in kg is passed 1 / kTonne to show tonnes.
std::string Optional(const std::optional<long double>& value, long double scale, char separator) {
    return value ? Number(*value * scale, separator) : std::string();
}

[[noreturn]] void Refuse(const char* title, std::string_view text, const std::string& what) {
    throw RollingStockError(std::string(title) + ": \"" + MessageExcerpt(std::string(text)) + "\" " + what);
}

long double ReadNumber(const char* title, std::string_view text, char separator) {
    long double value = 0;
    // Tested before parsing so that an empty cell gets its own message. The finite test after it
    // keeps infinity and NaN out of the vehicle.
    if (text.empty()) Refuse(title, text, "is empty: the value must be given");
    if (!numtext::TryParse(text, separator, value) || !std::isfinite(value)) Refuse(title, text, "is not a number");
    return value;
}

std::optional<long double> ReadOptional(const char* title, std::string_view text, char separator) {
    // Only a text of length 0 means "not given"; anything else must be a number.
    if (text.empty()) return std::nullopt;
    return ReadNumber(title, text, separator);
}

}  // namespace

const char* VehicleColumnTitle(int column) {
    // A column outside the table gives an empty title instead of an index past the array.
    return column >= 0 && column < kVehicleColumns ? kVehicleTitles[column] : "";
}
const char* TractiveColumnTitle(int column) {
    return column >= 0 && column < kTractiveColumns ? kTractiveTitles[column] : "";
}

std::string VehicleCellText(const RollingStockVehicle& v, int column, char separator) {
    switch (column) {
        case kVehicleId: return v.Id;
        case kVehicleName: return v.Name;
        case kVehicleType: return VehicleTypeName(v.Type);
        case kVehicleCount: return std::to_string(v.Count);
        case kVehicleMass: return Number(v.Mass / kTonne, separator);
        case kVehicleLoad: return Number(v.Load / kTonne, separator);
        case kVehicleLength: return Number(v.Length, separator);
        case kVehicleSpeedLimit: return Optional(v.SpeedLimit, kKmh, separator);
        case kVehicleRotationMass: return Optional(v.RotationMass, 1, separator);
        case kVehicleBase: return Number(v.BaseResistance, separator);
        case kVehicleRolling: return Number(v.RollingResistance, separator);
        case kVehicleAir: return Number(v.AirResistance, separator);
        case kVehicleDrivingMass: return Optional(v.DrivingMass, 1 / kTonne, separator);
        case kVehicleBraking: return Optional(v.Braking, 1, separator);
        // An unknown column shows as empty here, while SetVehicleCell throws for it.
        default: return {};
    }
}

std::string TractiveCellText(const TractiveEffortPoint& p, int column, char separator) {
    if (column == kTractiveSpeed) return Number(p.Speed * kKmh, separator);
    // N to kN: 250000 N shows as 250.
    if (column == kTractiveForce) return Number(p.Force / 1000, separator);
    return {};
}

void SetVehicleCell(RollingStockVehicle& v, int column, std::string_view text, char separator) {
    const char* title = VehicleColumnTitle(column);
    switch (column) {
        case kVehicleId:
            if (text.empty()) Refuse(title, text, "is empty: every vehicle has an id");
            v.Id = std::string(text);
            return;
        case kVehicleName: v.Name = std::string(text); return;
        case kVehicleType:
            // Only the type changes. Driving mass, braking and tractive effort stay in the
            // vehicle, so they are still there if the type is changed back to a powered one.
            if (const auto type = VehicleTypeFromName(text)) {
                v.Type = *type;
                return;
            }
            // Refuse does not return, so control cannot fall into the count case below.
            Refuse(title, text, "is not one of \"traction unit\", \"multiple unit\", \"passenger\", \"freight\"");
        case kVehicleCount: {
            const long double n = ReadNumber(title, text, separator);
            // 2.5 fails because its floor is 2. The upper bound also ensures that the value fits
            // the cast to long long. 0 is allowed and takes the vehicle out of the formation.
            if (n != std::floor(n) || n < 0 || n > 1e6L) Refuse(title, text, "is not a whole number from 0 to 1000000");
            v.Count = static_cast<long long>(n);
            return;
        }
        case kVehicleMass: v.Mass = ReadNumber(title, text, separator) * kTonne; return;
        // An empty load means 0, unlike mass and length, where an empty cell is refused. The three
        // resistance coefficients follow the same rule.
        case kVehicleLoad: v.Load = text.empty() ? 0 : ReadNumber(title, text, separator) * kTonne; return;
        case kVehicleLength: v.Length = ReadNumber(title, text, separator); return;
        case kVehicleSpeedLimit:
            v.SpeedLimit = ReadOptional(title, text, separator);
            // There is nothing to convert when the cell was emptied; dereferencing an empty
            // optional would be undefined.
            if (v.SpeedLimit) *v.SpeedLimit /= kKmh;
            return;
        case kVehicleRotationMass: v.RotationMass = ReadOptional(title, text, separator); return;
        case kVehicleBase: v.BaseResistance = text.empty() ? 0 : ReadNumber(title, text, separator); return;
        case kVehicleRolling: v.RollingResistance = text.empty() ? 0 : ReadNumber(title, text, separator); return;
        case kVehicleAir: v.AirResistance = text.empty() ? 0 : ReadNumber(title, text, separator); return;
        case kVehicleDrivingMass:
            v.DrivingMass = ReadOptional(title, text, separator);
            if (v.DrivingMass) *v.DrivingMass *= kTonne;
            return;
        case kVehicleBraking: v.Braking = ReadOptional(title, text, separator); return;
        default: throw RollingStockError("No vehicle column " + std::to_string(column));
    }
}

void SetTractiveCell(TractiveEffortPoint& p, int column, std::string_view text, char separator) {
    const char* title = TractiveColumnTitle(column);
    if (column == kTractiveSpeed) p.Speed = ReadNumber(title, text, separator) / kKmh;
    else if (column == kTractiveForce) p.Force = ReadNumber(title, text, separator) * 1000;
    else throw RollingStockError("No tractive effort column " + std::to_string(column));
}

}  // namespace vantrel::dynamics
