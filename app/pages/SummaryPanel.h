#pragma once
// The summary of a run on the "Outputs" page: the summary's figures as
// caption/value pairs ("Running time  0:16:12.4"), with the kept run's
// figure and the difference beside each while a run is kept as a reference,
// and the timetable of stops (StopsTable).  Each has its context menu,
// "Copy" (Ctrl+C: the figures, or the selected stops, as tab-separated text)
// and "Save as CSV…".
// What the panel does is in SummaryPresenter; the panel shows what it is
// given.

#include <QAbstractTableModel>
#include <QGroupBox>
#include <QStringList>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "results/RunResults.h"

class QAction;
class QLabel;
class QTableWidget;
class QScrollArea;
class QSplitter;
class QTableView;

namespace vantrel::app {

// The timetable of stops as the table shows it: the cells of every stop
// (results/ResultsText.h), formatted when drawn, and the arrival difference
// beside a kept run.
class StopsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StopsTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The stops of `results`, numbers with `separator`; with `comparison`
    // (which must have a result) the column "Arrival difference" too.  The
    // model keeps copies.
    void SetStops(const results::RunResults& results, const results::RunComparison* comparison, char separator);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    char separator_ = '.';
    std::vector<results::Stop> stops_;
    std::vector<results::StopComparison> compared_;
    bool hasComparison_ = false;
};

class SummaryPanel : public QGroupBox {
    Q_OBJECT
public:
    // The figures of a run of the table's own mode, and the rows there are
    // for the most figures a run has (the dynamics mode's fifteen).
    static constexpr std::size_t kFigureCount = 13;
    static constexpr std::size_t kFigureRows = 15;

    explicit SummaryPanel(QWidget* parent = nullptr);

    // ---- What the panel shows.
    // Nothing (no run yet).
    void ShowNothing();
    // One line instead of the figures and an empty timetable.
    void ShowNoResult(const QString& text);
    // The figures: one caption and value per row; with a kept run also its
    // value and the difference (`kept` and `differences` as long as
    // `values`, or both empty).
    void ShowFigures(const QStringList& captions, const QStringList& values, const QStringList& kept,
                     const QStringList& differences);
    // The lines that say the profile holds a speed jump, under the figures;
    // hidden when `text` is empty.
    void ShowSpeedJumps(const QString& text);
    // Fits the timetable's columns to their texts.
    void FitStopColumns();
    // The points of interest of a running path under the timetable, one row
    // of cells each (results/PointsOfInterest.h); hidden without points.
    void ShowPoints(const std::vector<std::vector<std::string>>& rows);
    QTableWidget* PointsTable() const { return points_; }

    // ---- The controls.
    QLabel* NoResultLabel() const { return noResult_; }
    QLabel* SpeedJumpNote() const { return speedJumps_; }
    QLabel* FigureCaption(std::size_t i) const { return captions_[i]; }
    QLabel* FigureValue(std::size_t i) const { return values_[i]; }
    QLabel* FigureKept(std::size_t i) const { return kept_[i]; }
    QLabel* FigureDifference(std::size_t i) const { return differences_[i]; }
    // "This run", "Kept run", "Difference" above the figures beside a kept run.
    QLabel* Header(std::size_t i) const { return headers_[i]; }
    QTableView* StopsTable() const { return stopsTable_; }
    StopsTableModel* Stops() const { return stops_; }
    // The timetable's menu: "Copy" (Ctrl+C) and "Save as CSV…".
    QAction* ActionCopyStops() const { return actionCopyStops_; }
    QAction* ActionSaveStopsCsv() const { return actionSaveStopsCsv_; }
    // The figures (object name "SummaryFigures") and their menu: "Copy"
    // (Ctrl+C) and "Save as CSV…".
    QWidget* FigureArea() const;
    QAction* ActionCopySummary() const { return actionCopySummary_; }
    QAction* ActionSaveSummaryCsv() const { return actionSaveSummaryCsv_; }

private:
    QWidget* BuildFigures();
    void FitFigureWidth();

    QScrollArea* figureArea_ = nullptr;
    QLabel* noResult_ = nullptr;
    QLabel* speedJumps_ = nullptr;
    QTableWidget* points_ = nullptr;
    std::array<QLabel*, 3> headers_{};
    std::array<QLabel*, kFigureRows> captions_{};
    std::array<QLabel*, kFigureRows> values_{};
    std::array<QLabel*, kFigureRows> kept_{};
    std::array<QLabel*, kFigureRows> differences_{};
    QTableView* stopsTable_ = nullptr;
    StopsTableModel* stops_ = nullptr;
    QAction* actionCopyStops_ = nullptr;
    QAction* actionSaveStopsCsv_ = nullptr;
    QAction* actionCopySummary_ = nullptr;
    QAction* actionSaveSummaryCsv_ = nullptr;
};

}  // namespace vantrel::app
