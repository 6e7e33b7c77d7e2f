#pragma once
// The readouts below the plot: every computed value of a picked section
// (ShowSectionDetails), and the query bar loaded from a picked marker
// (ShowMarker).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Units.h"
#include "engine/Route.h"
#include "run/Run.h"
#include "interaction/Markers.h"
#include "interaction/PointQueries.h"

namespace vantrel::interaction {

// The values the readout panel shows, in the order they are set.
enum class ReadoutField {
    Name,
    Length, Acceleration, Deceleration, Vinit, Vlimit, Vexit, Vmax, InitStopTime, EndStopTime, Visibility,
    ReactionTime,
    Ti, T0, T1, T2, T3, Tf,
    S0, S1, S2, S3,                              // relative: from the route start
    ChainageS0, ChainageS1, ChainageS2, ChainageS3,  // InitialChainage + S0..S3
    Ds1, Ds2, Ds3,                               // S1-S0, S2-S1, S3-S2
    Ts1, Ts2, Ts3,                               // T1-T0, T2-T1, T3-T2
};
inline constexpr int kReadoutFieldCount = static_cast<int>(ReadoutField::Ts3) + 1;

struct Readout {
    ReadoutField Field;
    std::string Text;
};

// The texts of the readouts for section `index` of the route, one per field
// in the order of ReadoutField: the name (`name` unchanged), the parameters
// (Length in the general format with up to 18 digits, Visibility with one
// decimal, the others with two), the times Ti, T0..T3, Tf, the relative
// distances S0..S3, the distances InitialChainage + S0..S3 and the
// increments S1-S0.. with "m", T1-T0.. with "s"; every number in fixed
// notation with the locale's separator.  Throws ListIndexError when the
// route has no section `index`.
std::vector<Readout> SectionReadouts(const Ttratte& route, int index, const std::string& name, char separator);
// The same for the speeds in `unit`: in km/h Vinit, Vlimit, Vexit and Vmax
// are converted and followed by " km/h" (in m/s they are as above).
std::vector<Readout> SectionReadouts(const Ttratte& route, int index, const std::string& name, char separator,
                                     SpeedUnit unit);
// The readouts of one section of a route that starts at `initialChainage`.
std::vector<Readout> SectionReadouts(const Ttratta& section, long double initialChainage, const std::string& name,
                                     char separator, SpeedUnit unit);

// The number in a section's name: "T" followed by decimal digits only
// ("T0", "T12"); -1 for any other name.  For a section known by its name
// only (QuerySectionValue's named form); the plot's bands carry their
// section in their tag.
int SectionIndexOfBand(std::string_view name);

// ShowMarker: when a mark of that name exists, writes its time into
// EditTempo and its speed into StaticTextVelocita and runs the time query;
// Ran tells whether the mark was found (nothing changes otherwise), Hit
// what the time query found.
QueryAnswer ShowMarker(const Tmarkers& markers, std::string_view name, QueryFields& fields, const Run& run,
                       char separator);

}  // namespace vantrel::interaction

namespace vantrel::interaction {

// The dynamics values of section `index` of a run of the dynamics mode, on
// one line: "T3: gradient 12.5 ‰, powering 62.3 s, holding 0.0 s, braking
// 14.1 s, traction energy 25.60 kWh" (the name as given, numbers in fixed
// notation with the separator).  Empty for a run of the table's own mode or
// a section the profile did not reach.
std::string DynamicsReadoutText(const Run& run, int index, const std::string& name, char separator);

}  // namespace vantrel::interaction
