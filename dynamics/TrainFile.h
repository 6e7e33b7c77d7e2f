#pragma once
// The rolling-stock file (railtoolkit schema, version 2022.05): a train made
// from the first train of the file and the vehicles its formation names, and
// a train written back as such a file.
//
// How the vehicles make the train: the first powered vehicle ("traction
// unit" or "multiple unit") of the vehicle list that the formation uses is
// the traction unit; any other powered vehicle (or a second occurrence of
// it) counts in the length and the masses only, with a warning.  The other
// vehicles are the consist: their full masses, the plain means of their
// resistance coefficients and their rotating masses.

#include <string>
#include <string_view>

#include "dynamics/FileErrors.h"
#include "dynamics/Train.h"

namespace vantrel::dynamics {

inline constexpr const char* kRollingStockSchema = "https://railtoolkit.org/schema/rolling-stock.json";

// Reads the file at `path`.  Throws TrainFileError, whose message names the
// file, the line and key and what is wrong.
Train ReadTrainFile(const std::string& path);
// The same from the file's text; `fileName` names the file in messages.
Train ReadTrainText(std::string_view text, const std::string& fileName);

// The train as a rolling-stock file's text: its traction unit as one
// vehicle and its consist (when it has one) as another, so that reading the
// text gives the same train (to the last digits of the numbers).
std::string TrainFileText(const Train& train);
// Writes that text to `path`, replacing the file only when complete.  Throws
// FileError.
void WriteTrainFile(const std::string& path, const Train& train);

}  // namespace vantrel::dynamics
