#pragma once
// Writing a run's files, any set of them, with one function: the two AutoLISP
// files (and the memo tables beside them), the CSV files, the DXF drawing and
// the SVG picture.  The window writes the two .lsp files of every run; the
// command-line tool whatever its options ask.
//
// The files are written together: each is written in full beside its old
// file (through fileio/SafeFile), and only when every one of them is complete
// is any old file replaced.  A file that cannot be written (a folder in its
// place, a full disk, ...) throws FileError naming it and leaves every old
// file as it was.
//
// The sample rows are taken once, from Run::FeedSamples (the kept table, or
// a sweep of the route), and every row goes to each file that takes it with
// its numbers formatted once.

#include <functional>
#include <string>
#include <vector>

#include "run/Run.h"

namespace vantrel {

class TextFileWriter;

// The memo lines of the two curves as text files (--tables).
inline constexpr const char* kTimeSpeedMemoFile = "outputTimeSpeed.txt";
inline constexpr const char* kSpaceSpeedMemoFile = "outputSpaceSpeed.txt";

// A file written beside the run's own from what a caller above the run
// computes (the summary and the timetable of stops): `Write` fills it.
struct ExtraRunFile {
    std::string Path;
    std::function<void(TextFileWriter&)> Write;
};

// The plot of the run as an SVG picture (the command-line tool's --svg):
// the appearance of a new window, fitted into Width x Height pixels.
struct RunPictureFile {
    std::string Path;         // empty: no picture
    std::string Title;        // the plot's title
    bool Compressed = false;  // "Space/velocity plot compressed"
    int Width = 1600, Height = 1000;
};

// Which files of a run to write.
struct RunFileSet {
    // The two .lsp files, in LispDirectory (empty: the working directory).
    bool Lisp = false;
    std::string LispDirectory;
    // With Lisp: the memo lines of both curves as .txt files beside them,
    // their decimal points written as MemoSeparator.
    bool MemoFiles = false;
    char MemoSeparator = '.';
    // The three CSV files of the run in CsvDirectory (which must exist);
    // empty: none.  SectionNames names the sections of outputSections.csv.
    std::string CsvDirectory;
    std::vector<std::string> SectionNames;
    // The DXF drawing; empty: none.
    std::string DxfFile;
    // The SVG picture.
    RunPictureFile Picture;
    // Files of the callers, written and replaced with the others.
    std::vector<ExtraRunFile> Extra;
    // Called now and then during a long write.
    std::function<void()> Progress;
};

// Writes every file of `files` for `run` (see above).  Throws FileError
// naming the first file that failed, every old file left as it was.  A
// run that is not Complete() writes nothing and throws std::logic_error.
void WriteRunFiles(const Run& run, const RunFileSet& files);

}  // namespace vantrel
