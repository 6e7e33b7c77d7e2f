// The rolling-stock (train) file reader.
//
// Properties: any text either makes a train or is refused with a
// TrainFileError naming the file; a train made has a positive length and
// masses, a full mass not below its empty mass, a tractive effort table
// rising in speed with forces of 0 or more, a negative braking deceleration
// and a positive rotating-mass factor, all finite; the train written back
// reads again, and (without a second powered vehicle) as the same train.

#include <cmath>
#include <string>

#include "dynamics/TrainFile.h"
#include "fuzz/FuzzCheck.h"

using namespace vantrel::dynamics;

namespace {

bool Close(long double a, long double b) { return std::fabs(a - b) <= 1e-12L * std::fabs(b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(vantrel::fuzz::AsText(data, size));
    Train train;
    try {
        train = ReadTrainText(text, "fuzz.yaml");
    } catch (const TrainFileError& e) {
        FUZZ_CHECK(e.File() == "fuzz.yaml");
        FUZZ_CHECK(std::string(e.what()).rfind("fuzz.yaml: ", 0) == 0);
        return 0;
    }
    FUZZ_CHECK(std::isfinite(train.Length) && train.Length > 0);
    FUZZ_CHECK(std::isfinite(train.Mass) && train.EmptyMass > 0 && train.Mass >= train.EmptyMass);
    FUZZ_CHECK(train.TractionMass > 0 && train.TractionDrivingMass > 0 && train.TractionCarryingMass >= 0);
    FUZZ_CHECK(train.ConsistMass >= 0 && train.ConsistMass <= train.Mass);
    FUZZ_CHECK(train.BrakingDeceleration < 0 && train.SpeedLimit > 0);
    FUZZ_CHECK(std::isfinite(train.RotatingMassFactor) && train.RotatingMassFactor > 0);
    FUZZ_CHECK(!train.TractiveEffort.empty());
    for (std::size_t k = 0; k < train.TractiveEffort.size(); ++k) {
        FUZZ_CHECK(train.TractiveEffort[k].Force >= 0 && std::isfinite(train.TractiveEffort[k].Force));
        if (k > 0) FUZZ_CHECK(train.TractiveEffort[k].Speed > train.TractiveEffort[k - 1].Speed);
    }
    FUZZ_CHECK(std::isfinite(train.Resistance(train.SpeedLimit, 0)));

    std::string written;
    try {
        written = TrainFileText(train);
    } catch (const std::runtime_error&) {
        // Names that are no UTF-8 cannot be written as YAML: refused, not lost.
        return 0;
    }
    const Train again = ReadTrainText(written, "written.yaml");
    FUZZ_CHECK(again.Passenger == train.Passenger);
    FUZZ_CHECK(again.TractiveEffort.size() == train.TractiveEffort.size());
    FUZZ_CHECK(Close(again.SpeedLimit, train.SpeedLimit));
    FUZZ_CHECK(Close(again.BrakingDeceleration, train.BrakingDeceleration));
    if (train.Warnings.empty()) {
        FUZZ_CHECK(Close(again.Length, train.Length));
        FUZZ_CHECK(Close(again.Mass, train.Mass));
        FUZZ_CHECK(Close(again.EmptyMass, train.EmptyMass));
        FUZZ_CHECK(Close(again.RotatingMassFactor, train.RotatingMassFactor));
    }
    return 0;
}
