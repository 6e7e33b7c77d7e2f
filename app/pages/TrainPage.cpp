/*
 * Builds the page on which a train is edited: a row of file buttons and the mode switch, then a
 * vertical splitter with the vehicles above and the tractive effort, derived values and diagram
 * below. The constructor creates the widgets and keeps pointers to those that are used later, but
 * it gives the tables no model and leaves the name, mode and derived labels empty. The undo and
 * redo actions are shared by both tables. The only behaviour of its own is the Shown signal, sent
 * when the page is shown.
 */
#include "app/pages/TrainPage.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "app/widgets/LayoutHelpers.h"
#include "app/widgets/TractionDiagramView.h"

namespace vantrel::app {

namespace {

// The context menu of such a table consists of the actions added to it, which the constructor does
// for undo and redo. Editing starts with a double click, the edit key or a click on a selected
// cell.
QTableView* MakeTable(QWidget* parent, const char* name) {
    auto* table = new QTableView(parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::SelectedClicked);
    table->verticalHeader()->setDefaultSectionSize(20);
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
    // A low minimum lets the splitter make a table small; its rows can then be scrolled.
    table->setMinimumHeight(40);
    return table;
}

}  // namespace

TrainPage::TrainPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    auto* top = new QHBoxLayout();
    loadTrain_ = MakeButton(this, "ButtonLoadTrain", QStringLiteral("Load train\u2026"),
                            QStringLiteral("Read a rolling-stock file (railtoolkit YAML)"));
    saveTrain_ = MakeButton(this, "ButtonSaveTrain", QStringLiteral("Save train\u2026"),
                            QStringLiteral("Write the train's vehicles as a rolling-stock file"));
    useTrain_ = new QCheckBox(QStringLiteral("Compute with this train"), this);
    useTrain_->setObjectName(QStringLiteral("CheckUseTrain"));
    useTrain_->setToolTip(QStringLiteral("On: \"Start\" computes the run from the train and the gradients "
                                         "(the dynamics mode). Off: from the table's accelerations."));
    trainName_ = MakeLabel(this, "LabelTrainName", QString());
    top->addWidget(loadTrain_);
    top->addWidget(saveTrain_);
    top->addSpacing(12);
    top->addWidget(useTrain_);
    top->addSpacing(12);
    // The stretch gives the name the rest of the row, so the buttons and the check box stay
    // together on the left.
    top->addWidget(trainName_, 1);
    layout->addLayout(top);
    runMode_ = MakeLabel(this, "LabelRunMode", QString());
    layout->addWidget(runMode_);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("TrainSplitter"));
    layout->addWidget(splitter, 1);

    QGroupBox* vehiclesBox = MakeGroupBox(splitter, "GroupVehicles", QStringLiteral("Vehicles"));
    auto* vehiclesLayout = new QVBoxLayout(vehiclesBox);
    vehicles_ = MakeTable(vehiclesBox, "VehiclesTable");
    vehiclesLayout->addWidget(vehicles_);
    auto* vehicleButtons = new QHBoxLayout();
    addVehicle_ = MakeButton(vehiclesBox, "ButtonAddVehicle", QStringLiteral("Add vehicle"));
    deleteVehicle_ = MakeButton(vehiclesBox, "ButtonDeleteVehicle", QStringLiteral("Delete vehicle"));
    vehicleButtons->addWidget(addVehicle_);
    vehicleButtons->addWidget(deleteVehicle_);
    vehicleButtons->addStretch(1);
    vehiclesLayout->addLayout(vehicleButtons);
    // The order of the addWidget calls on the splitter sets the indexes for its stretch factors:
    // the vehicles are 0, the lower part 1.
    splitter->addWidget(vehiclesBox);

    auto* lower = new QWidget(splitter);
    auto* lowerLayout = new QHBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    QGroupBox* tractiveBox = MakeGroupBox(lower, "GroupTractiveEffort", QStringLiteral("Tractive effort"));
    auto* tractiveLayout = new QVBoxLayout(tractiveBox);
    tractive_ = MakeTable(tractiveBox, "TractiveTable");
    tractiveLayout->addWidget(tractive_);
    auto* pointButtons = new QHBoxLayout();
    addPoint_ = MakeButton(tractiveBox, "ButtonAddPoint", QStringLiteral("Add point"));
    deletePoint_ = MakeButton(tractiveBox, "ButtonDeletePoint", QStringLiteral("Delete point"));
    pointButtons->addWidget(addPoint_);
    pointButtons->addWidget(deletePoint_);
    tractiveLayout->addLayout(pointButtons);
    // The point table needs no more than this width, so any width gained by the page goes to the
    // column with the derived values and the diagram.
    tractiveBox->setFixedWidth(260);
    lowerLayout->addWidget(tractiveBox);

    // Created without a parent; lowerLayout takes it over in addLayout below. Its widgets are
    // children of lower, the widget which that layout manages.
    auto* right = new QVBoxLayout();
    QGroupBox* derivedBox = MakeGroupBox(lower, "GroupDerivedTrain", QStringLiteral("The train"));
    auto* derivedLayout = new QVBoxLayout(derivedBox);
    derived_ = MakeLabel(derivedBox, "LabelDerived", QString());
    derived_->setWordWrap(true);
    derived_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    derivedLayout->addWidget(derived_);
    right->addWidget(derivedBox);
    diagram_ = new TractionDiagramView(lower);
    diagram_->setObjectName(QStringLiteral("TractionDiagram"));
    // Only the diagram stretches, so the box above it keeps the height of its text and the diagram
    // gets the rest.
    right->addWidget(diagram_, 1);
    lowerLayout->addLayout(right, 1);
    splitter->addWidget(lower);
    // Neither part can be dragged down to nothing. Of the spare height, the lower part gets the
    // larger share.
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 5);

    undo_ = new QAction(QStringLiteral("Undo"), this);
    undo_->setObjectName(QStringLiteral("ActionTrainUndo"));
    redo_ = new QAction(QStringLiteral("Redo"), this);
    redo_->setObjectName(QStringLiteral("ActionTrainRedo"));
    // Both tables get the same two action objects, so enabling or disabling one changes it in both
    // menus at once. addAction does not take ownership; the page is their parent and deletes them.
    // They start disabled, as there is no edit yet to undo or redo.
    for (QAction* action : {undo_, redo_}) {
        action->setEnabled(false);
        vehicles_->addAction(action);
        tractive_->addAction(action);
    }
}

void TrainPage::showEvent(QShowEvent* event) {
    // The base class handles the event first. Shown is then emitted for each show event, not just
    // the first, so whatever is connected to it must bear being called repeatedly.
    QWidget::showEvent(event);
    emit Shown();
}

}  // namespace vantrel::app
