// The section break: the new table, the checks before it, and the run on
// the split table.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "common/Errors.h"
#include "inputs/SectionBreak.h"
#include "interaction/BreakRequest.h"
#include "interaction/PointQueries.h"
#include "numtext/Convert.h"
#include "numtext/NumberText.h"
#include "tests/core/RunTestSupport.h"

namespace vantrel::test {
namespace {

using interaction::QueryFields;

// Cells: Length, Acceleration, Deceleration, Vinit, Vlimit, Vexit,
// InitStopTime, EndStopTime, Visibility, Reaction time.
std::vector<TableRow> FiveRows() {
    // The section starts add up from the lengths: 0, 1000, 1800, 3800 and 4700 m, ending at 5200
    // m. T2 carries both stop times and its own accelerations, so a value copied to the wrong half
    // shows.
    return {
        Row("T0", {"1000", "1", "-1", "-1", "20", "-1", "0", "0", "-1", "0"}),
        Row("T1", {"800", "1", "-1", "-1", "15", "-1", "0", "0", "-1", "0"}),
        Row("T2", {"2000", "0.8", "-0.6", "-1", "25", "-1", "12", "30", "-1", "1.5"}),
        Row("T3", {"900", "1", "-1", "-1", "20", "-1", "0", "0", "-1", "0"}),
        Row("T4", {"500", "1", "-1", "-1", "10", "0", "0", "0", "-1", "0"}),
    };
}

std::vector<std::string> Cells(const TableRows& rows, std::size_t i) { return rows[i].Cells.ToVector(); }

TEST(SplitRow, BreakingT2OfFiveRowsGivesSix) {
    const TableRows rows(FiveRows());
    // s = 2700, v = 12.5 in a section running from S0 = 1800 to S3 = 3800.
    const TableRows out = SplitRow(rows, 2, 2700, 12.5L, 1800, 3800, '.');
    ASSERT_EQ(out.size(), 6u);
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].Name, "T" + std::to_string(i));
    EXPECT_EQ(Cells(out, 0), FiveRows()[0].Cells);
    EXPECT_EQ(Cells(out, 1), FiveRows()[1].Cells);
    // First part: 2700 - 1800 = 900 m. Its Vexit takes the split speed 12.5 and its end stop
    // becomes 0, while the initial stop of 12 s stays; the limit and the reaction time are copied.
    EXPECT_EQ(Cells(out, 2), (std::vector<std::string>{"900", "0.8", "-0.6", "-1", "25", "12.5", "12", "0", "-1", "1.5"}));
    // Second part: 3800 - 2700 = 1100 m. Vinit takes 12.5, so both halves meet at one speed; the
    // initial stop becomes 0, and the old Vexit of -1 and the end stop of 30 s move here.
    EXPECT_EQ(Cells(out, 3), (std::vector<std::string>{"1100", "0.8", "-0.6", "12.5", "25", "-1", "0", "30", "-1", "1.5"}));
    EXPECT_EQ(Cells(out, 4), FiveRows()[3].Cells);  // the former T3 is T4
    EXPECT_EQ(Cells(out, 5), FiveRows()[4].Cells);
}

TEST(SplitRow, FirstAndLastRowsAndTheSeparator) {
    const TableRows rows(FiveRows());
    const TableRows first = SplitRow(rows, 0, 250.25L, 7.5L, 0, 1000, ',');
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(Cells(first, 0)[0], "250,25");
    EXPECT_EQ(Cells(first, 0)[5], "7,5");
    EXPECT_EQ(Cells(first, 1)[0], "749,75");
    EXPECT_EQ(Cells(first, 1)[3], "7,5");
    EXPECT_EQ(first[1].Name, "T1");
    EXPECT_EQ(Cells(first, 2), FiveRows()[1].Cells);

    // Only the distances from the bounds passed in count: 5200 - 5200 = 0 and 5700 - 5200 = 500,
    // the whole length of T4.
    const TableRows last = SplitRow(rows, 4, 5200, 0, 5200, 5700, '.');
    ASSERT_EQ(last.size(), 6u);
    EXPECT_EQ(Cells(last, 4)[0], "0");  // a time in the initial stop: a first part of length 0
    EXPECT_EQ(Cells(last, 5)[0], "500");
    EXPECT_EQ(Cells(last, 5)[5], "0");  // the exit speed as it was
    EXPECT_EQ(last[5].Name, "T5");
}

TEST(SplitRow, CellsBeyondTheTenStayWithTheFirstPart) {
    std::vector<TableRow> rows = FiveRows();
    rows[1].Cells.push_back("extra");
    const TableRows out = SplitRow(TableRows(rows), 1, 1500, 10, 1000, 1800, '.');
    EXPECT_EQ(Cells(out, 1).size(), 11u);
    EXPECT_EQ(Cells(out, 2).size(), 10u);
}

TEST(SplitRow, NoSuchRowOrTooFewCells) {
    const TableRows rows(FiveRows());
    EXPECT_THROW(SplitRow(rows, 5, 0, 0, 0, 0, '.'), ListIndexError);
    EXPECT_THROW(SplitRow(rows, -1, 0, 0, 0, 0, '.'), ListIndexError);
    std::vector<TableRow> shortRow = FiveRows();
    shortRow[2].Cells.resize(9);
    EXPECT_THROW(SplitRow(TableRows(shortRow), 2, 0, 0, 0, 0, '.'), ListIndexError);
}

TEST(TableFingerprint, AnyEditChangesIt) {
    const std::uint64_t base = TableFingerprint(TableRows(FiveRows()));
    EXPECT_EQ(TableFingerprint(TableRows(FiveRows())), base);
    std::vector<std::vector<TableRow>> edits;
    auto edit = [&](auto change) {
        std::vector<TableRow> rows = FiveRows();
        change(rows);
        edits.push_back(rows);
    };
    edit([](auto& r) { r[2].Cells[4] = "26"; });
    edit([](auto& r) { r[4].Cells[9] = "0.0"; });
    edit([](auto& r) { r[0].Name = "T9"; });
    edit([](auto& r) { r.pop_back(); });
    edit([](auto& r) { std::swap(r[0], r[1]); });
    // An empty cell adds no characters, so the fingerprint has to take in the number of cells too.
    edit([](auto& r) { r[1].Cells.push_back(""); });
    // Text moved across a cell boundary.
    edit([](auto& r) {
        // The cells 900 and 1 become 90 and 01: joined they read 9001 both ways, so only the
        // boundary between them tells the tables apart.
        r[3].Cells[0] = "90";
        r[3].Cells[1] = "01";
    });
    for (std::size_t i = 0; i < edits.size(); ++i)
        EXPECT_NE(TableFingerprint(TableRows(edits[i])), base) << "edit " << i;
    EXPECT_NE(TableFingerprint(TableRows()), base);
}

TEST(BreakQuestion, AsksOnlyWithNumbersAndACurrentSection) {
    struct Case {
        QueryFields fields;
        int current;
        const char* question;  // "" for none
    };
    // Section 0 is a real section and -1 means none is current. Each field has to hold a number,
    // even the ones the question does not show: a v or an empty text gives no question.
    const Case cases[] = {
        {{"100", "10", "5"}, 2, "Do you want to break T2?"},
        {{"100", "10", "5"}, 0, "Do you want to break T0?"},
        {{"100", "10", "5"}, -1, ""},
        {{"", "10", "5"}, 2, ""},
        {{"100", "", "5"}, 2, ""},
        {{"100", "10", "v"}, 2, ""},
    };
    for (const Case& c : cases) {
        const auto q = interaction::BreakQuestion(c.fields, c.current, '.');
        EXPECT_EQ(q.value_or(""), c.question);
    }
}

// Each test gets its own fixture object from gtest, so a test that builds again leaves the others'
// run alone. The run and rows agree at the start of a test, which PlanBreak requires before it
// looks at the time.
class BreakRunTest : public ::testing::Test {
protected:
    BreakRunTest() : rows(FiveRows()) { Build(rows); }
    // ASSERT_TRUE returns from the function it is in, in a way a constructor does not allow, so
    // the build sits in a void helper.
    void Build(const TableRows& table) {
        RecordingSink sink;
        run.BuildRoute(table, '.', sink);
        ASSERT_TRUE(sink.messages.empty());
    }
    // A time in the middle of section i's run.
    long double MidTime(int i) const { return (run.Route[i].T0 + run.Route[i].T3) / 2; }
    StepRun run;
    TableRows rows;
};

// A typed distance (the distance field, and the time its query wrote) is
// split at exactly that distance: T2 runs from 1,800 m (1,000 + 800) over
// its 2,000 m.  The time of the query alone would split it at the distance
// of that 15-digit time, a little off.
TEST_F(BreakRunTest, ATypedDistanceSplitsAtExactlyThatDistance) {
    struct Case {
        const char* distance;
        const char* first;
        const char* second;
    };
    // In T2's acceleration, at its constant speed, in its braking.
    const Case cases[] = {{"1850", "50", "1950"}, {"2700", "900", "1100"}, {"3790.5", "1990.5", "9.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        QueryFields fields{c.distance, "", ""};
        // The query fills in Time and Speed; TypedDistance needs that Time to recognise the
        // distance as the one queried.
        const std::optional<interaction::QueryHit> hit = interaction::ShowByDistance(fields, run, '.');
        ASSERT_TRUE(hit.has_value());
        ASSERT_EQ(hit->Section, 2);
        const std::optional<long double> typed = interaction::TypedDistance(fields, run, '.');
        ASSERT_TRUE(typed.has_value());
        EXPECT_EQ(*typed, std::stold(c.distance));
        // This is the time as text and back, rounded to the digits of the field. Passing typed as
        // well makes the plan split at the distance rather than at this time.
        const long double t = StrToFloat(fields.Time, '.');
        const interaction::BreakPlan plan = interaction::PlanBreak(run, rows, 2, t, '.', typed);
        ASSERT_TRUE(plan.Accepted()) << plan.Message;
        EXPECT_EQ(plan.Rows[2].Cells[0], c.first);
        EXPECT_EQ(plan.Rows[3].Cells[0], c.second);
        // Both parts meet at the speed the distance query shows.
        EXPECT_EQ(plan.Rows[2].Cells[5], fields.Speed);
        EXPECT_EQ(plan.Rows[3].Cells[3], fields.Speed);
    }
}

TEST_F(BreakRunTest, OnlyADistanceQueryIsATypedDistance) {
    QueryFields fields{"2700", "", ""};
    ASSERT_TRUE(interaction::ShowByDistance(fields, run, '.'));
    EXPECT_TRUE(interaction::TypedDistance(fields, run, '.').has_value());
    // A time field changed since, or fields that are not numbers.
    QueryFields edited = fields;
    // One more digit makes the time a different one from what the distance query wrote, so the
    // distance no longer counts as typed.
    edited.Time += "1";
    EXPECT_FALSE(interaction::TypedDistance(edited, run, '.').has_value());
    EXPECT_FALSE(interaction::TypedDistance(QueryFields{"", "", ""}, run, '.').has_value());
    EXPECT_FALSE(interaction::TypedDistance(QueryFields{"99999", "1", ""}, run, '.').has_value());
}

TEST_F(BreakRunTest, SplitsAtTheQueriedPoint) {
    // No typed distance is passed here, so the split point comes from the time alone, and
    // FindByTime gives the expected s and v.
    const long double t = MidTime(2);
    int32_t index = -1, phase = -1;
    long double s = 0, v = 0;
    run.Route.FindByTime(index, phase, t, s, v);
    ASSERT_EQ(index, 2);

    const interaction::BreakPlan plan = interaction::PlanBreak(run, rows, 2, t, '.');
    ASSERT_TRUE(plan.Accepted()) << plan.Message;
    ASSERT_EQ(plan.Rows.size(), 6u);
    const Ttratta& section = run.Route[2];
    long double first = 0, second = 0, exitSpeed = 0, entrySpeed = 0;
    ASSERT_TRUE(numtext::TryParse(plan.Rows[2].Cells[0], '.', first));
    ASSERT_TRUE(numtext::TryParse(plan.Rows[3].Cells[0], '.', second));
    ASSERT_TRUE(numtext::TryParse(plan.Rows[2].Cells[5], '.', exitSpeed));
    ASSERT_TRUE(numtext::TryParse(plan.Rows[3].Cells[3], '.', entrySpeed));
    // The lengths went through cell text, so they are compared with a tolerance; the two speeds
    // are equal exactly, as both cells carry the same one.
    EXPECT_NEAR(static_cast<double>(first + second), static_cast<double>(section.S3 - section.S0), 1e-9);
    EXPECT_NEAR(static_cast<double>(first), static_cast<double>(s - section.S0), 1e-9);
    EXPECT_EQ(exitSpeed, entrySpeed);
    EXPECT_NEAR(static_cast<double>(exitSpeed), static_cast<double>(v), 1e-12);
    EXPECT_EQ(plan.Rows[2].Cells[6], "12");  // the initial stop stays with the first part
    EXPECT_EQ(plan.Rows[2].Cells[7], "0");
    EXPECT_EQ(plan.Rows[3].Cells[6], "0");
    EXPECT_EQ(plan.Rows[3].Cells[7], "30");  // the end stop goes with the second

    // The rerun passes the split point at the same speed and ends as before.
    const long double endBefore = run.Route[4].Tf;
    Build(plan.Rows);
    ASSERT_EQ(run.Route.Count(), 6);
    EXPECT_EQ(run.CurrentSection, -1);
    EXPECT_NEAR(static_cast<double>(run.Route[2].Vexit), static_cast<double>(v), 1e-9);
    EXPECT_NEAR(static_cast<double>(run.Route[3].Vinit), static_cast<double>(v), 1e-9);
    EXPECT_NEAR(static_cast<double>(run.Route[3].S0), static_cast<double>(s), 1e-9);
    EXPECT_NEAR(static_cast<double>(run.Route[5].Tf), static_cast<double>(endBefore), 1e-6);
    EXPECT_TRUE(interaction::TableMatchesRun(run, plan.Rows));
}

TEST_F(BreakRunTest, TimeOutsideTheSectionIsARouteError) {
    struct Case {
        const char* what;
        int section;
        long double time;
    };
    // The route has sections 0 to 4 and the table matches the run, so what fails here is the time
    // or the section number.
    const Case cases[] = {
        {"in another section", 2, MidTime(1)},
        {"beyond the run", 2, run.Route[4].Tf + 1},
        {"before the run", 0, -1},
        {"a section the route does not have", 7, MidTime(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const interaction::BreakPlan plan = interaction::PlanBreak(run, rows, c.section, c.time, '.');
        EXPECT_FALSE(plan.Accepted());
        EXPECT_EQ(plan.Message, "Checking route error!!");
        EXPECT_EQ(plan.Rows.size(), 0u);
    }
}

TEST_F(BreakRunTest, TimesInTheStopsGiveAnEmptyPart) {
    const Ttratta& section = run.Route[2];
    ASSERT_LT(section.Ti, section.T0);  // an initial stop of 12 s
    // One second into the initial stop the train stands at S0, so the first part is S0 - S0 = 0
    // long.
    interaction::BreakPlan plan = interaction::PlanBreak(run, rows, 2, section.Ti + 1, '.');
    ASSERT_TRUE(plan.Accepted());
    EXPECT_EQ(plan.Rows[2].Cells[0], "0");
    // One second before the end of the 30 s end stop it stands at S3, which leaves 0 for the
    // second part.
    plan = interaction::PlanBreak(run, rows, 2, section.Tf - 1, '.');
    ASSERT_TRUE(plan.Accepted());
    EXPECT_EQ(plan.Rows[3].Cells[0], "0");
}

TEST_F(BreakRunTest, RefusedAfterTheTableChanged) {
    std::vector<TableRow> edited = FiveRows();
    // The longer T0 moves the start of section 2 from 1800 to 2000 m, so checking row 2 alone
    // would miss it.
    edited[0].Cells[0] = "1200";  // row 2 unchanged, but section 2 now starts elsewhere
    const interaction::BreakPlan plan = interaction::PlanBreak(run, TableRows(edited), 2, MidTime(2), '.');
    EXPECT_EQ(plan.Message, interaction::kTableChangedMessage);
    EXPECT_FALSE(interaction::TableMatchesRun(run, TableRows(edited)));
    EXPECT_TRUE(interaction::TableMatchesRun(run, rows));
}

TEST_F(BreakRunTest, RefusedAfterABuildThatFailed) {
    std::vector<TableRow> bad = FiveRows();
    bad[3].Cells[4] = "fast";
    RecordingSink sink;
    EXPECT_THROW(run.BuildRoute(TableRows(bad), '.', sink), ConversionError);
    // After a build that threw, the run matches neither the table that failed nor the one built
    // before it. PlanBreak then gives the table message even though time 1 is not in section 1:
    // the table check comes first.
    EXPECT_FALSE(interaction::TableMatchesRun(run, TableRows(bad)));
    EXPECT_FALSE(interaction::TableMatchesRun(run, rows));
    EXPECT_EQ(interaction::PlanBreak(run, TableRows(bad), 1, 1, '.').Message, interaction::kTableChangedMessage);
}

TEST(BreakRun, NoRunYet) {
    const StepRun run;
    // Even an empty table does not match a run that was never built, so having no rows is not
    // taken for agreement.
    EXPECT_FALSE(interaction::TableMatchesRun(run, TableRows()));
    EXPECT_EQ(interaction::PlanBreak(run, TableRows(FiveRows()), 0, 1, '.').Message, interaction::kTableChangedMessage);
}

}  // namespace
}  // namespace vantrel::test
