#pragma once
// The "Outputs" page: the two memos the exports of a run fill.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/MemoView.h"

namespace vantrel::app {

// The lines of an exported curve, one per point, formatted from a copy of
// its arrays when the memo draws or copies them (the run's arrays change
// with the next run; the memo keeps what was exported).
class CurveMemoLines : public MemoLines {
public:
    CurveMemoLines(char prefix, std::vector<long double> x, std::vector<long double> y,
                   std::vector<long double> third, char separator);

    std::size_t Count() const override { return count_; }
    QString Line(std::size_t index) const override;
    // The widest of the first and the last lines; the memo widens its range
    // when it draws a wider one.
    int MaxWidth(const QFontMetrics& metrics) const override;

private:
    char prefix_;
    char separator_;
    std::vector<long double> x_, y_, third_;
    std::size_t count_ = 0;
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
