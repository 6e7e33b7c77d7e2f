#pragma once
// What the plot reads of a run: the route, the curve and sample arrays and
// the current section, as PlotBuilder takes them.

#include <cstdint>

#include <vector>

#include "plot/LineProfile.h"
#include "plot/PlotBuilder.h"
#include "run/Run.h"

namespace vantrel {

// With the section the window keeps selected beside its run (-1: none).
plot::PlotData PlotDataOf(const Run& run, std::int32_t currentSection = -1);

// The sections' gradients (‰) of a dynamics run, one per section; empty for
// a run of the kinematic mode (whose route keeps none).
std::vector<long double> SectionGradients(const Run& run);

// A dynamics run's pieces as stretches of one regime, and its break points;
// both empty for a run of the kinematic mode.
std::vector<plot::RegimeStretch> RegimeStretches(const Run& run);
std::vector<plot::RegimePoint> RegimePoints(const Run& run);
// The run's kept sample table, for the distance diagram's lines by regime.
plot::RegimeSamples RegimeSamplesOf(const Run& run);

}  // namespace vantrel
