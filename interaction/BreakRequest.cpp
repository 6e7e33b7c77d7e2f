#include "interaction/BreakRequest.h"

#include "inputs/SectionBreak.h"

namespace vantrel::interaction {

std::optional<std::string> BreakQuestion(const QueryFields& fields, int32_t currentSection, char separator) {
    if (!ReadQueryPoint(fields, separator) || currentSection < 0) return std::nullopt;
    return "Do you want to break T" + std::to_string(currentSection) + "?";
}

bool TableMatchesRun(const Run& run, const TableRows& rows) {
    return run.BuiltFromTable.has_value() && *run.BuiltFromTable == TableFingerprint(rows);
}

BreakPlan PlanBreak(const Run& run, const TableRows& rows, int32_t i, long double t, char separator) {
    BreakPlan plan;
    if (!TableMatchesRun(run, rows)) {
        plan.Message = kTableChangedMessage;
        return plan;
    }
    const PointAnswer at = run.FindByTime(t);
    const long double s = at.Value, v = at.Speed;
    if (!at.Found || at.Section != i) {
        plan.Message = kCheckingRouteError;
        return plan;
    }
    const Ttratta& section = run.Route[i];
    plan.Rows = SplitRow(rows, i, s, v, section.S0, section.S3, separator);
    return plan;
}

}  // namespace vantrel::interaction
