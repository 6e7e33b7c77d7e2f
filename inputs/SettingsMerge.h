#pragma once
// Writing the settings file at close without undoing what another window
// wrote meanwhile: the window writes only the keys it changed, into the file
// as it stands on disk, and asks only where another writer changed one of
// those keys too.

#include <optional>
#include <string>
#include <vector>

#include "inputs/IniFile.h"

namespace vantrel {

// The keys of `wanted` whose value differs from the one in `base` (a key
// missing from `base` differs), section and key names as `wanted` spells them.
std::vector<IniFile::Entry> ChangedKeys(const IniFile& base, const IniFile& wanted);

struct SettingsWritePlan {
    // The keys to write into the file on disk; none: the file stays as it is.
    std::vector<IniFile::Entry> Write;
    // Of them, the keys another writer changed on disk since this window read
    // the file, to another value than this window's: overwriting them needs
    // the user's yes.  A key the other writer only wrote with the value it
    // had for this window when it read the file (a default on a first start,
    // a value in the program's own form) is no conflict.
    std::vector<IniFile::Entry> Conflicts;
};

// What a window writes at close.
// - `base`: the file as the window read it (or last wrote it);
// - `atRead`: `base` with every key the window writes, as the window stood
//   right after reading it: keys missing from the file or not in the
//   program's own form differ here already;
// - `wanted`: `base` with every key the window writes, as it stands now;
// - `disk`: the file as it is now.
// When nobody else wrote the file (`disk` reads as `base`), the window writes
// every key that differs from the file, as before.  Otherwise it writes only
// the keys it changed since it read the file (from `atRead` to `wanted`),
// where the disk holds another value.  Every step takes time linear in the
// number of keys.
SettingsWritePlan PlanSettingsWrite(const IniFile& base, const IniFile& atRead, const IniFile& wanted,
                                    const IniFile& disk);

// `disk` with the plan's keys written.
IniFile ApplySettingsWrite(IniFile disk, const SettingsWritePlan& plan);

}  // namespace vantrel
