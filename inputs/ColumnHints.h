#pragma once
// What each column of the input table means, with its unit: the tooltips of
// the table's header and of the edits under it.  UTF-8 ("m/s²").

#include <array>

#include "inputs/InputTable.h"

namespace vantrel {

// Name first, then the ten cells, in the order of kColumnCaptions.
inline constexpr std::array<const char*, kCellCount + 1> kColumnHints = {
    "Name of the section, given by the table (T0, T1, …) and renumbered when rows are inserted, deleted or moved",
    "Length of the section (m)",
    "Acceleration when speeding up (m/s²); always stored positive",
    "Deceleration when braking (m/s²); always stored negative",
    "Speed entering the section (m/s); -1 (any negative value): not given, worked out from the section before "
    "(the first section starts from 0)",
    "Speed limit of the section (m/s); must be above 0",
    "Speed leaving the section (m/s); -1 (any negative value): not given, the entry speed of the next section "
    "(the last section ends at 0)",
    "Time standing at the start of the section before moving off (s); above 0, the section starts from a standstill",
    "Time standing at the end of the section after arriving (s); above 0, the section ends at a standstill",
    "Distance at which the driver sees the signal ahead (m), 100 m is usual; 0 or -1 (any negative value): not used",
    "The driver's reaction time, used with the visibility (s)",
};

}  // namespace vantrel
