#pragma once
// Layout of the "Graphic" page: the query bar, the plot viewer with its
// context menu, the row under the plot (the line that says a query point is
// outside the run, "Keep as reference" and "Clear reference"), and the
// section readouts.  What the page does is in
// GraphicPresenter.

#include <QWidget>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>

#include "common/Units.h"
#include "interaction/Readouts.h"
#include "interaction/ValueLabels.h"

class QAction;
class QColor;
class QFont;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace vantrel::app {

class GLSceneViewer;

class GraphicPage : public QWidget {
    Q_OBJECT
    using F = interaction::ReadoutField;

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
    // The speed field's tooltip: its meaning and unit (m/s, as the query
    // fields always are) and `speed`, the field's value (none when empty),
    // with 2 decimals; with km/h the unit of the plot, also in km/h.
    void ShowSpeedHint(SpeedUnit unit, std::optional<long double> speed, char separator);

    // The plot viewer (object name "GLSceneViewer").
    GLSceneViewer* Viewer() const { return viewer_; }
    // The values under the pointer: "t = … s   s = … m   v = …", empty while
    // the pointer is off the curves.
    QLabel* CursorReadout() const { return cursorReadout_; }
    // The picked section's dynamics values (gradient, regime times, energy)
    // after a run of the dynamics mode; empty otherwise.
    QLabel* SectionDynamics() const { return sectionDynamics_; }

    // The readouts below the plot, by the value they show.
    QLabel* Readout(interaction::ReadoutField field) const { return readouts_[static_cast<std::size_t>(field)]; }
    // The clickable values of "Time" and "Distance" and their captions, in
    // the order of interaction::kValueLabels.
    QLabel* ValueCaption(std::size_t i) const { return valueCaptions_[i]; }
    QLabel* ValueLabel(std::size_t i) const { return Readout(interaction::kValueLabels[i].Field); }
    // A clickable label under the pointer shows in brown, RGB (153, 68, 0);
    // black otherwise.
    static void ShowHovered(QLabel* label, bool hovered);

    // The viewer's context menu: "Copy picture", "Export PNG…", "Export
    // SVG…" and "Export DXF…"; while it is open also "Keep as reference" and
    // "Clear reference", each when it applies (the presenter adds them).
    QMenu* ViewerMenu() const { return viewerMenu_; }
    QAction* ActionCopyPicture() const { return actionCopyPicture_; }
    QAction* ActionExportPng() const { return actionExportPng_; }
    QAction* ActionExportSvg() const { return actionExportSvg_; }
    QAction* ActionExportDxf() const { return actionExportDxf_; }
    QAction* ActionKeepReference() const { return actionKeepReference_; }
    QAction* ActionClearReference() const { return actionClearReference_; }

    // The row under the plot: the line that says why a query found no point
    // ("5,000 s is after the end of the run (1,032.4 s)"), empty otherwise,
    // and the buttons that keep the current run's curves as a reference in
    // grey and let them go.
    QLabel* LabelOutsideRun() const { return labelOutsideRun_; }
    QPushButton* ButtonKeepReference() const { return buttonKeepReference_; }
    QPushButton* ButtonClearReference() const { return buttonClearReference_; }

    // "Parameters".
    QLabel* LabelName() const { return Readout(F::Name); }
    QLabel* LabelAcceleration() const { return Readout(F::Acceleration); }
    QLabel* LabelDeceleration() const { return Readout(F::Deceleration); }
    QLabel* LabelInitStoptime() const { return Readout(F::InitStopTime); }
    QLabel* LabelEndStopTime() const { return Readout(F::EndStopTime); }
    QLabel* LabelReactiontime() const { return Readout(F::ReactionTime); }
    QLabel* LabelLength() const { return Readout(F::Length); }
    QLabel* LabelVinit() const { return Readout(F::Vinit); }
    QLabel* LabelVlimit() const { return Readout(F::Vlimit); }
    QLabel* LabelVmax() const { return Readout(F::Vmax); }
    QLabel* LabelVexit() const { return Readout(F::Vexit); }
    QLabel* LabelVisibility() const { return Readout(F::Visibility); }

    // "Time": clickable captions and values.
    QLabel* Label31() const { return valueCaptions_[0]; }
    QLabel* Label15() const { return valueCaptions_[1]; }
    QLabel* Label16() const { return valueCaptions_[2]; }
    QLabel* Label17() const { return valueCaptions_[3]; }
    QLabel* Label18() const { return valueCaptions_[4]; }
    QLabel* Label32() const { return valueCaptions_[5]; }
    QLabel* LabelTi() const { return Readout(F::Ti); }
    QLabel* LabelT0() const { return Readout(F::T0); }
    QLabel* LabelT1() const { return Readout(F::T1); }
    QLabel* LabelT2() const { return Readout(F::T2); }
    QLabel* LabelT3() const { return Readout(F::T3); }
    QLabel* LabelTf() const { return Readout(F::Tf); }

    // "Distance": clickable captions and values.
    QLabel* Label37() const { return valueCaptions_[6]; }
    QLabel* Label38() const { return valueCaptions_[7]; }
    QLabel* Label39() const { return valueCaptions_[8]; }
    QLabel* Label40() const { return valueCaptions_[9]; }
    QLabel* LabelAS0() const { return Readout(F::ChainageS0); }
    QLabel* LabelAS1() const { return Readout(F::ChainageS1); }
    QLabel* LabelAS2() const { return Readout(F::ChainageS2); }
    QLabel* LabelAS3() const { return Readout(F::ChainageS3); }

    // "Relative distance".
    QLabel* LabelS0() const { return Readout(F::S0); }
    QLabel* LabelS1() const { return Readout(F::S1); }
    QLabel* LabelS2() const { return Readout(F::S2); }
    QLabel* LabelS3() const { return Readout(F::S3); }

    // "Incremental".
    QLabel* Labelds1() const { return Readout(F::Ds1); }
    QLabel* Labelds2() const { return Readout(F::Ds2); }
    QLabel* Labelds3() const { return Readout(F::Ds3); }
    QLabel* LabelTs1() const { return Readout(F::Ts1); }
    QLabel* LabelTs2() const { return Readout(F::Ts2); }
    QLabel* LabelTs3() const { return Readout(F::Ts3); }

private:
    struct ReadoutPair;
    QFrame* BuildTopBar();
    QFrame* BuildBottomPanel();
    QFrame* BuildReferenceRow(QWidget* parent);
    void BuildViewerMenu();
    QGroupBox* ReadoutBox(QWidget* parent, const char* name, const QString& caption,
                          std::initializer_list<std::initializer_list<ReadoutPair>> columns,
                          const QColor* valueColour, const QFont* valueFont);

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
    QLabel* sectionDynamics_ = nullptr;
    QLabel* cursorReadout_ = nullptr;
    QMenu* viewerMenu_ = nullptr;
    QAction* actionCopyPicture_ = nullptr;
    QAction* actionExportPng_ = nullptr;
    QAction* actionExportSvg_ = nullptr;
    QAction* actionExportDxf_ = nullptr;
    QAction* actionKeepReference_ = nullptr;
    QAction* actionClearReference_ = nullptr;
    QLabel* labelOutsideRun_ = nullptr;
    QPushButton* buttonKeepReference_ = nullptr;
    QPushButton* buttonClearReference_ = nullptr;
    std::array<QLabel*, interaction::kReadoutFieldCount> readouts_{};
    std::array<QLabel*, interaction::kValueLabelCount> valueCaptions_{};
};

}  // namespace vantrel::app
