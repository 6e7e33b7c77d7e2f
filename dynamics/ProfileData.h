#pragma once
// What a computed dynamics profile keeps (inside the library only).

#include <vector>

#include "dynamics/Profile.h"
#include "dynamics/TractiveLaw.h"

namespace vantrel::dynamics {

struct DynamicsProfile::Data {
    std::vector<MotionPiece> Pieces;
    // The law of each piece of Law::Tractive (default elsewhere), by piece.
    std::vector<TractiveLaw> Laws;
    std::vector<DynamicsSectionResult> Sections;
    std::vector<BreakPoint> Breaks;
    long double Length = 0, Arrival = 0, End = 0, Energy = 0;
};

// The time and speed of piece `p` at distance s within it (S0 < s <= S1 of
// a moving piece); `guess` a speed near the answer, or a NaN.
void PieceAtDistance(const DynamicsProfile::Data& data, std::size_t p, long double s, long double guess,
                     long double& t, long double& v);
// The distance and speed of piece `p` at time t within it.
void PieceAtTime(const DynamicsProfile::Data& data, std::size_t p, long double t, long double& s, long double& v);

// Fills Sections' run values, Breaks and the totals from Pieces (the
// sections' inputs are in `sections`).
void Summarize(DynamicsProfile::Data& data, const std::vector<DynamicsSection>& sections);

}  // namespace vantrel::dynamics
