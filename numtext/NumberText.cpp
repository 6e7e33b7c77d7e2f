/*
 * Turns long double values into text and text back into long double. For general output, a value
 * passes through a check for NaN, infinity and zero, is rounded into a Decimal by std::to_chars,
 * and is laid out in plain or exponent form according to its exponent after rounding. Fixed output
 * keeps the text of std::to_chars and uses Decimal only when there are too many digits before the
 * separator. Parsing copies the accepted characters into a text with '.' as its separator and
 * converts that under a cached "C" locale, so the process locale has no influence.
 */
#include "numtext/NumberText.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

#include "numtext/ExactFormat.h"

namespace numtext {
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
    // std::from_chars takes a '-' but no '+', so the plus of "e+03" is skipped first.
    if (p < end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, e);
    d.exp10 = e;
    StripZeros(d);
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

// Digits 12 with exp10 3 give 1200, with exp10 0 they give 1.2, and with exp10 -3 they give
// 0.0012.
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
    // Equality also holds for negative zero, which therefore loses its sign.
    if (value == 0) {
        out.push_back('0');
        return true;
    }
    return false;
}

locale_t CLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void AppendGeneralExact(std::string& out, long double value, int digits, char sep) {
    if (AppendSpecial(out, value)) return;
    Decimal d;
    long double x = fabsl(value);
    ToDecimalSlow(x, digits, d);
    if (value < 0) out.push_back('-');
    // The exponent is the one after rounding: 999999999999999.9 at 15 digits rounds up to exp10 15
    // and is written 1E15.
    if (d.exp10 >= -5 && d.exp10 < digits)
        AppendPlainForm(out, d, sep);
    else
        AppendExponentForm(out, d, sep);
}

std::string FormatGeneralExact(long double value, int digits, char separator) {
    std::string out;
    AppendGeneralExact(out, value, digits, separator);
    return out;
}

std::string FormatFixed(long double value, int decimals, char separator, int precision) {
    std::string out;
    if (std::isnan(value) || std::isinf(value)) {
        AppendSpecial(out, value);
        return out;
    }
    // The largest 80-bit value has 4933 digits before the separator, so about a thousand decimals
    // still fit.
    char buf[6000];
    long double x = fabsl(value);
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    std::size_t dot = text.find('.');
    std::size_t intDigits = dot == std::string_view::npos ? text.size() : dot;
    if (intDigits > static_cast<std::size_t>(precision) && !(text.size() == 1 && text[0] == '0')) {
        // Too many digits before the separator: scientific form.
        Decimal d;
        ToDecimalSlow(x, precision, d);
        if (value < 0) out.push_back('-');
        AppendExponentForm(out, d, separator);
        return out;
    }
    // A negative value that rounds to zero gets no sign: -0.004 with 2 decimals is 0.00.
    bool allZero = text.find_first_not_of("0.") == std::string_view::npos;
    if (value < 0 && !allZero) out.push_back('-');
    for (char c : text) out.push_back(c == '.' ? separator : c);
    return out;
}

// `value` is written only on success; after a failure it keeps what the caller had in it.
bool TryParse(std::string_view text, char separator, long double& value) {
    std::size_t i = 0, n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    while (n > i && IsBlank(text[n - 1])) --n;
    if (i == n) return false;
    char buf[128];
    std::size_t len = 0;
    std::string big;  // for unusually long texts
    auto put = [&](char c) {
        if (len < sizeof buf - 1)
            buf[len++] = c;
        else {
            // The first character that does not fit moves the 127 gathered so far into `big`; from
            // then on `big` holds the whole text.
            if (big.empty()) big.assign(buf, len);
            big.push_back(c);
            ++len;
        }
    };
    if (text[i] == '+' || text[i] == '-') put(text[i++]);
    std::size_t mantDigits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        put(text[i++]);
        ++mantDigits;
    }
    if (i < n && text[i] == separator) {
        put('.');
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            put(text[i++]);
            ++mantDigits;
        }
    }
    // Digits on either side of the separator are enough, so "5." and ".5" pass while "." alone
    // fails.
    if (mantDigits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        put('e');
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) put(text[i++]);
        std::size_t expDigits = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            put(text[i++]);
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    // Whatever the grammar did not consume, such as a second separator or a blank between digits,
    // rejects the text.
    if (i != n) return false;
    const char* start;
    if (big.empty()) {
        buf[len] = '\0';
        start = buf;
    } else {
        start = big.c_str();
    }
    char* end = nullptr;
    long double v = strtold_l(start, &end, CLocale());
    if (end == start || *end != '\0') return false;
    if (std::isinf(v) || std::isnan(v)) return false;  // overflow
    value = v;
    return true;
}

bool IsValidNumber(std::string_view text, char separator) {
    long double v;
    return TryParse(text, separator, v);
}

char SystemDecimalSeparator() {
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return '.';
    const char* dp = nl_langinfo_l(RADIXCHAR, loc);
    // A separator of more than one byte does not fit the char returned and falls back to '.'. The
    // byte is copied before freelocale, as dp may point into the locale's data.
    char sep = (dp && dp[0] && !dp[1]) ? dp[0] : '.';
    freelocale(loc);
    return sep;
}

}  // namespace numtext
