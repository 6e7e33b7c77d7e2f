#include "run/CalculationRun.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/Errors.h"
#include "numtext/NumberText.h"
#include "run/SampleSweep.h"

namespace vantrel {

namespace {
constexpr std::size_t kRouteReserve = 65536;
}  // namespace

void BuildRouteFromRows(Ttratte& route, std::optional<std::uint64_t>& builtFromTable, bool& profileComplete,
                        const TableRows& rows, char separator, IMessageSink& messages,
                        const std::function<void()>& sectionsAdded) {
    // Cells in the order AddSection takes them.
    static constexpr int kOrder[10] = {0, 4, 3, 5, 1, 2, 6, 7, 8, 9};
    builtFromTable.reset();
    profileComplete = false;
    route.Clear();
    // Room for the sections up front, but only up to a modest count: a table
    // of millions of rows that are not sections fails at its first row and
    // must not first ask for the memory of millions of sections.
    route.Reserve(std::min<std::size_t>(rows.size(), kRouteReserve));
    std::size_t rowIndex = 0;
    for (const TableRowView row : rows) {
        long double v[10];
        for (int k = 0; k < 10; ++k) {
            const int cell = kOrder[k];
            if (static_cast<std::size_t>(cell) >= row.Cells.size()) throw CellIndexError(TableCell{rowIndex, cell});
            const std::string_view text = row.Cells[static_cast<std::size_t>(cell)];
            if (!numtext::TryParse(text, separator, v[k])) throw CellConversionError(text, TableCell{rowIndex, cell});
        }
        ++rowIndex;
        route.AddSection(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
    }
    builtFromTable = TableFingerprint(rows);
    if (sectionsAdded) sectionsAdded();
    profileComplete = route.ComputeProfile(messages);
}

void CalculationRun::BuildRoute(const TableRows& rows, char separator, IMessageSink& messages) {
    BuildRouteFromRows(Route, BuiltFromTable, ProfileComplete, rows, separator, messages,
                       [this] { CurrentSection = -1; });
}

void BuildCurveArraysOf(const Ttratte& route, std::vector<long double>& time, std::vector<long double>& speed,
                        std::vector<long double>& space) {
    time.clear();
    speed.clear();
    space.clear();
    auto add = [&](long double t, long double v, long double s) {
        time.push_back(t);
        speed.push_back(v);
        space.push_back(s);
    };
    auto sameTimeSpeed = [&](long double t, long double v) {
        return !time.empty() && time.back() == t && speed.back() == v;
    };
    auto sameTime = [&](long double t) { return !time.empty() && time.back() == t; };
    for (int i = 0; i < route.Count(); ++i) {
        const Ttratta& s = route[i];
        if (i == 0 || !sameTimeSpeed(s.Ti, s.Vinit)) add(s.Ti, s.Vinit, s.S0);
        if (!sameTimeSpeed(s.T0, s.Vinit)) add(s.T0, s.Vinit, s.S0);
        if (!sameTimeSpeed(s.T1, s.Vmax)) add(s.T1, s.Vmax, s.S1);
        if (!sameTime(s.T2)) add(s.T2, s.Vmax, s.S2);
        if (!sameTime(s.T3)) add(s.T3, s.Vexit, s.S3);
        if (!sameTime(s.Tf)) add(s.Tf, s.Vexit, s.S3);
    }
}

void CalculationRun::BuildCurveArrays() { BuildCurveArraysOf(Route, CurveTime, CurveSpeed, CurveSpace); }

bool BuildSampleTableOf(const Ttratte& route, const std::string& stepText, char separator, IMessageSink& messages,
                        SampleLookup lookup, std::vector<long double>& space, std::vector<long double>& speed,
                        std::vector<long double>& time) {
    const int n = route.Count();
    if (n == 0) throw ListIndexError(-1);
    const long double total = route[n - 1].S3;
    long double step;
    if (!numtext::TryParse(stepText, separator, step)) {
        messages.ShowMessage("Error step value");
        return false;
    }
    if (!(step > 0)) {
        messages.ShowMessage("Error step invalid value");
        return false;
    }
    if (!std::isfinite(total)) {
        messages.ShowMessage("Error route length: the route length is " + numtext::FormatGeneral(total, 15, separator) +
                             "; the speed/distance table is not built");
        return false;
    }
    const float quotient = static_cast<float>(total / step);
    if (!(quotient < static_cast<float>(kMaxSamples))) {
        messages.ShowMessage("Error step value: a route of " + numtext::FormatGeneral(total, 15, separator) +
                             " m at a step of " + numtext::FormatGeneral(step, 15, separator) +
                             " m needs more than " + std::to_string(kMaxSamples) +
                             " samples; choose a larger step");
        return false;
    }
    // Nearest whole number, a half going to the even neighbour.
    long long count = static_cast<long long>(std::nearbyint(quotient)) + 1;
    if (count < 0) count = 0;

    const std::size_t breaks = 4 * static_cast<std::size_t>(n);
    space.clear();
    speed.clear();
    time.clear();
    space.reserve(static_cast<std::size_t>(count) + breaks);
    speed.reserve(static_cast<std::size_t>(count) + breaks);
    time.reserve(static_cast<std::size_t>(count) + breaks);

    auto breakPoint = [&route](std::size_t j, long double& s, long double& v, long double& t) {
        const Ttratta& sec = route[static_cast<int>(j / 4)];
        switch (j % 4) {
            case 0: s = sec.S0; v = sec.Vinit; t = sec.T0; break;
            case 1: s = sec.S1; v = sec.Vmax; t = sec.T1; break;
            case 2: s = sec.S2; v = sec.Vmax; t = sec.T2; break;
            default: s = sec.S3; v = sec.Vexit; t = sec.T3; break;
        }
    };
    auto write = [&](long double s, long double v, long double t) {
        space.push_back(s);
        speed.push_back(v);
        time.push_back(t);
    };

    // Every sample gets the answer of the first section holding its distance,
    // as FindByDistance gives it, also where the distances go backwards.
    std::optional<SampleSweep> sweep;
    if (lookup == SampleLookup::Sweep) sweep.emplace(route);
    std::size_t nextBreak = 0;
    for (long long k = 0; k < count; ++k) {
        long double d = static_cast<long double>(k) * step;
        if (d > total) d = total;
        int32_t phase = -1, index = 0;
        long double t = -1.0L, v = -1.0L;
        if (sweep) {
            const int i = sweep->FirstHolding(d);
            if (i >= 0) route[i].StateAtDistance(d, phase, t, v);
        } else {
            route.FindByDistance(index, phase, d, t, v);
        }
        while (nextBreak < breaks) {
            long double bs, bv, bt;
            breakPoint(nextBreak, bs, bv, bt);
            if (d < bs) break;
            ++nextBreak;
            if (d == bs) break;  // the sample stands for this break point
            write(bs, bv, bt);
        }
        write(d, v, t);
    }
    for (; nextBreak < breaks; ++nextBreak) {
        long double bs, bv, bt;
        breakPoint(nextBreak, bs, bv, bt);
        write(bs, bv, bt);
    }
    return true;
}

void CalculationRun::BuildSampleTable(const std::string& stepText, char separator, IMessageSink& messages,
                                      SampleLookup lookup) {
    BuildSampleTableOf(Route, stepText, separator, messages, lookup, SampleSpace, SampleSpeed, SampleTime);
}

}  // namespace vantrel
