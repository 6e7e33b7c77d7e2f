#pragma once
// The splash window: the product picture for three seconds at start-up.
// It stays above the main window, but never above a modal window: when one
// is shown while the splash is up (a message box of the main window's
// creation), the splash closes at once, as its timer would have done.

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Dismiss();

    bool dismissed_ = false;
    PictureBox* image1_;
    QTimer* timer1_;
};

}  // namespace vantrel::app
