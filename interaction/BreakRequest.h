#pragma once
// "Break": the checks and the question before a section is split, and the
// split itself as a new input table.  The window sets the table and runs
// the calculation as Start does.

#include <cstdint>
#include <optional>
#include <string>

#include "inputs/TableRow.h"
#include "interaction/PointQueries.h"
#include "run/Run.h"

namespace vantrel::interaction {

inline constexpr const char* kCheckingRouteError = "Checking route error!!";
inline constexpr const char* kTableChangedMessage =
    "The input table does not match the last calculation: press Start before breaking a section.";

// Step 1 of ButtonBreakClick: with numbers in the three query fields and a
// current section, the question "Do you want to break T" + index + "?";
// none otherwise (Break then does nothing, without a message).
std::optional<std::string> BreakQuestion(const QueryFields& fields, int32_t currentSection, char separator);

// Whether the route of `run` was built from exactly these rows.  Row i of
// the table must be the section i that the split reads; after an edit of
// the table, or a build that failed, it need not be.
bool TableMatchesRun(const Run& run, const TableRows& rows);

struct BreakPlan {
    std::string Message;  // shown when the break is refused; empty otherwise
    TableRows Rows;       // the new table when accepted
    bool Accepted() const { return Message.empty(); }
};

// The distance the query bar's point was typed at: the number in the
// distance field when the time field holds what a distance query there
// writes (the fields a typed distance and Enter leave); none when they hold
// anything else (a typed time, a picked point, a field that is no number).
std::optional<long double> TypedDistance(const QueryFields& fields, const Run& run, char separator);

// BreakSection(i, t) up to the rerun: refuses with kTableChangedMessage when
// the table does not match the run, with "Checking route error!!" when no
// section holds time t or another section than i does; otherwise splits row
// i at the distance and the speed of the run at t.
//
// With `distance` (a typed distance, TypedDistance) that section i holds,
// the split is at exactly that distance, with the run's speed there: the
// first part is `distance` less the lengths of the rows before i, the second
// the rest of row i's length, so that breaking a 2,000 m row starting at
// 2,500 m at 3,500 m gives two rows of exactly 1,000 m.
BreakPlan PlanBreak(const Run& run, const TableRows& rows, int32_t i, long double t, char separator,
                    std::optional<long double> distance = std::nullopt);

}  // namespace vantrel::interaction
