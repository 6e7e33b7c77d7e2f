/*
 * Keeps the train choice in one settings section; reader and writer must use the same keys.
 */
#include "inputs/TrainSettings.h"

namespace vantrel {

namespace {
constexpr const char* kTrain = "Train";
}

TrainSettings ReadTrainSettings(const IniFile& ini) {
    TrainSettings v;
    v.File = ini.Read(kTrain, "File").value_or("");
    const auto use = ini.Read(kTrain, "Use");
    const auto value = use ? ParseIniInteger(*use) : std::nullopt;
    // Any nonzero integer counts as true, so 2 is read as true.
    v.Use = value.value_or(0) != 0;
    return v;
}

void WriteTrainSettings(IniFile& ini, const TrainSettings& values) {
    ini.Write(kTrain, "File", values.File);
    ini.Write(kTrain, "Use", values.Use ? "1" : "0");
}

}  // namespace vantrel
