// The section readout's dynamics line: a train pulling a constant force
// without resistance powers 40 s over 400 m at 0.5 m/s², holds 20 s at
// 20 m/s and brakes 20 s at 1 m/s², its traction doing F · 400 m of work.

#include <gtest/gtest.h>

#include <memory>

#include "interaction/Readouts.h"
#include "run/Run.h"
#include "tests/core/DynamicsTestSupport.h"
#include "tests/core/TestSupport.h"

namespace vantrel {
namespace {

TEST(DynamicsReadout, TheSectionsRegimeTimesGradientAndEnergy) {
    const TableRows rows{{"T0", {"1000", "-1", "-1", "-1", "20", "-1", "0", "0", "-1", "0", "0"}}};
    RunOptions o;
    o.Train = std::make_shared<const dynamics::Train>(dynamics::testing::ConstantForceTrain(100000, 50000));
    test::RecordingSink messages;
    const auto run = BuildRun(rows, o, messages);
    ASSERT_TRUE(run->Complete());
    // 50 kN × 400 m = 20 MJ = 5.555… kWh.
    EXPECT_EQ(interaction::DynamicsReadoutText(*run, 0, "T0", '.'),
              "T0: gradient 0.0 \u2030, powering 40.0 s, holding 20.0 s, braking 20.0 s, traction energy 5.56 kWh");
    EXPECT_EQ(interaction::DynamicsReadoutText(*run, 0, "T0", ','),
              "T0: gradient 0,0 \u2030, powering 40,0 s, holding 20,0 s, braking 20,0 s, traction energy 5,56 kWh");
    EXPECT_EQ(interaction::DynamicsReadoutText(*run, 1, "T1", '.'), "");
    EXPECT_EQ(interaction::DynamicsReadoutText(*run, -1, "T", '.'), "");
}

TEST(DynamicsReadout, NoneForARunOfTheTablesOwnMode) {
    const TableRows rows{{"T0", {"1000", "0.5", "-1", "-1", "20", "-1", "0", "0", "-1", "0", "12"}}};
    test::RecordingSink messages;
    const auto run = BuildRun(rows, RunOptions{}, messages);
    ASSERT_TRUE(run->Complete());
    EXPECT_EQ(interaction::DynamicsReadoutText(*run, 0, "T0", '.'), "");
}

}  // namespace
}  // namespace vantrel
