#pragma once
#include <string>

namespace vantrel {

// Replaces `path` with `content` through a temporary file in the same folder
// that is renamed over it, so a failed write leaves the old file intact.
// Throws FileError naming the path and the system's reason.
void WriteFileAtomically(const std::string& path, const std::string& content);

// Reads a whole file.  Returns false when it does not exist; throws
// FileReadError when it exists but cannot be read.
bool ReadWholeFile(const std::string& path, std::string& content);

}  // namespace vantrel
