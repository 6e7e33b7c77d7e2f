// The shortest text of a single-precision value: the text the standard
// library's std::to_chars writes, which reads back as the same value.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "numtext/NumberText.h"

namespace vantrel::test {
namespace {

std::string Shortest(float value) {
    char text[numtext::kShortestFloatRoom];
    return std::string(text, numtext::WriteShortestFloat(text, value));
}

std::string Standard(float value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

float FromBits(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::uint32_t BitsOf(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Written by hand: the shortest digits, plain unless scientific is shorter
// (plain on a tie), at the ends of the fast range and beyond.
TEST(ShortestFloat, TextsOfKnownValues) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {0.01f, "0.01"},
        {1.0f / 3.0f, "0.33333334"},
        {2.0f / 3.0f, "0.6666667"},
        {12.345f, "12.345"},
        {123456.0f, "123456"},
        {123456.79f, "123456.79"},
        {99999.0f, "99999"},
        {100000.0f, "1e+05"},   // five characters against six
        {300000.0f, "3e+05"},
        {110000.0f, "110000"},  // 1.1e+05 is longer
        {1000000.0f, "1e+06"},
        {1200000.0f, "1200000"},  // a tie: plain
        {12000000.0f, "1.2e+07"},
        {16777215.0f, "16777215"},
        {16777216.0f, "16777216"},
        {0.001f, "0.001"},      // a tie with 1e-03: plain
        {0.0001f, "1e-04"},
        {0.0078125f, "0.0078125"},
        {1e30f, "1e+30"},
        {inf, "inf"},
        {-inf, "-inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Shortest(c.value), c.expected);
    }
    EXPECT_EQ(Shortest(std::nanf("")), Standard(std::nanf("")));
}

// Every value of some whole binades (powers of two, where the lower
// neighbour is closer, whole numbers, the halves between them) and of the
// fast range's ends, and every 127th value between: the standard's text, and
// it reads back as the value.
TEST(ShortestFloat, StandardTextAcrossTheRange) {
    int mismatches = 0;
    auto check = [&](std::uint32_t bits) {
        for (std::uint32_t sign : {0u, 0x80000000u}) {
            const float value = FromBits(bits | sign);
            const std::string text = Shortest(value);
            if (text != Standard(value) && ++mismatches <= 10)
                ADD_FAILURE() << "bits " << std::hex << (bits | sign) << ": " << text << " against "
                              << Standard(value);
            if (std::isfinite(value)) {
                float back = 0;
                std::from_chars(text.data(), text.data() + text.size(), back);
                if (BitsOf(back) != (bits | sign) && ++mismatches <= 10)
                    ADD_FAILURE() << text << " does not read back as bits " << std::hex << (bits | sign);
            }
        }
    };
    for (float start : {1.0f, 0.015625f, 4194304.0f, 8388608.0f}) {
        const std::uint32_t first = BitsOf(start);
        for (std::uint32_t b = first; b < first + (1u << 23); b += start == 1.0f ? 1 : 3) check(b);
    }
    for (float end : {0.01f, 16777216.0f, 100000.0f, 1000000.0f, 10000000.0f})
        for (std::uint32_t b = BitsOf(end) - 2000; b <= BitsOf(end) + 2000; ++b) check(b);
    for (std::uint32_t b = BitsOf(0.001f); b < BitsOf(3e7f); b += 127) check(b);
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace vantrel::test
