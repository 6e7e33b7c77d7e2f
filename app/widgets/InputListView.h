#pragma once
// The input table's view: one line per row of the table, eleven columns,
// single full-row selection, odd rows tinted, rows dragged within the table.
// The view reads the table in place through InputTableModel; it holds no
// copy of the rows, and its cost does not grow with their texts.

#include <QColor>
#include <QPoint>
#include <QTableView>
#include <cstddef>
#include <functional>
#include <vector>

#include "inputs/TableRow.h"

namespace vantrel::app {

class InputTableModel;

class InputListView : public QTableView {
    Q_OBJECT
public:
    // Background of the odd rows (1, 3, 5, ...).
    static const QColor kOddRowColor;
    // A drop lower than this below the top of the last row does nothing.
    static constexpr int kDropLimitBelowLastRowTop = 10;
    // Column fitting measures every different text of a table of up to this
    // many rows; a longer table has the kWidestCandidates texts with the most
    // characters of each column measured (see FitColumns).
    static constexpr std::size_t kMeasureAllRows = 10000;
    static constexpr std::size_t kWidestCandidates = 64;

    explicit InputListView(QWidget* parent = nullptr);

    // Shows these rows; keeps the selection on row `selected` (-1: none).
    // The rows are read in place: they must outlive the view's use of them,
    // and every change to them must be followed by ShowRows.
    void ShowRows(const TableRows& rows, int selected);

    // Index of the selected row, -1 when none.
    int SelectedRow() const;
    void SelectRow(int row);
    // Selects one cell (column 0 is the name) and scrolls it into view; its
    // row counts as the selected row.
    void SelectCell(int row, int column);

    // Background an even row gets: the window colour of text views.
    QColor EvenRowColor() const;

    InputTableModel* TableModel() const { return model_; }

    // Called with the drop point in viewport coordinates.
    void SetDropHandler(std::function<void(const QPoint&)> handler) { dropHandler_ = std::move(handler); }

    // The row a drop at `pos` targets, or -1 when the drop does nothing:
    // no row under the point, or the point more than 10 pixels below the top
    // of the last row.
    int DropTargetRow(const QPoint& pos) const;

protected:
    // Home and End go to the first and last row, as in a list view.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Draws the focus frame around the whole current row, as a list view
    // does, instead of around one cell.
    void paintEvent(QPaintEvent* event) override;

private:
    bool IsOwnDrag(const QDropEvent* event) const;
    // Row height of the font, as a list view lays out one line of text.
    void FitRowHeight();
    // Sets every column to the width of its widest text or caption.
    void FitColumns();

    InputTableModel* model_ = nullptr;
    std::function<void(const QPoint&)> dropHandler_;
    bool dragging_ = false;
    bool fitting_ = false;
    // Per column: the user has dragged its border since the last fit.
    std::vector<bool> userResized_;
};

}  // namespace vantrel::app
