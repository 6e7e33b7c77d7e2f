#pragma once
// The sampled speed/distance table as a sequence of rows, handed to a sink a
// block at a time, so that a caller can keep the table (a Run) or
// write each row as it comes (the command-line tool's files) from one sweep.

#include <cstddef>
#include <span>

#include "engine/Route.h"
#include "run/SampleStep.h"

namespace vantrel {

// One row of the table: a distance and the speed and time there.
struct SampleRow {
    long double Space, Speed, Time;
};

// Receives the rows of a table in order.
class ISampleRowSink {
public:
    virtual ~ISampleRowSink() = default;
    // The next rows, at most kSampleBlockRows of them.
    virtual void AddRows(std::span<const SampleRow> rows) = 0;
};

inline constexpr std::size_t kSampleBlockRows = 512;

// Both give the same rows on every route; the sweep takes
// O((sections + samples) log sections), the plain scan sections x samples.
enum class SampleLookup {
    Sweep,      // sweep the samples over the sections' distance ranges (SampleSweep.h)
    PlainScan,  // ask the route from the first section for every sample
};

// The rows of the table of `plan` on the computed `route`: for every k below
// plan.Samples the distance k * Step (cut to plan.Length), with the time and
// speed of the first section whose range holds it (both -1 where none does,
// as FindByDistance gives them), merged by distance with the four break
// points of every section in route order ((S0, Vinit, T0), (S1, Vmax, T1),
// (S2, Vmax, T2), (S3, Vexit, T3)): the smaller distance first, a break point
// at a sample's very distance dropped.  Returns the number of rows.
std::size_t SweepSamples(const Ttratte& route, const SamplePlan& plan, ISampleRowSink& sink,
                         SampleLookup lookup = SampleLookup::Sweep);

}  // namespace vantrel
