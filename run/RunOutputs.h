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
#include <stdexcept>
#include <string>
#include <vector>

#include "run/Run.h"
#include "run/RunPicture.h"

namespace vantrel {

class TextFileWriter;

// A sample row of the run that holds a value that is not a finite number;
// the text names the row.
class RunValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The memo lines of the two curves as text files (--tables).
inline constexpr const char* kTimeSpeedMemoFile = "outputTimeSpeed.txt";
inline constexpr const char* kSpaceSpeedMemoFile = "outputSpaceSpeed.txt";

// A file written beside the run's own from what a caller above the run
// computes (the summary and the timetable of stops): `Write` fills it.
struct ExtraRunFile {
    std::string Path;
    std::function<void(TextFileWriter&)> Write;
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
    // The SVG picture of the run's plot (RenderRunPicture) with its numbers
    // in PictureSeparator; an empty Path: none.
    RunPictureFile Picture;
    char PictureSeparator = '.';
    // Files of the callers, written and replaced with the others.
    std::vector<ExtraRunFile> Extra;
    // Called now and then during a long write.
    std::function<void()> Progress;
};

// Writes every file of `files` for `run` (see above); the callers write
// complete runs only.  Throws FileError naming the first file that failed,
// and RunValueError for a sample row holding a value that is not a finite
// number (which a run sampled on demand finds only here); every old file is
// left as it was then.
void WriteRunFiles(const Run& run, const RunFileSet& files);

}  // namespace vantrel
