/*
 * Scans neighbouring sections for an exit speed that differs from the next initial speed, and
 * turns what it finds into records, indices or messages. The index list and the report both go
 * through the same scan, so they agree on which boundaries count. The route is only read.
 */
#include "run/SpeedJumps.h"

#include <algorithm>
#include <cmath>

#include "common/MessageText.h"
#include "common/Names.h"
#include "numtext/NumberText.h"

namespace vantrel {

std::vector<SpeedJump> FindSpeedJumps(const Ttratte& route) {
    std::vector<SpeedJump> jumps;
    for (int i = 0; i + 1 < route.Count(); ++i) {
        const Ttratta& before = route[i];
        const Ttratta& after = route[i + 1];
        const long double a = before.Vexit, b = after.Vinit;
        if (std::isnan(a) || std::isnan(b)) continue;
        // The floor of 1 sets the scale for slow speeds. For 20 against 15 the scale is 20 and the
        // difference 5 exceeds 2e-11, a jump; 0.5 against 0.5 + 1e-13 stays under 1e-12, none.
        const long double scale = std::max({1.0L, fabsl(a), fabsl(b)});
        // The negated test also skips infinite speeds, whose difference is infinite or NaN and
        // never exceeds the infinite tolerance.
        if (!(fabsl(a - b) > kSpeedJumpTolerance * scale)) continue;
        jumps.push_back(SpeedJump{i, before.S3, before.Tf, a, b});
    }
    return jumps;
}

std::vector<int> SpeedJumpBoundaries(const Ttratte& route) {
    std::vector<int> boundaries;
    for (const SpeedJump& jump : FindSpeedJumps(route)) boundaries.push_back(jump.Before);
    return boundaries;
}

std::string SpeedJumpMessage(const SpeedJump& jump, std::string_view before, std::string_view after,
                             char separator) {
    auto fixed = [separator](long double v) { return numtext::FormatFixed(v, 2, separator); };
    std::string text = "Speed jump at " + fixed(jump.Distance) + " m (" + fixed(jump.Time) + " s): ";
    text += before;
    text += " ends at " + fixed(jump.SpeedBefore) + " m/s, ";
    text += after;
    text += " starts at " + fixed(jump.SpeedAfter) + " m/s";
    return text;
}

void ReportSpeedJumps(const Ttratte& route, const TableRows& rows, char separator, IMessageSink& messages) {
    auto name = [&rows](int i) {
        const auto k = static_cast<std::size_t>(i);
        return k < rows.size() ? MessageExcerpt(rows[k].Name) : SectionName(k);
    };
    const std::vector<SpeedJump> jumps = FindSpeedJumps(route);
    for (std::size_t k = 0; k < jumps.size() && k < kMaxSpeedJumpMessages; ++k)
        messages.ShowMessage(SpeedJumpMessage(jumps[k], name(jumps[k].Before), name(jumps[k].Before + 1), separator));
    // With 5 jumps, three have been shown and this one counts 2; with exactly 3 it stays silent.
    // The test also keeps the unsigned subtraction from wrapping.
    if (jumps.size() > kMaxSpeedJumpMessages)
        messages.ShowMessage("Speed jumps at " + std::to_string(jumps.size() - kMaxSpeedJumpMessages) +
                             " more boundaries");
}

}  // namespace vantrel
