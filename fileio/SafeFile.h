#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace vantrel {

// Writes a file through a temporary file in the target's folder that is
// renamed over the target on Commit, so a failed or unfinished write leaves
// the old file intact.  Only a regular file or a new name is written; a
// symbolic link is followed to the regular file it names, which is replaced
// in its own folder.  Anything else (a directory, a device, a FIFO, a socket,
// a dangling link, a link loop) is refused and left untouched.  Every failure
// throws FileError naming the path and the reason.
class SafeFileWriter {
public:
    // Checks the target and creates the temporary file.
    explicit SafeFileWriter(std::string path);
    // Removes the temporary file unless it was committed.
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    void Write(std::string_view data);
    // Flushes the data to disk and closes the temporary file, which then
    // only waits for Commit: what can fail before the target is replaced has
    // been done.  Commit does it when it has not been done.
    void Complete();
    // Flushes the data to disk and renames the temporary file over the target.
    void Commit();

private:
    void Fail(int err);

    std::string path_;    // as given, for messages
    std::string target_;  // the file replaced (a link's regular target)
    std::string temp_;
    int fd_ = -1;
    bool complete_ = false;
    bool committed_ = false;
};

// Replaces `path` with `content` through SafeFileWriter.  Throws FileError.
void WriteFileAtomically(const std::string& path, std::string_view content);

// Reads a whole file.  Returns false when it does not exist; throws
// FileReadError when it exists but cannot be read, is not a regular file, or
// is larger than `maxSize` bytes.
bool ReadWholeFile(const std::string& path, std::string& content, std::size_t maxSize = SIZE_MAX);

}  // namespace vantrel
