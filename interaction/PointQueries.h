#pragma once
// The query bar above the plot: the distance (EditSpazio), the time
// (EditTempo) and the speed (StaticTextVelocita) of the window's current
// point.  ENTER in the distance or the time field completes the other two
// from the run; "Show" draws the point on both diagrams as the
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

// The distance query.  Reads EditSpazio (throws ConversionError when it is
// not a number), asks the run (Run::FindByDistance) and, when a section
// holds the distance, writes the time and the speed and makes that section
// `currentSection` (left as it was otherwise).
// Returns whether the fields were written.
bool ShowByDistance(QueryFields& fields, const Run& run, int32_t& currentSection, char separator);

// The time query: the same from EditTempo, writing the distance and the
// speed.  A time inside a section's initial stop shows the section's start
// distance and entry speed, as the distance query does at that distance.
bool ShowByTime(QueryFields& fields, const Run& run, int32_t& currentSection, char separator);

// ENTER in the distance field (QueryByDistance) or the time field
// (QueryByTime): with a number in that field the query runs; otherwise
// nothing happens.  Returns whether the query ran (found or not).  Other keys
// are no query's business.
bool QueryByDistance(QueryFields& fields, const Run& run, int32_t& currentSection, char separator);
bool QueryByTime(QueryFields& fields, const Run& run, int32_t& currentSection, char separator);

// ENTER in the distance field (AnswerDistanceQuery) or the time field
// (AnswerTimeQuery) with what the user is told: nothing when the field holds
// no number; the other fields written when a section holds the value;
// otherwise the fields as they were, and the line under the plot that says
// why ("5,000 s is after the end of the run (1,032.4 s)").
struct QueryAnswer {
    bool Ran = false;             // the field held a number
    bool Found = false;           // a section held it: the fields were written
    std::string OutsideRunLine;   // ran and not found: what the line under the plot says
};
QueryAnswer AnswerDistanceQuery(QueryFields& fields, const Run& run, int32_t& currentSection, char separator);
QueryAnswer AnswerTimeQuery(QueryFields& fields, const Run& run, int32_t& currentSection, char separator);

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
