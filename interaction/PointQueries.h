#pragma once
// The query bar above the plot: the distance (EditSpazio), the time
// (EditTempo) and the speed (StaticTextVelocita) of the window's current
// point.  ENTER in the distance or the time field completes the other two
// from the computed route; "Show" draws the point on both diagrams as the
// points object "PS".
//
// The functions work on a copy of the three texts: the page reads its
// fields into QueryFields, calls, and writes back the texts that changed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Route.h"
#include "run/Run.h"
#include "plot/Scene.h"

namespace vantrel::interaction {

struct QueryFields {
    std::string Distance;  // EditSpazio, m
    std::string Time;      // EditTempo, s
    std::string Speed;     // StaticTextVelocita, m/s
    bool operator==(const QueryFields&) const = default;
};

// The text a number gets in the distance or the time edit: the general
// format with 15 significant digits, written without an exponent.  The two
// edits keep only digits and separators of whatever is written into them,
// so an exponent form such as 5E-7 would turn into 57 there; the plain form
// 0.0000005 keeps its value.
std::string QueryEditText(long double value, char separator);

// What a query found: the section that holds the point (the first section
// that answers, in route order, so that a boundary belongs to the earlier
// section), its phase there (0 initial stop, 1 acceleration, 2 constant
// speed, 3 braking, 4 end stop), and the train's time, distance and speed.
// Which section is selected afterwards is the caller's business.
struct QueryHit {
    std::int32_t Section = -1;
    std::int32_t Phase = -1;
    long double Time = 0;
    long double Distance = 0;  // from the route's start
    long double Speed = 0;
    bool operator==(const QueryHit&) const = default;
};

// The run asked at a distance or at a time (Run::FindByDistance,
// Run::FindByTime); none when no section holds it (an empty route holds
// nothing).
std::optional<QueryHit> FindAtDistance(const Run& run, long double distance);
std::optional<QueryHit> FindAtTime(const Run& run, long double time);

// The distance query.  Reads EditSpazio (throws ConversionError when it is
// not a number), asks the route and, when a section holds the distance,
// writes the time and the speed and returns what was found; none otherwise
// (the fields as they were).
std::optional<QueryHit> ShowByDistance(QueryFields& fields, const Run& run, char separator);

// The time query: the same from EditTempo, writing the distance and the
// speed.  A time inside a section's initial stop shows the section's start
// distance and entry speed, as the distance query does at that distance.
std::optional<QueryHit> ShowByTime(QueryFields& fields, const Run& run, char separator);

// What ENTER in a query field did and what the user is told.
struct QueryAnswer {
    bool Ran = false;             // the field held a number
    bool Found = false;           // a section held it: the fields were written
    std::optional<QueryHit> Hit;  // found: what the route answered
    std::string OutsideRunLine;   // ran and not found: what the line under the plot says (Answer... only)
};

// ENTER in the distance field (QueryByDistance) or the time field
// (QueryByTime): with a number in that field the query runs; otherwise
// nothing happens.  Other keys are no query's business.
QueryAnswer QueryByDistance(QueryFields& fields, const Run& run, char separator);
QueryAnswer QueryByTime(QueryFields& fields, const Run& run, char separator);

// The same with what the user is told: nothing when the field holds no
// number; the other fields written when a section holds the value;
// otherwise the fields as they were, and the line under the plot that says
// why ("5,000 s is after the end of the run (1,032.4 s)").
QueryAnswer AnswerDistanceQuery(QueryFields& fields, const Run& run, char separator);
QueryAnswer AnswerTimeQuery(QueryFields& fields, const Run& run, char separator);

// The three numbers "Show" and "Mark" read, once EditTempo, StaticTextVelocita
// and EditSpazio (in this order) all hold numbers; none otherwise.
struct QueryPoint {
    long double Time = 0;
    long double Speed = 0;
    long double Distance = 0;
};
std::optional<QueryPoint> ReadQueryPoint(const QueryFields& fields, char separator);

// What ShowPoint needs of the last run and the plot.
struct PointPlotContext {
    bool Compressed = false;                              // CheckBoxCompressed
    const std::vector<long double>* CurveTime = nullptr;  // the run's CurveTime
    const std::vector<long double>* SampleSpace = nullptr;
    long double PlotSpeedMax = 0;  // the plot's largest speed limit
};

// Replaces the query point "PS" under "DC": blue smooth points of size 6, at
// (time, speed, 0.5) and on the distance diagram at (x, speed + 2 ×
// PlotSpeedMax).  Compressed, x = distance × last CurveTime / last
// SampleSpace at z 0.5; otherwise, and when either array is empty or the
// last sample distance is 0 (the mapping has no value), x = distance at
// z 0.02.
plot::SceneObject& ShowPoint(plot::Scene& scene, long double time, long double speed, long double distance,
                             const PointPlotContext& context);

// "Show": ShowPoint with the three fields when all are numbers.  Returns
// whether the point was drawn.
bool ShowQueryPoint(plot::Scene& scene, const QueryFields& fields, const PointPlotContext& context, char separator);

// Query point colours: blue normally, red while picked.
inline constexpr plot::Rgba kQueryPointColor{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr plot::Rgba kQueryPointPickedColor{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr const char* kQueryPointName = "PS";

}  // namespace vantrel::interaction
