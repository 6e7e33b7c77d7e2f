#pragma once
// Which section answers a distance, for many distances at once.
//
// FindByDistance asks the sections from the first and takes the first whose
// StateAtDistance gives a phase of 0 or more.  Asking it for every sample of
// the table costs sections x samples, and walking the sections with a cursor
// is only right while the distances of the route never go backwards.  The
// sweep gives the same section as FindByDistance for any route: each section
// is turned into the closed distance ranges it answers (at most two), and
// the distances are swept upwards with a heap of the ranges that have begun,
// keyed by section index, so the first section holding a distance is the
// heap's top once the ranges that ended below it are dropped.

#include <cstddef>
#include <vector>

#include "engine/Route.h"

namespace vantrel {

class SampleSweep {
public:
    // The route must outlive the sweep and stay unchanged while it is used.
    explicit SampleSweep(const Ttratte& route);

    // Index of the first section whose StateAtDistance(x) gives a phase of 0
    // or more, -1 when no section does (also for a NaN distance).  Meant for
    // distances in non-decreasing order, which cost O(log sections) each on
    // average; a distance below the previous one starts the sweep again from
    // the lowest range, which gives the right answer at the cost of a new
    // sweep.
    int FirstHolding(long double x) {
        // Most distances fall in the range already on top: no range begins
        // or ends before them.
        if (started_ && x >= last_ && (next_ == ranges_.size() || !(ranges_[next_].Low <= x)) && !heap_.empty() &&
            !(heap_.front().High < x)) {
            last_ = x;
            return heap_.front().Section;
        }
        return Advance(x);
    }

    // The closed ranges [Low, High] of distances a section answers; a
    // distance that is not a NaN is answered by the section exactly when it
    // lies in one of them.  Public for the tests.
    struct Range {
        long double Low, High;
        int Section;
    };
    static int RangesOf(const Ttratta& section, int index, Range out[2]);

private:
    struct Active {
        long double High;
        int Section;
    };
    int Advance(long double x);
    void Restart();

    std::vector<Range> ranges_;  // by Low
    std::vector<Active> heap_;   // min-heap on Section
    std::size_t next_ = 0;       // first range of ranges_ not yet in the heap
    long double last_ = 0;
    bool started_ = false;
};

}  // namespace vantrel
