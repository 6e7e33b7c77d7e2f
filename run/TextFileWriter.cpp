/*
 * Writes text through a 1 MiB buffer and holds errors back: the constructor and Write only record
 * an error number, and Finish closes the file and throws.
 */
#include "run/TextFileWriter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/Errors.h"

namespace vantrel {

TextFileWriter::TextFileWriter(std::string path) : path_(std::move(path)) {
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) {
        error_ = errno;
        return;
    }
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
}

TextFileWriter::~TextFileWriter() {
    if (file_) std::fclose(file_);
}

void TextFileWriter::Write(std::string_view text) {
    if (!file_ || error_) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) error_ = errno ? errno : EIO;
}

void TextFileWriter::Finish() {
    if (file_) {
        // Buffered text may reach the system only now, so a full disk can first show at this flush
        // or close.
        if (std::fflush(file_) != 0 && !error_) error_ = errno ? errno : EIO;
        if (std::fclose(file_) != 0 && !error_) error_ = errno ? errno : EIO;
        // Keeps the destructor from closing the file twice.
        file_ = nullptr;
    }
    if (error_) {
        std::error_code ec;
        auto abs = std::filesystem::absolute(path_, ec);
        throw FileError(ec ? path_ : abs.string(), std::strerror(error_));
    }
}

}  // namespace vantrel
