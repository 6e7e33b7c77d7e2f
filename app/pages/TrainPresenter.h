#pragma once
// The "Train" page's behaviour: the rolling-stock file ("Load train…",
// "Save train…", and the one the settings name at start-up), the edits of
// the vehicles and of the tractive effort with their undo and redo, the
// switch "Compute with this train", and what the page shows of the
// workspace's train (the tables, the derived train, the tractive effort
// diagram) and of the last run's mode.  The train itself is the
// workspace's (Workspace::Train); its logic is the core's
// (dynamics/RollingStock.h, RollingStockCells.h, TractionDiagram.h).
// Operations throw on failure; the page's handlers run them guarded.

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <memory>

#include "dynamics/RollingStock.h"
#include "inputs/TrainSettings.h"

namespace vantrel::app {

class HandlerGuard;
class PageBinder;
class TrainCellsModel;
class TrainPage;
class Workspace;

class TrainPresenter : public QObject {
public:
    TrainPresenter(TrainPage& page, Workspace& workspace, const HandlerGuard& guard, char separator);
    ~TrainPresenter() override;

    // ---- The rolling-stock file.
    void LoadTrainFromDialog();
    void SaveTrainToDialog();
    // Reads `fileName` as the page's train, undoably ("Load" + the file's
    // name), and switches "Compute with this train" on.  A file that makes
    // no train throws TrainFileError and changes nothing.
    void LoadTrain(const QString& fileName);
    // Writes the vehicles; vehicles that make no train throw
    // RollingStockError and nothing is written.
    void SaveTrain(const QString& fileName);

    // ---- The settings' train at start-up: the file is read when named; a
    // file that can no longer be read is reported once (the settings then
    // forget it) and the mode is the kinematic one.
    void StartWith(const TrainSettings& settings);
    TrainSettings Settings() const;

    // ---- "Compute with this train".
    void SetUse(bool use);

    // ---- The edits, each undoable.  A text that is no value of its column
    // throws RollingStockError and changes nothing.
    void EditVehicleCell(int row, int column, const QString& text);
    void EditTractiveCell(int row, int column, const QString& text);
    void AddVehicle();
    void DeleteVehicle();
    void AddPoint();
    void DeletePoint();
    void Undo();
    void Redo();
    QUndoStack& History() { return history_; }

    // Shows the workspace's train, its diagram on the table's gradients and
    // the last run's mode.
    void Refresh();

    // The vehicles `stock` in place of the page's, as one undoable step.
    void Apply(std::optional<dynamics::RollingStock> stock, const QString& text);
    // Without undo: for the commands.
    void Show(std::optional<dynamics::RollingStock> stock);

private:
    void Bind(const PageBinder& binder);
    void ShowMode();
    void ShowDerived();
    int SelectedRow(bool vehicles) const;
    // The tractive effort of the traction unit (or the first vehicle when
    // none is powered): the vehicle whose table the page edits; -1 for none.
    int TractionRow() const;

    TrainPage& page_;
    Workspace& workspace_;
    const HandlerGuard& guard_;
    char separator_;
    QUndoStack history_;
    std::unique_ptr<TrainCellsModel> vehicles_;
    std::unique_ptr<TrainCellsModel> tractive_;
};

}  // namespace vantrel::app
