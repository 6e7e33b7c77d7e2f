#pragma once
// Helpers for the plot tests: a computed run, a redraw with the window's
// state, and comparisons of single-precision nodes.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plot/PlotBuilder.h"
#include "plot/TextMetrics.h"
#include "tests/core/RunTestSupport.h"
#include "run/RunPlot.h"
#include "tests/core/TestSupport.h"

namespace vantrel::plot::test {

using vantrel::test::RecordingSink;
using vantrel::test::Row;

// Cells of a section with A = 1, D = -1, speeds not given, no visibility.
inline std::vector<std::string> Cells(const std::string& length, const std::string& limit,
                                      const std::string& initStop = "0", const std::string& endStop = "0") {
    return {length, "1", "-1", "-1", limit, "-1", initStop, endStop, "-1", "0"};
}

// Route, curve arrays and sampled table, as the Start button builds them.
inline StepRun ComputedRun(const TableRows& rows, const std::string& step = "100") {
    StepRun run;
    RecordingSink sink;
    run.BuildRoute(rows, '.', sink);
    run.BuildCurveArrays();
    run.BuildSampleTable(step, '.', sink);
    EXPECT_TRUE(sink.messages.empty());
    return run;
}

// A route whose sections carry hand-set times and limits: (Ti, Tf, Vlimit).
inline Ttratte HandRoute(const std::vector<std::array<long double, 3>>& sections) {
    Ttratte route;
    for (const auto& s : sections) {
        route.AddSection(1000, s[2], -1, -1, 1, -1, 0, 0, -1, 0);
        route[route.Count() - 1].Ti = s[0];
        route[route.Count() - 1].Tf = s[1];
    }
    return route;
}

// Text sizes without a font: 10 font pixels per character, 20 per line.
class BlockMetrics : public ITextMetrics {
public:
    TextExtent Measure(const FontSettings&, std::string_view text) const override {
        return TextExtent{10.0 * static_cast<double>(text.size()), 20.0};
    }
};

// The window's plot state.
struct PlotWindow {
    Scene scene;
    PlotExtents extents;
    PlotAppearance look;
    bool compressed = false;
    char separator = '.';

    PlotBuilder Builder(const PlotData& data) { return PlotBuilder(scene, extents, look, data, compressed, separator); }
    void Redraw(const PlotData& data) { Builder(data).RedrawPlot(); }
    void Redraw(const StepRun& run) { Redraw(PlotDataOf(run)); }
    SceneObject& DC() { return scene.DC(); }
};

using XY = std::pair<long double, long double>;

// Nodes equal the given points rounded to single (within 4 ulps), at `z`.
inline void ExpectNodes(const SceneObject& object, const std::vector<XY>& points, long double z) {
    ASSERT_EQ(object.Nodes().size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE("node " + std::to_string(i));
        EXPECT_FLOAT_EQ(object.Nodes()[i].X, static_cast<float>(points[i].first));
        EXPECT_FLOAT_EQ(object.Nodes()[i].Y, static_cast<float>(points[i].second));
        EXPECT_FLOAT_EQ(object.Nodes()[i].Z, static_cast<float>(z));
    }
}

inline void ExpectPosition(const SceneObject& text, long double x, long double y) {
    EXPECT_FLOAT_EQ(text.Position().X, static_cast<float>(x));
    EXPECT_FLOAT_EQ(text.Position().Y, static_cast<float>(y));
    EXPECT_FLOAT_EQ(text.Position().Z, 0.01f);
}

}  // namespace vantrel::plot::test
