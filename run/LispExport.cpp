/*
 * Turns the points of a curve into an AutoLISP script and, when a line sink is given, into memo
 * lines with the same number texts. Points enter as numbers or as ready texts, collect in one
 * chunk buffer, and go to the file when the chunk passes its limit. Only the memo gets the user's
 * separator; the script keeps the point. After the last point comes Finish, or Complete and later
 * Commit, so that several files can be completed before one replaces its old version.
 */
#include "run/LispExport.h"

#include <charconv>
#include <cstring>
#include <filesystem>

#include "fileio/TextFileWriter.h"
#include "numtext/NumberText.h"
#include "run/Run.h"
#include "run/RunOutputs.h"

namespace vantrel {

// AutoLISP evaluates (length plist) when the script is loaded, so the writer needs no point count
// in advance. The loop appends one group 10 vertex per point; group 70 of 0 leaves the polyline
// open and group 43 sets its width to 0.
const char* const kLispClosingLine =
    "(setq v1 (list (cons 0 \"LWPOLYLINE\")(cons 8 \"0\")(cons 100 \"AcDbEntity\")(cons 100 \"AcDbPolyline\")"
    "(cons 90 (length plist))(cons 70 0)(cons 43 0.0)))"
    "(foreach le plist (setq v1 (append v1 (list(cons 10 le)))))"
    "(entmake v1)";

namespace {

void ReplaceSeparator(std::string& text, std::size_t from, char separator) {
    if (separator == '.') return;
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] == '.') text[i] = separator;
}

// Appends memo line `index` of a curve (see MemoLine) from its three values
// already in the number format (with "."), as the file has them.
void AppendMemoLine(std::string& out, char prefix, std::size_t index, std::string_view xText,
                    std::string_view yText, std::string_view thirdText, char separator) {
    // Marks where this line starts, so that text already in out keeps its points. Replacement
    // begins one further on, past the prefix. Prefix t, index 3, the texts 1.5, 20 and 0.25 and a
    // comma as separator give t3;1,5;20;0,25.
    const std::size_t from = out.size();
    out.push_back(prefix);
    char digits[24];
    const auto res = std::to_chars(digits, digits + sizeof digits, index);
    out.append(digits, static_cast<std::size_t>(res.ptr - digits));
    out.push_back(';');
    out.append(xText);
    out.push_back(';');
    out.append(yText);
    out.push_back(';');
    out.append(thirdText);
    ReplaceSeparator(out, from + 1, separator);
}

// The file is handed its text in chunks of about this size; a point's line
// needs less than kLine characters of room.
constexpr std::size_t kChunk = 1 << 16;
// Two numbers and the 6 fixed characters of a point's line, with 2 to spare. The buffer is this
// much larger than kChunk, so a line begun at used_ == kChunk still fits.
constexpr std::size_t kLine = 2 * numtext::kGeneral15Room + 8;
constexpr std::string_view kLispFirstLine = "(setq plist(list \r\n";

}  // namespace

std::string MemoLine(char prefix, std::size_t index, long double x, long double y, long double third,
                     char separator) {
    std::string xText, yText, thirdText, line;
    numtext::AppendGeneral15(xText, x);
    numtext::AppendGeneral15(yText, y);
    numtext::AppendGeneral15(thirdText, third);
    AppendMemoLine(line, prefix, index, xText, yText, thirdText, separator);
    return line;
}

LispCurveWriter::LispCurveWriter(const std::string& path, char prefix, char separator, ILineSink* memo,
                                 std::function<void()> progress)
    : prefix_(prefix), separator_(separator), memo_(memo), progress_(std::move(progress)) {
    if (memo_) memo_->Clear();
    file_ = std::make_unique<TextFileWriter>(path);
    chunk_ = std::make_unique<char[]>(kChunk + kLine);
    std::memcpy(chunk_.get(), kLispFirstLine.data(), kLispFirstLine.size());
    used_ = kLispFirstLine.size();
}

LispCurveWriter::~LispCurveWriter() = default;

// Formats straight into the buffer with no bounds test, relying on EndPoint to leave used_ at
// kChunk or below. The memo gets views of the x and y texts just written, so they are formatted
// once; the third value is not in the file and is formatted only for a memo.
void LispCurveWriter::Add(const long double& x, const long double& y, const long double& third) {
    // "'(x y)": the file always carries points; the memo the user's separator.
    char* const line = chunk_.get() + used_;
    char* p = line;
    *p++ = '\'';
    *p++ = '(';
    char* const xEnd = numtext::WriteGeneral15(p, x);
    *xEnd = ' ';
    char* const yEnd = numtext::WriteGeneral15(xEnd + 1, y);
    std::memcpy(yEnd, ")\r\n", 3);
    used_ = static_cast<std::size_t>(yEnd + 3 - chunk_.get());
    if (memo_) {
        char thirdText[numtext::kGeneral15Room];
        const char* const thirdEnd = numtext::WriteGeneral15(thirdText, third);
        MemoLine(std::string_view(p, static_cast<std::size_t>(xEnd - p)),
                 std::string_view(xEnd + 1, static_cast<std::size_t>(yEnd - xEnd - 1)),
                 std::string_view(thirdText, static_cast<std::size_t>(thirdEnd - thirdText)));
    }
    EndPoint();
}

void LispCurveWriter::AddTexts(std::string_view x, std::string_view y, std::string_view third) {
    // The 6 are the quote, two parentheses, the space, CR and LF, so 1.5 and 20 need 3 + 2 + 6 =
    // 11 characters. A longer line bypasses the buffer, which must be written out first to keep
    // the points in order.
    if (x.size() + y.size() + 6 > kLine) {  // longer than the texts of two numbers
        file_->Write(std::string_view(chunk_.get(), used_));
        used_ = 0;
        file_->Write(std::string("'(") + std::string(x) + " " + std::string(y) + ")\r\n");
    } else {
        char* p = chunk_.get() + used_;
        *p++ = '\'';
        *p++ = '(';
        std::memcpy(p, x.data(), x.size());
        p += x.size();
        *p++ = ' ';
        std::memcpy(p, y.data(), y.size());
        p += y.size();
        std::memcpy(p, ")\r\n", 3);
        used_ = static_cast<std::size_t>(p + 3 - chunk_.get());
    }
    if (memo_) MemoLine(x, y, third);
    EndPoint();
}

void LispCurveWriter::MemoLine(std::string_view x, std::string_view y, std::string_view third) {
    line_.clear();
    // Reads index_ before EndPoint advances it, so the first point is number 0; Add and AddTexts
    // both have to keep that order.
    AppendMemoLine(line_, prefix_, index_, x, y, third, separator_);
    memo_->AddLine(line_);
}

void LispCurveWriter::EndPoint() {
    ++index_;
    // At exactly 65536 characters the chunk stays; one more sends it off. Progress is reported
    // only on such a write, so a curve that never fills the chunk reports none.
    if (used_ > kChunk) {
        file_->Write(std::string_view(chunk_.get(), used_));
        used_ = 0;
        if (progress_) progress_();
    }
}

void LispCurveWriter::Finish() {
    Complete();
    Commit();
}

void LispCurveWriter::Complete() {
    std::string rest(chunk_.get(), used_);
    used_ = 0;
    // Closes the list and the setq opened by the file's first line. With no points the script
    // still has both, around an empty list.
    rest += " ))\r\n";
    rest += kLispClosingLine;
    rest += "\r\n";
    file_->Write(rest);
    file_->Complete();
}

void LispCurveWriter::Commit() { file_->Commit(); }

void ExportCurveLisp(const std::string& path, char prefix, const std::vector<long double>& x,
                     const std::vector<long double>& y, const std::vector<long double>& third,
                     char separator, ILineSink* memo, const std::function<void()>& progress) {
    LispCurveWriter writer(path, prefix, separator, memo, progress);
    const std::size_t n = x.size();
    // Only x bounds the loop, so y and third must be at least as long; third is read even without
    // a memo.
    for (std::size_t i = 0; i < n; ++i) writer.Add(x[i], y[i], third[i]);
    writer.Finish();
}

namespace {
std::string InDirectory(const std::string& directory, const char* name) {
    // An empty directory leaves the bare name, which the system resolves against the working
    // directory.
    if (directory.empty()) return name;
    return (std::filesystem::path(directory) / name).string();
}
}  // namespace

void ExportTimeSpeedLisp(const Run& run, const std::string& directory, char separator, ILineSink* memo,
                         const std::function<void()>& progress) {
    ExportCurveLisp(InDirectory(directory, kTimeSpeedLispFile), 't', run.CurveTime, run.CurveSpeed,
                    run.CurveSpace, separator, memo, progress);
}

void ExportSpaceSpeedLisp(const Run& run, const std::string& directory, char separator, ILineSink* memo,
                          const std::function<void()>& progress) {
    // Takes the arrays kept in the run and does not sweep the route, so the run has to be built
    // with KeepSamples for its rows to appear.
    ExportCurveLisp(InDirectory(directory, kSpaceSpeedLispFile), 's', run.SampleSpace, run.SampleSpeed,
                    run.SampleTime, separator, memo, progress);
}

void WriteRunLispFiles(const Run& run, const std::string& directory, char separator,
                       const std::function<void()>& progress) {
    RunFileSet files;
    files.Lisp = true;
    files.LispDirectory = directory;
    files.MemoSeparator = separator;
    files.Progress = progress;
    WriteRunFiles(run, files);
}

}  // namespace vantrel
