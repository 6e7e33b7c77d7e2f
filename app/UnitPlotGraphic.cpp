// TForm2: the "Graphic" page's bindings and handlers.

#include "app/UnitPlot.h"

#include "app/GraphicPage.h"

namespace vantrel::app {

void TForm2::BindGraphicEvents() {
    // The query edits filter what is typed.
    BindFilter(graphicPage_->EditSpazio(), FilterKind::Plain);
    BindFilter(graphicPage_->EditTempo(), FilterKind::Plain);
}

}  // namespace vantrel::app
