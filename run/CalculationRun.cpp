/*
 * Turns the text cells of a table into a route with its speed profile, and derives from that route
 * the break points of the curve and the table of samples. BuildRoute has to come first, since the
 * other steps read the Route it fills. Curve and samples are each held as three parallel arrays,
 * where one index means one point. Unreadable cells end in an exception, while the outcome of the
 * computation is kept in ProfileComplete.
 */
#include "run/CalculationRun.h"

#include <algorithm>
#include <optional>

#include "common/Errors.h"
#include "inputs/SectionBreak.h"
#include "numtext/NumberText.h"

namespace vantrel {

namespace {
constexpr std::size_t kRouteReserve = 65536;
}  // namespace

// The old state is dropped before the first cell is read. If a row throws, ProfileComplete stays
// false and there is no fingerprint, but Route keeps the sections added before that row.
void CalculationRun::BuildRoute(const TableRows& rows, char separator, IMessageSink& messages) {
    // Cells in the order AddSection takes them.
    static constexpr int kOrder[10] = {0, 4, 3, 5, 1, 2, 6, 7, 8, 9};
    BuiltFromTable.reset();
    ProfileComplete = false;
    Route.Clear();
    // Room for the sections up front, but only up to a modest count: a table
    // of millions of rows that are not sections fails at its first row and
    // must not first ask for the memory of millions of sections.
    Route.Reserve(std::min<std::size_t>(rows.size(), kRouteReserve));
    std::size_t rowIndex = 0;
    for (const TableRowView row : rows) {
        long double v[10];
        for (int k = 0; k < 10; ++k) {
            // k counts the arguments and cell the table's columns: the second value read is cell
            // 4. Errors name the column, and if cells 1 and 4 are both bad, cell 4 is the one
            // reported.
            const int cell = kOrder[k];
            if (static_cast<std::size_t>(cell) >= row.Cells.size()) throw CellIndexError(TableCell{rowIndex, cell});
            const std::string_view text = row.Cells[static_cast<std::size_t>(cell)];
            if (!numtext::TryParse(text, separator, v[k])) throw CellConversionError(text, TableCell{rowIndex, cell});
        }
        ++rowIndex;
        Route.AddSection(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
    }
    // Set once every row has become a section, and before the computation, so it is there even
    // when the profile fails.
    BuiltFromTable = TableFingerprint(rows);
    CurrentSection = -1;
    ProfileComplete = Route.ComputeProfile(messages, Profile);
}

void CalculationRun::BuildCurveArrays() {
    CurveTime.clear();
    CurveSpeed.clear();
    CurveSpace.clear();
    auto add = [this](long double t, long double v, long double s) {
        CurveTime.push_back(t);
        CurveSpeed.push_back(v);
        CurveSpace.push_back(s);
    };
    // Compares speed as well as time, so a section that starts at another speed than the last one
    // ended adds a second point at the same time, and the curve shows a vertical step.
    auto sameTimeSpeed = [this](long double t, long double v) {
        return !CurveTime.empty() && CurveTime.back() == t && CurveSpeed.back() == v;
    };
    auto sameTime = [this](long double t) { return !CurveTime.empty() && CurveTime.back() == t; };
    for (int i = 0; i < Route.Count(); ++i) {
        const Ttratta& s = Route[i];
        if (i == 0 || !sameTimeSpeed(s.Ti, s.Vinit)) add(s.Ti, s.Vinit, s.S0);
        if (!sameTimeSpeed(s.T0, s.Vinit)) add(s.T0, s.Vinit, s.S0);
        if (!sameTimeSpeed(s.T1, s.Vmax)) add(s.T1, s.Vmax, s.S1);
        // Time alone is enough here: if T2 equals T1, the last point already stands at that time
        // with Vmax.
        if (!sameTime(s.T2)) add(s.T2, s.Vmax, s.S2);
        if (!sameTime(s.T3)) add(s.T3, s.Vexit, s.S3);
        if (!sameTime(s.Tf)) add(s.Tf, s.Vexit, s.S3);
    }
}

namespace {

// Appends the rows to the run's three arrays.
class TableRowsInto : public ISampleRowSink {
public:
    TableRowsInto(std::vector<long double>& space, std::vector<long double>& speed, std::vector<long double>& time)
        : space_(space), speed_(speed), time_(time) {}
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

void CalculationRun::BuildSampleTable(const std::string& stepText, char separator, IMessageSink& messages,
                                      SampleLookup lookup, const std::function<void()>& beforeReplace) {
    const std::optional<SamplePlan> plan = PlanSamples(Route, stepText, separator, messages);
    // Without a plan the old samples stay and beforeReplace is not called.
    if (plan) BuildSampleTable(*plan, lookup, beforeReplace);
}

void CalculationRun::BuildSampleTable(const SamplePlan& plan, SampleLookup lookup,
                                      const std::function<void()>& beforeReplace) {
    const std::size_t rows = static_cast<std::size_t>(plan.Samples) + 4 * static_cast<std::size_t>(Route.Count());
    // Runs while the old samples are still whole, before the first array is cleared.
    if (beforeReplace) beforeReplace();
    SampleSpace.clear();
    SampleSpeed.clear();
    SampleTime.clear();
    SampleSpace.reserve(rows);
    SampleSpeed.reserve(rows);
    SampleTime.reserve(rows);
    TableRowsInto into(SampleSpace, SampleSpeed, SampleTime);
    SweepSamples(Route, plan, into, lookup);
}

}  // namespace vantrel
