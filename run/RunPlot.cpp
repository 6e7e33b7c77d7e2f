#include "run/RunPlot.h"

namespace vantrel {

plot::PlotData PlotDataOf(const Run& run, std::int32_t currentSection) {
    plot::PlotData data;
    data.Route = &run.Route;
    data.CurveTime = run.CurveTime;
    data.CurveSpeed = run.CurveSpeed;
    data.SampleSpace = run.SampleSpace;
    data.SampleSpeed = run.SampleSpeed;
    data.CurrentSection = currentSection;
    return data;
}

}  // namespace vantrel
