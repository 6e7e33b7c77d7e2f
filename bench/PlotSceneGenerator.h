/*
 * Fills a scene from two random arrays, the start time and the speed limit of each section. The
 * bands are drawn straight from these arrays, while both curves sample one speed function over
 * them, so curves and bands line up. The time curve's points are kept and used again to place
 * ticks and texts. The same seed and options give the same scene with the same standard library,
 * and the returned extent and top speed let a caller aim a camera without measuring the scene.
 */
#pragma once
// A generated plot scene of the size a long route gives: one band per
// section, a speed/time curve, a speed/distance curve above it (distance
// mapped onto time), and, per time-curve point, a dotted tick and two texts.
// For the viewer's tests and benchmarks; the shapes are plausible, the
// numbers are not a computed run.

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "plot/Camera.h"
#include "plot/Scene.h"

namespace vantrel::bench {

struct PlotLike {
    plot::WorldRect Extent;  // everything drawn
    // The highest section limit; the sampled curves may stay just below it.
    double SpeedMax = 0.0;
};

// The defaults make 32,006 objects: 2,000 bands, 2 curves, 10,000 ticks, 20,000 texts and 4 axis
// lines. DistancePoints adds nodes to one curve, not objects.
struct PlotLikeOptions {
    int Sections = 2000;
    int TimePoints = 10000;
    int DistancePoints = 100000;
    bool Ticks = true;  // a dotted tick per time-curve point
    bool Texts = true;  // two texts per time-curve point
};

inline PlotLike BuildPlotLike(plot::Scene& scene, const PlotLikeOptions& options, unsigned seed = 7) {
    using plot::ObjectKind;
    using plot::SceneObject;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> limitOf(11.0, 44.0), durationOf(30.0, 90.0);
    const auto sections = static_cast<std::size_t>(std::max(1, options.Sections));
    std::vector<double> start(sections + 1, 0.0), limit(sections);
    // Section k runs from start[k] to start[k + 1], hence the extra entry in start. Limit and
    // duration are drawn in turn from one generator, so swapping them changes the scene of a given
    // seed.
    for (std::size_t k = 0; k < sections; ++k) {
        limit[k] = std::round(limitOf(rng) * 10) / 10;
        start[k + 1] = start[k] + durationOf(rng);
    }
    const double total = start[sections];
    const double speedMax = *std::max_element(limit.begin(), limit.end());
    // Speed: a trapezoid per section, rising and falling over a quarter of it.
    const auto speedAt = [&](double t) {
        // The last start not after t names the section. With starts 0, 40, 100, t = 40 gives
        // section 1; t = 100 would give 2, past the end, and is held at 1.
        const auto k = static_cast<std::size_t>(
            std::min<std::ptrdiff_t>(std::upper_bound(start.begin(), start.end(), t) - start.begin() - 1,
                                     static_cast<std::ptrdiff_t>(sections) - 1));
        const double ramp = (start[k + 1] - start[k]) / 4;
        // For 40 s at limit 20 the ramp is 10 s: 5 s in gives 10, the middle gives 20. The lower
        // clamp holds the speed at zero if rounding puts t just past the end.
        return limit[k] * std::clamp(std::min(t - start[k], start[k + 1] - t) / ramp, 0.0, 1.0);
    };

    scene.DeleteChildren(scene.DC());
    SceneObject& dc = scene.DC();
    const plot::Rgba band{1.0f, 0.9f, 0.9f, 1.0f};
    const plot::Rgba axis{0.1f, 0.2f, 0.2f, 1.0f};
    for (std::size_t k = 0; k < sections; ++k) {
        SceneObject& p = scene.AddChild(dc, ObjectKind::Polygon, "T" + std::to_string(k));
        p.AddNode(start[k], 0, 0);
        p.AddNode(start[k], limit[k], 0);
        p.AddNode(start[k + 1], limit[k], 0);
        p.AddNode(start[k + 1], 0, 0);
        p.SetColor(k % 7 == 3 ? plot::Rgba{1.0f, 0.7f, 0.7f, 1.0f} : band);
    }
    SceneObject& timeCurve = scene.AddChild(dc, ObjectKind::Lines, "CurveTimeSpeed");
    // Two points at least, as the step divides by the count less one.
    const int timePoints = std::max(2, options.TimePoints);
    std::vector<double> times(static_cast<std::size_t>(timePoints));
    timeCurve.ReserveNodes(times.size());
    for (int i = 0; i < timePoints; ++i) {
        const double t = total * i / (timePoints - 1);
        times[static_cast<std::size_t>(i)] = t;
        timeCurve.AddNode(t, speedAt(t), 0.02);
    }
    timeCurve.SetAntiAliased(true);
    timeCurve.SetColor(plot::Rgba{0, 0, 0, 1});

    // Distance by summing speed over a fine time grid, mapped onto time.
    SceneObject& spaceCurve = scene.AddChild(dc, ObjectKind::Lines, "CurveSpaceSpeed");
    const int distancePoints = std::max(2, options.DistancePoints);
    std::vector<double> distance(static_cast<std::size_t>(distancePoints), 0.0);
    const double dt = total / (distancePoints - 1);
    // Each step takes the speed at the middle of its interval.
    for (int i = 1; i < distancePoints; ++i)
        distance[static_cast<std::size_t>(i)] =
            distance[static_cast<std::size_t>(i) - 1] + speedAt(dt * (i - 0.5)) * dt;
    const double length = std::max(distance.back(), 1.0);
    // Leaves a gap of one speedMax between the two diagrams.
    const double base = 2 * speedMax;
    spaceCurve.ReserveNodes(distance.size());
    // X is the share of the distance covered, stretched to the time axis, so both curves end at
    // total.
    for (int i = 0; i < distancePoints; ++i)
        spaceCurve.AddNode(total * distance[static_cast<std::size_t>(i)] / length, speedAt(dt * i) + base, 0.002);
    spaceCurve.SetAntiAliased(true);
    spaceCurve.SetColor(plot::Rgba{0, 0, 0, 1});

    const double unit = 0.32;  // 32 pt / 100 at scale 1
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double t = times[i];
        if (options.Ticks) {
            SceneObject& tick = scene.AddChild(dc, ObjectKind::Lines);
            tick.AddNode(t, 0, 0.02);
            tick.AddNode(t, unit / 2, 0.02);
            tick.SetLinePattern(0x0001);
            tick.SetAntiAliased(true);
            tick.SetColor(axis);
        }
        if (options.Texts) {
            const auto label = [&](std::string text, double y) {
                // The number is the child's own position, counted from one, ticks included.
                SceneObject& x = scene.AddChild(dc, ObjectKind::FlatText, "X" + std::to_string(dc.ChildCount() + 1));
                x.SetText(std::move(text));
                x.SetPosition(t, y, 0.01);
                x.MultiplyScale(0.01L);
                x.SetColor(axis);
            };
            label("t" + std::to_string(i), -1.2 * unit);
            char number[32];
            std::snprintf(number, sizeof number, "%.2f", t);
            label(number, -3 * unit);
        }
    }
    const auto axisLine = [&](double x1, double y1, double x2, double y2) {
        SceneObject& line = scene.AddChild(dc, ObjectKind::Lines);
        line.AddNode(x1, y1, 0.02);
        line.AddNode(x2, y2, 0.02);
        line.SetColor(axis);
    };
    axisLine(0, 0, total + unit, 0);
    axisLine(0, 0, 0, speedMax);
    axisLine(0, base, total + unit, base);
    axisLine(0, base, 0, base + speedMax);

    PlotLike plot;
    // The lower edge lies 0.5 below the anchor of the second text row.
    plot.Extent = plot::WorldRect{-2 * unit, -3 * unit - 0.5, total + 2 * unit, base + speedMax + 2 * unit};
    plot.SpeedMax = speedMax;
    return plot;
}

}  // namespace vantrel::bench
