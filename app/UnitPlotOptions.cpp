// TForm2: the "Options" page's bindings and handlers, the settings file and
// the typical parameters.

#include "app/UnitPlot.h"

#include <QLineEdit>

#include "app/OptionsPage.h"
#include "app/QtText.h"
#include "app/SettingsController.h"
#include "numtext/Convert.h"

namespace vantrel::app {

// Edits bound as Signed go through EditChangeRelative, the Plain ones through EditChange. The
// title and the scale have handlers of their own, which write into the plot state with every
// change of the text.
void TForm2::BindOptionsEvents() {
    connect(optionsPage_->EditTitle(), &QLineEdit::textChanged, this, [this] { EditTitleChange(); });
    BindFilter(optionsPage_->EditGenericDeceleration(), FilterKind::Plain);
    BindFilter(optionsPage_->EditgenericAcceleration(), FilterKind::Signed);
    BindFilter(optionsPage_->EditInitChainage(), FilterKind::Signed);
    BindFilter(optionsPage_->EditGenericVisibility(), FilterKind::Signed);
    BindFilter(optionsPage_->EditGenericReactionTime(), FilterKind::Plain);
    connect(optionsPage_->EditScale(), &QLineEdit::textChanged, this, [this] { EditScaleChange(); });
    BindClick(optionsPage_->ButtonUpdateParameter(), &TForm2::ButtonUpdateParameterClick);
}

void TForm2::ButtonUpdateParameterClick() {
    RunHandler(*dialogs_, [this] { ApplyTypicalParameters(); });
}

void TForm2::EditScaleChange() {
    RunHandler(*dialogs_, [this] {
        // The assignment comes last, so when the conversion throws, the old scale stays and
        // nothing is redrawn.
        plot_.PlotScale = StrToFloat(ToStd(optionsPage_->EditScale()->text()), separator_);
        // There is no run while the settings are loaded, and no section before the first
        // calculation; in both cases the new scale is just stored for the next drawing.
        if (run_ && run_->Route.Count() > 0) RedrawPlot();
    });
}

void TForm2::EditTitleChange() {
    // Stored without a redraw, so a new title shows when the plot is next drawn.
    RunHandler(*dialogs_, [this] { plot_.PlotTitle = ToStd(optionsPage_->EditTitle()->text()); });
}

// ---- Settings file and typical parameters -------------------------------------

void TForm2::LoadSettings() { settings_->LoadSettings(settingsPath_); }

// Errors are not caught here; FormClose collects them for its message.
void TForm2::SaveSettings() { settings_->SaveSettings(settingsPath_); }

bool TForm2::ApplyTypicalParameters() {
    // Called without a run, this changes nothing and reports that no values were applied.
    if (!run_) return false;
    return settings_->ApplyTypicalParameters(run_->Route);
}

}  // namespace vantrel::app
