// The settings: keys, forms, defaults and order, the scale position and the
// settings path.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "inputs/Settings.h"

namespace vantrel {
namespace {

// Builds the document from text in memory, so no test here needs a file on disk.
IniFile Parsed(const std::string& text) {
    IniFile ini;
    ini.Parse(text);
    return ini;
}

// A state that differs from the built-in defaults in every field, so that a
// field read from the wrong key or from a fixed value shows.
SettingsValues Distinct() {
    SettingsValues v;
    v.Acceleration = "0.7";
    v.Deceleration = "0.6";
    v.InitChainage = "1000";
    v.Visibility = "250";
    v.ReactionTime = "2";
    // The ";" inside the title must survive writing and parsing: within a value it does not start
    // a comment.
    v.Title = "Line 4 ; north";
    v.Step = "10";
    // The order is name, character set, color, size, style.
    v.Font = {"Courier", 0, 255, 12, 3};
    v.Scale = "7";
    // A negative color: -16777211 is the signed 32-bit reading of $FF000005.
    v.TitleFont = {"Arial", 2, -16777211, 20, 5};
    v.TimeSpeedColor = {0.1f, 0.2f, 0.3f, 0.4f};
    v.SpaceSpeedColor = {0.5f, 0.6f, 0.7f, 0.8f};
    v.Compressed = true;
    return v;
}

// Compares field by field, so a failure names the field that differs. A field added to
// SettingsValues needs a line here and its own value in Distinct(), or a mistake in reading it
// goes unnoticed.
void ExpectSame(const SettingsValues& a, const SettingsValues& b) {
    EXPECT_EQ(a.Acceleration, b.Acceleration);
    EXPECT_EQ(a.Deceleration, b.Deceleration);
    EXPECT_EQ(a.InitChainage, b.InitChainage);
    EXPECT_EQ(a.Visibility, b.Visibility);
    EXPECT_EQ(a.ReactionTime, b.ReactionTime);
    EXPECT_EQ(a.Title, b.Title);
    EXPECT_EQ(a.Step, b.Step);
    EXPECT_EQ(a.Font, b.Font);
    EXPECT_EQ(a.Scale, b.Scale);
    EXPECT_EQ(a.TitleFont, b.TitleFont);
    EXPECT_EQ(a.TimeSpeedColor, b.TimeSpeedColor);
    EXPECT_EQ(a.SpaceSpeedColor, b.SpaceSpeedColor);
    EXPECT_EQ(a.Compressed, b.Compressed);
}

// Pins the built-in values first, then checks that an empty document gives back the defaults
// passed in. The second read, over Distinct(), is the one that catches a reader falling back on
// built-in values instead of its argument.
TEST(Settings, FirstStartTakesEveryValueFromTheDefaults) {
    const SettingsValues builtIn;
    EXPECT_EQ(builtIn.Acceleration, "1");
    EXPECT_EQ(builtIn.Deceleration, "-1");
    EXPECT_EQ(builtIn.InitChainage, "0");
    EXPECT_EQ(builtIn.Visibility, "-1");
    EXPECT_EQ(builtIn.ReactionTime, "0");
    EXPECT_EQ(builtIn.Title, "");
    EXPECT_EQ(builtIn.Step, "1");
    EXPECT_EQ(builtIn.Scale, "1");
    EXPECT_EQ(builtIn.TitleFont.Color, 128);
    EXPECT_EQ(builtIn.TimeSpeedColor, (ColorComponents{0, 0, 0, 1}));
    EXPECT_EQ(builtIn.SpaceSpeedColor, (ColorComponents{0, 0, 0, 1}));
    EXPECT_FALSE(builtIn.Compressed);

    ExpectSame(ReadSettings(IniFile{}, builtIn, '.'), builtIn);
    ExpectSame(ReadSettings(IniFile{}, Distinct(), '.'), Distinct());
    // Sections present but without these keys are the same as no file.
    ExpectSame(ReadSettings(Parsed("[Generic]\r\n[Font]\r\nOther=1\r\n[Colors]\r\n[Plot]\r\n"), Distinct(), '.'),
               Distinct());
}

// The document starts empty, so its text is exactly what WriteSettings puts there, in the order it
// writes. The two fonts share [Font], the title's keys ending in 2, with Scale between them. CTS0
// shows the number form: 0.9f is really 0.89999997615814..., and fifteen significant digits of it
// are written, while 0.5 and 1 are exact and stay short.
TEST(Settings, WritesEveryKeyInOrderWithItsForm) {
    SettingsValues v;
    v.Title = "My run";
    v.Font.Size = 10;
    v.TitleFont.Style = 1;
    v.TimeSpeedColor = {0.9f, 0.0f, 0.5f, 1.0f};
    v.SpaceSpeedColor = {0.0f, 0.5f, 0.0f, 1.0f};
    v.Compressed = true;
    IniFile ini;
    WriteSettings(ini, v, '.');
    EXPECT_EQ(ini.Text(),
              "[Generic]\r\n"
              "Acceleration=1\r\n"
              "Deceleration=-1\r\n"
              "InitChainage=0\r\n"
              "Visibility=-1\r\n"
              "ReactionTime=0\r\n"
              "Title=My run\r\n"
              "Step=1\r\n"
              "[Font]\r\n"
              "Name=Tahoma\r\n"
              "CharSet=1\r\n"
              "Color=0\r\n"
              "Size=10\r\n"
              "Style=0\r\n"
              "Scale=1\r\n"
              "Name2=Tahoma\r\n"
              "CharSet2=1\r\n"
              "Color2=128\r\n"
              "Size2=14\r\n"
              "Style2=1\r\n"
              "[Colors]\r\n"
              "CTS0=0.899999976158142\r\n"
              "CTS1=0\r\n"
              "CTS2=0.5\r\n"
              "CTS3=1\r\n"
              "CSS0=0\r\n"
              "CSS1=0.5\r\n"
              "CSS2=0\r\n"
              "CSS3=1\r\n"
              "[Plot]\r\n"
              "Compressed=1\r\n");
}

TEST(Settings, WhatIsWrittenReadsBack) {
    for (char sep : {'.', ','}) {
        SCOPED_TRACE(sep);
        IniFile ini;
        WriteSettings(ini, Distinct(), sep);
        // Read over the built-in defaults, not over Distinct(), so a key that was not written or
        // not read back shows as a difference. The fractional colors must come back as the very
        // same floats.
        ExpectSame(ReadSettings(Parsed(ini.Text()), SettingsValues{}, sep), Distinct());
    }
}

TEST(Settings, ColorsUseTheDecimalSeparator) {
    SettingsValues v;
    v.TimeSpeedColor = {0.9f, 0.5f, 0.25f, 1.0f};
    IniFile ini;
    WriteSettings(ini, v, ',');
    EXPECT_EQ(ini.Read("Colors", "CTS0"), "0,899999976158142");
    EXPECT_EQ(ini.Read("Colors", "CTS1"), "0,5");

    // Read where the separator is ".", "0,5" is not a number: the default.
    const SettingsValues dotted = ReadSettings(ini, SettingsValues{}, '.');
    // Components fall back one by one: the first three hold a comma and take the default 0. CTS3
    // was written as "1", which reads under either separator and equals its default anyway.
    EXPECT_EQ(dotted.TimeSpeedColor, (ColorComponents{0, 0, 0, 1}));
    EXPECT_EQ(ReadSettings(ini, SettingsValues{}, ',').TimeSpeedColor, v.TimeSpeedColor);
}

TEST(Settings, UnparsableNumbersTakeTheirDefaults) {
    struct Case {
        const char* section;
        const char* key;
        const char* text;
        // The lambdas below capture nothing, so they convert to this plain function pointer. long
        // long holds each picked field, the flag as 0 or 1.
        long long (*pick)(const SettingsValues&);
        long long expected;
    };
    auto charSet = [](const SettingsValues& s) -> long long { return s.Font.CharSet; };
    auto color2 = [](const SettingsValues& s) -> long long { return s.TitleFont.Color; };
    auto size = [](const SettingsValues& s) -> long long { return s.Font.Size; };
    auto style2 = [](const SettingsValues& s) -> long long { return s.TitleFont.Style; };
    auto compressed = [](const SettingsValues& s) -> long long { return s.Compressed; };
    // Distinct(): CharSet 0, Color2 -16777211, Size 12, Style2 5, Compressed true.
    const Case cases[] = {
        {"Font", "CharSet", "0x10", charSet, 16},
        {"Font", "CharSet", "$FF", charSet, 255},
        {"Font", "CharSet", "300", charSet, 0},
        {"Font", "CharSet", "-1", charSet, 0},
        {"Font", "CharSet", "one", charSet, 0},
        {"Font", "Color2", "-16777216", color2, -16777216},
        {"Font", "Color2", "$FF000005", color2, -16777211},
        {"Font", "Color2", "", color2, -16777211},
        {"Font", "Size", "14.5", size, 12},
        {"Font", "Size", "99999999999", size, 12},
        {"Font", "Size", " 20 ", size, 20},
        {"Font", "Style2", "yes", style2, 5},
        {"Plot", "Compressed", "5", compressed, 1},
        {"Plot", "Compressed", "0", compressed, 0},
        {"Plot", "Compressed", "-1", compressed, 1},
        {"Plot", "Compressed", "yes", compressed, 1},
        {"Plot", "Compressed", "", compressed, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        // A new document per case, so the tested key is the only one present.
        IniFile ini;
        ini.Write(c.section, c.key, c.text);
        EXPECT_EQ(c.pick(ReadSettings(ini, Distinct(), '.')), c.expected);
    }
}

// Over Distinct(), whose flag is true, "5" and "yes" give the same answer. Over the built-in false
// they part: 5 is a non-zero number and sets the flag, "yes" is no number and leaves the default.
TEST(Settings, CompressedYesIsUncheckedOnFirstStart) {
    EXPECT_TRUE(ReadSettings(Parsed("[Plot]\nCompressed=5\n"), SettingsValues{}, '.').Compressed);
    EXPECT_FALSE(ReadSettings(Parsed("[Plot]\nCompressed=yes\n"), SettingsValues{}, '.').Compressed);
}

// The value must fit a float: 1e50 is a valid double but lies beyond the float range, so the
// default is taken rather than infinity. 1e-50 is too small for a float and is accepted as 0. A
// component is not held to the range 0 to 1, so 2 stays 2.
TEST(Settings, UnparsableColorComponentsTakeTheirDefaults) {
    struct Case {
        const char* text;
        float expected;
    };
    // Distinct(): CSS2 is 0.7.
    const Case cases[] = {{"0.25", 0.25f}, {"", 0.7f},  {"x", 0.7f},   {"0,25", 0.7f},
                          {"1e50", 0.7f},  {"-1e50", 0.7f}, {"1e-50", 0.0f}, {"2", 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        IniFile ini;
        ini.Write("Colors", "CSS2", c.text);
        const SettingsValues v = ReadSettings(ini, Distinct(), '.');
        EXPECT_EQ(v.SpaceSpeedColor[2], c.expected);
        // The neighbouring component has no key and keeps its own default; one bad component does
        // not reset the color.
        EXPECT_EQ(v.SpaceSpeedColor[1], 0.6f);
    }
}

// These fields are texts, so reading does not check them: "abc" comes through as the deceleration.
// Section and key names match in any case.
TEST(Settings, TextsAreKeptAsTheyStand) {
    const IniFile ini = Parsed(
        "[generic]\r\nACCELERATION=-1\r\nDeceleration=abc\r\nTitle=\r\n"
        "[Font]\r\nScale=2.5\r\nName=Times New Roman\r\n");
    const SettingsValues v = ReadSettings(ini, Distinct(), '.');
    EXPECT_EQ(v.Acceleration, "-1");
    EXPECT_EQ(v.Deceleration, "abc");
    // A key that is present but empty counts as a value, so the title is cleared and does not fall
    // back to the default. Step below has no key and does fall back.
    EXPECT_EQ(v.Title, "");
    EXPECT_EQ(v.Scale, "2.5");
    EXPECT_EQ(v.Font.Name, "Times New Roman");
    EXPECT_EQ(v.Step, Distinct().Step);
}

TEST(Settings, UnknownKeysStayWhereTheyAre) {
    IniFile ini = Parsed(
        "; written by hand\r\n"
        "[Generic]\r\n"
        "Extra=keep\r\n"
        "deceleration=5\r\n"
        "\r\n"
        "[Window]\r\n"
        "Left=10\r\n");
    // A key already there is rewritten in place and takes the program's spelling, so
    // "deceleration=5" becomes "Deceleration=-1" and stays ahead of Acceleration. Missing keys go
    // after the section's last key, and missing sections go to the end.
    WriteSettings(ini, SettingsValues{}, '.');
    const std::string text = ini.Text();
    // rfind with position 0 can match only at the start, so this checks what the text begins with.
    EXPECT_EQ(text.rfind("; written by hand\r\n[Generic]\r\nExtra=keep\r\nDeceleration=-1\r\nAcceleration=1\r\n", 0),
              0u)
        << text;
    // Step, the last key added to [Generic], must come before the blank line, or the gap between
    // the sections would be lost.
    EXPECT_NE(text.find("Step=1\r\n\r\n[Window]\r\nLeft=10\r\n[Font]\r\n"), std::string::npos) << text;
    // The old spelling must be gone, or the section would hold the same key twice.
    EXPECT_EQ(text.find("deceleration=5"), std::string::npos);
    EXPECT_EQ(Parsed(text).Read("Window", "Left"), "10");
}

// Left, Top, Width and Height must all be present and readable, otherwise there is no place at all
// instead of one mixed with defaults. Maximized is optional and is false when missing or no
// number. The cases sit on the bounds: width 200 is taken and 199 refused, height 32767 is taken
// and 32768 refused. Left and Top may be negative.
TEST(WindowSettingsKeys, ReadOnlyWhenTheWholePlaceIsThere) {
    struct Case {
        const char* text;
        std::optional<WindowSettings> read;
    };
    const Case cases[] = {
        {"[Window]\r\nLeft=10\r\nTop=-20\r\nWidth=1200\r\nHeight=800\r\nMaximized=1\r\n",
         WindowSettings{10, -20, 1200, 800, true}},
        {"[window]\r\nheight=600\r\nwidth=900\r\ntop=5\r\nleft=$10\r\n", WindowSettings{16, 5, 900, 600, false}},
        {"[Window]\r\nLeft=0\r\nTop=0\r\nWidth=200\r\nHeight=32767\r\nMaximized=yes\r\n",
         WindowSettings{0, 0, 200, 32767, false}},
        {"", std::nullopt},
        {"[Window]\r\nLeft=0\r\nTop=0\r\nWidth=1200\r\n", std::nullopt},
        {"[Window]\r\nLeft=0\r\nTop=0\r\nWidth=1200\r\nHeight=tall\r\n", std::nullopt},
        {"[Window]\r\nLeft=0\r\nTop=0\r\nWidth=199\r\nHeight=800\r\n", std::nullopt},
        {"[Window]\r\nLeft=0\r\nTop=0\r\nWidth=1200\r\nHeight=32768\r\n", std::nullopt},
        {"[Window]\r\nLeft=0\r\nTop=0\r\nWidth=-1200\r\nHeight=800\r\n", std::nullopt},
        {"[Generic]\r\nLeft=0\r\nTop=0\r\nWidth=1200\r\nHeight=800\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadWindowSettings(Parsed(c.text)), c.read);
    }
}

TEST(WindowSettingsKeys, WrittenInTheirOrderAndReadBack) {
    IniFile ini = Parsed("[Generic]\r\nTitle=x\r\n");
    const WindowSettings place{-8, 30, 1280, 760, true};
    WriteWindowSettings(ini, place);
    // The missing section is added after the existing one, which stays as it was.
    EXPECT_EQ(ini.Text(),
              "[Generic]\r\nTitle=x\r\n[Window]\r\nLeft=-8\r\nTop=30\r\nWidth=1280\r\nHeight=760\r\nMaximized=1\r\n");
    EXPECT_EQ(ReadWindowSettings(Parsed(ini.Text())), place);
}

// An integer is held to the range: 250 gives 100, and 0 and -5 give 1. A text that does not read
// as an integer gives 1, and that includes 99999999999, which is too large to read and so does not
// end up at 100.
TEST(Settings, ScalePositionIsAnIntegerHeldToOneToHundred) {
    struct Case {
        const char* text;
        int position;
    };
    const Case cases[] = {{"1", 1},   {"50", 50}, {"100", 100}, {"250", 100}, {"0", 1},  {"-5", 1},
                          {"$10", 16}, {"abc", 1}, {"", 1},      {"2.5", 1},   {"99999999999", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ScalePosition(c.text), c.position);
    }
}

// The extension runs from the last dot of the file name, so vantrel.tar.gz becomes
// vantrel.tar.ini. A dot in a folder name, as in v1.2, does not count, and a name without an
// extension gets one appended.
TEST(Settings, PathIsTheExecutableWithIniExtension) {
    struct Case {
        const char* exe;
        const char* ini;
    };
    const Case cases[] = {
        {"/opt/vantrel/vantrel", "/opt/vantrel/vantrel.ini"},
        {"/opt/vantrel/vantrel.exe", "/opt/vantrel/vantrel.ini"},
        {"/opt/v1.2/vantrel", "/opt/v1.2/vantrel.ini"},
        {"/opt/v/vantrel.tar.gz", "/opt/v/vantrel.tar.ini"},
        {"vantrel", "vantrel.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exe);
        EXPECT_EQ(SettingsPathFor(c.exe), c.ini);
    }
}

// ---- the chart's options ---------------------------------------------------

TEST(ChartSettings, DefaultsFitGridLimitAndMetresPerSecond) {
    // The defaults are spelled out because the read below compares with this same object and would
    // pass whatever they were.
    const ChartSettings d;
    EXPECT_TRUE(d.FitNewRoute);
    EXPECT_TRUE(d.Grid);
    EXPECT_TRUE(d.Limit);
    EXPECT_EQ(d.Unit, SpeedUnit::MetresPerSecond);
    // A file without the keys (a first start, or one written before them).
    EXPECT_EQ(ReadChartSettings(Parsed("[Plot]\r\nCompressed=1\r\n"), ChartSettings{}), d);
}

TEST(ChartSettings, WrittenAfterCompressedAndReadBack) {
    // Every field differs from its default, so a key that is lost shows when the text is read
    // back.
    const ChartSettings off{false, false, false, SpeedUnit::KilometresPerHour};
    SettingsValues v;
    IniFile ini;
    WriteSettings(ini, v, '.');
    // Both writers use [Plot], and new keys follow the ones already there, so the chart's keys
    // come after Compressed because this call is second.
    WriteChartSettings(ini, off);
    const std::string text = ini.Text();
    EXPECT_NE(text.find("[Plot]\r\nCompressed=0\r\nFitNewRoute=0\r\nGrid=0\r\nLimit=0\r\nSpeedUnit=km/h\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(ReadChartSettings(Parsed(text), ChartSettings{}), off);
    // The chart's keys in the shared section must not disturb the reading of the other settings.
    EXPECT_EQ(ReadSettings(Parsed(text), SettingsValues{}, '.'), v);
    // Written again over itself: the same file.
    IniFile again = Parsed(text);
    // Writing the defaults and then the old values changes every chart key twice. The text matches
    // again only if the keys are replaced where they stand, not added or moved.
    WriteChartSettings(again, ChartSettings{});
    WriteChartSettings(again, off);
    EXPECT_EQ(again.Text(), text);
    IniFile on;
    WriteChartSettings(on, ChartSettings{});
    EXPECT_EQ(on.Text(), "[Plot]\r\nFitNewRoute=1\r\nGrid=1\r\nLimit=1\r\nSpeedUnit=m/s\r\n");
    // Read over the opposite values, so the result can only have come from the file.
    EXPECT_EQ(ReadChartSettings(Parsed(on.Text()), off), ChartSettings{});
}

TEST(ChartSettings, BadValuesTakeTheDefault) {
    // Each value read over defaults that differ from what the file would give.
    const ChartSettings defaults{true, false, true, SpeedUnit::KilometresPerHour};
    // The default for Grid is false, so "5" and "0x1" show that a non-zero number turns it on,
    // while "on" leaves it off. A number too large to read gives the default. The unit must match
    // as a whole: "m/s trailing" is not m/s and leaves km/h.
    const struct {
        const char* line;
        ChartSettings want;
    } cases[] = {
        {"FitNewRoute=0", {false, false, true, SpeedUnit::KilometresPerHour}},
        {"FitNewRoute=yes", defaults},
        {"FitNewRoute=", defaults},
        {"Grid=5", {true, true, true, SpeedUnit::KilometresPerHour}},
        {"Grid=0x1", {true, true, true, SpeedUnit::KilometresPerHour}},
        {"Grid=on", defaults},
        {"Limit=-1", defaults},
        {"Limit=0", {true, false, false, SpeedUnit::KilometresPerHour}},
        {"Limit=99999999999999999999", defaults},
        {"SpeedUnit=m/s", {true, false, true, SpeedUnit::MetresPerSecond}},
        {"SpeedUnit=km/h", defaults},
        {"SpeedUnit=KM/H", defaults},
        {"SpeedUnit=mph", defaults},
        {"SpeedUnit=", defaults},
        {"SpeedUnit=m/s trailing", defaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // One key per text, so the other three fields must keep their defaults whatever this value
        // is.
        EXPECT_EQ(ReadChartSettings(Parsed(std::string("[Plot]\r\n") + c.line + "\r\n"), defaults), c.want);
    }
}

}  // namespace
}  // namespace vantrel
