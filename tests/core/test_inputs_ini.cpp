// The .ini text: reading, writing in place, and the integer form.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "inputs/IniFile.h"

namespace vantrel {
namespace {

// Gives a test its document in one expression, so that it can be const where it is only read.
IniFile Parsed(const std::string& text) {
    IniFile ini;
    ini.Parse(text);
    return ini;
}

// Names match without regard to case, and of two equal keys the first wins. A line is split at its
// first =, so "Title=a = b" keeps the second one in the value. Blanks around key and value are
// dropped, quotes are kept.
TEST(IniFileRead, FindsKeysByTheRulesOfTheText) {
    // The Font header is found despite the tab before it, the blanks in the brackets and the text
    // after them. The later [generic] continues [Generic], which is why Later is found there.
    const IniFile ini = Parsed(
        "top=before any section\r\n"
        "; a comment\r\n"
        "[Generic]\r\n"
        "Acceleration=0.8\r\n"
        "  Step  =  5  \r\n"
        "Title=a = b\r\n"
        "Quoted=\"x\"\r\n"
        "Empty=\r\n"
        "Twice=first\r\n"
        "twice=second\r\n"
        ";Commented=1\r\n"
        "#Hashed=1\r\n"
        "no equals sign\r\n"
        "=no key\r\n"
        "\t[ Font ] trailing\r\n"
        "Name=Arial\r\n"
        "[generic]\r\n"
        "Later=3\r\n");
    struct Case {
        const char* section;
        const char* key;
        // Tells a missing key, nullopt, from a key that is present with nothing after its =.
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"Generic", "Acceleration", "0.8"},
        {"GENERIC", "acceleration", "0.8"},
        {"Generic", "Step", "5"},
        {"Generic", "Title", "a = b"},
        {"Generic", "Quoted", "\"x\""},
        {"Generic", "Empty", ""},
        {"Generic", "Twice", "first"},
        {"Generic", "Later", "3"},
        {"Font", "Name", "Arial"},
        {"Generic", "Name", std::nullopt},
        {"Font", "Acceleration", std::nullopt},
        {"Generic", "Commented", std::nullopt},
        {"Generic", "Hashed", std::nullopt},
        {"Generic", "Missing", std::nullopt},
        {"", "top", std::nullopt},
        {"Colors", "CTS0", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.Read(c.section, c.key), c.value);
    }
}

// The mark must be skipped before the first line is read; otherwise [A] would not be seen as a
// header and k1 would belong to no section.
TEST(IniFileRead, AnyLineEndAndAByteOrderMark) {
    const IniFile ini = Parsed("\xEF\xBB\xBF[A]\rk1=1\nk2=2\r\nk3=3");
    EXPECT_EQ(ini.Read("A", "k1"), "1");
    EXPECT_EQ(ini.Read("A", "k2"), "2");
    EXPECT_EQ(ini.Read("A", "k3"), "3");
}

// The key is found in any case and its whole line is rewritten in the caller's spelling, without
// the old indent and blanks. Text() ends every line with CR LF, even where the parsed text had LF.
TEST(IniFileWrite, ReplacesInPlaceAndKeepsEverythingElse) {
    IniFile ini = Parsed(
        "; settings\n"
        "[Generic]\n"
        "Unknown=keep me\n"
        "  acceleration = 3\n"
        "\n"
        "[Other]\n"
        "x=1\n");
    ini.Write("Generic", "Acceleration", "0.5");
    EXPECT_EQ(ini.Text(),
              "; settings\r\n"
              "[Generic]\r\n"
              "Unknown=keep me\r\n"
              "Acceleration=0.5\r\n"
              "\r\n"
              "[Other]\r\n"
              "x=1\r\n");
}

TEST(IniFileWrite, NewKeyEndsItsSectionAndNewSectionEndsTheFile) {
    IniFile ini = Parsed("[A]\r\na=1\r\n\r\n\r\n[B]\r\nb=1\r\n[a]\r\nz=9\r\n");
    // The new key goes after the last filled line of the first matching section, ahead of the
    // blank lines that set off [B], and not into the later [a].
    ini.Write("A", "c", "2");
    ini.Write("C", "d", "3");
    // Finds the [C] that the write before it created, so no second header appears.
    ini.Write("c", "e", "4");
    EXPECT_EQ(ini.Text(),
              "[A]\r\na=1\r\nc=2\r\n\r\n\r\n[B]\r\nb=1\r\n[a]\r\nz=9\r\n"
              "[C]\r\nd=3\r\ne=4\r\n");
    EXPECT_EQ(ini.Read("a", "C"), "2");
    // Reading looks through both [A] and [a], although writing added to the first only.
    EXPECT_EQ(ini.Read("A", "z"), "9");
}

TEST(IniFileWrite, EmptyDocumentAndLineEndsInValues) {
    IniFile ini;
    EXPECT_EQ(ini.Text(), "");
    // CR and LF each become a blank, hence two of them in the result. Written as they are, they
    // would end the value at "two" and leave "lines" as a line of its own.
    ini.Write("Generic", "Title", "two\r\nlines");
    ini.Write("Generic", "Step", "1");
    EXPECT_EQ(ini.Text(), "[Generic]\r\nTitle=two  lines\r\nStep=1\r\n");
    const IniFile again = Parsed(ini.Text());
    EXPECT_EQ(again.Read("Generic", "Title"), "two  lines");
    EXPECT_EQ(again.Read("Generic", "Step"), "1");
}

TEST(IniFileWrite, ParseOfTheTextGivesTheSameDocument) {
    IniFile ini = Parsed("[S]\nk=v\n#c\n\n[T]\n");
    ini.Write("T", "k", "w");
    ini.Write("U", "k", "x");
    const std::string text = ini.Text();
    // Compares with the output of Text() and not with the source, whose LF line ends have already
    // become CR LF.
    EXPECT_EQ(Parsed(text).Text(), text);
    EXPECT_EQ(Parsed(text).Read("T", "k"), "w");
}

TEST(IniInteger, DecimalOrHexadecimalWithOptionalMinus) {
    struct Case {
        const char* text;
        std::optional<long long> value;
    };
    // The result is a signed 32-bit number and the whole text must be used up, blanks included.
    // Hexadecimal may fill all 32 bits and then wraps: $FFFFFFFF is 4294967295, less 4294967296
    // gives -1. Decimal does not wrap, so 2147483648 is refused while 0x80000000 is accepted.
    // Leading zeros do not mean octal.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"007", 7},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$FF", 255},
        {"-$10", -16},
        {"-0x10", -16},
        {"$FFFFFFFF", -1},
        {"0x80000000", -2147483648LL},
        {"2147483647", 2147483647LL},
        {"-2147483648", -2147483648LL},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"99999999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"yes", std::nullopt},
        {"1.5", std::nullopt},
        {"12a", std::nullopt},
        {"1 ", std::nullopt},
        {"+1", std::nullopt},
        {"--1", std::nullopt},
        {"0x-1", std::nullopt},
        {"$G", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIniInteger(c.text), c.value);
    }
}

}  // namespace
}  // namespace vantrel
