// A run kept as shared parts (Run): each step builds its part with the
// same step functions as StepRun, shares the other parts, and leaves
// a previous part to whoever still holds it.

#include <gtest/gtest.h>

#include <memory>

#include "common/Errors.h"
#include "tests/core/RunTestSupport.h"
#include "run/CsvExport.h"
#include "run/DxfExport.h"
#include "run/LispExport.h"
#include "run/Run.h"
#include "run/RunOutputs.h"
#include "tests/core/ExportTestSupport.h"
#include "tests/core/RunTestSupport.h"
#include "tests/core/TestSupport.h"

namespace vantrel::test {
namespace {

std::vector<std::string> Cells(const std::string& length, const std::string& limit) {
    return {length, "1", "-1", "-1", limit, "-1", "0", "0", "-1", "0"};
}

const TableRows kRows({Row("T0", Cells("1000", "20")), Row("T1", Cells("500", "10"))});

// The three steps, each on a new part; the result shares the other two.
using Result = std::shared_ptr<const vantrel::Run>;
Result Route(const vantrel::Run& previous, const TableRows& rows, RecordingSink& sink) {
    auto part = std::make_shared<vantrel::Run::RoutePart>();
    part->Route.InitialChainage = previous.Route.InitialChainage;
    BuildRouteFromRows(part->Route, part->BuiltFromTable, part->ProfileComplete, rows, '.', sink);
    return std::make_shared<const vantrel::Run>(std::move(part), previous.Curve(), previous.Samples());
}
Result Curve(const Result& previous) {
    auto part = std::make_shared<vantrel::Run::CurvePart>();
    BuildCurveArraysOf(previous->Route, part->Time, part->Speed, part->Space);
    return std::make_shared<const vantrel::Run>(previous->RouteData(), std::move(part), previous->Samples());
}
Result Samples(const Result& previous, const std::string& step, RecordingSink& sink) {
    auto part = std::make_shared<vantrel::Run::SamplePart>();
    if (!BuildSampleTableOf(previous->Route, step, '.', sink, SampleLookup::Sweep, part->Space, part->Speed, part->Time))
        return previous;
    return std::make_shared<const vantrel::Run>(previous->RouteData(), previous->Curve(), std::move(part));
}

StepRun Reference(const TableRows& rows, const std::string& step) {
    RecordingSink sink;
    StepRun run;
    run.BuildRoute(rows, '.', sink);
    run.BuildCurveArrays();
    run.BuildSampleTable(step, '.', sink);
    return run;
}

TEST(RunParts, StartsEmpty) {
    const vantrel::Run empty;
    EXPECT_EQ(empty.Route.Count(), 0);
    EXPECT_EQ(empty.Route.InitialChainage, 0.0L);
    EXPECT_FALSE(empty.BuiltFromTable.has_value());
    EXPECT_TRUE(empty.CurveTime.empty());
    EXPECT_TRUE(empty.SampleSpace.empty());
    EXPECT_FALSE(empty.Complete());
    EXPECT_THROW(vantrel::Run(nullptr, empty.Curve(), empty.Samples()), std::invalid_argument);
}

// The steps give what StepRun gives, and each new result shares the
// parts its step did not build.
TEST(RunParts, StepsShareThePartsTheyDoNotBuild) {
    RecordingSink sink;
    const Result routed = Route(vantrel::Run(), kRows, sink);
    const Result curved = Curve(routed);
    const Result sampledPtr = Samples(curved, "50", sink);
    const vantrel::Run& sampled = *sampledPtr;
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(curved->RouteData(), routed->RouteData());
    EXPECT_EQ(sampled.RouteData(), routed->RouteData());
    EXPECT_EQ(sampled.Curve(), curved->Curve());

    const StepRun reference = Reference(kRows, "50");
    EXPECT_EQ(sampled.Route.Count(), reference.Route.Count());
    EXPECT_EQ(sampled.Route[1].Tf, reference.Route[1].Tf);
    EXPECT_EQ(sampled.BuiltFromTable, reference.BuiltFromTable);
    EXPECT_TRUE(sampled.ProfileComplete);
    EXPECT_EQ(sampled.ProfileComplete, reference.ProfileComplete);
    EXPECT_EQ(sampled.CurveTime, reference.CurveTime);
    EXPECT_EQ(sampled.CurveSpace, reference.CurveSpace);
    EXPECT_EQ(sampled.SampleSpace, reference.SampleSpace);
    EXPECT_EQ(sampled.SampleSpeed, reference.SampleSpeed);
    EXPECT_EQ(sampled.SampleTime, reference.SampleTime);
}

// A new table leaves the previous one as it was to whoever still holds it
// (the memo that shows it), however the new run ends.
TEST(RunParts, ThePreviousTableStaysWithWhoeverHoldsIt) {
    RecordingSink sink;
    Result first = Samples(Curve(Route(vantrel::Run(), kRows, sink)), "10", sink);
    const std::shared_ptr<const vantrel::Run::SamplePart> shown = first->Samples();
    const std::vector<long double> before = shown->Space;

    const TableRows shorter({Row("T0", Cells("300", "20"))});
    first = Samples(Curve(Route(*first, shorter, sink)), "7", sink);
    EXPECT_EQ(shown->Space, before);
    EXPECT_NE(first->Samples(), shown);
    EXPECT_EQ(first->SampleSpace, Reference(shorter, "7").SampleSpace);
    EXPECT_TRUE(sink.messages.empty());
}

// A refused step builds nothing: the result keeps its table, and an empty
// route ends the run with the index error before anything changes.
TEST(RunParts, RefusedStepKeepsTheTable) {
    RecordingSink sink;
    const Result sampled = Samples(Curve(Route(vantrel::Run(), kRows, sink)), "10", sink);
    std::vector<long double> space{1, 2}, speed{3}, time;
    EXPECT_FALSE(BuildSampleTableOf(sampled->Route, "0", '.', sink, SampleLookup::Sweep, space, speed, time));
    EXPECT_EQ(space, (std::vector<long double>{1, 2}));
    EXPECT_EQ(speed, (std::vector<long double>{3}));
    const Result kept = Samples(sampled, "abc", sink);
    EXPECT_EQ(kept->Samples(), sampled->Samples());
    EXPECT_EQ(sink.messages, (std::vector<std::string>{"Error step invalid value", "Error step value"}));
    const Result empty = Curve(Route(*sampled, TableRows(), sink));
    EXPECT_THROW(Samples(empty, "10", sink), ListIndexError);
    EXPECT_EQ(empty->Samples(), sampled->Samples());
}

// A route whose table fails keeps the sections added so far, uncomputed,
// without a fingerprint; its InitialChainage is the previous route's.
TEST(RunParts, RouteOfABadTableHoldsTheSectionsBeforeTheFault) {
    RecordingSink sink;
    auto part = std::make_shared<vantrel::Run::RoutePart>();
    part->Route.InitialChainage = 12.5L;
    part->BuiltFromTable = 7;
    bool added = false;
    const TableRows bad({Row("T0", Cells("1000", "20")), Row("T1", Cells("x", "20"))});
    part->ProfileComplete = true;
    EXPECT_THROW(BuildRouteFromRows(part->Route, part->BuiltFromTable, part->ProfileComplete, bad, '.', sink,
                                    [&] { added = true; }),
                 ConversionError);
    EXPECT_FALSE(added);
    EXPECT_EQ(part->Route.Count(), 1);
    EXPECT_EQ(part->Route.InitialChainage, 12.5L);
    EXPECT_FALSE(part->BuiltFromTable.has_value());
    EXPECT_FALSE(part->ProfileComplete);
}

// The exports read a run of shared parts exactly as they read a StepRun.
TEST(RunParts, ExportsReadItAsTheyReadARun) {
    RecordingSink sink;
    const Result resultPtr = Samples(Curve(Route(vantrel::Run(), kRows, sink)), "25", sink);
    const vantrel::Run& result = *resultPtr;
    const StepRun reference = Reference(kRows, "25");
    TempDir dir;
    WriteCurvePointsCsv(dir.file("a.csv"), result);
    WriteCurvePointsCsv(dir.file("b.csv"), reference);
    EXPECT_EQ(ReadFile(dir.file("a.csv")), ReadFile(dir.file("b.csv")));
    WriteSampleTableCsv(dir.file("a.csv"), result);
    WriteSampleTableCsv(dir.file("b.csv"), reference);
    EXPECT_EQ(ReadFile(dir.file("a.csv")), ReadFile(dir.file("b.csv")));
    WriteRunDxf(dir.file("a.dxf"), result);
    WriteRunDxf(dir.file("b.dxf"), reference);
    EXPECT_EQ(ReadFile(dir.file("a.dxf")), ReadFile(dir.file("b.dxf")));
    ExportSpaceSpeedLisp(result, dir.path().string(), '.', nullptr);
    const std::string fromResult = ReadFile(dir.file(kSpaceSpeedLispFile));
    ExportSpaceSpeedLisp(reference, dir.path().string(), '.', nullptr);
    EXPECT_EQ(fromResult, ReadFile(dir.file(kSpaceSpeedLispFile)));
    EXPECT_FALSE(fromResult.empty());
}


// ---- BuildRun: the one run of a table.

RunOptions Step(const std::string& step, bool keep = true) {
    RunOptions o;
    o.Step = step;
    o.KeepSamples = keep;
    return o;
}

// Collects the rows a run feeds.
struct RowsSeen : ISampleRowSink {
    std::vector<SampleRow> rows;
    void AddRows(std::span<const SampleRow> block) override { rows.insert(rows.end(), block.begin(), block.end()); }
};

// The run is what the steps build, kept or swept, and complete.
TEST(BuildRun, IsWhatTheStepsBuild) {
    for (const auto& rows : {TableRows(kRows), TableRows(RouteWithStops()), TableRows(TriangleRoute())}) {
        RecordingSink sink;
        const std::shared_ptr<const vantrel::Run> kept = BuildRun(rows, Step("7"), sink);
        const std::shared_ptr<const vantrel::Run> swept = BuildRun(rows, Step("7", false), sink);
        const StepRun reference = plot::test::ComputedRun(rows, "7");
        EXPECT_TRUE(sink.messages.empty());
        ASSERT_TRUE(kept->Complete() && swept->Complete());
        EXPECT_EQ(kept->CurveTime, reference.CurveTime);
        EXPECT_EQ(kept->CurveSpace, reference.CurveSpace);
        EXPECT_EQ(kept->SampleSpace, reference.SampleSpace);
        EXPECT_EQ(kept->SampleTime, reference.SampleTime);
        EXPECT_EQ(kept->BuiltFromTable, reference.BuiltFromTable);
        EXPECT_TRUE(swept->SampleSpace.empty());
        EXPECT_EQ(kept->KnownSampleRows(), reference.SampleSpace.size());
        EXPECT_EQ(swept->KnownSampleRows(), std::nullopt);
        // Both feed the reference's rows.
        for (const auto& run : {kept, swept}) {
            RowsSeen seen;
            run->FeedSamples(seen);
            ASSERT_EQ(seen.rows.size(), reference.SampleSpace.size());
            for (std::size_t i = 0; i < seen.rows.size(); ++i) {
                EXPECT_EQ(seen.rows[i].Space, reference.SampleSpace[i]);
                EXPECT_EQ(seen.rows[i].Speed, reference.SampleSpeed[i]);
                EXPECT_EQ(seen.rows[i].Time, reference.SampleTime[i]);
            }
        }
    }
}

// The queries are the route's answers, also where no section answers; a
// run whose profile stopped answers nothing.
TEST(BuildRun, QueriesAreTheRoutesAnswers) {
    RecordingSink sink;
    const TableRows rows(RouteWithStops());
    const std::shared_ptr<const vantrel::Run> run = BuildRun(rows, Step("10"), sink);
    const Ttratte& route = run->Route;
    const long double end = route[route.Count() - 1].S3, last = route[route.Count() - 1].Tf;
    for (long double x : {-1.0L, 0.0L, 0.5L, end / 3, end / 2, end, end + 1, last / 2, last, last + 5}) {
        SCOPED_TRACE(static_cast<double>(x));
        int32_t index = -1, phase = -1;
        long double value = -1, speed = -1;
        route.FindByDistance(index, phase, x, value, speed);
        const PointAnswer d = run->FindByDistance(x);
        EXPECT_EQ(d.Found, phase >= 0);
        EXPECT_EQ(d.Phase, phase);
        EXPECT_EQ(d.Section, phase >= 0 ? index : -1);
        if (d.Found) {
            EXPECT_EQ(d.Value, value);
            EXPECT_EQ(d.Speed, speed);
        }
        index = phase = -1;
        route.FindByTime(index, phase, x, value, speed);
        const PointAnswer t = run->FindByTime(x);
        EXPECT_EQ(t.Found, phase >= 0);
        EXPECT_EQ(t.Section, phase >= 0 ? index : -1);
        if (t.Found) {
            EXPECT_EQ(t.Value, value);
            EXPECT_EQ(t.Speed, speed);
        }
    }
    const std::shared_ptr<const vantrel::Run> stopped =
        BuildRun(TableRows({Row("T0", Cells("1000", "20")), Row("T1", Cells("500", "0"))}), Step("10"), sink);
    EXPECT_FALSE(stopped->FindByDistance(100).Found);
    EXPECT_EQ(stopped->FindByTime(10).Phase, -1);
}

// What ends a run: it comes back not complete, without a table, after its
// message, which says what failed and where, its original text first.
TEST(BuildRun, EndsWithAMessageThatSaysWhere) {
    struct Case {
        const char* name;
        std::vector<TableRow> rows;
        const char* step;
        const char* message;  // the start of the one message
    };
    const Case cases[] = {
        {"Vlimit 0", {Row("T0", Cells("1000", "20")), Row("T5", Cells("500", "0"))}, "1", "Error Vlimit = 0 (T5)"},
        {"Acceleration 0", {Row("Up", {"1000", "0", "-1", "-1", "20", "-1", "0", "0", "-1", "0"})}, "1",
         "Error Acceleration = 0 (Up)"},
        {"Deceleration 0", {Row("", {"1000", "1", "0", "-1", "20", "-1", "0", "0", "-1", "0"})}, "1",
         "Error Deceleration = 0 (section 1)"},
        // Two stops near the largest number: the second section starts at infinity.
        {"a section's time not a finite number",
         {Row("T0", {"1000", "1", "-1", "-1", "20", "-1", "1e4932", "0", "-1", "0"}),
          Row("T1", {"1000", "1", "-1", "-1", "20", "-1", "1e4932", "0", "-1", "0"})},
         "1", "Error value: T0 of T1 is INF"},
        {"a sample's speed not a number",
         {Row("T0", {"450", "0.8", "-0.6", "-1", "11.1", "-1", "-450", "0", "-1", "0"}),
          Row("T1", {"1000", "0.8", "-0.6", "-1", "20", "0", "0", "0", "-1", "0"})},
         "1", "Error value: the speed of row 1457 of the speed/distance table is "},
        {"a refused step", {Row("T0", Cells("1000", "20"))}, "0", "Error step invalid value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        const std::shared_ptr<const vantrel::Run> run = BuildRun(TableRows(c.rows), Step(c.step), sink);
        EXPECT_FALSE(run->Complete());
        EXPECT_TRUE(run->SampleSpace.empty());
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].rfind(c.message, 0), 0u) << sink.messages[0];
        EXPECT_EQ(run->Messages(), sink.messages);
    }
}

// Another initial chainage copies the route and shares the rest.
TEST(BuildRun, AnotherInitialChainageSharesTheCurveAndTheTable) {
    RecordingSink sink;
    RunOptions options = Step("10");
    options.InitialChainage = 2500;
    const std::shared_ptr<const vantrel::Run> run = BuildRun(kRows, options, sink);
    EXPECT_EQ(run->Route.InitialChainage, 2500.0L);
    const std::shared_ptr<const vantrel::Run> moved = run->WithInitialChainage(100);
    EXPECT_EQ(moved->Route.InitialChainage, 100.0L);
    EXPECT_EQ(run->Route.InitialChainage, 2500.0L);
    EXPECT_NE(moved->RouteData(), run->RouteData());
    EXPECT_EQ(moved->Curve(), run->Curve());
    EXPECT_EQ(moved->Samples(), run->Samples());
    EXPECT_EQ(moved->Route[1].S3, run->Route[1].S3);
    EXPECT_TRUE(moved->Complete());
}

// The drawing written from the fed rows, its extents from the break points,
// is the drawing of the whole table, on routes whose distances run forwards
// and backwards, and on a table of one sample.
TEST(BuildRun, TheDrawingsExtentsFromTheBreakPointsAreThoseOfTheTable) {
    const std::vector<TableRow> backwards = {
        Row("T0", Cells("500", "20")), Row("T1", {"1000", "1", "0.6", "-1", "20", "3", "0", "0", "-1", "0"}),
        Row("T2", Cells("800", "25"))};
    struct Case {
        const char* name;
        std::vector<TableRow> rows;
        const char* step;
    };
    const Case cases[] = {
        {"stops", RouteWithStops(), "3"},
        {"a triangle", TriangleRoute(), "0.7"},
        {"backwards", backwards, "2"},
        {"one sample", {Row("T0", Cells("5", "20"))}, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        const std::shared_ptr<const vantrel::Run> swept = BuildRun(TableRows(c.rows), Step(c.step, false), sink);
        ASSERT_TRUE(swept->Complete());
        TempDir dir;
        RunFileSet files;
        files.DxfFile = dir.file("fed.dxf");
        WriteRunFiles(*swept, files);
        // The drawing of the arrays: every point's extents.
        const StepRun reference = plot::test::ComputedRun(TableRows(c.rows), c.step);
        DxfCurves curves;
        curves.TimeX = reference.CurveTime;
        curves.TimeY = reference.CurveSpeed;
        curves.SpaceX = reference.SampleSpace;
        curves.SpaceY = reference.SampleSpeed;
        curves.Sections = &reference.Route;
        WriteDxf(dir.file("whole.dxf"), curves);
        EXPECT_TRUE(ReadFile(dir.file("fed.dxf")) == ReadFile(dir.file("whole.dxf")));
    }
}

}  // namespace
}  // namespace vantrel::test
