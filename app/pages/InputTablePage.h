#pragma once
// Layout of the "Input table" page: the table, the edit row under it, the
// buttons and the km/h <-> m/s converter.  The page's logic is in
// InputTablePresenter.

#include <QWidget>
#include <array>

#include "inputs/InputTable.h"

class QAction;
class QLineEdit;
class QPushButton;

namespace vantrel::app {

class InputListView;

class InputTablePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBottomPanelHeight = 76;

    explicit InputTablePage(QWidget* parent = nullptr);

    InputListView* ListView1() const { return listView_; }
    QLineEdit* EditNewnome() const { return editName_; }
    // The edits of the ten cells, in cell order.
    QLineEdit* CellEdit(int cell) const { return cellEdits_[static_cast<std::size_t>(cell)]; }
    QLineEdit* EditNewLunghezza() const { return CellEdit(0); }
    QLineEdit* EditNewAcc() const { return CellEdit(1); }
    QLineEdit* EditNewDec() const { return CellEdit(2); }
    QLineEdit* EditNewVinit() const { return CellEdit(3); }
    QLineEdit* EditNewVlimit() const { return CellEdit(4); }
    QLineEdit* EditNewVexit() const { return CellEdit(5); }
    QLineEdit* EditNewInitStopTime() const { return CellEdit(6); }
    QLineEdit* EditNewEndStopTime() const { return CellEdit(7); }
    QLineEdit* EditNewVisibility() const { return CellEdit(8); }
    QLineEdit* EditNewReactionTime() const { return CellEdit(9); }
    // The gradient's edit (‰), after "Reaction time".
    QLineEdit* EditNewGradient() const { return editGradient_; }
    QPushButton* ButtonAddNew() const { return buttonAddNew_; }
    QPushButton* ButtonChange() const { return buttonChange_; }
    QPushButton* ButtonDel() const { return buttonDel_; }
    QPushButton* ButtonStart() const { return buttonStart_; }
    QPushButton* ButtonLoadInputs() const { return buttonLoadInputs_; }
    QPushButton* ButtonSaveInputs() const { return buttonSaveInputs_; }
    QLineEdit* EditKmh() const { return editKmh_; }
    QLineEdit* EditMs() const { return editMs_; }
    // "Undo" and "Redo" of the table's changes, in the table's context menu,
    // named after the change ("Undo Delete T3").
    QAction* ActionUndo() const { return actionUndo_; }
    QAction* ActionRedo() const { return actionRedo_; }

private:
    void BuildBottomPanel(QWidget* panel);

    InputListView* listView_ = nullptr;
    QLineEdit* editName_ = nullptr;
    std::array<QLineEdit*, kCellCount> cellEdits_{};
    QLineEdit* editGradient_ = nullptr;
    QPushButton* buttonAddNew_ = nullptr;
    QPushButton* buttonChange_ = nullptr;
    QPushButton* buttonDel_ = nullptr;
    QPushButton* buttonStart_ = nullptr;
    QPushButton* buttonLoadInputs_ = nullptr;
    QPushButton* buttonSaveInputs_ = nullptr;
    QLineEdit* editKmh_ = nullptr;
    QLineEdit* editMs_ = nullptr;
    QAction* actionUndo_ = nullptr;
    QAction* actionRedo_ = nullptr;
};

}  // namespace vantrel::app
