#pragma once
// The behaviour of the summary on the "Outputs" page.  It follows the
// workspace's run: whenever the run's route changes, its summary and
// timetable of stops are worked out again (results/RunResults.h) and shown;
// a route whose computation reported an error shows "The run has no result".
// While a run is kept as a reference every figure stands beside the kept
// one with the difference, and the timetable gets the arrival difference of
// every stop both runs make.
//
// The timetable: a double click (or Enter) on a stop asks for the time query
// at its arrival (the origin, which has no arrival, at its departure)
// through the listener the window sets; "Copy" (Ctrl+C) puts the selected
// rows on the clipboard as tab-separated text; "Save as CSV…" writes the
// same outputStops.csv as vantrel-cli --csv.  The figures: "Copy" (Ctrl+C)
// puts them on the clipboard as tab-separated text, as shown; "Save as CSV…"
// writes the same outputSummary.csv as vantrel-cli --csv.  The operations
// throw on failure; the bindings run them through the HandlerGuard.

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "results/RunResults.h"
#include "run/Run.h"

namespace vantrel::app {

class HandlerGuard;
class PageBinder;
class SummaryPanel;
class Workspace;

class SummaryPresenter : public QObject {
public:
    SummaryPresenter(SummaryPanel& panel, Workspace& workspace, const HandlerGuard& guard, char separator);

    // The results shown: of the current run and of the kept run (without a
    // result when none is kept), and their comparison.
    const results::RunResults& Results() const { return results_; }
    const results::RunResults& KeptResults() const { return keptResults_; }
    const results::RunComparison& Comparison() const { return comparison_; }

    // The time a double click on stop `row` queries: its arrival, the
    // origin's departure; none for a row that is not a stop.
    std::optional<long double> QueryTimeOf(int row) const;
    // A double click (or Enter) on stop `row`: the listener gets its time.
    void ActivateStop(int row);
    void OnStopActivated(std::function<void(long double)> listener) { stopActivated_ = std::move(listener); }

    // "Copy": the selected rows, top to bottom, as tab-separated text.
    void CopySelectedStops();
    // "Save as CSV…": the timetable through the save dialog.
    void SaveStopsCsv();
    // "Copy" of the figures: as shown, tab-separated; nothing before a run.
    void CopySummary();
    // "Save as CSV…" of the figures, through the save dialog.
    void SaveSummaryCsv();

    // Works the results out again from the workspace and shows them.
    void Refresh();

private:
    void Bind(const PageBinder& binder);
    void RunChanged();
    void ReferenceChanged();
    void Show();
    void ShowPoints();
    bool Compared() const { return kept_ != nullptr && comparison_.HasResult; }

    SummaryPanel& panel_;
    Workspace& workspace_;
    const HandlerGuard& guard_;
    char separator_;
    std::function<void(long double)> stopActivated_;

    // The route part the results were worked out from, and the section
    // names they were given (the input table's, as it was built from).
    std::shared_ptr<const vantrel::Run::RoutePart> route_;
    std::vector<std::string> names_;
    // A run was made: there is something to sum up, or to say has no result.
    bool hasRun_ = false;
    results::RunResults results_;
    std::shared_ptr<const vantrel::Run> kept_;
    results::RunResults keptResults_;
    results::RunComparison comparison_;
};

}  // namespace vantrel::app
