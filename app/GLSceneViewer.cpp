/*
 * Draws a borrowed scene through a borrowed camera in an OpenGL widget and turns pointer and key
 * events into signals. The setters store the pointers and schedule a repaint; paintGL reads both
 * later, so they must stay valid until replaced or set to null. Qt calls initializeGL before the
 * first paint, and while the renderer is not initialized paintGL only clears to white.
 * ReleaseGraphics frees the renderer's resources, from the destructor or when the context is about
 * to go.
 */
#include "app/GLSceneViewer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QWheelEvent>
#include <exception>

namespace vantrel::app {

namespace {

// Runs a signal's receivers; nothing they throw may reach the event loop.
template <typename Send>
void Guarded(Send&& send) {
    // With a direct connection the receivers run inside send(). An exception is logged and skips
    // the receivers after it, and the calling handler still accepts the event.
    try {
        send();
    } catch (const std::exception& e) {
        qWarning("GLSceneViewer: %s", e.what());
    } catch (...) {
        qWarning("GLSceneViewer: unknown error in an event handler");
    }
}

}  // namespace

GLSceneViewer::GLSceneViewer(QWidget* parent) : QOpenGLWidget(parent) {
    setMinimumSize(16, 16);
    setMouseTracking(true);  // moves without a button held: hovering
    // The format has to be set before the widget is first shown, since its context is created from
    // it.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setSamples(0);
    setFormat(format);
}

// renderer_ is destroyed before the base class is, so its resources are released here while the
// context still exists.
GLSceneViewer::~GLSceneViewer() { ReleaseGraphics(); }

void GLSceneViewer::ReleaseGraphics() {
    if (!renderer_.Initialized()) return;
    // This runs outside painting, so the context must be made current before graphics objects can
    // be freed.
    makeCurrent();
    renderer_.Release();
    doneCurrent();
}

void GLSceneViewer::SetScene(const plot::Scene* scene) {
    scene_ = scene;
    renderer_.Invalidate();
    update();
}

void GLSceneViewer::SetCamera(plot::Camera* camera) {
    camera_ = camera;
    if (camera_ != nullptr) camera_->SetViewport(width(), height());
    update();
}

void GLSceneViewer::initializeGL() {
    // A new context (first show, or a new top-level window): start again.
    if (renderer_.Initialized()) renderer_.Release();
    graphicsError_.clear();
    try {
        renderer_.Initialize();
    } catch (const std::exception& e) {
        // A failed start is kept as text for GraphicsError() and does not leave this function.
        graphicsError_ = QString::fromUtf8(e.what());
        qWarning("GLSceneViewer: %s", e.what());
    }
    // initializeGL runs again for a new context, which is a new sender; UniqueConnection prevents
    // a second connection to the same one.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &GLSceneViewer::ReleaseGraphics,
            Qt::UniqueConnection);
}

void GLSceneViewer::resizeGL(int, int) {
    if (camera_ != nullptr) camera_->SetViewport(width(), height());
}

void GLSceneViewer::paintGL() {
    auto* gl = context()->functions();
    if (scene_ == nullptr || camera_ == nullptr || !renderer_.Initialized()) {
        gl->glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    camera_->SetViewport(width(), height());
    // The camera uses the widget's logical size, as the mouse positions do, but the framebuffer
    // has device pixels. Adding 0.5 rounds: a width of 333 at ratio 1.5 is 499.5, which gives 500.
    const qreal ratio = devicePixelRatioF();
    const int w = static_cast<int>(width() * ratio + 0.5);
    const int h = static_cast<int>(height() * ratio + 0.5);
    try {
        renderer_.Render(*scene_, *camera_, w, h);
    } catch (const std::exception& e) {
        qWarning("GLSceneViewer: %s", e.what());
        gl->glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
    }
}

ViewerPicture GLSceneViewer::Snapshot() {
    ViewerPicture picture;
    const QImage image = grabFramebuffer().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) return picture;
    picture.Width = image.width();
    picture.Height = image.height();
    picture.Bgra.resize(static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height) * 4);
    // Pixel (x, y) starts at byte (y * Width + x) * 4: in a picture 100 wide, pixel (3, 2) starts
    // at byte 812.
    std::uint8_t* out = picture.Bgra.data();
    for (int y = 0; y < picture.Height; ++y) {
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

void GLSceneViewer::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace vantrel::app
