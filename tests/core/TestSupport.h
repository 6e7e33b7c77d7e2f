#pragma once
// Small helpers shared by the core tests.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Messages.h"
#include "engine/Route.h"
#include "inputs/TableRow.h"

namespace vantrel::test {

// Records every message instead of showing it.
class RecordingSink : public IMessageSink {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

// A section as the tests write it: the usual defaults are A = 1, D = -1, no
// stops, speeds not given, no visibility.
struct SectionSpec {
    long double length = 1000, vlimit = 20, vinit = -1, vexit = -1, acc = 1, dec = -1;
    long double initStop = 0, endStop = 0, visibility = -1, reaction = 0;
};

inline void AddSpec(Ttratte& route, const SectionSpec& s) {
    route.AddSection(s.length, s.vlimit, s.vinit, s.vexit, s.acc, s.dec, s.initStop, s.endStop, s.visibility,
                     s.reaction);
}

inline Ttratte ComputedRoute(const std::vector<SectionSpec>& specs, RecordingSink* sink = nullptr) {
    Ttratte route;
    for (const auto& s : specs) AddSpec(route, s);
    RecordingSink local;
    route.ComputeProfile(sink ? *sink : local);
    return route;
}

// A table row with the ten cells of a section (Length, Acceleration,
// Deceleration, Vinit, Vlimit, Vexit, InitStopTime, EndStopTime, Visibility,
// Reaction time).
inline TableRow Row(std::string name, std::vector<std::string> cells) { return TableRow{std::move(name), std::move(cells)}; }

// A fresh folder under the system's temporary directory, removed at the end.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("vantrel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

}  // namespace vantrel::test
