#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vantrel::cli {

struct CliOptions {
    std::string inputsFile;
    std::string outDir = ".";
    std::string step = "1";
    char separator = '.';
    bool tables = false;
    bool sections = false;
    std::string csvDir;   // empty: no CSV files
    std::string dxfFile;  // empty: no DXF drawing
    std::string svgFile;  // empty: no SVG picture
    bool compressed = false;
    bool summary = false;                  // print the summary and the stops
    std::string compareFile;               // empty: no kept run to compare with
    std::vector<long double> atDistances;  // point queries, in the order given
    std::vector<long double> atTimes;
    std::string trainFile;        // --train: the dynamics mode with this rolling-stock file
    std::string pathFile;         // --path: the route from this running-path file, not an inputs file
    std::string writeInputsFile;  // --write-inputs: the table of the run written as an inputs file
    bool help = false;
    bool version = false;
};

extern const char* const kUsage;
// "vantrel-cli 1.0" and a line end: what --version prints.
extern const char* const kVersion;

// The numbers of a point-query list: comma-separated, "." as the decimal
// separator whatever the locale.  None when an item is not a number.
std::optional<std::vector<long double>> ParsePointList(const std::string& list);

// Parses the arguments (without the program name).  On a usage error returns
// std::nullopt and sets `error`.
std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& args, char defaultSeparator,
                                          std::string& error);

}  // namespace vantrel::cli
