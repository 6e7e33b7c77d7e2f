#pragma once
// The splash window: the product picture for three seconds at start-up.

#include <QTimer>
#include <QWidget>

namespace vantrel::app {

class PictureBox;

class TfrmSplashScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 260;
    static constexpr int kDisplayMs = 3000;

    explicit TfrmSplashScreen(QWidget* parent = nullptr);

    // Shows the window, paints it at once and lets pending window events be
    // processed, so that the picture is on screen before anything else loads.
    void ShowSplash();

    PictureBox* Image1() const { return image1_; }
    QTimer* Timer1() const { return timer1_; }

public slots:
    // Closes the splash window; it is deleted once control is back in the
    // event loop.
    void Timer1Timer();

private:
    PictureBox* image1_;
    QTimer* timer1_;
};

}  // namespace vantrel::app
