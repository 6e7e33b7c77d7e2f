// What the dynamics profile gives the run: the break points of the
// speed/time curve and the rows of the sampled speed/distance table.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DynamicsTestSupport.h"
#include "dynamics/Profile.h"

namespace vantrel::dynamics {
namespace {

using testing::ConstantForceTrain;
using testing::Section;

// Checks what is drawn from a computed profile: the break points, which straight lines join into
// the speed/time curve, and the sampled rows, which SampleRows hands to a sink in blocks.
// CollectRows is that sink: it checks the size of each block and appends it, so the tests can
// index the rows as one table. The break points are measured against AtTime and the rows against
// AtDistance, and simple runs at 1 m/s² give counts and values that can be worked out by hand.
class CollectRows : public IDynamicsRowSink {
public:
    void AddRows(std::span<const DynamicsSampleRow> rows) override {
        EXPECT_LE(rows.size(), kDynamicsSampleBlockRows);
        EXPECT_FALSE(rows.empty());
        rows_.insert(rows_.end(), rows.begin(), rows.end());
    }
    std::vector<DynamicsSampleRow> rows_;
};

// The path is built with the train's own braking deceleration, so path and train belong together.
DynamicsProfile HillyRun() {
    const Train emu = testing::ExampleEmu();
    return ComputeDynamicsProfile(testing::HillyPath(emu.BrakingDeceleration), emu);
}

TEST(DynamicsBreakPoints, StraightLinesStayWithinFiveMillimetresASecond) {
    for (const Train& train : {testing::ExampleEmu(), testing::ExampleFreight()}) {
        const DynamicsProfile p = ComputeDynamicsProfile(testing::HillyPath(train.BrakingDeceleration), train);
        const auto& b = p.BreakPoints();
        ASSERT_GT(b.size(), p.Pieces().size() / 2);
        long double worst = 0;
        for (std::size_t k = 0; k + 1 < b.size(); ++k) {
            EXPECT_LE(b[k].Time, b[k + 1].Time);
            EXPECT_LE(b[k].Space, b[k + 1].Space);
            // Two break points at the same time span no stretch to interpolate on.
            if (!(b[k + 1].Time > b[k].Time)) continue;
            for (int q = 1; q < 16; ++q) {
                const long double t = b[k].Time + (b[k + 1].Time - b[k].Time) * q / 16;
                const long double line = b[k].Speed + (b[k + 1].Speed - b[k].Speed) * q / 16;
                // The largest gap over the whole run is kept, because the lower bound below
                // applies to the curve as a whole and not to each line.
                worst = std::max(worst, fabsl(p.AtTime(t).Speed - line));
            }
        }
        EXPECT_LE(worst, 0.005L);
        // A curve with fewer points would not do: the points are needed.
        EXPECT_GT(worst, 0.001L);
        // Every piece's end is a break point.
        std::size_t at = 0;
        // The search resumes where the last one ended, so the break points must follow the order
        // of the pieces. It stays on a match, which lets two pieces ending at the same point share
        // it. Time and speed must be equal to the last bit.
        for (const MotionPiece& piece : p.Pieces()) {
            while (at < b.size() && !(b[at].Time == piece.T1 && b[at].Speed == piece.V1)) ++at;
            EXPECT_LT(at, b.size()) << "no break point at the end of a piece at " << static_cast<double>(piece.T1);
        }
    }
}

TEST(DynamicsBreakPoints, ConstantAccelerationGivesTheKinematicCurve) {
    const Train train = ConstantForceTrain(100000, 100000);  // a = 1
    DynamicsSection s = Section("T1", 1000, 20, -1);
    const auto plain = ComputeDynamicsProfile({s}, train).BreakPoints();
    // Time, speed and distance: 20 m/s is reached after 20 s and 200 m, held for 600 m or 30 s,
    // and braked away in the last 200 m and 20 s.
    const BreakPoint expected[] = {{0, 0, 0}, {20, 20, 200}, {50, 20, 800}, {70, 0, 1000}};
    ASSERT_EQ(4u, plain.size());
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(static_cast<double>(expected[k].Time), static_cast<double>(plain[k].Time), 1e-12);
        EXPECT_NEAR(static_cast<double>(expected[k].Speed), static_cast<double>(plain[k].Speed), 1e-12);
        EXPECT_NEAR(static_cast<double>(expected[k].Space), static_cast<double>(plain[k].Space), 1e-12);
    }
    s.InitStopTime = 30;
    s.EndStopTime = 60;
    const auto stops = ComputeDynamicsProfile({s}, train).BreakPoints();
    // The first stop moves each later time by 30 s, and the last one adds a point 60 s after the
    // arrival at 100 s. Each stop thus gives two points at one place.
    const BreakPoint withStops[] = {{0, 0, 0}, {30, 0, 0}, {50, 20, 200}, {80, 20, 800}, {100, 0, 1000}, {160, 0, 1000}};
    ASSERT_EQ(6u, stops.size());
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_NEAR(static_cast<double>(withStops[k].Time), static_cast<double>(stops[k].Time), 1e-12);
        EXPECT_NEAR(static_cast<double>(withStops[k].Space), static_cast<double>(stops[k].Space), 1e-12);
    }
}

// The kinematic table's counts on the 1000 m example: break points at 0,
// 200, 800 and 1000 m, a break point at a sample's distance dropped.
struct RowCase {
    long double step;
    // Counts the samples from 0 on, including one at or beyond the end if the step does not meet
    // it.
    long long samples;
    std::size_t rows;
};

TEST(DynamicsSampleRows, MergeSamplesWithBreakPoints) {
    const DynamicsProfile p = ComputeDynamicsProfile({Section("T1", 1000, 20, -1)}, ConstantForceTrain(100000, 100000));
    // Step 1 meets each break point, so no row is added. Step 3 samples 0 to 999 m and misses 200,
    // 800 and 1000, which gives 334 + 3 rows. With step 7 the 144th sample would lie at 1001 m; it
    // counts as the one at 1000, so only 200 and 800 are added.
    for (const RowCase& c : {RowCase{1, 1001, 1001}, RowCase{3, 334, 337}, RowCase{7, 144, 146}}) {
        CollectRows sink;
        EXPECT_EQ(c.rows, p.SampleRows(c.step, c.samples, sink)) << static_cast<double>(c.step);
        ASSERT_EQ(c.rows, sink.rows_.size());
        EXPECT_EQ(1000, sink.rows_.back().Space);
        for (std::size_t k = 0; k + 1 < sink.rows_.size(); ++k) EXPECT_LE(sink.rows_[k].Space, sink.rows_[k + 1].Space);
    }
    CollectRows three;
    p.SampleRows(3, 334, three);
    // 99 m: v = t = √198 (a = 1 from rest).
    EXPECT_EQ(99, three.rows_[33].Space);
    EXPECT_NEAR(sqrt(198.0), static_cast<double>(three.rows_[33].Speed), 1e-12);
    EXPECT_NEAR(sqrt(198.0), static_cast<double>(three.rows_[33].Time), 1e-12);
    EXPECT_EQ(200, three.rows_[67].Space);                                          // the break point after 198 m
}

TEST(DynamicsSampleRows, RowsAreTheQueriesAnswers) {
    const DynamicsProfile p = HillyRun();
    const long double step = 2.5L;
    // Rounding down and adding two takes the last sample past the end: 1000 m would give 402
    // samples, the last at 1002.5 m. The rows must still stay on the route, since AtDistance has
    // to find each of them.
    const long long samples = static_cast<long long>(p.Length() / step) + 2;
    CollectRows sink;
    const std::size_t n = p.SampleRows(step, samples, sink);
    ASSERT_EQ(n, sink.rows_.size());
    // Every sample, and the break points not at a sample's distance.
    EXPECT_GE(n, static_cast<std::size_t>(samples));
    EXPECT_LE(n, static_cast<std::size_t>(samples) + p.BreakPoints().size());
    std::size_t breaks = 0;
    for (const DynamicsSampleRow& row : sink.rows_) {
        const ProfileState st = p.AtDistance(row.Space);
        ASSERT_TRUE(st.Found);
        // Break points are recognised by exact equality and left out of the comparison below: at a
        // stop one distance has several times, while AtDistance answers with a single one.
        const bool isBreak = std::any_of(p.BreakPoints().begin(), p.BreakPoints().end(), [&](const BreakPoint& b) {
            return b.Space == row.Space && b.Time == row.Time && b.Speed == row.Speed;
        });
        if (isBreak) ++breaks;
        if (!isBreak) {
            EXPECT_LE(fabsl(st.Speed - row.Speed), 1e-13L * std::max(1.0L, st.Speed)) << static_cast<double>(row.Space);
            EXPECT_LE(fabsl(st.Value - row.Time), 1e-13L * st.Value) << static_cast<double>(row.Space);
        }
    }
    // Shows that break points did reach the rows; the comparison above would also pass without
    // them.
    EXPECT_GT(breaks, 0u);
}

}  // namespace
}  // namespace vantrel::dynamics
