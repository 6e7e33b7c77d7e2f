/*
 * Links the time and distance captions of the readout panel to queries on the computed route. A
 * caption is reduced to a two-letter key, the key selects a row of the table, and the row names
 * the section value to query. That value is written as text into the time or distance field, and
 * the matching query then completes the other fields.
 */
#include "interaction/ValueLabels.h"

#include <cctype>

#include "common/Names.h"
#include "interaction/Readouts.h"

namespace vantrel::interaction {

// Each key equals what KeyOfCaption makes of its caption, so "Ti =" gives "ti". The S rows display
// the chainage but query the distance from the route's start, which is what the distance query
// expects.
const std::array<ValueLabel, kValueLabelCount> kValueLabels = {{
    {"Ti =", ReadoutField::Ti, "ti", SectionValue::Ti},
    {"T0=", ReadoutField::T0, "t0", SectionValue::T0},
    {"T1=", ReadoutField::T1, "t1", SectionValue::T1},
    {"T2=", ReadoutField::T2, "t2", SectionValue::T2},
    {"T3=", ReadoutField::T3, "t3", SectionValue::T3},
    {"Tf =", ReadoutField::Tf, "tf", SectionValue::Tf},
    {"S0=", ReadoutField::ChainageS0, "s0", SectionValue::S0},
    {"S1=", ReadoutField::ChainageS1, "s1", SectionValue::S1},
    {"S2=", ReadoutField::ChainageS2, "s2", SectionValue::S2},
    {"S3=", ReadoutField::ChainageS3, "s3", SectionValue::S3},
}};

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is required because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Holds only while SectionValue declares its times before its distances, with Tf as the last time.
bool IsTimeValue(SectionValue value) { return value <= SectionValue::Tf; }

long double ValueOf(const Ttratta& s, SectionValue value) {
    switch (value) {
        case SectionValue::Ti: return s.Ti;
        case SectionValue::T0: return s.T0;
        case SectionValue::T1: return s.T1;
        case SectionValue::T2: return s.T2;
        case SectionValue::T3: return s.T3;
        case SectionValue::Tf: return s.Tf;
        case SectionValue::S0: return s.S0;
        case SectionValue::S1: return s.S1;
        case SectionValue::S2: return s.S2;
        case SectionValue::S3: return s.S3;
    }
    return 0.0L;
}

std::string KeyOfCaption(std::string_view caption) { return Lower(caption.substr(0, 2)); }

std::optional<QueryHit> QueryTime(long double time, QueryFields& fields, const Run& run, char separator) {
    // The query reads the value back from this text, so it works with the 15 digits written here.
    // The text stays even when no section holds the time.
    fields.Time = QueryEditText(time, separator);
    return ShowByTime(fields, run, separator);
}

std::optional<QueryHit> QueryDistance(long double distance, QueryFields& fields, const Run& run,
                                      char separator) {
    fields.Distance = QueryEditText(distance, separator);
    return ShowByDistance(fields, run, separator);
}

QueryAnswer QuerySectionValue(int section, SectionValue value, QueryFields& fields, const Run& run,
                              char separator) {
    QueryAnswer answer;
    // A section outside the route leaves the fields untouched and Ran false, unlike a query that
    // ran without a hit.
    if (section < 0 || section >= run.Route.Count()) return answer;
    const long double v = ValueOf(run.Route[section], value);
    answer.Ran = true;
    answer.Hit = IsTimeValue(value) ? QueryTime(v, fields, run, separator) : QueryDistance(v, fields, run, separator);
    answer.Found = answer.Hit.has_value();
    return answer;
}

QueryAnswer QuerySectionValue(const std::string& sectionName, std::string_view key, QueryFields& fields,
                              const Run& run, char separator) {
    // Only the exact name of an existing section: "T01" or "T00" parse to an
    // index but are no section's name.
    const int n = SectionIndexOfBand(sectionName);
    if (n < 0 || n >= run.Route.Count() || sectionName != SectionName(static_cast<std::size_t>(n))) return {};
    // Keys are compared exactly, so "t0" matches and "T0" does not; an unknown key changes
    // nothing.
    for (const ValueLabel& label : kValueLabels)
        if (key == label.Key) return QuerySectionValue(n, label.Value, fields, run, separator);
    return {};
}

}  // namespace vantrel::interaction
