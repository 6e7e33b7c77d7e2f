#pragma once
// The plot's orthogonal camera.  It sits 10 world units in front of its
// target and looks along -z; the view's longer side spans ±50 / FocalLength
// world units around the target and the shorter side the same scale in
// proportion.  Pixel coordinates run from the view's top-left corner, x to
// the right and y downwards; world y grows upwards.
//
// The vertical exaggeration stretches world y against world x: a world unit
// up the view is Exaggeration() times as many pixels as one across.  At 1
// (the start) both axes have the same scale.  The focal length sets the
// scale across; "+", "-", the wheel and the pan change both axes alike, the
// time/distance wheel the x axis alone and the speed wheel the y axis alone.
// Flat texts are not stretched: a world unit of text height is drawn as many
// pixels as a world unit across (TextYScale).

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

    // Pixels per world unit across (x).
    double PixelsPerUnit() const;
    double PixelsPerUnitX() const { return PixelsPerUnit(); }
    // Pixels per world unit up the view (y): PixelsPerUnit × Exaggeration.
    double PixelsPerUnitY() const { return PixelsPerUnit() * exaggeration_; }

    // The vertical exaggeration, within [kMinExaggeration, kMaxExaggeration].
    double Exaggeration() const { return exaggeration_; }
    // A value that is not a number or not above 0 changes nothing; others
    // are held to the range.
    void SetExaggeration(double value);
    static constexpr double kMinExaggeration = 1e-9;
    static constexpr double kMaxExaggeration = 1e9;

    // World y units per world unit of a flat text's height, so that texts
    // keep their proportions on screen: 1 / Exaggeration.  A text of world
    // height h (font pixels × its scale) spans h × TextYScale in world y and
    // h × PixelsPerUnit pixels, like its width.
    double TextYScale() const { return 1.0 / exaggeration_; }
    // The world rectangle the view shows.
    WorldRect VisibleRect() const;
    Point2 WorldToPixel(double x, double y) const;
    Point2 PixelToWorld(double px, double py) const;

    // Zoom: "+" adds an eighth of the focal length, "-" takes one away; the
    // wheel adds (f / 16) × (delta / 600).
    void ZoomIn();
    void ZoomOut();
    void Wheel(int delta);
    // Shift+wheel and Ctrl+wheel zoom one axis by kAxisWheelStep a notch
    // (a delta of 120): the scale is multiplied by AxisWheelFactor(delta) =
    // kAxisWheelStep ^ (delta / 120), so a notch in and a notch out give the
    // scale back.
    static constexpr long double kAxisWheelStep = 1.1L;
    static double AxisWheelFactor(int delta);
    // Shift+wheel: the x scale alone multiplied by AxisWheelFactor(delta),
    // about the pointer's pixel column `px` (the world x under it stays
    // there); the y scale stays as it is.
    void WheelTimeAxis(int delta, double px);
    // Ctrl+wheel: the exaggeration (the y scale alone) multiplied by
    // AxisWheelFactor(delta), about the pointer's pixel row `py`; the x
    // scale stays.
    void WheelSpeedAxis(int delta, double py);

    // Panning: world units across per pixel of pointer motion, distance ×
    // 0.014 / f; up the view the same pixels are PanRatio / Exaggeration
    // world units, so the drawing moves alike in both directions.
    double PanRatio() const;
    // Moves the target so that the drawing follows a pointer that went from
    // (lastX, lastY) to (x, y).
    void Pan(int lastX, int lastY, int x, int y);

    // Centres `rect` and sets the focal length so that it fills the view,
    // leaving `marginPixels` free on every side, at exaggeration 1.  An
    // empty or non-finite rectangle changes nothing.
    void Fit(const WorldRect& rect, int marginPixels = 8);

    // Frames `rect` with the x and y scales chosen apart: its width fills
    // the view's width less `leftPixels` and `rightPixels`, its height
    // `heightShare` of the view's height, centred.  A rectangle without
    // width, or not finite, changes nothing; one without height keeps the
    // exaggeration and centres its y.
    void FitFrame(const WorldRect& rect, double leftPixels, double rightPixels, double heightShare);

private:
    double targetX_ = 0.0;
    double targetY_ = 0.0;
    float focalLength_ = kStartFocalLength;
    double exaggeration_ = 1.0;
    int width_ = 1;
    int height_ = 1;
};

}  // namespace vantrel::plot
