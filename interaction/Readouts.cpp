#include "interaction/Readouts.h"

#include "common/Errors.h"
#include "numtext/NumberText.h"

namespace vantrel::interaction {

std::vector<Readout> SectionReadouts(const Ttratte& route, int index, const std::string& name, char separator) {
    if (index < 0 || index >= route.Count()) throw ListIndexError(index);
    const Ttratta& s = route[index];
    auto fixed2 = [separator](long double v) { return numtext::FormatFixed(v, 2, separator); };
    const long double chainage = route.InitialChainage;
    return {
        {"LabelName", name},
        {"LabelLength", numtext::FormatGeneral(s.Length, 18, separator)},
        {"LabelAcceleration", fixed2(s.Acceleration)},
        {"LabelDeceleration", fixed2(s.Deceleration)},
        {"LabelVinit", fixed2(s.Vinit)},
        {"LabelVlimit", fixed2(s.Vlimit)},
        {"LabelVexit", fixed2(s.Vexit)},
        {"LabelVmax", fixed2(s.Vmax)},
        {"LabelInitStoptime", fixed2(s.InitStopTime)},
        {"LabelEndStopTime", fixed2(s.EndStopTime)},
        {"LabelVisibility", numtext::FormatFixed(s.Visibility, 1, separator)},
        {"LabelReactiontime", fixed2(s.ReactionTime)},
        {"LabelTi", fixed2(s.Ti)},
        {"LabelT0", fixed2(s.T0)},
        {"LabelT1", fixed2(s.T1)},
        {"LabelT2", fixed2(s.T2)},
        {"LabelT3", fixed2(s.T3)},
        {"LabelTf", fixed2(s.Tf)},
        {"LabelS0", fixed2(s.S0)},
        {"LabelS1", fixed2(s.S1)},
        {"LabelS2", fixed2(s.S2)},
        {"LabelS3", fixed2(s.S3)},
        {"LabelAS0", fixed2(chainage + s.S0)},
        {"LabelAS1", fixed2(chainage + s.S1)},
        {"LabelAS2", fixed2(chainage + s.S2)},
        {"LabelAS3", fixed2(chainage + s.S3)},
        {"Labelds1", fixed2(s.S1 - s.S0) + "m"},
        {"Labelds2", fixed2(s.S2 - s.S1) + "m"},
        {"Labelds3", fixed2(s.S3 - s.S2) + "m"},
        {"LabelTs1", fixed2(s.T1 - s.T0) + "s"},
        {"LabelTs2", fixed2(s.T2 - s.T1) + "s"},
        {"LabelTs3", fixed2(s.T3 - s.T2) + "s"},
    };
}

int SectionIndexOfBand(std::string_view name) {
    if (name.size() < 2 || name[0] != 'T') return -1;
    long long n = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        const char c = name[i];
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
        if (n > 2147483647LL) return -1;
    }
    return static_cast<int>(n);
}

bool ShowMarker(const Tmarkers& markers, std::string_view name, QueryFields& fields, const Ttratte& route,
                int32_t& currentSection, char separator) {
    const int index = markers.FindMarker(name);
    if (index < 0) return false;
    const Tmark& mark = markers.At(index);
    fields.Time = QueryEditText(mark.Time, separator);
    fields.Speed = numtext::FormatGeneral(mark.Speed, 15, separator);
    ShowByTime(fields, route, currentSection, separator);
    return true;
}

}  // namespace vantrel::interaction
