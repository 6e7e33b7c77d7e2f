// Two windows in one folder: what a window writes into the settings file at
// close when another window may have written it meanwhile, the keys of a
// settings text, and the stamps that tell whether a file was written since.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fileio/FileStamp.h"
#include "inputs/IniFile.h"
#include "inputs/InputsOnDisk.h"
#include "inputs/Settings.h"
#include "inputs/SettingsMerge.h"

namespace vantrel {
namespace {

IniFile Parsed(const std::string& text) {
    IniFile ini;
    ini.Parse(text);
    return ini;
}

// What a window wants in the file: the text it read with its values written.
IniFile With(const std::string& base, const SettingsValues& values) {
    IniFile ini = Parsed(base);
    WriteSettings(ini, values, '.');
    return ini;
}

std::vector<std::string> Keys(const std::vector<IniFile::Entry>& entries) {
    std::vector<std::string> keys;
    for (const IniFile::Entry& e : entries) keys.push_back(e.Section + "/" + e.Key + "=" + e.Value);
    return keys;
}

TEST(IniFileEntries, EveryKeyOnceAsSpelledWithItsValue) {
    const IniFile ini = Parsed(
        "\xEF\xBB\xBF[Generic]\r\nTitle = My plot \r\n; note=1\r\nkey without value\r\ntitle=second\r\n"
        "[Font]\r\nName=Arial\r\n[generic]\r\nStep=5\r\n");
    EXPECT_EQ(Keys(ini.Entries()),
              (std::vector<std::string>{"Generic/Title=My plot", "Font/Name=Arial", "generic/Step=5"}));
}

// The file as written at a previous close: every key in the program's form.
std::string Saved(const SettingsValues& values) { return With("", values).Text(); }

TEST(SettingsMerge, AloneTheWindowWritesEveryKeyThatDiffersFromTheFile) {
    // A first start: no file.  Every key is written, the deceleration as the
    // edit shows it.
    SettingsValues shown;
    shown.Deceleration = "1";
    SettingsWritePlan plan = PlanSettingsWrite(IniFile(), With("", shown), With("", shown), IniFile());
    EXPECT_TRUE(plan.Conflicts.empty());
    EXPECT_EQ(ApplySettingsWrite(IniFile(), plan).Text(), With("", shown).Text());

    // A file in another form than the program's: the keys that read back
    // otherwise are written, other keys and lines stay.
    const std::string base = "[Generic]\r\nDeceleration=-1\r\nExtra=kept\r\n";
    plan = PlanSettingsWrite(Parsed(base), With(base, shown), With(base, shown), Parsed(base));
    const std::string written = ApplySettingsWrite(Parsed(base), plan).Text();
    EXPECT_NE(written.find("Deceleration=1\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Extra=kept\r\n"), std::string::npos) << written;

    // A window that changed nothing in a file of its own form writes nothing.
    const std::string own = Saved(shown);
    plan = PlanSettingsWrite(Parsed(own), With(own, shown), With(own, shown), Parsed(own));
    EXPECT_TRUE(plan.Write.empty());
}

TEST(SettingsMerge, AfterAnotherWindowOnlyTheKeysThisWindowChangedAreWritten) {
    SettingsValues start;
    start.Deceleration = "1";
    const std::string base = Saved(start);

    // Window A set a title and closed first.
    SettingsValues a = start;
    a.Title = "Line 4";
    const std::string afterA = ApplySettingsWrite(
        Parsed(base), PlanSettingsWrite(Parsed(base), With(base, start), With(base, a), Parsed(base))).Text();
    ASSERT_NE(afterA.find("Title=Line 4\r\n"), std::string::npos);

    struct Case {
        const char* name;
        SettingsValues b;  // window B at its close
        std::vector<std::string> write, conflicts;
    };
    SettingsValues untouched = start;
    SettingsValues otherKey = start;
    otherKey.Scale = "3";
    SettingsValues sameKey = start;
    sameKey.Title = "Line 5";
    SettingsValues sameValue = start;
    sameValue.Title = "Line 4";
    const Case cases[] = {
        {"B changed nothing", untouched, {}, {}},
        {"B changed another key", otherKey, {"Font/Scale=3"}, {}},
        {"B changed the same key", sameKey, {"Generic/Title=Line 5"}, {"Generic/Title=Line 5"}},
        {"B set the same value", sameValue, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsWritePlan plan =
            PlanSettingsWrite(Parsed(base), With(base, start), With(base, c.b), Parsed(afterA));
        EXPECT_EQ(Keys(plan.Write), c.write);
        EXPECT_EQ(Keys(plan.Conflicts), c.conflicts);
        const std::string merged = ApplySettingsWrite(Parsed(afterA), plan).Text();
        if (c.conflicts.empty()) {
            // A's title stays.
            EXPECT_NE(merged.find("Title=Line 4\r\n"), std::string::npos) << merged;
        }
        if (c.write.empty()) {
            EXPECT_EQ(merged, afterA);
        }
    }
}

TEST(SettingsMerge, KeysTheWindowDidNotChangeKeepWhatTheOtherWrote) {
    // The file B read had the deceleration in another form; A wrote it in
    // the program's form meanwhile, and a chart key besides.  B writes none
    // of them.
    const std::string base = "[Generic]\r\nDeceleration=-1\r\n";
    SettingsValues b;
    b.Deceleration = "1";
    IniFile afterA = Parsed(Saved(b));
    afterA.Write("Plot", "Grid", "0");
    const SettingsWritePlan plan = PlanSettingsWrite(Parsed(base), With(base, b), With(base, b), afterA);
    EXPECT_TRUE(plan.Write.empty());
}

// "inputs.txt" at close, after this window and maybe another one.
TEST(InputsAtClose, OverwrittenOnlyWhenNobodyElseWroteIt) {
    const FileStamp read = StampOfContent("T0;1\r\n");
    const FileStamp other = StampOfContent("T0;2\r\n");
    const FileStamp missing;
    const std::optional<FileStamp> notRead;
    const FileStamp mine = StampOfContent("T0;3\r\n");  // what this window would write
    struct Case {
        const char* name;
        std::optional<FileStamp> known;
        bool tableChanged;
        std::optional<FileStamp> disk;
        CloseSave expected;
    };
    const Case cases[] = {
        {"unchanged, alone", read, false, read, CloseSave::Keep},
        {"edited, alone", read, true, read, CloseSave::Write},
        {"no file at start, nothing changed", missing, false, missing, CloseSave::Write},
        {"no file at start, another window wrote one", missing, false, other, CloseSave::Keep},
        {"edited, another window wrote it", read, true, other, CloseSave::Ask},
        {"unchanged, another window wrote it", read, false, other, CloseSave::Keep},
        {"edited, the file was deleted", read, true, missing, CloseSave::Write},
        {"edited, the file holds this table already", read, true, mine, CloseSave::Keep},
        {"started with another file, none here", notRead, false, missing, CloseSave::Write},
        {"started with another file, one here", notRead, false, other, CloseSave::Ask},
        {"started with this very table", notRead, false, mine, CloseSave::Keep},
        {"a folder in its place", read, true, std::nullopt, CloseSave::Write},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InputsOnDisk known{c.known, 7};
        EXPECT_EQ(DecideCloseSave(known, c.disk, c.tableChanged ? 8 : 7, [&] { return mine; }), c.expected);
    }
}

TEST(FileStamps, TellWhetherAFileWasWrittenSince) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantrel_stamp_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "inputs.txt").string();

    const std::optional<FileStamp> missing = StampOfFile(path);
    ASSERT_TRUE(missing.has_value());
    EXPECT_FALSE(missing->Exists);

    std::ofstream(path, std::ios::binary) << "T0;1\r\n";
    const std::optional<FileStamp> written = StampOfFile(path);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, StampOfContent("T0;1\r\n"));
    EXPECT_NE(*written, *missing);
    // Same size, other bytes.
    std::ofstream(path, std::ios::binary) << "T0;2\r\n";
    EXPECT_NE(*StampOfFile(path), *written);
    EXPECT_NE(StampOfContent(""), *missing);

    // A folder in its place cannot be read as a file.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(StampOfFile(path).has_value());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vantrel
