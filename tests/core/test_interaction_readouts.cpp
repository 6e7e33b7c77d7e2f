// The section readouts, the marker loaded into the query bar, and the
// clickable value labels.

#include <gtest/gtest.h>

#include <map>

#include "TestSupport.h"
#include "common/Errors.h"
#include "interaction/Readouts.h"
#include "interaction/ValueLabels.h"
#include "numtext/NumberText.h"

namespace vantrel::test {
namespace {

using interaction::QueryFields;

std::map<std::string, std::string> AsMap(const std::vector<interaction::Readout>& readouts) {
    std::map<std::string, std::string> m;
    for (const auto& r : readouts) m[r.Label] = r.Text;
    return m;
}

TEST(Readouts, EveryLabelInOrderAndFormat) {
    // Section 1: 1000/3 m at 20 m/s after a first section of 1000 m; the
    // route starts at chainage 1000.5.
    Ttratte route = ComputedRoute({{1000, 20}, {1000.0L / 3, 20, -1, -1, 1, -1, 0, 0, 150, 2.5L}});
    route.InitialChainage = 1000.5L;
    const auto readouts = interaction::SectionReadouts(route, 1, "T1", ',');
    const std::vector<std::string> order = {
        "LabelName", "LabelLength", "LabelAcceleration", "LabelDeceleration", "LabelVinit", "LabelVlimit",
        "LabelVexit", "LabelVmax", "LabelInitStoptime", "LabelEndStopTime", "LabelVisibility", "LabelReactiontime",
        "LabelTi", "LabelT0", "LabelT1", "LabelT2", "LabelT3", "LabelTf", "LabelS0", "LabelS1", "LabelS2", "LabelS3",
        "LabelAS0", "LabelAS1", "LabelAS2", "LabelAS3", "Labelds1", "Labelds2", "Labelds3", "LabelTs1", "LabelTs2",
        "LabelTs3"};
    ASSERT_EQ(readouts.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(readouts[i].Label, order[i]);

    const Ttratta& s = route[1];
    auto fixed2 = [](long double v) { return numtext::FormatFixed(v, 2, ','); };
    auto m = AsMap(readouts);
    EXPECT_EQ(m["LabelName"], "T1");
    EXPECT_EQ(m["LabelLength"], "333,333333333333333");  // 18 digits
    EXPECT_EQ(m["LabelAcceleration"], "1,00");
    EXPECT_EQ(m["LabelDeceleration"], "-1,00");
    EXPECT_EQ(m["LabelVlimit"], fixed2(s.Vlimit));
    EXPECT_EQ(m["LabelInitStoptime"], "0,00");
    EXPECT_EQ(m["LabelVisibility"], "150,0");
    EXPECT_EQ(m["LabelReactiontime"], "2,50");
    EXPECT_EQ(m["LabelVinit"], fixed2(s.Vinit));
    EXPECT_EQ(m["LabelVmax"], fixed2(s.Vmax));
    EXPECT_EQ(m["LabelTi"], fixed2(s.Ti));
    EXPECT_EQ(m["LabelS0"], "1000,00");
    EXPECT_EQ(m["LabelAS0"], "2000,50");
    EXPECT_EQ(m["LabelAS3"], fixed2(1000.5L + s.S3));
    EXPECT_EQ(m["Labelds1"], fixed2(s.S1 - s.S0) + "m");
    EXPECT_EQ(m["Labelds3"], fixed2(s.S3 - s.S2) + "m");
    EXPECT_EQ(m["LabelTs2"], fixed2(s.T2 - s.T1) + "s");
    EXPECT_EQ(m["LabelT3"], fixed2(s.T3));
}

TEST(Readouts, WholeNumbersOfTheWorkedSection) {
    const Ttratte route = ComputedRoute({{1000, 20}});
    auto m = AsMap(interaction::SectionReadouts(route, 0, "T0", '.'));
    const std::map<std::string, std::string> expected = {
        {"LabelLength", "1000"}, {"LabelT1", "20.00"},     {"LabelT2", "50.00"},     {"LabelT3", "70.00"},
        {"LabelTf", "70.00"},    {"LabelS1", "200.00"},    {"LabelS2", "800.00"},    {"LabelS3", "1000.00"},
        {"Labelds1", "200.00m"}, {"Labelds2", "600.00m"},  {"Labelds3", "200.00m"},  {"LabelTs1", "20.00s"},
        {"LabelTs2", "30.00s"},  {"LabelTs3", "20.00s"},   {"LabelVisibility", "-1.0"}, {"LabelVexit", "0.00"},
    };
    for (const auto& [label, text] : expected) EXPECT_EQ(m[label], text) << label;
}

TEST(Readouts, ABandThatTheRouteNoLongerHasIsAListError) {
    const Ttratte route = ComputedRoute({{1000, 20}});
    EXPECT_THROW(interaction::SectionReadouts(route, 1, "T1", '.'), ListIndexError);
    EXPECT_THROW(interaction::SectionReadouts(route, -1, "T", '.'), ListIndexError);
    EXPECT_THROW(interaction::SectionReadouts(Ttratte{}, 0, "T0", '.'), ListIndexError);
}

TEST(Readouts, BandNames) {
    const std::pair<const char*, int> cases[] = {
        {"T0", 0}, {"T12", 12}, {"T2147483647", 2147483647}, {"T2147483648", -1}, {"T", -1},
        {"T1a", -1}, {"X5", -1}, {"", -1}, {"T-1", -1},
    };
    for (const auto& [name, index] : cases) EXPECT_EQ(interaction::SectionIndexOfBand(name), index) << name;
}

TEST(ShowMarker, LoadsTheMarkerAndRunsTheTimeQuery) {
    const Ttratte route = ComputedRoute({{1000, 20}});
    interaction::Tmarkers markers;
    markers.AddMarker("0", 10, 10, 0);
    markers.AddMarker("1", 500, 3, 0);  // after the run

    QueryFields fields{"old", "old", "old"};
    int32_t current = -1;
    EXPECT_TRUE(interaction::ShowMarker(markers, "0", fields, route, current, '.'));
    EXPECT_EQ(fields, (QueryFields{"50", "10", "10"}));
    EXPECT_EQ(current, 0);

    fields = {"old", "old", "old"};
    current = -1;
    EXPECT_TRUE(interaction::ShowMarker(markers, "1", fields, route, current, '.'));
    EXPECT_EQ(fields, (QueryFields{"old", "500", "3"}));  // no section there
    EXPECT_EQ(current, -1);

    fields = {"old", "old", "old"};
    EXPECT_FALSE(interaction::ShowMarker(markers, "2", fields, route, current, '.'));
    EXPECT_EQ(fields, (QueryFields{"old", "old", "old"}));
}

TEST(ValueLabels, BothKeyRulesGiveTheTableKeys) {
    const char* keys[] = {"ti", "t0", "t1", "t2", "t3", "tf", "s0", "s1", "s2", "s3"};
    ASSERT_EQ(interaction::kValueLabels.size(), std::size(keys));
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const auto& label = interaction::kValueLabels[i];
        EXPECT_EQ(interaction::KeyOfCaption(label.Caption), keys[i]) << label.CaptionLabel;
        EXPECT_EQ(interaction::KeyOfValueLabel(label.ValueLabel), keys[i]) << label.ValueLabel;
    }
    EXPECT_EQ(interaction::KeyOfCaption("T"), "t");
    EXPECT_EQ(interaction::KeyOfValueLabel("S"), "s");
}

class SectionValueTest : public ::testing::Test {
protected:
    // Three sections of 1000 m, the first with an end stop of 10 s; the route
    // starts at chainage 1000.
    SectionValueTest() : route(ComputedRoute({{1000, 20, -1, -1, 1, -1, 0, 10}, {1000, 20}, {1000, 20, -1, -1, 1, -1, 0, 5}})) {
        route.InitialChainage = 1000;
    }
    bool Click(const std::string& section, const std::string& key) {
        return interaction::QuerySectionValue(section, key, fields, route, current, '.');
    }
    Ttratte route;
    QueryFields fields{"old", "old", "old"};
    int32_t current = -1;
};

TEST_F(SectionValueTest, TfOfT2QueriesThatTime) {
    ASSERT_TRUE(Click("T2", "tf"));
    EXPECT_EQ(fields.Time, numtext::FormatGeneral(route[2].Tf, 15, '.'));
    EXPECT_EQ(fields.Distance, numtext::FormatGeneral(route[2].S3, 15, '.'));
    EXPECT_EQ(current, 2);
}

TEST_F(SectionValueTest, TiOfALaterSectionShowsThePreviousEnd) {
    ASSERT_EQ(route[1].Ti, route[0].Tf);
    ASSERT_TRUE(Click("T1", "ti"));
    EXPECT_EQ(current, 0);
    EXPECT_EQ(fields.Distance, numtext::FormatGeneral(route[0].S3, 15, '.'));
}

TEST_F(SectionValueTest, DistancesWithoutTheChainage) {
    ASSERT_TRUE(Click("T0", "s0"));
    EXPECT_EQ(fields.Distance, "0");
    EXPECT_EQ(fields.Time, "0");
    EXPECT_EQ(current, 0);
    ASSERT_TRUE(Click("T1", "s2"));
    EXPECT_EQ(fields.Distance, numtext::FormatGeneral(route[1].S2, 15, '.'));
    EXPECT_EQ(current, 1);
}

TEST_F(SectionValueTest, CaptionAndValueLabelAgree) {
    QueryFields byCaption = fields, byValue = fields;
    int32_t c1 = -1, c2 = -1;
    interaction::QuerySectionValue("T1", interaction::KeyOfCaption("Ti ="), byCaption, route, c1, '.');
    interaction::QuerySectionValue("T1", interaction::KeyOfValueLabel("LabelTi"), byValue, route, c2, '.');
    EXPECT_EQ(byCaption, byValue);
    EXPECT_EQ(c1, c2);
}

TEST_F(SectionValueTest, NothingWithoutASectionOrWithAnotherKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "t0"}, {"T3", "t0"}, {"T01", "t0"}, {"T00", "t0"}, {"T", "t0"}, {"T-1", "t0"}, {"T+1", "t0"},
        {"T 1", "t0"}, {"T2147483648", "t0"}, {"t1", "t0"}, {"T1", "xx"}, {"T1", "S0"}, {"T1", ""},
    };
    for (const auto& [section, key] : cases) {
        EXPECT_FALSE(Click(section, key)) << section << " " << key;
        EXPECT_EQ(fields, (QueryFields{"old", "old", "old"}));
        EXPECT_EQ(current, -1);
    }
}

TEST(ValueLabels, QueryTimeWritesTheEditEvenWhenNothingIsFound) {
    const Ttratte route = ComputedRoute({{1000, 20}});
    QueryFields fields{"old", "old", "old"};
    int32_t current = -1;
    EXPECT_FALSE(interaction::QueryTime(99, fields, route, current, '.'));
    EXPECT_EQ(fields, (QueryFields{"old", "99", "old"}));
    EXPECT_TRUE(interaction::QueryDistance(100, fields, route, current, '.'));
    EXPECT_EQ(fields.Distance, "100");
    EXPECT_EQ(fields.Time, numtext::FormatGeneral(sqrtl(200.0L), 15, '.'));
}

}  // namespace
}  // namespace vantrel::test
