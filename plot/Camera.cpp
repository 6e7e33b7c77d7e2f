#include "plot/Camera.h"

#include <algorithm>
#include <cmath>

namespace vantrel::plot {

void Camera::SetFocalLength(long double value) {
    const float f = static_cast<float>(value);
    focalLength_ = (f > 0.0f && std::isfinite(f)) ? f : 1.0f;
}

void Camera::SetViewport(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

double Camera::PixelsPerUnit() const {
    return static_cast<double>(std::max(width_, height_)) * focalLength_ / (2.0 * kSpanTimesFocal);
}

WorldRect Camera::VisibleRect() const {
    const double ppu = PixelsPerUnit();
    const double halfW = width_ / 2.0 / ppu;
    const double halfH = height_ / 2.0 / ppu;
    return WorldRect{targetX_ - halfW, targetY_ - halfH, targetX_ + halfW, targetY_ + halfH};
}

Point2 Camera::WorldToPixel(double x, double y) const {
    const double ppu = PixelsPerUnit();
    return Point2{width_ / 2.0 + (x - targetX_) * ppu, height_ / 2.0 - (y - targetY_) * ppu};
}

Point2 Camera::PixelToWorld(double px, double py) const {
    const double ppu = PixelsPerUnit();
    return Point2{targetX_ + (px - width_ / 2.0) / ppu, targetY_ - (py - height_ / 2.0) / ppu};
}

void Camera::ZoomIn() {
    const long double f = focalLength_;
    SetFocalLength(f + f / 8.0L);
}

void Camera::ZoomOut() {
    const long double f = focalLength_;
    SetFocalLength(f - f / 8.0L);
}

void Camera::Wheel(int delta) {
    const long double f = focalLength_;
    SetFocalLength(f + (f / 16.0L) * (static_cast<long double>(delta) / 600.0L));
}

double Camera::PanRatio() const { return static_cast<double>(kDistance) * 0.014 / focalLength_; }

void Camera::Pan(int lastX, int lastY, int x, int y) {
    const double r = PanRatio();
    MoveTarget(static_cast<double>(lastX - x) * r, static_cast<double>(y - lastY) * r);
}

void Camera::Fit(const WorldRect& rect, int marginPixels) {
    const double w = rect.Width();
    const double h = rect.Height();
    if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(rect.Left) || !std::isfinite(rect.Bottom)) return;
    if (w <= 0.0 && h <= 0.0) return;
    const double usableW = std::max(1, width_ - 2 * marginPixels);
    const double usableH = std::max(1, height_ - 2 * marginPixels);
    double ppu = 0.0;
    if (w <= 0.0) ppu = usableH / h;
    else if (h <= 0.0) ppu = usableW / w;
    else ppu = std::min(usableW / w, usableH / h);
    const double f = ppu * 2.0 * kSpanTimesFocal / std::max(width_, height_);
    if (!(f > 0.0) || !std::isfinite(f)) return;
    SetFocalLength(f);
    SetTarget(rect.Left + w / 2.0, rect.Bottom + h / 2.0);
}

}  // namespace vantrel::plot
