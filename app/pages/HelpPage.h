#pragma once
// The "Help" page: one line about the program and a picture of what it draws.

#include <QWidget>

class QLabel;

namespace vantrel::app {

class PictureBox;

class HelpPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kImageWidth = 756;
    static constexpr int kImageHeight = 354;

    explicit HelpPage(QWidget* parent = nullptr);

    QLabel* StaticText1() const { return staticText1_; }
    PictureBox* Image1() const { return image1_; }

    // The one line of the page.
    static QString HelpLine();

private:
    QLabel* staticText1_;
    PictureBox* image1_;
};

}  // namespace vantrel::app
