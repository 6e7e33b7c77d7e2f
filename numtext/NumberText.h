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
std::string FormatGeneral(long double value, int digits = 15, char separator = '.');

// Appends the 15-digit general format of `value` with '.' as separator to
// `out`; the hot path of the exports.  Returns the number of characters added.
std::size_t AppendGeneral15(std::string& out, long double value);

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
