#pragma once
// How a page's own controls reach its presenter.  Every handler of the
// window runs through HandlerGuard: an exception that would leave a handler
// is shown in the window's error box instead of reaching Qt's event loop.
// This is the one place that turns exceptions into messages; the
// presenters' operations throw freely, the window's handlers (TForm2) call
// them through the guard, and so do the bindings of PageBinder.

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QObject>
#include <functional>


namespace vantrel::app {

class IDialogs;

class HandlerGuard {
public:
    explicit HandlerGuard(IDialogs& dialogs) : dialogs_(dialogs) {}

    // Runs a handler body; returns false when it ended with an exception,
    // which has then been shown ("Out of memory" for a failed allocation).
    bool Run(const std::function<void()>& body) const;

    IDialogs& Dialogs() const { return dialogs_; }

private:
    IDialogs& dialogs_;
};

// Connects a page's controls to handlers of its presenter, each run through
// the guard.  The connections end with `context`, the presenter, so no
// control calls a presenter that is gone.
class PageBinder {
public:
    PageBinder(QObject& context, const HandlerGuard& guard) : context_(context), guard_(guard) {}

    const HandlerGuard& Guard() const { return guard_; }

    // `handler` runs, guarded, with the signal's arguments.
    template <typename Sender, typename Object, typename... Args, typename Handler>
    void On(Sender* sender, void (Object::*signal)(Args...), Handler handler) const {
        const HandlerGuard* guard = &guard_;
        QObject::connect(sender, signal, &context_,
                         [guard, handler](Args... args) { guard->Run([&] { handler(args...); }); });
    }

    template <typename Handler>
    void Click(QAbstractButton* button, Handler handler) const {
        const HandlerGuard* guard = &guard_;
        QObject::connect(button, &QAbstractButton::clicked, &context_, [guard, handler] { guard->Run(handler); });
    }
    template <typename Handler>
    void TextChanged(QLineEdit* edit, Handler handler) const {
        const HandlerGuard* guard = &guard_;
        QObject::connect(edit, &QLineEdit::textChanged, &context_, [guard, handler] { guard->Run(handler); });
    }
    template <typename Handler>
    void Triggered(QAction* action, Handler handler) const {
        const HandlerGuard* guard = &guard_;
        QObject::connect(action, &QAction::triggered, &context_, [guard, handler] { guard->Run(handler); });
    }

private:
    QObject& context_;
    const HandlerGuard& guard_;
};

}  // namespace vantrel::app
