/*
 * Fills a HelpPage once, in the constructor, and keeps no reference to it, so the presenter may go
 * as soon as it is built.
 */
#include "app/pages/HelpPresenter.h"

#include <QFile>
#include <QLabel>
#include <QTextBrowser>

#include "app/pages/HelpPage.h"
#include "app/widgets/Pictures.h"

namespace vantrel::app {

HelpPresenter::HelpPresenter(HelpPage& page) {
    page.StaticText1()->setText(QStringLiteral(
        "Vantrel Version 1.0 - speed profile of a train run, section by section. "
        "All units SI: m, s, m/s, m/s\u00B2."));
    page.StaticText1()->setToolTip(QStringLiteral(
        "Enter one row per section on \"Input table\" (or load a file) and press Start.\n"
        "\"Outputs\" lists the speed/time break points and the sampled speed/distance table;\n"
        "the same curves are written to outputTimeSpeed.lsp and outputSpaceSpeed.lsp\n"
        "in the working folder, ready to be drawn as polylines in AutoCAD."));
    // The help text is a rich-text resource (app/pages/help.html).
    QFile help(QStringLiteral(":/help/help.html"));
    // If the resource cannot be opened, the browser stays empty and no error is raised.
    if (help.open(QIODevice::ReadOnly)) page.HelpText()->setHtml(QString::fromUtf8(help.readAll()));
    // Drawn at 756 by 354 pixels; the picture box then scales it proportionally to the space it
    // has.
    page.Image1()->SetPicture(DrawHelpPicture(QSize(HelpPage::kImageWidth, HelpPage::kImageHeight)));
}

}  // namespace vantrel::app
