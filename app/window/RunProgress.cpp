/*
 * Counts the steps of a run and, once the run outlasts a delay, shows them in a dialog. Step and
 * Tick both go through Update, which uses two clocks: time since construction decides when to
 * show, time since the last repaint limits how often ticks paint.
 */
#include "app/window/RunProgress.h"

#include <QApplication>
#include <QProgressDialog>
#include <algorithm>

#include "app/widgets/Dialogs.h"

namespace vantrel::app {

RunProgress::RunProgress(QWidget* window, int steps, int showAfterMs)
    : window_(window), steps_(steps), showAfterMs_(showAfterMs) {
    clock_.start();
    sincePaint_.start();
}

RunProgress::~RunProgress() {
    if (dialog_) dialog_->hide();
    // Override cursors stack, so only one set here may be popped.
    if (busyCursor_) QApplication::restoreOverrideCursor();
}

void RunProgress::Step(const QString& what) {
    ++step_;
    label_ = what;
    Update(true);
}

void RunProgress::Tick() { Update(false); }

void RunProgress::Update(bool stepChanged) {
    if (clock_.elapsed() < showAfterMs_) return;
    // A tick 15 ms after the last repaint is skipped; a new step paints at once.
    if (!stepChanged && sincePaint_.elapsed() < kRepaintEveryMs) return;
    if (!dialog_) {
        // No cancel button: a run has no way to stop half-way.
        dialog_ = std::make_unique<QProgressDialog>(label_, QString(), 0, steps_, window_);
        dialog_->setObjectName(QStringLiteral("RunProgress"));
        dialog_->setWindowTitle(ApplicationTitle());
        dialog_->setWindowModality(Qt::NonModal);
        dialog_->setAttribute(Qt::WA_ShowWithoutActivating);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setMinimumDuration(0);
        dialog_->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busyCursor_ = true;
    }
    dialog_->setLabelText(label_);
    // The bar counts finished steps: during step 3 of 7 it stands at 2. A tick before the first
    // step gives 0, not -1.
    dialog_->setValue(std::max(0, step_ - 1));
    // Paint and timer events only: clicks and keys wait for the end of the run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sincePaint_.restart();
}

}  // namespace vantrel::app
