// The train's keys of the settings file: read with their defaults, written
// where they stand beside the other keys.

#include <gtest/gtest.h>

#include "inputs/TrainSettings.h"

namespace vantrel {
namespace {

TEST(TrainSettings, ReadWithTheirDefaults) {
    struct Case {
        const char* text;
        TrainSettings expected;
    };
    // Section and key names match whatever their case, and blanks around a value are dropped. A
    // Use that is not a number, such as yes, falls back to false, while 0x1 is read as hexadecimal
    // and gives true.
    const Case cases[] = {
        {"", {"", false}},
        {"[Train]\r\nFile=emu.yaml\r\nUse=1\r\n", {"emu.yaml", true}},
        {"[train]\r\nfile = /a b/c.yaml \r\nuse=0\r\n", {"/a b/c.yaml", false}},
        {"[Train]\r\nUse=yes\r\n", {"", false}},
        {"[Train]\r\nUse=0x1\r\n", {"", true}},
        {"[Plot]\r\nUse=1\r\nFile=x\r\n", {"", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        IniFile ini;
        ini.Parse(c.text);
        EXPECT_EQ(ReadTrainSettings(ini), c.expected);
    }
}

TEST(TrainSettings, WrittenBesideTheOtherKeysAndReadBack) {
    IniFile ini;
    ini.Parse("[Plot]\r\nGrid=1\r\n[Train]\r\nUse=1\r\nOwn=kept\r\n");
    WriteTrainSettings(ini, {"trains/emu.yaml", false});
    // Use is rewritten where it stood, Own after it is untouched, and File, absent before, is
    // added at the end of its section.
    EXPECT_EQ(ini.Text(), "[Plot]\r\nGrid=1\r\n[Train]\r\nUse=0\r\nOwn=kept\r\nFile=trains/emu.yaml\r\n");
    EXPECT_EQ(ReadTrainSettings(ini), (TrainSettings{"trains/emu.yaml", false}));
}

}  // namespace
}  // namespace vantrel
