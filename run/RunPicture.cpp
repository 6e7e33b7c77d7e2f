/*
 * Draws a run's plot as SVG text and hands it out in pieces, so the caller decides where it goes.
 * The RenderRunPicture overloads differ only in where the sample columns come from; both lead to
 * RenderPictureOf, which builds scene, style and view in local objects and passes them to
 * RenderPlotPicture. WritePlotPicture sends an already assembled picture to a file.
 */
#include "run/RunPicture.h"

#include "fileio/TextFileWriter.h"
#include "plot/ChartLines.h"
#include "plot/PlotBuilder.h"
#include "plot/SvgExport.h"
#include "run/Run.h"
#include "run/RunPlot.h"
#include "run/SpeedJumps.h"

namespace vantrel {

// Scene and Metrics must be set, since both are dereferenced here.
void RenderPlotPicture(const PlotPicture& picture, const std::function<void(std::string_view)>& out) {
    const plot::ChartOverlay overlay =
        plot::LayoutValueAxes(picture.View, picture.Geometry, picture.Style, *picture.Metrics);
    plot::SvgOptions options;
    options.View = &picture.View;
    options.Overlay = &overlay;
    plot::RenderSvg(*picture.Scene, *picture.Metrics, options, out);
}

void WritePlotPicture(const PlotPicture& picture, const std::string& path) {
    TextFileWriter file(path);
    RenderPlotPicture(picture, [&file](std::string_view piece) { file.Write(piece); });
    // Reached only when rendering did not throw; it puts the file in place.
    file.Finish();
}

namespace {

void RenderPictureOf(const Run& run, const plot::PlotData& data, const RunPictureFile& file, char separator,
                     const std::function<void(std::string_view)>& out) {
    plot::Scene scene;
    plot::PlotExtents extents;
    plot::PlotAppearance look;
    look.PlotTitle = file.Title;
    scene.SetFont(plot::FontSlot::Plot, look.PlotFont);
    scene.SetFont(plot::FontSlot::Title, look.TitleFont);
    scene.Title().SetText(look.PlotTitle);
    // Nothing else here sets extents before the lines, marks and geometry take it, so this call
    // stays ahead of them.
    plot::PlotBuilder(scene, extents, look, data, file.Compressed, separator).RedrawPlot();
    plot::DrawChartLines(scene, data, extents, file.Compressed, plot::ChartLineSwitches{});
    plot::DrawSpeedJumpMarks(scene, data, extents, file.Compressed, SpeedJumpBoundaries(run.Route));
    plot::EstimatedTextMetrics metrics;
    PlotPicture picture;
    picture.Scene = &scene;
    picture.Metrics = &metrics;
    picture.Style.FontFamily = look.PlotFont.Name;
    picture.Style.PlotScale = look.PlotScale;
    picture.Style.Separator = separator;
    picture.Style.AxisColor = look.Palette.AxisColor;
    picture.Geometry = plot::MakeChartGeometry(data, extents, file.Compressed);
    picture.View.SetViewport(file.Width, file.Height);
    // The fit takes the viewport, geometry and style, so all three are filled in first.
    plot::FitRun(picture.View, picture.Geometry, plot::FitLeftPixels(picture.Geometry, picture.Style, metrics));
    RenderPlotPicture(picture, out);
}

}  // namespace

void RenderRunPicture(const Run& run, const RunPictureFile& file, char separator,
                      const std::function<void(std::string_view)>& out) {
    RenderPictureOf(run, PlotDataOf(run), file, separator, out);
}

// For a run that keeps no table: WriteRunFiles gathers both columns in pairs, so entry i of each
// belongs to the same row.
void RenderRunPicture(const Run& run, std::span<const long double> sampleSpace,
                      std::span<const long double> sampleSpeed, const RunPictureFile& file, char separator,
                      const std::function<void(std::string_view)>& out) {
    plot::PlotData data = PlotDataOf(run);
    data.SampleSpace = sampleSpace;
    data.SampleSpeed = sampleSpeed;
    RenderPictureOf(run, data, file, separator, out);
}

}  // namespace vantrel
