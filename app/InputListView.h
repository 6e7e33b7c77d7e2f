#pragma once
// The input table's view: one line per row of the model, eleven columns,
// single full-row selection, odd rows tinted, rows dragged within the table.

#include <QColor>
#include <QPoint>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "inputs/TableRow.h"

namespace vantrel::app {

class InputListView : public QTreeWidget {
    Q_OBJECT
public:
    // Background of the odd rows (1, 3, 5, ...).
    static const QColor kOddRowColor;
    // A drop lower than this below the top of the last row does nothing.
    static constexpr int kDropLimitBelowLastRowTop = 10;

    explicit InputListView(QWidget* parent = nullptr);

    // Shows these rows; keeps the selection on row `selected` (-1: none).
    void ShowRows(const TableRows& rows, int selected);

    // Index of the selected row, -1 when none.
    int SelectedRow() const;
    void SelectRow(int row);

    // Background an even row gets: the window colour of text views.
    QColor EvenRowColor() const;

    // Called with the drop point in viewport coordinates.
    void SetDropHandler(std::function<void(const QPoint&)> handler) { dropHandler_ = std::move(handler); }

    // The row a drop at `pos` targets, or -1 when the drop does nothing:
    // no row under the point, or the point more than 10 pixels below the top
    // of the last row.
    int DropTargetRow(const QPoint& pos) const;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool IsOwnDrag(const QDropEvent* event) const;
    void TintRows(int from);
    // Sets every column to the width of its widest text or caption.
    void FitColumns();

    std::function<void(const QPoint&)> dropHandler_;
    bool dragging_ = false;
    bool fitting_ = false;
    // Per column: the user has dragged its border since the last fit.
    std::vector<bool> userResized_;
};

}  // namespace vantrel::app
