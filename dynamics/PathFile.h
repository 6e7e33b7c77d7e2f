#pragma once
// The running-path file (railtoolkit schema, version 2022.05): the first
// path of the file, its characteristic sections and points of interest, and
// the input table a path makes for a train.

#include <string>
#include <string_view>
#include <vector>

#include "dynamics/FileErrors.h"
#include "dynamics/Train.h"
#include "inputs/TableRow.h"

namespace vantrel::dynamics {

inline constexpr const char* kRunningPathSchema = "https://railtoolkit.org/schema/running-path.json";

// One row of `characteristic_sections`: from its station to the next row's
// the limit and the gradient hold.  The last row marks the end of the path.
struct PathRow {
    long double Station = 0;     // m
    long double SpeedLimit = 0;  // m/s
    long double Gradient = 0;    // ‰, positive uphill
};

// A named point of the path, passed by the train's front or by its rear.
struct PointOfInterest {
    long double Station = 0;  // m
    std::string Label;
    bool Rear = false;
};

struct RunningPath {
    std::string Name, Id;
    std::vector<PathRow> Rows;              // at least two, stations rising
    std::vector<PointOfInterest> Points;    // in the order of their stations

    // Distances of the run are metres from the first station.
    long double Start() const { return Rows.front().Station; }
    long double Length() const { return Rows.back().Station - Rows.front().Station; }
};

// Reads the file at `path`.  Throws PathFileError, whose message names the
// file, the line and key or row and what is wrong.
RunningPath ReadPathFile(const std::string& path);
// The same from the file's text; `fileName` names the file in messages.
RunningPath ReadPathText(std::string_view text, const std::string& fileName);

// The input table of the path for that train: one row "T0", "T1", ... per
// stretch between two stations, with Length, Vlimit and Gradient from the
// path, Deceleration the train's braking deceleration, no acceleration cap
// (-1), Vinit, Vexit and Visibility not given (-1), no stops and no reaction
// time.  Numbers in the 15-digit general format with `separator`.
TableRows PathTable(const RunningPath& path, const Train& train, char separator);

}  // namespace vantrel::dynamics
