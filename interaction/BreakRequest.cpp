/*
 * Decides whether a section may be split at a queried point and builds the new table with that row
 * split. PlanBreak first compares the table's fingerprint with the one kept in the run, because
 * its index addresses both the route and the rows. The run and the table stay unchanged: the new
 * rows or the refusal text come back in a BreakPlan.
 */
#include "interaction/BreakRequest.h"

#include "inputs/SectionBreak.h"
#include "numtext/NumberText.h"

namespace vantrel::interaction {

std::optional<std::string> BreakQuestion(const QueryFields& fields, int32_t currentSection, char separator) {
    if (!ReadQueryPoint(fields, separator) || currentSection < 0) return std::nullopt;
    return "Do you want to break T" + std::to_string(currentSection) + "?";
}

bool TableMatchesRun(const Run& run, const TableRows& rows) {
    return run.BuiltFromTable.has_value() && *run.BuiltFromTable == TableFingerprint(rows);
}

std::optional<long double> TypedDistance(const QueryFields& fields, const Run& run, char separator) {
    long double distance = 0;
    if (!numtext::TryParse(fields.Distance, separator, distance)) return std::nullopt;
    // The query runs on a copy, and the time it writes must equal the given text character for
    // character.
    QueryFields queried = fields;
    if (!ShowByDistance(queried, run, separator) || queried.Time != fields.Time) return std::nullopt;
    return distance;
}

BreakPlan PlanBreak(const Run& run, const TableRows& rows, int32_t i, long double t, char separator,
                    std::optional<long double> distance) {
    BreakPlan plan;
    if (!TableMatchesRun(run, rows)) {
        plan.Message = kTableChangedMessage;
        return plan;
    }
    const PointAnswer at = run.FindByTime(t);
    const long double s = at.Value, v = at.Speed;
    // Passing this test also makes i a section the run itself found, so Route[i] needs no range
    // check.
    if (!at.Found || at.Section != i) {
        plan.Message = kCheckingRouteError;
        return plan;
    }
    const Ttratta& section = run.Route[i];
    if (distance) {
        int32_t atDistance = -1;
        long double time = 0, speed = 0;
        section.StateAtDistance(*distance, atDistance, time, speed);
        // If atDistance stays negative, the typed distance is dropped and the split below uses the
        // run's point at t.
        if (atDistance >= 0) {
            // The section's start as the table gives it: the lengths before it.
            long double start = 0;
            for (int k = 0; k < i; ++k) start += run.Route[k].Length;
            plan.Rows = SplitRow(rows, i, *distance, speed, start, start + section.Length, separator);
            return plan;
        }
    }
    plan.Rows = SplitRow(rows, i, s, v, section.S0, section.S3, separator);
    return plan;
}

}  // namespace vantrel::interaction
