#pragma once
// What a file held when a program read or wrote it, to tell later whether
// someone else has written it since: whether it existed, its size and a
// 64-bit hash of its bytes (FNV-1a).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

struct FileStamp {
    bool Exists = false;
    std::uint64_t Size = 0;
    std::uint64_t Hash = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a file that holds `content`.
FileStamp StampOfContent(std::string_view content);
// The stamp of the file as it is now: Exists false when there is none;
// nullopt when it exists but cannot be read as a regular file.
std::optional<FileStamp> StampOfFile(const std::string& path);

}  // namespace vantrel
