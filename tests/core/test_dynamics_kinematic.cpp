// A train with a constant tractive effort and no resistance on the level
// accelerates at a constant rate: its dynamics profile must be the kinematic
// mode's profile of the same table, to 1e-12.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DynamicsTestSupport.h"
#include "TestSupport.h"
#include "dynamics/Profile.h"
#include "engine/Route.h"

namespace vantrel::dynamics {
namespace {

using test::SectionSpec;

// Puts one route table through two calculations, the kinematic route and the dynamics profile of a
// train whose force is mass times the case's acceleration, and compares the two. The test writes
// that acceleration into a copy of the case's SectionSpec rows, computes the route from them, and
// passes the same rows through DynamicsTable for the profile, so both sides start from one table.
// Section results are compared first, paired by index, then the answers by distance and by time on
// a grid, and last the two ends of the route.
constexpr long double kMass = 400000;  // kg

// The tolerance is relative above 1 and absolute below it: an expected 1000 allows 1e-9, an
// expected 0 still allows 1e-12. A NaN on either side fails, because the comparison is then false.
void ExpectNear12(long double expected, long double actual, const std::string& what) {
    EXPECT_LE(fabsl(expected - actual), 1e-12L * std::max(1.0L, fabsl(expected)))
        << what << ": kinematic " << static_cast<double>(expected) << ", dynamics " << static_cast<double>(actual);
}

struct KinematicCase {
    // Also becomes the test's name once other characters are replaced, so names must still differ
    // after that.
    const char* name;
    long double acceleration;  // the train's force / mass
    long double trainLength;   // 0: limits apply at the front, as in the kinematic mode
    // The acceleration of these rows need not be set, as the test overwrites it.
    std::vector<SectionSpec> sections;
};

class KinematicEquivalence : public ::testing::TestWithParam<KinematicCase> {};

// The dynamics table of the kinematic sections: the Acceleration cell sets no
// cap (the train's own acceleration is the one the kinematic table types).
std::vector<DynamicsSection> DynamicsTable(const std::vector<SectionSpec>& specs) {
    std::vector<DynamicsSection> out;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const SectionSpec& s = specs[i];
        // No gradient is set, so the section keeps the default of DynamicsSection. Anything but
        // level track would change the acceleration and break the match.
        DynamicsSection d;
        d.Name = "T" + std::to_string(i + 1);
        d.Length = s.length;
        d.Acceleration = -1;
        d.Deceleration = s.dec;
        d.Vinit = s.vinit;
        d.Vlimit = s.vlimit;
        d.Vexit = s.vexit;
        d.InitStopTime = s.initStop;
        d.EndStopTime = s.endStop;
        d.Visibility = s.visibility;
        d.ReactionTime = s.reaction;
        out.push_back(d);
    }
    return out;
}

TEST_P(KinematicEquivalence, SectionsAndQueriesMatch) {
    const KinematicCase& c = GetParam();
    std::vector<SectionSpec> specs = c.sections;
    // Must come before both calculations: the route reads the acceleration from these rows, while
    // the train gets it through its force.
    for (SectionSpec& s : specs) s.acc = c.acceleration;
    const Ttratte route = test::ComputedRoute(specs);
    // The mass cancels out again: at 0.35 m/s² the force is 400000 * 0.35 = 140000 N, and force /
    // mass gives back 0.35.
    const Train train = testing::ConstantForceTrain(kMass, kMass * c.acceleration, c.trainLength);
    const DynamicsProfile profile = ComputeDynamicsProfile(DynamicsTable(specs), train);

    // Fatal, because the loop below uses the route's index on the profile's sections and would
    // read past the end of a shorter list.
    ASSERT_EQ(profile.Sections().size(), specs.size());
    for (int i = 0; i < route.Count(); ++i) {
        const Ttratta& k = route[i];
        const DynamicsSectionResult& d = profile.Sections()[static_cast<std::size_t>(i)];
        const std::string at = std::string(c.name) + " section " + std::to_string(i);
        ExpectNear12(k.Vinit, d.Vinit, at + " Vinit");
        ExpectNear12(k.Vmax, d.Vmax, at + " Vmax");
        ExpectNear12(k.Vexit, d.Vexit, at + " Vexit");
        ExpectNear12(k.Ti, d.Ti, at + " Ti");
        ExpectNear12(k.T0, d.T0, at + " T0");
        ExpectNear12(k.T1, d.T1, at + " T1");
        ExpectNear12(k.T3, d.T3, at + " T3");
        ExpectNear12(k.Tf, d.Tf, at + " Tf");
        ExpectNear12(k.S0, d.S0, at + " S0");
        ExpectNear12(k.S1, d.S1, at + " S1");
        ExpectNear12(k.S3, d.S3, at + " S3");
        // Where the section brakes, T2 is the start of braking in both modes.
        if (k.T2 < k.T3) {
            // Not compared where the kinematic T2 equals T3, so a section without braking may
            // place this point differently in the two modes.
            ExpectNear12(k.T2, d.T2, at + " T2");
            ExpectNear12(k.S2, d.S2, at + " S2");
        }
    }

    // Queries on a fine grid of distances and times, phases included (the
    // grid steps over the points where two phases meet; the kinematic
    // mode's end lies within rounding of the route's length, so the ends
    // are asked apart).
    const long double length = route[route.Count() - 1].S3;
    for (int q = 0; q < 400; ++q) {
        // The offset 0.37 and divisor 400.5 keep the grid off round distances and off both ends:
        // on 1000 m it runs from about 0.92 m to 997.2 m in steps of about 2.5 m.
        const long double x = length * (q + 0.37L) / 400.5L;
        // The -1 values are no valid section or phase, so a query that leaves them unwritten
        // cannot match by accident.
        int32_t index = -1, phase = -1;
        long double t = -1, v = -1;
        route.FindByDistance(index, phase, x, t, v);
        const ProfileState st = profile.AtDistance(x);
        // Fatal, since the other fields of the state are compared next and mean nothing for a
        // point that was not found.
        ASSERT_TRUE(st.Found) << c.name << " x=" << static_cast<double>(x);
        EXPECT_EQ(index, st.Section) << c.name << " x=" << static_cast<double>(x);
        EXPECT_EQ(phase, st.Phase) << c.name << " x=" << static_cast<double>(x);
        ExpectNear12(t, st.Value, std::string(c.name) + " time at " + std::to_string(static_cast<double>(x)));
        ExpectNear12(v, st.Speed, std::string(c.name) + " speed at " + std::to_string(static_cast<double>(x)));
    }
    const long double end = route[route.Count() - 1].Tf;
    for (int q = 0; q < 400; ++q) {
        // The end time includes the stops, so in the case with stops some of these times fall
        // while the train stands.
        const long double t = end * (q + 0.37L) / 400.5L;
        int32_t index = -1, phase = -1;
        long double s = -1, v = -1;
        route.FindByTime(index, phase, t, s, v);
        const ProfileState st = profile.AtTime(t);
        ASSERT_TRUE(st.Found) << c.name << " t=" << static_cast<double>(t);
        EXPECT_EQ(index, st.Section) << c.name << " t=" << static_cast<double>(t);
        EXPECT_EQ(phase, st.Phase) << c.name << " t=" << static_cast<double>(t);
        ExpectNear12(s, st.Value, std::string(c.name) + " distance at " + std::to_string(static_cast<double>(t)));
        ExpectNear12(v, st.Speed, std::string(c.name) + " speed at " + std::to_string(static_cast<double>(t)));
    }
    const ProfileState start = profile.AtDistance(0);
    EXPECT_EQ(0, start.Phase);
    // The time at distance 0 is the end of the initial stop, which is 30 s in the case with stops,
    // not 0.
    ExpectNear12(route[0].T0, start.Value, "time at 0");
    ExpectNear12(route[0].Vinit, start.Speed, "speed at 0");
    // Asks with the profile's own length: the kinematic length may be larger by a rounding error
    // and would then lie outside the profile.
    const ProfileState finish = profile.AtDistance(profile.Length());
    EXPECT_EQ(4, finish.Phase);
    // T3 is the arrival; Tf would also count a stop at the end.
    ExpectNear12(route[route.Count() - 1].T3, finish.Value, "time at the end");
    ExpectNear12(route[route.Count() - 1].Vexit, finish.Speed, "speed at the end");
    // A thousandth of the length, 1 m on 1000 m, is far more than rounding, so the point is
    // outside for both modes.
    EXPECT_FALSE(profile.AtDistance(length * 1.001L).Found);
    EXPECT_FALSE(profile.AtDistance(-1).Found);
    EXPECT_FALSE(profile.AtTime(end + 0.1L).Found);
    ExpectNear12(length, profile.Length(), "length");
    ExpectNear12(end, profile.EndTime(), "end time");
}

// Sets only length and limit; the other fields keep the defaults of SectionSpec.
SectionSpec Spec(long double length, long double vlimit) {
    SectionSpec s;
    s.length = length;
    s.vlimit = vlimit;
    return s;
}
SectionSpec WithStops(SectionSpec s, long double initStop, long double endStop) {
    s.initStop = initStop;
    s.endStop = endStop;
    return s;
}

// The lengths choose the shape of the run. At 1 m/s² reaching 20 m/s takes 20² / 2 = 200 m, so the
// 1000 m section has room to hold the limit and the 100 m one never reaches it.
INSTANTIATE_TEST_SUITE_P(
    Cases, KinematicEquivalence,
    ::testing::Values(
        KinematicCase{"trapezoid", 1, 0, {Spec(1000, 20)}},
        KinematicCase{"triangle", 1, 0, {Spec(100, 20)}},
        KinematicCase{"slow start", 0.35L, 0, {Spec(2500, 27.5L)}},
        KinematicCase{"stops", 1, 0, {WithStops(Spec(1000, 20), 30, 60), Spec(1000, 20)}},
        KinematicCase{"lower limit ahead", 1, 0, {Spec(1000, 20), Spec(1500, 10)}},
        KinematicCase{"higher limit ahead", 1, 0, {Spec(1000, 10), Spec(1500, 25)}},
        KinematicCase{"through at the limit", 1, 0, {Spec(1000, 20), Spec(1000, 20)}},
        KinematicCase{"visibility",
                      1,
                      0,
                      {[] {
                          SectionSpec s = Spec(1000, 30);
                          s.visibility = 100;
                          s.reaction = 2;
                          return s;
                      }()}},
        KinematicCase{"given entry speed above the limit",
                      1,
                      0,
                      {[] {
                          SectionSpec s = Spec(1000, 3);
                          // The entry speed of 5 exceeds the limit of 3, so both modes must settle
                          // on the same starting speed.
                          s.vinit = 5;
                          return s;
                      }()}},
        KinematicCase{"given exit speed", 0.8L, 0,
                      {[] {
                           SectionSpec s = Spec(1200, 22);
                           // The next section allows 22 m/s as well, so only this given exit speed
                           // makes the train brake here.
                           s.vexit = 12;
                           return s;
                       }(),
                       Spec(900, 22)}}),
    [](const ::testing::TestParamInfo<KinematicCase>& param) {
        std::string name = param.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "slow start"
        // becomes "slow_start". The cast matters because isalnum is undefined for negative char
        // values.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
}  // namespace vantrel::dynamics
