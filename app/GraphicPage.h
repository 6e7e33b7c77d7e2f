#pragma once
// Layout of the "Graphic" page: the query bar, the plot viewer and the
// section readouts.  The handlers of these controls come with the plot.

#include <QWidget>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QToolButton;

namespace vantrel::app {

class GLSceneViewer;

class GraphicPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTopBarHeight = 41;
    static constexpr int kBottomPanelHeight = 114;
    static constexpr int kSplitterWidth = 3;

    explicit GraphicPage(QWidget* parent = nullptr);

    QLineEdit* EditSpazio() const { return editSpazio_; }
    QLineEdit* EditTempo() const { return editTempo_; }
    QLabel* StaticTextVelocita() const { return staticTextVelocita_; }
    GLSceneViewer* Viewer() const { return viewer_; }

private:
    QFrame* BuildTopBar();
    QFrame* BuildBottomPanel();

    QLineEdit* editSpazio_ = nullptr;
    QLineEdit* editTempo_ = nullptr;
    QLabel* staticTextVelocita_ = nullptr;
    GLSceneViewer* viewer_ = nullptr;
};

}  // namespace vantrel::app
