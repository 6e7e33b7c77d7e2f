#pragma once
// Layout of the "Options" page: title, typical parameters, plot mode, fonts
// with the plot scale, the curve colours and the chart's options.

#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantrel::app {

class UpDown;

class OptionsPage : public QWidget {
    Q_OBJECT
public:
    explicit OptionsPage(QWidget* parent = nullptr);

    QLineEdit* EditTitle() const { return editTitle_; }
    // Typical parameters, each edit beside its own caption ("Acceleration"
    // beside EditgenericAcceleration).
    QLineEdit* EditgenericAcceleration() const { return editGenericAcceleration_; }
    QLineEdit* EditGenericDeceleration() const { return editGenericDeceleration_; }
    QLineEdit* EditInitChainage() const { return editInitChainage_; }
    QLineEdit* EditGenericVisibility() const { return editGenericVisibility_; }
    QLineEdit* EditGenericReactionTime() const { return editGenericReactionTime_; }
    QLineEdit* EditGeneralStep() const { return editGeneralStep_; }
    QPushButton* ButtonUpdateParameter() const { return buttonUpdateParameter_; }
    QCheckBox* CheckBoxCompressed() const { return checkBoxCompressed_; }
    // The chart: "Fit the view to a new route", "Grid", "Speed limit", and
    // "Speed shown in:" "m/s" or "km/h" (one of the two is checked).
    QCheckBox* CheckBoxFitNewRoute() const { return checkBoxFitNewRoute_; }
    QCheckBox* CheckBoxGrid() const { return checkBoxGrid_; }
    QCheckBox* CheckBoxLimit() const { return checkBoxLimit_; }
    QRadioButton* RadioButtonSpeedMs() const { return radioButtonSpeedMs_; }
    QRadioButton* RadioButtonSpeedKmh() const { return radioButtonSpeedKmh_; }
    // "Chart layout:": "Two panels" or "One view at one scale".
    QRadioButton* RadioButtonTwoPanels() const { return radioButtonTwoPanels_; }
    QRadioButton* RadioButtonOneView() const { return radioButtonOneView_; }
    // "Curve by regime": a dynamics run's curve in the colours of powering,
    // holding and braking.
    QCheckBox* CheckBoxRegimeColours() const { return checkBoxRegimeColours_; }
    QPushButton* ButtonChangeFont() const { return buttonChangeFont_; }
    QLabel* LabelFont() const { return labelFont_; }
    QPushButton* ButtonChangeFontTitle() const { return buttonChangeFontTitle_; }
    QLabel* LabelFontTitle() const { return labelFontTitle_; }
    QLineEdit* EditScale() const { return editScale_; }
    UpDown* UpDown1() const { return upDown1_; }
    // EditColCTS0..2 (time/speed curve) and EditColCSS0..2 (space/speed curve).
    QLineEdit* EditColCTS(int i) const { return editColCTS_[static_cast<std::size_t>(i)]; }
    QLineEdit* EditColCSS(int i) const { return editColCSS_[static_cast<std::size_t>(i)]; }
    QPushButton* ButtonUpdateColors() const { return buttonUpdateColors_; }

private:
    QWidget* BuildTitleBox();
    QWidget* BuildTypicalBox();
    QWidget* BuildPlotModeBox();
    QWidget* BuildFontBox();
    QWidget* BuildColorsBox();
    QWidget* BuildChartBox();

    QLineEdit* editTitle_ = nullptr;
    QLineEdit* editGenericAcceleration_ = nullptr;
    QLineEdit* editGenericDeceleration_ = nullptr;
    QLineEdit* editInitChainage_ = nullptr;
    QLineEdit* editGenericVisibility_ = nullptr;
    QLineEdit* editGenericReactionTime_ = nullptr;
    QLineEdit* editGeneralStep_ = nullptr;
    QPushButton* buttonUpdateParameter_ = nullptr;
    QCheckBox* checkBoxCompressed_ = nullptr;
    QCheckBox* checkBoxFitNewRoute_ = nullptr;
    QCheckBox* checkBoxGrid_ = nullptr;
    QCheckBox* checkBoxLimit_ = nullptr;
    QRadioButton* radioButtonSpeedMs_ = nullptr;
    QRadioButton* radioButtonSpeedKmh_ = nullptr;
    QRadioButton* radioButtonTwoPanels_ = nullptr;
    QRadioButton* radioButtonOneView_ = nullptr;
    QCheckBox* checkBoxRegimeColours_ = nullptr;
    QPushButton* buttonChangeFont_ = nullptr;
    QLabel* labelFont_ = nullptr;
    QPushButton* buttonChangeFontTitle_ = nullptr;
    QLabel* labelFontTitle_ = nullptr;
    QLineEdit* editScale_ = nullptr;
    UpDown* upDown1_ = nullptr;
    std::array<QLineEdit*, 3> editColCTS_{};
    std::array<QLineEdit*, 3> editColCSS_{};
    QPushButton* buttonUpdateColors_ = nullptr;
};

}  // namespace vantrel::app
