#include "run/SampleSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantrel {

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();

}  // namespace

// StateAtDistance(x) answers (phase 0 or more) exactly when
//
//     !(x < S0)  and  (x == S0 or x < S1 or x <= S2 or x < S3 or x == S3).
//
// A NaN x fails every test after the first, so it is never answered.  For any
// other x, each test against a value that is not a NaN selects a closed range
// of long double values: x < S is x <= the next value below S (nothing when S
// is -inf), and a test against a NaN selects nothing, except !(x < NaN),
// which holds for every x.  The three "below" tests together select
// [-inf, Top] with Top the largest of their upper ends.  So the section
// answers [S0, max(S0, Top)] (or [-inf, Top] when S0 is a NaN), and the
// single distance S3 when it is not below S0.
int SampleSweep::RangesOf(const Ttratta& s, int index, Range out[2]) {
    bool haveTop = false;
    long double top = 0;
    auto consider = [&](long double end) {
        if (!haveTop || end > top) top = end;
        haveTop = true;
    };
    auto below = [&](long double limit) {  // x < limit
        if (!std::isnan(limit) && limit > -kInf) consider(nextafterl(limit, -kInf));
    };
    below(s.S1);
    if (!std::isnan(s.S2)) consider(s.S2);  // x <= S2
    below(s.S3);

    int count = 0;
    const bool startIsNan = std::isnan(s.S0);
    if (!startIsNan)
        out[count++] = Range{s.S0, haveTop && top > s.S0 ? top : s.S0, index};
    else if (haveTop)
        out[count++] = Range{-kInf, top, index};
    if (!std::isnan(s.S3) && (startIsNan || s.S3 >= s.S0)) {
        const bool inFirst = count == 1 && out[0].Low <= s.S3 && s.S3 <= out[0].High;
        if (!inFirst) out[count++] = Range{s.S3, s.S3, index};
    }
    return count;
}

SampleSweep::SampleSweep(const Ttratte& route) {
    ranges_.reserve(2 * static_cast<std::size_t>(route.Count()));
    for (int i = 0; i < route.Count(); ++i) {
        Range r[2];
        const int n = RangesOf(route[i], i, r);
        ranges_.insert(ranges_.end(), r, r + n);
    }
    std::sort(ranges_.begin(), ranges_.end(), [](const Range& a, const Range& b) { return a.Low < b.Low; });
    heap_.reserve(ranges_.size());
}

void SampleSweep::Restart() {
    heap_.clear();
    next_ = 0;
}

int SampleSweep::Advance(long double x) {
    if (std::isnan(x)) return -1;
    if (started_ && x < last_) Restart();
    started_ = true;
    last_ = x;

    // Heap order: the lowest section index on top.
    auto later = [](const Active& a, const Active& b) { return a.Section > b.Section; };
    // Ranges that have begun by x join the heap.
    for (; next_ < ranges_.size() && ranges_[next_].Low <= x; ++next_) {
        heap_.push_back(Active{ranges_[next_].High, ranges_[next_].Section});
        std::push_heap(heap_.begin(), heap_.end(), later);
    }
    // Ranges that ended below x cannot hold this distance or any later one.
    while (!heap_.empty() && heap_.front().High < x) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        heap_.pop_back();
    }
    // Every range holding x is in the heap (it began at or below x and has
    // not ended), ranges deeper down may have ended already, and the top
    // holds x with the lowest section index of the heap.
    return heap_.empty() ? -1 : heap_.front().Section;
}

}  // namespace vantrel
