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

// The section values the labels query: six times, then four distances
// along the route (without the initial chainage).
enum class SectionValue : std::uint8_t { Ti, T0, T1, T2, T3, Tf, S0, S1, S2, S3 };

// Whether the value is a time (else a distance), and the value of a section.
bool IsTimeValue(SectionValue value);
long double ValueOf(const Ttratta& section, SectionValue value);

struct ValueLabel {
    const char* Caption;  // the caption's text
    ReadoutField Field;   // the value's readout
    const char* Key;      // the key of the value: its caption's first two characters in lower case
    SectionValue Value;   // the section value it queries
};

// The ten clickable values with their captions, "Time" box first.
inline constexpr std::size_t kValueLabelCount = 10;
extern const std::array<ValueLabel, kValueLabelCount> kValueLabels;

// Key of a caption: its first two characters in lower case.
std::string KeyOfCaption(std::string_view caption);

// QueryTime / QueryDistance: the value into EditTempo (EditSpazio) and the
// time (distance) query.  Return what the query found.
std::optional<QueryHit> QueryTime(long double time, QueryFields& fields, const Run& run, char separator);
std::optional<QueryHit> QueryDistance(long double distance, QueryFields& fields, const Run& run,
                                      char separator);

// A click on a label: value `value` of section `section` of the route is
// queried, a time with QueryTime, a distance with QueryDistance.  A section
// the route does not have does nothing.  Ran tells whether a query ran, Hit
// what it found.
QueryAnswer QuerySectionValue(int section, SectionValue value, QueryFields& fields, const Run& run,
                              char separator);

// The same for a section known by its name ("T" + its index, as LabelName
// shows it) and a key ("ti", "t0".."t3", "tf", "s0".."s3"): a name that fits
// no section, or any other key, does nothing.
QueryAnswer QuerySectionValue(const std::string& sectionName, std::string_view key, QueryFields& fields,
                              const Run& run, char separator);

}  // namespace vantrel::interaction
