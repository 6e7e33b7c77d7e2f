// Number text: the general and fixed formats and the parsing of typed numbers.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include "numtext/Convert.h"
#include "numtext/NumberText.h"

namespace vantrel::test {
namespace {

using numtext::FormatFixed;
using numtext::FormatGeneral;
using numtext::TryParse;

struct FormatCase {
    long double value;
    int digits;
    char separator;
    const char* expected;
};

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
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, fabsl(v), std::chars_format::scientific, 14);
    std::string s(buf, r.ptr);
    std::string digits = s.substr(0, 1) + s.substr(2, 14);
    int e = std::stoi(s.substr(s.find('e') + 1));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = v < 0 ? "-" : "";
    if (e >= -5 && e < 15) {
        if (e >= 0) {
            std::string intPart = digits.substr(0, std::min<std::size_t>(digits.size(), e + 1));
            intPart.append(e + 1 - intPart.size(), '0');
            out += intPart;
            if (digits.size() > static_cast<std::size_t>(e + 1)) out += "." + digits.substr(e + 1);
        } else {
            out += "0." + std::string(-e - 1, '0') + digits;
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += "E" + std::to_string(e);
    }
    return out;
}

TEST(NumberText, GeneralFormatRoundsCorrectlyAcrossMagnitudes) {
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 17);
    for (int i = 0; i < 200000; ++i) {
        long double v = static_cast<long double>(mantissa(rng)) * powl(10.0L, exponent(rng));
        if (i % 3 == 0) v = roundl(v * 1e6L) / 1e6L;  // decimal-looking values
        if (i % 7 == 0) v += 0.5L;                    // halfway cases on whole values
        if (i % 2) v = -v;
        ASSERT_EQ(FormatGeneral(v), Reference15(v)) << static_cast<double>(v);
    }
    // Exact halfway values round to the even neighbour.
    EXPECT_EQ(FormatGeneral(100000000000000.5L), "100000000000000");
    EXPECT_EQ(FormatGeneral(100000000000001.5L), "100000000000002");
}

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
    EXPECT_EQ(FormatFixed(12345678.5L, 2, '.', 8), "12345678.50");
}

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
            EXPECT_EQ(FormatGeneral(back, 15, sep), FormatGeneral(v, 15, sep));
        }
}

TEST(NumberText, ConversionErrorCarriesTheText) {
    EXPECT_EQ(StrToFloat("2,5", ','), 2.5L);
    try {
        StrToFloat("abc", '.');
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
}

}  // namespace
}  // namespace vantrel::test
