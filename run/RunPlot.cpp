#include "run/RunPlot.h"

namespace vantrel {

plot::PlotData PlotDataOf(const CalculationRun& run) {
    plot::PlotData data;
    data.Route = &run.Route;
    data.CurveTime = run.CurveTime;
    data.CurveSpeed = run.CurveSpeed;
    data.SampleSpace = run.SampleSpace;
    data.SampleSpeed = run.SampleSpeed;
    data.CurrentSection = run.CurrentSection;
    return data;
}

}  // namespace vantrel
