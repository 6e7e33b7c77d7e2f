#pragma once
// The clickable readouts: the six times of the "Time" box and the four
// distances of the "Distance" box, each with its caption label.  A click
// puts the section's value into the query bar and runs the query there.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Route.h"
#include "interaction/PointQueries.h"

namespace vantrel::interaction {

struct ValueLabel {
    const char* CaptionLabel;  // objectName of the caption label
    const char* Caption;       // its text
    const char* ValueLabel;    // objectName of the value label
};

// The twenty clickable labels, as ten caption/value pairs.
extern const std::array<ValueLabel, 10> kValueLabels;

// Font colour of a clickable label under the pointer, RGB (153, 68, 0);
// black otherwise.
struct Rgb8 {
    int R, G, B;
};
inline constexpr Rgb8 kValueLabelHoverColor{153, 68, 0};
inline constexpr Rgb8 kValueLabelColor{0, 0, 0};

// Key of a caption label: its caption's first two characters in lower case.
std::string KeyOfCaption(std::string_view caption);
// Key of a value label: its objectName's last two characters in lower case.
std::string KeyOfValueLabel(std::string_view objectName);

// QueryTime / QueryDistance: the value into EditTempo (EditSpazio) and the
// time (distance) query.  Return what the query returned.
bool QueryTime(long double time, QueryFields& fields, const Ttratte& route, int32_t& currentSection, char separator);
bool QueryDistance(long double distance, QueryFields& fields, const Ttratte& route, int32_t& currentSection,
                   char separator);

// For the section named `sectionName` ("T" + its index, as LabelName shows
// it): keys "ti", "t0".."t3", "tf" query that time, "s0".."s3" that distance
// along the route (without the initial chainage).  A name that fits no
// section, or any other key, does nothing.  Returns whether a query ran.
bool QuerySectionValue(const std::string& sectionName, std::string_view key, QueryFields& fields,
                       const Ttratte& route, int32_t& currentSection, char separator);

}  // namespace vantrel::interaction
