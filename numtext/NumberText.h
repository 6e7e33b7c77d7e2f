#pragma once
// Number <-> text conversions used everywhere a number is shown, stored or read.
//
// All numbers of the program are held as text in the controls, the table and
// the files, and are converted when used.  The decimal separator is passed in
// explicitly: it comes from the user's locale (see SystemDecimalSeparator).

#include <string>
#include <string_view>

namespace numtext {

// General format with at most `digits` significant digits (15 or 18):
// plain decimal notation without trailing zeros (and without a separator for
// whole values) when the rounded absolute value is at least 0.00001 and has
// at most `digits` digits before the separator; otherwise scientific notation
// such as 2.5E-7 or 1E20.  Zero (also negative zero) is "0"; non-finite values
// are "NAN", "INF" and "-INF".
//
// The digits come from the value's bits by integer arithmetic wherever that
// is exact (normal values from about 10^(digits - 28) up to 2^64), otherwise
// from the exact conversion of FormatGeneralExact; the text is the same.
std::string FormatGeneral(long double value, int digits = 15, char separator = '.');

// The general format by the standard library's exact conversion alone
// (std::to_chars), several times slower: the reference the fast digits are
// checked against.
std::string FormatGeneralExact(long double value, int digits = 15, char separator = '.');

// Appends the 15-digit general format of `value` with '.' as separator to
// `out`; the hot path of the exports.  Returns the number of characters added.
// The value is read where it lies: reading the bits of a value just stored
// from the floating-point unit costs as much again as the formatting.
std::size_t AppendGeneral15(std::string& out, const long double& value);

// Room a caller of WriteGeneral15 gives it: the text has at most 23
// characters ("-1.23456789012345E-4951"), the writing may touch more.
inline constexpr std::size_t kGeneral15Room = 64;

// Writes the text of AppendGeneral15 at `out`, which has room for
// kGeneral15Room characters, and returns its end: for writers that build
// their lines in a buffer of their own.
char* WriteGeneral15(char* out, const long double& value);

// Room a caller of WriteShortestFloat gives it.
inline constexpr std::size_t kShortestFloatRoom = 32;

// Writes the shortest text that reads back as the single-precision `value`,
// exactly the text of std::to_chars(first, last, value) (plain or scientific
// notation, whichever is shorter, plain on a tie), at `out`, which has room
// for kShortestFloatRoom characters, and returns its end.  From 0.01 to
// 2^24 its digits come from integer arithmetic: about twice as fast as the
// standard library's on a picture's coordinates (whole numbers, values of a
// few decimals), as fast on values that need all nine digits.
char* WriteShortestFloat(char* out, float value);
// The same for whole numbers from 1 to 2^24 (in magnitude) and for the
// others: a caller whose values are mostly one or the other (a column of
// samples a metre apart) tells them apart where the branch can be foreseen.
char* WriteShortestWholeFloat(char* out, float value);
char* WriteShortestOtherFloat(char* out, float value);
inline bool IsShortWholeFloat(float value) {
    const float a = value < 0.0f ? -value : value;
    return a >= 1.0f && a < 16777216.0f && a == static_cast<float>(static_cast<unsigned>(a));
}

// Fixed-point format with exactly `decimals` decimals, no digit grouping.
// When the value has more than `precision` digits before the separator the
// scientific form with `precision` significant digits is used instead.
std::string FormatFixed(long double value, int decimals, char separator = '.', int precision = 18);

// Converts the whole text to a number.  Accepted: optional blanks, an optional
// sign, digits with at most one `separator`, an optional exponent (E or e,
// optional sign, digits), optional blanks.  Rejected: empty text, texts
// without a digit in the mantissa, "nan", "inf", thousands separators, any
// other character, and values too large for the number type.
bool TryParse(std::string_view text, char separator, long double& value);

// True when `text` converts completely (TryParse succeeds).
bool IsValidNumber(std::string_view text, char separator);

// The decimal separator of the user's LC_NUMERIC locale ('.' when the locale
// cannot be determined).
char SystemDecimalSeparator();

}  // namespace numtext
