#pragma once
#include <string>
#include <vector>

namespace vantrel {

// One row of the input table: a name and its cell texts (Length, Acceleration,
// Deceleration, Vinit, Vlimit, Vexit, InitStopTime, EndStopTime, Visibility,
// Reaction time).  The table holds texts; they are parsed only by the run.
struct TableRow {
    std::string Name;
    std::vector<std::string> Cells;

    bool operator==(const TableRow&) const = default;
};

}  // namespace vantrel
