/*
 * Steps a bounded whole number with two auto-repeating arrow buttons and mirrors it as text in an
 * optional edit. A click goes through Step, which picks the starting value, and then SetPosition,
 * which clamps, stores and writes it. Without an edit only the stored position moves.
 */
#include "app/widgets/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vantrel::app {

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setObjectName(QStringLiteral("UpDown1Up"));
    up_->setArrowType(Qt::UpArrow);
    up_->setAutoRepeat(true);
    up_->setFixedSize(17, 11);
    down_ = new QToolButton(this);
    down_->setObjectName(QStringLiteral("UpDown1Down"));
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    down_->setFixedSize(17, 11);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { StepUp(); });
    connect(down_, &QToolButton::clicked, this, [this] { StepDown(); });
}

void UpDown::SetRange(int minimum, int maximum) {
    // Accepts the bounds in either order, since std::clamp needs the lower one first.
    min_ = std::min(minimum, maximum);
    max_ = std::max(minimum, maximum);
    position_ = std::clamp(position_, min_, max_);
}

void UpDown::SetPosition(int position) {
    position_ = std::clamp(position, min_, max_);
    const QString text = QString::number(position_);
    if (associate_ != nullptr && associate_->text() != text) associate_->setText(text);
}

void UpDown::Step(int delta) {
    int base = position_;
    if (associate_ != nullptr) {
        bool ok = false;
        const int typed = associate_->text().trimmed().toInt(&ok);
        // With a range of 1 to 100, a typed 250 counts as 100, so one step down gives 99.
        if (ok) base = std::clamp(typed, min_, max_);
    }
    // Past either end the position stays where it is.
    const long long next = static_cast<long long>(base) + delta;
    // The sum is made in long long, so a step from the largest int cannot overflow.
    SetPosition(static_cast<int>(std::clamp<long long>(next, min_, max_)));
}

}  // namespace vantrel::app
