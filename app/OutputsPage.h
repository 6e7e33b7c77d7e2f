#pragma once
// The "Outputs" page: the two memos the exports of a run fill.

#include <QWidget>
#include <string>

#include "run/LispExport.h"

class QPlainTextEdit;

namespace vantrel::app {

// Collects the lines of an export and sets the memo's text once when the
// export is over (a run can give a million lines).
class MemoLineSink : public ILineSink {
public:
    explicit MemoLineSink(QPlainTextEdit* memo) : memo_(memo) {}
    MemoLineSink(const MemoLineSink&) = delete;
    MemoLineSink& operator=(const MemoLineSink&) = delete;

    void Clear() override;
    void AddLine(std::string_view line) override;
    // Shows the collected lines in the memo.
    void Flush();

private:
    QPlainTextEdit* memo_;
    std::string text_;
    std::size_t lines_ = 0;
    bool dirty_ = false;
};

class OutputsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTopPanelHeight = 41;
    static constexpr int kSideWidth = 185;

    explicit OutputsPage(QWidget* parent = nullptr);

    QPlainTextEdit* MemoTimeSpeed() const { return memoTimeSpeed_; }
    QPlainTextEdit* MemoSpaceSpeed() const { return memoSpaceSpeed_; }

private:
    QPlainTextEdit* memoTimeSpeed_ = nullptr;
    QPlainTextEdit* memoSpaceSpeed_ = nullptr;
};

}  // namespace vantrel::app
