#pragma once
// A buffered file writer that remembers the first failure and reports it,
// with the file's absolute path and the reason, when it finishes.  The file
// is written through a temporary file that replaces the old one only when
// everything was written (SafeFileWriter), so a full disk leaves the old file
// as it was.

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace vantrel {

class SafeFileWriter;

class TextFileWriter {
public:
    // Starts the file; a failure is kept for Finish.
    explicit TextFileWriter(std::string path);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void Write(std::string_view text);
    // Puts the file in place of the old one; throws FileError when creating,
    // writing or replacing failed (the old file then stays as it was).
    // Complete then Commit.
    void Finish();
    // The file written in full beside the old one, which it does not replace
    // yet; throws FileError when creating or writing failed (the old file
    // then stays as it was).
    void Complete();
    // After Complete: the file in place of the old one.  Throws FileError.
    void Commit();

private:
    void Flush();

    std::unique_ptr<SafeFileWriter> file_;
    std::string buffer_;
    std::exception_ptr error_;
};

}  // namespace vantrel
