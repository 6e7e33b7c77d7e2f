#pragma once
// A buffered file writer that remembers the first failure and reports it,
// with the file's absolute path and the system's reason, when it finishes.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace vantrel {

class TextFileWriter {
public:
    // Creates or replaces the file; a failure is kept for Finish.
    explicit TextFileWriter(std::string path);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void Write(std::string_view text);
    // Closes the file; throws FileError when opening, writing or closing failed.
    void Finish();

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    int error_ = 0;
};

}  // namespace vantrel
