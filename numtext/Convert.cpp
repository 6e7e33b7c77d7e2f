/*
 * Parses text through TryParse and turns a false result into a thrown ConversionError.
 */
#include "numtext/Convert.h"

#include "numtext/NumberText.h"

namespace vantrel {

long double StrToFloat(std::string_view text, char separator) {
    long double v;
    if (!numtext::TryParse(text, separator, v)) throw ConversionError(text);
    return v;
}

}  // namespace vantrel
