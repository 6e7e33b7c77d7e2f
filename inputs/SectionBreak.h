#pragma once
// The section break's new table: row i split at a point of its run into two
// rows, the first ending and the second starting at that point with the
// speed the run had there.

#include "inputs/TableRow.h"

namespace vantrel {

// Splits row `i` of `rows` at distance `s` (m from the route start) where the
// speed is `v`; `sectionStart` and `sectionEnd` are the section's S0 and S3.
// The new row, inserted at i + 1, gets Length S3 - s, Vinit v,
// InitStopTime "0" and row i's other cells (Vexit as it was); row i gets
// Length s - S0, Vexit v and EndStopTime "0".  The computed numbers are
// written in the general format with 15 digits; copied cells keep their
// texts.  Every row is then named "T" + its index.  Throws ListIndexError
// when there is no row i or it has fewer than ten cells.
TableRows SplitRow(const TableRows& rows, int i, long double s, long double v,
                               long double sectionStart, long double sectionEnd, char separator);

}  // namespace vantrel
