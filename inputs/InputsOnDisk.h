#pragma once
// Closing a window without losing what another window (or another program)
// wrote into "inputs.txt" meanwhile: the window remembers what the file held
// when it last read or wrote it, and at close it overwrites the file only
// when nobody else has written it since, asks when someone has and the
// window has a table of its own to write, and leaves it alone when the
// window's table is the one it read.

#include <cstdint>
#include <functional>
#include <optional>

#include "fileio/FileStamp.h"

namespace vantrel {

struct InputsOnDisk {
    // The file as the window last read or wrote it; none when the window
    // has not read it (it started with another inputs file).
    std::optional<FileStamp> Stamp;
    // TableFingerprint of the table at that moment.
    std::uint64_t Table = 0;
};

enum class CloseSave {
    Write,  // write the table
    Keep,   // leave the file as it is
    Ask,    // someone else wrote the file: ask before overwriting it
};

// `disk`: the file now (nullopt when it exists but cannot be read as a file:
// the write is tried, and fails or not as it will); `table`: TableFingerprint
// of the table now; `wouldWrite`: the stamp of the text the window would
// write, asked for only when it matters.
CloseSave DecideCloseSave(const InputsOnDisk& known, const std::optional<FileStamp>& disk, std::uint64_t table,
                          const std::function<FileStamp()>& wouldWrite);

}  // namespace vantrel
