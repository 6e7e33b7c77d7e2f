#pragma once
// What each column of the input table means, with its unit: the tooltips of
// the table's header and of the edits under it.  UTF-8 ("m/s²"); the first
// line says what the cell holds and its unit, the next ones what special
// values mean.

#include <array>

#include "inputs/InputTable.h"

namespace vantrel {

// Name first, then the ten cells, in the order of kColumnCaptions.
inline constexpr std::array<const char*, kCellCount + 1> kColumnHints = {
    "Name of the section, given by the table (T0, T1, …)\n"
    "renumbered when rows are inserted, deleted or moved",
    "Length of the section (m)",
    "Acceleration when speeding up (m/s²)\nalways stored positive",
    "Deceleration when braking (m/s²)\nalways stored negative",
    "Speed entering the section (m/s)\n"
    "-1 (any negative value): not given, worked out from the section before\n"
    "(the first section starts from 0)",
    "Speed limit of the section (m/s)\nmust be above 0",
    "Speed leaving the section (m/s)\n"
    "-1 (any negative value): not given, the entry speed of the next section\n"
    "(the last section ends at 0)",
    "Time standing at the start of the section before moving off (s)\n"
    "above 0, the section starts from a standstill",
    "Time standing at the end of the section after arriving (s)\nabove 0, the section ends at a standstill",
    "Distance at which the driver sees the signal ahead (m), 100 m is usual\n"
    "0 or -1 (any negative value): not used",
    "The driver's reaction time, used with the visibility (s)",
};

// The optional gradient after them.
inline constexpr const char* kGradientHint =
    "Gradient of the section, positive uphill (‰)\n"
    "read by the dynamics mode only (a train on the Train page); empty: level";

}  // namespace vantrel
