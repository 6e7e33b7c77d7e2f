// The shortest text of a single-precision value, as std::to_chars writes it,
// with the digits of plain decimal notation found by exact integer
// arithmetic.
//
// A decimal text reads back as the value v when it lies in v's rounding
// interval: from halfway to the next lower single value to halfway to the
// next higher one, the ends included when v's significand is even (a text
// exactly halfway reads back as the even neighbour).  In quarters of a unit
// in the last place both ends and v are whole numbers, and scaled by 10^D
// (2^D times 5^D) they are whole numbers over a power of two: the texts with
// D decimals that read back are the whole numbers between the ends' quotients.
// D is taken as the fewest decimals for which the scaled interval is wider
// than 1, so that it holds one at least; for D - 1 it is at most 1 wide.
// Texts with fewer decimals are the multiples of 10, 100, ... in it; with
// none, the one of D decimals nearest to v (halfway: the even one) is the
// text of std::to_chars, with exactly one it is that one.  (Two are left to
// std::to_chars: an interval exactly 1 wide with both ends whole.)  A whole
// number is its own digits.
//
// Plain notation is what std::to_chars writes for values from 0.01 up to
// 2^24 except whole numbers whose scientific form is shorter (100000, 1e+06,
// 1.2e+07 are shorter than their digits): those, and every other value, are
// left to std::to_chars too.

#include "numtext/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace numtext {
namespace {

constexpr std::uint64_t kPow5[13] = {1,      5,       25,       125,       625,        3125,      15625,
                                     78125,  390625,  1953125,  9765625,   48828125,   244140625};
constexpr double kScale[13] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of `n` after a '-' when `negative`; returns the end.
// The number of decimal digits of n (1 for 0).
int DigitCount(std::uint32_t n) {
    return 1 + (n >= 10) + (n >= 100) + (n >= 1000) + (n >= 10000) + (n >= 100000) + (n >= 1000000) +
           (n >= 10000000) + (n >= 100000000);
}

// Writes n's digits backwards so that its last digit ends just before `p`,
// a pair at a time in 32-bit arithmetic.
void DigitsBefore(char* p, std::uint32_t n) {
    while (n >= 100) {
        p -= 2;
        std::memcpy(p, kPairs + (n % 100) * 2, 2);
        n /= 100;
    }
    if (n >= 10) {
        p -= 2;
        std::memcpy(p, kPairs + n * 2, 2);
    } else {
        *--p = static_cast<char>('0' + n);
    }
}

char* WholeNumber(char* out, std::uint32_t n, bool negative) {
    *out = '-';
    char* const end = out + (negative ? 1 : 0) + DigitCount(n);
    DigitsBefore(end, n);
    return end;
}

char* Exact(char* out, float value) { return std::to_chars(out, out + kShortestFloatRoom, value).ptr; }

// For each exponent field of a single value: the fewest decimals D for which
// its rounding interval scaled by 10^D is wider than 1 ([0]: a significand
// of 2^23, whose interval is 3/4 of a unit in the last place; [1]: any
// other), at most 12.
struct DecimalsTable {
    std::uint8_t first[2][256] = {};
    DecimalsTable() {
        for (int e = 0; e < 256; ++e) {
            const double ulp = std::ldexp(1.0, e - 150);
            for (int k = 0; k < 2; ++k) {
                const double width = k == 0 ? ulp * 0.75 : ulp;
                int d = 0;
                while (d < 12 && width * kScale[d] <= 1.0) ++d;
                first[k][e] = static_cast<std::uint8_t>(d);
            }
        }
    }
};
const DecimalsTable kDecimals;

}  // namespace

char* WriteShortestFloat(char* out, float value) {
    return IsShortWholeFloat(value) ? WriteShortestWholeFloat(out, value) : WriteShortestOtherFloat(out, value);
}

char* WriteShortestWholeFloat(char* out, float value) {
    // A whole number below 2^24 is its own digits (no other text of as few
    // characters reads back as it), unless its scientific form is shorter,
    // which needs five zeros at least.
    const auto n = static_cast<std::uint32_t>(std::fabs(value));
    if (n % 100000 == 0) return Exact(out, value);
    return WholeNumber(out, n, std::signbit(value));
}

char* WriteShortestOtherFloat(char* out, float value) {
    const float a = std::fabs(value);
    if (!(a >= 0.01f && a < 16777216.0f)) return Exact(out, value);
    if (IsShortWholeFloat(value)) return WriteShortestWholeFloat(out, value);
    std::uint32_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    const std::uint32_t fraction = bits & 0x7FFFFFu;
    const auto exponent = static_cast<int>(bits >> 23);  // a = M × 2^(exponent - 150), M = 2^23 + fraction
    const std::uint64_t m = (1u << 23) | fraction;
    const bool even = (fraction & 1u) == 0;
    int decimals = kDecimals.first[fraction == 0 ? 0 : 1][exponent];
    // In quarters of a unit in the last place, times 5^D: v × 10^D is
    // 4M × 5^D / 2^shift, the interval's ends (4M - 2) and (4M + 2) over the
    // same (4M - 1 below a power of two, whose lower neighbour is closer),
    // all whole numbers below 2^52 (5^D below 2^26): integer arithmetic,
    // exact and without the conversions' latency.
    const int shift = 152 - exponent - decimals;  // from 1 (exponent 150, D 1) up
    const std::uint64_t five = kPow5[decimals];
    const std::uint64_t low = (4 * m - (fraction == 0 ? 1 : 2)) * five, high = (4 * m + 2) * five;
    const std::uint64_t unit = std::uint64_t{1} << shift, mask = unit - 1;
    // The whole numbers in the interval, its ends only when M is even:
    // floor(low / unit) + 1 or ceil(low / unit), floor((high - odd) / unit).
    const std::uint64_t odd = even ? 0 : 1;
    auto first = static_cast<std::int64_t>((low + mask + odd) >> shift);
    auto last = static_cast<std::int64_t>((high - odd) >> shift);
    std::int64_t digits;
    if (last / 10 * 10 < first) {
        // No text with fewer decimals: the nearest of D decimals.
        const std::uint64_t target = 4 * m * five;
        digits = static_cast<std::int64_t>(target >> shift);
        const std::uint64_t rest = target & mask, halfway = unit >> 1;
        if (rest > halfway || (rest == halfway && (digits & 1) != 0)) ++digits;
        if (digits < first) digits = first;
        if (digits > last) digits = last;
    } else {
        // Fewer decimals: the multiples of 10, 100, ... while there are any,
        // down to a whole number.
        auto from = static_cast<std::uint64_t>(first), to = static_cast<std::uint64_t>(last);
        do {
            from = (from + 9) / 10;
            to /= 10;
            --decimals;
        } while (decimals > 0 && to / 10 * 10 >= from);
        first = static_cast<std::int64_t>(from);
        last = static_cast<std::int64_t>(to);
        if (first != last) return Exact(out, value);
        digits = first;
        if (decimals == 0) {
            // A whole number: its scientific form (d.dde+XX) may be shorter.
            int count = 1, zeros = 0;
            for (std::int64_t k = digits; k >= 10; k /= 10) ++count;
            for (std::int64_t k = digits; k % 10 == 0; k /= 10) ++zeros;
            const int significant = count - zeros;
            if (significant + (significant > 1 ? 1 : 0) + 4 < count) return Exact(out, value);
        }
    }
    // At most 9 digits: 10^D times a unit in the last place is at most
    // 10 / (3/4), and the significand is below 2^24.
    if (digits >= 1000000000) return Exact(out, value);
    auto n = static_cast<std::uint32_t>(digits);
    // The length first, then the digits written backwards in place, a pair
    // at a time in 32-bit arithmetic.
    const int count = DigitCount(n);
    const int whole = count > decimals ? count - decimals : 1;  // "0" before the decimals of a value below 1
    const bool negative = std::signbit(value);
    *out = '-';
    char* const end = out + (negative ? 1 : 0) + whole + (decimals > 0 ? decimals + 1 : 0);
    char* p = end;
    int left = decimals;
    for (; left >= 2; left -= 2) {
        p -= 2;
        std::memcpy(p, kPairs + (n % 100) * 2, 2);
        n /= 100;
    }
    if (left == 1) {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    if (decimals > 0) *--p = '.';
    DigitsBefore(p, n);
    return end;
}

}  // namespace numtext
