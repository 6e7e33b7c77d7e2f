/*
 * Keeps the session's state and tells the listeners of a change once the new value is stored, so a
 * listener that reads the getters finds it there. Most setters compare first and return silently
 * when nothing differs; table operations, a replaced run and the plot scale are announced without
 * comparing. Runs are shared and const: a change points run_ at another object, and whoever holds
 * the former one keeps it intact.
 */
#include "session/Session.h"

#include <stdexcept>
#include <utility>

#include "inputs/TableEdits.h"

namespace vantrel::session {

namespace {

// Order counts: the same marks in another sequence are a difference. The counts are compared first
// because the loop indexes b by the size of a.
bool SameMarkers(const interaction::Tmarkers& a, const interaction::Tmarkers& b) {
    if (a.Selected != b.Selected || a.Count() != b.Count()) return false;
    for (std::size_t i = 0; i < a.Marks().size(); ++i) {
        const interaction::Tmark& x = a.Marks()[i];
        const interaction::Tmark& y = b.Marks()[i];
        if (x.Name != y.Name || x.Time != y.Time || x.Speed != y.Speed || x.Base != y.Base) return false;
    }
    return true;
}

bool SameTypical(const TypicalParameterTexts& a, const TypicalParameterTexts& b) {
    return a.Acceleration == b.Acceleration && a.Deceleration == b.Deceleration && a.Visibility == b.Visibility &&
           a.ReactionTime == b.ReactionTime;
}

}  // namespace

// An empty run instead of null, because Run(), CanKeepRun() and SetInitialChainage dereference
// run_ without a test.
Session::Session() : run_(std::make_shared<const vantrel::Run>()) {}

void Session::OnChange(std::function<void(Change)> listener) { listeners_.push_back(std::move(listener)); }

// Listeners run synchronously, in the order they were added. One that throws stops the rest, with
// the state already changed. A listener must not call OnChange from here, since growing the vector
// would invalidate this loop.
void Session::Announce(Change change) {
    for (const auto& listener : listeners_) listener(change);
}

// ---- The input table ----------------------------------------------------------------

void Session::ReplaceTable(TableRows rows) {
    table_.SetRows(std::move(rows));
    Announce(Change::Table);
}

// The edit works directly on table_; if it throws, nothing is announced.
void Session::RedoEdit(TableEdit& edit) {
    edit.Redo(table_);
    Announce(Change::Table);
}

void Session::UndoEdit(TableEdit& edit) {
    edit.Undo(table_);
    Announce(Change::Table);
}

// ---- The run ---------------------------------------------------------------------------

void Session::CreateRoute() {
    // The selection and the kept run are left as they are.
    run_ = std::make_shared<const vantrel::Run>();
    Announce(Change::Run);
}

void Session::PublishRun(std::shared_ptr<const vantrel::Run> run) {
    // Checked before anything is touched, so a null run leaves the last run and the selection in
    // place.
    if (!run) throw std::logic_error("No run to publish");
    run_ = std::move(run);
    // The selection is cleared before the first announcement, so a listener to Run never sees an
    // index that belonged to the old route. With section 4 selected, Run and then Selection are
    // announced; with -1, only Run.
    const bool deselected = currentSection_ != -1;
    currentSection_ = -1;
    Announce(Change::Run);
    if (deselected) Announce(Change::Selection);
}

void Session::SetInitialChainage(long double chainage) {
    // If the kept run was this same object, it keeps its old chainage, and KeepRun then sees two
    // different runs.
    run_ = run_->WithInitialChainage(chainage);
    Announce(Change::Run);
}

bool Session::HasResult(const vantrel::Run& run) {
    return run.ProfileComplete && run.Route.Count() > 0 && !run.CurveTime.empty();
}

void Session::KeepRun() {
    // Compares the pointers, not the contents: keeping the same run twice is silent, while a
    // separate run with equal results replaces the reference.
    if (!CanKeepRun() || kept_ == run_) return;
    kept_ = run_;
    Announce(Change::Reference);
}

void Session::ClearKeptRun() {
    if (!kept_) return;
    kept_.reset();
    Announce(Change::Reference);
}

// ---- The selection and the markers -----------------------------------------------

void Session::SelectSection(std::int32_t section) {
    if (section == currentSection_) return;
    currentSection_ = section;
    Announce(Change::Selection);
}

void Session::ChangeMarkers(const std::function<void(interaction::Tmarkers&)>& change) {
    // A full copy, because the callback edits markers_ in place and the old state is needed for
    // comparison.
    const interaction::Tmarkers before = markers_;
    try {
        change(markers_);
    } catch (...) {
        // What it changed before it failed stays, and is announced.
        if (!SameMarkers(before, markers_)) Announce(Change::Markers);
        throw;
    }
    if (!SameMarkers(before, markers_)) Announce(Change::Markers);
}

void Session::ClearMarkers() {
    // Goes through ChangeMarkers, so clearing markers that are already empty announces nothing.
    ChangeMarkers([](interaction::Tmarkers& markers) { markers = interaction::Tmarkers(); });
}

// ---- The plot's appearance and extents ---------------------------------------------

void Session::SetExtents(const plot::PlotExtents& extents) {
    if (extents.PlotTimeMax == extents_.PlotTimeMax && extents.PlotSpeedMax == extents_.PlotSpeedMax) return;
    extents_ = extents;
    Announce(Change::Extents);
}

void Session::ResetPaletteAndExtents() {
    // Set before the extents, so that a listener to Extents already reads the new palette.
    appearance_.Palette = plot::PlotPalette();
    SetExtents(plot::PlotExtents());
}

void Session::SetPlotScale(long double scale) {
    // Every call: each change of the scale's text draws the plot again.
    appearance_.PlotScale = scale;
    Announce(Change::Scale);
}

void Session::SetTitle(std::string title) {
    if (title == appearance_.PlotTitle) return;
    appearance_.PlotTitle = std::move(title);
    Announce(Change::Title);
}

void Session::SetFont(plot::FontSlot slot, const FontSettings& font) {
    // A reference to the stored font, so the assignment below writes into the appearance; a slot
    // other than Plot means the title font.
    FontSettings& kept = slot == plot::FontSlot::Plot ? appearance_.PlotFont : appearance_.TitleFont;
    if (kept == font) return;
    kept = font;
    Announce(Change::Fonts);
}

void Session::SetCurveColors(const ColorComponents& timeSpeed, const ColorComponents& spaceSpeed) {
    if (appearance_.TimeSpeedColor == timeSpeed && appearance_.SpaceSpeedColor == spaceSpeed) return;
    appearance_.TimeSpeedColor = timeSpeed;
    appearance_.SpaceSpeedColor = spaceSpeed;
    Announce(Change::Colors);
}

// ---- The options ---------------------------------------------------------------------------

void Session::SetCompressed(bool compressed) {
    if (options_.Compressed == compressed) return;
    options_.Compressed = compressed;
    Announce(Change::Compressed);
}

void Session::SetStep(std::string step) {
    if (options_.Step == step) return;
    options_.Step = std::move(step);
    Announce(Change::Step);
}

void Session::SetTypical(TypicalParameterTexts typical) {
    if (SameTypical(options_.Typical, typical)) return;
    options_.Typical = std::move(typical);
    Announce(Change::Typical);
}

void Session::SetChartOptions(const ChartSettings& chart) {
    if (options_.Chart == chart) return;
    options_.Chart = chart;
    Announce(Change::Chart);
}

void Session::SetChartLayout(ChartLayout layout) {
    if (options_.Layout == layout) return;
    options_.Layout = layout;
    Announce(Change::Layout);
}

void Session::SetRegimeColours(bool on) {
    if (options_.RegimeColours == on) return;
    options_.RegimeColours = on;
    Announce(Change::Chart);
}

// Judges the current run_, so it belongs after PublishRun. Not const, as the rule it asks is also
// the one InputsLoaded informs.
bool Session::RunShown() { return fitRule_.RunFinished(run_->Route, options_.Chart.FitNewRoute); }

}  // namespace vantrel::session
