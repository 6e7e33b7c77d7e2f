#pragma once
// The texts of a table that could be the widest of their column, found by
// character count alone, so that a view can fit a column by measuring a few
// texts instead of all of them.

#include <cstddef>
#include <vector>

#include "inputs/TableRow.h"

namespace vantrel {

// For each of the first `columns` columns of `rows` (column 0 is the name,
// column c is cell c - 1), the rows holding the longest texts of the column:
// at most `perColumn` rows, whose texts in that column all differ, such that
// every other text of the column equals one of theirs or has no more
// characters than the shortest of them.  So with `perColumn` at least the
// number of different texts, every different text is there once.
//
// Characters are counted as bytes, which is exact for 8-bit code pages.
// Empty texts, and cells a row does not have, are never chosen.  Each
// column's rows come longest text first, the earlier row first among texts
// of one length; among texts of the length that is cut off, the earliest
// rows are kept.  One pass over the table; no text is copied.
std::vector<std::vector<std::size_t>> LongestTextRows(const TableRows& rows, std::size_t columns,
                                                      std::size_t perColumn);

}  // namespace vantrel
