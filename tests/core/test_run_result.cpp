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

}  // namespace
}  // namespace vantrel::test
