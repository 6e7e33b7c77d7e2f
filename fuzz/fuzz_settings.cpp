// The settings reader.
//
// Properties: any text reads without failing; what is read, written back and
// read again is what was read the first time; the written text is stable
// under another read and write; the scale position stays in 1..100; every key
// the document lists reads as listed, and its text read again lists the same
// keys.

#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "inputs/IniFile.h"
#include "inputs/Settings.h"

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText(data, size));
    const char separator = fuzz::SeparatorFor(text);
    IniFile ini;
    ini.Parse(text);
    const SettingsValues first = ReadSettings(ini, SettingsValues{}, separator);
    const ChartSettings chart = ReadChartSettings(ini, ChartSettings{});
    FUZZ_CHECK(first.Font.Color >= INT32_MIN && first.Font.Color <= INT32_MAX);
    FUZZ_CHECK(first.TitleFont.Color >= INT32_MIN && first.TitleFont.Color <= INT32_MAX);
    const int scale = ScalePosition(first.Scale);
    FUZZ_CHECK(scale >= 1 && scale <= 100);

    WriteSettings(ini, first, separator);
    WriteChartSettings(ini, chart);
    const std::string written = ini.Text();
    IniFile again;
    again.Parse(written);
    const SettingsValues second = ReadSettings(again, SettingsValues{}, separator);
    // Colours by value: a component of -0 is written as "0" and comes back as
    // +0, the same colour.  The reader never gives a NaN.
    FUZZ_CHECK(first == second);
    FUZZ_CHECK(ReadChartSettings(again, ChartSettings{}) == chart);
    WriteSettings(again, second, separator);
    WriteChartSettings(again, chart);
    FUZZ_CHECK(again.Text() == written);

    const std::vector<IniFile::Entry> entries = ini.Entries();
    for (const IniFile::Entry& entry : entries) FUZZ_CHECK(ini.Read(entry.Section, entry.Key) == entry.Value);
    IniFile reread;
    reread.Parse(written);
    FUZZ_CHECK(reread.Entries() == entries);
    return 0;
}
