#pragma once
// What the window works on, in one place: the input table, the last run (a
// shared result that never changes once built), the selected section, the
// markers, the plot's appearance and extents, the run kept as a reference,
// and the options the pages read when they act.  TForm2 creates and frees its
// parts in its life cycle; the pages' presenters read and change them.  A
// change of the plot's scale, title or fonts is announced to whoever listens
// (the Graphic page), and so is every change of the run or of the kept run
// (the Graphic page and the summary of "Outputs").
//
// Plain data and no Qt: what a page shows of it is the page's business.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pages/WorkspaceTrain.h"
#include "common/Appearance.h"
#include "inputs/InputTable.h"
#include "inputs/Settings.h"
#include "interaction/Markers.h"
#include "plot/Chart.h"
#include "plot/PlotStyle.h"
#include "plot/Scene.h"
#include "run/Run.h"

namespace vantrel::app {

// What the Options page sets for the other pages; read when they act.
struct WorkspaceOptions {
    bool Compressed = false;        // "Space/velocity plot compressed"
    std::string Step;               // the sampling step as typed
    TypicalParameterTexts Typical;  // what "Add" fills blank cells with
    // Fit on a new route, the grid, the speed limit line, the unit of the
    // speeds shown; changed through SetChartOptions.
    ChartSettings Chart;
    // Two panels or one view; changed through SetChartLayout.
    ChartLayout Layout = ChartLayout::TwoPanels;
    // A dynamics run's curve by regime; changed through SetRegimeColours.
    bool RegimeColours = true;
};

// Chart: one of the chart's options (WorkspaceOptions::Chart) changed.
// Layout: the chart's layout (WorkspaceOptions::Layout) changed.
enum class AppearanceChange { Scale, Title, Fonts, Chart, Layout };

// What changed: the run (a complete run published, the route created or
// freed, its initial chainage updated), or the run kept as a reference.
enum class RunChange { Run, Reference };

class Workspace {
public:
    // ---- The input table.
    InputTable& Table() { return table_; }
    const InputTable& Table() const { return table_; }

    // ---- The run: the route and the arrays of the last complete run, null
    // before the route is created and after it is freed.  A run is built
    // apart and published here only once every step of it succeeded, so a
    // run that fails leaves the last complete one to everything that reads
    // it.  Whoever keeps SharedRun() (or one of its parts) keeps what it
    // shows, whatever the next run does.
    const vantrel::Run* Run() const { return run_.get(); }
    const std::shared_ptr<const vantrel::Run>& SharedRun() const { return run_; }
    // A route of no sections with InitialChainage 0, and no arrays.
    void CreateRoute();
    void FreeRun();
    // A complete run in place of the last one, announced (RunChange::Run).
    void PublishRun(std::shared_ptr<const vantrel::Run> run);
    // The route, copied, with another InitialChainage, announced.  Throws
    // std::logic_error when there is no route.
    void SetInitialChainage(long double chainage);

    // Called after every change of the run and of the kept run.
    void OnRunChange(std::function<void(RunChange)> listener);

    // ---- The run kept as a reference ("Keep as reference"): its curves are
    // drawn under those of every later run and its summary stands beside the
    // current one, until it is let go ("Clear reference").  Null when none.
    const std::shared_ptr<const vantrel::Run>& KeptRun() const { return kept_; }
    // Keeps the current run; nothing without a run.
    void KeepRun();
    void ClearKeptRun();

    // ---- The selected section (CurrentSection): -1 for none.
    std::int32_t& CurrentSection() { return currentSection_; }
    std::int32_t CurrentSection() const { return currentSection_; }

    // ---- The markers: null before they are created and after they are freed.
    interaction::Tmarkers* Markers() const { return markers_.get(); }
    void CreateMarkers() { markers_ = std::make_unique<interaction::Tmarkers>(); }
    void FreeMarkers() { markers_.reset(); }

    // ---- The plot's appearance and extents.
    const plot::PlotAppearance& Appearance() const { return appearance_; }
    plot::PlotExtents& Extents() { return extents_; }
    const plot::PlotExtents& Extents() const { return extents_; }
    // The palette of a new window, and no extents.
    void ResetPaletteAndExtents();
    void SetPlotScale(long double scale);
    void SetTitle(std::string title);
    void SetFont(plot::FontSlot slot, const FontSettings& font);
    void SetCurveColors(const ColorComponents& timeSpeed, const ColorComponents& spaceSpeed);
    // Called after every change of the scale, the title or a font.
    void OnAppearanceChange(std::function<void(AppearanceChange)> listener);

    // ---- The options.
    WorkspaceOptions& Options() { return options_; }
    const WorkspaceOptions& Options() const { return options_; }
    // The chart's options; a change is announced (AppearanceChange::Chart).
    void SetChartOptions(const ChartSettings& chart);
    // The chart's layout; a change is announced (AppearanceChange::Layout).
    void SetChartLayout(ChartLayout layout);
    // The curve by regime; a change is announced (AppearanceChange::Chart).
    void SetRegimeColours(bool on);

    // ---- The train of the "Train" page, and whether Start computes with it.
    WorkspaceTrain& Train() { return train_; }
    const WorkspaceTrain& Train() const { return train_; }

    // ---- When a finished run fits the view: the run on screen, forgotten by
    // "Load inputs" (InputsLoaded).
    plot::FitOnNewRoute& FitRule() { return fitRule_; }

private:
    const vantrel::Run& RequireRun() const;
    void Announce(AppearanceChange change);
    void Announce(RunChange change);

    InputTable table_;
    std::shared_ptr<const vantrel::Run> run_;
    std::shared_ptr<const vantrel::Run> kept_;
    std::int32_t currentSection_ = -1;
    std::unique_ptr<interaction::Tmarkers> markers_;
    plot::PlotAppearance appearance_;
    plot::PlotExtents extents_;
    WorkspaceOptions options_;
    plot::FitOnNewRoute fitRule_;
    WorkspaceTrain train_;
    std::vector<std::function<void(AppearanceChange)>> listeners_;
    std::vector<std::function<void(RunChange)>> runListeners_;
};

}  // namespace vantrel::app
