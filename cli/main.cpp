// vantrel-cli: the calculation run without the window, for scripts and checks.

#include <cstdio>
#include <exception>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/DynamicsInput.h"
#include "cli/InputErrors.h"
#include "cli/OutputChecks.h"
#include "cli/ResultsOutput.h"
#include "inputs/InputsFile.h"
#include "common/Errors.h"
#include "fileio/TextFileWriter.h"
#include "numtext/NumberText.h"
#include "results/PointsOfInterest.h"
#include "results/ResultsCsv.h"
#include "results/RunResults.h"
#include "run/Run.h"
#include "run/RunOutputs.h"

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

void PrintSections(const vantrel::Run& run, const TableRows& rows, char sep) {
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

// Reads an inputs file; prints why not and returns false when it cannot.
bool ReadInputs(const std::string& file, TableRows& rows) {
    try {
        if (std::optional<LoadedInputs> loaded = ReadInputsFile(file)) {
            rows = std::move(loaded->Rows);
            return true;
        }
        std::fprintf(stderr, "vantrel-cli: cannot read the inputs file \"%s\": no such file\n", file.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantrel-cli: %s\n", e.what());
    }
    return false;
}

// The files the options ask for, all written together.
RunFileSet FilesOf(const cli::CliOptions& o, const TableRows& rows, const results::RunResults& results,
                   const std::vector<results::PointPassing>& points) {
    RunFileSet files;
    if (!o.csvDir.empty() && !o.pathFile.empty())
        files.Extra.push_back({(std::filesystem::path(o.csvDir) / results::kPointsCsvFile).string(),
                               [&points](TextFileWriter& file) { results::WritePointsCsv(file, points); }});
    if (!o.writeInputsFile.empty())
        files.Extra.push_back({o.writeInputsFile, [&rows](TextFileWriter& file) { file.Write(FormatInputs(rows)); }});
    files.Lisp = true;
    files.LispDirectory = o.outDir;
    files.MemoFiles = o.tables;
    files.MemoSeparator = o.separator;
    if (!o.csvDir.empty()) {
        files.CsvDirectory = o.csvDir;
        files.SectionNames = cli::RowNames(rows);
        const std::filesystem::path dir(o.csvDir);
        files.Extra.push_back({(dir / results::kStopsCsvFile).string(),
                               [&results](TextFileWriter& file) { results::WriteStopsCsv(file, results); }});
        files.Extra.push_back({(dir / results::kSummaryCsvFile).string(),
                               [&results](TextFileWriter& file) { results::WriteSummaryCsv(file, results); }});
    }
    files.DxfFile = o.dxfFile;
    if (!o.svgFile.empty()) {
        files.Picture.Path = o.svgFile;
        files.Picture.Title = std::filesystem::path(o.inputsFile).stem().string();
        files.Picture.Compressed = o.compressed;
        files.PictureSeparator = o.separator;
    }
    return files;
}

int RunTool(const cli::CliOptions& o) {
    StderrMessages messages;
    // The dynamics mode: the train, and the route of a path file.
    std::shared_ptr<const dynamics::Train> train;
    if (!o.trainFile.empty() && !(train = cli::ReadTrain(o.trainFile, messages))) return 2;
    TableRows rows;
    std::optional<dynamics::RunningPath> path;
    if (!o.pathFile.empty()) {
        if (!(path = cli::ReadPathTable(o.pathFile, *train, o.separator, rows))) return 2;
    } else if (!ReadInputs(o.inputsFile, rows)) {
        return 2;
    }
    TableRows keptRows;
    if (!o.compareFile.empty() && !ReadInputs(o.compareFile, keptRows)) return 2;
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

    RunOptions options;
    options.Step = o.step;
    options.Separator = o.separator;
    // The table is never held, only swept into the files; the picture
    // keeps the rows' distances and speeds as they go (WriteRunFiles).
    options.KeepSamples = false;
    options.Train = train;

    std::shared_ptr<const vantrel::Run> run;
    bool routeBuilt = true;
    try {
        run = BuildRun(rows, options, messages);
    } catch (const std::exception& e) {
        messages.ShowMessage(cli::LocatedMessage(o.inputsFile, e));
        // An empty table has a route, of no sections; a row that was not read has none.
        routeBuilt = rows.size() == 0;
        run = std::make_shared<const vantrel::Run>();
    }
    const results::RunResults results = results::ComputeRunResults(*run, cli::RowNames(rows));
    // Only a complete run writes files, all of them or none.
    bool written = true;
    if (run->Complete()) {
        try {
            const std::vector<results::PointPassing> points =
                path ? results::PassPoints(*run, *path, train->Length) : std::vector<results::PointPassing>{};
            WriteRunFiles(*run, FilesOf(o, rows, results, points));
        } catch (const RunValueError& e) {
            messages.ShowMessage(e.what());
        } catch (const FileError& e) {
            // It names the file and the reason.
            std::fprintf(stderr, "%s\n", e.what());
            written = false;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "vantrel-cli: %s\n", e.what());
            written = false;
        }
    }
    if (o.sections && routeBuilt) {
        if (run->Dynamics())
            cli::PrintDynamicsSections(*run, rows, o.separator);
        else
            PrintSections(*run, rows, o.separator);
    }
    if (o.summary) {
        std::optional<results::RunResults> kept;
        if (!o.compareFile.empty())
            kept = cli::ComputeKeptRun(o.compareFile, keptRows, o.separator, messages, train);
        cli::PrintSummary(results, kept ? &*kept : nullptr, o.compareFile, o.separator);
        if (path) cli::PrintPointsOfInterest(*run, *path, o.separator);
    }
    cli::PrintPointQueries(o, *run);
    if (!cli::StandardOutputWritten()) return 2;
    if (!written) return 2;
    // A train that cannot run the route (a stall, ...): nothing was written.
    if (run->Dynamics() && !run->Dynamics()->Error.empty()) return 2;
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
    return RunTool(*options);
}
