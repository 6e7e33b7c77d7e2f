#pragma once
// The "Input table" page: the table, the edit row under it, the buttons and
// the km/h <-> m/s converter.  The page shows the table model and runs the
// editing operations on it; the model decides what an operation does.

#include <QWidget>
#include <array>
#include <string>

#include "inputs/InputTable.h"

class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace vantrel::app {

class InputListView;

class InputTablePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBottomPanelHeight = 76;
    static constexpr long double kKmhPerMs = 3.6L;

    explicit InputTablePage(QWidget* parent = nullptr);

    InputTable& Model() { return model_; }
    const InputTable& Model() const { return model_; }
    InputListView* ListView1() const { return listView_; }
    QLineEdit* EditNewnome() const { return editName_; }
    // The edits of the ten cells, in cell order.
    QLineEdit* CellEdit(int cell) const { return cellEdits_[static_cast<std::size_t>(cell)]; }
    QLineEdit* EditNewLunghezza() const { return CellEdit(0); }
    QLineEdit* EditKmh() const { return editKmh_; }
    QLineEdit* EditMs() const { return editMs_; }
    QPushButton* Button(const char* name) const;

    CellTexts ReadEdits() const;
    void WriteEdits(const CellTexts& texts);

    // Add: BlankLength when the Length is blank (nothing changes).  Throws
    // ConversionError; edits rewritten before the error keep their texts.
    AddCheck Add(const TypicalParameterTexts& typical, char separator);
    // Change of the selected row.  Throws ConversionError.
    void Change(char separator);
    // Del of the selected row.
    void Delete();
    // Click: copies the selected row into the edit row.  Throws
    // ListIndexError for a row with fewer than ten cells, after filling the
    // edits it has cells for.
    void CopySelectedRowToEdits();
    // Drop at `pos` (viewport coordinates of the table): moves the selected
    // row above the row under the point and renumbers.  Returns false when
    // the drop does nothing.
    bool DropAt(const QPoint& pos);

    // The converter.
    void KmhChanged(char separator);
    void MsChanged(char separator);

    // The Length edit's key rule: true when the key's key-down action is
    // cancelled.  Typing characters, Backspace, Ctrl+C and Ctrl+V act.
    static bool IsLengthKeyCancelled(const QKeyEvent& event);

    // The table file.  Load returns false (table unchanged) when the file
    // does not exist; read and write failures throw and leave the table.
    bool LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;

    // Shows the model; `selected` is the row to select (-1: none).
    void Refresh(int selected);

private:
    void BuildBottomPanel(QWidget* panel);

    InputTable model_;
    InputListView* listView_ = nullptr;
    QLineEdit* editName_ = nullptr;
    std::array<QLineEdit*, kCellCount> cellEdits_{};
    QLineEdit* editKmh_ = nullptr;
    QLineEdit* editMs_ = nullptr;
    int converterDepth_ = 0;
};

}  // namespace vantrel::app
