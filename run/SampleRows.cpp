#include "run/SampleRows.h"

#include <optional>

#include "run/SampleSweep.h"

namespace vantrel {

namespace {

// Collects rows into blocks for the sink.
class Blocks {
public:
    explicit Blocks(ISampleRowSink& sink) : sink_(sink) {}
    void Add(long double s, long double v, long double t) {
        rows_[used_++] = SampleRow{s, v, t};
        if (used_ == kSampleBlockRows) Flush();
    }
    void Flush() {
        if (used_ == 0) return;
        sink_.AddRows(std::span<const SampleRow>(rows_, used_));
        total_ += used_;
        used_ = 0;
    }
    std::size_t Total() const { return total_; }

private:
    ISampleRowSink& sink_;
    SampleRow rows_[kSampleBlockRows];
    std::size_t used_ = 0, total_ = 0;
};

// The break points of the route in order, four per section.
class BreakPoints {
public:
    explicit BreakPoints(const Ttratte& route) : route_(route), count_(4 * static_cast<std::size_t>(route.Count())) {
        Load();
    }
    bool Left() const { return next_ < count_; }
    // The next break point; only while Left().
    const SampleRow& Next() const { return row_; }
    void Advance() {
        ++next_;
        Load();
    }

private:
    void Load() {
        if (next_ >= count_) return;
        const Ttratta& sec = route_[static_cast<int>(next_ / 4)];
        switch (next_ % 4) {
            case 0: row_ = SampleRow{sec.S0, sec.Vinit, sec.T0}; break;
            case 1: row_ = SampleRow{sec.S1, sec.Vmax, sec.T1}; break;
            case 2: row_ = SampleRow{sec.S2, sec.Vmax, sec.T2}; break;
            default: row_ = SampleRow{sec.S3, sec.Vexit, sec.T3}; break;
        }
    }

    const Ttratte& route_;
    const std::size_t count_;
    std::size_t next_ = 0;
    SampleRow row_{};
};

}  // namespace

std::size_t SweepSamples(const Ttratte& route, const SamplePlan& plan, ISampleRowSink& sink, SampleLookup lookup) {
    Blocks out(sink);
    BreakPoints breaks(route);
    // Every sample gets the answer of the first section holding its distance,
    // as FindByDistance gives it, also where the distances go backwards.
    std::optional<SampleSweep> sweep;
    if (lookup == SampleLookup::Sweep) sweep.emplace(route);
    for (long long k = 0; k < plan.Samples; ++k) {
        long double d = static_cast<long double>(k) * plan.Step;
        if (d > plan.Length) d = plan.Length;
        int32_t phase = -1, index = 0;
        long double t = -1.0L, v = -1.0L;
        if (sweep) {
            const int i = sweep->FirstHolding(d);
            if (i >= 0) route[i].StateAtDistance(d, phase, t, v);
        } else {
            route.FindByDistance(index, phase, d, t, v);
        }
        while (breaks.Left()) {
            const SampleRow& b = breaks.Next();
            if (d < b.Space) break;
            const bool same = d == b.Space;  // the sample stands for this break point
            if (!same) out.Add(b.Space, b.Speed, b.Time);
            breaks.Advance();
            if (same) break;
        }
        out.Add(d, v, t);
    }
    for (; breaks.Left(); breaks.Advance()) out.Add(breaks.Next().Space, breaks.Next().Speed, breaks.Next().Time);
    out.Flush();
    return out.Total();
}

}  // namespace vantrel
