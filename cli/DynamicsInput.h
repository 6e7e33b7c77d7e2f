#pragma once
// What the command-line tool reads and prints for the dynamics mode: the
// train of --train, the table of --path, the sections' dynamics values of
// --sections and the points of interest of a path.

#include <memory>
#include <optional>
#include <string>

#include "dynamics/PathFile.h"
#include "dynamics/Train.h"
#include "engine/Messages.h"
#include "inputs/TableRow.h"
#include "run/Run.h"

namespace vantrel::cli {

// The train of `file`; its warnings (a second powered vehicle, ...) go to
// `messages` after the file's name.  Prints why not and returns null when
// the file makes no train.
std::shared_ptr<const dynamics::Train> ReadTrain(const std::string& file, IMessageSink& messages);

// The path of `file` and the table it makes for `train`, with `separator`.
// Prints why not and returns nothing when the file makes no path.
std::optional<dynamics::RunningPath> ReadPathTable(const std::string& file, const dynamics::Train& train,
                                                   char separator, TableRows& rows);

// --sections in the dynamics mode: the kinematic columns, then the gradient,
// the time powering, holding and braking and the traction energy in kWh:
// "Name;Vinit;Vmax;Vexit;Ti;T0;T1;T2;T3;Tf;S0;S1;S2;S3;Gradient;TimePowering;
// TimeHolding;TimeBraking;TractionEnergy".
void PrintDynamicsSections(const Run& run, const TableRows& rows, char separator);

// The points of interest of the path, as the run passes them, under the
// stops of --summary.  PassPoints (results/PointsOfInterest.h) for the run.
void PrintPointsOfInterest(const Run& run, const dynamics::RunningPath& path, char separator);

}  // namespace vantrel::cli
