#include "app/OutputsPage.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include "app/LayoutHelpers.h"
#include "app/QtText.h"

namespace vantrel::app {

namespace {

QPlainTextEdit* MakeMemo(QWidget* parent, const char* name) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setWordWrapMode(QTextOption::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setUndoRedoEnabled(false);
    return memo;
}

}  // namespace

void MemoLineSink::Clear() {
    text_.clear();
    lines_ = 0;
    dirty_ = true;
}

void MemoLineSink::AddLine(std::string_view line) {
    if (lines_ > 0) text_.push_back('\n');
    text_.append(line);
    ++lines_;
    dirty_ = true;
}

void MemoLineSink::Flush() {
    if (!dirty_ || memo_ == nullptr) return;
    dirty_ = false;
    memo_->setPlainText(ToQ(text_));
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
    row->addWidget(splitter, 1);
    QFrame* side = MakePanel(this, "Panel6");
    side->setFixedWidth(kSideWidth);
    row->addWidget(side);
    layout->addLayout(row, 1);
}

}  // namespace vantrel::app
