#pragma once
// The inputs file: one line per table row, the name and the cells joined by
// ";", CR LF line ends.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "fileio/FileStamp.h"
#include "inputs/InputsCheck.h"
#include "inputs/TableRow.h"

namespace vantrel {

// Default file, resolved against the working directory.
inline constexpr const char* kDefaultInputsFile = "inputs.txt";

// Text of the file for these rows.
std::string FormatInputs(const TableRows& rows);
// Rows read from the file's text (CR LF, CR and LF all end a line).  The
// table takes at most about four bytes per byte of text beside the text.
TableRows ParseInputs(std::string_view text);

// The line of the file's text (1 for the first) that made table row `row`:
// every line holding a ";" makes one row, in order.  None when the text makes
// fewer rows.
std::optional<std::size_t> InputsLineOfRow(std::string_view text, std::size_t row);

// Writes the rows through a temporary file in the same folder renamed over the
// old file, so a failed write leaves the old file intact.  Throws FileError.
void SaveInputs(const std::string& path, const TableRows& rows);

// The largest inputs file read, 256 MiB: many times a route of millions of
// sections (a 2,000-section route takes some 100 kB, ten million empty rows
// 20 MB), and far below what the table addresses with its 32-bit offsets.
// A larger file is refused before any of it is read.
inline constexpr std::size_t kMaxInputsFileSize = std::size_t{256} << 20;
static_assert(kMaxInputsFileSize < TableRows::kMaxChars);

// Returns false (and leaves `rows` alone) when the file does not exist.
// Throws FileReadError when it exists but cannot be read or is larger than
// kMaxInputsFileSize.
bool LoadInputs(const std::string& path, TableRows& rows);

// An inputs file as read: its rows, what the file held (to tell later
// whether someone else wrote it since), and, when asked for, the check of
// its rows before a load (CheckInputs).
struct LoadedInputs {
    TableRows Rows;
    FileStamp Stamp;
    std::optional<InputsCheck> Check;
};

// Reads an inputs file with its stamp, checked with `checkSeparator` when
// one is given; the file's text is freed before it returns.  None when the
// file does not exist; throws as LoadInputs does.  The window and the tool
// read every inputs file through it.
std::optional<LoadedInputs> ReadInputsFile(const std::string& path, std::optional<char> checkSeparator = std::nullopt);

// SaveInputs, returning the stamp of the file written.
FileStamp WriteInputsFile(const std::string& path, const TableRows& rows);

}  // namespace vantrel
