// Closing the window on a large settings file: reading the file on disk,
// planning the merge after another window wrote it, applying the plan and
// writing the file, at 60,000 and 100,000 keys of other programs' beside the
// window's own.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "inputs/IniFile.h"
#include "inputs/Settings.h"
#include "inputs/SettingsMerge.h"

namespace {

using vantrel::IniFile;

// The window's keys, then `keys` keys in a section of their own.
std::string SettingsText(int keys, const char* valuePrefix) {
    IniFile own;
    vantrel::WriteSettings(own, vantrel::SettingsValues(), '.');
    std::string text = own.Text() + "[Routes]\r\n";
    for (int i = 0; i < keys; ++i) text += "Route" + std::to_string(i) + "=" + valuePrefix + std::to_string(i) + "\r\n";
    return text;
}

void BM_SettingsCloseAfterAnotherWindow(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    // The window read the file; another window then changed every key's
    // value; this window changed the title and wrote its keys anew.
    IniFile base;
    base.Parse(SettingsText(keys, "r"));
    IniFile atRead = base;
    vantrel::WriteSettings(atRead, vantrel::SettingsValues(), '.');
    IniFile wanted = atRead;
    wanted.Write("Generic", "Title", "Line 4");
    for (int i = 0; i < keys; i += 10) wanted.Write("Routes", "Route" + std::to_string(i), "mine");
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vantrel-bench-settings-" + std::to_string(keys) + ".ini")).string();
    const std::string other = SettingsText(keys, "o");
    std::size_t written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            std::FILE* file = std::fopen(path.c_str(), "wb");
            std::fwrite(other.data(), 1, other.size(), file);
            std::fclose(file);
        }
        state.ResumeTiming();
        IniFile disk;
        disk.Load(path);
        const vantrel::SettingsWritePlan plan = vantrel::PlanSettingsWrite(base, atRead, wanted, disk);
        const IniFile merged = vantrel::ApplySettingsWrite(disk, plan);
        merged.Save(path);
        written = plan.Write.size();
    }
    std::filesystem::remove(path);
    state.counters["keys"] = static_cast<double>(keys);
    state.counters["written"] = static_cast<double>(written);
    state.counters["MB"] = static_cast<double>(other.size()) / 1e6;
}
BENCHMARK(BM_SettingsCloseAfterAnotherWindow)->Arg(60000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SettingsCloseAlone(benchmark::State& state) {
    // First start over a file of other keys only: every window key is new.
    const int keys = static_cast<int>(state.range(0));
    IniFile base;
    base.Parse(SettingsText(keys, "r"));
    IniFile wanted = base;
    vantrel::WriteSettings(wanted, vantrel::SettingsValues(), '.');
    for (auto _ : state) {
        const vantrel::SettingsWritePlan plan = vantrel::PlanSettingsWrite(base, wanted, wanted, base);
        benchmark::DoNotOptimize(vantrel::ApplySettingsWrite(base, plan).Text().size());
    }
    state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_SettingsCloseAlone)->Arg(60000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
