#pragma once
// The general format by the standard library's exact conversion
// (std::to_chars): the path of the values the fast digits do not cover, and
// the reference they are checked against.  Internal to numtext.

#include <string>

namespace numtext {

void AppendGeneralExact(std::string& out, long double value, int digits, char separator);

}  // namespace numtext
