// vantrel-cli: the calculation run without the window, for scripts and checks.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CliOptions.h"
#include "inputs/InputsFile.h"
#include "numtext/Errors.h"
#include "numtext/NumberText.h"
#include "run/CalculationRun.h"
#include "run/LispExport.h"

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

// Writes memo lines to a text file, CR LF after every line.
class MemoFile : public ILineSink {
public:
    explicit MemoFile(std::string path) : path_(std::move(path)) {}
    ~MemoFile() override {
        if (file_) std::fclose(file_);
    }
    void Clear() override {
        if (file_) std::fclose(file_);
        file_ = std::fopen(path_.c_str(), "wb");
        if (!file_) error_ = errno;
    }
    void AddLine(std::string_view line) override {
        if (!file_ || error_) return;
        if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputs("\r\n", file_) < 0)
            error_ = errno ? errno : EIO;
    }
    // Closes the file; throws FileError when anything failed.
    void Finish() {
        if (file_ && std::fclose(file_) != 0 && !error_) error_ = errno ? errno : EIO;
        file_ = nullptr;
        if (error_) throw FileError(std::filesystem::absolute(path_).string(), std::strerror(error_));
    }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    int error_ = 0;
};

void PrintSections(const CalculationRun& run, const std::vector<TableRow>& rows, char sep) {
    std::string out = "Name;Vinit;Vmax;Vexit;Ti;T0;T1;T2;T3;Tf;S0;S1;S2;S3\n";
    for (int i = 0; i < run.Route.Count(); ++i) {
        const Ttratta& s = run.Route[i];
        out += static_cast<std::size_t>(i) < rows.size() ? rows[static_cast<std::size_t>(i)].Name : std::string();
        for (long double v : {s.Vinit, s.Vmax, s.Vexit, s.Ti, s.T0, s.T1, s.T2, s.T3, s.Tf, s.S0, s.S1, s.S2, s.S3}) {
            out.push_back(';');
            out += numtext::FormatGeneral(v, 15, sep);
        }
        out.push_back('\n');
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

int Run(const cli::CliOptions& o) {
    std::vector<TableRow> rows;
    try {
        std::error_code ec;
        if (std::filesystem::is_directory(o.inputsFile, ec) || !LoadInputs(o.inputsFile, rows)) {
            std::fprintf(stderr, "vantrel-cli: cannot read the inputs file \"%s\": %s\n", o.inputsFile.c_str(),
                         std::filesystem::is_directory(o.inputsFile, ec) ? "it is a folder" : "no such file");
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantrel-cli: %s\n", e.what());
        return 2;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(o.outDir, ec)) {
        std::fprintf(stderr, "vantrel-cli: the output folder \"%s\" does not exist\n", o.outDir.c_str());
        return 2;
    }

    StderrMessages messages;
    CalculationRun run;
    const std::filesystem::path dir(o.outDir);
    bool routeBuilt = false;
    try {
        run.BuildRoute(rows, o.separator, messages);
        routeBuilt = true;
        run.BuildCurveArrays();
        run.BuildSampleTable(o.step, o.separator, messages);
        if (o.tables) {
            MemoFile timeMemo((dir / "outputTimeSpeed.txt").string());
            MemoFile spaceMemo((dir / "outputSpaceSpeed.txt").string());
            ExportTimeSpeedLisp(run, o.outDir, o.separator, &timeMemo);
            timeMemo.Finish();
            ExportSpaceSpeedLisp(run, o.outDir, o.separator, &spaceMemo);
            spaceMemo.Finish();
        } else {
            ExportTimeSpeedLisp(run, o.outDir, o.separator, nullptr);
            ExportSpaceSpeedLisp(run, o.outDir, o.separator, nullptr);
        }
    } catch (const std::exception& e) {
        messages.ShowMessage(e.what());
    }
    if (o.sections && routeBuilt) PrintSections(run, rows, o.separator);
    std::fflush(stdout);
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
        return 0;
    }
    return Run(*options);
}
