#pragma once
// The inputs file: one line per table row, the name and the cells joined by
// ";", CR LF line ends.

#include <string>
#include <vector>

#include "inputs/TableRow.h"

namespace vantrel {

// Default file, resolved against the working directory.
inline constexpr const char* kDefaultInputsFile = "inputs.txt";

// Text of the file for these rows.
std::string FormatInputs(const std::vector<TableRow>& rows);
// Rows read from the file's text (CR LF, CR and LF all end a line).
std::vector<TableRow> ParseInputs(const std::string& text);

// Writes the rows through a temporary file in the same folder renamed over the
// old file, so a failed write leaves the old file intact.  Throws FileError.
void SaveInputs(const std::string& path, const std::vector<TableRow>& rows);

// Returns false (and leaves `rows` alone) when the file does not exist.
// Throws FileReadError when it exists but cannot be read.
bool LoadInputs(const std::string& path, std::vector<TableRow>& rows);

}  // namespace vantrel
