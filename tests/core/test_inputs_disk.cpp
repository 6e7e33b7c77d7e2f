// Files on disk: the atomic write, whole-file reading, the inputs file and
// the settings file.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/Errors.h"
#include "fileio/SafeFile.h"
#include "inputs/IniFile.h"
#include "inputs/InputsFile.h"
#include "inputs/Settings.h"

namespace fs = std::filesystem;

namespace vantrel {
namespace {

// Runs the file functions against real files, so that what the system does with links,
// permissions, folders and size limits counts too. The fixture gives each test a fresh folder;
// tests put files there with plain streams, call the function under test and compare the bytes,
// the thrown error type and the names left in the folder. The order goes from the atomic write and
// whole-file reading up to the inputs table, its file stamp and the settings. One distinction runs
// through the reading tests: a missing file is an ordinary result (false or an empty optional),
// while a path that exists but cannot be read throws FileReadError.
class InputsDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and the counter does
        // so for the tests within one process, so no two of them share a folder.
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("vantrel_inputs_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The folder gets its owner rights back first, since entries cannot be removed from a
        // folder without write permission. Both calls report through ec instead of throwing, so a
        // failed cleanup does not fail the test.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    static void Put(const std::string& path, const std::string& content) {
        // Binary mode keeps CR LF and NUL bytes as given. The stream closes on return, so the
        // content can be read back at once.
        std::ofstream out(path, std::ios::binary);
        out << content;
    }
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Names in the folder, to see that no temporary file is left behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        // A directory iterator gives the names in no fixed order; sorted, they can be compared
        // with a written list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

using Names = std::vector<std::string>;

TEST_F(InputsDiskTest, AtomicWriteCreatesAndReplaces) {
    const std::string path = Path("out.txt");
    WriteFileAtomically(path, "a much longer first content\r\n");
    EXPECT_EQ(Get(path), "a much longer first content\r\n");
    WriteFileAtomically(path, std::string("x\0y", 3));
    // The length is given because a plain literal would end at the NUL. These 3 bytes are also
    // shorter than the first content, so leftovers of the old file would show.
    EXPECT_EQ(Get(path), std::string("x\0y", 3));
    WriteFileAtomically(path, "");
    EXPECT_EQ(Get(path), "");
    EXPECT_EQ(Entries(), Names{"out.txt"});
}

TEST_F(InputsDiskTest, AtomicWriteKeepsPermissionsAndLinks) {
    const std::string real = Path("real.txt");
    Put(real, "old");
    // Mode 0640 is not what a new file usually gets, so finding it again after the write shows
    // that it was carried over.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string link = Path("link.txt");
    fs::create_symlink(real, link);

    WriteFileAtomically(link, "new");
    // Renaming a new file over the link's own name would turn the link into a regular file and
    // leave real.txt with the old text.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Get(real), "new");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(), (Names{"link.txt", "real.txt"}));
}

TEST_F(InputsDiskTest, AtomicWriteFailuresNameThePathAndKeepTheOldFile) {
    Put(Path("file"), "old");
    fs::create_directory(Path("folder"));
    // In turn: the parent is a regular file, the parent does not exist, the target is a folder,
    // and the path is empty.
    const std::string paths[] = {Path("file") + "/inside.txt", Path("missing") + "/x.txt", Path("folder"), ""};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        try {
            WriteFileAtomically(path, "new");
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            // rfind with position 0 tests only the beginning of the message; the reason that
            // follows the path is left open.
            EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"" + path + "\". ", 0), 0u) << e.what();
        }
    }
    EXPECT_EQ(Get(Path("file")), "old");
    EXPECT_TRUE(fs::is_directory(Path("folder")));
    EXPECT_EQ(Entries(), (Names{"file", "folder"}));
}

TEST_F(InputsDiskTest, AtomicWriteThatFailsMidwayKeepsTheOldFile) {
    // A file size limit makes the write itself fail after the temporary file
    // exists; this works for every user, root included.
    const std::string path = Path("inputs.txt");
    Put(path, "T0;1\r\n");
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error code instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit goes down, so it can be raised again without privileges. 16 bytes is far
    // less than the 4096 to be written.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The outcome is only noted here and checked after the limit and the signal handler are
    // restored, because the limit holds for the whole process, test output to a file included.
    bool threw = false;
    try {
        WriteFileAtomically(path, std::string(4096, 'x'));
    } catch (const FileError&) {
        threw = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);
    EXPECT_EQ(Get(path), "T0;1\r\n");
    EXPECT_EQ(Entries(), Names{"inputs.txt"});
}

TEST_F(InputsDiskTest, ReadWholeFileReadsBytesOrReportsMissing) {
    // Nine bytes, with a NUL, a byte that is not valid UTF-8 and a lone CR: reading must neither
    // stop at nor translate any of them.
    const std::string bytes("A;1\r\n\0\xFF\rB", 9);
    Put(Path("f.bin"), bytes);
    std::string content = "untouched";
    ASSERT_TRUE(ReadWholeFile(Path("f.bin"), content));
    EXPECT_EQ(content, bytes);

    // Large enough that one small buffer cannot hold it. The string still has the earlier content,
    // which must be replaced, not added to.
    const std::string big(300000, 'z');
    Put(Path("big"), big);
    ASSERT_TRUE(ReadWholeFile(Path("big"), content));
    EXPECT_EQ(content, big);

    // No such file, no such folder, and a regular file used as a folder all count as missing, and
    // the caller's string stays as it was.
    for (const auto& missing : {Path("none.txt"), Path("none") + "/x.txt", Path("f.bin") + "/x"}) {
        SCOPED_TRACE(missing);
        content = "untouched";
        EXPECT_FALSE(ReadWholeFile(missing, content));
        EXPECT_EQ(content, "untouched");
    }
}

TEST_F(InputsDiskTest, ReadWholeFileReportsWhatCannotBeRead) {
    fs::create_directory(Path("folder"));
    // Nothing ever writes to this pipe, so a plain blocking open for reading would wait forever;
    // the reader has to report it without waiting.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    for (const auto& path : {Path("folder"), Path("pipe")}) {
        SCOPED_TRACE(path);
        std::string content = "untouched";
        try {
            ReadWholeFile(path, content);
            ADD_FAILURE() << "no error";
        } catch (const FileReadError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"" + path + "\". ", 0), 0u) << e.what();
        }
        EXPECT_EQ(content, "untouched");
    }
}

TEST_F(InputsDiskTest, ReadWholeFileWithoutPermission) {
    // Permission bits do not stop root, so the expected error would not come.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    Put(Path("secret"), "x");
    fs::permissions(Path("secret"), fs::perms::none);
    std::string content;
    EXPECT_THROW(ReadWholeFile(Path("secret"), content), FileReadError);
}

TEST_F(InputsDiskTest, InputsSaveAndLoadGiveTheSameTable) {
    // The second row has a decimal comma, an empty cell and an "x": saving and loading must carry
    // cells that are not valid numbers.
    const std::vector<TableRow> rows{{"T0", {"1200", "0.8", "-0.6", "0", "22.2", "0", "30", "0", "-1", "0"}},
                                     {"Depot", {"800", "0,8", "", "x", "16.7", "0", "0", "30", "-1", "1.5"}}};
    const std::string path = Path("inputs.txt");
    SaveInputs(path, rows);
    EXPECT_EQ(Get(path), FormatInputs(rows));
    // The row already there shows that loading replaces the table instead of adding to it.
    TableRows loaded{{"old", {"1"}}};
    ASSERT_TRUE(LoadInputs(path, loaded));
    EXPECT_EQ(loaded, rows);
}

TEST_F(InputsDiskTest, InputsEmptyTableGivesEmptyFileThatEmptiesTheTable) {
    const std::string path = Path("empty.txt");
    SaveInputs(path, {});
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    TableRows rows{{"T0", {"1"}}};
    // A file of zero bytes is a table without rows, not a missing file: loading succeeds and
    // clears the old row.
    ASSERT_TRUE(LoadInputs(path, rows));
    EXPECT_TRUE(rows.empty());
}

TEST_F(InputsDiskTest, InputsLoadFailuresLeaveTheTableAlone) {
    const TableRows before{{"T0", {"1", "2"}}};
    TableRows rows = before;
    EXPECT_FALSE(LoadInputs(Path("missing.txt"), rows));
    EXPECT_EQ(rows, before);

    fs::create_directory(Path("inputs.txt"));
    EXPECT_THROW(LoadInputs(Path("inputs.txt"), rows), FileReadError);
    EXPECT_EQ(rows, before);
    EXPECT_THROW(SaveInputs(Path("inputs.txt"), rows), FileError);
    EXPECT_TRUE(fs::is_directory(Path("inputs.txt")));
}

// The file with its stamp: what was written and what was read is what the
// file holds, so a later look at the file tells whether someone wrote it.
TEST_F(InputsDiskTest, InputsReadAndWrittenWithTheStampOfTheFile) {
    const std::vector<TableRow> rows{{"T0", {"1200", "0.8", "-0.6", "0", "22.2", "0", "30", "0", "-1", "0"}},
                                     {"Depot", {"800"}}};
    const std::string path = Path("inputs.txt");
    const FileStamp written = WriteInputsFile(path, rows);
    EXPECT_EQ(StampOfFile(path), written);
    EXPECT_TRUE(written.Exists);
    EXPECT_EQ(written.Size, FormatInputs(rows).size());

    const std::optional<LoadedInputs> read = ReadInputsFile(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Rows, TableRows(rows));
    EXPECT_EQ(read->Stamp, written);
    // Without a separator argument the rows are read but not checked.
    EXPECT_FALSE(read->Check.has_value());
    // Checked when asked: the second row has too few cells.
    const std::optional<LoadedInputs> checked = ReadInputsFile(path, '.');
    ASSERT_TRUE(checked && checked->Check);
    EXPECT_FALSE(checked->Check->Valid());
    EXPECT_EQ(checked->Check->Invalid, 1u);

    // Another writer changes the stamp.
    Put(path, Get(path) + "T2;1\r\n");
    // The added line makes the file six bytes longer, so the sizes differ even if both writes fall
    // within the same clock tick.
    EXPECT_NE(StampOfFile(path), written);
    EXPECT_EQ(ReadInputsFile(path)->Stamp, StampOfFile(path));
    EXPECT_FALSE(ReadInputsFile(Path("missing.txt")).has_value());
    fs::create_directory(Path("folder.txt"));
    EXPECT_THROW(ReadInputsFile(Path("folder.txt")), FileReadError);
}

TEST_F(InputsDiskTest, SettingsFileFirstStartThenWrittenAndReadBack) {
    const std::string path = Path("vantrel.ini");
    IniFile ini;
    // Load reports a missing file with false but still empties the object, so this entry must be
    // gone afterwards.
    ini.Write("Stale", "k", "v");
    EXPECT_FALSE(ini.Load(path));
    EXPECT_EQ(ini.Text(), "");
    const SettingsValues defaults;
    const SettingsValues first = ReadSettings(ini, defaults, '.');
    EXPECT_EQ(first.Acceleration, "1");
    EXPECT_EQ(first.TitleFont, defaults.TitleFont);

    SettingsValues changed = first;
    changed.Deceleration = "1";
    changed.Title = "Run";
    // 0.9f has no exact binary form, so the file gets 0.899999976158142 as the second colour
    // component, CSS1. Those digits are enough to read the same float back, which the last check
    // needs.
    changed.SpaceSpeedColor = {0.0f, 0.9f, 0.0f, 1.0f};
    WriteSettings(ini, changed, '.');
    ini.Save(path);

    IniFile next;
    ASSERT_TRUE(next.Load(path));
    EXPECT_EQ(next.Text(), ini.Text());
    EXPECT_EQ(next.Read("Generic", "Deceleration"), "1");
    EXPECT_EQ(next.Read("Colors", "CSS1"), "0.899999976158142");
    const SettingsValues again = ReadSettings(next, defaults, '.');
    EXPECT_EQ(again.Title, "Run");
    EXPECT_EQ(again.SpaceSpeedColor, changed.SpaceSpeedColor);
}

TEST_F(InputsDiskTest, SettingsFileThatCannotBeReadOrWritten) {
    fs::create_directory(Path("vantrel.ini"));
    IniFile ini;
    EXPECT_THROW(ini.Load(Path("vantrel.ini")), FileReadError);
    ini.Write("Generic", "Step", "1");
    EXPECT_THROW(ini.Save(Path("vantrel.ini")), FileError);
    EXPECT_THROW(ini.Save(Path("no_folder") + "/vantrel.ini"), FileError);
}

}  // namespace
}  // namespace vantrel
