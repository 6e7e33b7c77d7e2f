// The session the window works on: what a new one holds, which operation
// announces which change (and that an operation leaving a value as it was
// announces nothing), the run that is never null, the kept run, the markers,
// the table's edits and when a finished run fits the view.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "inputs/TableEdits.h"
#include "session/Session.h"
#include "tests/core/TestSupport.h"

namespace vantrel::test {
namespace {

using session::Change;
using session::Session;

// Every change a session announces, in order.
struct Recorder {
    explicit Recorder(Session& s) {
        s.OnChange([this](Change c) { changes.push_back(c); });
    }
    std::vector<Change> changes;
};

// A run of `lengths` sections (20 m/s, 1 m/s²), with a two-point curve when
// `withCurve`: enough for the session, which reads the route and whether
// there is a curve.
std::shared_ptr<const vantrel::Run> MakeRun(const std::vector<long double>& lengths, bool withCurve = true,
                                         bool complete = true) {
    std::vector<SectionSpec> specs;
    for (long double length : lengths) specs.push_back(SectionSpec{length});
    auto route = std::make_shared<vantrel::Run::RoutePart>();
    route->Route = ComputedRoute(specs);
    route->ProfileComplete = complete;
    auto curve = std::make_shared<vantrel::Run::CurvePart>();
    if (withCurve) {
        curve->Time = {0.0L, 10.0L};
        curve->Speed = {0.0L, 10.0L};
        curve->Space = {0.0L, 50.0L};
    }
    return std::make_shared<const vantrel::Run>(std::move(route), std::move(curve),
                                             std::make_shared<const vantrel::Run::SamplePart>());
}

TEST(Session, StartsWithAnEmptyRunAndNothingSelected) {
    const Session s;
    ASSERT_NE(s.SharedRun(), nullptr);
    EXPECT_EQ(&s.Run(), s.SharedRun().get());
    EXPECT_EQ(s.Run().Route.Count(), 0);
    EXPECT_EQ(s.Run().Route.InitialChainage, 0.0L);
    EXPECT_TRUE(s.Run().CurveTime.empty());
    EXPECT_EQ(s.KeptRun(), nullptr);
    EXPECT_FALSE(s.CanKeepRun());
    EXPECT_EQ(s.CurrentSection(), -1);
    EXPECT_EQ(s.Markers().Count(), 0);
    EXPECT_EQ(s.Markers().Selected, -1);
    EXPECT_EQ(s.Table().Count(), 0);
    EXPECT_EQ(s.Appearance().PlotScale, 1.0L);
    EXPECT_EQ(s.Extents().PlotTimeMax, 0.0L);
}

// Each operation, done on a new session, and what it announces; done again
// with the same value, what it announces then.
struct AnnounceCase {
    const char* name;
    std::function<void(Session&)> operation;
    std::vector<Change> first;
    std::vector<Change> again;
};

class SessionAnnounces : public testing::TestWithParam<AnnounceCase> {};

TEST_P(SessionAnnounces, EachChangeOnceAndNothingForTheSameValue) {
    const AnnounceCase& c = GetParam();
    Session s;
    Recorder recorder(s);
    c.operation(s);
    EXPECT_EQ(recorder.changes, c.first);
    recorder.changes.clear();
    c.operation(s);
    EXPECT_EQ(recorder.changes, c.again);
}

ChartSettings ChartWithoutGrid() {
    ChartSettings chart;
    chart.Grid = false;
    return chart;
}

const ColorComponents kRed{1.0f, 0.0f, 0.0f, 1.0f};

INSTANTIATE_TEST_SUITE_P(
    Operations, SessionAnnounces,
    testing::Values(
        AnnounceCase{"Select", [](Session& s) { s.SelectSection(3); }, {Change::Selection}, {}},
        AnnounceCase{"Compressed", [](Session& s) { s.SetCompressed(true); }, {Change::Compressed}, {}},
        AnnounceCase{"Step", [](Session& s) { s.SetStep("2,5"); }, {Change::Step}, {}},
        AnnounceCase{"Typical", [](Session& s) { s.SetTypical({"1", "-1", "100", "2"}); }, {Change::Typical}, {}},
        AnnounceCase{"Chart", [](Session& s) { s.SetChartOptions(ChartWithoutGrid()); }, {Change::Chart}, {}},
        AnnounceCase{"Layout", [](Session& s) { s.SetChartLayout(ChartLayout::OneView); }, {Change::Layout}, {}},
        AnnounceCase{"Regimes", [](Session& s) { s.SetRegimeColours(false); }, {Change::Chart}, {}},
        AnnounceCase{"Title", [](Session& s) { s.SetTitle("Line 1"); }, {Change::Title}, {}},
        AnnounceCase{"Font", [](Session& s) { s.SetFont(plot::FontSlot::Title, FontSettings{"Serif", 1, 0, 9, 0}); },
                     {Change::Fonts}, {}},
        AnnounceCase{"Colors", [](Session& s) { s.SetCurveColors(kRed, kRed); }, {Change::Colors}, {}},
        AnnounceCase{"Extents", [](Session& s) { s.SetExtents(plot::PlotExtents{100.0L, 20.0L}); },
                     {Change::Extents}, {}},
        AnnounceCase{"Markers",
                     [](Session& s) {
                         s.ChangeMarkers([](interaction::Tmarkers& m) {
                             if (m.Count() == 0) m.AddMarker("0", 1.0L, 2.0L, 0.0L);
                         });
                     },
                     {Change::Markers}, {}},
        // Every change of the scale's text draws the plot again.
        AnnounceCase{"Scale", [](Session& s) { s.SetPlotScale(2.0L); }, {Change::Scale}, {Change::Scale}},
        // A new route and a new table are changes, whatever they hold.
        AnnounceCase{"Route", [](Session& s) { s.CreateRoute(); }, {Change::Run}, {Change::Run}},
        AnnounceCase{"Table", [](Session& s) { s.ReplaceTable(TableRows({Row("T0", {"1"})})); }, {Change::Table},
                     {Change::Table}},
        AnnounceCase{"Chainage", [](Session& s) { s.SetInitialChainage(12.5L); }, {Change::Run}, {Change::Run}}),
    [](const testing::TestParamInfo<AnnounceCase>& param) { return std::string(param.param.name); });

TEST(Session, OptionsHoldWhatWasSet) {
    Session s;
    s.SetCompressed(true);
    s.SetStep("0.5");
    s.SetTypical({"2", "-3", "150", "1.5"});
    s.SetChartOptions(ChartWithoutGrid());
    EXPECT_TRUE(s.Options().Compressed);
    EXPECT_EQ(s.Options().Step, "0.5");
    EXPECT_EQ(s.Options().Typical.Acceleration, "2");
    EXPECT_EQ(s.Options().Typical.Deceleration, "-3");
    EXPECT_EQ(s.Options().Typical.Visibility, "150");
    EXPECT_EQ(s.Options().Typical.ReactionTime, "1.5");
    EXPECT_FALSE(s.Options().Chart.Grid);
    EXPECT_TRUE(s.Options().Chart.Limit);
}

TEST(Session, PublishingARunDeselectsAndANullRunIsRefused) {
    Session s;
    s.SelectSection(1);
    Recorder recorder(s);
    const auto run = MakeRun({1000.0L, 500.0L});
    s.PublishRun(run);
    EXPECT_EQ(s.SharedRun(), run);
    EXPECT_EQ(s.CurrentSection(), -1);
    EXPECT_EQ(recorder.changes, (std::vector<Change>{Change::Run, Change::Selection}));

    // Nothing selected: only the run is announced.
    recorder.changes.clear();
    s.PublishRun(MakeRun({300.0L}));
    EXPECT_EQ(recorder.changes, std::vector<Change>{Change::Run});

    const auto shown = s.SharedRun();
    recorder.changes.clear();
    EXPECT_THROW(s.PublishRun(nullptr), std::logic_error);
    EXPECT_EQ(s.SharedRun(), shown);
    EXPECT_TRUE(recorder.changes.empty());
}

TEST(Session, AnotherInitialChainageIsANewRunTheOldOneStaysWithItsHolder) {
    Session s;
    s.PublishRun(MakeRun({1000.0L}));
    const std::shared_ptr<const vantrel::Run> before = s.SharedRun();
    s.SetInitialChainage(250.0L);
    EXPECT_NE(s.SharedRun(), before);
    EXPECT_EQ(s.Run().Route.InitialChainage, 250.0L);
    EXPECT_EQ(before->Route.InitialChainage, 0.0L);
    // The arrays are the same arrays, shared.
    EXPECT_EQ(s.Run().Curve(), before->Curve());
    EXPECT_EQ(s.Run().Route.Count(), 1);
    // A new route starts again at 0.
    s.CreateRoute();
    EXPECT_EQ(s.Run().Route.Count(), 0);
    EXPECT_EQ(s.Run().Route.InitialChainage, 0.0L);
}

struct KeepCase {
    const char* name;
    std::shared_ptr<const vantrel::Run> run;  // null: the empty run of a new session
    bool kept;
};

TEST(Session, OnlyARunWithAResultIsKept) {
    const KeepCase cases[] = {
        {"empty run", nullptr, false},
        {"incomplete profile", MakeRun({1000.0L}, true, false), false},
        {"no curve", MakeRun({1000.0L}, false), false},
        {"no sections", MakeRun({}), false},
        {"complete run", MakeRun({1000.0L}), true},
    };
    for (const KeepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        if (c.run) s.PublishRun(c.run);
        Recorder recorder(s);
        EXPECT_EQ(s.CanKeepRun(), c.kept);
        s.KeepRun();
        EXPECT_EQ(s.KeptRun() != nullptr, c.kept);
        EXPECT_EQ(recorder.changes, c.kept ? std::vector<Change>{Change::Reference} : std::vector<Change>{});
    }
}

TEST(Session, TheKeptRunOutlivesLaterRunsUntilCleared) {
    Session s;
    const auto first = MakeRun({1000.0L});
    s.PublishRun(first);
    s.KeepRun();
    s.PublishRun(MakeRun({2000.0L}));
    EXPECT_EQ(s.KeptRun(), first);
    EXPECT_NE(s.SharedRun(), first);
    Recorder recorder(s);
    s.ClearKeptRun();
    EXPECT_EQ(s.KeptRun(), nullptr);
    s.ClearKeptRun();
    EXPECT_EQ(recorder.changes, std::vector<Change>{Change::Reference});
}

TEST(Session, AFailedChangeOfTheMarkersKeepsWhatItDidAndSaysSo) {
    Session s;
    Recorder recorder(s);
    EXPECT_THROW(s.ChangeMarkers([](interaction::Tmarkers& m) {
        m.AddMarker("0", 5.0L, 10.0L, 0.0L);
        m.Selected = 0;
        throw std::runtime_error("drawing failed");
    }),
                 std::runtime_error);
    ASSERT_EQ(s.Markers().Count(), 1);
    EXPECT_EQ(s.Markers().Selected, 0);
    EXPECT_EQ(recorder.changes, std::vector<Change>{Change::Markers});
    // Selecting another marker is a change; none at all afterwards too.
    s.ChangeMarkers([](interaction::Tmarkers& m) { m.Selected = -1; });
    s.ClearMarkers();
    EXPECT_EQ(s.Markers().Count(), 0);
    EXPECT_EQ(recorder.changes, (std::vector<Change>{Change::Markers, Change::Markers, Change::Markers}));
}

TEST(Session, TheTablesEditsAreDoneAndUndoneOnItsTable) {
    Session s;
    s.ReplaceTable(TableRows({Row("T0", {"100", "1", "-1", "0", "10", "0", "0", "0", "-1", "0"})}));
    const CellTexts cells{"200", "1", "-1", "0", "20", "0", "0", "0", "-1", "0"};
    std::unique_ptr<TableEdit> add = MakeAddEdit(s.Table(), -1, cells);
    ASSERT_NE(add, nullptr);
    Recorder recorder(s);
    s.RedoEdit(*add);
    ASSERT_EQ(s.Table().Count(), 2);
    EXPECT_EQ(s.Table().Row(1).Name, "T1");
    EXPECT_EQ(s.Table().Row(1).Cells[0], "200");
    s.UndoEdit(*add);
    ASSERT_EQ(s.Table().Count(), 1);
    EXPECT_EQ(s.Table().Row(0).Cells[0], "100");
    EXPECT_EQ(recorder.changes, (std::vector<Change>{Change::Table, Change::Table}));
}

// The first run fits the view, and so does one more than 10% longer or
// shorter than the run on screen, or the first after "Load inputs"; never
// with the option off.
TEST(Session, AFinishedRunFitsTheViewWhenItsRouteIsNew) {
    struct Step {
        std::vector<long double> lengths;
        bool loaded;   // "Load inputs" before the run
        bool fits;
    };
    const Step steps[] = {
        {{1000.0L}, false, true},           // the first run
        {{1000.0L}, false, false},          // the same route
        {{1050.0L}, false, false},          // 5% longer
        {{1500.0L}, false, true},           // half as long again
        {{1500.0L}, true, true},            // after "Load inputs"
    };
    Session s;
    for (const Step& step : steps) {
        if (step.loaded) s.InputsLoaded();
        s.PublishRun(MakeRun(step.lengths));
        EXPECT_EQ(s.RunShown(), step.fits) << "length " << static_cast<double>(step.lengths.front());
    }
    ChartSettings off;
    off.FitNewRoute = false;
    s.SetChartOptions(off);
    s.InputsLoaded();
    s.PublishRun(MakeRun({9000.0L}));
    EXPECT_FALSE(s.RunShown());
}

}  // namespace
}  // namespace vantrel::test
