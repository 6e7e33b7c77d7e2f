#pragma once
// Layout of the "Graphic" page: the query bar, the plot viewer and the
// section readouts.  The handlers of these controls come with the plot.

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vantrel::app {

class GLSceneViewer;

class GraphicPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTopBarHeight = 41;
    static constexpr int kBottomPanelHeight = 114;
    static constexpr int kSplitterWidth = 3;

    explicit GraphicPage(QWidget* parent = nullptr);

    // The query bar.
    QLineEdit* EditSpazio() const { return editSpazio_; }
    QLineEdit* EditTempo() const { return editTempo_; }
    QLabel* StaticTextVelocita() const { return staticTextVelocita_; }
    QPushButton* ButtonShow() const { return buttonShow_; }
    QPushButton* ButtonMark() const { return buttonMark_; }
    QPushButton* ButtonBreak() const { return buttonBreak_; }
    QPushButton* ButtonDeleteMarker() const { return buttonDeleteMarker_; }
    QPushButton* ButtonPiuZoom() const { return buttonPiuZoom_; }
    QPushButton* ButtonMenoZoom() const { return buttonMenoZoom_; }
    // Fits the whole plot into the view (the Home key in the viewer too).
    QPushButton* ButtonFit() const { return buttonFit_; }
    QToolButton* SpeedButtonsnapshot() const { return speedButtonsnapshot_; }
    QPushButton* ButtonLoadExt() const { return buttonLoadExt_; }

    // The plot viewer (object name "GLSceneViewer").
    GLSceneViewer* Viewer() const { return viewer_; }

    // "Parameters".
    QLabel* LabelName() const { return labelName_; }
    QLabel* LabelAcceleration() const { return labelAcceleration_; }
    QLabel* LabelDeceleration() const { return labelDeceleration_; }
    QLabel* LabelInitStoptime() const { return labelInitStoptime_; }
    QLabel* LabelEndStopTime() const { return labelEndStopTime_; }
    QLabel* LabelReactiontime() const { return labelReactiontime_; }
    QLabel* LabelLength() const { return labelLength_; }
    QLabel* LabelVinit() const { return labelVinit_; }
    QLabel* LabelVlimit() const { return labelVlimit_; }
    QLabel* LabelVmax() const { return labelVmax_; }
    QLabel* LabelVexit() const { return labelVexit_; }
    QLabel* LabelVisibility() const { return labelVisibility_; }

    // "Time": clickable captions and values.
    QLabel* Label31() const { return label31_; }
    QLabel* Label15() const { return label15_; }
    QLabel* Label16() const { return label16_; }
    QLabel* Label17() const { return label17_; }
    QLabel* Label18() const { return label18_; }
    QLabel* Label32() const { return label32_; }
    QLabel* LabelTi() const { return labelTi_; }
    QLabel* LabelT0() const { return labelT0_; }
    QLabel* LabelT1() const { return labelT1_; }
    QLabel* LabelT2() const { return labelT2_; }
    QLabel* LabelT3() const { return labelT3_; }
    QLabel* LabelTf() const { return labelTf_; }

    // "Distance": clickable captions and values.
    QLabel* Label37() const { return label37_; }
    QLabel* Label38() const { return label38_; }
    QLabel* Label39() const { return label39_; }
    QLabel* Label40() const { return label40_; }
    QLabel* LabelAS0() const { return labelAS0_; }
    QLabel* LabelAS1() const { return labelAS1_; }
    QLabel* LabelAS2() const { return labelAS2_; }
    QLabel* LabelAS3() const { return labelAS3_; }

    // "Relative distance".
    QLabel* LabelS0() const { return labelS0_; }
    QLabel* LabelS1() const { return labelS1_; }
    QLabel* LabelS2() const { return labelS2_; }
    QLabel* LabelS3() const { return labelS3_; }

    // "Incremental".
    QLabel* Labelds1() const { return labelds1_; }
    QLabel* Labelds2() const { return labelds2_; }
    QLabel* Labelds3() const { return labelds3_; }
    QLabel* LabelTs1() const { return labelTs1_; }
    QLabel* LabelTs2() const { return labelTs2_; }
    QLabel* LabelTs3() const { return labelTs3_; }

private:
    QFrame* BuildTopBar();
    QFrame* BuildBottomPanel();

    QLineEdit* editSpazio_ = nullptr;
    QLineEdit* editTempo_ = nullptr;
    QLabel* staticTextVelocita_ = nullptr;
    QPushButton* buttonShow_ = nullptr;
    QPushButton* buttonMark_ = nullptr;
    QPushButton* buttonBreak_ = nullptr;
    QPushButton* buttonDeleteMarker_ = nullptr;
    QPushButton* buttonPiuZoom_ = nullptr;
    QPushButton* buttonMenoZoom_ = nullptr;
    QPushButton* buttonFit_ = nullptr;
    QToolButton* speedButtonsnapshot_ = nullptr;
    QPushButton* buttonLoadExt_ = nullptr;
    GLSceneViewer* viewer_ = nullptr;

    QLabel* labelName_ = nullptr;
    QLabel* labelAcceleration_ = nullptr;
    QLabel* labelDeceleration_ = nullptr;
    QLabel* labelInitStoptime_ = nullptr;
    QLabel* labelEndStopTime_ = nullptr;
    QLabel* labelReactiontime_ = nullptr;
    QLabel* labelLength_ = nullptr;
    QLabel* labelVinit_ = nullptr;
    QLabel* labelVlimit_ = nullptr;
    QLabel* labelVmax_ = nullptr;
    QLabel* labelVexit_ = nullptr;
    QLabel* labelVisibility_ = nullptr;
    QLabel* label31_ = nullptr;
    QLabel* label15_ = nullptr;
    QLabel* label16_ = nullptr;
    QLabel* label17_ = nullptr;
    QLabel* label18_ = nullptr;
    QLabel* label32_ = nullptr;
    QLabel* labelTi_ = nullptr;
    QLabel* labelT0_ = nullptr;
    QLabel* labelT1_ = nullptr;
    QLabel* labelT2_ = nullptr;
    QLabel* labelT3_ = nullptr;
    QLabel* labelTf_ = nullptr;
    QLabel* label37_ = nullptr;
    QLabel* label38_ = nullptr;
    QLabel* label39_ = nullptr;
    QLabel* label40_ = nullptr;
    QLabel* labelAS0_ = nullptr;
    QLabel* labelAS1_ = nullptr;
    QLabel* labelAS2_ = nullptr;
    QLabel* labelAS3_ = nullptr;
    QLabel* labelS0_ = nullptr;
    QLabel* labelS1_ = nullptr;
    QLabel* labelS2_ = nullptr;
    QLabel* labelS3_ = nullptr;
    QLabel* labelds1_ = nullptr;
    QLabel* labelds2_ = nullptr;
    QLabel* labelds3_ = nullptr;
    QLabel* labelTs1_ = nullptr;
    QLabel* labelTs2_ = nullptr;
    QLabel* labelTs3_ = nullptr;
};

}  // namespace vantrel::app
