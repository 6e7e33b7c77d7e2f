#pragma once
// The route model: one section (Ttratta) and the route (Ttratte), with the
// speed-profile computation and the queries by distance and by time.
//
// Everything is 80-bit extended (long double) and compared exactly.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Messages.h"

namespace vantrel {

class Ttratta {
public:
    Ttratta(long double length, long double vlimit, long double vinit, long double vexit,
            long double acceleration, long double deceleration);

    // Inputs.
    long double Length = 0;
    long double Acceleration = 0;
    long double Deceleration = 0;
    long double InitStopTime = 0;
    long double EndStopTime = 0;
    long double ReactionTime = 0;
    long double Visibility = 0;
    // Speeds: table values at construction, computed values afterwards.
    long double Vinit = 0;
    long double Vlimit = 0;
    long double Vmax = 0;
    long double Vexit = 0;
    long double VinitInput = 0;
    long double VexitInput = 0;
    // Event times and distances, from the start of the route.
    long double T0 = 0;
    long double T1 = 0;
    long double T2 = 0;
    long double T3 = 0;
    long double Ti = 0;
    long double Tf = 0;
    long double S0 = 0;
    long double S1 = 0;
    long double S2 = 0;
    long double S3 = 0;

    // Phase codes: -1 outside, 0 initial stop, 1 acceleration, 2 constant
    // speed, 3 braking, 4 end stop.
    void StateAtDistance(long double x, int32_t& phase, long double& t, long double& v) const;
    void StateAtTime(long double x, int32_t& phase, long double& s, long double& v) const;
};

// How the computation lowers a section's limit in 0.001 steps.  By default a
// run of steps is taken in one go where every pass of it provably lowers the
// limit again, which gives the same result as stepping one by one.
// `literalSteps` steps one by one with no bound on the effort (a reference for
// the default; a limit that a step of 0.001 no longer changes never ends).
// `cheapBound` off leaves the runs the cheap bound of LoweringBound.h shows to
// the general proof alone (the computation as it was before the bound, for
// comparison).
struct ProfileOptions {
    bool literalSteps = false;
    bool cheapBound = true;
};

class Ttratte {
public:
    long double InitialChainage = 0.0L;

    void AddSection(long double length, long double vlimit, long double vinit, long double vexit,
                    long double acceleration, long double deceleration, long double initStopTime,
                    long double endStopTime, long double visibility, long double reactionTime);
    void Clear() { sections_.clear(); }
    int Count() const { return static_cast<int>(sections_.size()); }
    Ttratta& operator[](int i) { return sections_[static_cast<std::size_t>(i)]; }
    const Ttratta& operator[](int i) const { return sections_[static_cast<std::size_t>(i)]; }
    void Reserve(std::size_t n) { sections_.reserve(n); }

    // Settles every section's speeds, times and distances.  On one of the
    // three errors the message goes to `messages` and the computation stops at
    // once; returns false then.
    bool ComputeProfile(IMessageSink& messages, const ProfileOptions& options = {});
    // The index of the section whose error stopped the last ComputeProfile;
    // -1 when it ran to the end (or has not run).
    int FailedSection() const { return failedSection_; }

    // Asks the sections from the first; the first whose phase is not negative
    // answers and `index` becomes its index.  When none answers, `index` keeps
    // its value and the results are -1; on an empty route nothing is written.
    void FindByDistance(int32_t& index, int32_t& phase, long double x, long double& t,
                        long double& v) const;
    void FindByTime(int32_t& index, int32_t& phase, long double x, long double& s,
                    long double& v) const;

    // True when S0 <= S1 <= S2 <= S3 of every section and each section starts
    // where the previous one ends, all values being numbers: then the first
    // section answering a distance is the first whose S3 is not below it.
    bool DistancesMonotone() const;

private:
    bool SolveSection(int i, bool firstSweep, IMessageSink& messages, const ProfileOptions& options, long long& work);
    std::vector<Ttratta> sections_;
    int failedSection_ = -1;
};

}  // namespace vantrel
