#pragma once
// The sections of the dynamics mode read from the input table: the ten
// cells of each row as the kinematic mode reads them, and the optional
// eleventh, the gradient (absent or empty: 0).

#include <vector>

#include "dynamics/Profile.h"
#include "inputs/TableRow.h"

namespace vantrel::dynamics {

// One section per row, named by the row's name ("T" + its index when the
// name is empty).  The cells are read in the kinematic mode's order (Length,
// Vlimit, Vinit, Vexit, Acceleration, Deceleration, InitStopTime,
// EndStopTime, Visibility, Reaction time), then the gradient.  Throws
// CellConversionError for a cell that is not a number (the gradient's
// column is kGradientCell), CellIndexError for a missing one, and
// ListIndexError(-1) for a table of no rows.
std::vector<DynamicsSection> DynamicsSectionsFromRows(const TableRows& rows, char separator);

}  // namespace vantrel::dynamics
