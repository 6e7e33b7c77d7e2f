/*
 * Hands a run to the plot in the plot's own types, computing no new values. The route, curve and
 * sample table are passed on as they stand, while gradients, regimes and break points are copied
 * element by element from the dynamics profile, in its order. Without a dynamics part those lists
 * come back empty.
 */
#include "run/RunPlot.h"

namespace vantrel {

plot::PlotData PlotDataOf(const Run& run, std::int32_t currentSection) {
    plot::PlotData data;
    // Only the address is taken, so the run must outlive the returned data.
    data.Route = &run.Route;
    data.CurveTime = run.CurveTime;
    data.CurveSpeed = run.CurveSpeed;
    data.SampleSpace = run.SampleSpace;
    data.SampleSpeed = run.SampleSpeed;
    data.CurrentSection = currentSection;
    return data;
}

std::vector<long double> SectionGradients(const Run& run) {
    std::vector<long double> out;
    const Run::DynamicsPart* dynamics = run.Dynamics();
    if (dynamics == nullptr) return out;
    const auto& sections = dynamics->Profile.Sections();
    out.reserve(sections.size());
    for (const dynamics::DynamicsSectionResult& s : sections) out.push_back(s.Gradient);
    return out;
}

std::vector<plot::RegimeStretch> RegimeStretches(const Run& run) {
    std::vector<plot::RegimeStretch> out;
    const Run::DynamicsPart* dynamics = run.Dynamics();
    if (dynamics == nullptr) return out;
    const auto& pieces = dynamics->Profile.Pieces();
    out.reserve(pieces.size());
    for (const dynamics::MotionPiece& p : pieces) {
        // Standing is the starting value, so a Mode matching none of the cases would also be
        // passed on as Standing.
        plot::DrivingRegime regime = plot::DrivingRegime::Standing;
        switch (p.Mode) {
            case dynamics::Regime::Powering: regime = plot::DrivingRegime::Powering; break;
            case dynamics::Regime::Holding: regime = plot::DrivingRegime::Holding; break;
            case dynamics::Regime::Braking: regime = plot::DrivingRegime::Braking; break;
            case dynamics::Regime::Standing: break;
        }
        out.push_back(plot::RegimeStretch{p.T0, p.T1, regime});
    }
    return out;
}

std::vector<plot::RegimePoint> RegimePoints(const Run& run) {
    std::vector<plot::RegimePoint> out;
    const Run::DynamicsPart* dynamics = run.Dynamics();
    if (dynamics == nullptr) return out;
    const auto& points = dynamics->Profile.BreakPoints();
    out.reserve(points.size());
    // The values go in by position, time first and distance last, whereas RegimeSamplesOf puts
    // distance first.
    for (const dynamics::BreakPoint& b : points) out.push_back(plot::RegimePoint{b.Time, b.Speed, b.Space});
    return out;
}

plot::RegimeSamples RegimeSamplesOf(const Run& run) {
    return plot::RegimeSamples{run.SampleSpace, run.SampleSpeed, run.SampleTime};
}

}  // namespace vantrel
