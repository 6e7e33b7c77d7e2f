// Number text: the general and fixed formats and the parsing of typed numbers.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "numtext/Convert.h"
#include "numtext/NumberText.h"

namespace vantrel::test {
namespace {

using numtext::FormatFixed;
using numtext::FormatGeneral;
using numtext::TryParse;

// One row for three of the tables below. The meaning of digits depends on the function it is
// passed to: significant digits for FormatGeneral, decimals after the separator for FormatFixed.
struct FormatCase {
    long double value;
    int digits;
    char separator;
    const char* expected;
};

// With 15 digits the plain form runs from 0.00001 up to fifteen whole digits; outside that the E
// form takes over. The choice is made after rounding: 999999999999999.9 rounds to sixteen whole
// digits and so gives 1E15. Asking for 18 digits moves the upper limit, which is why 1E17 is
// written out there.
TEST(NumberText, GeneralFormat) {
    const long double inf = std::numeric_limits<long double>::infinity();
    const FormatCase cases[] = {
        {0.0L, 15, '.', "0"},
        {-0.0L, 15, '.', "0"},
        {120.0L, 15, '.', "120"},
        {12.5L, 15, '.', "12.5"},
        {12.5L, 15, ',', "12,5"},
        {25.0L / 3, 15, '.', "8.33333333333333"},
        {25.0L / 3, 15, ',', "8,33333333333333"},
        {2.0L / 3, 15, '.', "0.666666666666667"},
        {-3.25L, 15, '.', "-3.25"},
        {0.1L, 15, '.', "0.1"},
        {0.000001L, 15, '.', "1E-6"},
        {0.000001L, 15, ',', "1E-6"},
        {0.00001L, 15, '.', "0.00001"},
        {0.0000123L, 15, ',', "0,0000123"},
        {0.0000099L, 15, '.', "9.9E-6"},
        {2.5E-7L, 15, '.', "2.5E-7"},
        {-2.5E-7L, 15, ',', "-2,5E-7"},
        {1E20L, 15, '.', "1E20"},
        {1.5E20L, 15, ',', "1,5E20"},
        {1E15L, 15, '.', "1E15"},
        {999999999999999.0L, 15, '.', "999999999999999"},
        {999999999999999.9L, 15, '.', "1E15"},
        {123456789012345.6L, 15, '.', "123456789012346"},
        {0.899999976158142L, 15, '.', "0.899999976158142"},
        {static_cast<long double>(0.9f), 15, '.', "0.899999976158142"},
        {1.0L / 3, 18, '.', "0.333333333333333333"},
        {1E17L, 18, '.', "100000000000000000"},
        {1E18L, 18, '.', "1E18"},
        {std::nanl(""), 15, '.', "NAN"},
        {inf, 15, '.', "INF"},
        {-inf, 15, '.', "-INF"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatGeneral(c.value, c.digits, c.separator), c.expected);
    }
}

// The 15-digit form from std::to_chars, written out independently: the digits
// of the fast formatter must be those of a correctly rounded conversion.
std::string Reference15(long double v) {
    // The value must be finite, because the text of a NaN or an infinity has no exponent for
    // std::stoi to read.
    char buf[64];
    // One digit before the point and 14 after it make 15 significant digits. Taking the absolute
    // value keeps a sign out of the text, so the digits sit at fixed positions: one at index 0 and
    // the rest from index 2.
    auto r = std::to_chars(buf, buf + sizeof buf, fabsl(v), std::chars_format::scientific, 14);
    std::string s(buf, r.ptr);
    std::string digits = s.substr(0, 1) + s.substr(2, 14);
    int e = std::stoi(s.substr(s.find('e') + 1));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // Minus zero does not compare below zero, so it gets no sign and comes out as "0".
    std::string out = v < 0 ? "-" : "";
    // The exponent is read from the rounded text, so a value that rounds up to 1E15 already has e
    // = 15 here and takes the E form.
    if (e >= -5 && e < 15) {
        if (e >= 0) {
            // There are e + 1 whole digits, and the trimming above may have removed some of them.
            // For 120 the digits are "12" and e is 2, so one zero is put back.
            std::string intPart = digits.substr(0, std::min<std::size_t>(digits.size(), static_cast<std::size_t>(e + 1)));
            intPart.append(static_cast<std::size_t>(e + 1) - intPart.size(), '0');
            out += intPart;
            if (digits.size() > static_cast<std::size_t>(e + 1)) out += "." + digits.substr(static_cast<std::size_t>(e + 1));
        } else {
            // For 0.0000123 e is -5, which gives four zeros after the point and then "123".
            out += "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        // std::to_string writes neither a plus sign nor padding zeros, so "e+20" becomes "E20" and
        // "e-06" becomes "E-6".
        out += "E" + std::to_string(e);
    }
    return out;
}

TEST(NumberText, GeneralFormatRoundsCorrectlyAcrossMagnitudes) {
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // The range reaches past both places where the notation changes, 10^-5 and 10^15.
    std::uniform_int_distribution<int> exponent(-8, 17);
    for (int i = 0; i < 200000; ++i) {
        long double v = static_cast<long double>(mantissa(rng)) * powl(10.0L, exponent(rng));
        // Values below half a millionth become zero here, so zero is tested as well, with a minus
        // sign when i is odd.
        if (i % 3 == 0) v = roundl(v * 1e6L) / 1e6L;  // decimal-looking values
        if (i % 7 == 0) v += 0.5L;                    // halfway cases on whole values
        if (i % 2) v = -v;
        // Called with the default arguments, which must act as 15 digits and a dot for this
        // comparison to hold.
        ASSERT_EQ(FormatGeneral(v), Reference15(v)) << static_cast<double>(v);
    }
    // Exact halfway values round to the even neighbour.
    EXPECT_EQ(FormatGeneral(100000000000000.5L), "100000000000000");
    EXPECT_EQ(FormatGeneral(100000000000001.5L), "100000000000002");
}

// The fast digits against the exact conversion, value class by value class,
// in both formats and with both separators.
TEST(NumberText, FastFormatIsTheExactOneOnEveryValueClass) {
    using Limits = std::numeric_limits<long double>;
    // Builds a value from the x87 80-bit layout: a 64-bit significand with its leading bit stored
    // explicitly, then two bytes of sign and exponent. It relies on little-endian order, and it
    // can make patterns that arithmetic does not produce.
    auto bits = [](std::uint64_t significand, std::uint16_t signAndExponent) {
        long double v = 0;
        std::memcpy(&v, &significand, 8);
        std::memcpy(reinterpret_cast<char*>(&v) + 8, &signAndExponent, 2);
        return v;
    };
    struct ValueClass {
        const char* name;
        std::vector<long double> values;
    };
    std::vector<long double> nearPowers;
    for (int e = -30; e <= 25; ++e) {
        const long double p = powl(10.0L, e);
        // The neighbours are one representable step away. The one just below 1E15 must still round
        // up to "1E15" at 15 digits, so a wrong guess of the decimal exponent shows here.
        nearPowers.insert(nearPowers.end(), {p, nextafterl(p, 0.0L), nextafterl(p, Limits::infinity())});
    }
    // The exact conversion supplies the expected text, so a new value can be added to a class
    // without working out its digits.
    const ValueClass classes[] = {
        {"integers",
         {1, 7, 10, 120, 4096, 65535, 1E14L, 999999999999999.0L, 1E15L, 1000000000000001.0L, 1E17L,
          999999999999999999.0L, 1E18L, 9223372036854775808.0L, 18446744073709551615.0L, 18446744073709551616.0L}},
        {"fractions",
         {0.5L, 0.1L, 2.0L / 3, 25.0L / 3, 12.345L, 1234567.125L, 47.4780405405405L, sqrtl(2.0L), 0.899999976158142L}},
        {"tiny",
         {1E-5L, 0.0000099999L, 1E-6L, 2.5E-7L, 1E-10L, 1E-13L, 1.5E-13L, 1E-14L, 1E-20L, 5.42101086242752217E-20L,
          1E-300L, 1E-4000L, Limits::min()}},
        {"huge", {1E19L, 1E20L, 3E20L, 1E300L, 1E4000L, ldexpl(1, 64) * 1.5L, ldexpl(1, 100)}},
        {"zeros", {0.0L, -0.0L}},
        {"subnormal",
         {Limits::denorm_min(), 3 * Limits::denorm_min(), Limits::min() / 2, nextafterl(Limits::min(), 0.0L)}},
        {"largest", {Limits::max(), nextafterl(Limits::max(), 0.0L), Limits::lowest()}},
        {"ties",
         {100000000000000.5L, 100000000000001.5L, 123456789012345.5L, 0.5L + 1E14L, ldexpl(1, -22), ldexpl(3, -24),
          100000000000000000.5L, 100000000000000001.5L, 12345678901234567.25L, 12345678901234567.75L}},
        {"powers of ten and their neighbours", nearPowers},
        {"not finite", {Limits::quiet_NaN(), -Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity()}},
        {"unusual encodings",
         {bits(0x8000000000000000ULL, 0x0000), bits(0x0000000000000001ULL, 0x3FFF), bits(0x4000000000000000ULL, 0x7FFF),
          bits(0xC000000000000001ULL, 0xFFFF), bits(0x0000000000000000ULL, 0x4000)}},
    };
    for (const ValueClass& c : classes) {
        SCOPED_TRACE(c.name);
        for (long double magnitude : c.values)
            for (long double v : {magnitude, -magnitude}) {
                for (int digits : {15, 18})
                    for (char sep : {'.', ','})
                        ASSERT_EQ(FormatGeneral(v, digits, sep), numtext::FormatGeneralExact(v, digits, sep))
                            << digits << " digits of " << static_cast<double>(v);
                // The text already in the string must survive, and the returned count covers just
                // the new characters: for zero the string becomes "x;0" and the count is 1.
                std::string appended = "x;";
                const std::size_t added = numtext::AppendGeneral15(appended, v);
                EXPECT_EQ(appended, "x;" + numtext::FormatGeneralExact(v, 15, '.'));
                EXPECT_EQ(added, appended.size() - 2);
            }
    }
}

// What the classes at the ends of the range look like, worked out by hand
// from their exact binary values.
TEST(NumberText, GeneralFormatAtTheEndsOfTheRange) {
    using Limits = std::numeric_limits<long double>;
    // Trailing zeros are dropped at 18 digits too: the smallest subnormal shows 17 digits because
    // its 18th is a zero.
    const FormatCase cases[] = {
        {Limits::denorm_min(), 15, '.', "3.64519953188247E-4951"},
        {Limits::denorm_min(), 18, '.', "3.6451995318824746E-4951"},
        {Limits::min(), 15, '.', "3.36210314311209E-4932"},
        {Limits::min(), 18, ',', "3,36210314311209351E-4932"},
        {Limits::max(), 15, '.', "1.18973149535723E4932"},
        {Limits::max(), 18, '.', "1.18973149535723177E4932"},
        {-Limits::max(), 15, '.', "-1.18973149535723E4932"},
        {18446744073709551615.0L, 15, '.', "1.84467440737096E19"},
        {18446744073709551615.0L, 18, '.', "1.84467440737095516E19"},
        {ldexpl(1, -60), 18, '.', "8.67361737988403547E-19"},
        // Ties go to the even neighbour.
        {ldexpl(1, -22), 15, '.', "2.38418579101562E-7"},
        {ldexpl(1, -22), 18, '.', "2.384185791015625E-7"},
        {100000000000000000.5L, 18, '.', "100000000000000000"},
        {100000000000000001.5L, 18, '.', "100000000000000002"},
        {-123456789012345.5L, 15, ',', "-123456789012346"},
        {-123456789012345.5L, 18, ',', "-123456789012345,5"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatGeneral(c.value, c.digits, c.separator), c.expected);
        // Checked against the literal as well, since an error shared by both conversions would go
        // unnoticed when they are only compared with each other.
        EXPECT_EQ(numtext::FormatGeneralExact(c.value, c.digits, c.separator), c.expected);
    }
}

// Random bit patterns over every exponent, denser where the fast digits
// give way to the exact conversion (near 10^-13, 10^-10 and 2^64).
TEST(NumberText, FastFormatIsTheExactOneAcrossTheWholeRange) {
    std::mt19937_64 rng(2024);
    // 0x7FFE is the largest exponent of a finite value; 0x7FFF is kept for infinities and NaNs.
    // 16383 is the exponent bias, so the second range covers powers of two from -80 to 80.
    std::uniform_int_distribution<int> anyExponent(0, 0x7FFE), nearExponent(16383 - 80, 16383 + 80);
    for (int i = 0; i < 300000; ++i) {
        // The top bit is the explicit leading one, which a normal value of this format must have
        // set.
        std::uint64_t significand = rng() | (std::uint64_t{1} << 63);
        // The shift is at most 63, so the leading bit survives; at 63 it is the only one left and
        // the value is a power of two.
        if (i % 5 == 0) significand &= ~std::uint64_t{0} << (rng() % 64);  // short significands: exact decimals
        const int exponent = i % 4 == 0 ? anyExponent(rng) : nearExponent(rng);
        // The exponent fills the low 15 bits and the sign is bit 15.
        const std::uint16_t signAndExponent = static_cast<std::uint16_t>(exponent | (rng() % 2 ? 0x8000 : 0));
        long double v = 0;
        std::memcpy(&v, &significand, 8);
        std::memcpy(reinterpret_cast<char*>(&v) + 8, &signAndExponent, 2);
        for (int digits : {15, 18})
            ASSERT_EQ(FormatGeneral(v, digits, '.'), numtext::FormatGeneralExact(v, digits, '.'))
                << digits << " digits, significand " << significand << ", exponent " << exponent;
    }
}

// Exact halfway values: an odd multiple of 2^-f has f decimals, the last a 5.
// Those with one significant digit more than the format keeps are ties; the
// kept last digit must come out even.
TEST(NumberText, HalfwayValuesRoundToTheEvenNeighbour) {
    std::mt19937_64 rng(99);
    for (int digits : {15, 18}) {
        int ties = 0;
        for (int trial = 0; trial < 200000 && ties < 2000; ++trial) {
            const int f = 1 + static_cast<int>(rng() % 60);
            // The shift of at least 1 keeps the integer below 2^63, so it converts exactly, and
            // the final "| 1" makes it odd. An odd number over 2^f cannot be reduced: 3 / 2^2 is
            // 0.75, two decimals ending in 5.
            const long double v = ldexpl(static_cast<long double>(rng() >> (1 + rng() % 63) | 1), -f);
            const std::string exact = numtext::FormatGeneralExact(v, 40, '.');  // every digit of v
            std::string significant;
            // Cutting at E keeps exponent digits out, and zeros are skipped until the first other
            // digit: "0.0625" gives "625".
            for (char c : exact.substr(0, exact.find('E')))
                if (c >= '0' && c <= '9' && !(significant.empty() && c == '0')) significant.push_back(c);
            // At 15 digits a tie has exactly 16 significant digits, the last a 5; other candidates
            // are passed over.
            if (significant.size() != static_cast<std::size_t>(digits) + 1 || significant.back() != '5') continue;
            ++ties;
            const std::string text = FormatGeneral(v, digits, '.');
            ASSERT_EQ(text, numtext::FormatGeneralExact(v, digits, '.')) << exact;
            std::string kept;
            for (char c : text.substr(0, text.find('E')))
                if (c >= '0' && c <= '9' && !(kept.empty() && c == '0')) kept.push_back(c);
            // A shorter result means the last kept digit was a zero and was dropped. Zero is even,
            // so there is nothing left to check.
            if (kept.size() == static_cast<std::size_t>(digits)) {
                EXPECT_EQ((kept.back() - '0') % 2, 0) << exact;
            }
        }
        // Guards against a generator that yields hardly any ties, which would let the loop pass
        // without testing much.
        EXPECT_GE(ties, 100) << "too few halfway values were generated for " << digits << " digits";
    }
}

// A negative value that rounds to zero loses its sign: -0.001 with two decimals is "0.00".
TEST(NumberText, FixedFormat) {
    const FormatCase cases[] = {
        {12.5L, 2, '.', "12.50"},
        {12.5L, 2, ',', "12,50"},
        {0.0L, 2, '.', "0.00"},
        {-0.001L, 2, '.', "0.00"},
        {-3.456L, 2, '.', "-3.46"},
        {100.0L, 1, '.', "100.0"},
        {-1.0L, 1, ',', "-1,0"},
        {14.142135623730950488L, 2, '.', "14.14"},
        {std::nanl(""), 2, '.', "NAN"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatFixed(c.value, c.digits, c.separator), c.expected);
    }
    // More digits before the separator than the precision allows: scientific.
    EXPECT_EQ(FormatFixed(123456789.5L, 2, '.', 8), "1.2345679E8");
    // Eight whole digits just fit a precision of 8, and the two decimals are still written in
    // full; the precision limits the digits before the separator.
    EXPECT_EQ(FormatFixed(12345678.5L, 2, '.', 8), "12345678.50");
}

// Outer blanks are accepted, but the other separator and digit grouping are refused. A value too
// small becomes zero, while one too large is an error. The formatter's own NAN and INF do not
// parse.
TEST(NumberText, Parsing) {
    struct Case {
        const char* text;
        char separator;
        bool ok;
        long double value;
    };
    const Case cases[] = {
        {"12.5", '.', true, 12.5L},
        {"12,5", ',', true, 12.5L},
        {"0.1", '.', true, 0.1L},
        {"-0.5", '.', true, -0.5L},
        {"+3", '.', true, 3},
        {" 7 ", '.', true, 7},
        {"1E3", '.', true, 1000},
        {"1e-2", ',', true, 0.01L},
        {"2,5E-7", ',', true, 2.5E-7L},
        {".5", '.', true, 0.5L},
        {"5.", '.', true, 5},
        {"1E-5000", '.', true, 0},
        {"12,5", '.', false, 0},
        {"12.5", ',', false, 0},
        {"1,000.5", '.', false, 0},
        {"1.000,5", ',', false, 0},
        {"", '.', false, 0},
        {"   ", '.', false, 0},
        {".", '.', false, 0},
        {"-", '.', false, 0},
        {"nan", '.', false, 0},
        {"NAN", '.', false, 0},
        {"inf", '.', false, 0},
        {"-INF", '.', false, 0},
        {"1E", '.', false, 0},
        {"1E+", '.', false, 0},
        {"1E5000", '.', false, 0},
        {"--5", '.', false, 0},
        {"1.2.3", '.', false, 0},
        {"1-5", '.', false, 0},
        {"0x10", '.', false, 0},
        {"12abc", '.', false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" with '" + c.separator + "'");
        // A value that no row expects, so that a failed parse which writes to its output is
        // noticed.
        long double v = -123;
        EXPECT_EQ(TryParse(c.text, c.separator, v), c.ok);
        if (c.ok)
            EXPECT_EQ(v, c.value);
        else
            EXPECT_EQ(v, -123);  // untouched
        EXPECT_EQ(numtext::IsValidNumber(c.text, c.separator), c.ok);
    }
}

TEST(NumberText, FormattedNumbersParseBack) {
    for (char sep : {'.', ','})
        for (long double v : {0.5L, -12.25L, 1E-6L, 3E20L, 25.0L / 3, 1234567.125L}) {
            long double back = 0;
            ASSERT_TRUE(TryParse(FormatGeneral(v, 15, sep), sep, back));
            // The texts are compared, not the values: 25/3 is cut to 8.33333333333333 when
            // formatted, so the number read back differs slightly from the original.
            EXPECT_EQ(FormatGeneral(back, 15, sep), FormatGeneral(v, 15, sep));
        }
}

TEST(NumberText, ConversionErrorCarriesTheText) {
    EXPECT_EQ(StrToFloat("2,5", ','), 2.5L);
    try {
        StrToFloat("abc", '.');
        // Reached only if the call returns normally. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
}

}  // namespace
}  // namespace vantrel::test
