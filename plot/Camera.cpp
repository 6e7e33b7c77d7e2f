/*
 * Derives the pixel scales for drawing and pointer input from a target, a focal length, an
 * exaggeration and a view size. The scales are not stored but worked out from these on every call,
 * so a method that must hold a point still reads it before changing a scale and corrects the
 * target afterwards. The fits go the other way, from a wanted scale back to a focal length, and
 * need the viewport set first.
 */
#include "plot/Camera.h"

#include <algorithm>
#include <cmath>

namespace vantrel::plot {

// The check follows the narrowing to float, so a value that underflows to 0 or overflows to
// infinity there also becomes 1.
void Camera::SetFocalLength(long double value) {
    const float f = static_cast<float>(value);
    focalLength_ = (f > 0.0f && std::isfinite(f)) ? f : 1.0f;
}

void Camera::SetViewport(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

// Half the longer side covers 50 / f units: 1000 pixels at focal length 5 give 1000 × 5 / 100 = 50
// pixels a unit.
double Camera::PixelsPerUnit() const {
    return static_cast<double>(std::max(width_, height_)) * focalLength_ / (2.0 * kSpanTimesFocal);
}

void Camera::SetExaggeration(double value) {
    if (!(value > 0.0) || std::isnan(value)) return;
    exaggeration_ = std::clamp(value, kMinExaggeration, kMaxExaggeration);
}

WorldRect Camera::VisibleRect() const {
    const double ppuX = PixelsPerUnitX();
    const double ppuY = PixelsPerUnitY();
    const double halfW = width_ / 2.0 / ppuX;
    const double halfH = height_ / 2.0 / ppuY;
    return WorldRect{targetX_ - halfW, targetY_ - halfH, targetX_ + halfW, targetY_ + halfH};
}

Point2 Camera::WorldToPixel(double x, double y) const {
    return Point2{width_ / 2.0 + (x - targetX_) * PixelsPerUnitX(), height_ / 2.0 - (y - targetY_) * PixelsPerUnitY()};
}

Point2 Camera::PixelToWorld(double px, double py) const {
    return Point2{targetX_ + (px - width_ / 2.0) / PixelsPerUnitX(), targetY_ - (py - height_ / 2.0) / PixelsPerUnitY()};
}

// ZoomIn and ZoomOut do not undo each other, as each takes an eighth of the current value: 8 goes
// to 9, then to 7.875.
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

double Camera::AxisWheelFactor(int delta) {
    return static_cast<double>(powl(kAxisWheelStep, static_cast<long double>(delta) / 120.0L));
}

void Camera::WheelTimeAxis(int delta, double px) {
    if (!std::isfinite(px)) return;
    // The anchor and the y scale have to be read before the focal length changes, since both
    // depend on it. With scales of 50 across and 100 up, a notch in gives 55 across and an
    // exaggeration of 100 / 55 ≈ 1.82.
    const double anchorX = PixelToWorld(px, 0.0).X;
    const double ppuY = PixelsPerUnitY();
    const auto f = static_cast<float>(static_cast<long double>(focalLength_) * AxisWheelFactor(delta));
    // SetFocalLength would turn such a value into 1 and make the view jump; here the notch is
    // dropped with nothing changed yet.
    if (!(f > 0.0f) || !std::isfinite(f)) return;  // beyond what the scale can hold
    focalLength_ = f;
    // The y scale stays: the exaggeration takes up the change of the x scale.
    SetExaggeration(ppuY / PixelsPerUnitX());
    targetX_ = anchorX - (px - width_ / 2.0) / PixelsPerUnitX();
}

void Camera::WheelSpeedAxis(int delta, double py) {
    if (!std::isfinite(py)) return;
    const double factor = AxisWheelFactor(delta);
    if (!(factor > 0.0) || !std::isfinite(factor)) return;
    const double anchorY = PixelToWorld(0.0, py).Y;
    SetExaggeration(exaggeration_ * factor);
    // Uses the scale after clamping, so at the end of the exaggeration range the target does not
    // drift.
    targetY_ = anchorY + (py - height_ / 2.0) / PixelsPerUnitY();
}

double Camera::PanRatio() const { return static_cast<double>(kDistance) * 0.014 / focalLength_; }

void Camera::Pan(int lastX, int lastY, int x, int y) {
    const double r = PanRatio();
    // The target moves against the pointer. The y difference is turned round because pixel rows
    // grow downwards.
    MoveTarget(static_cast<double>(lastX - x) * r, static_cast<double>(y - lastY) * r / exaggeration_);
}

void Camera::Fit(const WorldRect& rect, int marginPixels) {
    const double w = rect.Width();
    const double h = rect.Height();
    if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(rect.Left) || !std::isfinite(rect.Bottom)) return;
    if (w <= 0.0 && h <= 0.0) return;
    const double usableW = std::max(1, width_ - 2 * marginPixels);
    const double usableH = std::max(1, height_ - 2 * marginPixels);
    double ppu = 0.0;
    // A rectangle flat in one direction is scaled by the other; otherwise the smaller scale wins,
    // so that both sides fit.
    if (w <= 0.0) ppu = usableH / h;
    else if (h <= 0.0) ppu = usableW / w;
    else ppu = std::min(usableW / w, usableH / h);
    // PixelsPerUnit solved for the focal length.
    const double f = ppu * 2.0 * kSpanTimesFocal / std::max(width_, height_);
    if (!(f > 0.0) || !std::isfinite(f)) return;
    SetFocalLength(f);
    exaggeration_ = 1.0;
    SetTarget(rect.Left + w / 2.0, rect.Bottom + h / 2.0);
}

void Camera::FitFrame(const WorldRect& rect, double leftPixels, double rightPixels, double heightShare) {
    const double w = rect.Width();
    const double h = rect.Height();
    if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(rect.Left) || !std::isfinite(rect.Bottom)) return;
    if (!(w > 0.0)) return;
    if (!std::isfinite(leftPixels) || leftPixels < 0.0) leftPixels = 0.0;
    if (!std::isfinite(rightPixels) || rightPixels < 0.0) rightPixels = 0.0;
    if (!(heightShare > 0.0) || heightShare > 1.0) heightShare = 1.0;
    // At least a pixel across, even when the margins take the whole width.
    const double usableW = std::max(1.0, width_ - leftPixels - rightPixels);
    const double f = usableW / w * 2.0 * kSpanTimesFocal / std::max(width_, height_);
    if (!(f > 0.0) || !std::isfinite(f)) return;
    SetFocalLength(f);
    const double ppuX = PixelsPerUnitX();
    // The x scale is read back after SetFocalLength, so the exaggeration matches the stored float.
    // For 600 rows, a share of 0.8, a height of 20 and 8 pixels a unit across it is 480 / 20 / 8 =
    // 3.
    if (h > 0.0) SetExaggeration(heightShare * height_ / h / ppuX);
    // rect.Left at the left margin; the rectangle's middle at the view's middle row.
    targetX_ = rect.Left + (width_ / 2.0 - leftPixels) / ppuX;
    targetY_ = rect.Bottom + h / 2.0;
}

}  // namespace vantrel::plot
