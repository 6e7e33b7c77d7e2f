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
class TextFileWriter;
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

// The points as a CSV file in the format of the timetable's
// (ResultsCsv.h): one row per point, its label kept as text, "front" or
// "rear", the chainage, the time and the speed (empty fields where the run
// does not pass it).
inline constexpr const char* kPointsCsvHeader = "point,passed_by,chainage_m,time_s,speed_m_s";
inline constexpr const char* kPointsCsvFile = "outputPoints.csv";
void WritePointsCsv(TextFileWriter& file, const std::vector<PointPassing>& points);

}  // namespace vantrel::results
