#pragma once
// Progress of a calculation run.  A run is synchronous on the one thread;
// once it has taken longer than a moment, a small window names the step
// under way and the windows are repainted between steps and during the
// exports.  The user's input waits until the run is over, so no handler of
// the window runs in the middle of a run.

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace vantrel::app {

class RunProgress {
public:
    static constexpr int kDefaultShowAfterMs = 500;
    // Repaints at most this often within a step.
    static constexpr int kRepaintEveryMs = 40;

    RunProgress(QWidget* window, int steps, int showAfterMs = kDefaultShowAfterMs);
    ~RunProgress();
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    // The next step begins.
    void Step(const QString& what);
    // The current step goes on.
    void Tick();
    // The progress window, once shown.
    QProgressDialog* Dialog() const { return dialog_.get(); }

private:
    void Update(bool stepChanged);

    QPointer<QWidget> window_;
    int steps_;
    int showAfterMs_;
    int step_ = 0;
    QString label_;
    QElapsedTimer clock_;
    QElapsedTimer sincePaint_;
    std::unique_ptr<QProgressDialog> dialog_;
    bool busyCursor_ = false;
};

}  // namespace vantrel::app
