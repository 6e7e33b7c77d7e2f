// TForm2: the "Options" page's bindings and handlers, the settings file and
// the typical parameters.

#include "app/window/UnitPlot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/pages/GraphicController.h"
#include "app/pages/OptionsPage.h"
#include "app/pages/SettingsController.h"
#include "app/widgets/QtText.h"
#include "numtext/Convert.h"

namespace vantrel::app {

// Takes the options page's edits into plot_ and the scene, and loads and saves the settings file.
// Title and fonts reach the scene at once, a new scale redraws the plot when a route is there, and
// new colours wait for the next redraw. Both font buttons meet in ChooseFontFor, which the slot
// steers to one of two fonts in plot_.
void TForm2::BindOptionsEvents() {
    connect(optionsPage_->EditTitle(), &QLineEdit::textChanged, this, [this] { EditTitleChange(); });
    BindFilter(optionsPage_->EditGenericDeceleration(), FilterKind::Plain);
    BindFilter(optionsPage_->EditgenericAcceleration(), FilterKind::Signed);
    BindFilter(optionsPage_->EditInitChainage(), FilterKind::Signed);
    BindFilter(optionsPage_->EditGenericVisibility(), FilterKind::Signed);
    BindFilter(optionsPage_->EditGenericReactionTime(), FilterKind::Plain);
    connect(optionsPage_->EditScale(), &QLineEdit::textChanged, this, [this] { EditScaleChange(); });
    BindClick(optionsPage_->ButtonUpdateParameter(), &TForm2::ButtonUpdateParameterClick);
    BindClick(optionsPage_->ButtonChangeFont(), &TForm2::ButtonChangeFontClick);
    BindClick(optionsPage_->ButtonChangeFontTitle(), &TForm2::ButtonChangeFontTitleClick);
    BindClick(optionsPage_->ButtonUpdateColors(), &TForm2::ButtonUpdateColorsClick);
}

void TForm2::ButtonUpdateParameterClick() {
    RunHandler(*dialogs_, [this] { ApplyTypicalParameters(); });
}

void TForm2::EditScaleChange() {
    RunHandler(*dialogs_, [this] {
        // The scale is stored even with no run or an empty route; only the redraw depends on them.
        // If the conversion throws, PlotScale keeps its former value and nothing is redrawn.
        plot_.PlotScale = StrToFloat(ToStd(optionsPage_->EditScale()->text()), separator_);
        if (run_ && run_->Route.Count() > 0) RedrawPlot();
    });
}

void TForm2::EditTitleChange() {
    RunHandler(*dialogs_, [this] {
        plot_.PlotTitle = ToStd(optionsPage_->EditTitle()->text());
        graphic_->ShowTitle(plot_.PlotTitle);
    });
}

void TForm2::ButtonChangeFontClick() {
    RunHandler(*dialogs_, [this] { ChooseFontFor(plot::FontSlot::Plot); });
}

void TForm2::ButtonChangeFontTitleClick() {
    RunHandler(*dialogs_, [this] { ChooseFontFor(plot::FontSlot::Title); });
}

void TForm2::ChooseFontFor(plot::FontSlot slot) {
    // The dialog opens on fontDialogFont_, which both slots share: after a choice for the plot,
    // the title's dialog starts from that same font.
    const std::optional<FontSettings> chosen = dialogs_->ChooseFont(fontDialogFont_);
    if (!chosen) return;
    fontDialogFont_ = *chosen;
    const bool plotFont = slot == plot::FontSlot::Plot;
    // A reference, so the assignment below changes the font inside plot_ that ShowFonts then
    // reads.
    FontSettings& font = plotFont ? plot_.PlotFont : plot_.TitleFont;
    font = *chosen;
    ShowFontOnLabel(plotFont ? optionsPage_->LabelFont() : optionsPage_->LabelFontTitle(), font);
    // Not redrawn: the texts take the new glyphs now, their sizes and
    // offsets at the next redraw.
    graphic_->ShowFonts(plot_);
}

void TForm2::ButtonUpdateColorsClick() {
    RunHandler(*dialogs_, [this] {
        // The curves take the colours at the next redraw; the edits keep
        // their texts.
        const auto update = [this](ColorComponents& color, auto editOf) {
            // Edit i feeds component i: with i = 1, EditColCTS(1) sets TimeSpeedColor[1].
            for (int i = 0; i < 3; ++i) {
                float& component = color[static_cast<std::size_t>(i)];
                // The component's present value goes in with the text, and the result is written
                // straight into plot_ through the reference.
                component = plot::ColorComponentFromText(ToStd(editOf(i)->text()), separator_, component);
            }
        };
        update(plot_.TimeSpeedColor, [this](int i) { return optionsPage_->EditColCTS(i); });
        update(plot_.SpaceSpeedColor, [this](int i) { return optionsPage_->EditColCSS(i); });
    });
}

// ---- Settings file and typical parameters -------------------------------------

void TForm2::LoadSettings() {
    // This has to come first, as the calls below send the fonts and title of plot_ to the scene
    // and would otherwise show the earlier ones.
    settings_->LoadSettings(settingsPath_);
    // The scene shows the fonts and the title just read.
    graphic_->ShowFonts(plot_);
    graphic_->ShowTitle(plot_.PlotTitle);
}

void TForm2::SaveSettings() { settings_->SaveSettings(settingsPath_); }

bool TForm2::ApplyTypicalParameters() {
    // The parameters are applied to the route of a run, so without one there is nothing to work on
    // and the answer is false.
    if (!run_) return false;
    return settings_->ApplyTypicalParameters(run_->Route);
}

}  // namespace vantrel::app
