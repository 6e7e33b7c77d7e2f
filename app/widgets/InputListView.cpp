#include "app/widgets/InputListView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QPaintEvent>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <algorithm>

#include "app/widgets/InputTableModel.h"
#include "app/widgets/QtText.h"
#include "inputs/InputTable.h"
#include "inputs/LongestTexts.h"

namespace vantrel::app {

const QColor InputListView::kOddRowColor(255, 228, 255);

namespace {

const char* const kRowMime = "application/x-vantrel-table-row";

// Draws cells as usual but without a focus frame around the current cell:
// the whole selected row is the table's mark, as in a list view.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
    }
};

}  // namespace

InputListView::InputListView(QWidget* parent) : QTableView(parent), model_(new InputTableModel(this)) {
    setItemDelegate(new RowDelegate(this));
    setModel(model_);

    QHeaderView* header = horizontalHeader();
    // Columns fit their texts whenever the rows change (FitColumns) and can
    // be widened or narrowed by the user in between.
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    userResized_.assign(static_cast<std::size_t>(model_->columnCount()), false);
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int) {
        if (!fitting_ && column >= 0 && static_cast<std::size_t>(column) < userResized_.size())
            userResized_[static_cast<std::size_t>(column)] = true;
    });
    // One line per row and no row captions, as a list view in report mode.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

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
    model_->SetRowColors(EvenRowColor(), kOddRowColor);
    FitRowHeight();
    // An empty table shows its captions whole.
    FitColumns();
}

QColor InputListView::EvenRowColor() const { return palette().color(QPalette::Active, QPalette::Base); }

void InputListView::ShowRows(const TableRows& rows, int selected) {
    model_->SetRows(&rows);
    FitColumns();
    // The scroll ranges follow the new rows and column widths now, not at the
    // next layout, so that selecting a row scrolls it wholly into view.
    updateGeometries();
    SelectRow(selected);
}

void InputListView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (model_ == nullptr) return;
    if (event->type() == QEvent::PaletteChange) model_->SetRowColors(EvenRowColor(), kOddRowColor);
    if (event->type() == QEvent::FontChange) {
        FitRowHeight();
        FitColumns();
    }
}

void InputListView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !(hasFocus() || viewport()->hasFocus())) return;
    const QHeaderView* header = horizontalHeader();
    const QRect row(-header->offset(), rowViewportPosition(current.row()), header->length(), rowHeight(current.row()));
    if (!row.intersects(event->rect())) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QStyleOptionFocusRect frame;
    frame.QStyleOption::operator=(option);
    frame.state |= QStyle::State_KeyboardFocusChange;
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    frame.backgroundColor =
        palette().color(group, selectionModel()->isSelected(current) ? QPalette::Highlight : QPalette::Window);
    frame.rect = row;
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

void InputListView::FitRowHeight() {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Tg0");
    const int height = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
    verticalHeader()->setDefaultSectionSize(std::max(1, height));
}

// A column is as wide as its widest text (with the cell's margins) or its
// caption, whichever is wider.  Measuring every text of every row would cost
// a font measurement per cell, minutes on a table of millions of rows; so
// only the texts that can be the widest are measured: every different text
// of the column when the table has at most kMeasureAllRows rows (exact), and
// beyond that the kWidestCandidates different texts with the most
// characters.  Widths follow character counts closely in the table's texts
// (digits share one width in the usual fonts, and so do names "T" + digits);
// a column could only come out too narrow if more than kWidestCandidates
// different texts were longer yet narrower than its widest one.  Either way
// the pass over the table reads its texts in place and is linear in its size.
void InputListView::FitColumns() {
    const TableRows* rows = model_->Rows();
    const auto count = static_cast<std::size_t>(model_->rowCount());
    const std::size_t columns = static_cast<std::size_t>(model_->columnCount());
    const std::size_t perColumn = count <= kMeasureAllRows ? count : kWidestCandidates;
    const std::vector<std::vector<std::size_t>> candidates =
        rows != nullptr ? LongestTextRows(*rows, columns, perColumn) : std::vector<std::vector<std::size_t>>(columns);

    const QFontMetrics metrics(font());
    QHeaderView* header = horizontalHeader();
    fitting_ = true;
    for (std::size_t column = 0; column < columns; ++column) {
        const int c = static_cast<int>(column);
        int widestRow = -1;
        int widest = -1;
        for (const std::size_t row : candidates[column]) {
            if (row >= count) continue;
            const int width = metrics.horizontalAdvance(ToQ(model_->Text(static_cast<int>(row), c)));
            if (width > widest) {
                widest = width;
                widestRow = static_cast<int>(row);
            }
        }
        // The delegate adds its margins to the widest text.
        int fit = header->sectionSizeHint(c);
        if (widestRow >= 0) fit = std::max(fit, sizeHintForIndex(model_->index(widestRow, c)).width());
        // A column the user made wider than its texts stays so.
        if (userResized_[column] && header->sectionSize(c) >= fit) continue;
        userResized_[column] = false;
        header->resizeSection(c, fit);
    }
    fitting_ = false;
}

int InputListView::SelectedRow() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return -1;
    return selected.first().row();
}

void InputListView::SelectRow(int row) {
    if (row >= 0 && row < model_->rowCount()) {
        selectionModel()->setCurrentIndex(model_->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selectionModel()->clear();
    }
}

void InputListView::SelectCell(int row, int column) {
    const QModelIndex cell = model_->index(row, column);
    if (!cell.isValid()) return;
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    scrollTo(cell);
}

int InputListView::DropTargetRow(const QPoint& pos) const {
    const int count = model_->rowCount();
    if (count == 0) return -1;
    if (pos.y() > rowViewportPosition(count - 1) + kDropLimitBelowLastRowTop) return -1;
    // The row is found by the height alone, so a drop right of the last
    // column, or with the first column scrolled out of sight, still targets
    // the row it is level with.
    return rowAt(pos.y());
}

QModelIndex InputListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const int count = model_->rowCount();
    if (count > 0 && (cursorAction == MoveHome || cursorAction == MoveEnd)) {
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        return model_->index(cursorAction == MoveHome ? 0 : count - 1, column);
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

bool InputListView::IsOwnDrag(const QDropEvent* event) const {
    return dragging_ && event->source() == this && event->mimeData() != nullptr &&
           event->mimeData()->hasFormat(QLatin1String(kRowMime));
}

void InputListView::startDrag(Qt::DropActions) {
    if (SelectedRow() < 0) return;
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData();
    mime->setData(QLatin1String(kRowMime), QByteArray::number(SelectedRow()));
    drag->setMimeData(mime);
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
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (dropHandler_) dropHandler_(event->position().toPoint());
}

}  // namespace vantrel::app
