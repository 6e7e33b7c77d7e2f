// The general format's fast digits against the exact conversion.
//
// The input is read as 80-bit numbers, ten bytes each (a short last one
// padded with zeros).  For every number, its neighbours one step up and down
// and its negation, both formats (15 and 18 digits) with both separators must
// give the text of the exact conversion, and the 15-digit append must append
// exactly that text.

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "numtext/NumberText.h"

namespace {

void CheckValue(long double v) {
    for (int digits : {15, 18})
        for (char separator : {'.', ','})
            FUZZ_CHECK(numtext::FormatGeneral(v, digits, separator) ==
                       numtext::FormatGeneralExact(v, digits, separator));
    std::string appended = "s1;";
    const std::size_t added = numtext::AppendGeneral15(appended, v);
    FUZZ_CHECK(appended.compare(3, std::string::npos, numtext::FormatGeneralExact(v, 15, '.')) == 0);
    FUZZ_CHECK(added == appended.size() - 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kBytes = 10;
    const long double inf = std::numeric_limits<long double>::infinity();
    std::size_t at = 0;
    do {
        long double v = 0;
        std::memset(&v, 0, sizeof v);
        if (at < size) std::memcpy(&v, data + at, size - at < kBytes ? size - at : kBytes);
        CheckValue(v);
        CheckValue(-v);
        if (std::isfinite(v)) {
            CheckValue(nextafterl(v, inf));
            CheckValue(nextafterl(v, -inf));
        }
        at += kBytes;
    } while (at < size);
    return 0;
}
