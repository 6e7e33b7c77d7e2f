#include "interaction/ValueLabels.h"

#include <cctype>

#include "common/Names.h"
#include "interaction/Readouts.h"

namespace vantrel::interaction {

const std::array<ValueLabel, kValueLabelCount> kValueLabels = {{
    {"Ti =", ReadoutField::Ti, "ti"},
    {"T0=", ReadoutField::T0, "t0"},
    {"T1=", ReadoutField::T1, "t1"},
    {"T2=", ReadoutField::T2, "t2"},
    {"T3=", ReadoutField::T3, "t3"},
    {"Tf =", ReadoutField::Tf, "tf"},
    {"S0=", ReadoutField::ChainageS0, "s0"},
    {"S1=", ReadoutField::ChainageS1, "s1"},
    {"S2=", ReadoutField::ChainageS2, "s2"},
    {"S3=", ReadoutField::ChainageS3, "s3"},
}};

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string KeyOfCaption(std::string_view caption) { return Lower(caption.substr(0, 2)); }

bool QueryTime(long double time, QueryFields& fields, const Run& run, int32_t& currentSection, char separator) {
    fields.Time = QueryEditText(time, separator);
    return ShowByTime(fields, run, currentSection, separator);
}

bool QueryDistance(long double distance, QueryFields& fields, const Run& run, int32_t& currentSection,
                   char separator) {
    fields.Distance = QueryEditText(distance, separator);
    return ShowByDistance(fields, run, currentSection, separator);
}

bool QuerySectionValue(const std::string& sectionName, std::string_view key, QueryFields& fields,
                       const Run& run, int32_t& currentSection, char separator) {
    // Only the exact name of an existing section: "T01" or "T00" parse to an
    // index but are no section's name.
    const int n = SectionIndexOfBand(sectionName);
    if (n < 0 || n >= run.Route.Count() || sectionName != SectionName(static_cast<std::size_t>(n))) return false;
    const Ttratta& s = run.Route[n];
    if (key == "ti") QueryTime(s.Ti, fields, run, currentSection, separator);
    else if (key == "t0") QueryTime(s.T0, fields, run, currentSection, separator);
    else if (key == "t1") QueryTime(s.T1, fields, run, currentSection, separator);
    else if (key == "t2") QueryTime(s.T2, fields, run, currentSection, separator);
    else if (key == "t3") QueryTime(s.T3, fields, run, currentSection, separator);
    else if (key == "tf") QueryTime(s.Tf, fields, run, currentSection, separator);
    else if (key == "s0") QueryDistance(s.S0, fields, run, currentSection, separator);
    else if (key == "s1") QueryDistance(s.S1, fields, run, currentSection, separator);
    else if (key == "s2") QueryDistance(s.S2, fields, run, currentSection, separator);
    else if (key == "s3") QueryDistance(s.S3, fields, run, currentSection, separator);
    else return false;
    return true;
}

}  // namespace vantrel::interaction
