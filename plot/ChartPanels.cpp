/*
 * Works out where each panel lies, which rows it may draw and what its camera frames. Nothing but
 * the layout and the viewer size is stored: Rect derives the rectangles on demand, and sizing, hit
 * testing, pixel conversion and clipping all go through it. The cameras hold the panel sizes too,
 * so a change of layout or size must pass through SetViewport to reach them. Clip reads the
 * camera's current mapping, so its result changes with pan and zoom.
 */
#include "plot/ChartPanels.h"

#include <algorithm>
#include <cmath>

#include "plot/DrawOrder.h"

namespace vantrel::plot {

void ChartPanels::SetLayout(ChartLayout layout) {
    layout_ = layout;
    // The panel heights depend on the layout, so the unchanged viewer size is applied again.
    SetViewport(width_, height_);
}

void ChartPanels::SetViewport(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    for (int p = 0; p < 2; ++p) {
        const PixelRect r = Rect(p);
        // In one view the lower panel's width is 0, so its camera keeps its last size.
        if (r.Width > 0) cameras_[Index(p)].SetViewport(r.Width, r.Height);
    }
}

PixelRect ChartPanels::Rect(int panel) const {
    if (layout_ == ChartLayout::OneView) return panel == kUpper ? PixelRect{0, 0, width_, height_} : PixelRect{};
    // Height 7 gives the upper panel rows 0 to 2 and the lower one rows 3 to 6.
    const int upper = height_ / 2;
    if (panel == kUpper) return PixelRect{0, 0, width_, std::max(1, upper)};
    if (panel == kLower) return PixelRect{0, upper, width_, std::max(1, height_ - upper)};
    return PixelRect{};
}

int ChartPanels::PanelAt(double py) const {
    // The negated comparison also sends NaN to the upper panel.
    if (layout_ == ChartLayout::OneView || !(py >= Rect(kLower).Y)) return kUpper;
    return kLower;
}

Point2 ChartPanels::ToPanel(int panel, double px, double py) const {
    const PixelRect r = Rect(panel);
    return Point2{px - r.X, py - r.Y};
}

Point2 ChartPanels::ToViewer(int panel, double px, double py) const {
    const PixelRect r = Rect(panel);
    return Point2{px + r.X, py + r.Y};
}

PanelDiagram ChartPanels::Diagram(int panel) const {
    if (layout_ == ChartLayout::OneView) return PanelDiagram::Both;
    return panel == kLower ? PanelDiagram::TimeSpeed : PanelDiagram::SpaceSpeed;
}

PixelRect ChartPanels::Clip(int panel, const ChartGeometry& geometry) const {
    PixelRect r = Rect(panel);
    const PanelDiagram diagram = Diagram(panel);
    if (diagram == PanelDiagram::Both || !(geometry.SpeedMax > 0.0L) || r.Height <= 0) return r;
    const double divide = 1.5 * static_cast<double>(geometry.SpeedMax);
    // The divide's row in the panel's pixels: world y grows upwards.
    const double row = PanelCamera(panel).WorldToPixel(0.0, divide).Y;
    const double top = diagram == PanelDiagram::SpaceSpeed ? 0.0 : row;
    const double bottom = diagram == PanelDiagram::SpaceSpeed ? row : static_cast<double>(r.Height);
    // Rounding both limits up gives the row cut by the divide to the speed/distance side: with the
    // divide at 120.3 in a panel 200 high, that side gets rows 0 to 120, the speed/time side rows
    // 121 to 199.
    const double from = std::clamp(std::ceil(top), 0.0, static_cast<double>(r.Height));
    const double to = std::clamp(std::ceil(bottom), 0.0, static_cast<double>(r.Height));
    if (!(to > from)) return PixelRect{r.X, r.Y, r.Width, 0};
    return PixelRect{r.X, r.Y + static_cast<int>(from), r.Width, static_cast<int>(to - from)};
}

WorldRect ChartPanels::PanelWorldRect(const ChartGeometry& g, PanelDiagram diagram) {
    if (!g.HasRun) return WorldRect{};
    if (diagram == PanelDiagram::Both) return RunWorldRect(g);
    WorldBounds bounds;
    auto take = [&](long double x, long double y) { bounds.Take(static_cast<double>(x), static_cast<double>(y)); };
    if (diagram == PanelDiagram::TimeSpeed) {
        take(0.0L, 0.0L);
        take(g.RunTimeFirst, 0.0L);
        take(g.RunTimeLast, g.RunSpeedTop);
    } else if (g.HasDistances) {
        if (g.HasProfile) take(0.0L, g.ProfileBottom);
        take(0.0L, g.Base);
        take(g.DistanceX(g.RouteFirst), g.Base);
        take(g.DistanceX(g.RouteLast), g.Base + g.RunSpeedTop);
    } else {
        // Without distances the upper diagram is framed over time instead, still raised by Base.
        take(0.0L, g.Base);
        take(g.RunTimeLast, g.Base + g.RunSpeedTop);
    }
    return bounds.Rect();
}

void ChartPanels::Fit(const ChartGeometry& geometry, double leftPixels, double bottomPixels, double topPixels) {
    if (!geometry.HasRun) return;
    for (int p = 0; p < Count(); ++p)
        FitWorldRect(PanelCamera(p), PanelWorldRect(geometry, Diagram(p)), leftPixels, bottomPixels, topPixels);
}

}  // namespace vantrel::plot
