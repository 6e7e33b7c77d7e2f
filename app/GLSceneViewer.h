#pragma once
// The plot viewer of the "Graphic" page: shows a plot scene through a camera
// with the plot's OpenGL renderer, and passes the pointer and the keyboard
// on as signals.  It holds no plot logic: the window owns the scene and the
// camera, changes them, and asks for a repaint.
//
// OpenGL starts when the viewer is first shown (it lives on a hidden page at
// start); the scene can be built and texts measured before that.

#include <QOpenGLWidget>
#include <cstdint>
#include <vector>

#include "plot/Camera.h"
#include "plot/Scene.h"
#include "plot/TextMetrics.h"
#include "plot/gl/SceneRenderer.h"

namespace vantrel::app {

// A picture of the viewer: Width × Height pixels, rows top first, four bytes
// a pixel in blue, green, red, alpha order.
struct ViewerPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Bgra;
};

class GLSceneViewer : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit GLSceneViewer(QWidget* parent = nullptr);
    ~GLSceneViewer() override;

    // What is drawn; neither is owned, either may be null (a white view).
    // The camera's viewport follows the viewer's size.
    void SetScene(const plot::Scene* scene);
    void SetCamera(plot::Camera* camera);
    const plot::Scene* Scene() const { return scene_; }
    plot::Camera* Camera() const { return camera_; }

    // Repaints soon: after the scene, the camera or a style changed.
    void RequestRedraw() { update(); }

    // Renders the view and reads it back at the viewer's size in pixels.
    // Empty (0 × 0) while the viewer has never been shown.
    ViewerPicture Snapshot();

    // Text sizes measured with the fonts the viewer draws with, for picking.
    const plot::ITextMetrics& TextMetrics() const { return renderer_.TextMetrics(); }
    // The renderer, for its options and the last frame's figures.
    plot::gl::SceneRenderer& Renderer() { return renderer_; }
    // Why OpenGL could not start (empty when it did, or has not tried yet).
    const QString& GraphicsError() const { return graphicsError_; }

signals:
    // x, y in pixels from the viewer's top-left corner; `buttons` are the
    // buttons held after the event, `modifiers` the keyboard's.
    void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    // A key pressed while the viewer has the focus; the viewer keeps it, so
    // it does not reach the window (Esc does not close it from here).
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Wheel turns are not kept: they go on to the window, which zooms.

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeGL(int width, int height) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ReleaseGraphics();

    const plot::Scene* scene_ = nullptr;
    plot::Camera* camera_ = nullptr;
    plot::gl::SceneRenderer renderer_;
    QString graphicsError_;
};

}  // namespace vantrel::app
