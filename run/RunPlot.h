#pragma once
// What the plot reads of a run: the route, the curve and sample arrays and
// the current section, as PlotBuilder takes them.

#include <cstdint>

#include "plot/PlotBuilder.h"
#include "run/Run.h"

namespace vantrel {

// With the section the window keeps selected beside its run (-1: none).
plot::PlotData PlotDataOf(const Run& run, std::int32_t currentSection = -1);

}  // namespace vantrel
