#pragma once
// Export of a curve as memo lines and as an AutoLISP program that draws it as
// an LWPOLYLINE.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// Receives the memo lines of an export, one call per line, without line end.
class ILineSink {
public:
    virtual ~ILineSink() = default;
    virtual void Clear() = 0;
    virtual void AddLine(std::string_view line) = 0;
};

// Memo line `index` of a curve: the prefix, the index, then x, y and the
// third value separated by ";", every decimal point written as `separator`.
// A memo that shows a curve formats its lines with this when they are drawn,
// so they match the export's.
std::string MemoLine(char prefix, std::size_t index, long double x, long double y, long double third,
                     char separator);

// The last line of every AutoLISP file.
extern const char* const kLispClosingLine;

class TextFileWriter;

// Writes a curve point by point as ExportCurveLisp describes: the file and,
// when given, the memo lines.  ExportCurveLisp writes the arrays of a curve
// with it; the command-line tool writes each sample as the sweep gives it.
class LispCurveWriter {
public:
    // Clears `memo` (may be null) and starts the file; a failure to create it
    // is kept for Finish.  `progress`, when given, is called every few
    // thousand points.
    LispCurveWriter(const std::string& path, char prefix, char separator, ILineSink* memo,
                    std::function<void()> progress = {});
    ~LispCurveWriter();
    LispCurveWriter(const LispCurveWriter&) = delete;
    LispCurveWriter& operator=(const LispCurveWriter&) = delete;

    // The next point: its file line and its memo line.
    void Add(const long double& x, const long double& y, const long double& third);
    // The same with the three values already in the number format (with ".").
    void AddTexts(std::string_view x, std::string_view y, std::string_view third);
    // The closing lines; puts the file in place.  Throws FileError when the
    // file could not be created or written (the memo is complete by then).
    // Complete then Commit.
    void Finish();
    // The closing lines, and the file written in full beside the old one,
    // which it does not replace yet.  Throws FileError as Finish does.
    void Complete();
    // After Complete: the file in place of the old one.  Throws FileError.
    void Commit();

private:
    void MemoLine(std::string_view x, std::string_view y, std::string_view third);
    void EndPoint();

    std::unique_ptr<TextFileWriter> file_;
    char prefix_, separator_;
    ILineSink* memo_;
    std::function<void()> progress_;
    std::size_t index_ = 0;
    // The file's lines not yet handed to it.
    std::unique_ptr<char[]> chunk_;
    std::size_t used_ = 0;
    std::string line_;
};

// Clears `memo` and fills it with one line per point (prefix, index, then x,
// y and the third value with `separator`), and writes `path`: the plist
// header, one "'(x y)" line per point with "." as separator, " ))" and the
// closing line, every line ended by CR LF.  When the file cannot be created or
// written, throws FileError (naming the absolute path and the reason) after
// the memo is complete.  `memo` may be null: no line is formatted then.
// `progress`, when given, is called every few thousand points.
void ExportCurveLisp(const std::string& path, char prefix, const std::vector<long double>& x,
                     const std::vector<long double>& y, const std::vector<long double>& third,
                     char separator, ILineSink* memo, const std::function<void()>& progress = {});

// The file names the run writes in the working directory.
inline constexpr const char* kTimeSpeedLispFile = "outputTimeSpeed.lsp";
inline constexpr const char* kSpaceSpeedLispFile = "outputSpaceSpeed.lsp";

class Run;
// The two export steps of a run, writing into `directory` (empty: the working directory).
void ExportTimeSpeedLisp(const Run& run, const std::string& directory, char separator, ILineSink* memo,
                         const std::function<void()>& progress = {});
void ExportSpaceSpeedLisp(const Run& run, const std::string& directory, char separator, ILineSink* memo,
                          const std::function<void()>& progress = {});
// Both files of a run, as the two steps write them, written together
// (WriteRunFiles, run/RunOutputs.h): each in full beside its old file before
// either replaces it, so that a failure (a file that cannot be created, a
// full disk) leaves both old files as they were.  Throws FileError naming
// the file that failed.
void WriteRunLispFiles(const Run& run, const std::string& directory, char separator,
                       const std::function<void()>& progress = {});

}  // namespace vantrel
