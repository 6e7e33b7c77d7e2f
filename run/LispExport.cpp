#include "run/LispExport.h"

#include <filesystem>

#include "fileio/TextFileWriter.h"
#include "numtext/NumberText.h"
#include "run/CalculationRun.h"

namespace vantrel {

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

// Appends memo line `index` of a curve (see MemoLine).  `xText` and `yText`
// are x and y already in the number format (with "."), as the file has them.
void AppendMemoLine(std::string& out, char prefix, std::size_t index, std::string_view xText,
                    std::string_view yText, long double third, char separator) {
    const std::size_t from = out.size();
    out.push_back(prefix);
    out += std::to_string(index);
    out.push_back(';');
    out.append(xText);
    out.push_back(';');
    out.append(yText);
    out.push_back(';');
    numtext::AppendGeneral15(out, third);
    ReplaceSeparator(out, from + 1, separator);
}

}  // namespace

std::string MemoLine(char prefix, std::size_t index, long double x, long double y, long double third,
                     char separator) {
    std::string xText, yText, line;
    numtext::AppendGeneral15(xText, x);
    numtext::AppendGeneral15(yText, y);
    AppendMemoLine(line, prefix, index, xText, yText, third, separator);
    return line;
}

void ExportCurveLisp(const std::string& path, char prefix, const std::vector<long double>& x,
                     const std::vector<long double>& y, const std::vector<long double>& third,
                     char separator, ILineSink* memo, const std::function<void()>& progress) {
    if (memo) memo->Clear();
    TextFileWriter file(path);
    std::string chunk = "(setq plist(list \r\n";
    std::string line;
    const std::size_t n = x.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The file always carries points; the memo the user's separator.
        chunk += "'(";
        std::size_t xFrom = chunk.size();
        numtext::AppendGeneral15(chunk, x[i]);
        std::size_t xTo = chunk.size();
        chunk.push_back(' ');
        std::size_t yFrom = chunk.size();
        numtext::AppendGeneral15(chunk, y[i]);
        std::size_t yTo = chunk.size();
        chunk += ")\r\n";
        if (memo) {
            line.clear();
            const std::string_view formatted(chunk);
            AppendMemoLine(line, prefix, i, formatted.substr(xFrom, xTo - xFrom),
                           formatted.substr(yFrom, yTo - yFrom), third[i], separator);
            memo->AddLine(line);
        }
        if (chunk.size() > (1 << 16)) {
            file.Write(chunk);
            chunk.clear();
            if (progress) progress();
        }
    }
    chunk += " ))\r\n";
    chunk += kLispClosingLine;
    chunk += "\r\n";
    file.Write(chunk);
    file.Finish();
}

namespace {
std::string InDirectory(const std::string& directory, const char* name) {
    if (directory.empty()) return name;
    return (std::filesystem::path(directory) / name).string();
}
}  // namespace

void ExportTimeSpeedLisp(const RunView& run, const std::string& directory, char separator, ILineSink* memo,
                         const std::function<void()>& progress) {
    ExportCurveLisp(InDirectory(directory, kTimeSpeedLispFile), 't', run.CurveTime, run.CurveSpeed,
                    run.CurveSpace, separator, memo, progress);
}

void ExportSpaceSpeedLisp(const RunView& run, const std::string& directory, char separator, ILineSink* memo,
                          const std::function<void()>& progress) {
    ExportCurveLisp(InDirectory(directory, kSpaceSpeedLispFile), 's', run.SampleSpace, run.SampleSpeed,
                    run.SampleTime, separator, memo, progress);
}

}  // namespace vantrel
