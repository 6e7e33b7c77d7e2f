// The general format: digits from the value's bits by integer arithmetic
// where that is exact, the exact conversion of ExactFormat.h elsewhere.

#include "numtext/ExactFormat.h"
#include "numtext/NumberText.h"

#include <cstdint>
#include <cstring>

namespace numtext {
namespace {

__extension__ typedef unsigned __int128 uint128;

constexpr uint64_t kPow10[20] = {1ULL,
                                 10ULL,
                                 100ULL,
                                 1000ULL,
                                 10000ULL,
                                 100000ULL,
                                 1000000ULL,
                                 10000000ULL,
                                 100000000ULL,
                                 1000000000ULL,
                                 10000000000ULL,
                                 100000000000ULL,
                                 1000000000000ULL,
                                 10000000000000ULL,
                                 100000000000000ULL,
                                 1000000000000000ULL,
                                 10000000000000000ULL,
                                 100000000000000000ULL,
                                 1000000000000000000ULL,
                                 10000000000000000000ULL};

// 5^k for k <= 27, the largest below 2^63: a 64-bit significand times any of
// them fits in 128 bits.
constexpr int kMaxPow5 = 27;
struct Pow5Table {
    uint64_t v[kMaxPow5 + 1];
};
constexpr Pow5Table kPow5 = [] {
    Pow5Table t{};
    t.v[0] = 1;
    for (int k = 1; k <= kMaxPow5; ++k) t.v[k] = t.v[k - 1] * 5;
    return t;
}();

// floor(b * log10(2)) for |b| < 1650.
constexpr int FloorLog10Pow2(int b) { return (b * 78913) >> 18; }

// The values handled have their leading bit at 2^top, top in [kMinTop, kMaxTop].
constexpr int kMinTop = -64, kMaxTop = 63;

// For a value m * 2^(top - 63) with its leading bit at 2^top, the decimal
// exponent is FloorLog10Pow2(top), plus 1 when m is above BelowPower[top]:
// one less than the smallest m with m * 2^(top - 63) >= 10^(FloorLog10Pow2(top) + 1).
// Where that smallest m would be 2^64 or more, no value with this top reaches
// the power, and the entry is the largest 64-bit value, which no m is above.
struct BelowPowerTable {
    uint64_t v[kMaxTop - kMinTop + 1];
};
constexpr BelowPowerTable kBelowPower = [] {
    BelowPowerTable t{};
    for (int top = kMinTop; top <= kMaxTop; ++top) {
        const int p = FloorLog10Pow2(top) + 1;  // the power of ten to reach
        const int shift = 63 - top;             // m >= 10^p * 2^shift
        uint128 threshold;
        if (p >= 0) {
            // 10^p * 2^shift, shift in [0, 127]; it fits (10^p < 2^(top + 5)).
            threshold = static_cast<uint128>(kPow10[p]) << shift;
        } else {
            // ceil(2^shift / 10^-p), shift in [64, 127].
            const uint128 numerator = static_cast<uint128>(1) << shift;
            const uint128 divisor = kPow10[-p];
            threshold = numerator / divisor + (numerator % divisor != 0 ? 1 : 0);
        }
        const uint128 below = threshold - 1;
        t.v[top - kMinTop] = below > ~uint64_t{0} ? ~uint64_t{0} : static_cast<uint64_t>(below);
    }
    return t;
}();

// The 8 decimal digits of v < 10^8 as the bytes 0 to 9 of a 64-bit word, the
// most significant digit in the lowest byte (the first in memory): v is split
// into halves of 4 digits, those into pairs and those into digits, every
// split in all lanes at once by a multiplication with a shifted reciprocal
// that is exact in the lane's range.
inline uint64_t DigitBytes8(uint32_t v) {
    const uint64_t halves = v + (0x100000000ULL - 10000) * ((v * 0x68DB8BBULL) >> 40);
    const uint64_t pairs = halves + (0x10000 - 100) * (((halves * 0x147B) >> 19) & 0x7F0000007FULL);
    const uint64_t digits = pairs + (0x100 - 10) * (((pairs * 0x67) >> 10) & 0xF000F000F000FULL);
    return __builtin_bswap64(digits);
}

constexpr uint64_t kZeroChars = 0x3030303030303030ULL;

// "E" and the decimal exponent e10 (-20 to 20 here), without leading zeros.
inline char* AppendExponent(char* p, int e10) {
    *p++ = 'E';
    unsigned e = static_cast<unsigned>(e10);
    if (e10 < 0) {
        *p++ = '-';
        e = static_cast<unsigned>(-e10);
    }
    if (e >= 10) *p++ = static_cast<char>('0' + e / 10);
    *p++ = static_cast<char>('0' + e % 10);
    return p;
}

// The 18 decimal digits of q < 10^18, leading zeros included, as characters
// at p; p has room for 24.  Returns the number of digits left without the
// trailing zeros (q > 0).
inline int WriteDigits18(char* p, uint64_t q) {
    const uint64_t high = q / 100000000;
    const uint64_t words[3] = {DigitBytes8(static_cast<uint32_t>(high / 100000000)),  // 2 digits after six 0s
                               DigitBytes8(static_cast<uint32_t>(high % 100000000)),
                               DigitBytes8(static_cast<uint32_t>(q % 100000000))};
    // Trailing zero digits: zero bytes at the high end of the last words.
    int zeros = 0;
    for (int w = 2; w >= 0; --w) {
        if (words[w] != 0) {
            zeros += __builtin_clzll(words[w]) / 8;
            break;
        }
        zeros += 8;
    }
    char all[24];
    for (int w = 0; w < 3; ++w) {
        const uint64_t chars = words[w] | kZeroChars;
        std::memcpy(all + 8 * w, &chars, 8);
    }
    std::memcpy(p, all + 6, 18);
    return 18 - zeros;
}

// The text of a value whose 18 significant digits are q (q in [10^17, 10^18))
// and whose decimal exponent is e10, at p; returns the end.  The general
// format drops trailing zeros after the separator and keeps plain notation
// for e10 in [-5, 18).
char* Layout18(char* p, uint64_t q, int e10, char separator) {
    // Room to copy a fixed 24 bytes from any digit position.
    char d[48];
    const int count = WriteDigits18(d, q);
    if (e10 >= 0 && e10 < 18) {
        const int whole = e10 + 1;
        std::memcpy(p, d, 24);  // the zeros of a whole number are the digits' own
        if (count <= whole) return p + whole;
        p += whole;
        *p++ = separator;
        std::memcpy(p, d + whole, 24);
        return p + (count - whole);
    }
    if (e10 < 0 && e10 >= -5) {
        std::memcpy(p, "0000000", 8);
        p[1] = separator;
        p += 1 - e10;  // "0", the separator, -e10 - 1 zeros
        std::memcpy(p, d, 24);
        return p + count;
    }
    *p = d[0];
    std::memcpy(p + 1, d, 24);
    p[1] = separator;  // the separator over the copy of the first digit
    p += count > 1 ? count + 1 : 1;
    return AppendExponent(p, e10);
}

// The same for 15 digits, without going through memory: the digits are the
// bytes of a 128-bit word, placed by shifts and masks and stored once, which
// spares the processor reading back what it has just stored at another offset.
[[gnu::always_inline]] inline char* Layout15(char* p, uint64_t q, int e10, char separator) {
    const uint64_t high = DigitBytes8(static_cast<uint32_t>(q / 100000000));  // a 0, then 7 digits
    const uint64_t low = DigitBytes8(static_cast<uint32_t>(q % 100000000));
    // Digit i of q in byte i, byte 15 zero.
    const uint128 digits = (static_cast<uint128>(low) << 56) | (high >> 8);
    const uint64_t upper = static_cast<uint64_t>(digits >> 64);
    // The last digit that is not 0; the leading one is not.
    const int count =
        upper != 0 ? 16 - __builtin_clzll(upper) / 8 : 8 - __builtin_clzll(static_cast<uint64_t>(digits)) / 8;
    const uint128 chars = digits | ((static_cast<uint128>(kZeroChars) << 64) | kZeroChars);
    const auto sep = static_cast<uint128>(static_cast<unsigned char>(separator));
    auto store = [](char* at, uint128 bytes) { std::memcpy(at, &bytes, sizeof bytes); };
    if (e10 >= 0 && e10 < 15) {
        const int whole = e10 + 1;
        if (count <= whole) {
            store(p, chars);  // the zeros of a whole number are the digits' own
            return p + whole;
        }
        // whole < count <= 15: the separator after `whole` digits, the
        // sixteenth byte (a zero digit) shifted out.
        const int bits = 8 * whole;
        const uint128 lead = chars & ((static_cast<uint128>(1) << bits) - 1);
        store(p, lead | (sep << bits) | ((chars >> bits) << (bits + 8)));
        return p + count + 1;
    }
    if (e10 < 0 && e10 >= -5) {
        std::memcpy(p, "0000000", 8);
        p[1] = separator;
        p += 1 - e10;  // "0", the separator, -e10 - 1 zeros
        store(p, chars);
        return p + count;
    }
    *p = static_cast<char>(chars);
    store(p + 1, ((chars >> 8) << 8) | sep);
    p += count > 1 ? count + 1 : 1;
    return AppendExponent(p, e10);
}

// Writes the general format of `value` with `Digits` significant digits at p
// (room for kGeneralRoom characters) and returns the end; or writes nothing
// and returns null for a value outside the fast path's range (not finite,
// subnormal or not a normal encoding, at or above 2^64, or below about
// 10^(Digits - 28)), left to the exact conversion.
template <int Digits>
[[gnu::always_inline]] inline char* WriteFast(char* p, const long double& value, char separator) {
    static_assert(Digits == 15 || Digits == 18);
    // The 80-bit layout: a 64-bit significand with its leading bit explicit,
    // then the sign and a 15-bit exponent biased by 16383.
    uint64_t m;
    uint16_t signExp;
    std::memcpy(&m, &value, sizeof m);
    std::memcpy(&signExp, reinterpret_cast<const char*>(&value) + sizeof m, sizeof signExp);
    const int biased = signExp & 0x7FFF;
    if (biased == 0) {
        if (m != 0) return nullptr;  // subnormal or pseudo-denormal
        *p = '0';                    // 0 and -0
        return p + 1;
    }
    if (biased == 0x7FFF || !(m >> 63)) return nullptr;  // not finite, or not a normal encoding
    const int top = biased - 16383;                     // |value| in [2^top, 2^(top + 1))
    if (top > kMaxTop || top < kMinTop) return nullptr;
    const int e2 = top - 63;  // |value| = m * 2^e2
    constexpr uint64_t limit = kPow10[Digits];

    // |value| in [10^e10, 10^(e10 + 1)).
    const int e10 = FloorLog10Pow2(top) + (m > kBelowPower.v[top - kMinTop] ? 1 : 0);
    const int k = Digits - 1 - e10;
    if (k > kMaxPow5) return nullptr;

    // q = |value| * 10^k truncated, and whether the rest rounds it up (half
    // to even).
    uint64_t q;
    bool up;
    if (k >= 0) {
        // |value| * 10^k = m * 5^k / 2^shift; shift >= 4 as the product is at
        // least 2^63 and q below 2^60.
        const int shift = -(e2 + k);
        if (shift <= 0 || shift >= 128) return nullptr;
        const uint128 product = static_cast<uint128>(m) * kPow5.v[k];
        const uint128 whole = product >> shift;
        q = static_cast<uint64_t>(whole);
        const uint128 rest = product - (whole << shift);
        const uint128 half = static_cast<uint128>(1) << (shift - 1);
        up = rest > half || (rest == half && (q & 1));
    } else {
        // |value| * 10^k = m / (10^-k * 2^-e2); -e2 >= 0 as |value| < 2^64,
        // and the divisor fits as the quotient has Digits digits.
        const int shift = -e2;
        if (shift >= 64 || kPow10[-k] > (~uint64_t{0} >> shift)) return nullptr;
        const uint64_t divisor = kPow10[-k] << shift;
        q = m / divisor;
        const uint64_t rest = m - q * divisor;
        const uint64_t other = divisor - rest;  // rest compared with half the divisor
        up = rest > other || (rest == other && (q & 1));
    }
    if (q < limit / 10 || q >= limit) return nullptr;  // the exponent is exact: never
    int e = e10;
    if (up && ++q == limit) {
        q = limit / 10;
        ++e;
    }

    if (signExp & 0x8000) *p++ = '-';
    if constexpr (Digits == 15)
        return Layout15(p, q, e, separator);
    else
        return Layout18(p, q, e, separator);
}

// Room the fast path may write into, beyond the text itself: the layouts
// store whole 16- and 24-byte blocks.
constexpr std::size_t kGeneralRoom = 64;

}  // namespace

std::string FormatGeneral(long double value, int digits, char separator) {
    char buf[kGeneralRoom];
    char* end = digits == 15 ? WriteFast<15>(buf, value, separator)
                : digits == 18 ? WriteFast<18>(buf, value, separator)
                               : nullptr;
    if (end) return std::string(buf, end);
    std::string out;
    AppendGeneralExact(out, value, digits, separator);
    return out;
}

std::size_t AppendGeneral15(std::string& out, const long double& value) {
    char buf[kGeneralRoom];
    if (char* end = WriteFast<15>(buf, value, '.')) {
        out.append(buf, end);
        return static_cast<std::size_t>(end - buf);
    }
    const std::size_t before = out.size();
    AppendGeneralExact(out, value, 15, '.');
    return out.size() - before;
}

char* WriteGeneral15(char* out, const long double& value) {
    static_assert(kGeneral15Room >= kGeneralRoom);
    if (char* end = WriteFast<15>(out, value, '.')) return end;
    std::string text;
    AppendGeneralExact(text, value, 15, '.');
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

}  // namespace numtext
