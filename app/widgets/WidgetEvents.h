#pragma once
// The events of a control that Qt has no signal for, as signals: its
// key-downs, and a click and the pointer entering and leaving it.  The
// window's table of handlers connects them like any other signal.

#include <QObject>

class QEvent;
class QKeyEvent;
class QWidget;

namespace vantrel::app {

class WidgetEvents : public QObject {
    Q_OBJECT
public:
    enum class Watch { Keys, Pointer };

    // Watches `widget`, whose child it becomes: its key-downs (Keys), or its
    // clicks with the left button and the pointer entering and leaving it
    // (Pointer).
    WidgetEvents(QWidget* widget, Watch watch);

signals:
    // A key pressed in the control; setting *cancelled keeps the key's
    // key-down action from the control (what it types still arrives).
    void KeyDown(QKeyEvent* event, bool* cancelled);
    // The left button pressed on the control and released over it.
    void Clicked();
    void Entered();
    void Left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool PointerEvent(QWidget* widget, QEvent* event);

    Watch watch_;
    bool pressed_ = false;
};

}  // namespace vantrel::app
