#pragma once
// Export of a curve as memo lines and as an AutoLISP program that draws it as
// an LWPOLYLINE.

#include <functional>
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

struct RunView;
// The two export steps of a run, writing into `directory` (empty: the working directory).
void ExportTimeSpeedLisp(const RunView& run, const std::string& directory, char separator, ILineSink* memo,
                         const std::function<void()>& progress = {});
void ExportSpaceSpeedLisp(const RunView& run, const std::string& directory, char separator, ILineSink* memo,
                          const std::function<void()>& progress = {});

}  // namespace vantrel
