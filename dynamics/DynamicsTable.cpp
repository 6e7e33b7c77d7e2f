/*
 * Converts the text cells of the input table into numeric sections, one per row and in row order.
 * The first bad cell ends the whole conversion with an exception that carries its row and column,
 * so no partial list is returned.
 */
#include "dynamics/DynamicsTable.h"

#include "common/Errors.h"
#include "common/Names.h"
#include "inputs/InputTable.h"
#include "numtext/NumberText.h"

namespace vantrel::dynamics {

std::vector<DynamicsSection> DynamicsSectionsFromRows(const TableRows& rows, char separator) {
    if (rows.empty()) throw ListIndexError(-1);
    // Cells in the order the kinematic mode reads them, into their fields.
    static constexpr int kOrder[10] = {0, 4, 3, 5, 1, 2, 6, 7, 8, 9};
    // Runs parallel to kOrder: step k parses cell kOrder[k] into kField[k], so k = 1 puts cell 4
    // into Vlimit. Change both arrays together. The order also decides which error is reported: a
    // row of three cells fails on column 4, not 3.
    static constexpr long double DynamicsSection::*kField[10] = {
        &DynamicsSection::Length,       &DynamicsSection::Vlimit,      &DynamicsSection::Vinit,
        &DynamicsSection::Vexit,        &DynamicsSection::Acceleration, &DynamicsSection::Deceleration,
        &DynamicsSection::InitStopTime, &DynamicsSection::EndStopTime, &DynamicsSection::Visibility,
        &DynamicsSection::ReactionTime};
    std::vector<DynamicsSection> sections;
    // Caps only the memory reserved up front, at 1,048,576 sections; a longer table still grows as
    // needed.
    sections.reserve(std::min<std::size_t>(rows.size(), 1u << 20));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TableRowView row = rows[r];
        DynamicsSection s;
        s.Name = row.Name.empty() ? SectionName(r) : std::string(row.Name);
        for (int k = 0; k < 10; ++k) {
            const int cell = kOrder[k];
            if (static_cast<std::size_t>(cell) >= row.Cells.size()) throw CellIndexError(TableCell{r, cell});
            const std::string_view text = row.Cells[static_cast<std::size_t>(cell)];
            if (!numtext::TryParse(text, separator, s.*kField[k])) throw CellConversionError(text, TableCell{r, cell});
        }
        // The row may end before this cell or leave it empty, but text that is present must be a
        // number.
        const auto gradientCell = static_cast<std::size_t>(kGradientCell);
        if (row.Cells.size() > gradientCell && !row.Cells[gradientCell].empty() &&
            !numtext::TryParse(row.Cells[gradientCell], separator, s.Gradient))
            throw CellConversionError(row.Cells[gradientCell], TableCell{r, kGradientCell});
        sections.push_back(std::move(s));
    }
    return sections;
}

}  // namespace vantrel::dynamics
