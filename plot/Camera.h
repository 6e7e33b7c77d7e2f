#pragma once
// The plot's orthogonal camera.  It sits 10 world units in front of its
// target and looks along -z; the view's longer side spans ±50 / FocalLength
// world units around the target and the shorter side the same scale in
// proportion.  Pixel coordinates run from the view's top-left corner, x to
// the right and y downwards; world y grows upwards.

namespace vantrel::plot {

struct WorldRect {
    double Left = 0.0;
    double Bottom = 0.0;
    double Right = 0.0;
    double Top = 0.0;
    double Width() const { return Right - Left; }
    double Height() const { return Top - Bottom; }
};

struct Point2 {
    double X = 0.0;
    double Y = 0.0;
};

class Camera {
public:
    static constexpr float kStartFocalLength = 5.0f;
    static constexpr float kDistance = 10.0f;         // camera to target
    static constexpr float kDepthOfView = 100000.0f;  // far plane, from the camera
    static constexpr double kSpanTimesFocal = 50.0;   // half the longer side × focal length

    // The target (the point the camera looks at), in world units.
    double TargetX() const { return targetX_; }
    double TargetY() const { return targetY_; }
    void SetTarget(double x, double y) { targetX_ = x; targetY_ = y; }
    void MoveTarget(double dx, double dy) { targetX_ += dx; targetY_ += dy; }

    float FocalLength() const { return focalLength_; }
    // A focal length that is not above 0 (or not a number) becomes 1.
    void SetFocalLength(long double value);
    float DistanceToTarget() const { return kDistance; }

    // The view's size in pixels (at least 1 × 1).
    void SetViewport(int width, int height);
    int ViewportWidth() const { return width_; }
    int ViewportHeight() const { return height_; }

    // Pixels per world unit.
    double PixelsPerUnit() const;
    // The world rectangle the view shows.
    WorldRect VisibleRect() const;
    Point2 WorldToPixel(double x, double y) const;
    Point2 PixelToWorld(double px, double py) const;

    // Zoom: "+" adds an eighth of the focal length, "-" takes one away; the
    // wheel adds (f / 16) × (delta / 600).
    void ZoomIn();
    void ZoomOut();
    void Wheel(int delta);

    // Panning: world units per pixel of pointer motion, distance × 0.014 / f.
    double PanRatio() const;
    // Moves the target so that the drawing follows a pointer that went from
    // (lastX, lastY) to (x, y).
    void Pan(int lastX, int lastY, int x, int y);

    // Centres `rect` and sets the focal length so that it fills the view,
    // leaving `marginPixels` free on every side.  An empty or non-finite
    // rectangle changes nothing.
    void Fit(const WorldRect& rect, int marginPixels = 8);

private:
    double targetX_ = 0.0;
    double targetY_ = 0.0;
    float focalLength_ = kStartFocalLength;
    int width_ = 1;
    int height_ = 1;
};

}  // namespace vantrel::plot
