#pragma once
// The plot viewer of the "Graphic" page.  For now it shows the empty plot:
// a white background.

#include <QOpenGLFunctions>
#include <QOpenGLWidget>

namespace vantrel::app {

class GLSceneViewer : public QOpenGLWidget, protected QOpenGLFunctions {
    Q_OBJECT
public:
    explicit GLSceneViewer(QWidget* parent = nullptr);

protected:
    void initializeGL() override;
    void paintGL() override;
};

}  // namespace vantrel::app
