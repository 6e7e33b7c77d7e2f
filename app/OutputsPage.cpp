/*
 * Turns an exported curve into memo lines and builds the page that holds the two memos. A curve
 * stays as three arrays of numbers, and a line becomes text when it is asked for by its index.
 * While an export runs, the sink just counts its lines and remembers the longest. Flush then
 * passes both numbers to the line source and gives that source to the memo, so it has to come
 * after the last added line.
 */
#include "app/OutputsPage.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/LayoutHelpers.h"
#include "app/QtText.h"

namespace vantrel::app {

namespace {

MemoView* MakeMemo(QWidget* parent, const char* name) {
    auto* memo = new MemoView(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

// Characters a memo line is made of besides the prefix.
const QString kLineCharacters = QStringLiteral("0123456789;.,-+E");

}  // namespace

CurveMemoLines::CurveMemoLines(char prefix, std::vector<long double> x, std::vector<long double> y,
                               std::vector<long double> third, char separator)
    : prefix_(prefix), separator_(separator), x_(std::move(x)), y_(std::move(y)), third_(std::move(third)) {}

void CurveMemoLines::SetExported(std::size_t count, std::size_t longestLength) {
    // The smallest of the four sizes counts, so Line can index all three arrays below it: a count
    // of 500 over arrays of 400, 400 and 380 points gives 380.
    count_ = std::min({count, x_.size(), y_.size(), third_.size()});
    longest_ = longestLength;
}

QString CurveMemoLines::Line(std::size_t index) const {
    // Until SetExported has run the count is 0, so every index gives an empty string.
    if (index >= count_) return QString();
    return ToQ(MemoLine(prefix_, index, x_[index], y_[index], third_[index], separator_));
}

int CurveMemoLines::MaxWidth(const QFontMetrics& metrics) const {
    // No line is wider than its length in the widest of its characters.
    int widest = metrics.horizontalAdvance(QLatin1Char(prefix_));
    for (QChar c : kLineCharacters) widest = std::max(widest, metrics.horizontalAdvance(c));
    widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(separator_)));
    // 40 characters at 8 pixels give 320. The product is formed as size_t and capped at 16777216,
    // so the cast to int cannot overflow.
    return static_cast<int>(std::min<std::size_t>(longest_ * static_cast<std::size_t>(widest), 1u << 24));
}

void MemoLineSink::Clear() {
    count_ = 0;
    longest_ = 0;
    // Marked dirty so that a Flush empties the memo even when no line follows.
    dirty_ = true;
}

void MemoLineSink::AddLine(std::string_view line) {
    ++count_;
    longest_ = std::max(longest_, line.size());
    dirty_ = true;
    if (progress_ && count_ % kProgressLines == 0) progress_();
}

void MemoLineSink::Flush() {
    // A second Flush without new lines does nothing. With no memo the dirty mark stays set.
    if (!dirty_ || memo_ == nullptr) return;
    dirty_ = false;
    lines_->SetExported(count_, longest_);
    memo_->SetLines(lines_);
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
    // The left memo keeps its width when the page grows; the right one takes the extra space.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kSideWidth, 400});
    row->addWidget(splitter, 1);
    QFrame* side = MakePanel(this, "Panel6");
    side->setFixedWidth(kSideWidth);
    row->addWidget(side);
    layout->addLayout(row, 1);
}

}  // namespace vantrel::app
