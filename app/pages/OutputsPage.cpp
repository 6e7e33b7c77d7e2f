#include "app/pages/OutputsPage.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/widgets/LayoutHelpers.h"
#include "app/widgets/QtText.h"
#include "run/LispExport.h"

namespace vantrel::app {

namespace {

// A new action at the end of `owner`'s menu.
QAction* AddMenuAction(QWidget* owner, const char* name, const QString& caption) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    owner->addAction(action);
    return action;
}

MemoView* MakeMemo(QWidget* parent, const char* name) {
    auto* memo = new MemoView(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

}  // namespace

CurveMemoLines::CurveMemoLines(char prefix, std::shared_ptr<const void> owner, const std::vector<long double>& x,
                               const std::vector<long double>& y, const std::vector<long double>& third,
                               char separator)
    : prefix_(prefix),
      separator_(separator),
      owner_(std::move(owner)),
      x_(x),
      y_(y),
      third_(third),
      count_(std::min({x.size(), y.size(), third.size()})) {}

QString CurveMemoLines::Line(std::size_t index) const {
    if (index >= count_) return QString();
    return ToQ(MemoLine(prefix_, index, x_[index], y_[index], third_[index], separator_));
}

int CurveMemoLines::MaxWidth(const QFontMetrics& metrics) const {
    constexpr std::size_t kEnds = 64;
    int widest = 0;
    for (std::size_t i = 0; i < count_ && i < kEnds; ++i) widest = std::max(widest, metrics.horizontalAdvance(Line(i)));
    for (std::size_t i = count_ > kEnds ? count_ - kEnds : kEnds; i < count_; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(Line(i)));
    return widest;
}

OutputsPage::OutputsPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QFrame* top = MakePanel(this, "Panel5");
    top->setFixedHeight(kTopPanelHeight);
    layout->addWidget(top);

    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter2"));
    splitter->setHandleWidth(3);
    splitter->setChildrenCollapsible(false);
    memoTimeSpeed_ = MakeMemo(splitter, "MemoTimeSpeed");
    memoSpaceSpeed_ = MakeMemo(splitter, "MemoSpaceSpeed");
    splitter->addWidget(memoTimeSpeed_);
    splitter->addWidget(memoSpaceSpeed_);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kSideWidth, 400});
    // The memos add their actions to their own menu (Copy, Select All).
    actionSaveTimeSpeedCsv_ = AddMenuAction(memoTimeSpeed_, "ActionSaveTimeSpeedCsv", QStringLiteral("Save as CSV…"));
    actionSaveSpaceSpeedCsv_ =
        AddMenuAction(memoSpaceSpeed_, "ActionSaveSpaceSpeedCsv", QStringLiteral("Save as CSV…"));
    row->addWidget(splitter, 1);
    QFrame* side = MakePanel(this, "Panel6");
    side->setFixedWidth(kSideWidth);
    row->addWidget(side);
    layout->addLayout(row, 1);
}

}  // namespace vantrel::app
