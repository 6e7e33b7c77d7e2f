#pragma once
// The plot viewer of the "Graphic" page: shows a plot scene through a camera
// with the plot's OpenGL renderer, and passes the pointer and the keyboard
// on as signals.  It holds no plot logic: the window owns the scene and the
// camera, changes them, and asks for a repaint.
//
// The drawing goes to a native OpenGL window that fills the widget (a frame
// reaches the screen with one buffer swap, without the widget stack's
// composition); its pointer and key events come back to the widget as if
// they had been the widget's own, and wheel turns go on to the widget's
// parents.  (The native window is named "GLSceneViewerSurface".)  OpenGL starts when the viewer is first shown (it lives on a
// hidden page at start); the scene can be built and texts measured before.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "plot/Camera.h"
#include "plot/ChartPanels.h"
#include "plot/Scene.h"
#include "plot/TextMetrics.h"
#include "plot/ValueAxes.h"
#include "plotgl/SceneRenderer.h"

namespace vantrel::app {

// The software OpenGL driver (Mesa's llvmpipe) takes and frees its working
// memory every frame.  With the C library's defaults the freed top of the heap
// goes back to the system after each frame and returns as page faults in the
// next: a full view of a 2,000-section route then takes twice as long.  Called
// once at the start of a program that shows the viewer, this keeps up to
// 32 MB of freed memory for the next frame.
void KeepFrameMemory();

// A picture of the viewer: Width × Height pixels, rows top first, four bytes
// a pixel in blue, green, red, alpha order.
struct ViewerPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Bgra;
};

class GLSceneViewer : public QWidget {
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

    // What is drawn in the view's pixels over the scene (value axes, grid,
    // crosshair): asked of `maker` for every frame, once the camera has the
    // viewer's size, so that it always fits the view.  None: nothing.
    using OverlayMaker = std::function<void(const plot::Camera&, plot::ChartOverlay&)>;
    void SetOverlayMaker(OverlayMaker maker);

    // Panels: parts of the view, each drawn through a camera of its own.
    // When a lister is set the viewer asks it, for every frame, for the
    // panels at the viewer's size (width × height pixels), each with its
    // camera (whose viewport the lister has set to the panel's size), its
    // rectangle and the pixels it may draw in, and draws them in order (the
    // first clears the view and draws the heads-up texts); the camera of
    // SetCamera is then not used.  None: the one camera.
    struct Panel {
        plot::Camera* Camera = nullptr;
        plot::PixelRect Rect;
        plot::PixelRect Clip;
    };
    using PanelLister = std::function<std::vector<Panel>(int width, int height)>;
    void SetPanels(PanelLister lister);

    // Repaints soon: after the scene, the camera or a style changed.
    void RequestRedraw();
    // Paints and shows the view now (when it is on screen).
    void RepaintNow();

    // Renders the view at the viewer's size in pixels and reads it back.
    // Empty (0 × 0) when OpenGL cannot start.
    ViewerPicture Snapshot();

    // Text sizes measured with the fonts the viewer draws with, for picking.
    const plot::ITextMetrics& TextMetrics() const;
    // The renderer, for its options and the last frame's figures.
    plot::gl::SceneRenderer& Renderer();
    // Why OpenGL could not start (empty when it did, or has not tried yet).
    QString GraphicsError() const;

signals:
    // x, y in pixels from the viewer's top-left corner; `buttons` are the
    // buttons held after the event, `modifiers` the keyboard's.
    void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    // The pointer left the view.
    void MouseLeave();
    // The viewer was shown or took another size.
    void ViewResized();
    // A key pressed while the viewer has the focus; the viewer keeps it, so
    // it does not reach the window (Esc does not close it from here).
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Wheel turns are not kept: they go on to the window, which zooms.

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Surface;

    const plot::Scene* scene_ = nullptr;
    plot::Camera* camera_ = nullptr;
    OverlayMaker overlayMaker_;
    PanelLister panelLister_;
    Surface* surface_ = nullptr;  // owned by its container widget
};

}  // namespace vantrel::app
