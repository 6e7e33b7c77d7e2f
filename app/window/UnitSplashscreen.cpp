#include "app/window/UnitSplashscreen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "app/widgets/Pictures.h"

namespace vantrel::app {

TfrmSplashScreen::TfrmSplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplashScreen"));
    // The splash never keeps the program alive on its own.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kWidth, kHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    image1_ = new PictureBox(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->SetFit(PictureBox::Fit::Stretch);
    image1_->SetPicture(DrawSplashPicture(QSize(kWidth, kHeight)));
    layout->addWidget(image1_);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setSingleShot(true);
    timer1_->setInterval(kDisplayMs);
    connect(timer1_, &QTimer::timeout, this, &TfrmSplashScreen::Timer1Timer);
    timer1_->start();
    // Watches for modal windows being shown anywhere in the program.
    QCoreApplication::instance()->installEventFilter(this);
}

void TfrmSplashScreen::ShowSplash() {
    show();
    raise();
    repaint();
    QCoreApplication::processEvents();
}

void TfrmSplashScreen::Timer1Timer() { Dismiss(); }

void TfrmSplashScreen::Dismiss() {
    if (dismissed_) return;
    dismissed_ = true;
    timer1_->stop();
    QCoreApplication::instance()->removeEventFilter(this);
    close();
    deleteLater();
}

bool TfrmSplashScreen::eventFilter(QObject* watched, QEvent* event) {
    // The Show event reaches a window before it appears on screen, so the
    // splash is gone before the box can be hidden behind it.
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        const auto* widget = static_cast<const QWidget*>(watched);
        if (widget->isWindow() && widget->isModal()) Dismiss();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vantrel::app
