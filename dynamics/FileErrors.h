#pragma once
// What reading a train or a running-path file throws: a message naming the
// file, where in it (the line, the key or the row) and what is wrong.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace vantrel::dynamics {

// Train and path files larger than this are refused before they are read.
inline constexpr std::size_t kMaxDynamicsFileSize = 64u * 1024u * 1024u;

class DynamicsFileError : public std::runtime_error {
public:
    DynamicsFileError(const std::string& file, const std::string& what)
        : std::runtime_error(file + ": " + what), file_(file) {}
    const std::string& File() const { return file_; }

private:
    std::string file_;
};

// A rolling-stock (train) file that cannot be read or makes no train.
class TrainFileError : public DynamicsFileError {
public:
    using DynamicsFileError::DynamicsFileError;
};

// A running-path file that cannot be read or makes no path.
class PathFileError : public DynamicsFileError {
public:
    using DynamicsFileError::DynamicsFileError;
};

}  // namespace vantrel::dynamics
