/*
 * Serves table rows owned elsewhere to a Qt view, without copying them. The row count is fixed
 * when the rows are handed over, while every text lookup goes back to the live table and checks
 * its bounds again. A display request runs from data through Text to the row's string view, and
 * only there becomes a QString.
 */
#include "app/widgets/InputTableModel.h"

#include <QBrush>
#include <algorithm>
#include <climits>

#include "app/widgets/QtText.h"
#include "inputs/ColumnHints.h"
#include "inputs/InputTable.h"

namespace vantrel::app {

InputTableModel::InputTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void InputTableModel::SetRows(const TableRows* rows) {
    // The pointer and the count change inside one reset, so a view never pairs the new rows with
    // the old count.
    beginResetModel();
    rows_ = rows;
    // Qt counts rows in int; a table past that shows its first INT_MAX rows
    // (the table itself, and the file it is saved to, keep them all).
    count_ = rows != nullptr ? static_cast<int>(std::min<std::size_t>(rows->size(), INT_MAX)) : 0;
    endResetModel();
}

void InputTableModel::SetRowColors(const QColor& even, const QColor& odd) {
    if (even == even_ && odd == odd_) return;
    even_ = even;
    odd_ = odd;
    // With no rows there is no valid corner index to announce. Naming only the background role
    // tells views that the texts are unchanged.
    if (count_ > 0) emit dataChanged(index(0, 0), index(count_ - 1, columnCount() - 1), {Qt::BackgroundRole});
}

std::string_view InputTableModel::Text(int row, int column) const {
    // The check uses the table's present size, not count_, so a row removed since SetRows reads as
    // empty.
    if (rows_ == nullptr || row < 0 || static_cast<std::size_t>(row) >= rows_->size() || column < 0 ||
        column > kGradientCell + 1)
        return {};
    const TableRowView view = (*rows_)[static_cast<std::size_t>(row)];
    if (column == 0) return view.Name;
    // Column 1 is cell 0; a row with fewer cells gives an empty text.
    const auto cell = static_cast<std::size_t>(column - 1);
    return cell < view.Cells.size() ? view.Cells[cell] : std::string_view();
}

int InputTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

// The name, the ten cells and the gradient.
int InputTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kGradientCell + 2; }

QVariant InputTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return ToQ(Text(index.row(), index.column()));
        case Qt::BackgroundRole:
            return QBrush(index.row() % 2 == 1 ? odd_ : even_);
        default:
            return {};
    }
}

QVariant InputTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section <= kCellCount) {
        if (role == Qt::DisplayRole) return QString::fromLatin1(kColumnCaptions[static_cast<std::size_t>(section)]);
        // What the column means, with its unit.
        if (role == Qt::ToolTipRole) return QString::fromUtf8(kColumnHints[static_cast<std::size_t>(section)]);
    }
    if (orientation == Qt::Horizontal && section == kGradientCell + 1) {
        if (role == Qt::DisplayRole) return QString::fromLatin1(kGradientCaption);
        if (role == Qt::ToolTipRole)
            return QString::fromUtf8(kGradientHint);
    }
    // Row headers and other roles fall through to Qt's defaults, which number the rows from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags InputTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // No drop flag is given, so the model itself offers no row as a drop target.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

}  // namespace vantrel::app
