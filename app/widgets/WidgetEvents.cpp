/*
 * Filters one widget's events and re-emits the chosen kind as signals, either key presses or
 * pointer actions. The filter's return value decides whether the widget still gets the event: true
 * stops it here, false lets it through.
 */
#include "app/widgets/WidgetEvents.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace vantrel::app {

// As the filter's parent, the widget owns it and is also what eventFilter compares against.
WidgetEvents::WidgetEvents(QWidget* widget, Watch watch) : QObject(widget), watch_(watch) {
    widget->installEventFilter(this);
}

bool WidgetEvents::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parent()) return QObject::eventFilter(watched, event);
    if (watch_ == Watch::Keys) {
        if (event->type() != QEvent::KeyPress) return false;
        bool cancelled = false;
        emit KeyDown(static_cast<QKeyEvent*>(event), &cancelled);
        // The slot must set the flag during the emit, so it has to be connected directly, not
        // queued.
        return cancelled;
    }
    return PointerEvent(static_cast<QWidget*>(watched), event);
}

bool WidgetEvents::PointerEvent(QWidget* widget, QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter:
            emit Entered();
            return false;
        case QEvent::Leave:
            emit Left();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            // Taken, so that the release comes back to the control.
            pressed_ = true;
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            // A release outside the widget ends the press without a click. A double click arrives
            // as press, release, double click, release, and so gives two clicks.
            const bool click = pressed_ && widget->rect().contains(mouse->position().toPoint());
            pressed_ = false;
            if (click) emit Clicked();
            return true;
        }
        default:
            return false;
    }
}

}  // namespace vantrel::app
