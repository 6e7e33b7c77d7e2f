#include "run/SampleStep.h"

#include <cmath>

#include "common/Errors.h"
#include "numtext/NumberText.h"

namespace vantrel {

namespace {
// Twice the largest count: a quotient beyond it in either direction is
// refused whatever single precision would make of it.
constexpr long double kFarOutside = 2.0L * static_cast<long double>(kMaxSamples);
}  // namespace

std::optional<long double> ReadSampleStep(const std::string& stepText, char separator, IMessageSink& messages) {
    long double step;
    if (!numtext::TryParse(stepText, separator, step)) {
        messages.ShowMessage("Error step value");
        return std::nullopt;
    }
    // Negated so that a NaN step is refused too: NaN > 0 is false, as it is for 0 and -1.
    if (!(step > 0)) {
        messages.ShowMessage("Error step invalid value");
        return std::nullopt;
    }
    return step;
}

std::optional<SamplePlan> PlanSamples(const Ttratte& route, const std::string& stepText, char separator,
                                      IMessageSink& messages) {
    const int n = route.Count();
    if (n == 0) throw ListIndexError(-1, kEmptyTableText);
    const long double total = route[n - 1].S3;
    const std::optional<long double> step = ReadSampleStep(stepText, separator, messages);
    if (!step) return std::nullopt;
    if (!std::isfinite(total)) {
        messages.ShowMessage("Error route length: the route length is " + numtext::FormatGeneral(total, 15, separator) +
                             "; the speed/distance table is not built");
        return std::nullopt;
    }
    // The count is worked out in single precision, as it always was; a
    // quotient far outside the samples' range is refused before it is
    // narrowed (to float, then to a whole number), where it would not fit.
    const long double wide = total / *step;
    if (wide < -kFarOutside) {
        messages.ShowMessage("Error route length: the route length is " + numtext::FormatGeneral(total, 15, separator) +
                             " m, below 0; the speed/distance table is not built");
        return std::nullopt;
    }
    if (wide > kFarOutside || !(static_cast<float>(wide) < static_cast<float>(kMaxSamples))) {
        messages.ShowMessage("Error step value: a route of " + numtext::FormatGeneral(total, 15, separator) +
                             " m at a step of " + numtext::FormatGeneral(*step, 15, separator) +
                             " m needs more than " + std::to_string(kMaxSamples) +
                             " samples; choose a larger step");
        return std::nullopt;
    }
    const float quotient = static_cast<float>(wide);
    // Nearest whole number, a half going to the even neighbour.
    long long count = static_cast<long long>(std::nearbyint(quotient)) + 1;
    if (count < 0) count = 0;
    return SamplePlan{*step, total, count};
}

}  // namespace vantrel
