/*
 * Builds the widgets of the plot page and keeps pointers to the ones that are filled, clicked or
 * hidden later; no signal is connected here. The constructor stacks a fixed top bar above a
 * vertical splitter, whose upper pane holds the viewer with a one-line row under it and whose
 * lower pane holds the group boxes of readouts. Each box comes from ReadoutBox, which files its
 * value labels in readouts_ by field, so a value can be shown without knowing where its label
 * sits. ShowSpeedHint and ShowHovered alter widgets that already exist, and the first needs the
 * top bar to have been built.
 */
#include "app/pages/GraphicPage.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>

#include "app/widgets/GLSceneViewer.h"
#include "app/widgets/LayoutHelpers.h"
#include "app/widgets/Pictures.h"
#include "app/widgets/QtText.h"
#include "numtext/NumberText.h"

namespace vantrel::app {

namespace {

const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kNavy(0, 0, 128);
// The colour of an active window border: a light grey.
const QColor kActiveBorder(180, 180, 180);
// A clickable readout under the pointer.
const QColor kHoverBrown(153, 68, 0);

// The size is in points, so the text scales with the screen's resolution. Qt substitutes another
// font when the family is not installed, so the layout must not count on exact glyph widths.
QFont PanelFont(const char* family) {
    QFont font{QLatin1String(family)};
    font.setPointSize(8);
    return font;
}

}  // namespace

// A caption label and its value label, which shows `field`; the caption's
// slot, when given, receives the caption label.
struct GraphicPage::ReadoutPair {
    // Despite their names, `caption` and `value` are the widget names handed to MakeLabel; the
    // visible text is `captionText`. The strings are kept as bare pointers, so they must outlive
    // the ReadoutBox call, as literals do.
    const char* caption;
    const char* captionText;
    const char* value;
    interaction::ReadoutField field;
    // Null for pairs whose caption nobody needs afterwards. Otherwise it must point to storage
    // that outlives the call, since ReadoutBox writes the new label through it.
    QLabel** captionSlot = nullptr;
};

// A group box with one column of "caption value" pairs per list; the value
// labels go to their readouts' places.
QGroupBox* GraphicPage::ReadoutBox(QWidget* parent, const char* name, const QString& caption,
                                   std::initializer_list<std::initializer_list<ReadoutPair>> columns,
                                   const QColor* valueColour, const QFont* valueFont) {
    // Both style pointers may be null, which leaves the value labels with the colour and font they
    // inherit. They are read during the call and not stored, so the address of a local font will
    // do.
    QGroupBox* box = MakeGroupBox(parent, name, caption);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 0, 4, 2);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(0);
    // Counts grid columns, two per list: captions in the first, values in the second. In the
    // "Parameters" box the first list uses columns 0 and 1 and the second uses 2 and 3, so
    // "Vinit", second in its list, has its caption at row 1, column 2 and its value at row 1,
    // column 3.
    int column = 0;
    for (const auto& list : columns) {
        int row = 0;
        for (const ReadoutPair& pair : list) {
            QLabel* captionLabel = MakeLabel(box, pair.caption, QString::fromLatin1(pair.captionText));
            QLabel* valueLabel = MakeLabel(box, pair.value, QString());
            // Values start out empty; the minimum width reserves their space, so the boxes do not
            // begin collapsed and then jump when the first numbers arrive.
            valueLabel->setMinimumWidth(52);
            if (valueColour != nullptr) SetTextColor(valueLabel, *valueColour);
            if (valueFont != nullptr) valueLabel->setFont(*valueFont);
            if (pair.captionSlot != nullptr) *pair.captionSlot = captionLabel;
            // The field's numeric value is the index, so it must lie within readouts_. If two
            // pairs named the same field, the later label would replace the earlier one here and
            // the earlier one would stay blank.
            readouts_[static_cast<std::size_t>(pair.field)] = valueLabel;
            grid->addWidget(captionLabel, row, column);
            grid->addWidget(valueLabel, row, column + 1);
            ++row;
        }
        column += 2;
    }
    // The longest lists have six pairs, in rows 0 to 5, so row 6 is empty and takes the spare
    // height, which keeps the pairs packed at the top. A list of seven or more would run into the
    // stretched row; this number has to grow with it.
    grid->setRowStretch(6, 1);
    return box;
}

GraphicPage::GraphicPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildTopBar());

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setHandleWidth(kSplitterWidth);
    // Dragging the divider stops at a pane's minimum size instead of hiding the pane altogether.
    splitter->setChildrenCollapsible(false);

    QFrame* panel2 = MakePanel(splitter, "Panel2");
    auto* panel2Layout = new QVBoxLayout(panel2);
    panel2Layout->setContentsMargins(0, 0, 0, 0);
    panel2Layout->setSpacing(0);
    viewer_ = new GLSceneViewer(panel2);
    viewer_->setObjectName(QStringLiteral("GLSceneViewer"));
    // A plain widget takes no keyboard focus by default, and the viewer reports keys just while it
    // has the focus. With this policy a click on the plot gives it the keys, while Tab still
    // passes it by.
    viewer_->setFocusPolicy(Qt::ClickFocus);
    panel2Layout->addWidget(viewer_, 1);
    panel2Layout->addWidget(BuildReferenceRow(panel2));
    BuildViewerMenu();

    // The panel is created without a parent; the splitter adopts it in addWidget below and deletes
    // it from then on.
    QFrame* panel1 = BuildBottomPanel();
    // The order of these two calls fixes the indexes used below: 0 is the plot, 1 the readouts.
    // With the stretch factors, extra window height goes to the plot and the readouts keep theirs.
    splitter->addWidget(panel2);
    splitter->addWidget(panel1);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    // The splitter shares out its real height in the proportion of these numbers, so 400 is a
    // starting weight for the plot and not a height it is bound to.
    splitter->setSizes({400, kBottomPanelHeight});
    layout->addWidget(splitter, 1);
}

void GraphicPage::BuildViewerMenu() {
    viewerMenu_ = new QMenu(this);
    viewerMenu_->setObjectName(QStringLiteral("ViewerContextMenu"));
    const auto addAction = [this](const char* name, const QString& caption) {
        // The menu is the action's parent and so deletes it, but being a child does not make it an
        // entry; the addAction call below does that.
        auto* action = new QAction(caption, viewerMenu_);
        action->setObjectName(QLatin1String(name));
        viewerMenu_->addAction(action);
        return action;
    };
    // The view as a picture (as "Snapshot" takes it), then the exports.
    actionCopyPicture_ = addAction("ActionCopyPicture", QStringLiteral("Copy picture"));
    actionExportPng_ = addAction("ActionExportPng", QStringLiteral("Export PNG…"));
    actionExportSvg_ = addAction("ActionExportSvg", QStringLiteral("Export SVG…"));
    actionExportDxf_ = addAction("ActionExportDxf", QStringLiteral("Export DXF…"));
    // The reference entries join the menu while it is open, those that apply.
    const auto makeAction = [this](const char* name, const QString& caption) {
        // Owned by the menu but deliberately not added to it, so these two stay invisible until
        // they are inserted. They exist from the start, so their pointers can be connected at any
        // time.
        auto* action = new QAction(caption, viewerMenu_);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    actionKeepReference_ = makeAction("ActionKeepReference", QStringLiteral("Keep as reference"));
    actionClearReference_ = makeAction("ActionClearReference", QStringLiteral("Clear reference"));
}

QFrame* GraphicPage::BuildReferenceRow(QWidget* parent) {
    QFrame* row = MakePanel(parent, "PanelUnderPlot");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(4);
    // The cursor readout first, one line high even while empty.
    cursorReadout_ = MakeLabel(row, "CursorReadout", QString());
    cursorReadout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // An empty label would otherwise be lower than one with text, and the plot above would change
    // height whenever the readout came or went. The two extra pixels are a margin around the line.
    cursorReadout_->setMinimumHeight(cursorReadout_->fontMetrics().height() + 2);
    // Measured on a sample about as wide as the readout gets, so that changing digits do not push
    // the widgets to its right back and forth. The measure is taken once, with the font the label
    // has now.
    cursorReadout_->setMinimumWidth(cursorReadout_->fontMetrics().horizontalAdvance(
        QStringLiteral("t = 00000.00 s   s = 0000000.0 m   v = 000.00 m/s (000.0 km/h)")));
    layout->addWidget(cursorReadout_);
    layout->addSpacing(8);
    sectionDynamics_ = MakeLabel(row, "LabelSectionDynamics", QString());
    sectionDynamics_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sectionDynamics_->hide();
    layout->addWidget(sectionDynamics_);
    labelOutsideRun_ = MakeLabel(row, "LabelOutsideRun", QString());
    SetTextColor(labelOutsideRun_, kMaroon);
    // A long line is cut rather than widen the window.
    labelOutsideRun_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The only stretched item of the row: it takes whatever width is left and so keeps the two
    // buttons at the right edge, even while its text is empty.
    layout->addWidget(labelOutsideRun_, 1);
    buttonKeepReference_ = MakeButton(row, "ButtonKeepReference", QStringLiteral("Keep as reference"),
                                      QStringLiteral("Keep this run's curves in grey under those of the next runs"));
    buttonClearReference_ = MakeButton(row, "ButtonClearReference", QStringLiteral("Clear reference"),
                                       QStringLiteral("Remove the kept curves and the comparison"));
    layout->addWidget(buttonKeepReference_);
    layout->addWidget(buttonClearReference_);
    return row;
}

// `speed` is in m/s whatever `unit` says; the unit just decides whether km/h is mentioned as well.
// A speed of 25 with km/h shown ends the hint in ": 25.00 m/s, 90.0 km/h", with `separator` as the
// decimal mark. Without a speed the hint only explains the field.
void GraphicPage::ShowSpeedHint(SpeedUnit unit, std::optional<long double> speed, char separator) {
    QString hint = QStringLiteral("Speed of the train at that point (m/s)");
    // The field is narrow: its value whole, and in km/h too while the plot shows km/h.
    if (speed) {
        hint += QStringLiteral(": ") + ToQ(numtext::FormatFixed(*speed, 2, separator)) + QStringLiteral(" m/s");
        if (unit == SpeedUnit::KilometresPerHour)
            hint += QStringLiteral(", ") + ToQ(numtext::FormatFixed(SpeedIn(unit, *speed), 1, separator)) +
                    QStringLiteral(" km/h");
    } else if (unit == SpeedUnit::KilometresPerHour) {
        hint = QStringLiteral("Speed of the train at that point (m/s; × 3.6 for km/h)");
    }
    // Callers may repeat the call freely: an unchanged hint does not touch the widget.
    if (staticTextVelocita_->toolTip() != hint) staticTextVelocita_->setToolTip(hint);
}

void GraphicPage::ShowHovered(QLabel* label, bool hovered) {
    // Leaving sets black and does not restore an earlier colour, so this suits labels that are
    // normally black, like the "Time" and "Distance" values, and not the maroon or green ones.
    SetTextColor(label, hovered ? kHoverBrown : QColor(Qt::black));
}

QFrame* GraphicPage::BuildTopBar() {
    QFrame* bar = MakePanel(this, "Panel4");
    bar->setFixedHeight(kTopBarHeight);
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(4, 1, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    // The next free grid column. Row 0 holds captions and row 1 the controls, so `col` moves on
    // only when the row 1 widget is placed; advancing it at the caption would put the edit one
    // column to the right of its text.
    int col = 0;

    // Caption labels above their edits.
    grid->addWidget(MakeLabel(bar, "Label25", QStringLiteral("Distance")), 0, col);
    // The hints of the two edits, then what they hold and its unit.
    editSpazio_ = MakeEdit(bar, "EditSpazio", {},
                           QStringLiteral("Insert distance and press ENTER \nDistance along the route from its "
                                          "start, without the initial chainage (m)"));
    editSpazio_->setFixedWidth(90);
    grid->addWidget(editSpazio_, 1, col++);
    grid->addWidget(MakeLabel(bar, "Label26", QStringLiteral("Time")), 0, col);
    editTempo_ = MakeEdit(bar, "EditTempo", {},
                          QStringLiteral("Insert time and press ENTER\nTime since the start of the run (s)"));
    editTempo_->setFixedWidth(90);
    grid->addWidget(editTempo_, 1, col++);
    grid->addWidget(MakeLabel(bar, "Label24", QStringLiteral("Speed")), 0, col);
    staticTextVelocita_ = MakeLabel(bar, "StaticTextVelocita", QString());
    staticTextVelocita_->setFixedSize(70, 21);
    staticTextVelocita_->setFrameShape(QFrame::Panel);
    staticTextVelocita_->setFrameShadow(QFrame::Sunken);
    // A label does not paint its background by itself; without this the grey set in the palette
    // below would not show.
    staticTextVelocita_->setAutoFillBackground(true);
    {
        QPalette palette = staticTextVelocita_->palette();
        palette.setColor(QPalette::Window, kActiveBorder);
        palette.setColor(QPalette::WindowText, kNavy);
        staticTextVelocita_->setPalette(palette);
    }
    grid->addWidget(staticTextVelocita_, 1, col++);
    // Must come after staticTextVelocita_ is created, because the function uses it unchecked. With
    // no speed given, the separator has no effect.
    ShowSpeedHint(SpeedUnit::MetresPerSecond, std::nullopt, '.');

    // Captures `col` by reference, so each call takes the next column and the order of the calls
    // is the order on screen.
    auto addButton = [&](const char* name, const QString& caption) {
        QPushButton* button = MakeButton(bar, name, caption);
        grid->addWidget(button, 1, col++);
        return button;
    };
    buttonShow_ = addButton("ButtonShow", QStringLiteral("Show"));
    buttonMark_ = addButton("ButtonMark", QStringLiteral("Mark"));
    buttonBreak_ = addButton("ButtonBreak", QStringLiteral("Break"));
    buttonDeleteMarker_ = addButton("ButtonDeleteMarker", QStringLiteral("Delete marker"));
    SetTextColor(buttonDeleteMarker_, kMaroon);
    buttonDeleteMarker_->setVisible(false);
    // Its place stays free while it is hidden: the buttons after it do not
    // move when a marker is picked.
    QSizePolicy keepPlace = buttonDeleteMarker_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    buttonDeleteMarker_->setSizePolicy(keepPlace);

    // "Zoom" above the two zoom buttons.
    buttonPiuZoom_ = MakeButton(bar, "ButtonPiuZoom", QStringLiteral("+"));
    buttonMenoZoom_ = MakeButton(bar, "ButtonMenoZoom", QStringLiteral("-"));
    buttonPiuZoom_->setFixedWidth(26);
    buttonMenoZoom_->setFixedWidth(26);
    QLabel* zoom = MakeLabel(bar, "Label19", QStringLiteral("Zoom"));
    zoom->setAlignment(Qt::AlignHCenter);
    // Spans the columns of both buttons, so it has to be placed before `col` moves past them: with
    // "+" in column 7 and "-" in column 8, the caption covers 7 and 8.
    grid->addWidget(zoom, 0, col, 1, 2);
    grid->addWidget(buttonPiuZoom_, 1, col++);
    grid->addWidget(buttonMenoZoom_, 1, col++);
    buttonFit_ = addButton("ButtonFit", QStringLiteral("Fit"));
    buttonFit_->setToolTip(QStringLiteral("Show the whole plot (Home)"));

    speedButtonsnapshot_ = new QToolButton(bar);
    speedButtonsnapshot_->setObjectName(QStringLiteral("SpeedButtonsnapshot"));
    speedButtonsnapshot_->setText(QStringLiteral("Snapshot"));
    speedButtonsnapshot_->setIcon(QIcon(DrawSnapshotGlyph(16)));
    speedButtonsnapshot_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    speedButtonsnapshot_->setAutoRaise(true);
    // Having no caption, the button spans both rows and is centred between them.
    grid->addWidget(speedButtonsnapshot_, 0, col++, 2, 1, Qt::AlignVCenter);

    buttonLoadExt_ = addButton("ButtonLoadExt", QStringLiteral("Load"));
    // `col` is now one past the last button; this empty column soaks up the spare width and keeps
    // the controls together at the left.
    grid->setColumnStretch(col, 1);
    return bar;
}

QFrame* GraphicPage::BuildBottomPanel() {
    QFrame* panel = MakePanel(nullptr, "Panel1");
    // An explicit minimum takes precedence over the one the layout would ask for, so the user can
    // drag the divider down to 40 pixels and give the plot the room, at the price of cut-off
    // readouts.
    panel->setMinimumHeight(40);
    panel->resize(panel->width(), kBottomPanelHeight);
    panel->setFont(PanelFont("Bitstream Vera Serif"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 0, 2, 2);
    row->setSpacing(4);

    row->addWidget(ReadoutBox(panel, "GroupBox5", QStringLiteral("Parameters"),
                              {{{"Label1", "Name", "LabelName", F::Name},
                                {"Label5", "Acceleration", "LabelAcceleration", F::Acceleration},
                                {"Label6", "Deceleration", "LabelDeceleration", F::Deceleration},
                                {"Label33", "Init stop time", "LabelInitStoptime", F::InitStopTime},
                                {"Label34", "End stop time", "LabelEndStopTime", F::EndStopTime},
                                {"Label46", "Reaction time", "LabelReactiontime", F::ReactionTime}},
                               {{"Label35", "Length", "LabelLength", F::Length},
                                {"Label2", "Vinit", "LabelVinit", F::Vinit},
                                {"Label3", "Vlimit", "LabelVlimit", F::Vlimit},
                                {"Label14", "Vmax", "LabelVmax", F::Vmax},
                                {"Label4", "Vexit", "LabelVexit", F::Vexit},
                                {"Label47", "Visibility", "LabelVisibility", F::Visibility}}},
                              &kMaroon, nullptr));
    // The clickable pairs, in the order of interaction::kValueLabels.
    const auto clickable = [this](std::size_t i, const char* captionName, const char* valueName) {
        // One index ties three things together: the caption text and the field come from
        // kValueLabels[i], and the caption label ends up in valueCaptions_[i]. "LabelAS0" with
        // index 6 thus uses entry 6 of both. The "Time" box takes 0 to 5 and "Distance" goes on
        // with 6 to 9; reordering the table without these calls would put captions and values
        // under the wrong widget names.
        const interaction::ValueLabel& label = interaction::kValueLabels[i];
        return ReadoutPair{captionName, label.Caption, valueName, label.Field, &valueCaptions_[i]};
    };
    const QFont timeValues = PanelFont("Bitstream Vera Sans");
    row->addWidget(ReadoutBox(panel, "GroupBox3", QStringLiteral("Time"),
                              {{clickable(0, "Label31", "LabelTi"), clickable(1, "Label15", "LabelT0"),
                                clickable(2, "Label16", "LabelT1"), clickable(3, "Label17", "LabelT2"),
                                clickable(4, "Label18", "LabelT3"), clickable(5, "Label32", "LabelTf")}},
                              nullptr, &timeValues));
    row->addWidget(ReadoutBox(panel, "GroupBox6", QStringLiteral("Distance"),
                              {{clickable(6, "Label37", "LabelAS0"), clickable(7, "Label38", "LabelAS1"),
                                clickable(8, "Label39", "LabelAS2"), clickable(9, "Label40", "LabelAS3")}},
                              nullptr, nullptr));
    row->addWidget(ReadoutBox(panel, "GroupBox4", QStringLiteral("Relative distance"),
                              {{{"Label20", "S0=", "LabelS0", F::S0},
                                {"Label21", "S1=", "LabelS1", F::S1},
                                {"Label22", "S2=", "LabelS2", F::S2},
                                {"Label23", "S3=", "LabelS3", F::S3}}},
                              nullptr, nullptr));
    row->addWidget(ReadoutBox(panel, "GroupBox7", QStringLiteral("Incremental"),
                              {{{"Label49", "DS1=", "Labelds1", F::Ds1},
                                {"Label50", "DS2=", "Labelds2", F::Ds2},
                                {"Label51", "DS3=", "Labelds3", F::Ds3},
                                {"Label48", "Ts1=", "LabelTs1", F::Ts1},
                                {"Label52", "Ts2=", "LabelTs2", F::Ts2},
                                {"Label53", "Ts3=", "LabelTs3", F::Ts3}}},
                              &kGreen, nullptr));
    // Takes the width to the right of the last box, so the boxes stay at the left instead of
    // spreading out.
    row->addStretch(1);
    return panel;
}

}  // namespace vantrel::app
