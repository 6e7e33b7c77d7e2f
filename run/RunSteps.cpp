/*
 * Turns table rows into a computed route, and that route into the arrays of the speed/time curve
 * and the sampled table. The route comes first, since both array builders read its computed
 * profile. Results go into the caller's objects, which are emptied before being refilled; the
 * sampled rows arrive in blocks from SweepSamples through a sink that splits them over three
 * arrays.
 */
#include "run/RunSteps.h"

#include <algorithm>
#include <optional>

#include "common/Errors.h"
#include "numtext/NumberText.h"
#include "run/SpeedJumps.h"

namespace vantrel {

namespace {
// Limits the reservation, not the route: a table of 100000 rows reserves for 65536 and still has
// every row added.
constexpr std::size_t kRouteReserve = 65536;
}  // namespace

void BuildRouteFromRows(Ttratte& route, std::optional<std::uint64_t>& builtFromTable, bool& profileComplete,
                        const TableRows& rows, char separator, IMessageSink& messages,
                        const std::function<void()>& sectionsAdded, const ProfileOptions& profile) {
    // Cells in the order AddSection takes them.
    static constexpr int kOrder[10] = {0, 4, 3, 5, 1, 2, 6, 7, 8, 9};
    // Both marks are withdrawn before the route is emptied, so an exception from a bad cell cannot
    // leave the old fingerprint on a partly filled route.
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
            // Of several bad cells in a row, the first in this order is reported: with cells 1 and
            // 4 both unreadable, cell 4 is named, being read at k = 1 and cell 1 at k = 4.
            const int cell = kOrder[k];
            if (static_cast<std::size_t>(cell) >= row.Cells.size())
                throw CellIndexError(TableCell{rowIndex, cell}, row.Name, row.Cells.size());
            const std::string_view text = row.Cells[static_cast<std::size_t>(cell)];
            if (!numtext::TryParse(text, separator, v[k])) throw CellConversionError(text, TableCell{rowIndex, cell});
        }
        ++rowIndex;
        route.AddSection(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
    }
    // Set before the profile is computed, so it stays set even when profileComplete ends up false.
    builtFromTable = TableFingerprint(rows);
    if (sectionsAdded) sectionsAdded();
    profileComplete = route.ComputeProfile(messages, profile);
    if (profileComplete) ReportSpeedJumps(route, rows, separator, messages);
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
    // The comparison is exact, and a differing speed at the same time counts as a new point, which
    // keeps a speed jump between two sections as a vertical step.
    auto sameTimeSpeed = [&](long double t, long double v) {
        return !time.empty() && time.back() == t && speed.back() == v;
    };
    auto sameTime = [&](long double t) { return !time.empty() && time.back() == t; };
    for (int i = 0; i < route.Count(); ++i) {
        const Ttratta& s = route[i];
        if (i == 0 || !sameTimeSpeed(s.Ti, s.Vinit)) add(s.Ti, s.Vinit, s.S0);
        if (!sameTimeSpeed(s.T0, s.Vinit)) add(s.T0, s.Vinit, s.S0);
        if (!sameTimeSpeed(s.T1, s.Vmax)) add(s.T1, s.Vmax, s.S1);
        // From here time alone decides, so a phase of no duration adds nothing: a first section
        // with Ti = T0 = 0, T1 = T2 = 10 and T3 = Tf = 15 gives three points.
        if (!sameTime(s.T2)) add(s.T2, s.Vmax, s.S2);
        if (!sameTime(s.T3)) add(s.T3, s.Vexit, s.S3);
        if (!sameTime(s.Tf)) add(s.Tf, s.Vexit, s.S3);
    }
}

namespace {

// Appends the rows to three arrays.
class RowsInto : public ISampleRowSink {
public:
    RowsInto(std::vector<long double>& space, std::vector<long double>& speed, std::vector<long double>& time)
        : space_(space), speed_(speed), time_(time) {}
    // Only appends, so the arrays must be emptied before the sweep starts.
    void AddRows(std::span<const SampleRow> rows) override {
        for (const SampleRow& r : rows) {
            space_.push_back(r.Space);
            speed_.push_back(r.Speed);
            time_.push_back(r.Time);
        }
    }

private:
    std::vector<long double>&space_, &speed_, &time_;
};

}  // namespace

bool BuildSampleTableOf(const Ttratte& route, const std::string& stepText, char separator, IMessageSink& messages,
                        SampleLookup lookup, std::vector<long double>& space, std::vector<long double>& speed,
                        std::vector<long double>& time) {
    // Planned before any array is touched, so a refused step leaves the previous table whole.
    const std::optional<SamplePlan> plan = PlanSamples(route, stepText, separator, messages);
    if (!plan) return false;
    BuildSampleTableOf(route, *plan, lookup, space, speed, time);
    return true;
}

void BuildSampleTableOf(const Ttratte& route, const SamplePlan& plan, SampleLookup lookup,
                        std::vector<long double>& space, std::vector<long double>& speed,
                        std::vector<long double>& time) {
    // An upper bound, as break points falling on a sample's distance are dropped: 101 samples and
    // 3 sections reserve 113 rows.
    const std::size_t rows = static_cast<std::size_t>(plan.Samples) + 4 * static_cast<std::size_t>(route.Count());
    space.clear();
    speed.clear();
    time.clear();
    space.reserve(rows);
    speed.reserve(rows);
    time.reserve(rows);
    RowsInto into(space, speed, time);
    SweepSamples(route, plan, into, lookup);
}

}  // namespace vantrel
