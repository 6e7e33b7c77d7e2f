// The general format as it was before the digits came from the value's bits:
// frexpl/ldexpl and a 128-bit product for 15 digits between 10^-6 and 10^15,
// std::to_chars for everything else.  Kept only as the "before" of the
// formatting benchmark, so that both run side by side on the same machine.

#include "bench/FormatBaseline.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace vantrel::bench::baseline {
namespace {

// Decimal digits of a correctly rounded value: value = 0.d1d2... * 10^(exp10+1),
// that is d1.d2d3... * 10^exp10.  digits holds no trailing zeros (at least one
// digit).
struct Decimal {
    char digits[40];
    int count = 0;
    int exp10 = 0;
    bool negative = false;
};

void StripZeros(Decimal& d) {
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
}

// Generic path: std::to_chars in scientific notation rounds correctly.
void ToDecimalSlow(long double x, int digits, Decimal& d) {
    char buf[80];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, digits - 1);
    char* p = buf;
    char* end = res.ptr;
    d.count = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits[d.count++] = *p;
    int e = 0;
    if (p < end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, e);
    d.exp10 = e;
    StripZeros(d);
}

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

// Fast exact path for 15 significant digits and 1e-6 <= x < 1e15: the 64-bit
// significand times a power of ten fits in 128 bits, so the value scaled to 15
// digits is split into quotient and remainder exactly and rounded half-even,
// the same result as the generic path.  Returns false outside that range.
bool ToDecimalFast15(long double x, Decimal& d) {
    if (!(x >= 1e-6L && x < 1e15L)) return false;
    int e2 = 0;
    long double mant = frexpl(x, &e2);  // x = mant * 2^e2, mant in [0.5, 1)
    uint64_t m = static_cast<uint64_t>(ldexpl(mant, 64));
    int shift = 64 - e2;  // x = m / 2^shift, shift in [15, 84]
    // Estimate of floor(log10(x)).
    int e10 = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398119521));
    for (int attempt = 0; attempt < 3; ++attempt) {
        int k = 14 - e10;  // scale to 15 digits
        if (k < 0 || k > 19) return false;
        uint128 n = static_cast<uint128>(m) * kPow10[k];
        uint128 q = n >> shift;
        if (q < kPow10[14]) {
            --e10;
            continue;
        }
        if (q >= kPow10[15]) {
            ++e10;
            continue;
        }
        uint128 rem = n - (q << shift);
        uint128 half = static_cast<uint128>(1) << (shift - 1);
        if (rem > half || (rem == half && (q & 1))) ++q;
        if (q == kPow10[15]) {
            q = kPow10[14];
            ++e10;
        }
        uint64_t v = static_cast<uint64_t>(q);
        for (int i = 14; i >= 0; --i) {
            d.digits[i] = static_cast<char>('0' + v % 10);
            v /= 10;
        }
        d.count = 15;
        d.exp10 = e10;
        StripZeros(d);
        return true;
    }
    return false;
}

void AppendExponentForm(std::string& out, const Decimal& d, char sep) {
    out.push_back(d.digits[0]);
    if (d.count > 1) {
        out.push_back(sep);
        out.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
    }
    out.push_back('E');
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, d.exp10);
    out.append(buf, r.ptr);
}

void AppendPlainForm(std::string& out, const Decimal& d, char sep) {
    if (d.exp10 >= 0) {
        int intDigits = d.exp10 + 1;
        if (d.count <= intDigits) {
            out.append(d.digits, static_cast<std::size_t>(d.count));
            out.append(static_cast<std::size_t>(intDigits - d.count), '0');
        } else {
            out.append(d.digits, static_cast<std::size_t>(intDigits));
            out.push_back(sep);
            out.append(d.digits + intDigits, static_cast<std::size_t>(d.count - intDigits));
        }
    } else {
        out.push_back('0');
        out.push_back(sep);
        out.append(static_cast<std::size_t>(-d.exp10 - 1), '0');
        out.append(d.digits, static_cast<std::size_t>(d.count));
    }
}

bool AppendSpecial(std::string& out, long double value) {
    if (std::isnan(value)) {
        out += "NAN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
        return true;
    }
    if (value == 0) {
        out.push_back('0');
        return true;
    }
    return false;
}

void AppendGeneral(std::string& out, long double value, int digits, char sep) {
    if (AppendSpecial(out, value)) return;
    Decimal d;
    long double x = fabsl(value);
    if (digits != 15 || !ToDecimalFast15(x, d)) ToDecimalSlow(x, digits, d);
    if (value < 0) out.push_back('-');
    if (d.exp10 >= -5 && d.exp10 < digits)
        AppendPlainForm(out, d, sep);
    else
        AppendExponentForm(out, d, sep);
}

}  // namespace

std::size_t AppendGeneral15(std::string& out, long double value) {
    std::size_t before = out.size();
    AppendGeneral(out, value, 15, '.');
    return out.size() - before;
}

std::string FormatGeneral(long double value, int digits, char separator) {
    std::string out;
    AppendGeneral(out, value, digits, separator);
    return out;
}

}  // namespace vantrel::bench::baseline
