// Speed of the exports of a long route: the three CSV tables, the DXF
// drawing and the SVG picture of 2,000 sections over 1,000 km sampled every
// 10 m (about 100,000 samples), written to files in the temporary folder.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "bench/RouteGenerator.h"
#include "plot/PlotBuilder.h"
#include "plot/SvgExport.h"
#include "run/Run.h"
#include "run/RunPlot.h"
#include "run/CsvExport.h"
#include "run/DxfExport.h"

namespace {

using namespace vantrel;

class Quiet : public IMessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

struct LongRun {
    std::shared_ptr<const vantrel::Run> run;
    std::vector<std::string> names;
    std::filesystem::path dir;

    LongRun() {
        const auto rows = bench::GenerateRoute(2000, 1e6);
        Quiet quiet;
        RunOptions options;
        options.Step = "10";
        run = BuildRun(rows, options, quiet);
        for (const TableRow& row : rows) names.push_back(row.Name);
        std::string folder = "vantrel-bench-export-";
        folder += std::to_string(::getpid());
        dir = std::filesystem::temp_directory_path() / folder;
        std::filesystem::create_directories(dir);
    }
    ~LongRun() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    double FileSize(const char* name) const { return static_cast<double>(std::filesystem::file_size(dir / name)); }
};

void BM_ExportCsv_2000Sections_100kSamples(benchmark::State& state) {
    LongRun r;
    for (auto _ : state) WriteRunCsvFiles(r.dir.string(), *r.run, r.names);
    state.counters["samples"] = static_cast<double>(r.run->SampleSpace.size());
    state.counters["bytes"] =
        r.FileSize(kTimeSpeedCsvFile) + r.FileSize(kSpaceSpeedCsvFile) + r.FileSize(kSectionsCsvFile);
}
BENCHMARK(BM_ExportCsv_2000Sections_100kSamples)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExportDxf_2000Sections_100kSamples(benchmark::State& state) {
    LongRun r;
    for (auto _ : state) WriteRunDxf((r.dir / "route.dxf").string(), *r.run);
    state.counters["bytes"] = r.FileSize("route.dxf");
}
BENCHMARK(BM_ExportDxf_2000Sections_100kSamples)->Unit(benchmark::kMillisecond)->Iterations(5);

// The picture of the whole plot: bands, both curves, a tick and two texts
// per curve point.
void BM_ExportSvg_2000Sections_100kSamples(benchmark::State& state) {
    LongRun r;
    plot::Scene scene;
    plot::PlotExtents extents;
    plot::PlotAppearance appearance;
    plot::PlotBuilder(scene, extents, appearance, PlotDataOf(*r.run), false, '.').RedrawPlot();
    plot::EstimatedTextMetrics metrics;
    for (auto _ : state) plot::WriteSvg(scene, metrics, (r.dir / "route.svg").string());
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
    state.counters["bytes"] = r.FileSize("route.svg");
}
BENCHMARK(BM_ExportSvg_2000Sections_100kSamples)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
