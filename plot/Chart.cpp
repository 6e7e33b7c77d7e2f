/*
 * Turns a drawn run into chart geometry, frames it with the camera and decides whether a new run
 * needs framing at all. MakeChartGeometry gathers the run's ends and top speed, RunWorldRect makes
 * one rectangle over both diagrams from them, and the FitRun overloads pass it to FitWorldRect,
 * which sets the camera. FitOnNewRoute stands apart: it only answers whether to fit and keeps the
 * last run's length and duration for the next comparison.
 */
#include "plot/Chart.h"

#include <algorithm>
#include <cmath>

#include "engine/Route.h"
#include "plot/DrawOrder.h"

namespace vantrel::plot {

namespace {

// Free pixels right of the run after Fit.
constexpr double kFitRightPixels = 16.0;

bool Finite(long double v) { return std::isfinite(v); }

}  // namespace

ChartGeometry MakeChartGeometry(const PlotData& data, const PlotExtents& extents, bool compressed) {
    ChartGeometry g;
    g.SpeedMax = extents.PlotSpeedMax;
    g.Base = 2.0L * extents.PlotSpeedMax;
    g.TimeAxisEnd = extents.PlotTimeMax;
    g.Mapping = MakeDistanceMapping(compressed, data.CurveTime, data.SampleSpace);
    // The time and speed arrays may differ in length; only the points that have both count, so the
    // last time is taken at n - 1 and not from back().
    const std::size_t n = std::min(data.CurveTime.size(), data.CurveSpeed.size());
    g.HasRun = n > 0;
    if (g.HasRun) {
        g.RunTimeFirst = data.CurveTime.front();
        g.RunTimeLast = data.CurveTime[n - 1];
    }
    const std::size_t samples = std::min(data.SampleSpace.size(), data.SampleSpeed.size());
    g.HasDistances = samples > 0;
    if (g.HasDistances) {
        g.RouteFirst = data.SampleSpace.front();
        g.RouteLast = data.SampleSpace[samples - 1];
    }
    // Starting from 0 and skipping non-finite values keeps the top finite and never negative.
    // HasProfile and ProfileBottom are left at their defaults here.
    long double top = 0.0L;
    auto take = [&](long double v) {
        if (Finite(v) && v > top) top = v;
    };
    for (std::size_t i = 0; i < n; ++i) take(data.CurveSpeed[i]);
    for (std::size_t i = 0; i < samples; ++i) take(data.SampleSpeed[i]);
    if (data.Route != nullptr)
        for (int i = 0; i < data.Route->Count(); ++i) take((*data.Route)[i].Vlimit);
    g.RunSpeedTop = top;
    return g;
}

WorldRect RunWorldRect(const ChartGeometry& g) {
    if (!g.HasRun) return WorldRect{};
    WorldBounds bounds;
    auto take = [&](long double x, long double y) { bounds.Take(static_cast<double>(x), static_cast<double>(y)); };
    take(0.0L, 0.0L);
    take(g.RunTimeFirst, 0.0L);
    take(g.RunTimeLast, g.RunSpeedTop);
    if (g.HasDistances) {
        take(g.DistanceX(g.RouteFirst), g.Base);
        take(g.DistanceX(g.RouteLast), g.Base + g.RunSpeedTop);
    } else {
        // Without distances the upper diagram's height still counts, so the rectangle spans both
        // diagrams either way.
        take(0.0L, g.Base + g.RunSpeedTop);
    }
    return bounds.Rect();
}

void FitRun(Camera& camera, const ChartGeometry& geometry, double leftPixels) {
    // With no room asked for, FitWorldRect keeps the plain centred framing.
    FitRun(camera, geometry, leftPixels, 0.0, 0.0);
}

void FitRun(Camera& camera, const ChartGeometry& geometry, double leftPixels, double bottomPixels,
            double topPixels) {
    if (!geometry.HasRun) return;
    FitWorldRect(camera, RunWorldRect(geometry), leftPixels, bottomPixels, topPixels);
}

void FitWorldRect(Camera& camera, const WorldRect& rect, double leftPixels, double bottomPixels,
                  double topPixels) {
    camera.FitFrame(rect, leftPixels, kFitRightPixels, kFitHeightShare);
    const double height = camera.ViewportHeight();
    // FitFrame leaves this much free above and below. In a view 600 high that is about 60 pixels;
    // asking for 90 below and 20 above gives 90 and 60, so 450 remain for the rectangle instead of
    // 480.
    const double share = (1.0 - kFitHeightShare) / 2.0 * height;
    if (!std::isfinite(bottomPixels) || !std::isfinite(topPixels)) return;
    const double bottom = std::max(share, bottomPixels);
    const double top = std::max(share, topPixels);
    const double usable = height - bottom - top;
    // The exact comparison works because std::max hands back `share` itself when it is the larger.
    if ((bottom == share && top == share) || !(usable >= 1.0) || !(rect.Height() > 0.0)) return;
    camera.SetExaggeration(usable / rect.Height() / camera.PixelsPerUnitX());
    // rect.Bottom `bottom` pixels above the view's lower edge.
    camera.SetTarget(camera.TargetX(), rect.Bottom + (height / 2.0 - bottom) / camera.PixelsPerUnitY());
}

bool FitOnNewRoute::DiffersMuch(long double onScreen, long double now) {
    if (!Finite(onScreen) || !Finite(now)) return true;
    // The tenth is taken of the old value: from 1000, 1050 does not differ and 1101 does. From 0,
    // any other finite value differs.
    return std::fabs(now - onScreen) > 0.1L * std::fabs(onScreen);
}

bool FitOnNewRoute::RunFinished(long double routeLength, long double duration, bool optionOn) {
    const bool fit = !onScreen_ || DiffersMuch(onScreen_->Length, routeLength) ||
                     DiffersMuch(onScreen_->Duration, duration);
    // Stored after the comparison and also when nothing fits, so each run is measured against the
    // one just before it: lengths 1000, 1080, 1160 cause no fit, though the last is 16% above the
    // first.
    onScreen_ = Shown{routeLength, duration};
    return optionOn && fit;
}

bool FitOnNewRoute::RunFinished(const Ttratte& route, bool optionOn) {
    // Without sections there is no last one to index.
    if (route.Count() == 0) return RunFinished(0.0L, 0.0L, optionOn);
    const Ttratta& last = route[route.Count() - 1];
    return RunFinished(last.S3, last.Tf, optionOn);
}

}  // namespace vantrel::plot
