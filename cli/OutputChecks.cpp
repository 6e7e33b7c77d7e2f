#include "cli/OutputChecks.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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
        // An input that cannot be looked up has no identity to compare and is passed over.
        if (::stat(input.c_str(), &in) != 0) continue;
        for (const std::string& output : outputs) {
            struct stat out {};
            // The writer follows a link to its file, as stat does.
            if (::stat(output.c_str(), &out) != 0) continue;
            // An inode number is unique only within its device, so both must match, as they do for
            // "a.txt" and "./a.txt".
            if (out.st_dev == in.st_dev && out.st_ino == in.st_ino) {
                std::fprintf(stderr, "vantrel-cli: the output \"%s\" is the inputs file \"%s\"; nothing is written\n",
                             output.c_str(), input.c_str());
                return false;
            }
        }
    }
    return true;
}

namespace {

// The path as the file system will resolve it: absolute, without "." and
// "..", links followed as far as the path exists.
std::filesystem::path Resolved(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) p = fs::path(path);
    const fs::path canonical = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : canonical;
}

bool SameFile(const std::string& a, const std::filesystem::path& resolvedA, const std::string& b,
              const std::filesystem::path& resolvedB) {
    if (resolvedA == resolvedB) return true;
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace

bool OutputsDistinct(const std::vector<std::string>& outputs) {
    std::vector<std::filesystem::path> resolved;
    resolved.reserve(outputs.size());
    for (const std::string& output : outputs) resolved.push_back(Resolved(output));
    for (std::size_t i = 0; i < outputs.size(); ++i)
        for (std::size_t j = i + 1; j < outputs.size(); ++j)
            if (SameFile(outputs[i], resolved[i], outputs[j], resolved[j])) {
                std::fprintf(stderr,
                             "vantrel-cli: the outputs \"%s\" and \"%s\" are the same file; nothing is written\n",
                             outputs[i].c_str(), outputs[j].c_str());
                return false;
            }
    return true;
}

bool StandardOutputWritten() {
    // errno is not cleared first: a write that failed before the flush (a
    // long text through a full buffer) left its reason there.
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && !std::ferror(stdout)) return true;
    std::fprintf(stderr, "vantrel-cli: cannot write to standard output: %s\n",
                 error != 0 ? std::strerror(error) : "a write failed");
    return false;
}

}  // namespace vantrel::cli
