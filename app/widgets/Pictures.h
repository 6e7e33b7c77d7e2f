#pragma once
// The program's pictures, drawn with QPainter, and a widget that shows one.

#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace vantrel::app {

// The splash picture: a speed profile over a track with the name "Vantrel".
QPixmap DrawSplashPicture(const QSize& size);
// The "Help" page picture: the two diagrams the program draws, explained.
QPixmap DrawHelpPicture(const QSize& size);
// The small camera glyph of the snapshot button.
QPixmap DrawSnapshotGlyph(int size);
// The window icon: the program's icon (its SVG rendered at 48 and 256
// pixels when the program is built).
QIcon WindowIcon();

// Shows a picture either stretched to the widget or scaled in proportion and
// centred.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    enum class Fit { Stretch, Proportional };
    explicit PictureBox(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return picture_; }
    void SetFit(Fit fit);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    Fit fit_ = Fit::Proportional;
};

}  // namespace vantrel::app
