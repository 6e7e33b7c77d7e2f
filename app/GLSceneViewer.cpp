#include "app/GLSceneViewer.h"

namespace vantrel::app {

GLSceneViewer::GLSceneViewer(QWidget* parent) : QOpenGLWidget(parent) {
    setMinimumSize(16, 16);
}

void GLSceneViewer::initializeGL() { initializeOpenGLFunctions(); }

void GLSceneViewer::paintGL() {
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace vantrel::app
