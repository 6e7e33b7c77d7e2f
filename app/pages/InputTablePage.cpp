#include "app/pages/InputTablePage.h"

#include <QAction>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/InputListView.h"
#include "app/widgets/LayoutHelpers.h"
#include "inputs/ColumnHints.h"

namespace vantrel::app {

namespace {

// The first and last strings are the object names of the label and the edit; the caption is the
// visible text. Entry order matters, because the page's named accessors pick edits by index: entry
// 4 must stay Vlimit for EditNewVlimit. An entry too many does not compile, but one too few leaves
// null pointers at the end.
struct CellEditSpec {
    const char* label;
    const char* caption;
    const char* edit;
};

// Caption labels and edits of the ten cells, in cell order.
constexpr CellEditSpec kCellEdits[kCellCount] = {
    {"Label8", "Length", "EditNewLunghezza"},
    {"Label9", "Acceleration", "EditNewAcc"},
    {"Label10", "Deceleration", "EditNewDec"},
    {"Label11", "Vinit", "EditNewVinit"},
    {"Label12", "Vlimit", "EditNewVlimit"},
    {"Label13", "Vexit", "EditNewVexit"},
    {"Label29", "Init Stop Time", "EditNewInitStopTime"},
    {"Label30", "End Stop time", "EditNewEndStopTime"},
    {"Label41", "Visibility", "EditNewVisibility"},
    {"Label42", "Reaction Time", "EditNewReactionTime"},
};

}  // namespace

// The view has the stretch factor, so it takes the extra height when the window grows and the
// panel keeps its 76 pixels.
InputTablePage::InputTablePage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    listView_ = new InputListView(this);
    listView_->setObjectName(QStringLiteral("ListView1"));
    layout->addWidget(listView_, 1);

    // The keys are the window's (they act on every page).
    actionUndo_ = new QAction(QStringLiteral("Undo"), this);
    actionUndo_->setObjectName(QStringLiteral("ActionUndo"));
    actionRedo_ = new QAction(QStringLiteral("Redo"), this);
    actionRedo_->setObjectName(QStringLiteral("ActionRedo"));
    for (QAction* action : {actionUndo_, actionRedo_}) {
        // Both start disabled because there is no history yet; they are enabled from outside,
        // through the accessors.
        action->setEnabled(false);
        listView_->addAction(action);
    }
    // The view shows its own action list as the context menu, so the order in which the actions
    // were added is the menu order.
    listView_->setContextMenuPolicy(Qt::ActionsContextMenu);

    QFrame* panel3 = MakePanel(this, "Panel3");
    panel3->setFixedHeight(kBottomPanelHeight);
    BuildBottomPanel(panel3);
    layout->addWidget(panel3);
}

void InputTablePage::BuildBottomPanel(QWidget* panel) {
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 2, 4, 3);
    column->setSpacing(2);

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(0);
    grid->addWidget(MakeLabel(panel, "Label7", QStringLiteral("Name")), 0, 0);
    editName_ = MakeEdit(panel, "EditNewnome", {},
                         QStringLiteral("Name of the clicked row: the table names its rows (T0, T1, …), "
                                        "it is not typed"));
    editName_->setReadOnly(true);
    editName_->setEnabled(false);
    grid->addWidget(editName_, 1, 0);
    for (int c = 0; c < kCellCount; ++c) {
        const CellEditSpec& spec = kCellEdits[c];
        grid->addWidget(MakeLabel(panel, spec.label, QString::fromLatin1(spec.caption)), 0, c + 1);
        // What the cell means, with its unit, as the table's header says.
        QLineEdit* edit =
            MakeEdit(panel, spec.edit, {}, QString::fromUtf8(kColumnHints[static_cast<std::size_t>(c) + 1]));
        edit->setMinimumWidth(40);
        cellEdits_[static_cast<std::size_t>(c)] = edit;
        grid->addWidget(edit, 1, c + 1);
    }
    // The gradient, used by the dynamics mode only.
    grid->addWidget(MakeLabel(panel, "LabelGradient", QString::fromLatin1(kGradientCaption)), 0, kCellCount + 1);
    editGradient_ = MakeEdit(panel, "EditNewGradient", QString(), QString::fromUtf8(kGradientHint));
    editGradient_->setMinimumWidth(40);
    grid->addWidget(editGradient_, 1, kCellCount + 1);
    column->addLayout(grid);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(4);
    buttonAddNew_ = MakeButton(panel, "ButtonAddNew", QStringLiteral("Add"));
    buttons->addWidget(buttonAddNew_);
    buttonChange_ = MakeButton(panel, "ButtonChange", QStringLiteral("Change"));
    buttons->addWidget(buttonChange_);
    buttonDel_ = MakeButton(panel, "ButtonDel", QStringLiteral("Del"));
    buttons->addWidget(buttonDel_);
    buttonStart_ = MakeButton(panel, "ButtonStart", QStringLiteral("Start"), QStringLiteral("Start calculation"));
    QFont bold = buttonStart_->font();
    bold.setBold(true);
    buttonStart_->setFont(bold);
    SetTextColor(buttonStart_, QColor(0, 128, 0));
    buttons->addWidget(buttonStart_);
    buttonLoadInputs_ = MakeButton(panel, "ButtonLoadInputs", QStringLiteral("Load inputs"));
    buttons->addWidget(buttonLoadInputs_);
    buttonSaveInputs_ = MakeButton(panel, "ButtonSaveInputs", QStringLiteral("Save inputs"));
    buttons->addWidget(buttonSaveInputs_);
    buttons->addSpacing(12);
    buttons->addWidget(MakeLabel(panel, "Label56", QStringLiteral("Km/h")));
    editKmh_ = MakeEdit(panel, "EditKmh", {}, QStringLiteral("A speed in km/h, converted to m/s beside it"));
    editKmh_->setMinimumWidth(60);
    editKmh_->setMaximumWidth(110);
    buttons->addWidget(editKmh_);
    buttons->addWidget(MakeLabel(panel, "Label55", QStringLiteral("<->")));
    editMs_ = MakeEdit(panel, "EditMs", {},
                       QStringLiteral("A speed in m/s, converted to km/h beside it (1 m/s = 3.6 km/h)"));
    editMs_->setMinimumWidth(60);
    editMs_->setMaximumWidth(110);
    buttons->addWidget(editMs_);
    buttons->addWidget(MakeLabel(panel, "Label57", QStringLiteral("m/s")));
    buttons->addStretch(1);
    column->addLayout(buttons);
}

}  // namespace vantrel::app
