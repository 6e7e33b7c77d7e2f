// Hostile input and hostile targets: tables of empty cells and tiny lines,
// saving onto things that are not regular files, full disks, cell texts that
// do not belong in a message, settings integers at the edge of 32 bits.

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "common/Errors.h"
#include "common/MessageText.h"
#include "fileio/SafeFile.h"
#include "fileio/TextFileWriter.h"
#include "inputs/IniFile.h"
#include "inputs/InputsFile.h"
#include "inputs/Settings.h"
#include "tests/core/RunTestSupport.h"
#include "tests/core/ExportTestSupport.h"
#include "tests/core/TestSupport.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string s;
    // Allocates once, since the tests build texts of megabytes out of pieces of a few bytes.
    s.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) s += piece;
    return s;
}

// ---------------------------------------------------------------------------
// The compact table

TEST(TableMemory, StaysASmallMultipleOfTheTextWhateverItsShape) {
    // Each shape is parsed, then checked for its row count, the cells of its first row and the
    // bytes the table holds. The shapes differ in what dominates, be it field ends, row ends or
    // plain text, so a cost per field or per row shows up in at least one of them.
    struct Case {
        const char* name;
        std::string text;
        // The first field of a line is the row's name and is not counted as a cell, and a trailing
        // ; closes a field without opening another. So A followed by 11 semicolons is a name and
        // 10 cells, and n semicolons alone are an empty name and n - 1 cells. A line without ;
        // starts no row: A;1 followed by n / 2 lines of x is one row with n / 2 + 1 cells.
        std::size_t rows, cellsOfFirstRow;
    };
    // 1 MiB of text. Where the piece does not divide n evenly the text comes out shorter, as with
    // n / 14 pieces of 14 bytes, which make 1,048,572 bytes, so the bound below uses the real
    // size.
    const std::size_t n = 1 << 20;
    const Case cases[] = {
        {"only ;", Repeat(";", n), 1, n - 1},
        {"only line ends", Repeat("\r\n", n / 2), 0, 0},
        {"one long line of cells", "A" + Repeat(";12345", n / 6), 1, n / 6},
        {"many lines of a lone ;", Repeat(";\n", n / 2), n / 2, 0},
        {"many tiny rows", Repeat("a;b\n", n / 4), n / 4, 1},
        {"many rows of empty cells", Repeat("A;;;;;;;;;;;\r\n", n / 14), n / 14, 10},
        {"lines without ;", "A;1\n" + Repeat("x\n", n / 2), 1, n / 2 + 1},
        {"one huge cell", "A;" + std::string(n, '7'), 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TableRows rows = ParseInputs(c.text);
        ASSERT_EQ(rows.size(), c.rows);
        // Line ends alone give no rows, and then there is no first row to look at.
        if (c.rows > 0) {
            EXPECT_EQ(rows[0].Cells.size(), c.cellsOfFirstRow);
        }
        // 4 bytes per field and per row beside the text: at most 4 bytes per
        // byte of text (";" alone is one field).
        EXPECT_LE(rows.StorageBytes(), 4 * c.text.size() + 64);
    }
}

TEST(TableMemory, EditingGivesWhatAVectorOfRowsGives) {
    // The compact table against the plain vector it replaces, over random edits.
    std::mt19937 rng(7);
    // The pieces include a separator, a line end and a NUL, so the table cannot find the end of a
    // field by searching its text for such a byte. The NUL piece is built with an explicit length,
    // because a plain literal would end at the NUL and come out empty.
    auto text = [&rng]() {
        static const std::string pieces[] = {"", "0", "12.5", "-1", "T", "x;y", "\n", std::string("\0z", 2)};
        return pieces[rng() % 8] + std::to_string(rng() % 100);
    };
    // Between 0 and 11 cells, so rows that consist of a name alone take part too.
    auto row = [&]() {
        TableRow r{text(), {}};
        for (std::size_t k = rng() % 12; k > 0; --k) r.Cells.push_back(text());
        return r;
    };
    std::vector<TableRow> plain;
    TableRows compact;
    // Two of the six edits add a row and one removes a row, so the table tends to grow, by about
    // one row in six steps, and the later edits work on some hundreds of rows.
    for (int step = 0; step < 3000; ++step) {
        const std::size_t size = plain.size();
        switch (rng() % 6) {
            case 0: {
                TableRow r = row();
                plain.push_back(r);
                compact.push_back(r);
                break;
            }
            case 1:
                // An empty table has no row to pick, and rng() % 0 would be undefined. The same
                // guard stands in the other cases that choose a row; the step then changes
                // nothing.
                if (size > 0) {
                    std::size_t i = rng() % size;
                    TableRow r = row();
                    // The new row goes in front of row i. As i is below size, adding behind the
                    // last row is left to case 0.
                    plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(i), r);
                    compact.Insert(i, r.Name, r.Cells);
                }
                break;
            case 2:
                if (size > 0) {
                    std::size_t i = rng() % size;
                    plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(i));
                    compact.Erase(i);
                }
                break;
            case 3:
                if (size > 0) {
                    // The target index counts after the row has been taken out: moving row 0 to 2
                    // in A, B, C first leaves B, C and then gives B, C, A. Since to is at most
                    // size - 1, it is at most the end of the shortened vector. Equal indices leave
                    // the order as it was.
                    std::size_t from = rng() % size, to = rng() % size;
                    TableRow moved = plain[from];
                    plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(from));
                    plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(to), moved);
                    compact.Move(from, to);
                }
                break;
            case 4:
                if (size > 0) {
                    std::size_t i = rng() % size;
                    TableRow r = row();
                    // Only the cells are replaced. The row keeps its name, and the name drawn with
                    // the new cells is dropped.
                    plain[i].Cells = r.Cells;
                    compact.SetCells(i, r.Cells);
                }
                break;
            case 5:
                // Renumber names the rows by position from T0 upwards, whatever they were called
                // before.
                for (std::size_t i = 0; i < size; ++i) plain[i].Name = "T" + std::to_string(i);
                compact.Renumber();
                break;
        }
        // Compared after each edit, so a failure names the first step at which the two differ and
        // not some later effect of it.
        ASSERT_EQ(compact, plain) << "step " << step;
    }
    // Converting a whole vector has to give the same table as building it edit by edit, and
    // converting back has to give the same vector.
    EXPECT_EQ(TableRows(plain), compact);
    EXPECT_EQ(compact.ToVector(), plain);
}

TEST(TableMemory, CliRunsOnLargeFilesOfEveryShapeInLittleMemory) {
    // 10 MB files; the tool may use 400 MB of address space.  A std::string
    // per cell, or room for a section per row reserved before the rows are
    // checked, took several times that.
    struct Case {
        const char* name;
        std::string text, message;
    };
    const std::size_t size = 10'000'000;
    // The last case puts a terminal escape sequence behind ten million x. The message shows 60
    // characters and an ellipsis, so the sequence does not reach the error output.
    const Case cases[] = {
        {"only ;", Repeat(";", size), "inputs.txt:1: column Length: '' is not a valid floating point value"},
        {"lines of a lone ;", Repeat(";\n", size / 2), "inputs.txt:1: column Length: List index out of bounds (0): row 1 has 0 of its 10 cells"},
        {"rows of empty cells", Repeat("A;;;;;;;;;;;\r\n", size / 14),
         "inputs.txt:1: column Length: '' is not a valid floating point value"},
        {"one huge cell", "T0;" + std::string(size, 'x') + "\x1b[2J;1;-1;0;20;0;0;0;-1;0\r\n",
         "inputs.txt:1: column Length: '" + std::string(60, 'x') + "\xE2\x80\xA6' is not a valid floating point value"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir.file("inputs.txt"), c.text);
        // ulimit -v counts in KiB, so 409600 is 400 MiB. The shell sets the limit on itself and
        // the tool inherits it.
        const ToolResult r = RunTool(dir, "inputs.txt", "ulimit -v 409600; LC_ALL=C");
        ASSERT_NE(r.status, -1) << "the tool did not exit";
        EXPECT_EQ(r.status, 1);
        // The whole error output is compared, so one line for the first bad cell is all the tool
        // may print, however many rows are bad.
        EXPECT_EQ(r.err, c.message + "\n");
    }
}

// ---------------------------------------------------------------------------
// Saving only onto a regular file or a new name

class SafeSaveTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each test has a folder of its own
    // and may count the entries in it.
    TempDir dir;
    std::string Path(const std::string& name) const { return dir.file(name); }

    // The save is refused with the path and `reason` in the message.
    void ExpectRefused(const std::string& path, const std::string& reason) {
        // The path in the message is the one the caller gave, even where it is a link and the
        // trouble lies with its target. A FileError is the one exception accepted here; another
        // type leaves the helper and fails the test.
        try {
            WriteFileAtomically(path, "new text");
            ADD_FAILURE() << "saving onto " << path << " succeeded";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + path + "\". " + reason);
        }
        // No temporary file is left behind.
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
};

TEST_F(SafeSaveTest, FifoIsRefusedAndStaysAFifo) {
    const std::string fifo = Path("pipe");
    // Nobody reads from this FIFO. An ordinary blocking open for writing would wait for a reader,
    // so a save that opened its target that way would hang here and not fail.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    ExpectRefused(fifo, "Not a regular file");
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(SafeSaveTest, DeviceNodeIsRefusedAndStaysADevice) {
    // /dev/null itself first: nothing is written, it stays a character device.
    ExpectRefused("/dev/null", "Not a regular file");
    // Replacing the path by renaming a file over it would turn the device into a plain file, which
    // the message alone would not reveal.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // A node of our own, where the system lets us make one.
    const std::string node = Path("null");
    // Making a device node needs rights that an ordinary user does not have. The checks on
    // /dev/null have already run by then, so only the second half is skipped.
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "cannot make device nodes here";
    ExpectRefused(node, "Not a regular file");
    EXPECT_TRUE(fs::is_character_file(node));
}

TEST_F(SafeSaveTest, SocketIsRefused) {
    const std::string path = Path("sock");
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path is a fixed array. The strict comparison leaves room for the closing zero, which is
    // already there because addr starts out zeroed.
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    std::copy(path.begin(), path.end(), addr.sun_path);
    // It is bind that creates the socket's entry in the folder; until then there is nothing at the
    // path to save onto.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ExpectRefused(path, "Not a regular file");
    EXPECT_TRUE(fs::is_socket(path));
    ::close(fd);
}

TEST_F(SafeSaveTest, DanglingLinkAndLinkLoopAreRefusedAndKept) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;  // link name, what it points to
        // The save goes to this name. In the longer chains it is the first link, so the links have
        // to be followed to their end to find the reason.
        const char* saved;
        const char* reason;
    };
    const Case cases[] = {
        {"dangling link", {{"out.txt", "missing.txt"}}, "out.txt", "Broken symbolic link"},
        {"link to a dangling link", {{"out.txt", "mid"}, {"mid", "gone"}}, "out.txt", "Broken symbolic link"},
        {"link to itself", {{"self", "self"}}, "self", "Too many levels of symbolic links"},
        {"two links in a loop", {{"a", "b"}, {"b", "a"}}, "a", "Too many levels of symbolic links"},
        {"link to a FIFO", {{"out.txt", "pipe"}}, "out.txt", "Not a regular file"},
        {"link to a folder", {{"out.txt", "."}}, "out.txt", "Is a directory"},
    };
    // Made once and kept for all cases; one case points a link at it, and the last check sees that
    // it is still a FIFO.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0666), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The targets are relative and resolve from the folder that holds the link, so "." is the
        // test folder itself.
        for (const auto& [link, to] : c.links) fs::create_symlink(to, Path(link));
        ExpectRefused(Path(c.saved), c.reason);
        for (const auto& [link, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(Path(link)));
            EXPECT_EQ(fs::read_symlink(Path(link)).string(), to);
            // Removes the link and not its target, which frees names such as out.txt for the next
            // case.
            fs::remove(Path(link));
        }
        // Saving through a dangling link must not create the file it points to.
        EXPECT_FALSE(fs::exists(Path("missing.txt")));
    }
    EXPECT_TRUE(fs::is_fifo(Path("pipe")));
}

TEST_F(SafeSaveTest, LinkToARegularFileReplacesTheFileAndKeepsTheLink) {
    fs::create_directory(Path("data"));
    WriteFile(Path("data/inputs.txt"), "old");
    fs::create_symlink("data/inputs.txt", Path("link.txt"));
    // The file behind the link is what gets replaced. Had the new file taken the place of the
    // link, link.txt would no longer be a link and data/inputs.txt would still say old.
    WriteFileAtomically(Path("link.txt"), "new");
    EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
    EXPECT_EQ(ReadFile(Path("data/inputs.txt")), "new");
    // The temporary file was made beside the target, and is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("data")), fs::directory_iterator()), 1);
}

TEST_F(SafeSaveTest, NewNameAndRegularFileAreWritten) {
    WriteFileAtomically(Path("new.txt"), "a");
    EXPECT_EQ(ReadFile(Path("new.txt")), "a");
    // Saving onto an existing regular file replaces its whole content.
    WriteFileAtomically(Path("new.txt"), "bb");
    EXPECT_EQ(ReadFile(Path("new.txt")), "bb");
}

// Runs `body` with writes limited to `bytes` per file, as on a full disk.
template <typename Body>
void WithFileSizeLimit(rlim_t bytes, Body body) {
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error, which is what the writers under test must notice.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // Only the soft limit is lowered. A process without special rights cannot raise a hard limit
    // again, so lowering that one would leave later tests stuck with it.
    tight.rlim_cur = bytes;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    body();
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The handler comes back after the limit does, so the default action is not in force while the
    // limit is still tight.
    std::signal(SIGXFSZ, oldHandler);
}

TEST_F(SafeSaveTest, TextFileWriterOnAFullDiskKeepsTheOldFile) {
    const std::string path = Path("outputTimeSpeed.lsp");
    WriteFile(path, "old file");
    WithFileSizeLimit(4096, [&] {
        TextFileWriter writer(path);
        // 1000 lines of 33 bytes are 33,000 bytes, about eight times the limit. Only Finish is
        // expected to throw: an exception from Write would leave the body and fail the test, so
        // the writer has to keep a failed write to itself until Finish.
        for (int i = 0; i < 1000; ++i) writer.Write("(a line of an AutoLISP program)\r\n");
        EXPECT_THROW(writer.Finish(), FileError);
    });
    EXPECT_EQ(ReadFile(path), "old file");
    // The old file is the single entry, so the unfinished temporary file has been removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(SafeSaveTest, TextFileWriterRefusesAFifoAtFinish) {
    const std::string fifo = Path("outputSpaceSpeed.lsp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // Opening the writer and writing to it succeed even though the path is a FIFO; the target is
    // refused when Finish puts the file in place.
    TextFileWriter writer(fifo);
    writer.Write("x");
    try {
        writer.Finish();
        ADD_FAILURE() << "writing into a FIFO succeeded";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Not a regular file"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// A name of up to 255 bytes is written: the temporary file beside it has a
// name within the limit too, made of the start of the target's name cut at a
// whole character, so two long names that begin alike still get two files.
TEST_F(SafeSaveTest, LongFileNamesAreWritten) {
    struct Case {
        const char* name;
        std::string file;
    };
    // With five more bytes these make two names of 255 bytes that differ only in byte 251. A
    // temporary name cut from the start of the target's name loses that difference to make room
    // for its suffix.
    const std::string shared(250, 'c');
    const Case cases[] = {
        {"240 bytes", std::string(236, 'a') + ".txt"},
        {"255 bytes", std::string(251, 'b') + ".lsp"},
        {"255 bytes of two-byte letters", Repeat("\xC3\xA9", 125) + "x.txt"},
        {"255 bytes that begin like the next", shared + "A.txt"},
        {"255 bytes that begin like the last", shared + "B.txt"},
    };
    // All writers stay open together, so their temporary files exist side by side and two that
    // chose the same name would collide.
    std::vector<std::unique_ptr<SafeFileWriter>> open;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.file.size(), 255u);
        open.push_back(std::make_unique<SafeFileWriter>(Path(c.file)));
        // Each file holds the name of its case, so a mix-up between two files shows when they are
        // read back.
        open.back()->Write(c.name);
    }
    // Every temporary name is short enough and starts with whole characters
    // of its target's name.
    std::size_t temporaries = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        ++temporaries;
        EXPECT_LE(name.size(), 255u);
        const std::size_t tmp = name.rfind(".tmp");
        // Before Commit the folder holds temporary files alone; a target's own name turning up
        // here is an error.
        ASSERT_NE(tmp, std::string::npos) << name;
        // 0xC3 is the first of the two bytes of the letter in the third case. Found right before
        // the suffix, it would mean that the cut fell between them.
        EXPECT_NE(static_cast<unsigned char>(name[tmp - 1]), 0xC3u) << "a letter cut in two";
    }
    EXPECT_EQ(temporaries, std::size(cases));
    for (auto& writer : open) writer->Commit();
    for (const Case& c : cases) EXPECT_EQ(ReadFile(Path(c.file)), c.name);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(std::size(cases)));

    // The exports' writer and a second save of the same long name.
    const std::string file = Path(std::string(255, 'd'));
    TextFileWriter writer(file);
    writer.Write("first");
    writer.Finish();
    WriteFileAtomically(file, "second");
    EXPECT_EQ(ReadFile(file), "second");
}

TEST_F(SafeSaveTest, CliOutputsOnAFullDiskKeepTheOldFiles) {
    const char* const outputs[] = {"outputTimeSpeed.lsp", "outputSpaceSpeed.lsp", "outputTimeSpeed.txt",
                                   "outputSpaceSpeed.txt"};
    for (const char* name : outputs) WriteFile(Path(name), "old");
    // 16 KiB per file: the example's space/speed outputs are far larger.
    const ToolResult r = RunTool(dir, "--tables '" + kExampleRoute + "'", "trap '' XFSZ; ulimit -f 16; LC_ALL=C");
    ASSERT_NE(r.status, -1) << "the tool did not exit";
    // A failed save exits with 2, while bad cells in the table exit with 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Cannot create file"), std::string::npos) << r.err;
    // A file that was not written completely still holds the old text; one
    // that was is complete.
    for (const char* name : outputs) {
        const std::string text = ReadFile(Path(name));
        // Which of the outputs fit into the limit is left open, so each file may be old or new,
        // but a new one must have line ends and an .lsp file must also end with a closing bracket
        // and a line end.
        if (text != "old") {
            EXPECT_NE(text.find("\r\n"), std::string::npos) << name;
            if (std::string(name).ends_with(".lsp")) {
                EXPECT_TRUE(text.ends_with(")\r\n")) << name;
            }
        }
    }
    // This output is known to exceed the limit, so at least one save is certain to have failed.
    EXPECT_EQ(ReadFile(Path("outputSpaceSpeed.lsp")), "old");
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// ---------------------------------------------------------------------------
// Cell texts in messages

TEST(MessageExcerpt, ShortPrintableTextIsUnchangedAndTheRestIsCutAndEscaped) {
    struct Case {
        const char* name;
        std::string text, shown;
    };
    const std::string sixty = Repeat("0123456789", 6);
    // The limit of 60 counts characters of the cell and not of the message: 61 bytes of 0x01
    // become 60 escapes of four characters each and an ellipsis. Some literals are split in two
    // because C++ would otherwise read the digit that follows as part of the escape, as in "\0"
    // "2". Bytes that form no valid UTF-8 are escaped one by one.
    const Case cases[] = {
        {"ordinary cell", "1,5", "1,5"},
        {"empty", "", ""},
        {"blanks and letters", " abc x ", " abc x "},
        {"sixty characters are all shown", sixty, sixty},
        {"the sixty-first is cut", sixty + "X", sixty + "\xE2\x80\xA6"},
        {"escape sequence", "\x1b[2J1", "\\x1B[2J1"},
        {"NUL does not cut the text", std::string("1\0" "2", 3), "1\\x002"},
        {"CR LF tab DEL", "a\r\n\t\x7f", "a\\x0D\\x0A\\x09\\x7F"},
        {"UTF-8 letters count once", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        {"a UTF-8 C1 control", "a\xC2\x9B" "1m", "a\\xC2\\x9B1m"},
        {"bytes that are not UTF-8", "\xFF\xE9z", "\\xFF\\xE9z"},
        {"a cut UTF-8 sequence at the end", "a\xE2\x82", "a\\xE2\\x82"},
        {"an escape counts as one character", Repeat("\x01", 61), Repeat("\\x01", 60) + "\xE2\x80\xA6"},
        {"multibyte letters are never split",
         Repeat("\xC3\xA9", 61), Repeat("\xC3\xA9", 60) + "\xE2\x80\xA6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MessageExcerpt(c.text), c.shown);
    }
}

TEST(MessageExcerpt, ConversionErrorOfAHugeCellIsShort) {
    // The first cell holds 200,000 x and then an escape sequence. It is the Length, the first cell
    // that BuildRoute converts, so the valid cells after it play no part.
    TableRows rows{{"T0", {std::string(200'000'000 / 1000, 'x') + "\x1b]0;title\x07", "1", "-1", "0", "20", "0", "0",
                           "0", "-1", "0"}}};
    StepRun run;
    RecordingSink sink;
    try {
        run.BuildRoute(rows, '.', sink);
        ADD_FAILURE() << "no conversion error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + std::string(60, 'x') + "\xE2\x80\xA6' is not a valid floating point value");
    }
    // A short text appears whole between the quotes, without an ellipsis.
    EXPECT_STREQ(ConversionError("12a").what(), "'12a' is not a valid floating point value");
}

// ---------------------------------------------------------------------------
// Settings integers

TEST(SettingsIntegers, StayIn32BitsAndComeBackAsRead) {
    struct Case {
        const char* text;
        std::optional<long long> value;
    };
    // Hexadecimal digits give a 32-bit pattern, and a minus sign negates it within 32 bits:
    // $FFFFFFFF is -1, so -$FFFFFFFF is 1, and -$80000000 stays at -2147483648 because its
    // negative does not fit. Decimal numbers do not wrap; one past either end has no value, as
    // have nine hexadecimal digits and a sign or prefix without digits.
    const Case cases[] = {
        {"-$80000000", -2147483648LL},
        {"-0x80000000", -2147483648LL},
        {"$80000000", -2147483648LL},
        {"$FFFFFFFF", -1},
        {"-$FFFFFFFF", 1},
        {"-$1", -1},
        {"$7FFFFFFF", 2147483647},
        {"-2147483648", -2147483648LL},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt},
        {"-", std::nullopt},
        {"-$", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Optionals are compared, so a refused text is not mistaken for one that reads as 0.
        EXPECT_EQ(ParseIniInteger(c.text), c.value);
    }
}

TEST(SettingsIntegers, ColourReadIsWrittenBackAndReadAgainTheSame) {
    const char* const colours[] = {"-$80000000", "$FFFFFFFF", "-$FFFFFFFF", "-2147483648", "$FF0000FF"};
    for (const char* colour : colours) {
        SCOPED_TRACE(colour);
        IniFile ini;
        ini.Parse(std::string("[Font]\r\nColor=") + colour + "\r\nColor2=" + colour + "\r\n");
        const SettingsValues first = ReadSettings(ini, SettingsValues{}, '.');
        // Checked against the integer parser itself, so the round trip below starts from the right
        // number and not from a default.
        ASSERT_EQ(first.Font.Color, *ParseIniInteger(colour));
        IniFile written;
        WriteSettings(written, first, '.');
        IniFile again;
        // The second reading starts from the written text in a fresh IniFile, so nothing but that
        // text can carry the colour over.
        again.Parse(written.Text());
        const SettingsValues second = ReadSettings(again, SettingsValues{}, '.');
        EXPECT_EQ(second.Font.Color, first.Font.Color);
        EXPECT_EQ(second.TitleFont.Color, first.TitleFont.Color);
    }
}

}  // namespace
}  // namespace vantrel::test
