#include "app/pages/HelpPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/widgets/Pictures.h"

namespace vantrel::app {

QString HelpPage::HelpLine() {
    return QStringLiteral(
        "Vantrel Version 1.0 - speed profile of a train run, section by section. "
        "All units SI: m, s, m/s, m/s\u00B2.");
}

HelpPage::HelpPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(6);
    staticText1_ = new QLabel(HelpLine(), this);
    staticText1_->setObjectName(QStringLiteral("StaticText1"));
    staticText1_->setWordWrap(false);
    staticText1_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    staticText1_->setToolTip(QStringLiteral(
        "Enter one row per section on \"Input table\" (or load a file) and press Start.\n"
        "\"Outputs\" lists the speed/time break points and the sampled speed/distance table;\n"
        "the same curves are written to outputTimeSpeed.lsp and outputSpaceSpeed.lsp\n"
        "in the working folder, ready to be drawn as polylines in AutoCAD."));
    // The line never widens the window.
    staticText1_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(staticText1_);

    image1_ = new PictureBox(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->SetFit(PictureBox::Fit::Proportional);
    image1_->SetPicture(DrawHelpPicture(QSize(kImageWidth, kImageHeight)));
    image1_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    image1_->setMinimumSize(80, 40);
    layout->addWidget(image1_, 1);
}

}  // namespace vantrel::app
