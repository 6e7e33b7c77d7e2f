#pragma once
// The points of interest of a running path as the run passes them: when the
// train's front (or, for a "rear" point, its rear, the train's length
// behind) passes each point's station, and how fast it goes there, listed
// like the stops of the timetable.

#include <optional>
#include <string>
#include <vector>

#include "dynamics/PathFile.h"

namespace vantrel {
class Run;
}

namespace vantrel::results {

struct PointPassing {
    std::string Label;
    bool Rear = false;
    long double Chainage = 0;  // m, the route's InitialChainage + the distance from the first station
    // When the front (a rear point: the rear) passes it, and the speed then;
    // none when the run does not pass it (a rear point behind the end).
    std::optional<long double> Time;
    std::optional<long double> Speed;
};

// The points of `path` on `run`, a run of the path's table (distances from
// its first station), the rear `trainLength` behind the front.  Empty for a
// run whose profile is not complete.
std::vector<PointPassing> PassPoints(const Run& run, const dynamics::RunningPath& path, long double trainLength);

// The columns and one point's cells: its label, front or rear, the chainage
// in km, the time as a clock, the speed in m/s with two decimals (empty where
// the run does not pass it).
inline constexpr const char* kPointColumns[5] = {"Point of interest", "Passed by", "Chainage [km]", "Time",
                                                 "Speed [m/s]"};
std::vector<std::string> PointCells(const PointPassing& point, char separator);

// The points as aligned text under the header line; nothing without points.
std::string PointsText(const std::vector<PointPassing>& points, char separator);

}  // namespace vantrel::results
