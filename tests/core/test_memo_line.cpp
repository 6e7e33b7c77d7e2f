// A memo that shows a curve formats each line when it draws it; the line
// must be the one the export gave for the same point.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "run/LispExport.h"
#include "tests/core/TestSupport.h"

namespace vantrel::test {
namespace {

class CollectedLines : public ILineSink {
public:
    void Clear() override { lines.clear(); }
    void AddLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

TEST(MemoLine, SameTextAsTheExportForEveryPoint) {
    // Whole, fractional, tiny, huge and negative values, both separators.
    const std::vector<long double> x{0.0L, 12.5L, 1e-6L, 120.0L, -3.25L, 1e20L, 25.0L / 3.0L, 0.1L};
    const std::vector<long double> y{0.0L, 25.0L / 3.0L, 2.5e-7L, 1e15L, 999999999999999.0L, -0.0L, 7.0L, 1e-5L};
    const std::vector<long double> third{1.0L, std::sqrt(2.0L), 1e-300L, 123456789012345678.0L, -1e-5L, 5.0L, 0.5L, 3.0L};
    TempDir dir;
    for (char separator : {'.', ','}) {
        for (char prefix : {'t', 's'}) {
            CollectedLines memo;
            ExportCurveLisp(dir.file("curve.lsp"), prefix, x, y, third, separator, &memo);
            ASSERT_EQ(memo.lines.size(), x.size());
            for (std::size_t i = 0; i < x.size(); ++i)
                EXPECT_EQ(MemoLine(prefix, i, x[i], y[i], third[i], separator), memo.lines[i])
                    << "point " << i << " separator " << separator;
        }
    }
}

TEST(MemoLine, FieldsAndSeparator) {
    EXPECT_EQ(MemoLine('s', 1234567, 12.5L, 25.0L / 3.0L, 120.0L, ','), "s1234567;12,5;8,33333333333333;120");
    EXPECT_EQ(MemoLine('t', 0, 1e-6L, 0.0L, -2.5L, '.'), "t0;1E-6;0;-2.5");
}

}  // namespace
}  // namespace vantrel::test
