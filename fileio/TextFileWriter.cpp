/*
 * Text gathers in a buffer and reaches the SafeFileWriter in large pieces. The first exception is
 * kept in error_, and later writes then do nothing until Complete or Commit rethrows it. Complete
 * must come before Commit, which does not flush the buffer.
 */
#include "fileio/TextFileWriter.h"

#include <filesystem>

#include "common/Errors.h"
#include "fileio/SafeFile.h"

namespace vantrel {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;

}  // namespace

TextFileWriter::TextFileWriter(std::string path) {
    // Messages name the absolute path.
    std::error_code ec;
    auto abs = std::filesystem::absolute(path, ec);
    if (!ec) path = abs.string();
    try {
        file_ = std::make_unique<SafeFileWriter>(std::move(path));
        buffer_.reserve(kBufferSize);
    } catch (...) {
        error_ = std::current_exception();
    }
}

// Defined here because unique_ptr needs the complete SafeFileWriter type to delete it.
TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::Flush() {
    if (!file_ || error_ || buffer_.empty()) return;
    try {
        file_->Write(buffer_);
    } catch (...) {
        error_ = std::current_exception();
    }
    buffer_.clear();
}

void TextFileWriter::Write(std::string_view text) {
    if (!file_ || error_) return;
    // With 1,000,000 bytes held, 48,576 more still fit exactly; one byte beyond that flushes
    // first, which keeps the text in order.
    if (buffer_.size() + text.size() > kBufferSize) {
        Flush();
        if (text.size() >= kBufferSize) {
            if (error_) return;
            try {
                file_->Write(text);
            } catch (...) {
                error_ = std::current_exception();
            }
            return;
        }
    }
    buffer_.append(text);
}

void TextFileWriter::Finish() {
    Complete();
    Commit();
}

void TextFileWriter::Complete() {
    Flush();
    if (file_ && !error_) {
        try {
            file_->Complete();
        } catch (...) {
            error_ = std::current_exception();
        }
    }
    if (error_) {
        file_.reset();  // an unfinished temporary file goes
        std::rethrow_exception(error_);
    }
}

void TextFileWriter::Commit() {
    if (error_) std::rethrow_exception(error_);
    if (!file_) return;  // committed already
    try {
        file_->Commit();
    } catch (...) {
        error_ = std::current_exception();
    }
    // Released on success and failure alike, so a repeated Commit returns early or rethrows the
    // kept error.
    file_.reset();
    if (error_) std::rethrow_exception(error_);
}

}  // namespace vantrel
