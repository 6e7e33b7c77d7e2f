/*
 * Stacks a one-line label, a rich-text browser and a picture box from top to bottom, each owned by
 * the page through Qt parenting, and leaves them empty for HelpPresenter to fill through the
 * accessors.
 */
#include "app/pages/HelpPage.h"

#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/widgets/Pictures.h"

namespace vantrel::app {

HelpPage::HelpPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(6);
    staticText1_ = new QLabel(this);
    staticText1_->setObjectName(QStringLiteral("StaticText1"));
    staticText1_->setWordWrap(false);
    staticText1_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The line never widens the window.
    staticText1_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(staticText1_);

    helpText_ = new QTextBrowser(this);
    helpText_->setObjectName(QStringLiteral("HelpText"));
    // A clicked link does not navigate, so the help text stays in place.
    helpText_->setOpenLinks(false);
    helpText_->setMinimumHeight(80);
    // Spare height is shared three to one between text and picture.
    layout->addWidget(helpText_, 3);

    image1_ = new PictureBox(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->SetFit(PictureBox::Fit::Proportional);
    image1_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    image1_->setMinimumSize(80, 40);
    layout->addWidget(image1_, 1);
}

}  // namespace vantrel::app
