/*
 * Carries the "Train" page's commands to the workspace's train and shows the result. The two
 * tables hold no data: their models ask the workspace for each count and text, and hand an edited
 * cell back to the presenter. An edit copies the train, changes the copy and passes it to Apply,
 * which puts it in the workspace, refreshes the page and pushes a command with the trains before
 * and after. Undo and redo go through Show, which does the same without a new command. What a
 * handler throws before Apply leaves the train as it was.
 */
#include "app/pages/TrainPresenter.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QUndoCommand>
#include <functional>
#include <utility>

#include "app/pages/PageBinder.h"
#include "app/pages/TrainPage.h"
#include "app/pages/Workspace.h"
#include "app/widgets/Dialogs.h"
#include "app/widgets/QtText.h"
#include "app/widgets/TractionDiagramView.h"
#include "dynamics/RollingStockCells.h"
#include "dynamics/TractionDiagram.h"
#include "numtext/NumberText.h"

namespace vantrel::app {

using dynamics::RollingStock;
using dynamics::RollingStockVehicle;

// A table of the page shown from the workspace's train: its size and texts
// asked of the presenter's functions, an edited cell handed to `edit`.
class TrainCellsModel : public QAbstractTableModel {
public:
    // The functions are called anew for each question, so a model is never out of date with the
    // workspace; only the number of columns is fixed when it is built.
    struct Source {
        std::function<int()> Rows;
        int Columns = 0;
        std::function<QString(int)> Title;
        std::function<QString(int, int)> Text;
        std::function<void(int, int, const QString&)> Edit;
    };
    // The guard is kept by reference and must outlive the model.
    TrainCellsModel(Source source, const HandlerGuard& guard) : source_(std::move(source)), guard_(guard) {}

    // A valid parent is a cell, and cells of a table have no children, hence 0 for it here and in
    // columnCount.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : source_.Rows(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : source_.Columns; }
    QVariant data(const QModelIndex& index, int role) const override {
        // Display and edit roles give the same text, so the editor opens with what the cell shows.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
        return source_.Text(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        // Rows are numbered from 1: row 0 is headed 1, as in the undo texts of the tractive effort
        // points.
        return orientation == Qt::Horizontal ? source_.Title(section) : QVariant(section + 1);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        // No dataChanged is emitted here: an edit that changes something reaches Apply, whose
        // Refresh resets the model, and one that changes nothing leaves nothing to repaint.
        if (role != Qt::EditRole || !index.isValid()) return false;
        // The edit is a handler: what it throws is shown, never passed on.
        return guard_.Run([&] { source_.Edit(index.row(), index.column(), value.toString()); });
    }
    // Nothing stands between the two calls because the workspace has already changed; they make
    // the view ask again for sizes and texts. A reset also drops the view's current cell, so a
    // selected row has to be read before Apply.
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    Source source_;
    const HandlerGuard& guard_;
};

namespace {

const FileFilter kTrainFilter{QStringLiteral("Rolling-stock YAML"), QStringLiteral("*.yaml *.yml")};
const QString kTrainExtension = QStringLiteral("yaml");

// One change of the train on the undo stack: the vehicles before and after
// (a train is a few vehicles and points).  Pushed once applied.
class TrainCommand : public QUndoCommand {
public:
    // Whole trains are stored, so undoing needs no knowledge of which edit was made. Either may be
    // empty: the first load has no train before it.
    TrainCommand(TrainPresenter& presenter, std::optional<RollingStock> before, std::optional<RollingStock> after,
                 const QString& text)
        : QUndoCommand(text), presenter_(presenter), before_(std::move(before)), after_(std::move(after)) {}
    void redo() override {
        // QUndoStack::push calls redo at once, but Apply has already shown the train. The first
        // call therefore only clears the flag, and later ones show `after_`.
        if (applied_) {
            applied_ = false;
            return;
        }
        presenter_.Show(after_);
    }
    void undo() override { presenter_.Show(before_); }

private:
    TrainPresenter& presenter_;
    std::optional<RollingStock> before_, after_;
    bool applied_ = true;
};

// QString::number takes no long double, hence the cast. The decimals are fixed: 83.46 with 1
// decimal gives "83.5".
QString Figure(long double value, int decimals) { return QString::number(static_cast<double>(value), 'f', decimals); }

}  // namespace

// The order matters: Refresh resets both models, so they must exist before it runs.
TrainPresenter::TrainPresenter(TrainPage& page, Workspace& workspace, const HandlerGuard& guard, char separator)
    : page_(page), workspace_(workspace), guard_(guard), separator_(separator) {
    // The return type is spelled out because a deduced one would copy the whole train for every
    // cell asked for.
    const auto stock = [this]() -> const std::optional<RollingStock>& { return workspace_.Train().Stock(); };
    vehicles_ = std::make_unique<TrainCellsModel>(
        TrainCellsModel::Source{
            [stock] { return stock() ? static_cast<int>(stock()->Vehicles.size()) : 0; },
            dynamics::kVehicleColumns,
            [](int c) { return ToQ(dynamics::VehicleColumnTitle(c)); },
            [this, stock](int r, int c) {
                // The train is not checked here: without one the row count is 0, so the view has
                // no cell to ask about.
                return ToQ(dynamics::VehicleCellText(stock()->Vehicles[static_cast<std::size_t>(r)], c, separator_));
            },
            [this](int r, int c, const QString& text) { EditVehicleCell(r, c, text); }},
        guard_);
    tractive_ = std::make_unique<TrainCellsModel>(
        TrainCellsModel::Source{
            [this, stock] {
                // Without a powered vehicle the row is -1 and the table is empty.
                const int unit = TractionRow();
                return unit < 0 ? 0 : static_cast<int>(stock()->Vehicles[static_cast<std::size_t>(unit)].TractiveEffort.size());
            },
            dynamics::kTractiveColumns,
            [](int c) { return ToQ(dynamics::TractiveColumnTitle(c)); },
            [this, stock](int r, int c) {
                // The vehicle is looked up at each call, so the table follows when an edit of the
                // vehicles makes another one the traction unit.
                const auto& v = stock()->Vehicles[static_cast<std::size_t>(TractionRow())];
                return ToQ(dynamics::TractiveCellText(v.TractiveEffort[static_cast<std::size_t>(r)], c, separator_));
            },
            [this](int r, int c, const QString& text) { EditTractiveCell(r, c, text); }},
        guard_);
    page_.VehiclesTable()->setModel(vehicles_.get());
    page_.TractiveTable()->setModel(tractive_.get());
    Bind(PageBinder(*this, guard_));
    Refresh();
}

TrainPresenter::~TrainPresenter() {
    // setModel takes no ownership: the models are this object's and go with it, while the page may
    // live on. The views let go of them first.
    page_.VehiclesTable()->setModel(nullptr);
    page_.TractiveTable()->setModel(nullptr);
}

void TrainPresenter::Bind(const PageBinder& binder) {
    binder.Click(page_.ButtonLoadTrain(), [this] { LoadTrainFromDialog(); });
    binder.Click(page_.ButtonSaveTrain(), [this] { SaveTrainToDialog(); });
    binder.Click(page_.ButtonAddVehicle(), [this] { AddVehicle(); });
    binder.Click(page_.ButtonDeleteVehicle(), [this] { DeleteVehicle(); });
    binder.Click(page_.ButtonAddPoint(), [this] { AddPoint(); });
    binder.Click(page_.ButtonDeletePoint(), [this] { DeletePoint(); });
    binder.Click(page_.CheckUseTrain(), [this] { SetUse(page_.CheckUseTrain()->isChecked()); });
    binder.Triggered(page_.ActionUndo(), [this] { Undo(); });
    binder.Triggered(page_.ActionRedo(), [this] { Redo(); });
    // Nothing else here listens to the input table, so gradients edited on another page reach the
    // diagram when this page is shown.
    binder.On(&page_, &TrainPage::Shown, [this] { Refresh(); });
    QAction* undo = page_.ActionUndo();
    QAction* redo = page_.ActionRedo();
    connect(&history_, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&history_, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    // The stack gives the text of the next command, so the action reads for example "Undo Delete
    // vehicle-2"; an empty text means there is nothing to undo.
    connect(&history_, &QUndoStack::undoTextChanged, undo, [undo](const QString& text) {
        undo->setText(text.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo ") + text);
    });
    connect(&history_, &QUndoStack::redoTextChanged, redo, [redo](const QString& text) {
        redo->setText(text.isEmpty() ? QStringLiteral("Redo") : QStringLiteral("Redo ") + text);
    });
    // Both kinds of change lead to the same line of text, so the argument is ignored. The
    // workspace offers no way to remove a listener: the presenter must be there for as long as
    // runs are announced.
    workspace_.OnRunChange([this](RunChange) { ShowMode(); });
}

// ---- The file ------------------------------------------------------------------

void TrainPresenter::LoadTrainFromDialog() {
    const QString fileName = guard_.Dialogs().GetOpenFileName(kTrainFilter, kTrainExtension);
    // An empty name means that no file was chosen; the train stays as it is.
    if (fileName.isEmpty()) return;
    LoadTrain(fileName);
}

void TrainPresenter::SaveTrainToDialog() {
    // Checked before the dialog, so that nobody picks a file name for nothing. SaveTrain checks
    // again because it can be called directly.
    if (!workspace_.Train().Stock()) throw std::runtime_error("There is no train to save: load a train first");
    const QString fileName = guard_.Dialogs().GetSaveFileName(kTrainFilter, kTrainExtension);
    if (fileName.isEmpty()) return;
    SaveTrain(fileName);
}

void TrainPresenter::LoadTrain(const QString& fileName) {
    // Reading comes first: if it throws, the train, the history and the file name are all
    // untouched.
    RollingStock stock = dynamics::ReadRollingStockFile(ToStd(fileName));
    Apply(std::move(stock), QStringLiteral("Load ") + QFileInfo(fileName).fileName());
    // The absolute path goes into the settings, so the next session finds the file whatever its
    // working directory is.
    workspace_.Train().File = ToStd(QFileInfo(fileName).absoluteFilePath());
    // Has to follow Apply, since SetUse refuses to switch on without a train.
    SetUse(true);
}

void TrainPresenter::SaveTrain(const QString& fileName) {
    const auto& stock = workspace_.Train().Stock();
    if (!stock) throw std::runtime_error("There is no train to save: load a train first");
    // The name is taken over only after writing, so a failed save keeps the former one.
    dynamics::WriteRollingStockFile(ToStd(fileName), *stock);
    workspace_.Train().File = ToStd(QFileInfo(fileName).absoluteFilePath());
}

void TrainPresenter::StartWith(const TrainSettings& settings) {
    WorkspaceTrain& train = workspace_.Train();
    train.File = settings.File;
    // Off until the file has been read: a remembered "use" with no file name, or with a file that
    // fails, leaves the mode off.
    train.Use = false;
    if (!settings.File.empty()) {
        try {
            train.SetStock(dynamics::ReadRollingStockFile(settings.File));
            train.Use = settings.Use;
        } catch (const std::exception& e) {
            // Reported once: the settings forget the file.
            train.File.clear();
            train.SetStock(std::nullopt);
            guard_.Dialogs().ShowError(QStringLiteral("The train of the last session cannot be read; \"Start\" "
                                                      "computes with the table's accelerations.\n") +
                                       ToQ(e.what()));
        }
    }
    // The start-up train is set without a command, and older commands would lead back to trains
    // from before it. Undo therefore starts from here.
    history_.clear();
    Refresh();
}

// Only the file's name and the switch are handed over, not the vehicles as edited.
TrainSettings TrainPresenter::Settings() const { return {workspace_.Train().File, workspace_.Train().Use}; }

void TrainPresenter::SetUse(bool use) {
    // A request to switch on without a train ends as off, and ShowMode then sets the check box to
    // this outcome.
    workspace_.Train().Use = use && workspace_.Train().Stock().has_value();
    ShowMode();
}

// ---- The edits -----------------------------------------------------------------

void TrainPresenter::Apply(std::optional<RollingStock> stock, const QString& text) {
    // Copied before Show, which replaces the workspace's train.
    std::optional<RollingStock> before = workspace_.Train().Stock();
    // Show gets a copy, because the command still needs the train afterwards. If Show throws,
    // nothing has been pushed.
    Show(stock);
    // The stack owns the command from here on and discards whatever could have been redone.
    history_.push(new TrainCommand(*this, std::move(before), std::move(stock), text));
}

void TrainPresenter::Show(std::optional<RollingStock> stock) {
    workspace_.Train().SetStock(std::move(stock));
    // Keeps the rule that the mode is on only with a train, also when undo goes back to before the
    // first load.
    if (!workspace_.Train().Stock()) workspace_.Train().Use = false;
    Refresh();
}

void TrainPresenter::EditVehicleCell(int row, int column, const QString& text) {
    // The edit works on a copy, so a text that SetVehicleCell rejects leaves the workspace alone.
    // value() throws without a train, and at() below throws for a row outside it.
    RollingStock stock = workspace_.Train().Stock().value();
    RollingStockVehicle& v = stock.Vehicles.at(static_cast<std::size_t>(row));
    const std::string before = dynamics::VehicleCellText(v, column, separator_);
    dynamics::SetVehicleCell(v, column, ToStd(text.trimmed()), separator_);
    // The cell's texts before and after are compared, not what was typed: closing the editor on
    // the same value adds no undo step.
    if (dynamics::VehicleCellText(v, column, separator_) == before) return;
    Apply(std::move(stock), QStringLiteral("Change %1 of %2").arg(ToQ(dynamics::VehicleColumnTitle(column)), ToQ(v.Id)));
}

void TrainPresenter::EditTractiveCell(int row, int column, const QString& text) {
    const int unit = TractionRow();
    if (unit < 0) return;
    RollingStock stock = workspace_.Train().Stock().value();
    auto& points = stock.Vehicles[static_cast<std::size_t>(unit)].TractiveEffort;
    dynamics::TractiveEffortPoint& p = points.at(static_cast<std::size_t>(row));
    const std::string before = dynamics::TractiveCellText(p, column, separator_);
    dynamics::SetTractiveCell(p, column, ToStd(text.trimmed()), separator_);
    // As for the vehicles, a point whose text stays the same makes no undo step.
    if (dynamics::TractiveCellText(p, column, separator_) == before) return;
    Apply(std::move(stock), QStringLiteral("Change tractive effort point %1").arg(row + 1));
}

void TrainPresenter::AddVehicle() {
    // Without a train, adding a vehicle starts a new one, so a train can be built without a file.
    RollingStock stock = workspace_.Train().Stock().value_or(RollingStock{"New train", "train", {}});
    RollingStockVehicle v;
    // A fresh id; a new train's first vehicle pulls.
    int n = static_cast<int>(stock.Vehicles.size()) + 1;
    // Counting starts at the number of vehicles plus one and skips ids in use: with vehicle-1 and
    // vehicle-3 left, n starts at 3, which is taken, and becomes 4.
    const auto taken = [&](const std::string& id) {
        for (const auto& other : stock.Vehicles)
            if (other.Id == id) return true;
        return false;
    };
    while (taken("vehicle-" + std::to_string(n))) ++n;
    v.Id = "vehicle-" + std::to_string(n);
    v.Name = "Vehicle " + std::to_string(n);
    v.Mass = 50000;
    v.Length = 20;
    // The test is for a missing traction unit, not for an empty train, so it also holds when
    // vehicles remain but none of them is the unit.
    if (!stock.TractionUnit()) {
        v.Type = dynamics::VehicleType::TractionUnit;
        v.TractiveEffort = {{0, 200000}};
    }
    const int selected = SelectedRow(true);
    // The new vehicle goes right behind the selected one: with row 1 selected it becomes row 2.
    // Without a selection it goes to the end.
    const auto at = selected < 0 ? stock.Vehicles.end() : stock.Vehicles.begin() + selected + 1;
    // Built before the insert, which moves `v` and its id away.
    const QString text = QStringLiteral("Add ") + ToQ(v.Id);
    stock.Vehicles.insert(at, std::move(v));
    Apply(std::move(stock), text);
}

void TrainPresenter::DeleteVehicle() {
    const int row = SelectedRow(true);
    if (row < 0 || !workspace_.Train().Stock()) return;
    RollingStock stock = *workspace_.Train().Stock();
    // The id has to be read before the vehicle is erased. Deleting the last vehicle leaves a train
    // with no vehicles, which is not the same as no train.
    const QString text = QStringLiteral("Delete ") + ToQ(stock.Vehicles[static_cast<std::size_t>(row)].Id);
    stock.Vehicles.erase(stock.Vehicles.begin() + row);
    Apply(std::move(stock), text);
}

void TrainPresenter::AddPoint() {
    const int unit = TractionRow();
    if (unit < 0) throw std::runtime_error("The train has no powered vehicle whose tractive effort could be edited");
    RollingStock stock = *workspace_.Train().Stock();
    auto& points = stock.Vehicles[static_cast<std::size_t>(unit)].TractiveEffort;
    // A point 10 km/h past the last, at its force.
    dynamics::TractiveEffortPoint p;
    // Speeds are held in m/s, and 10 / 3.6 is about 2.78: a last point at 20 m/s (72 km/h) is
    // followed by one at 22.78 (82 km/h). An empty table gets a default point.
    if (!points.empty()) p = {points.back().Speed + 10 / 3.6L, points.back().Force};
    points.push_back(p);
    // The size already counts the new point, so it is that point's number: after three points the
    // text says 4.
    Apply(std::move(stock), QStringLiteral("Add tractive effort point %1").arg(points.size()));
}

void TrainPresenter::DeletePoint() {
    const int unit = TractionRow();
    // The row is valid for these points because the table shows the same vehicle that TractionRow
    // finds.
    const int row = SelectedRow(false);
    if (unit < 0 || row < 0) return;
    RollingStock stock = *workspace_.Train().Stock();
    auto& points = stock.Vehicles[static_cast<std::size_t>(unit)].TractiveEffort;
    points.erase(points.begin() + row);
    Apply(std::move(stock), QStringLiteral("Delete tractive effort point %1").arg(row + 1));
}

// The stack does nothing when there is no command to undo or redo; otherwise TrainCommand calls
// Show.
void TrainPresenter::Undo() { history_.undo(); }
void TrainPresenter::Redo() { history_.redo(); }

int TrainPresenter::SelectedRow(bool vehicles) const {
    const QTableView* view = vehicles ? page_.VehiclesTable() : page_.TractiveTable();
    // This is the current cell, not the highlighted selection; there is none after a model was
    // reset, and the result is then -1.
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int TrainPresenter::TractionRow() const {
    const auto& stock = workspace_.Train().Stock();
    if (!stock) return -1;
    // The core's choice comes first. If it names no unit, the first powered vehicle is taken, so
    // its points stay editable; an unpowered vehicle is never chosen.
    if (const auto unit = stock->TractionUnit()) return static_cast<int>(*unit);
    for (std::size_t k = 0; k < stock->Vehicles.size(); ++k)
        if (dynamics::IsPowered(stock->Vehicles[k].Type)) return static_cast<int>(k);
    return -1;
}

// ---- What the page shows ---------------------------------------------------------

void TrainPresenter::Refresh() {
    // Both models are reset whatever was edited, since a change to a vehicle can change whose
    // points the second table shows. The columns are fitted afterwards, to the new texts.
    vehicles_->Reset();
    tractive_->Reset();
    page_.VehiclesTable()->resizeColumnsToContents();
    page_.TractiveTable()->resizeColumnsToContents();
    const WorkspaceTrain& train = workspace_.Train();
    page_.LabelTrainName()->setText(train.Stock() ? ToQ(train.Stock()->Name) : QStringLiteral("No train loaded"));
    page_.ButtonSaveTrain()->setEnabled(train.Stock().has_value());
    ShowDerived();
    if (train.Train()) {
        // The gradients come from the input table as it stands now, not from the last run.
        const dynamics::SteepestGradients steepest =
            dynamics::FindSteepestGradients(workspace_.Table().Rows(), separator_);
        page_.Diagram()->SetDiagram(dynamics::MakeTractionDiagram(*train.Train(), steepest.Climb, steepest.Descent));
    } else {
        // Vehicles that make no train empty the diagram, so it never shows an earlier train beside
        // the new tables.
        page_.Diagram()->SetDiagram({});
    }
    ShowMode();
}

void TrainPresenter::ShowDerived() {
    const WorkspaceTrain& train = workspace_.Train();
    if (!train.Stock()) {
        page_.LabelDerived()->setText(QStringLiteral("Load a rolling-stock file (\"Load train\u2026\") to compute "
                                                     "the run from the train and the gradients."));
        return;
    }
    // A train may be in this state between edits: the vehicles stay editable and the label gives
    // the reason.
    if (!train.Train()) {
        page_.LabelDerived()->setText(QStringLiteral("These vehicles make no train: ") + ToQ(train.Error()));
        return;
    }
    const dynamics::Train& t = *train.Train();
    // Values are converted for display: 83500 becomes 83.5 t and a limit of 25 m/s becomes 90.0
    // km/h. The deceleration is held as a negative number, so -0.5 is shown as 0.500.
    QString text = QStringLiteral("Mass %1 t (empty %2 t)\nLength %3 m\nRotating-mass factor %4\n"
                                  "Speed limit %5 km/h\nBraking deceleration %6 m/s\u00b2\n%7 train")
                       .arg(Figure(t.Mass / 1000, 1), Figure(t.EmptyMass / 1000, 1), Figure(t.Length, 1),
                            Figure(t.RotatingMassFactor, 4), Figure(t.SpeedLimit * 3.6L, 1),
                            Figure(-t.BrakingDeceleration, 3),
                            t.Passenger ? QStringLiteral("A passenger") : QStringLiteral("A freight"));
    for (const std::string& warning : t.Warnings) text += QStringLiteral("\n") + ToQ(warning);
    page_.LabelDerived()->setText(text);
}

void TrainPresenter::ShowMode() {
    const WorkspaceTrain& train = workspace_.Train();
    page_.CheckUseTrain()->setEnabled(train.Stock().has_value());
    page_.CheckUseTrain()->setChecked(train.Use);
    const vantrel::Run* run = workspace_.Run();
    QString last;
    // A route that exists but has no complete run counts as no run. The train's name below is the
    // run's own, so it stays right when the page's train is edited or replaced later.
    if (run == nullptr || !run->Complete())
        last = QStringLiteral("No run yet.");
    else if (run->Dynamics() != nullptr)
        last = QStringLiteral("The last run used the dynamics mode, with the train \"%1\".")
                   .arg(ToQ(run->Dynamics()->Train->Name));
    else
        last = QStringLiteral("The last run used the table's accelerations (the kinematic mode).");
    // The two halves may differ: the first tells of the finished run, the second of what the next
    // one will do.
    const QString next = train.Use ? QStringLiteral("\"Start\" computes with this train.")
                                   : QStringLiteral("\"Start\" computes with the table's accelerations.");
    page_.LabelRunMode()->setText(last + QStringLiteral("  ") + next);
}

}  // namespace vantrel::app
