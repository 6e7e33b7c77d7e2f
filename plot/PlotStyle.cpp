/*
 * Reads one colour component from text and limits it to 0..1.
 */
#include "plot/PlotStyle.h"

#include "numtext/NumberText.h"

namespace vantrel::plot {

float ColorComponentFromText(std::string_view text, char separator, float previous) {
    long double read = 0.0L;
    if (!numtext::TryParse(text, separator, read)) return previous;
    const float value = static_cast<float>(read);
    if (value > 1.0f) return 1.0f;
    // The negated test also catches NaN, which fails every ordered comparison.
    if (!(value >= 0.0f)) return 0.0f;
    return value;
}

}  // namespace vantrel::plot
