// The number parser and the number formats.
//
// Properties: a text is valid exactly when it parses; a parsed number is
// finite and its 15-digit text reads back within the rounding of 15 digits;
// the fast 15-digit format gives the text of the general one; every format
// copes with every 80-bit pattern (NaN, infinities, denormals, unnormals).

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "numtext/NumberText.h"

namespace {

void CheckFormats(long double v) {
    const std::string general = numtext::FormatGeneral(v, 15, '.');
    std::string fast = "x";
    const std::size_t added = numtext::AppendGeneral15(fast, v);
    FUZZ_CHECK(added == general.size());
    FUZZ_CHECK(fast.substr(1) == general);
    FUZZ_CHECK(!numtext::FormatGeneral(v, 18, ',').empty());
    FUZZ_CHECK(!numtext::FormatFixed(v, 2, '.').empty());
}

void CheckText(std::string_view text, char separator) {
    long double v = 0;
    const bool ok = numtext::TryParse(text, separator, v);
    FUZZ_CHECK(ok == numtext::IsValidNumber(text, separator));
    if (!ok) return;
    FUZZ_CHECK(std::isfinite(v));
    CheckFormats(v);
    const std::string shown = numtext::FormatGeneral(v, 15, separator);
    long double back = 0;
    if (!numtext::TryParse(shown, separator, back)) {
        // Only a number that 15 digits round past the largest value.
        FUZZ_CHECK(std::fabs(v) > LDBL_MAX * (1 - 1e-14L));
        return;
    }
    FUZZ_CHECK(std::fabs(back - v) <= std::fabs(v) * 1e-14L + 2 * LDBL_TRUE_MIN);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = vantrel::fuzz::AsText(data, size);
    CheckText(text, '.');
    CheckText(text, ',');
    // The first ten bytes as the bits of an 80-bit number.
    long double bits = 0;
    std::memset(&bits, 0, sizeof bits);
    std::memcpy(&bits, data, size < 10 ? size : 10);
    CheckFormats(bits);
    return 0;
}
