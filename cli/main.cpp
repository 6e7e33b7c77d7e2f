// vantrel-cli: the calculation run without the window, for scripts and checks.

#include <cstdio>
#include <exception>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/InputErrors.h"
#include "cli/OutputChecks.h"
#include "cli/ResultsOutput.h"
#include "inputs/InputsFile.h"
#include "common/Errors.h"
#include "numtext/NumberText.h"
#include "plot/PlotBuilder.h"
#include "plot/Chart.h"
#include "plot/ChartLines.h"
#include "plot/SvgExport.h"
#include "plot/ValueAxes.h"
#include "results/ResultsCsv.h"
#include "results/RunResults.h"
#include "run/CalculationRun.h"
#include "run/RunFiles.h"
#include "run/RunPlot.h"
#include "run/SpeedJumps.h"

namespace {

using namespace vantrel;

// Prints every message of the run on standard error and remembers that one was shown.
class StderrMessages : public IMessageSink {
public:
    void ShowMessage(const std::string& text) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        shown = true;
    }
    bool shown = false;
};

void PrintSections(const CalculationRun& run, const TableRows& rows, char sep) {
    std::string out = "Name;Vinit;Vmax;Vexit;Ti;T0;T1;T2;T3;Tf;S0;S1;S2;S3\n";
    for (int i = 0; i < run.Route.Count(); ++i) {
        const Ttratta& s = run.Route[i];
        if (static_cast<std::size_t>(i) < rows.size()) out += rows[static_cast<std::size_t>(i)].Name;
        for (long double v : {s.Vinit, s.Vmax, s.Vexit, s.Ti, s.T0, s.T1, s.T2, s.T3, s.Tf, s.S0, s.S1, s.S2, s.S3}) {
            out.push_back(';');
            out += numtext::FormatGeneral(v, 15, sep);
        }
        out.push_back('\n');
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

// Makes sure `dir` is a folder, creating it (and the folders above it) when
// missing.  Prints why not and returns false otherwise.
bool PrepareFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) std::filesystem::create_directories(dir, ec);
    std::error_code dirEc;
    if (!std::filesystem::is_directory(dir, dirEc)) {
        if (!ec) ec = dirEc;
        std::fprintf(stderr, "vantrel-cli: cannot use the folder \"%s\": %s\n", dir.string().c_str(),
                     ec ? ec.message().c_str() : "it is not a folder");
        return false;
    }
    return true;
}

// The folder of an export file, and the file not being a folder.
bool PrepareFile(const std::string& file) {
    const std::filesystem::path path(file);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        std::fprintf(stderr, "vantrel-cli: cannot write \"%s\": it is a folder\n", file.c_str());
        return false;
    }
    return path.parent_path().empty() || PrepareFolder(path.parent_path());
}

// The picture's size in pixels.
constexpr int kSvgWidth = 1600;
constexpr int kSvgHeight = 1000;

// The plot as the window shows it with its default appearance and options
// right after a run (fitted, value axes, grid, speed limit and section
// boundaries), titled with the inputs file's name.
void WritePlotSvg(const cli::CliOptions& o, const CalculationRun& run) {
    plot::Scene scene;
    plot::PlotExtents extents;
    plot::PlotAppearance look;
    look.PlotTitle = std::filesystem::path(o.inputsFile).stem().string();
    scene.SetFont(plot::FontSlot::Plot, look.PlotFont);
    scene.SetFont(plot::FontSlot::Title, look.TitleFont);
    scene.Title().SetText(look.PlotTitle);
    const plot::PlotData data = PlotDataOf(run);
    plot::PlotBuilder(scene, extents, look, data, o.compressed, o.separator).RedrawPlot();
    plot::DrawChartLines(scene, data, extents, o.compressed, plot::ChartLineSwitches{});
    plot::DrawSpeedJumpMarks(scene, data, extents, o.compressed, SpeedJumpBoundaries(run.Route));
    plot::EstimatedTextMetrics metrics;
    plot::AxisStyle style;
    style.FontFamily = look.PlotFont.Name;
    style.PlotScale = look.PlotScale;
    style.Separator = o.separator;
    style.AxisColor = look.Palette.AxisColor;
    const plot::ChartGeometry geometry = plot::MakeChartGeometry(data, extents, o.compressed);
    plot::Camera camera;
    camera.SetViewport(kSvgWidth, kSvgHeight);
    plot::FitRun(camera, geometry, plot::FitLeftPixels(geometry, style, metrics));
    const plot::ChartOverlay overlay = plot::LayoutValueAxes(camera, geometry, style, metrics);
    plot::SvgOptions options;
    options.View = &camera;
    options.Overlay = &overlay;
    plot::WriteSvg(scene, metrics, o.svgFile, options);
}

// Reads an inputs file; prints why not and returns false when it cannot.
bool ReadInputsFile(const std::string& file, TableRows& rows) {
    try {
        if (LoadInputs(file, rows)) return true;
        std::fprintf(stderr, "vantrel-cli: cannot read the inputs file \"%s\": no such file\n", file.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantrel-cli: %s\n", e.what());
    }
    return false;
}

int Run(const cli::CliOptions& o) {
    TableRows rows;
    if (!ReadInputsFile(o.inputsFile, rows)) return 2;
    TableRows keptRows;
    if (!o.compareFile.empty() && !ReadInputsFile(o.compareFile, keptRows)) return 2;
    std::error_code ec;
    if (!std::filesystem::is_directory(o.outDir, ec)) {
        std::fprintf(stderr, "vantrel-cli: the output folder \"%s\" does not exist\n", o.outDir.c_str());
        return 2;
    }
    if (!cli::OutputsAvoidInputs(cli::OutputPaths(o), cli::InputPaths(o))) return 2;
    if (!cli::OutputsDistinct(cli::OutputPaths(o))) return 2;
    if (!o.csvDir.empty() && !PrepareFolder(o.csvDir)) return 2;
    if (!o.dxfFile.empty() && !PrepareFile(o.dxfFile)) return 2;
    if (!o.svgFile.empty() && !PrepareFile(o.svgFile)) return 2;

    RunFileOptions files;
    files.Step = o.step;
    files.Separator = o.separator;
    files.Directory = o.outDir;
    files.MemoFiles = o.tables;
    files.CsvDirectory = o.csvDir;
    files.DxfFile = o.dxfFile;
    // The picture is drawn from the whole table; without it the table is
    // never held, only streamed to the files.
    files.Samples = o.svgFile.empty() ? SampleOutput::Stream : SampleOutput::Table;

    StderrMessages messages;
    CalculationRun run;
    const RunFileResult ran = RunToFiles(run, rows, files, messages);
    if (ran.RunError) {
        try {
            std::rethrow_exception(ran.RunError);
        } catch (const std::exception& e) {
            messages.ShowMessage(cli::LocatedMessage(o.inputsFile, e));
        }
    }
    // An AutoLISP file or a table that could not be written.
    for (const std::string& error : ran.LispErrors) std::fprintf(stderr, "%s\n", error.c_str());
    const bool written = ran.LispErrors.empty();
    const results::RunResults results = results::ComputeRunResults(run, cli::RowNames(rows));
    // The exports are written whenever the table was swept, whatever became of
    // the AutoLISP files; each failure is printed.
    bool exported = true;
    auto failed = [&](const std::string& error) {
        std::fprintf(stderr, "vantrel-cli: %s\n", error.c_str());
        exported = false;
    };
    if (ran.Sampled) {
        if (ran.CsvError) failed(*ran.CsvError);
        if (!o.csvDir.empty()) {
            try {
                results::WriteResultsCsvFiles(o.csvDir, results);
            } catch (const std::exception& e) {
                failed(e.what());
            }
        }
        if (ran.DxfError) failed(*ran.DxfError);
        if (!o.svgFile.empty()) {
            try {
                WritePlotSvg(o, run);
            } catch (const std::exception& e) {
                failed(e.what());
            }
        }
    }
    if (o.sections && ran.RouteBuilt) PrintSections(run, rows, o.separator);
    if (o.summary) {
        std::optional<results::RunResults> kept;
        if (!o.compareFile.empty()) kept = cli::ComputeKeptRun(o.compareFile, keptRows, o.separator, messages);
        cli::PrintSummary(results, kept ? &*kept : nullptr, o.compareFile, o.separator);
    }
    cli::PrintPointQueries(o, run);
    if (!cli::StandardOutputWritten()) return 2;
    if (!exported || !written) return 2;
    return messages.shown ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = vantrel::cli::ParseCliOptions(args, numtext::SystemDecimalSeparator(), error);
    if (!options) {
        std::fprintf(stderr, "vantrel-cli: %s\n\n%s", error.c_str(), vantrel::cli::kUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(vantrel::cli::kUsage, stdout);
        return vantrel::cli::StandardOutputWritten() ? 0 : 2;
    }
    if (options->version) {
        std::fputs(vantrel::cli::kVersion, stdout);
        return vantrel::cli::StandardOutputWritten() ? 0 : 2;
    }
    return Run(*options);
}
