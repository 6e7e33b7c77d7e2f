/*
 * Turns the workspace's current run and kept run into results and hands them to the panel, and
 * serves the panel's copy, save and activate actions from those same results. A change of either
 * run goes through RunChanged or ReferenceChanged, which update the stored results and the
 * comparison and end in Show. route_ and kept_ remember what the stored results were computed
 * from, so that a change which leaves them the same costs no new computation. Copying and saving
 * read the stored results and compute nothing from the run.
 */
#include "app/pages/SummaryPresenter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

#include "app/pages/PageBinder.h"
#include "app/pages/SummaryPanel.h"
#include "app/pages/Workspace.h"
#include "app/widgets/Dialogs.h"
#include "app/widgets/QtText.h"
#include "inputs/TableRow.h"
#include "results/ResultsCsv.h"
#include "results/PointsOfInterest.h"
#include "results/ResultsText.h"

namespace vantrel::app {

// The workspace's listener captures this object, so the presenter must be alive whenever a run
// change is reported. The closing Refresh shows the state the workspace already has, for which no
// change will be reported.
SummaryPresenter::SummaryPresenter(SummaryPanel& panel, Workspace& workspace, const HandlerGuard& guard,
                                   char separator)
    : panel_(panel), workspace_(workspace), guard_(guard), separator_(separator) {
    Bind(PageBinder(*this, guard_));
    workspace_.OnRunChange([this](RunChange change) {
        if (change == RunChange::Run) RunChanged();
        else ReferenceChanged();
    });
    Refresh();
}

void SummaryPresenter::Bind(const PageBinder& binder) {
    binder.Triggered(panel_.ActionCopyStops(), [this] { CopySelectedStops(); });
    binder.Triggered(panel_.ActionSaveStopsCsv(), [this] { SaveStopsCsv(); });
    binder.Triggered(panel_.ActionCopySummary(), [this] { CopySummary(); });
    binder.Triggered(panel_.ActionSaveSummaryCsv(), [this] { SaveSummaryCsv(); });
    binder.On(panel_.StopsTable(), &QAbstractItemView::activated,
              [this](const QModelIndex& index) { ActivateStop(index.row()); });
}

// Forgetting route_ and kept_ defeats the checks for an unchanged run below. The run goes first
// because ReferenceChanged uses the names_ and results_ that RunChanged sets.
void SummaryPresenter::Refresh() {
    route_.reset();
    kept_.reset();
    RunChanged();
    ReferenceChanged();
}

// Compares the route part by pointer: the same object means that the results still hold, and the
// function returns without redrawing. Without a run the results are emptied, but names_ stays.
void SummaryPresenter::RunChanged() {
    const vantrel::Run* run = workspace_.Run();
    if (run == nullptr) {
        route_.reset();
        hasRun_ = false;
        results_ = results::RunResults{};
    } else if (run->RouteData() != route_) {
        route_ = run->RouteData();
        const vantrel::Run::RoutePart& part = *route_;
        // The names of the rows the route was built from: the table's while
        // it is that table, else those kept from when it was (a route whose
        // initial chainage changed after the table was edited).
        const TableRows& rows = workspace_.Table().Rows();
        // The fingerprint shows whether the table still has the contents the route was built from.
        // If a row was edited since, its present names might not fit the route's sections, so
        // names_ is left alone.
        if (part.BuiltFromTable && *part.BuiltFromTable == TableFingerprint(rows)) {
            names_.clear();
            names_.reserve(rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i) names_.emplace_back(rows[i].Name);
        }
        // The route of a new window has no sections and was never built.
        hasRun_ = part.Route.Count() > 0 || part.BuiltFromTable.has_value();
        // The run's own results: in the dynamics mode with its regime times
        // and energy, as the tool's --summary gives them.
        results_ = results::ComputeRunResults(*run, names_);
    } else {
        return;
    }
    // Only the comparison is made anew here; keptResults_ does not depend on the current run and
    // stays as it is.
    comparison_ = kept_ ? results::CompareRuns(results_, keptResults_) : results::RunComparison{};
    Show();
}

// When the kept run shares the current route part, as it does when the current run has just been
// kept, its results are copied from results_ instead of being computed again. Holding the shared
// pointer in kept_ keeps that run alive here.
void SummaryPresenter::ReferenceChanged() {
    const std::shared_ptr<const vantrel::Run>& kept = workspace_.KeptRun();
    if (kept != kept_) {
        kept_ = kept;
        if (!kept_) keptResults_ = results::RunResults{};
        else if (kept_->RouteData() == route_) keptResults_ = results_;
        else keptResults_ = results::ComputeRunResults(*kept_, names_);
    }
    comparison_ = kept_ ? results::CompareRuns(results_, keptResults_) : results::RunComparison{};
    Show();
}

// Compared() also asks that the comparison has a result, so a kept run that cannot be compared
// leaves the plain figures on show. The stops are set in every case, before the early returns, so
// the timetable never lags behind the figures.
void SummaryPresenter::Show() {
    const bool compared = Compared();
    panel_.Stops()->SetStops(results_, compared ? &comparison_ : nullptr, separator_);
    panel_.FitStopColumns();
    // Tested before HasResult to tell two cases apart: before a run the panel is blank, while a
    // run without a result gets a message.
    if (!hasRun_) {
        panel_.ShowPoints({});
        panel_.ShowNothing();
        return;
    }
    if (!results_.HasResult) {
        panel_.ShowPoints({});
        panel_.ShowNoResult(QString::fromLatin1(results::kNoResultText));
        return;
    }
    QStringList captions, values, kept, differences;
    if (compared) {
        for (const results::FigureComparison& f : comparison_.Figures) {
            captions << QString::fromLatin1(f.Current.Label);
            values << ToQ(results::FigureText(f.Current.Kind, f.Current.Value, separator_));
            kept << ToQ(results::FigureText(f.Kept.Kind, f.Kept.Value, separator_));
            differences << ToQ(results::FigureDifferenceText(f.Current.Kind, f.Difference, separator_));
        }
    } else {
        // kept and differences stay empty on this path, which makes the panel hide its comparison
        // columns.
        for (const results::SummaryFigure& f : results::SummaryFigures(results_.Summary)) {
            captions << QString::fromLatin1(f.Label);
            values << ToQ(results::FigureText(f.Kind, f.Value, separator_));
        }
    }
    panel_.ShowFigures(captions, values, kept, differences);
    QStringList jumps;
    for (const std::string& line : results::SpeedJumpLines(results_, separator_)) jumps << ToQ(line);
    // Follows ShowFigures, which hides the note. No lines join to an empty text, and the note then
    // stays hidden.
    panel_.ShowSpeedJumps(jumps.join(QLatin1Char('\n')));
    ShowPoints();
}

void SummaryPresenter::ShowPoints() {
    // The points of interest of the running path the table came from, on a
    // run of the dynamics mode (the train's length places a "rear" point).
    std::vector<std::vector<std::string>> rows;
    // The points are shown only if the run was built from the very table the path produced;
    // otherwise they could be placed on a different route. When a condition fails, rows stays
    // empty and the panel hides its table.
    const vantrel::Run* run = workspace_.Run();
    const auto& path = workspace_.Train().Path;
    if (run != nullptr && run->Dynamics() != nullptr && path && results_.HasResult &&
        run->BuiltFromTable == workspace_.Train().PathTable)
        for (const results::PointPassing& p : results::PassPoints(*run, *path, run->Dynamics()->Train->Length))
            rows.push_back(results::PointCells(p, separator_));
    panel_.ShowPoints(rows);
}

// With 5 stops, rows 0 to 4 give a time, while -1 and 5 give none.
std::optional<long double> SummaryPresenter::QueryTimeOf(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= results_.Stops.size()) return std::nullopt;
    const results::Stop& stop = results_.Stops[static_cast<std::size_t>(row)];
    // The origin has no arrival: the train stands there until it departs.
    if (stop.Arrival) return stop.Arrival;
    return stop.Departure;
}

void SummaryPresenter::ActivateStop(int row) {
    const std::optional<long double> time = QueryTimeOf(row);
    // Calling an empty std::function would throw, so activating a stop before a listener is set
    // does nothing.
    if (time && stopActivated_) stopActivated_(*time);
}

void SummaryPresenter::CopySelectedStops() {
    const QItemSelectionModel* selection = panel_.StopsTable()->selectionModel();
    if (selection == nullptr) return;
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : selection->selectedRows()) rows.push_back(static_cast<std::size_t>(index.row()));
    if (rows.empty()) return;
    // The selection model lists rows in its own order, not from top to bottom: picking row 4 and
    // then row 1 must still copy 1 before 4. With nothing selected the clipboard was left
    // untouched above.
    std::sort(rows.begin(), rows.end());
    const std::string text = results::StopsTabText(results_, Compared() ? &comparison_ : nullptr, rows, separator_);
    QApplication::clipboard()->setText(ToQ(text));
}

void SummaryPresenter::SaveStopsCsv() {
    const QString fileName =
        AskExportFileName(guard_.Dialogs(), hasRun_, QStringLiteral("CSV files"), QStringLiteral("csv"));
    // An empty name means there is nothing to write to. The file gets the current run only;
    // neither the comparison nor the separator is passed on, unlike in the copied text.
    if (!fileName.isEmpty()) results::WriteStopsCsv(ToStd(fileName), results_);
}

// Before a run the clipboard keeps what it holds. The comparison is included under the same
// condition as in Show, so the text matches the figures on display.
void SummaryPresenter::CopySummary() {
    if (!hasRun_) return;
    const std::string text = results::SummaryTabText(results_, Compared() ? &comparison_ : nullptr, separator_);
    QApplication::clipboard()->setText(ToQ(text));
}

void SummaryPresenter::SaveSummaryCsv() {
    const QString fileName =
        AskExportFileName(guard_.Dialogs(), hasRun_, QStringLiteral("CSV files"), QStringLiteral("csv"));
    if (!fileName.isEmpty()) results::WriteSummaryCsv(ToStd(fileName), results_);
}

}  // namespace vantrel::app
