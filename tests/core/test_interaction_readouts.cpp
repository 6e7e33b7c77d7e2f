// The section readouts, the marker loaded into the query bar, and the
// clickable value labels.

#include <gtest/gtest.h>

#include "tests/core/RunTestSupport.h"

#include <map>

#include "TestSupport.h"
#include "common/Errors.h"
#include "interaction/Readouts.h"
#include "interaction/ValueLabels.h"
#include "numtext/NumberText.h"

namespace vantrel::test {
namespace {

using interaction::QueryFields;
using F = interaction::ReadoutField;

// The map loses the order and would merge repeated fields, so tests that care about either look at
// the vector. Reading an absent field with [] gives an empty text, which then fails the comparison
// instead of throwing.
std::map<F, std::string> AsMap(const std::vector<interaction::Readout>& readouts) {
    std::map<F, std::string> m;
    for (const auto& r : readouts) m[r.Field] = r.Text;
    return m;
}

TEST(Readouts, EveryLabelInOrderAndFormat) {
    // Section 1: 1000/3 m at 20 m/s after a first section of 1000 m; the
    // route starts at chainage 1000.5.
    Ttratte route = ComputedRoute({{1000, 20}, {1000.0L / 3, 20, -1, -1, 1, -1, 0, 0, 150, 2.5L}});
    // Set after the route is computed: the chainage shifts only the chainage readouts, while S0 to
    // S3 keep counting from the start of the route.
    route.InitialChainage = 1000.5L;
    const auto readouts = interaction::SectionReadouts(route, 1, "T1", ',');
    // The sequence is part of the result, so a readout added or moved in SectionReadouts needs the
    // same change here.
    const std::vector<F> order = {
        F::Name, F::Length, F::Acceleration, F::Deceleration, F::Vinit, F::Vlimit,
        F::Vexit, F::Vmax, F::InitStopTime, F::EndStopTime, F::Visibility, F::ReactionTime,
        F::Ti, F::T0, F::T1, F::T2, F::T3, F::Tf, F::S0, F::S1, F::S2, F::S3,
        F::ChainageS0, F::ChainageS1, F::ChainageS2, F::ChainageS3, F::Ds1, F::Ds2, F::Ds3, F::Ts1, F::Ts2,
        F::Ts3};
    // An assert, since the loop indexes both lists by the same position.
    ASSERT_EQ(readouts.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(readouts[i].Field, order[i]);

    const Ttratta& s = route[1];
    auto fixed2 = [](long double v) { return numtext::FormatFixed(v, 2, ','); };
    auto m = AsMap(readouts);
    EXPECT_EQ(m[F::Name], "T1");
    // The length is the one number here written with 18 significant digits; the visibility has one
    // decimal and the others checked have two.
    EXPECT_EQ(m[F::Length], "333,333333333333333");  // 18 digits
    EXPECT_EQ(m[F::Acceleration], "1,00");
    EXPECT_EQ(m[F::Deceleration], "-1,00");
    EXPECT_EQ(m[F::Vlimit], fixed2(s.Vlimit));
    EXPECT_EQ(m[F::InitStopTime], "0,00");
    EXPECT_EQ(m[F::Visibility], "150,0");
    EXPECT_EQ(m[F::ReactionTime], "2,50");
    EXPECT_EQ(m[F::Vinit], fixed2(s.Vinit));
    EXPECT_EQ(m[F::Vmax], fixed2(s.Vmax));
    EXPECT_EQ(m[F::Ti], fixed2(s.Ti));
    EXPECT_EQ(m[F::S0], "1000,00");
    // S0 of the second section is 1000, and the start chainage 1000.5 is added to it: 2000,50.
    EXPECT_EQ(m[F::ChainageS0], "2000,50");
    EXPECT_EQ(m[F::ChainageS3], fixed2(1000.5L + s.S3));
    // The Ds and Ts readouts are differences between neighbouring points, with the unit attached
    // without a space.
    EXPECT_EQ(m[F::Ds1], fixed2(s.S1 - s.S0) + "m");
    EXPECT_EQ(m[F::Ds3], fixed2(s.S3 - s.S2) + "m");
    EXPECT_EQ(m[F::Ts2], fixed2(s.T2 - s.T1) + "s");
    EXPECT_EQ(m[F::T3], fixed2(s.T3));
}

TEST(Readouts, WholeNumbersOfTheWorkedSection) {
    const Ttratte route = ComputedRoute({{1000, 20}});
    auto m = AsMap(interaction::SectionReadouts(route, 0, "T0", '.'));
    // Worked from the phases: Ds2 = 800 - 200 = 600 m and Ts2 = 50 - 20 = 30 s. Without an end
    // stop Tf equals T3. A visibility that was not given is still shown, as -1.0.
    const std::map<F, std::string> expected = {
        {F::Length, "1000"}, {F::T1, "20.00"},     {F::T2, "50.00"},     {F::T3, "70.00"},
        {F::Tf, "70.00"},    {F::S1, "200.00"},    {F::S2, "800.00"},    {F::S3, "1000.00"},
        {F::Ds1, "200.00m"}, {F::Ds2, "600.00m"},  {F::Ds3, "200.00m"},  {F::Ts1, "20.00s"},
        {F::Ts2, "30.00s"},  {F::Ts3, "20.00s"},   {F::Visibility, "-1.0"}, {F::Vexit, "0.00"},
    };
    for (const auto& [field, text] : expected) EXPECT_EQ(m[field], text) << static_cast<int>(field);
}

// With km/h chosen the four speeds are converted and carry their unit; every
// other readout is as in m/s, and m/s chosen gives the plain readouts.
TEST(Readouts, SpeedsInTheChosenUnit) {
    const Ttratte route = ComputedRoute({{1000, 20}, {1000.0L / 3, 25, -1, 12.5L}});
    const auto plain = AsMap(interaction::SectionReadouts(route, 1, "T1", ','));
    // Metres per second is also what the call without a unit uses, so both must give identical
    // texts.
    EXPECT_EQ(AsMap(interaction::SectionReadouts(route, 1, "T1", ',', SpeedUnit::MetresPerSecond)), plain);
    auto kmh = AsMap(interaction::SectionReadouts(route, 1, "T1", ',', SpeedUnit::KilometresPerHour));
    const Ttratta& s = route[1];
    const auto inKmh = [](long double v) { return numtext::FormatFixed(v * 3.6L, 2, ',') + " km/h"; };
    // 25 m/s * 3.6 = 90 km/h. Unlike the metre and second units, this one follows after a space.
    EXPECT_EQ(kmh[F::Vlimit], "90,00 km/h");
    EXPECT_EQ(kmh[F::Vinit], inKmh(s.Vinit));
    EXPECT_EQ(kmh[F::Vexit], inKmh(s.Vexit));
    EXPECT_EQ(kmh[F::Vmax], inKmh(s.Vmax));
    // The four speeds have been checked above and are taken out of the map, so the loop after this
    // one can demand that what remains equals the plain readouts.
    for (F speed : {F::Vinit, F::Vlimit, F::Vexit, F::Vmax}) {
        kmh.erase(speed);
        EXPECT_NE(plain.at(speed), "") << static_cast<int>(speed);
    }
    for (const auto& [field, text] : kmh) EXPECT_EQ(text, plain.at(field)) << static_cast<int>(field);
    // The copy of a section gives the same as the route's section.
    EXPECT_EQ(AsMap(interaction::SectionReadouts(s, route.InitialChainage, "T1", ',', SpeedUnit::KilometresPerHour)),
              AsMap(interaction::SectionReadouts(route, 1, "T1", ',', SpeedUnit::KilometresPerHour)));
}

// The index 1 is the first one past a single section, -1 lies before it, and an empty route has no
// valid index at all. Each must throw, where a click on a value label for a section that does not
// exist simply does nothing.
TEST(Readouts, ABandThatTheRouteNoLongerHasIsAListError) {
    const Ttratte route = ComputedRoute({{1000, 20}});
    EXPECT_THROW(interaction::SectionReadouts(route, 1, "T1", '.'), ListIndexError);
    EXPECT_THROW(interaction::SectionReadouts(route, -1, "T", '.'), ListIndexError);
    EXPECT_THROW(interaction::SectionReadouts(Ttratte{}, 0, "T0", '.'), ListIndexError);
}

TEST(Readouts, BandNames) {
    // A valid name is T followed by digits only. 2147483647 is the largest 32-bit index; one more
    // would overflow and gives -1, the same answer as for a malformed name.
    const std::pair<const char*, int> cases[] = {
        {"T0", 0}, {"T12", 12}, {"T2147483647", 2147483647}, {"T2147483648", -1}, {"T", -1},
        {"T1a", -1}, {"X5", -1}, {"", -1}, {"T-1", -1},
    };
    for (const auto& [name, index] : cases) EXPECT_EQ(interaction::SectionIndexOfBand(name), index) << name;
}

TEST(ShowMarker, LoadsTheMarkerAndRunsTheTimeQuery) {
    const Ttratte route = ComputedRoute({{1000, 20}});
    interaction::Tmarkers markers;
    // The second argument ends up in the time field and the third in the speed field.
    markers.AddMarker("0", 10, 10, 0);
    markers.AddMarker("1", 500, 3, 0);  // after the run

    QueryFields fields{"old", "old", "old"};
    int32_t current = -1;
    // What the window selects afterwards: the section the time query found.
    auto show = [&](const char* name, int32_t& selection) {
        // Whether the query ran and whether it found a section are kept apart: the first is
        // returned, the second shows only in the selection.
        const interaction::QueryAnswer answer = interaction::ShowMarker(markers, name, fields, RouteRun(route), '.');
        if (answer.Hit) selection = answer.Hit->Section;
        return answer.Ran;
    };
    EXPECT_TRUE(show("0", current));
    // The distance comes from the time query: 10 * 10 / 2 = 50 m after 10 s.
    EXPECT_EQ(fields, (QueryFields{"50", "10", "10"}));
    EXPECT_EQ(current, 0);

    fields = {"old", "old", "old"};
    current = -1;
    // The marker's time 500 is past the end at 70 s. The query still ran, and the marker's time
    // and speed stay loaded, but no distance is written.
    EXPECT_TRUE(show("1", current));
    EXPECT_EQ(fields, (QueryFields{"old", "500", "3"}));  // no section there
    EXPECT_EQ(current, -1);

    fields = {"old", "old", "old"};
    // No marker has this name, so nothing is loaded and no query runs.
    EXPECT_FALSE(show("2", current));
    EXPECT_EQ(fields, (QueryFields{"old", "old", "old"}));
}

// A caption's key (its first two characters) and its value's key agree,
// and the values are the readouts of the "Time" and "Distance" boxes.
TEST(ValueLabels, BothKeyRulesGiveTheTableKeys) {
    const char* keys[] = {"ti", "t0", "t1", "t2", "t3", "tf", "s0", "s1", "s2", "s3"};
    // The s labels show chainages, although a click on them queries the distance along the route.
    const F fields[] = {F::Ti, F::T0, F::T1, F::T2, F::T3, F::Tf, F::ChainageS0, F::ChainageS1, F::ChainageS2, F::ChainageS3};
    // Both arrays are read by the table's index, so a label added to the table must be added to
    // them too.
    ASSERT_EQ(interaction::kValueLabels.size(), std::size(keys));
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const auto& label = interaction::kValueLabels[i];
        EXPECT_EQ(interaction::KeyOfCaption(label.Caption), keys[i]) << label.Caption;
        EXPECT_EQ(std::string(label.Key), keys[i]) << label.Caption;
        EXPECT_EQ(label.Field, fields[i]) << label.Caption;
    }
    // A caption shorter than two characters gives a shorter key and must not be read past its end.
    EXPECT_EQ(interaction::KeyOfCaption("T"), "t");
}

// Each test gets a fresh route, placeholder fields and no selection. Within one test the fields
// and the selection carry over from click to click.
class SectionValueTest : public ::testing::Test {
protected:
    // Three sections of 1000 m, the first with an end stop of 10 s; the route
    // starts at chainage 1000.
    SectionValueTest() : route(ComputedRoute({{1000, 20, -1, -1, 1, -1, 0, 10}, {1000, 20}, {1000, 20, -1, -1, 1, -1, 0, 5}})) {
        // The offset equals one section length, so a query that wrongly included the chainage
        // would ask for a point one whole section further on.
        route.InitialChainage = 1000;
    }
    // What the window selects afterwards: the section the query found.
    static bool Apply(const interaction::QueryAnswer& answer, int32_t& selection) {
        if (answer.Hit) selection = answer.Hit->Section;
        return answer.Ran;
    }
    // Runs the lookup by name and key on the fixture's own fields and returns whether a query ran,
    // not whether it found a section.
    bool Click(const std::string& section, const std::string& key) {
        return Apply(interaction::QuerySectionValue(section, key, fields, RouteRun(route), '.'), current);
    }
    Ttratte route;
    QueryFields fields{"old", "old", "old"};
    int32_t current = -1;
};

// The last section ends with a 5 s stop, so its Tf is the very end of the run. That moment must
// still be found, and the distance there is S3 because nothing moves during the stop.
TEST_F(SectionValueTest, TfOfT2QueriesThatTime) {
    ASSERT_TRUE(Click("T2", "tf"));
    EXPECT_EQ(fields.Time, numtext::FormatGeneral(route[2].Tf, 15, '.'));
    EXPECT_EQ(fields.Distance, numtext::FormatGeneral(route[2].S3, 15, '.'));
    EXPECT_EQ(current, 2);
}

TEST_F(SectionValueTest, TiOfALaterSectionShowsThePreviousEnd) {
    // Guards the premise: the clicked Ti is the same moment as the end of section 0, and a shared
    // moment belongs to the earlier section. This is why the click on T1 selects 0.
    ASSERT_EQ(route[1].Ti, route[0].Tf);
    ASSERT_TRUE(Click("T1", "ti"));
    EXPECT_EQ(current, 0);
    EXPECT_EQ(fields.Distance, numtext::FormatGeneral(route[0].S3, 15, '.'));
}

TEST_F(SectionValueTest, DistancesWithoutTheChainage) {
    ASSERT_TRUE(Click("T0", "s0"));
    // With the chainage added this would be 1000, the boundary to the next section.
    EXPECT_EQ(fields.Distance, "0");
    EXPECT_EQ(fields.Time, "0");
    EXPECT_EQ(current, 0);
    ASSERT_TRUE(Click("T1", "s2"));
    // S2 lies inside section 1, not on a boundary, so the clicked section itself is selected.
    EXPECT_EQ(fields.Distance, numtext::FormatGeneral(route[1].S2, 15, '.'));
    EXPECT_EQ(current, 1);
}

TEST_F(SectionValueTest, CaptionAndValueLabelAgree) {
    QueryFields byCaption = fields, byValue = fields;
    int32_t c1 = -1, c2 = -1;
    Apply(interaction::QuerySectionValue("T1", interaction::KeyOfCaption("Ti ="), byCaption, RouteRun(route), '.'), c1);
    // Entry 0 of the table is the Ti label. Both calls have their own copy of the fields, so
    // neither result can leak into the other.
    Apply(interaction::QuerySectionValue("T1", interaction::kValueLabels[0].Key, byValue, RouteRun(route), '.'), c2);
    EXPECT_EQ(byCaption, byValue);
    EXPECT_EQ(c1, c2);
}

// Each label queries its own value of the section it is given by index: a
// time into the time field, a distance along the route (no chainage) into
// the distance field, as the section's name and the label's key do.
TEST_F(SectionValueTest, EveryLabelQueriesItsValueOfTheSectionByIndex) {
    // The member pointers follow the order of kValueLabels, times first and then distances; the
    // loop depends on that when it treats an index below 6 as a time.
    long double Ttratta::*const members[] = {&Ttratta::Ti, &Ttratta::T0, &Ttratta::T1, &Ttratta::T2, &Ttratta::T3,
                                             &Ttratta::Tf, &Ttratta::S0, &Ttratta::S1, &Ttratta::S2, &Ttratta::S3};
    ASSERT_EQ(std::size(members), interaction::kValueLabels.size());
    for (int section = 0; section < route.Count(); ++section) {
        for (std::size_t i = 0; i < std::size(members); ++i) {
            const interaction::ValueLabel& label = interaction::kValueLabels[i];
            SCOPED_TRACE(std::string(label.Caption) + " of T" + std::to_string(section));
            const long double value = route[section].*members[i];
            const bool time = i < 6;
            EXPECT_EQ(interaction::IsTimeValue(label.Value), time);
            EXPECT_EQ(interaction::ValueOf(route[section], label.Value), value);

            QueryFields typed{"old", "old", "old"};
            int32_t typedSelection = -1;
            ASSERT_TRUE(Apply(interaction::QuerySectionValue(section, label.Value, typed, RouteRun(route), '.'), typedSelection));
            // The queried field must hold the plain edit text of the value, so the user could
            // press ENTER on it and ask the same question again.
            EXPECT_EQ(time ? typed.Time : typed.Distance, interaction::QueryEditText(value, '.'));
            // The section that holds the point: the section itself, or the
            // one before when the point is the boundary they share.
            EXPECT_TRUE(typedSelection == section || typedSelection == section - 1) << typedSelection;

            QueryFields named{"old", "old", "old"};
            int32_t namedSelection = -1;
            ASSERT_TRUE(Apply(interaction::QuerySectionValue("T" + std::to_string(section), label.Key, named, RouteRun(route),
                                                             '.'),
                              namedSelection));
            // The overload taking a name and a key must agree with the one taking an index and a
            // value, both in the fields and in the selection.
            EXPECT_EQ(named, typed);
            EXPECT_EQ(namedSelection, typedSelection);
        }
    }
    // A section the route does not have: nothing.
    for (int section : {-1, 3}) {
        QueryFields untouched{"old", "old", "old"};
        int32_t selection = -1;
        EXPECT_FALSE(Apply(interaction::QuerySectionValue(section, interaction::SectionValue::T0, untouched, RouteRun(route), '.'),
                           selection));
        EXPECT_EQ(untouched, (QueryFields{"old", "old", "old"}));
        EXPECT_EQ(selection, -1);
    }
}

TEST_F(SectionValueTest, NothingWithoutASectionOrWithAnotherKey) {
    // The section name must be exact: no leading zero, sign, space or lower-case t, an index that
    // fits 32 bits, and a section the route has, which rules out T3. The keys are lower case, so
    // S0 is refused although s0 is valid.
    const std::pair<const char*, const char*> cases[] = {
        {"", "t0"}, {"T3", "t0"}, {"T01", "t0"}, {"T00", "t0"}, {"T", "t0"}, {"T-1", "t0"}, {"T+1", "t0"},
        {"T 1", "t0"}, {"T2147483648", "t0"}, {"t1", "t0"}, {"T1", "xx"}, {"T1", "S0"}, {"T1", ""},
    };
    for (const auto& [section, key] : cases) {
        EXPECT_FALSE(Click(section, key)) << section << " " << key;
        // Compared after each click, because the fixture's fields carry over and a single wrong
        // write should be reported with the case that caused it.
        EXPECT_EQ(fields, (QueryFields{"old", "old", "old"}));
        EXPECT_EQ(current, -1);
    }
}

TEST(ValueLabels, QueryTimeWritesTheEditEvenWhenNothingIsFound) {
    const Ttratte route = ComputedRoute({{1000, 20}});
    QueryFields fields{"old", "old", "old"};
    // 99 s is past the end at 70 s. The false result means that no section was found, not that the
    // fields are untouched: the time edit already holds the new value.
    EXPECT_FALSE(interaction::QueryTime(99, fields, RouteRun(route), '.'));
    EXPECT_EQ(fields, (QueryFields{"old", "99", "old"}));
    EXPECT_TRUE(interaction::QueryDistance(100, fields, RouteRun(route), '.'));
    EXPECT_EQ(fields.Distance, "100");
    // From rest at 1 m/s², 100 m take sqrt(2 * 100) = 14.142135623731 s, which also replaces the
    // 99 left by the query before.
    EXPECT_EQ(fields.Time, numtext::FormatGeneral(sqrtl(200.0L), 15, '.'));
}

}  // namespace
}  // namespace vantrel::test
