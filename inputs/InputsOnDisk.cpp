#include "inputs/InputsOnDisk.h"

namespace vantrel {

CloseSave DecideCloseSave(const InputsOnDisk& known, const std::optional<FileStamp>& disk, std::uint64_t table,
                          const std::function<FileStamp()>& wouldWrite) {
    if (!disk) return CloseSave::Write;
    const bool unchangedTable = known.Stamp && table == known.Table;
    if (known.Stamp && *disk == *known.Stamp) {
        // Nobody else wrote it.  An existing file that holds the table
        // already is left as it stands (its line ends, for one).
        return unchangedTable && disk->Exists ? CloseSave::Keep : CloseSave::Write;
    }
    // Written by someone else since, or never read by this window.
    if (!disk->Exists) return CloseSave::Write;
    if (unchangedTable) return CloseSave::Keep;
    if (wouldWrite && wouldWrite() == *disk) return CloseSave::Keep;
    return CloseSave::Ask;
}

}  // namespace vantrel
