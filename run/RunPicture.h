#pragma once
// The plot as an SVG picture, drawn by one function for the window's "Export
// SVG" and for vantrel-cli --svg: the scene as a camera shows it, with the
// value axes and the grid laid out for that camera (plot/SvgExport.h).

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "plot/Camera.h"
#include "plot/Chart.h"
#include "plot/Scene.h"
#include "plot/TextMetrics.h"
#include "plot/ValueAxes.h"

namespace vantrel {

class Run;

// What the picture shows and how.
struct PlotPicture {
    const plot::Scene* Scene = nullptr;
    const plot::ITextMetrics* Metrics = nullptr;
    plot::Camera View;                // the view the picture shows
    plot::ChartGeometry Geometry;     // where the run's diagrams lie, for the value axes
    plot::AxisStyle Style;            // the value axes' look
};

// Passes the SVG document of `picture` to `out` in pieces.
void RenderPlotPicture(const PlotPicture& picture, const std::function<void(std::string_view)>& out);
// The same as a file, through a temporary file.  Throws FileError.
void WritePlotPicture(const PlotPicture& picture, const std::string& path);

// The plot of a run as a new window draws it right after the run (the
// default appearance and options: fitted, value axes, grid, speed limit and
// section boundaries), titled `title`, in a picture of width x height pixels.
struct RunPictureFile {
    std::string Path;         // empty: no picture
    std::string Title;        // the plot's title
    bool Compressed = false;  // "Space/velocity plot compressed"
    int Width = 1600, Height = 1000;
};
void RenderRunPicture(const Run& run, const RunPictureFile& picture, char separator,
                      const std::function<void(std::string_view)>& out);
// The same for a run whose sample table is swept, not kept: `sampleSpace`
// and `sampleSpeed` hold its rows' distances and speeds as its FeedSamples
// gave them (what a kept table's SampleSpace and SampleSpeed would hold).
void RenderRunPicture(const Run& run, std::span<const long double> sampleSpace,
                      std::span<const long double> sampleSpeed, const RunPictureFile& picture, char separator,
                      const std::function<void(std::string_view)>& out);

}  // namespace vantrel
