#include "inputs/SettingsMerge.h"

namespace vantrel {

// A key found only in `base` is not reported, so a plan never deletes one.
std::vector<IniFile::Entry> ChangedKeys(const IniFile& base, const IniFile& wanted) {
    std::vector<IniFile::Entry> changed;
    for (IniFile::Entry& entry : wanted.Entries())
        if (base.Read(entry.Section, entry.Key) != entry.Value) changed.push_back(std::move(entry));
    return changed;
}

SettingsWritePlan PlanSettingsWrite(const IniFile& base, const IniFile& atRead, const IniFile& wanted,
                                    const IniFile& disk) {
    SettingsWritePlan plan;
    if (disk.Text() == base.Text()) {
        plan.Write = ChangedKeys(disk, wanted);
        return plan;
    }
    for (IniFile::Entry& entry : ChangedKeys(atRead, wanted)) {
        const std::optional<std::string> onDisk = disk.Read(entry.Section, entry.Key);
        if (onDisk == entry.Value) continue;
        // The other writer changed the key when the disk holds neither what
        // the file held nor what that meant to this window: a key missing
        // from the file (a first start) written with its default, or one
        // rewritten in the program's own form, is no change of the other's.
        if (onDisk != base.Read(entry.Section, entry.Key) && onDisk != atRead.Read(entry.Section, entry.Key))
            plan.Conflicts.push_back(entry);
        plan.Write.push_back(std::move(entry));
    }
    return plan;
}

IniFile ApplySettingsWrite(IniFile disk, const SettingsWritePlan& plan) {
    for (const IniFile::Entry& entry : plan.Write) disk.Write(entry.Section, entry.Key, entry.Value);
    return disk;
}

}  // namespace vantrel
