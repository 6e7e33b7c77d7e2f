#pragma once
// The input table as the window's view reads it: eleven columns (the name,
// then the ten cells) over rows that stay where they are.  Nothing is
// copied: a text becomes a QString only when the view draws or measures it,
// so a table of millions of rows costs the view no more than the rows it
// shows.

#include <QAbstractTableModel>
#include <QColor>
#include <string_view>

#include "inputs/TableRow.h"

namespace vantrel::app {

class InputTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit InputTableModel(QObject* parent = nullptr);

    // Shows `rows` (nullptr: none), read in place: they must live until the
    // next call, and every change to them must be followed by one.  Resets
    // the model, which drops the view's selection.  A model read between a
    // change and that call shows no row past the table's end.
    void SetRows(const TableRows* rows);
    const TableRows* Rows() const { return rows_; }

    // Backgrounds of the even (0, 2, ...) and odd rows.
    void SetRowColors(const QColor& even, const QColor& odd);

    // The text at (row, column): column 0 is the name, column c is cell
    // c - 1; empty for a cell the row does not have or a row past the end.
    std::string_view Text(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const TableRows* rows_ = nullptr;
    int count_ = 0;
    QColor even_;
    QColor odd_;
};

}  // namespace vantrel::app
