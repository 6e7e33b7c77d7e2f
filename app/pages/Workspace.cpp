/*
 * Changes the window's shared state and tells the listeners about it. Runs are held through shared
 * pointers to constant objects, so a change replaces the pointer and whoever holds the former run
 * keeps it intact. State is set first and announced afterwards, so listeners read the new value.
 */
#include "app/pages/Workspace.h"

#include <stdexcept>

namespace vantrel::app {

const vantrel::Run& Workspace::RequireRun() const {
    if (!run_) throw std::logic_error("The route does not exist");
    return *run_;
}

void Workspace::CreateRoute() {
    run_ = std::make_shared<const vantrel::Run>();
    Announce(RunChange::Run);
}

void Workspace::FreeRun() {
    run_.reset();
    Announce(RunChange::Run);
}

void Workspace::PublishRun(std::shared_ptr<const vantrel::Run> run) {
    // Checked before the assignment, so the last run survives a null one.
    if (!run) throw std::logic_error("No run to publish");
    run_ = std::move(run);
    Announce(RunChange::Run);
}

void Workspace::KeepRun() {
    if (!run_) return;
    // Shares the run instead of copying it; later runs replace only `run_`.
    kept_ = run_;
    Announce(RunChange::Reference);
}

void Workspace::ClearKeptRun() {
    kept_.reset();
    Announce(RunChange::Reference);
}

void Workspace::OnRunChange(std::function<void(RunChange)> listener) { runListeners_.push_back(std::move(listener)); }

void Workspace::Announce(RunChange change) {
    // Listeners are called directly, in the order they registered. One must not register another
    // from here, as that could move the vector being walked.
    for (const auto& listener : runListeners_) listener(change);
}

void Workspace::SetInitialChainage(long double chainage) {
    // A new run is built from the old one; without a route RequireRun throws and nothing is
    // announced.
    run_ = RequireRun().WithInitialChainage(chainage);
    Announce(RunChange::Run);
}

void Workspace::ResetPaletteAndExtents() {
    // Not announced, and neither are the curve colours: the caller has to redraw.
    appearance_.Palette = plot::PlotPalette();
    extents_ = plot::PlotExtents();
}

void Workspace::SetPlotScale(long double scale) {
    appearance_.PlotScale = scale;
    Announce(AppearanceChange::Scale);
}

void Workspace::SetTitle(std::string title) {
    appearance_.PlotTitle = std::move(title);
    Announce(AppearanceChange::Title);
}

void Workspace::SetFont(plot::FontSlot slot, const FontSettings& font) {
    (slot == plot::FontSlot::Plot ? appearance_.PlotFont : appearance_.TitleFont) = font;
    Announce(AppearanceChange::Fonts);
}

void Workspace::SetCurveColors(const ColorComponents& timeSpeed, const ColorComponents& spaceSpeed) {
    appearance_.TimeSpeedColor = timeSpeed;
    appearance_.SpaceSpeedColor = spaceSpeed;
}

void Workspace::SetChartOptions(const ChartSettings& chart) {
    // Setting equal options announces nothing, unlike the scale, title and fonts, which are
    // announced at every call.
    if (options_.Chart == chart) return;
    options_.Chart = chart;
    Announce(AppearanceChange::Chart);
}

void Workspace::SetChartLayout(ChartLayout layout) {
    if (options_.Layout == layout) return;
    options_.Layout = layout;
    Announce(AppearanceChange::Layout);
}

void Workspace::SetRegimeColours(bool on) {
    if (options_.RegimeColours == on) return;
    options_.RegimeColours = on;
    Announce(AppearanceChange::Chart);
}

void Workspace::OnAppearanceChange(std::function<void(AppearanceChange)> listener) {
    listeners_.push_back(std::move(listener));
}

void Workspace::Announce(AppearanceChange change) {
    for (const auto& listener : listeners_) listener(change);
}

}  // namespace vantrel::app
