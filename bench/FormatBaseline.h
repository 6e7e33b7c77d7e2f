#pragma once
// The general format as it was before (see FormatBaseline.cpp): the "before"
// of the formatting benchmark.  Same texts as numtext's.

#include <cstddef>
#include <string>

namespace vantrel::bench::baseline {

std::size_t AppendGeneral15(std::string& out, long double value);
std::string FormatGeneral(long double value, int digits, char separator);

}  // namespace vantrel::bench::baseline
