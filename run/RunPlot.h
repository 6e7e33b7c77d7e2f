#pragma once
// What the plot reads of a run: the route, the curve and sample arrays and
// the current section, as PlotBuilder takes them.

#include "plot/PlotBuilder.h"
#include "run/CalculationRun.h"

namespace vantrel {

plot::PlotData PlotDataOf(const CalculationRun& run);

}  // namespace vantrel
