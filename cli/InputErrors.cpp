#include "cli/InputErrors.h"

#include <optional>

#include "common/Errors.h"
#include "fileio/SafeFile.h"
#include "inputs/InputTable.h"
#include "inputs/InputsFile.h"

namespace vantrel::cli {

namespace {

const TableCell* CellOf(const std::exception& error) {
    if (const auto* e = dynamic_cast<const CellConversionError*>(&error)) return &e->Cell();
    if (const auto* e = dynamic_cast<const CellIndexError*>(&error)) return &e->Cell();
    return nullptr;
}

std::optional<std::size_t> LineOfRow(const std::string& file, std::size_t row) {
    try {
        std::string text;
        if (ReadWholeFile(file, text, kMaxInputsFileSize)) return InputsLineOfRow(text, row);
    } catch (const std::exception&) {
        // The file changed or went since it was read: the row number will do.
    }
    return std::nullopt;
}

}  // namespace

std::string LocatedMessage(const std::string& file, const std::exception& error) {
    const TableCell* cell = CellOf(error);
    if (!cell) return error.what();
    std::string place = file;
    if (const auto line = LineOfRow(file, cell->Row)) {
        place.push_back(':');
        place.append(std::to_string(*line));
    } else {
        place.append(": row ");
        place.append(std::to_string(cell->Row + 1));
    }
    place.push_back(':');
    if (cell->Column >= 0 && cell->Column <= kGradientCell) {
        place.append(" column ");
        place.append(cell->Column == kGradientCell ? kGradientCaption
                                                   : kColumnCaptions[static_cast<std::size_t>(cell->Column) + 1]);
        place.push_back(':');
    }
    place.push_back(' ');
    place.append(error.what());
    return place;
}

}  // namespace vantrel::cli
