#pragma once
// Helpers of the export tests: runs of small routes, the command-line tool,
// and reading numbers back the way other programs read them.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tests/core/RunTestSupport.h"
#include "tests/core/PlotTestSupport.h"
#include "tests/core/TestSupport.h"

namespace vantrel::test {

inline const std::string kExampleRoute = std::string(VANTREL_SOURCE_DIR) + "/examples/suburban-route.txt";

struct ToolResult {
    int status;
    std::string out, err;
};

// Runs vantrel-cli in `dir` with `args` (quoted as needed) under `env`.
inline ToolResult RunTool(const TempDir& dir, const std::string& args, const std::string& env = "LC_ALL=C") {
    const std::string cmd = "cd '" + dir.path().string() + "' && " + env + " '" + VANTREL_CLI_PATH + "' " + args +
                            " > tool.out 2> tool.err";
    const int raw = std::system(cmd.c_str());
    return ToolResult{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir.file("tool.out")),
                      ReadFile(dir.file("tool.err"))};
}

// True when `command` is found on the PATH.
inline bool HaveCommand(const std::string& command) {
    return std::system(("command -v " + command + " > /dev/null 2>&1").c_str()) == 0;
}

// A decimal text as a spreadsheet or CAD program reads it: the nearest double,
// whatever the locale.  Fails the test when the text is not a whole number.
inline double ReadNumber(std::string_view text) {
    double value = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(res.ec == std::errc() && res.ptr == text.data() + text.size()) << "not a number: \"" << text << "\"";
    return value;
}

// `text` carries `value` to 15 significant digits: within half a unit of the
// 15th digit (and the double's own rounding).
inline void ExpectFifteenDigits(std::string_view text, long double value) {
    const double read = ReadNumber(text);
    const long double tolerance = fabsl(value) * 5.1e-15L;
    EXPECT_LE(fabsl(static_cast<long double>(read) - value), tolerance) << "\"" << text << "\" for " << (double)value;
}

// Routes of the tables of cases, as the Start button computes them.
inline std::vector<TableRow> RouteWithStops() {
    using plot::test::Cells;
    return {Row("Depot", Cells("1000", "20", "30", "60")), Row("Main", Cells("2000", "25")),
            Row("End", Cells("500", "10", "0", "15"))};
}

inline std::vector<TableRow> TriangleRoute() {
    // 200 m at 1 m/s² both ways never reaches 30 m/s: no constant-speed phase.
    using plot::test::Cells;
    return {Row("Short", Cells("200", "30"))};
}

// Switches LC_ALL to a locale whose decimal separator is the comma for the
// life of the object; Active() tells whether one was found.
class CommaLocale {
public:
    CommaLocale() {
        const char* old = std::setlocale(LC_ALL, nullptr);
        old_ = old ? old : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "it_IT.UTF-8", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                name_ = name;
                return;
            }
        }
    }
    ~CommaLocale() { std::setlocale(LC_ALL, old_.c_str()); }
    bool Active() const { return !name_.empty(); }
    const std::string& Name() const { return name_; }

private:
    std::string old_, name_;
};

}  // namespace vantrel::test
