#include "cli/OutputChecks.h"

#include <cstdio>
#include <filesystem>

#include <sys/stat.h>

#include "results/PointsOfInterest.h"
#include "results/ResultsCsv.h"
#include "run/CsvExport.h"
#include "run/LispExport.h"

namespace vantrel::cli {

std::vector<std::string> OutputPaths(const CliOptions& o) {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    const fs::path out(o.outDir);
    paths.push_back((out / kTimeSpeedLispFile).string());
    paths.push_back((out / kSpaceSpeedLispFile).string());
    if (o.tables) {
        paths.push_back((out / "outputTimeSpeed.txt").string());
        paths.push_back((out / "outputSpaceSpeed.txt").string());
    }
    if (!o.csvDir.empty()) {
        const fs::path csv(o.csvDir);
        for (const char* name : {kTimeSpeedCsvFile, kSpaceSpeedCsvFile, kSectionsCsvFile, results::kStopsCsvFile,
                                 results::kSummaryCsvFile})
            paths.push_back((csv / name).string());
        if (!o.pathFile.empty()) paths.push_back((csv / results::kPointsCsvFile).string());
    }
    if (!o.dxfFile.empty()) paths.push_back(o.dxfFile);
    if (!o.svgFile.empty()) paths.push_back(o.svgFile);
    if (!o.writeInputsFile.empty()) paths.push_back(o.writeInputsFile);
    return paths;
}

std::vector<std::string> InputPaths(const CliOptions& o) {
    std::vector<std::string> paths{o.inputsFile};
    if (!o.compareFile.empty()) paths.push_back(o.compareFile);
    if (!o.trainFile.empty()) paths.push_back(o.trainFile);
    return paths;
}

bool OutputsAvoidInputs(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        struct stat in {};
        if (::stat(input.c_str(), &in) != 0) continue;
        for (const std::string& output : outputs) {
            struct stat out {};
            // The writer follows a link to its file, as stat does.
            if (::stat(output.c_str(), &out) != 0) continue;
            if (out.st_dev == in.st_dev && out.st_ino == in.st_ino) {
                std::fprintf(stderr, "vantrel-cli: the output \"%s\" is the inputs file \"%s\"; nothing is written\n",
                             output.c_str(), input.c_str());
                return false;
            }
        }
    }
    return true;
}

}  // namespace vantrel::cli
