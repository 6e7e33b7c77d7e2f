/*
 * Lays out the run's summary above two memos placed side by side, and turns a curve's arrays into
 * memo lines one at a time, when a line is asked for. The left memo can be widened to suit its
 * text, but the splitter's sizes mean something only once the page is visible. A request made
 * earlier is therefore remembered and carried out by the show event.
 */
#include "app/pages/OutputsPage.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/pages/SummaryPanel.h"
#include "app/widgets/LayoutHelpers.h"
#include "app/widgets/QtText.h"
#include "run/LispExport.h"

namespace vantrel::app {

namespace {

// A new action at the end of `owner`'s menu.
QAction* AddMenuAction(QWidget* owner, const char* name, const QString& caption) {
    // The owner is the action's parent and deletes it; addAction by itself would not take
    // ownership.
    auto* action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    owner->addAction(action);
    return action;
}

// With both scroll bars always on, the room for text does not depend on the number of lines, and
// FitTimeSpeedMemo can always add the vertical bar's width.
MemoView* MakeMemo(QWidget* parent, const char* name) {
    auto* memo = new MemoView(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

}  // namespace

// The arrays are kept as references, so they must belong to what owner keeps alive and must not
// shrink later, as the count is taken once. The shortest array sets it: sizes 100, 100 and 99 give
// 99 lines.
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

// Measures at most 64 lines at each end, so the cost stays bounded for a long table. With 1000
// lines these are 0 to 63 and 936 to 999; with 100 the second loop starts at 36 and overlaps the
// first; with 50 it does not run.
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

    // The summary above the memos; the user moves the border between them.
    auto* outputs = new QSplitter(Qt::Vertical, this);
    outputs->setObjectName(QStringLiteral("SplitterOutputs"));
    outputs->setHandleWidth(3);
    outputs->setChildrenCollapsible(false);
    summary_ = new SummaryPanel(outputs);

    auto* memoRow = new QWidget(outputs);
    memoRow->setObjectName(QStringLiteral("PanelMemos"));
    auto* row = new QHBoxLayout(memoRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    memoSplitter_ = new QSplitter(Qt::Horizontal, memoRow);
    memoSplitter_->setObjectName(QStringLiteral("Splitter2"));
    memoSplitter_->setHandleWidth(3);
    memoSplitter_->setChildrenCollapsible(false);
    memoTimeSpeed_ = MakeMemo(memoSplitter_, "MemoTimeSpeed");
    memoSpaceSpeed_ = MakeMemo(memoSplitter_, "MemoSpaceSpeed");
    memoSplitter_->addWidget(memoTimeSpeed_);
    memoSplitter_->addWidget(memoSpaceSpeed_);
    // Extra width goes to the right memo when the window grows, while the left one keeps its size.
    memoSplitter_->setStretchFactor(0, 0);
    memoSplitter_->setStretchFactor(1, 1);
    memoSplitter_->setSizes({kSideWidth, 400});
    // The memos add their actions to their own menu (Copy, Select All).
    actionSaveTimeSpeedCsv_ = AddMenuAction(memoTimeSpeed_, "ActionSaveTimeSpeedCsv", QStringLiteral("Save as CSV…"));
    actionSaveSpaceSpeedCsv_ =
        AddMenuAction(memoSpaceSpeed_, "ActionSaveSpaceSpeedCsv", QStringLiteral("Save as CSV…"));
    row->addWidget(memoSplitter_, 1);
    QFrame* side = MakePanel(memoRow, "Panel6");
    side->setFixedWidth(kSideWidth);
    row->addWidget(side);

    // The order of these two calls gives the summary index 0 and the memos index 1, which the
    // stretch factors and sizes below go by.
    outputs->addWidget(summary_);
    outputs->addWidget(memoRow);
    outputs->setStretchFactor(0, 0);
    outputs->setStretchFactor(1, 1);
    outputs->setSizes({kSummaryHeight, 200});
    layout->addWidget(outputs, 1);
}

void OutputsPage::FitTimeSpeedMemo() {
    // The memos are laid out when the page is first shown: fit then.
    if (!isVisible()) {
        // One flag is enough: several requests while hidden end in one fit, using the lines
        // present at that time.
        fitPending_ = true;
        return;
    }
    fitPending_ = false;
    const QList<int> sizes = memoSplitter_->sizes();
    if (sizes.size() != 2) return;
    const int both = sizes[0] + sizes[1];
    const int wanted = memoTimeSpeed_->TextWidth() + 2 * memoTimeSpeed_->frameWidth() +
                       memoTimeSpeed_->verticalScrollBar()->sizeHint().width();
    // The right memo keeps a third of the room.
    const int width = std::min(wanted, both * 2 / 3);
    // Only ever widens, and keeps the sum. From 185 and 400, a wanted width of 300 gives 300 and
    // 285, 500 is cut to 390 and leaves 195, and 150 changes nothing.
    if (width > sizes[0]) memoSplitter_->setSizes({width, both - width});
}

void OutputsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The widget already counts as visible here, so the call does the fit and clears the flag.
    if (fitPending_) FitTimeSpeedMemo();
}

}  // namespace vantrel::app
