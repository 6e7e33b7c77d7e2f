/*
 * Turns computed section values into display texts and loads a picked marker into the query bar.
 * The SectionReadouts overloads form a chain: the first supplies the speed unit, the second checks
 * the index and looks up the section, and the third does the formatting. ShowMarker writes query
 * fields and passes them on to the time query, while DynamicsReadoutText takes its numbers from
 * the run's separate dynamics results.
 */
#include "interaction/Readouts.h"

#include "common/Errors.h"
#include "numtext/NumberText.h"

namespace vantrel::interaction {

std::vector<Readout> SectionReadouts(const Ttratte& route, int index, const std::string& name, char separator) {
    return SectionReadouts(route, index, name, separator, SpeedUnit::MetresPerSecond);
}

std::vector<Readout> SectionReadouts(const Ttratte& route, int index, const std::string& name, char separator,
                                     SpeedUnit unit) {
    if (index < 0 || index >= route.Count()) throw ListIndexError(index);
    return SectionReadouts(route[index], route.InitialChainage, name, separator, unit);
}

std::vector<Readout> SectionReadouts(const Ttratta& s, long double chainage, const std::string& name,
                                     char separator, SpeedUnit unit) {
    auto fixed2 = [separator](long double v) { return numtext::FormatFixed(v, 2, separator); };
    // Converts before rounding, so a km/h text loses no precision to the m/s one: 20 m/s gives
    // 72.00 followed by the unit.
    auto speed = [&](long double v) {
        if (unit == SpeedUnit::MetresPerSecond) return fixed2(v);
        return fixed2(SpeedIn(unit, v)) + " " + std::string(SpeedUnitText(unit));
    };
    using F = ReadoutField;
    // Increments are subtracted first and rounded afterwards, so they can differ from the
    // difference of the displayed distances. With S0 = 10.004 and S1 = 20.006 the panel shows
    // 10.00 and 20.01, but Ds1 is 10.00m.
    return {
        {F::Name, name},
        {F::Length, numtext::FormatGeneral(s.Length, 18, separator)},
        {F::Acceleration, fixed2(s.Acceleration)},
        {F::Deceleration, fixed2(s.Deceleration)},
        {F::Vinit, speed(s.Vinit)},
        {F::Vlimit, speed(s.Vlimit)},
        {F::Vexit, speed(s.Vexit)},
        {F::Vmax, speed(s.Vmax)},
        {F::InitStopTime, fixed2(s.InitStopTime)},
        {F::EndStopTime, fixed2(s.EndStopTime)},
        {F::Visibility, numtext::FormatFixed(s.Visibility, 1, separator)},
        {F::ReactionTime, fixed2(s.ReactionTime)},
        {F::Ti, fixed2(s.Ti)},
        {F::T0, fixed2(s.T0)},
        {F::T1, fixed2(s.T1)},
        {F::T2, fixed2(s.T2)},
        {F::T3, fixed2(s.T3)},
        {F::Tf, fixed2(s.Tf)},
        {F::S0, fixed2(s.S0)},
        {F::S1, fixed2(s.S1)},
        {F::S2, fixed2(s.S2)},
        {F::S3, fixed2(s.S3)},
        {F::ChainageS0, fixed2(chainage + s.S0)},
        {F::ChainageS1, fixed2(chainage + s.S1)},
        {F::ChainageS2, fixed2(chainage + s.S2)},
        {F::ChainageS3, fixed2(chainage + s.S3)},
        {F::Ds1, fixed2(s.S1 - s.S0) + "m"},
        {F::Ds2, fixed2(s.S2 - s.S1) + "m"},
        {F::Ds3, fixed2(s.S3 - s.S2) + "m"},
        {F::Ts1, fixed2(s.T1 - s.T0) + "s"},
        {F::Ts2, fixed2(s.T2 - s.T1) + "s"},
        {F::Ts3, fixed2(s.T3 - s.T2) + "s"},
    };
}

int SectionIndexOfBand(std::string_view name) {
    if (name.size() < 2 || name[0] != 'T') return -1;
    long long n = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        const char c = name[i];
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
        // Checking after each digit keeps n far below the long long limit however long the name
        // is, and makes the final cast to int exact: "T2147483647" is accepted, "T2147483648"
        // gives -1. Leading zeros pass, so "T01" gives 1.
        if (n > 2147483647LL) return -1;
    }
    return static_cast<int>(n);
}

QueryAnswer ShowMarker(const Tmarkers& markers, std::string_view name, QueryFields& fields, const Run& run,
                       char separator) {
    QueryAnswer answer;
    const int index = markers.FindMarker(name);
    if (index < 0) return answer;
    const Tmark& mark = markers.At(index);
    // The time must be written before ShowByTime, which reads it back from the field. If no
    // section holds that time, the mark's own time and speed stay in the fields and the distance
    // keeps its old text.
    fields.Time = QueryEditText(mark.Time, separator);
    fields.Speed = numtext::FormatGeneral(mark.Speed, 15, separator);
    answer.Ran = true;
    answer.Hit = ShowByTime(fields, run, separator);
    answer.Found = answer.Hit.has_value();
    return answer;
}

}  // namespace vantrel::interaction

namespace vantrel::interaction {

std::string DynamicsReadoutText(const Run& run, int index, const std::string& name, char separator) {
    const Run::DynamicsPart* dynamics = run.Dynamics();
    if (dynamics == nullptr || index < 0) return {};
    const auto& sections = dynamics->Profile.Sections();
    // Negative indexes are already rejected above, so the cast to an unsigned type cannot wrap.
    if (static_cast<std::size_t>(index) >= sections.size()) return {};
    const dynamics::DynamicsSectionResult& s = sections[static_cast<std::size_t>(index)];
    const auto fixed = [separator](long double v, int decimals) { return numtext::FormatFixed(v, decimals, separator); };
    // Dividing by 3.6e6 turns joules into kilowatt-hours: 92,160,000 J prints as 25.60 kWh.
    return name + ": gradient " + fixed(s.Gradient, 1) + " \u2030, powering " + fixed(s.TimePowering, 1) +
           " s, holding " + fixed(s.TimeHolding, 1) + " s, braking " + fixed(s.TimeBraking, 1) +
           " s, traction energy " + fixed(s.TractionEnergy / 3.6e6L, 2) + " kWh";
}

}  // namespace vantrel::interaction
