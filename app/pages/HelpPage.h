#pragma once
// Layout of the "Help" page: one line about the program, the help text (how
// to enter a route, what the diagrams show, every action of the plot) and a
// picture below it.  What they show is set by HelpPresenter.

#include <QWidget>

class QLabel;
class QTextBrowser;

namespace vantrel::app {

class PictureBox;

class HelpPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kImageWidth = 756;
    static constexpr int kImageHeight = 354;

    explicit HelpPage(QWidget* parent = nullptr);

    QLabel* StaticText1() const { return staticText1_; }
    // The help text, read-only, scrolling ("HelpText").
    QTextBrowser* HelpText() const { return helpText_; }
    PictureBox* Image1() const { return image1_; }

private:
    QLabel* staticText1_;
    QTextBrowser* helpText_;
    PictureBox* image1_;
};

}  // namespace vantrel::app
