#pragma once
// The "Outputs" page: the summary of the run with its timetable of stops
// (SummaryPanel), and below it the two memos the exports of a run fill, each
// with "Save as CSV…" in its context menu.  What the page does is in
// OutputsPresenter (and SummaryPresenter).

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/MemoView.h"

class QAction;
class QSplitter;

namespace vantrel::app {

class SummaryPanel;

// The lines of an exported curve, one per point, formatted from the curve's
// arrays when the memo draws or copies them.  The memo keeps what was
// exported, while the next run builds new arrays: the lines hold the run's
// part they draw from (`owner`), so a long table is held once, by whoever
// still shows it.
class CurveMemoLines : public MemoLines {
public:
    // Lines over three arrays that `owner` keeps alive.
    CurveMemoLines(char prefix, std::shared_ptr<const void> owner, const std::vector<long double>& x,
                   const std::vector<long double>& y, const std::vector<long double>& third, char separator);

    std::size_t Count() const override { return count_; }
    QString Line(std::size_t index) const override;
    // The widest of the first and the last lines; the memo widens its range
    // when it draws a wider one.
    int MaxWidth(const QFontMetrics& metrics) const override;

private:
    char prefix_;
    char separator_;
    std::shared_ptr<const void> owner_;
    const std::vector<long double>& x_;
    const std::vector<long double>& y_;
    const std::vector<long double>& third_;
    std::size_t count_;
};

class OutputsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTopPanelHeight = 41;
    static constexpr int kSideWidth = 185;
    // The summary's height in a new window.
    static constexpr int kSummaryHeight = 240;

    explicit OutputsPage(QWidget* parent = nullptr);

    SummaryPanel* Summary() const { return summary_; }
    MemoView* MemoTimeSpeed() const { return memoTimeSpeed_; }
    MemoView* MemoSpaceSpeed() const { return memoSpaceSpeed_; }
    // "Save as CSV…" of each memo (after its Copy and Select All).
    QAction* ActionSaveTimeSpeedCsv() const { return actionSaveTimeSpeedCsv_; }
    QAction* ActionSaveSpaceSpeedCsv() const { return actionSaveSpaceSpeedCsv_; }

    // Widens MemoTimeSpeed to the width its lines take (never narrower than
    // it is, nor wider than two thirds of the two memos).
    void FitTimeSpeedMemo();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool fitPending_ = false;
    SummaryPanel* summary_ = nullptr;
    QSplitter* memoSplitter_ = nullptr;
    MemoView* memoTimeSpeed_ = nullptr;
    MemoView* memoSpaceSpeed_ = nullptr;
    QAction* actionSaveTimeSpeedCsv_ = nullptr;
    QAction* actionSaveSpaceSpeedCsv_ = nullptr;
};

}  // namespace vantrel::app
