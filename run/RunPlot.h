#pragma once
// What the plot reads of a run: the route, the curve and sample arrays and
// the current section, as PlotBuilder takes them.

#include <cstdint>

#include "plot/PlotBuilder.h"
#include "run/CalculationRun.h"

namespace vantrel {

// With the run's own current section (CalculationRun), or with the one the
// window keeps beside its run.
plot::PlotData PlotDataOf(const CalculationRun& run);
plot::PlotData PlotDataOf(const RunView& run, std::int32_t currentSection);

}  // namespace vantrel
