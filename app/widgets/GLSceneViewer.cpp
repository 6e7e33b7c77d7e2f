/*
 * Draws a plot scene with OpenGL in a native window embedded in a widget, and turns that window's
 * input into the widget's signals. Expose, resize and update requests end in Paint, while Snapshot
 * goes through Grab; both start the context on first use and share Draw, which reads the scene,
 * cameras and callbacks from the owning widget at that moment. Input travels the other way: the
 * native window copies each pointer or key event to the widget, whose handlers emit signals under
 * a guard against exceptions.
 */
#include "app/widgets/GLSceneViewer.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QVBoxLayout>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace vantrel::app {

void KeepFrameMemory() {
#if defined(__GLIBC__)
    // The threshold is in bytes: 32 * 1024 * 1024 = 33,554,432. Setting it also stops glibc from
    // adjusting its thresholds by itself. With other C libraries the function does nothing.
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
}


namespace {

// Runs a signal's receivers; nothing they throw may reach the event loop.
template <typename Send>
void Guarded(Send&& send) {
    try {
        send();
    } catch (const std::exception& e) {
        qWarning("GLSceneViewer: %s", e.what());
    } catch (...) {
        qWarning("GLSceneViewer: unknown error in an event handler");
    }
}

// Used for both the window and the context, because a context can only be made current on a
// surface with a compatible format.
QSurfaceFormat ViewerFormat() {
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setSamples(0);
    format.setDepthBufferSize(0);
    format.setStencilBufferSize(0);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return format;
}

void ClearWhite(QOpenGLContext& context) {
    QOpenGLFunctions* gl = context.functions();
    gl->glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

// The native OpenGL window that fills the viewer and draws its frames.
class GLSceneViewer::Surface : public QWindow {
public:
    explicit Surface(GLSceneViewer& owner) : owner_(owner) {
        setSurfaceType(QSurface::OpenGLSurface);
        setFormat(ViewerFormat());
    }

    // OpenGL objects can only be deleted while their context is current. The renderer is declared
    // before the context and so is destroyed after it, which is why its objects must be released
    // here, in the destructor's body.
    ~Surface() override {
        if (context_ == nullptr) return;
        if (MakeCurrent()) {
            renderer.Release();
            context_->doneCurrent();
        }
    }

    // Draws one frame and swaps it to the screen, when the window shows.
    void Paint() {
        // The exposure test comes first so that a hidden viewer does not start OpenGL just because
        // a repaint was asked for.
        if (!isExposed() || !Start()) return;
        if (!context_->makeCurrent(this)) return;
        // Qt sizes are in logical pixels, the framebuffer's in device pixels. Adding 0.5 before
        // the cast rounds to the nearest: a width of 801 at ratio 1.25 is 1001.25 and gives 1001.
        const qreal ratio = devicePixelRatio();
        Draw(static_cast<int>(width() * ratio + 0.5), static_cast<int>(height() * ratio + 0.5));
        context_->swapBuffers(this);
    }

    // Draws the view into an offscreen buffer and reads it back.
    QImage Grab(int w, int h) {
        // Start makes the context current only on its first run, so MakeCurrent is needed again
        // for later grabs. An empty size or a failed step gives a null image, which Snapshot tests
        // for.
        if (w < 1 || h < 1 || !Start() || !MakeCurrent()) return QImage();
        QOpenGLFramebufferObject target(w, h);
        if (!target.isValid() || !target.bind()) return QImage();
        Draw(w, h);
        target.release();
        return target.toImage();
    }

    plot::gl::SceneRenderer renderer;
    QString error;

protected:
    void exposeEvent(QExposeEvent*) override { Paint(); }
    void resizeEvent(QResizeEvent*) override { Paint(); }
    bool event(QEvent* event) override {
        // requestUpdate() from RequestRedraw arrives here; Paint then draws the state as it is
        // now, not as it was when the repaint was requested.
        if (event->type() == QEvent::UpdateRequest) {
            Paint();
            return true;
        }
        if (event->type() == QEvent::Leave) Guarded([&] { emit owner_.MouseLeave(); });
        return QWindow::event(event);
    }

    // Pointer and keys: handed to the viewer widget as its own events.
    void mousePressEvent(QMouseEvent* event) override { ForwardMouse(event); }
    // The copy keeps its double-click type, and QWidget's default handler for that calls
    // mousePressEvent, so the second press of a double click also emits MouseDown.
    void mouseDoubleClickEvent(QMouseEvent* event) override { ForwardMouse(event); }
    void mouseMoveEvent(QMouseEvent* event) override { ForwardMouse(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { ForwardMouse(event); }
    void keyPressEvent(QKeyEvent* event) override { ForwardKey(event); }
    void keyReleaseEvent(QKeyEvent* event) override { ForwardKey(event); }
    // The wheel goes to the viewer and on up its parents until one takes it.
    void wheelEvent(QWheelEvent* event) override {
        QPointF position = event->position();
        for (QWidget* widget = &owner_; widget != nullptr; widget = widget->parentWidget()) {
            QWheelEvent copy(position, event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                             event->buttons(), event->modifiers(), event->phase(), event->inverted(), event->source(),
                             event->pointingDevice());
            // Cleared so that an accepted copy afterwards means that a receiver really took the
            // turn. The viewer itself ignores it, which moves the loop on to the parent.
            copy.setAccepted(false);
            QCoreApplication::sendEvent(widget, &copy);
            if (copy.isAccepted()) {
                event->accept();
                return;
            }
            // Stops at the top-level window: its pos() is relative to the screen, and its parent
            // would be another window.
            if (widget->isWindow()) break;
            // Translates the point into the parent's coordinates: (5, 5) in a child placed at (10,
            // 20) is (15, 25) in its parent.
            position += widget->pos();
        }
        event->ignore();
    }

private:
    // The context and the renderer, made on first use.
    bool Start() {
        // An existing context means that a start was already tried. A failed start is therefore
        // not repeated with every frame; the answer stays that of the renderer.
        if (context_ != nullptr) return renderer.Initialized();
        context_ = std::make_unique<QOpenGLContext>();
        context_->setFormat(ViewerFormat());
        if (!context_->create()) {
            error = QStringLiteral("OpenGL is not available.");
            return false;
        }
        if (!MakeCurrent()) {
            error = QStringLiteral("OpenGL is not available.");
            return false;
        }
        try {
            renderer.Initialize();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
            qWarning("GLSceneViewer: %s", e.what());
            return false;
        }
        return true;
    }

    // Current on the window when it has one, else on an offscreen surface.
    bool MakeCurrent() {
        // handle() is null until the native window has been created. The offscreen surface lets
        // Snapshot work before the viewer was ever shown.
        if (handle() != nullptr) return context_->makeCurrent(this);
        if (offscreen_ == nullptr) {
            offscreen_ = std::make_unique<QOffscreenSurface>();
            offscreen_->setFormat(context_->format());
            offscreen_->create();
        }
        return context_->makeCurrent(offscreen_.get());
    }

    // The panels at the framebuffer's w × h pixels.
    void DrawPanels(const plot::Scene& scene, int w, int h) {
        // At least 1, so that a widget without width or height does not cause a division by zero
        // below.
        const int vw = std::max(1, owner_.width());
        const int vh = std::max(1, owner_.height());
        // Framebuffer pixels per widget pixel: 1000 over a width of 800 gives 1.25, so a panel at
        // X 100, 200 wide, is drawn at 125, 250 wide.
        const double rx = static_cast<double>(w) / vw;
        const double ry = static_cast<double>(h) / vh;
        const auto px = [](double v) { return static_cast<int>(std::lround(v)); };
        const std::vector<GLSceneViewer::Panel> panels = owner_.panelLister_(vw, vh);
        if (panels.empty()) {
            context_->functions()->glViewport(0, 0, w, h);
            ClearWhite(*context_);
            return;
        }
        bool first = true;
        for (const GLSceneViewer::Panel& panel : panels) {
            // Skipped before `first` is cleared, so the clearing and the heads-up texts pass to
            // the next panel that has a camera.
            if (panel.Camera == nullptr) continue;
            const int pw = std::max(1, px(panel.Rect.Width * rx));
            const int ph = std::max(1, px(panel.Rect.Height * ry));
            plot::gl::RenderArea area;
            area.X = px(panel.Rect.X * rx);
            // OpenGL counts rows from the bottom, the panels from the top. With h = 600 and ry =
            // 1, a panel at Y 100, 200 high, starts at 600 - 100 - 200 = 300. ScissorY below is
            // turned the same way and needs ScissorHeight set before it.
            area.Y = h - px(panel.Rect.Y * ry) - ph;
            area.ScissorX = px(panel.Clip.X * rx);
            area.ScissorWidth = px(panel.Clip.Width * rx);
            area.ScissorHeight = px(panel.Clip.Height * ry);
            area.ScissorY = h - px(panel.Clip.Y * ry) - area.ScissorHeight;
            area.Clear = first;
            area.Hud = first;
            first = false;
            const plot::ChartOverlay* shown = nullptr;
            if (owner_.overlayMaker_) {
                // Emptied for each panel, so that the maker does not add to the axes of the panel
                // or frame before.
                overlay_ = plot::ChartOverlay{};
                owner_.overlayMaker_(*panel.Camera, overlay_);
                shown = &overlay_;
            }
            renderer.Render(scene, *panel.Camera, pw, ph, shown, area);
        }
    }

    // A lister takes precedence over the single camera; without a scene, or without both lister
    // and camera, the view is white. Exceptions from the callbacks or the renderer end here: the
    // frame turns white and the event loop goes on.
    void Draw(int w, int h) {
        const plot::Scene* scene = owner_.Scene();
        if (scene != nullptr && owner_.panelLister_) {
            try {
                DrawPanels(*scene, w, h);
            } catch (const std::exception& e) {
                qWarning("GLSceneViewer: %s", e.what());
                ClearWhite(*context_);
            }
            return;
        }
        plot::Camera* camera = owner_.Camera();
        if (scene == nullptr || camera == nullptr) {
            context_->functions()->glViewport(0, 0, w, h);
            ClearWhite(*context_);
            return;
        }
        // The camera works in widget pixels even when w and h are larger: at ratio 1.5 a view of
        // 800 × 600 is rendered to 1200 × 900. Set before the overlay is made, since the maker
        // reads this camera.
        camera->SetViewport(owner_.width(), owner_.height());
        try {
            const plot::ChartOverlay* shown = nullptr;
            if (owner_.overlayMaker_) {
                overlay_ = plot::ChartOverlay{};
                owner_.overlayMaker_(*camera, overlay_);
                shown = &overlay_;
            }
            renderer.Render(*scene, *camera, w, h, shown);
        } catch (const std::exception& e) {
            qWarning("GLSceneViewer: %s", e.what());
            ClearWhite(*context_);
        }
    }

    // The position needs no translation, because the native window fills the widget without
    // margins. sendEvent returns only after the widget has handled the copy, so its acceptance can
    // be handed back to the original.
    void ForwardMouse(QMouseEvent* event) {
        QMouseEvent copy(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                         event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
        QCoreApplication::sendEvent(&owner_, &copy);
        event->setAccepted(copy.isAccepted());
    }

    void ForwardKey(QKeyEvent* event) {
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                       static_cast<quint16>(event->count()));
        QCoreApplication::sendEvent(&owner_, &copy);
        event->setAccepted(copy.isAccepted());
    }

    GLSceneViewer& owner_;
    plot::ChartOverlay overlay_;
    // Declared after the renderer and so destroyed before it; being non-null also tells Start that
    // it has run.
    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<QOffscreenSurface> offscreen_;
};

GLSceneViewer::GLSceneViewer(QWidget* parent) : QWidget(parent) {
    setMinimumSize(16, 16);
    setMouseTracking(true);  // moves without a button held: hovering
    surface_ = new Surface(*this);
    surface_->setObjectName(QStringLiteral("GLSceneViewerSurface"));
    // The container takes ownership of the window and is itself a child of this widget, so neither
    // is deleted by hand.
    QWidget* container = QWidget::createWindowContainer(surface_, this);
    container->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    // Without margins a point in the native window is the same point in the viewer, which
    // ForwardMouse and wheelEvent rely on.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
}

// The native window goes with the child widgets, in QWidget's destructor, when this class's own
// members are already gone. ~Surface must therefore not read its owner.
GLSceneViewer::~GLSceneViewer() = default;

// The scene must stay alive until another or null is set, since each frame reads it through this
// pointer. An unchanged pointer is not filtered out: setting the same scene again still
// invalidates the renderer.
void GLSceneViewer::SetScene(const plot::Scene* scene) {
    scene_ = scene;
    surface_->renderer.Invalidate();
    RequestRedraw();
}

void GLSceneViewer::SetCamera(plot::Camera* camera) {
    camera_ = camera;
    if (camera_ != nullptr) camera_->SetViewport(width(), height());
    RequestRedraw();
}

// The lister is called while a frame is being drawn, so whatever it captures must live until it is
// replaced. An empty function brings back the single camera.
void GLSceneViewer::SetPanels(PanelLister lister) {
    panelLister_ = std::move(lister);
    RequestRedraw();
}

void GLSceneViewer::SetOverlayMaker(OverlayMaker maker) {
    overlayMaker_ = std::move(maker);
    RequestRedraw();
}

// Qt merges requests made before the next update, so several setters in a row cost one frame.
void GLSceneViewer::RequestRedraw() { surface_->requestUpdate(); }

// Draws before returning instead of waiting for the event loop; does nothing while the window is
// not exposed.
void GLSceneViewer::RepaintNow() { surface_->Paint(); }

const plot::ITextMetrics& GLSceneViewer::TextMetrics() const { return surface_->renderer.TextMetrics(); }

plot::gl::SceneRenderer& GLSceneViewer::Renderer() { return surface_->renderer; }

QString GLSceneViewer::GraphicsError() const { return surface_->error; }

ViewerPicture GLSceneViewer::Snapshot() {
    ViewerPicture picture;
    const qreal ratio = devicePixelRatioF();
    // ARGB32 holds colours not multiplied by alpha and gives each pixel the QRgb layout that the
    // cast below depends on. A null image stays null through the conversion.
    const QImage image = surface_->Grab(static_cast<int>(width() * ratio + 0.5), static_cast<int>(height() * ratio + 0.5))
                             .convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) return picture;
    picture.Width = image.width();
    picture.Height = image.height();
    // Widened before multiplying, as the byte count can exceed an int: 30,000 × 20,000 × 4 is
    // 2,400,000,000.
    picture.Bgra.resize(static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height) * 4);
    std::uint8_t* out = picture.Bgra.data();
    for (int y = 0; y < picture.Height; ++y) {
        // Rows are fetched one by one because a QImage may pad them; the output has no padding.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < picture.Width; ++x) {
            *out++ = static_cast<std::uint8_t>(qBlue(row[x]));
            *out++ = static_cast<std::uint8_t>(qGreen(row[x]));
            *out++ = static_cast<std::uint8_t>(qRed(row[x]));
            *out++ = static_cast<std::uint8_t>(qAlpha(row[x]));
        }
    }
    return picture;
}

void GLSceneViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Updated before the signal, so that receivers of ViewResized find the camera at the new size.
    if (camera_ != nullptr) camera_->SetViewport(width(), height());
    Guarded([&] { emit ViewResized(); });
}

void GLSceneViewer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Guarded([&] { emit ViewResized(); });
}

// Emits the point rounded to whole pixels (10.6 becomes 11). The event is accepted even if a
// receiver threw, so it does not go on to the parent widgets.
void GLSceneViewer::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    Guarded([&] { emit MouseDown(event->button(), event->buttons(), event->modifiers(), p.x(), p.y()); });
    event->accept();
}

void GLSceneViewer::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    Guarded([&] { emit MouseMove(event->buttons(), event->modifiers(), p.x(), p.y()); });
    event->accept();
}

void GLSceneViewer::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    Guarded([&] { emit MouseUp(event->button(), event->buttons(), event->modifiers(), p.x(), p.y()); });
    event->accept();
}

void GLSceneViewer::keyPressEvent(QKeyEvent* event) {
    Guarded([&] { emit KeyDown(event->key(), event->modifiers()); });
    event->accept();
}

// Left unaccepted so that Surface::wheelEvent offers the turn to the parent next.
void GLSceneViewer::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace vantrel::app
