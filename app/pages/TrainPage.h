#pragma once
// Layout of the "Train" page: "Load train…", "Save train…", "Compute with
// this train" and the line saying which mode the last run used; the train's
// vehicles and its traction unit's tractive effort as editable tables, with
// buttons to add and delete rows; the derived train, read-only; and the
// tractive effort diagram.  What they do is TrainPresenter's.

#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace vantrel::app {

class TractionDiagramView;

class TrainPage : public QWidget {
    Q_OBJECT
public:
    explicit TrainPage(QWidget* parent = nullptr);

    QPushButton* ButtonLoadTrain() const { return loadTrain_; }
    QPushButton* ButtonSaveTrain() const { return saveTrain_; }
    QCheckBox* CheckUseTrain() const { return useTrain_; }
    // "The last run used the dynamics mode with ..." / "... the table's accelerations".
    QLabel* LabelRunMode() const { return runMode_; }
    QLabel* LabelTrainName() const { return trainName_; }
    QTableView* VehiclesTable() const { return vehicles_; }
    QTableView* TractiveTable() const { return tractive_; }
    QPushButton* ButtonAddVehicle() const { return addVehicle_; }
    QPushButton* ButtonDeleteVehicle() const { return deleteVehicle_; }
    QPushButton* ButtonAddPoint() const { return addPoint_; }
    QPushButton* ButtonDeletePoint() const { return deletePoint_; }
    // The derived train (mass, length, rotating-mass factor, speed limit,
    // braking deceleration), or why the vehicles make none.
    QLabel* LabelDerived() const { return derived_; }
    TractionDiagramView* Diagram() const { return diagram_; }
    // The tables' context menus ("Undo ...", "Redo ...").
    QAction* ActionUndo() const { return undo_; }
    QAction* ActionRedo() const { return redo_; }

signals:
    // The page is shown (its tab chosen): the diagram reads the route's gradients again.
    void Shown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* loadTrain_;
    QPushButton* saveTrain_;
    QCheckBox* useTrain_;
    QLabel* runMode_;
    QLabel* trainName_;
    QTableView* vehicles_;
    QTableView* tractive_;
    QPushButton* addVehicle_;
    QPushButton* deleteVehicle_;
    QPushButton* addPoint_;
    QPushButton* deletePoint_;
    QLabel* derived_;
    TractionDiagramView* diagram_;
    QAction* undo_;
    QAction* redo_;
};

}  // namespace vantrel::app
