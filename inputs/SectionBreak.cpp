#include "inputs/SectionBreak.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/Errors.h"
#include "common/Names.h"
#include "numtext/NumberText.h"

namespace vantrel {

namespace {

// Cell indices of a row.
constexpr std::size_t kLength = 0;
constexpr std::size_t kVinit = 3;
constexpr std::size_t kVexit = 5;
constexpr std::size_t kInitStopTime = 6;
constexpr std::size_t kEndStopTime = 7;
constexpr std::size_t kCells = 10;

}  // namespace

TableRows SplitRow(const TableRows& rows, int i, long double s, long double v, long double sectionStart,
                   long double sectionEnd, char separator) {
    if (i < 0 || static_cast<std::size_t>(i) >= rows.size()) throw ListIndexError(i);
    const TableRowView original = rows[static_cast<std::size_t>(i)];
    if (original.Cells.size() < kCells) throw ListIndexError(static_cast<long long>(original.Cells.size()));
    auto text = [separator](long double x) { return numtext::FormatGeneral(x, 15, separator); };

    // The second part: the new row.
    std::vector<std::string> second;
    second.reserve(kCells);
    for (std::size_t c = 0; c < kCells; ++c) second.emplace_back(original.Cells[c]);
    second[kLength] = text(sectionEnd - s);
    second[kVinit] = text(v);
    second[kInitStopTime].assign(1, '0');

    // The first part: row i with three cells changed.
    std::vector<std::string> first = original.Cells.ToVector();
    first[kLength] = text(s - sectionStart);
    first[kVexit] = text(v);
    first[kEndStopTime].assign(1, '0');

    // One pass: rows before i, the two parts, the rows after; every row
    // named after its new index.
    TableRows out;
    out.reserve(rows.size() + 1, 0, 0);
    std::size_t index = 0;
    auto addRow = [&](auto&& cells) {
        out.StartRow(SectionName(index++));
        for (const auto& cell : cells) out.AddCell(cell);
    };
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (k == static_cast<std::size_t>(i)) {
            addRow(first);
            addRow(second);
        } else {
            addRow(rows[k].Cells);
        }
    }
    return out;
}

}  // namespace vantrel
