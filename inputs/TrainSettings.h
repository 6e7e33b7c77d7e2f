#pragma once
// The train the window computes with, in the settings file: section "Train",
// `File` (the rolling-stock file last loaded or saved, empty for none) and
// `Use` ("Compute with this train", 1 or 0).

#include <string>

#include "inputs/IniFile.h"

namespace vantrel {

struct TrainSettings {
    std::string File;
    bool Use = false;
    bool operator==(const TrainSettings&) const = default;
};

// A missing key keeps its default; `Use` other than an integer is 0.
TrainSettings ReadTrainSettings(const IniFile& ini);
void WriteTrainSettings(IniFile& ini, const TrainSettings& values);

}  // namespace vantrel
