#pragma once
// The conversion that raises an error instead of reporting a failure.

#include <string>

#include "common/Errors.h"

namespace vantrel {

// Converts with the user's decimal separator; throws ConversionError.
long double StrToFloat(const std::string& text, char separator);

}  // namespace vantrel
