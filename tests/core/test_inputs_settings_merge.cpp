// Two windows in one folder: what a window writes into the settings file at
// close when another window may have written it meanwhile, the keys of a
// settings text, and the stamps that tell whether a file was written since.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/Errors.h"
#include "fileio/FileStamp.h"
#include "inputs/IniFile.h"
#include "inputs/InputsOnDisk.h"
#include "inputs/Settings.h"
#include "inputs/SettingsMerge.h"
#include "tests/core/TestSupport.h"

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

TEST(SettingsMerge, AKeyTheOtherOnlyWroteAsThisWindowReadItIsNoConflict) {
    // Two windows started together.  A closes first and writes every key
    // (missing ones with their defaults, the others in the program's form);
    // B then writes the keys it changed, and asks only about keys A changed
    // to a value of its own.
    SettingsValues shown;
    shown.Deceleration = "1";  // how the edit shows the file's "-1"
    struct Case {
        const char* name;
        std::string base;         // the file both windows read
        SettingsValues a, b;      // each window at its close
        std::vector<std::string> write, conflicts;
    };
    SettingsValues chainage = shown;
    chainage.InitChainage = "100";
    SettingsValues titleA = shown;
    titleA.Title = "A's title";
    SettingsValues titleB = shown;
    titleB.Title = "B's title";
    SettingsValues chainageA = shown;
    chainageA.InitChainage = "50";
    SettingsValues decel = shown;
    decel.Deceleration = "2";
    const std::string otherForm = "[Generic]\r\nDeceleration=-1\r\n";
    const Case cases[] = {
        {"first start, B changed a key A wrote with its default", "", shown, chainage,
         {"Generic/InitChainage=100"}, {}},
        {"first start, both changed the title", "", titleA, titleB,
         {"Generic/Title=B's title"}, {"Generic/Title=B's title"}},
        {"first start, both changed the chainage", "", chainageA, chainage,
         {"Generic/InitChainage=100"}, {"Generic/InitChainage=100"}},
        {"A rewrote a key in the program's form, B changed it", otherForm, shown, decel,
         {"Generic/Deceleration=2"}, {}},
        {"A changed the title, B a key A wrote with its default", otherForm, titleA, chainage,
         {"Generic/InitChainage=100"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile base = Parsed(c.base);
        const IniFile atRead = With(c.base, shown);
        const IniFile afterA =
            ApplySettingsWrite(base, PlanSettingsWrite(base, atRead, With(c.base, c.a), base));
        const SettingsWritePlan plan = PlanSettingsWrite(base, atRead, With(c.base, c.b), afterA);
        EXPECT_EQ(Keys(plan.Write), c.write);
        EXPECT_EQ(Keys(plan.Conflicts), c.conflicts);
        // Whatever A wrote and B did not change stays.
        const IniFile merged = ApplySettingsWrite(afterA, plan);
        if (c.b.Title == shown.Title) {
            EXPECT_EQ(merged.Read("Generic", "Title"), c.a.Title);
        }
        EXPECT_EQ(merged.Read("Generic", "InitChainage"), c.b.InitChainage);
    }
}

// A settings file with n keys of its own beside the program's, in a section
// "Routes": "Route<i>=<value(i)>".
std::string RoutesText(int n, const std::function<std::string(int)>& value) {
    std::string text = "[Routes]\r\n";
    for (int i = 0; i < n; ++i) text += "Route" + std::to_string(i) + "=" + value(i) + "\r\n";
    return text;
}

TEST(SettingsMerge, SixtyThousandKeysMergeKeyByKey) {
    constexpr int kKeys = 60000;
    SettingsValues start;
    const std::string base = Saved(start) + RoutesText(kKeys, [](int i) { return "r" + std::to_string(i); });
    // A changed every thousandth route and added 500 of its own.
    const auto aValue = [](int i) { return i % 1000 == 0 ? "a" + std::to_string(i) : "r" + std::to_string(i); };
    const std::string afterA = Saved(start) + RoutesText(kKeys + 500, [&](int i) {
        return i < kKeys ? aValue(i) : "new" + std::to_string(i);
    });
    // B changed the title and every 7,000th route (none of A's).
    SettingsValues b = start;
    b.Title = "Line 4";
    const auto bChanged = [](int i) { return i % 7000 == 3; };
    IniFile wanted = With(base, b);
    for (int i = 0; i < kKeys; ++i)
        if (bChanged(i)) wanted.Write("Routes", "Route" + std::to_string(i), "b" + std::to_string(i));

    ASSERT_EQ(Parsed(base).Entries().size(), With("", start).Entries().size() + kKeys);
    const SettingsWritePlan plan = PlanSettingsWrite(Parsed(base), With(base, start), wanted, Parsed(afterA));
    EXPECT_TRUE(plan.Conflicts.empty());
    std::vector<std::string> expectedWrite{"Generic/Title=Line 4"};
    for (int i = 0; i < kKeys; ++i)
        if (bChanged(i)) expectedWrite.push_back("Routes/Route" + std::to_string(i) + "=b" + std::to_string(i));
    EXPECT_EQ(Keys(plan.Write), expectedWrite);

    const std::string expected = Saved(b) + RoutesText(kKeys + 500, [&](int i) {
        if (i >= kKeys) return "new" + std::to_string(i);
        return bChanged(i) ? "b" + std::to_string(i) : aValue(i);
    });
    EXPECT_EQ(ApplySettingsWrite(Parsed(afterA), plan).Text(), expected);
}

TEST(SettingsMerge, ManyNewKeysGoInOrderIntoTheirSections) {
    // A first start over a file of other keys only: each of 60,000 keys is
    // added at the end of its section's first block, the blank line before
    // the next section kept.
    constexpr int kKeys = 60000;
    const std::string base = "[Generic]\r\nExtra=1\r\n\r\n[Other]\r\nx=1\r\n";
    IniFile wanted = Parsed(base);
    std::string generic, plot;
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "K" + std::to_string(i);
        wanted.Write(i % 2 == 0 ? "Generic" : "Plot", key, std::to_string(i));
        (i % 2 == 0 ? generic : plot) += key + "=" + std::to_string(i) + "\r\n";
    }
    const IniFile disk = Parsed(base);
    const SettingsWritePlan plan = PlanSettingsWrite(disk, wanted, wanted, disk);
    EXPECT_EQ(plan.Write.size(), static_cast<std::size_t>(kKeys));
    const IniFile written = ApplySettingsWrite(disk, plan);
    EXPECT_EQ(written.Text(), "[Generic]\r\nExtra=1\r\n" + generic + "\r\n[Other]\r\nx=1\r\n[Plot]\r\n" + plot);
    EXPECT_EQ(written.Read("plot", "k59999"), "59999");
    // Writing into a copy leaves the document it was copied from as it was.
    EXPECT_EQ(disk.Text(), base);
    EXPECT_EQ(disk.Read("Generic", "K0"), std::nullopt);
}

TEST(SettingsFileSize, FilesOverTheLimitAreRefusedWithTheirSize) {
    test::TempDir dir;
    const std::string path = dir.file("vantrel.ini");
    // Exactly at the limit: read.
    std::string text = "[Generic]\r\nTitle=x\r\n";
    text.resize(IniFile::kMaxFileBytes, ';');
    std::ofstream(path, std::ios::binary) << text;
    IniFile ini;
    EXPECT_TRUE(ini.Load(path));
    EXPECT_EQ(ini.Read("Generic", "Title"), "x");

    // One byte more: refused, naming the file, its size and the limit.
    std::ofstream(path, std::ios::binary | std::ios::app) << ";";
    try {
        ini.Load(path);
        ADD_FAILURE() << "a file over the limit was read";
    } catch (const FileReadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(std::to_string(IniFile::kMaxFileBytes + 1) + " bytes"), std::string::npos) << message;
        EXPECT_NE(message.find("4 MiB"), std::string::npos) << message;
    }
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
