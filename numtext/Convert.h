#pragma once
// The conversion that raises an error instead of reporting a failure.

#include <string_view>

#include "common/Errors.h"

namespace vantrel {

// Converts with the user's decimal separator; throws ConversionError.
long double StrToFloat(std::string_view text, char separator);

}  // namespace vantrel
