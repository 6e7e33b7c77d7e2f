#pragma once
// What the window works on, in one place: the input table, the last run (a
// shared result that never changes once built), the run kept as a
// reference, the selected section (CurrentSection), the markers, the plot's
// appearance and extents, the options the pages read when they act, and
// whether the next run fits the view.
//
// Everything is read through const getters and changed through the
// operations below, each of which announces what it changed to whoever
// listens (OnChange), so that whoever shows a part of the session can follow
// it.  An operation that leaves a value as it was announces nothing.
//
// There is always a run: an empty one (a route of no sections, no arrays)
// until the first run is published.  Plain data and no Qt: what a page shows
// of it is the page's business.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Appearance.h"
#include "common/ChartLayout.h"
#include "inputs/InputTable.h"
#include "inputs/Settings.h"
#include "interaction/Markers.h"
#include "plot/Chart.h"
#include "plot/PlotStyle.h"
#include "plot/Scene.h"
#include "run/Run.h"
#include "session/SessionTrain.h"

namespace vantrel {
class TableEdit;
}

namespace vantrel::session {

// What the Options page sets for the other pages; read when they act.
struct SessionOptions {
    bool Compressed = false;        // "Space/velocity plot compressed"
    std::string Step;               // the sampling step as typed
    TypicalParameterTexts Typical;  // what "Add" fills blank cells with
    // Fit on a new route, the grid, the speed limit line, the unit of the
    // speeds shown.
    ChartSettings Chart;
    // Two panels or one view.
    ChartLayout Layout = ChartLayout::TwoPanels;
    // A dynamics run's curve by regime.
    bool RegimeColours = true;
};

// What changed.
enum class Change {
    Run,         // a run published, the route created anew, its initial chainage changed
    Reference,   // the run kept as a reference
    Selection,   // the selected section
    Markers,     // the markers or the selected marker
    Table,       // the input table
    Scale,       // the plot scale
    Title,       // the plot title
    Fonts,       // the plot or the title font
    Colors,      // the curve colours
    Extents,     // the plot's extents
    Compressed,  // "Space/velocity plot compressed"
    Step,        // the sampling step
    Typical,     // the typical parameters
    Chart,       // one of the chart's options, or the curve by regime
    Layout,      // two panels or one view
};

class Session {
public:
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Called after every change, with what changed.
    void OnChange(std::function<void(Change)> listener);

    // ---- The input table.
    const InputTable& Table() const { return table_; }
    // The table replaced by `rows`.
    void ReplaceTable(TableRows rows);
    // An edit of the table done, or undone.
    void RedoEdit(TableEdit& edit);
    void UndoEdit(TableEdit& edit);

    // ---- The run: the route and the arrays of the last complete run, an
    // empty run before the first.  A run is built apart and published here
    // only once every step of it succeeded, so a run that fails leaves the
    // last complete one to everything that reads it.  Whoever keeps
    // SharedRun() (or one of its parts) keeps what it shows, whatever the
    // next run does.
    const vantrel::Run& Run() const { return *run_; }
    const std::shared_ptr<const vantrel::Run>& SharedRun() const { return run_; }
    // A route of no sections with InitialChainage 0, and no arrays.
    void CreateRoute();
    // A complete run in place of the last one; no section is selected then.
    // Throws std::logic_error for a null run.
    void PublishRun(std::shared_ptr<const vantrel::Run> run);
    // The route, copied, with another InitialChainage.
    void SetInitialChainage(long double chainage);

    // ---- The run kept as a reference ("Keep as reference"): its curves are
    // drawn under those of every later run and its summary stands beside the
    // current one, until it is let go ("Clear reference").  Null when none.
    const std::shared_ptr<const vantrel::Run>& KeptRun() const { return kept_; }
    // A run worth keeping: every section computed, a curve drawn.
    static bool HasResult(const vantrel::Run& run);
    bool CanKeepRun() const { return HasResult(*run_); }
    // Keeps the current run when it has a result; nothing otherwise.
    void KeepRun();
    void ClearKeptRun();

    // ---- The selected section (CurrentSection): -1 for none.
    std::int32_t CurrentSection() const { return currentSection_; }
    void SelectSection(std::int32_t section);

    // ---- The markers.
    const interaction::Tmarkers& Markers() const { return markers_; }
    // `change` works on the markers; announced when they differ afterwards
    // (also when `change` throws: what it changed stays).
    void ChangeMarkers(const std::function<void(interaction::Tmarkers&)>& change);
    // No markers, none selected.
    void ClearMarkers();

    // ---- The plot's appearance and extents.
    const plot::PlotAppearance& Appearance() const { return appearance_; }
    const plot::PlotExtents& Extents() const { return extents_; }
    void SetExtents(const plot::PlotExtents& extents);
    // The palette of a new window, and no extents.
    void ResetPaletteAndExtents();
    void SetPlotScale(long double scale);
    void SetTitle(std::string title);
    void SetFont(plot::FontSlot slot, const FontSettings& font);
    void SetCurveColors(const ColorComponents& timeSpeed, const ColorComponents& spaceSpeed);

    // ---- The options.
    const SessionOptions& Options() const { return options_; }
    void SetCompressed(bool compressed);
    void SetStep(std::string step);
    void SetTypical(TypicalParameterTexts typical);
    void SetChartOptions(const ChartSettings& chart);
    void SetChartLayout(ChartLayout layout);
    // The curve by regime, announced as a change of the chart (Change::Chart).
    void SetRegimeColours(bool on);

    // ---- The train of the "Train" page, and whether Start computes with it.
    SessionTrain& Train() { return train_; }
    const SessionTrain& Train() const { return train_; }

    // ---- When a finished run fits the view.
    // "Load inputs": the next run fits.
    void InputsLoaded() { fitRule_.InputsLoaded(); }
    // The run just published is on screen now: whether the view fits it
    // (a new route, and "Fit the view to a new route" ticked).
    bool RunShown();

private:
    void Announce(Change change);

    InputTable table_;
    std::shared_ptr<const vantrel::Run> run_;
    std::shared_ptr<const vantrel::Run> kept_;
    std::int32_t currentSection_ = -1;
    interaction::Tmarkers markers_;
    plot::PlotAppearance appearance_;
    plot::PlotExtents extents_;
    SessionOptions options_;
    plot::FitOnNewRoute fitRule_;
    SessionTrain train_;
    std::vector<std::function<void(Change)>> listeners_;
};

}  // namespace vantrel::session
