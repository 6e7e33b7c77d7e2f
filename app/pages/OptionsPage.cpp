/*
 * Builds all controls of the options page and arranges them in two columns of titled group boxes.
 * The constructor runs the six Build functions once; each makes one box, gives the controls their
 * starting texts and check states, and stores in members those that the class's accessors return.
 * Those members are null until their Build function has run. Nothing here reads a value back,
 * checks input or connects a signal, so the texts and states hold only until the user or other
 * code changes them.
 */
#include "app/pages/OptionsPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/widgets/LayoutHelpers.h"
#include "app/widgets/UpDown.h"

namespace vantrel::app {

// Calls each Build function exactly once. A second call would add another box with the same object
// names and leave the members pointing at the newer controls only.
OptionsPage::OptionsPage(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(12);

    // The two column layouts start without a parent. They become the row's, and so the page's, in
    // the addLayout calls below, which also place the widgets added here.
    auto* left = new QVBoxLayout();
    left->setSpacing(6);
    left->addWidget(BuildTitleBox());
    left->addWidget(BuildTypicalBox());
    left->addWidget(BuildPlotModeBox());
    // Takes the spare height, so the boxes stay together at the top; the right column does the
    // same.
    left->addStretch(1);

    auto* right = new QVBoxLayout();
    right->setSpacing(6);
    right->addWidget(BuildFontBox());
    right->addWidget(BuildColorsBox());
    right->addWidget(BuildChartBox());
    right->addStretch(1);

    row->addLayout(left);
    row->addLayout(right);
    // The only stretch in the row: spare width goes to the right of both columns instead of
    // widening them.
    row->addStretch(1);
}

QWidget* OptionsPage::BuildTitleBox() {
    QGroupBox* box = MakeGroupBox(this, "GroupBox8", QStringLiteral("Title"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 2, 6, 6);
    editTitle_ = MakeEdit(box, "EditTitle", QStringLiteral("Title"),
                          QStringLiteral("Title drawn at the top left of the plot"));
    // A minimum, not a fixed width: the edit grows with its column. With the box's side margins of
    // 6 it keeps the left column at least 272 pixels wide.
    editTitle_->setMinimumWidth(260);
    layout->addWidget(editTitle_);
    return box;
}

// One grid row for each parameter, caption in column 0 and edit in column 1, with the button under
// the edits.
QWidget* OptionsPage::BuildTypicalBox() {
    QGroupBox* box = MakeGroupBox(this, "GroupBox1", QStringLiteral("Typical parameters"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 2, 6, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    int r = 0;
    // Captures r by reference and advances it after each row, so the order of the calls below is
    // the order on the page. Returns the edit for the caller to store.
    auto addRow = [&](const char* label, const QString& caption, const char* edit, const QString& text,
                      const QString& hint) {
        QLabel* l = MakeLabel(box, label, caption);
        grid->addWidget(l, r, 0);
        QLineEdit* e = MakeEdit(box, edit, text, hint);
        // Ties the caption to its edit: accessibility tools can read it as the edit's label, and a
        // mnemonic put in the caption would move the focus to the edit.
        l->setBuddy(e);
        e->setFixedWidth(100);
        grid->addWidget(e, r, 1);
        ++r;
        return e;
    };
    // Each caption beside the edit whose value it names: what is typed beside
    // "Acceleration" is the acceleration new rows get.
    editGenericAcceleration_ =
        addRow("Label27", QStringLiteral("Acceleration"), "EditgenericAcceleration", QStringLiteral("-1"),
               QStringLiteral("Acceleration that \"Add\" gives a row whose Acceleration is blank (m/s²)"));
    // The starting text is positive, as the hint asks for; the change of sign it mentions is not
    // made here.
    editGenericDeceleration_ =
        addRow("Label28", QStringLiteral("Deceleration"), "EditGenericDeceleration", QStringLiteral("1"),
               QStringLiteral("Deceleration that \"Add\" gives a row whose Deceleration is blank (m/s²)\n"
                              "typed positive, stored negative"));
    editInitChainage_ = addRow("Label36", QStringLiteral("Initial chainage"), "EditInitChainage",
                               QStringLiteral("0"),
                               QStringLiteral("Chainage of the start of the route (m)\nadded to the distances "
                                              "of the section readouts and the summary (press \"Update\")"));
    // Starts at -1, which by the hint's rule for negative values means that visibility is not
    // used.
    editGenericVisibility_ =
        addRow("Label43", QStringLiteral("Visibility"), "EditGenericVisibility", QStringLiteral("-1"),
               QStringLiteral("Visibility of the signal, 100m normal, negative value for NOT  USED (metres) "));
    editGenericReactionTime_ = addRow("Label44", QStringLiteral("Reaction Time"), "EditGenericReactionTime",
                                      QStringLiteral("0"), QStringLiteral("Reaction time for the driver (seconds)"));
    editGeneralStep_ = addRow("Label54", QStringLiteral("Step"), "EditGeneralStep", QStringLiteral("1"),
                              QStringLiteral("Increment in the Space/Velocity (metres)"));
    buttonUpdateParameter_ = MakeButton(box, "ButtonUpdateParameter", QStringLiteral("Update"));
    // Six calls of addRow have left r at 6, the first free row. A parameter added above moves the
    // button down by itself.
    grid->addWidget(buttonUpdateParameter_, r, 1);
    // Column 2 is empty and takes the spare width, which keeps the captions next to their edits.
    grid->setColumnStretch(2, 1);
    return box;
}

QWidget* OptionsPage::BuildPlotModeBox() {
    QGroupBox* box = MakeGroupBox(this, "GroupBox10", QStringLiteral("Plot mode"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 2, 6, 6);
    checkBoxCompressed_ = new QCheckBox(QStringLiteral("Space/velocity plot compressed"), box);
    checkBoxCompressed_->setObjectName(QStringLiteral("CheckBoxCompressed"));
    checkBoxCompressed_->setChecked(false);
    layout->addWidget(checkBoxCompressed_);

    return box;
}

// Grid rows: 0 and 1 hold the check boxes, 2 the speed unit, 3 the chart layout. Widgets are
// placed by explicit cells, so a new one needs a free cell and not just a later call.
QWidget* OptionsPage::BuildChartBox() {
    QGroupBox* box = MakeGroupBox(this, "GroupBox11", QStringLiteral("Chart"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 2, 6, 6);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(3);
    // Makes a check box that starts checked, so each option made through it is on at first, unlike
    // the compressed plot option, which starts off.
    const auto check = [&](const char* name, const QString& caption, const QString& hint) {
        auto* c = new QCheckBox(caption, box);
        c->setObjectName(QLatin1String(name));
        c->setChecked(true);
        c->setToolTip(hint);
        return c;
    };
    checkBoxFitNewRoute_ = check("CheckBoxFitNewRoute", QStringLiteral("Fit the view to a new route"),
                                 QStringLiteral("After \"Start\", show the whole run when the route is new: the first "
                                                "run, the first after \"Load inputs\", or a run more than 10% longer "
                                                "or shorter than the one shown"));
    checkBoxGrid_ = check("CheckBoxGrid", QStringLiteral("Grid"), QStringLiteral("Light lines at the axis values"));
    checkBoxLimit_ = check("CheckBoxLimit", QStringLiteral("Speed limit"),
                           QStringLiteral("Each section's speed limit on the speed/distance diagram"));
    grid->addWidget(checkBoxFitNewRoute_, 0, 0, 1, 2);
    grid->addWidget(checkBoxGrid_, 1, 0);
    grid->addWidget(checkBoxLimit_, 1, 1, 1, 2);
    grid->addWidget(MakeLabel(box, "LabelSpeedUnit", QStringLiteral("Speed shown in:")), 2, 0);
    radioButtonSpeedMs_ = new QRadioButton(QStringLiteral("m/s"), box);
    radioButtonSpeedMs_->setObjectName(QStringLiteral("RadioButtonSpeedMs"));
    radioButtonSpeedKmh_ = new QRadioButton(QStringLiteral("km/h"), box);
    radioButtonSpeedKmh_->setObjectName(QStringLiteral("RadioButtonSpeedKmh"));
    // Radio buttons with the same parent exclude each other by default, so without groups the four
    // in this box would be one set, and choosing "Two panels" would clear "m/s". The two groups
    // keep the choices apart.
    auto* units = new QButtonGroup(box);
    units->addButton(radioButtonSpeedMs_);
    units->addButton(radioButtonSpeedKmh_);
    // One button of the group is checked from the start; an exclusive group then keeps exactly one
    // checked, since a click cannot clear the checked one.
    radioButtonSpeedMs_->setChecked(true);
    grid->addWidget(radioButtonSpeedMs_, 2, 1);
    grid->addWidget(radioButtonSpeedKmh_, 2, 2);
    grid->addWidget(MakeLabel(box, "LabelChartLayout", QStringLiteral("Chart layout:")), 3, 0);
    radioButtonTwoPanels_ = new QRadioButton(QStringLiteral("Two panels"), box);
    radioButtonTwoPanels_->setObjectName(QStringLiteral("RadioButtonTwoPanels"));
    radioButtonTwoPanels_->setToolTip(
        QStringLiteral("The speed/distance diagram above the speed/time one, each as wide as the view"));
    radioButtonOneView_ = new QRadioButton(QStringLiteral("One view at one scale"), box);
    radioButtonOneView_->setObjectName(QStringLiteral("RadioButtonOneView"));
    radioButtonOneView_->setToolTip(QStringLiteral("Both diagrams in one view at one scale"));
    auto* layouts = new QButtonGroup(box);
    layouts->addButton(radioButtonTwoPanels_);
    layouts->addButton(radioButtonOneView_);
    radioButtonTwoPanels_->setChecked(true);
    grid->addWidget(radioButtonTwoPanels_, 3, 1);
    grid->addWidget(radioButtonOneView_, 3, 2);
    // Shown in row 0 but created last. Qt's default tab order follows creation, so Tab reaches it
    // after the radio buttons.
    checkBoxRegimeColours_ =
        check("CheckBoxRegimeColours", QStringLiteral("Curve by regime"),
              QStringLiteral("A run with a train: the curve orange where it powers, blue where it holds its speed "
                             "and purple where it brakes"));
    grid->addWidget(checkBoxRegimeColours_, 0, 2, 1, 2);
    grid->setColumnStretch(3, 1);
    return box;
}

QWidget* OptionsPage::BuildFontBox() {
    QGroupBox* box = MakeGroupBox(this, "GroupBox2", QStringLiteral("Font"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 2, 6, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    buttonChangeFont_ = MakeButton(box, "ButtonChangeFont", QStringLiteral("Select font"));
    grid->addWidget(buttonChangeFont_, 0, 0);
    labelFont_ = MakeLabel(box, "LabelFont", QStringLiteral("Font"));
    // Spans three columns, so that a long font description does not widen the button's column
    // alone; the title font's label does the same.
    grid->addWidget(labelFont_, 1, 0, 1, 3);

    grid->addWidget(MakeLabel(box, "Label45", QStringLiteral("Scale")), 0, 1, Qt::AlignRight);
    // The edit and its arrows get a layout of their own without spacing, so they look like one
    // control within a single grid cell.
    auto* scale = new QHBoxLayout();
    scale->setSpacing(0);
    editScale_ = MakeEdit(box, "EditScale", QStringLiteral("1"),
                          QStringLiteral("Plot scale, 1 to 100: the size of the plot's texts, ticks and arrowheads"));
    editScale_->setFixedWidth(48);
    upDown1_ = new UpDown(box);
    upDown1_->setObjectName(QStringLiteral("UpDown1"));
    // The same 1 to 100 that the edit's hint states; change both together.
    upDown1_->SetRange(1, 100);
    // Needs editScale_ to exist already, so the edit is made before the arrows.
    upDown1_->SetAssociate(editScale_);
    scale->addWidget(editScale_);
    scale->addWidget(upDown1_);
    grid->addLayout(scale, 0, 2);

    buttonChangeFontTitle_ = MakeButton(box, "ButtonChangeFontTitle", QStringLiteral("Select font title"));
    grid->addWidget(buttonChangeFontTitle_, 2, 0);
    labelFontTitle_ = MakeLabel(box, "LabelFontTitle", QStringLiteral("FontTitle"));
    grid->addWidget(labelFontTitle_, 3, 0, 1, 3);
    grid->setColumnStretch(3, 1);
    return box;
}

// Index i stands for the same colour component throughout: object name, hint, array slot and grid
// column. Reordering one of the lists without the others would mix up red, green and blue.
QWidget* OptionsPage::BuildColorsBox() {
    QGroupBox* box = MakeGroupBox(this, "GroupBox9", QStringLiteral("Colors"));
    // Qt passes a tool tip request on to the parent when a widget has none of its own, so this
    // text also appears over such children of the box.
    box->setToolTip(QStringLiteral("Values between 0 and 1"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 2, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    grid->addWidget(MakeLabel(box, "Label58", QStringLiteral("Time / Velocity plot color")), 0, 0, 1, 3);
    static const char* const kCts[3] = {"EditColCTS0", "EditColCTS1", "EditColCTS2"};
    static const char* const kCss[3] = {"EditColCSS0", "EditColCSS1", "EditColCSS2"};
    static const char* const kComponents[3] = {"Red", "Green", "Blue"};
    // For example, hint(1, "speed/time") gives "Green of the speed/time curve, 0 to 1". The empty
    // capture works because kComponents is static.
    const auto hint = [](int i, const char* curve) {
        return QLatin1String(kComponents[i]) + QStringLiteral(" of the ") + QLatin1String(curve) +
               QStringLiteral(" curve, 0 to 1");
    };
    for (int i = 0; i < 3; ++i) {
        // The array is indexed without a bounds check, so the loop's limit must match its size of
        // 3. The three zeros spell black until other texts are written.
        editColCTS_[static_cast<std::size_t>(i)] = MakeEdit(box, kCts[i], QStringLiteral("0"), hint(i, "speed/time"));
        editColCTS_[static_cast<std::size_t>(i)]->setFixedWidth(110);
        grid->addWidget(editColCTS_[static_cast<std::size_t>(i)], 1, i);
    }
    grid->addWidget(MakeLabel(box, "Label59", QStringLiteral("Space / Velocity plot color")), 2, 0, 1, 3);
    for (int i = 0; i < 3; ++i) {
        editColCSS_[static_cast<std::size_t>(i)] =
            MakeEdit(box, kCss[i], QStringLiteral("0"), hint(i, "speed/distance"));
        editColCSS_[static_cast<std::size_t>(i)]->setFixedWidth(110);
        grid->addWidget(editColCSS_[static_cast<std::size_t>(i)], 3, i);
    }
    buttonUpdateColors_ = MakeButton(box, "ButtonUpdateColors", QStringLiteral("Update colors"));
    grid->addWidget(buttonUpdateColors_, 4, 0);
    return box;
}

}  // namespace vantrel::app
