#pragma once
// The "Outputs" page: the two memos the exports of a run fill.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/MemoView.h"

namespace vantrel::app {

// The lines of an exported curve, one per point, formatted from the curve's
// arrays when the memo draws or copies them.  The memo keeps what was
// exported, while the run's arrays change with the next run: the lines draw
// either from copies of their own, or from the run's arrays, which they take
// over (TakeOver) before those are rebuilt or freed; so a long table is held
// once, not twice.
class CurveMemoLines : public MemoLines {
public:
    // Lines over copies of the arrays.
    CurveMemoLines(char prefix, std::vector<long double> x, std::vector<long double> y,
                   std::vector<long double> third, char separator);
    // Lines over the caller's arrays, which stay as they are until TakeOver
    // is called with them.
    static std::shared_ptr<CurveMemoLines> Borrowing(char prefix, const std::vector<long double>& x,
                                                     const std::vector<long double>& y,
                                                     const std::vector<long double>& third, char separator);
    CurveMemoLines(const CurveMemoLines&) = delete;
    CurveMemoLines& operator=(const CurveMemoLines&) = delete;

    // When these lines draw from these very arrays: move them in (the
    // caller's are left empty) and draw from them from now on.  Otherwise
    // nothing changes.  Returns true when the arrays were taken.
    bool TakeOver(std::vector<long double>& x, std::vector<long double>& y, std::vector<long double>& third);
    bool Borrows() const { return x_ != &ownX_; }

    std::size_t Count() const override { return count_; }
    QString Line(std::size_t index) const override;
    // The widest of the first and the last lines; the memo widens its range
    // when it draws a wider one.
    int MaxWidth(const QFontMetrics& metrics) const override;

private:
    CurveMemoLines(char prefix, char separator) : prefix_(prefix), separator_(separator) {}

    char prefix_;
    char separator_;
    std::vector<long double> ownX_, ownY_, ownThird_;
    const std::vector<long double>* x_ = &ownX_;
    const std::vector<long double>* y_ = &ownY_;
    const std::vector<long double>* third_ = &ownThird_;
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
