/*
 * Shows the input rows in a flat tree widget and lets one row be dragged within it. New content
 * comes in through ShowRows, which sets the texts, then tints, selects and finally fits the
 * columns, as fitting measures the texts. A drag begins in startDrag, is checked by IsOwnDrag on
 * enter, move and drop, and ends in the drop handler, which gets only a point. The view does not
 * reorder its rows itself: its owner can ask DropTargetRow for the row, change the data and call
 * ShowRows again.
 */
#include "app/InputListView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <algorithm>
#include <QMimeData>

#include "app/QtText.h"
#include "inputs/InputTable.h"

namespace vantrel::app {

const QColor InputListView::kOddRowColor(255, 228, 255);

namespace {
const char* const kRowMime = "application/x-vantrel-table-row";
}

InputListView::InputListView(QWidget* parent) : QTreeWidget(parent) {
    // Column 0 is the name, so cell c is shown in column c + 1.
    setColumnCount(kCellCount + 1);
    QStringList captions;
    for (const char* caption : kColumnCaptions) captions << QString::fromLatin1(caption);
    setHeaderLabels(captions);
    // Columns fit their texts whenever the rows change (FitColumns) and can
    // be widened or narrowed by the user in between.
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setStretchLastSection(false);
    // Sized before the connection below, whose handler indexes it by column. The handler skips
    // changes made while fitting_ is set, so the widths FitColumns sets do not count as the
    // user's.
    userResized_.assign(static_cast<std::size_t>(columnCount()), false);
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int) {
        if (!fitting_ && column >= 0 && static_cast<std::size_t>(column) < userResized_.size())
            userResized_[static_cast<std::size_t>(column)] = true;
    });
    header()->setSectionsMovable(false);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setSortingEnabled(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);

    // The selection stays visible when the table loses the focus.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);
    // An empty table shows its captions whole.
    FitColumns();
}

QColor InputListView::EvenRowColor() const { return palette().color(QPalette::Active, QPalette::Base); }

void InputListView::ShowRows(const TableRows& rows, int selected) {
    setUpdatesEnabled(false);
    // Existing items are reused: with 5 lines shown and 3 wanted, the last 2 are deleted; with 3
    // shown and 5 wanted, 2 are created and added in one call.
    const int wanted = static_cast<int>(rows.size());
    while (topLevelItemCount() > wanted) delete takeTopLevelItem(topLevelItemCount() - 1);
    QList<QTreeWidgetItem*> fresh;
    for (int i = topLevelItemCount(); i < wanted; ++i) {
        auto* item = new QTreeWidgetItem();
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren);
        fresh << item;
    }
    if (!fresh.isEmpty()) addTopLevelItems(fresh);
    for (int i = 0; i < wanted; ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        const TableRowView row = rows[static_cast<std::size_t>(i)];
        item->setText(0, ToQ(row.Name));
        // A row with fewer cells gets blanks, which also wipes what a reused item showed before.
        for (int c = 0; c < kCellCount; ++c) {
            const auto cell = static_cast<std::size_t>(c);
            item->setText(c + 1, cell < row.Cells.size() ? ToQ(row.Cells[cell]) : QString());
        }
    }
    TintRows(0);
    SelectRow(selected);
    FitColumns();
    setUpdatesEnabled(true);
}

void InputListView::FitColumns() {
    const QFontMetrics metrics(font());
    fitting_ = true;
    for (int c = 0; c < columnCount(); ++c) {
        // Every row counts (not only those near the view): find the widest
        // text, then let the delegate add its margins to it.
        int widestRow = -1;
        int widest = -1;
        for (int i = 0; i < topLevelItemCount(); ++i) {
            const int width = metrics.horizontalAdvance(topLevelItem(i)->text(c));
            // On a tie the first row stays: widths 40, 55, 55 choose row 1.
            if (width > widest) {
                widest = width;
                widestRow = i;
            }
        }
        int fit = header()->sectionSizeHint(c);
        if (widestRow >= 0) fit = std::max(fit, sizeHintForIndex(indexFromItem(topLevelItem(widestRow), c)).width());
        const auto column = static_cast<std::size_t>(c);
        // A column the user made wider than its texts stays so.
        if (userResized_[column] && header()->sectionSize(c) >= fit) continue;
        // Reached by a column the user has not resized, or one now too narrow. With a fit of 60, a
        // user's width of 90 was kept above, while 50 becomes 60 and loses its mark.
        userResized_[column] = false;
        header()->resizeSection(c, fit);
    }
    fitting_ = false;
}

void InputListView::TintRows(int from) {
    const QBrush odd(kOddRowColor);
    const QBrush even(EvenRowColor());
    for (int i = from; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        // Rows count from 0, so the second line shown is the first tinted one.
        const QBrush& brush = (i % 2 == 1) ? odd : even;
        for (int c = 0; c < columnCount(); ++c) item->setBackground(c, brush);
    }
}

int InputListView::SelectedRow() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    if (items.isEmpty()) return -1;
    return indexOfTopLevelItem(items.first());
}

void InputListView::SelectRow(int row) {
    if (row >= 0 && row < topLevelItemCount()) {
        QTreeWidgetItem* item = topLevelItem(row);
        setCurrentItem(item);
        item->setSelected(true);
    } else {
        // A row out of range, such as -1, leaves neither a selected nor a current row.
        clearSelection();
        setCurrentItem(nullptr);
    }
}

int InputListView::DropTargetRow(const QPoint& pos) const {
    const int count = topLevelItemCount();
    if (count == 0) return -1;
    const QRect lastRow = visualItemRect(topLevelItem(count - 1));
    // With the last row's top at 200, y = 210 passes and 211 does not, even where the last row
    // reaches further down.
    if (pos.y() > lastRow.top() + kDropLimitBelowLastRowTop) return -1;
    // The row is found by the height alone, so a drop right of the last
    // column still targets the row it is level with.
    const QModelIndex index = indexAt(QPoint(columnViewportPosition(0) + 1, pos.y()));
    if (!index.isValid()) return -1;
    return index.row();
}

bool InputListView::IsOwnDrag(const QDropEvent* event) const {
    // The flag and the source shut out drags from other widgets and programs. Only the format of
    // the data is checked; the row number in it is not read.
    return dragging_ && event->source() == this && event->mimeData() != nullptr &&
           event->mimeData()->hasFormat(QLatin1String(kRowMime));
}

void InputListView::startDrag(Qt::DropActions) {
    if (SelectedRow() < 0) return;
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData();
    mime->setData(QLatin1String(kRowMime), QByteArray::number(SelectedRow()));
    drag->setMimeData(mime);
    // exec() runs until the drag ends, and the enter, move and drop events arrive meanwhile, so
    // the flag has to be set before it.
    dragging_ = true;
    // The drop handler moves the row itself; the result of the drag is not
    // used to remove anything.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    dragging_ = false;
}

void InputListView::dragEnterEvent(QDragEnterEvent* event) {
    if (IsOwnDrag(event)) event->acceptProposedAction();
    else event->ignore();
}

void InputListView::dragMoveEvent(QDragMoveEvent* event) {
    if (IsOwnDrag(event)) event->acceptProposedAction();
    else event->ignore();
}

void InputListView::dropEvent(QDropEvent* event) {
    if (!IsOwnDrag(event)) {
        event->ignore();
        return;
    }
    // The event reports a copy, so the drag's result does not ask for the source row to be
    // removed.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Without a handler the drop is accepted but changes nothing.
    if (dropHandler_) dropHandler_(event->position().toPoint());
}

}  // namespace vantrel::app
