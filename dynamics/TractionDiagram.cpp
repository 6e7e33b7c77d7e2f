/*
 * Computes the curves of the tractive effort diagram and the speeds at which pull and resistance
 * balance. FindSteepestGradients supplies the route's two extreme gradients, which a caller can
 * pass to MakeTractionDiagram as climb and descent. That samples force and resistance on one
 * common set of speeds and asks BalancingSpeed for each gradient. BalancingSpeed works piece by
 * piece along the force table and leaves the quadratic of each piece to RootsIn.
 */
#include "dynamics/TractionDiagram.h"

#include <algorithm>
#include <cmath>

#include "inputs/InputTable.h"
#include "numtext/NumberText.h"

namespace vantrel::dynamics {

namespace {

// The roots of c0 + c1 v + c2 v² in [lo, hi], ascending (cancellation-free
// form of the quadratic formula).
std::vector<long double> RootsIn(long double c0, long double c1, long double c2, long double lo, long double hi) {
    std::vector<long double> roots;
    // Without a quadratic term the division by c2 below would fail. A constant has no single root
    // to report, so it yields none.
    if (c2 == 0) {
        if (c1 != 0) roots.push_back(-c0 / c1);
    } else {
        const long double disc = c1 * c1 - 4 * c2 * c0;
        if (disc >= 0) {
            // Giving the square root the sign of c1 makes the two terms add up, never cancel. For
            // 6 − 5v + v² the discriminant is 1 and q is 3, so the roots are 6 / 3 = 2 and 3 / 1 =
            // 3.
            const long double q = -0.5L * (c1 + std::copysign(sqrtl(disc), c1));
            if (q != 0) roots.push_back(c0 / q);
            roots.push_back(q / c2);
        }
    }
    std::sort(roots.begin(), roots.end());
    std::vector<long double> inside;
    for (long double r : roots)
        if (r >= lo && r <= hi) inside.push_back(r);
    return inside;
}

}  // namespace

std::optional<long double> BalancingSpeed(const Train& train, long double gradient) {
    const ResistancePolynomial r = train.ResistanceAsPolynomial(gradient);
    const auto surplus = [&](long double v) { return train.MaxTractiveEffort(v) - train.Resistance(v, gradient); };
    // No surplus at standstill means the train cannot start on this gradient.
    if (!(surplus(0) > 0)) return 0.0L;
    const long double limit = train.SpeedLimit;
    // The pieces on which F_max is linear: the table's segments up to the
    // limit, and the held force beyond the last point.
    std::vector<long double> bounds{0};
    for (const TractiveEffortPoint& p : train.TractiveEffort)
        if (p.Speed > 0 && p.Speed < limit) bounds.push_back(p.Speed);
    bounds.push_back(limit);
    // A root counts only if the surplus just beyond it, at least 1e-9 m/s further, is not above 0.
    // That passes over roots where the surplus merely touches 0 or starts to grow.
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
        const long double lo = bounds[k], hi = bounds[k + 1];
        const long double flo = train.MaxTractiveEffort(lo), fhi = train.MaxTractiveEffort(hi);
        const long double f1 = hi > lo ? (fhi - flo) / (hi - lo) : 0;
        // The line's value extended back to speed 0. Falling from 300 kN at 10 m/s to 200 kN at 20
        // m/s gives f1 = −10 and f0 = 400 kN.
        const long double f0 = flo - f1 * lo;
        // F − F_R = (f0 − C0) + (f1 − C1) v − C2 v²
        for (long double v : RootsIn(f0 - r.C0, f1 - r.C1, -r.C2, lo, hi))
            if (v > 0 && !(surplus(v + std::max(1e-9L, v * 1e-12L)) > 0)) return v;
        if (!(surplus(hi) > 0)) return hi;  // rounding put the crossing just past the root
    }
    return std::nullopt;
}

TractionDiagram MakeTractionDiagram(const Train& train, std::optional<long double> climb,
                                    std::optional<long double> descent, int points) {
    TractionDiagram d;
    // Fewer than 2 points would make the divisor n − 1 zero or negative. With 3 points and a limit
    // of 40 m/s the speeds are 0, 20 and 40.
    const int n = std::max(points, 2);
    const long double limit = train.SpeedLimit;
    for (int i = 0; i < n; ++i) d.Speed.push_back(limit * static_cast<long double>(i) / static_cast<long double>(n - 1));
    for (const TractiveEffortPoint& p : train.TractiveEffort)
        if (p.Speed > 0 && p.Speed < limit) d.Speed.push_back(p.Speed);
    std::sort(d.Speed.begin(), d.Speed.end());
    // A table corner may equal an evenly spaced speed; unique drops only neighbours, hence the
    // sort first.
    d.Speed.erase(std::unique(d.Speed.begin(), d.Speed.end()), d.Speed.end());
    for (long double v : d.Speed) d.Tractive.push_back(train.MaxTractiveEffort(v));
    std::vector<long double> gradients{0};
    if (climb && *climb > 0) gradients.push_back(*climb);
    if (descent && *descent < 0) gradients.push_back(*descent);
    for (long double g : gradients) {
        ResistanceCurve c;
        c.Gradient = g;
        // Force shares its index with d.Speed, so the speeds must be final before this loop.
        for (long double v : d.Speed) c.Force.push_back(train.Resistance(v, g));
        c.Balancing = BalancingSpeed(train, g);
        d.Resistance.push_back(std::move(c));
    }
    return d;
}

SteepestGradients FindSteepestGradients(const TableRows& rows, char separator) {
    SteepestGradients s;
    const auto cell = static_cast<std::size_t>(kGradientCell);
    for (const TableRowView row : rows) {
        // The gradient cell is optional, so a row may end before it.
        if (row.Cells.size() <= cell || row.Cells[cell].empty()) continue;
        long double g = 0;
        if (!numtext::TryParse(row.Cells[cell], separator, g) || !std::isfinite(g)) continue;
        // A gradient of 0 sets neither value. Rows with 4, −7 and 12.5 give a climb of 12.5 and a
        // descent of −7.
        if (g > 0 && (!s.Climb || g > *s.Climb)) s.Climb = g;
        if (g < 0 && (!s.Descent || g < *s.Descent)) s.Descent = g;
    }
    return s;
}

}  // namespace vantrel::dynamics
