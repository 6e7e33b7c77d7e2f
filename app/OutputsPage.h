#pragma once
// The "Outputs" page: the two memos the exports of a run fill.

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MemoView.h"
#include "run/LispExport.h"

namespace vantrel::app {

// The lines of an exported curve, formatted from a copy of its arrays when
// the memo draws or copies them (the run's arrays change with the next run,
// the memo keeps what was exported).
class CurveMemoLines : public MemoLines {
public:
    CurveMemoLines(char prefix, std::vector<long double> x, std::vector<long double> y,
                   std::vector<long double> third, char separator);

    // The export gave `count` lines, the longest of `longestLength` characters.
    void SetExported(std::size_t count, std::size_t longestLength);

    std::size_t Count() const override { return count_; }
    QString Line(std::size_t index) const override;
    int MaxWidth(const QFontMetrics& metrics) const override;

private:
    char prefix_;
    char separator_;
    std::vector<long double> x_, y_, third_;
    std::size_t count_ = 0;
    std::size_t longest_ = 0;
};

// Receives the lines of an export for a memo: it counts them and notes the
// longest, and the memo then shows the curve's lines up to that count.
class MemoLineSink : public ILineSink {
public:
    // Called every kProgressLines lines, so that a long export can show its
    // progress.
    static constexpr std::size_t kProgressLines = 1 << 16;

    MemoLineSink(MemoView* memo, std::shared_ptr<CurveMemoLines> lines) : memo_(memo), lines_(std::move(lines)) {}
    MemoLineSink(const MemoLineSink&) = delete;
    MemoLineSink& operator=(const MemoLineSink&) = delete;

    void SetProgress(std::function<void()> progress) { progress_ = std::move(progress); }
    void Clear() override;
    void AddLine(std::string_view line) override;
    // Shows the lines received so far in the memo.
    void Flush();

private:
    MemoView* memo_;
    std::shared_ptr<CurveMemoLines> lines_;
    std::function<void()> progress_;
    std::size_t count_ = 0;
    std::size_t longest_ = 0;
    bool dirty_ = false;
};

class OutputsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTopPanelHeight = 41;
    static constexpr int kSideWidth = 185;

    explicit OutputsPage(QWidget* parent = nullptr);

    MemoView* MemoTimeSpeed() const { return memoTimeSpeed_; }
    MemoView* MemoSpaceSpeed() const { return memoSpaceSpeed_; }

private:
    MemoView* memoTimeSpeed_ = nullptr;
    MemoView* memoSpaceSpeed_ = nullptr;
};

}  // namespace vantrel::app
