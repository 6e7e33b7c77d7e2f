#pragma once
// Speed jumps of a computed profile: a boundary between two sections where
// the first ends at another speed than the next starts at.  A complete run
// can hold one when a table fixes both speeds (a Break writes the exit speed
// of the first part, and a lower limit given to the second part afterwards
// no longer allows it): the train would change its speed in no time and no
// distance.  The run is still complete; its messages name every jump, the
// summary says so and the chart marks the place.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Messages.h"
#include "engine/Route.h"
#include "inputs/TableRow.h"

namespace vantrel {

struct SpeedJump {
    int Before = 0;               // the section ending there; Before + 1 starts there
    long double Distance = 0;     // m from the route start: S3 of Before
    long double Time = 0;         // s: Tf of Before, when Before + 1 starts
    long double SpeedBefore = 0;  // Vexit of Before, m/s
    long double SpeedAfter = 0;   // Vinit of Before + 1, m/s
};

// Two speeds closer than this (relative to the larger, or absolute below
// 1 m/s) are the same speed: the 15 digits a table keeps of a speed.
inline constexpr long double kSpeedJumpTolerance = 1e-12L;

// Every jump of a computed route, in route order.  Boundaries whose speeds
// are not numbers are left out (they are no speeds to compare).
std::vector<SpeedJump> FindSpeedJumps(const Ttratte& route);

// The index of the section before each jump of FindSpeedJumps, as the
// plot's marks take them (plot::DrawSpeedJumpMarks).
std::vector<int> SpeedJumpBoundaries(const Ttratte& route);

// "Speed jump at 8293.17 m (600.00 s): T8 ends at 17.58 m/s, T9 starts at
// 15.00 m/s", numbers with `separator`.
std::string SpeedJumpMessage(const SpeedJump& jump, std::string_view before, std::string_view after,
                             char separator);

// Shows SpeedJumpMessage for the first kMaxSpeedJumpMessages jumps of
// `route`, the sections named as the rows of `rows` (past its end "T" +
// index), and after them one message for the rest: "Speed jumps at 997
// more boundaries" (a window shows each message in a box of its own).
inline constexpr std::size_t kMaxSpeedJumpMessages = 3;
void ReportSpeedJumps(const Ttratte& route, const TableRows& rows, char separator, IMessageSink& messages);

}  // namespace vantrel
