/*
 * Hashes content in memory; a file is read whole and stamped the same way, so both stamps compare
 * equal for equal bytes.
 */
#include "fileio/FileStamp.h"

#include <exception>

#include "fileio/SafeFile.h"

namespace vantrel {

FileStamp StampOfContent(std::string_view content) {
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : content) {
        // Without the cast, a byte above 127 could sign-extend and flip the upper hash bits too.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return FileStamp{true, content.size(), h};
}

std::optional<FileStamp> StampOfFile(const std::string& path) {
    std::string content;
    try {
        // A missing file differs from an empty one, whose stamp has Exists true and the starting
        // hash.
        if (!ReadWholeFile(path, content)) return FileStamp{};
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return StampOfContent(content);
}

}  // namespace vantrel
