#pragma once
// The clickable readouts: the six times of the "Time" box and the four
// distances of the "Distance" box, each with its caption.  A click on the
// value or on its caption puts the section's value into the query bar and
// runs the query there.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Route.h"
#include "run/Run.h"
#include "interaction/PointQueries.h"
#include "interaction/Readouts.h"

namespace vantrel::interaction {

struct ValueLabel {
    const char* Caption;  // the caption's text
    ReadoutField Field;   // the value's readout
    const char* Key;      // the section value it queries: "ti", "t0", ... "s3"
};

// The ten clickable values with their captions, "Time" box first.
inline constexpr std::size_t kValueLabelCount = 10;
extern const std::array<ValueLabel, kValueLabelCount> kValueLabels;

// Key of a caption: its first two characters in lower case.
std::string KeyOfCaption(std::string_view caption);

// QueryTime / QueryDistance: the value into EditTempo (EditSpazio) and the
// time (distance) query.  Return what the query returned.
bool QueryTime(long double time, QueryFields& fields, const Run& run, int32_t& currentSection, char separator);
bool QueryDistance(long double distance, QueryFields& fields, const Run& run, int32_t& currentSection,
                   char separator);

// For the section named `sectionName` ("T" + its index, as LabelName shows
// it): keys "ti", "t0".."t3", "tf" query that time, "s0".."s3" that distance
// along the route (without the initial chainage).  A name that fits no
// section, or any other key, does nothing.  Returns whether a query ran.
bool QuerySectionValue(const std::string& sectionName, std::string_view key, QueryFields& fields,
                       const Run& run, int32_t& currentSection, char separator);

}  // namespace vantrel::interaction
