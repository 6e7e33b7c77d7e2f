#pragma once
// The tractive effort diagram engineers read beside a train: the most the
// traction unit pulls, F_max(v), and the running resistance on the level and
// on the route's steepest climb and descent, against speed up to the train's
// speed limit, with the balancing speeds (where the resistance takes all of
// F_max, so that the train cannot get faster on that gradient).  And the
// derived figures the window shows of a train.

#include <optional>
#include <vector>

#include "dynamics/Train.h"
#include "inputs/TableRow.h"

namespace vantrel::dynamics {

// The speed at which F_max(v) = F_R(v, gradient) where the train stops
// gaining speed: the lowest speed in [0, the train's speed limit] where
// F_max − F_R turns from above 0 to 0 or below.  None when the train still
// gains speed at its limit (it reaches the limit) and 0 when it cannot start
// on that gradient.  Exact: F_max is linear on each table segment and F_R a
// quadratic, so each segment's crossing is a root of a quadratic.
std::optional<long double> BalancingSpeed(const Train& train, long double gradient);

struct ResistanceCurve {
    long double Gradient = 0;  // ‰, positive uphill
    std::vector<long double> Force;  // N, at the diagram's speeds
    std::optional<long double> Balancing;  // m/s (BalancingSpeed)
};

struct TractionDiagram {
    std::vector<long double> Speed;     // m/s, from 0 to the speed limit
    std::vector<long double> Tractive;  // F_max, N
    // On the level first, then the steepest climb and the steepest descent
    // when the route has them.
    std::vector<ResistanceCurve> Resistance;
};

// The diagram at `points` speeds (at least 2) with the table's corners
// added, on the level and on `climb` (‰ above 0) and `descent` (below 0)
// when given.
TractionDiagram MakeTractionDiagram(const Train& train, std::optional<long double> climb,
                                    std::optional<long double> descent, int points = 200);

// The route's steepest climb and descent: the largest gradient above 0 and
// the smallest below 0 of the table's rows (the optional eleventh cell,
// read with `separator`; a cell that is not a number is passed over).
struct SteepestGradients {
    std::optional<long double> Climb, Descent;
};
SteepestGradients FindSteepestGradients(const TableRows& rows, char separator);

}  // namespace vantrel::dynamics
