/*
 * Shows read-only text line by line from a shared line source, with selection, copying and
 * scrolling, and fetches just the lines it needs to draw or copy. The vertical scroll bar counts
 * lines and the horizontal one counts pixels; painting and mouse hits both derive their positions
 * from these two values. The selection runs between anchor_, which stays put, and caret_, which
 * follows the mouse, so either may come first and readers order them with min and max. A change of
 * text, font or size must be followed by UpdateScrollBars, or the ranges no longer fit the
 * content.
 */
#include "app/widgets/MemoView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <limits>
#include <new>

namespace vantrel::app {

// Measures every line, so the cost grows with the text; MemoView calls it when the lines or the
// font change, not on each paint.
int TextMemoLines::MaxWidth(const QFontMetrics& metrics) const {
    int widest = 0;
    for (const QString& line : lines_) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

MemoView::MemoView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    // The viewport is filled with the Base colour before each paint, so paintEvent draws just text
    // and selection.
    viewport()->setAutoFillBackground(true);
    UpdateScrollBars();
}

QString MemoView::Line(std::size_t index) const {
    // An index past the end gives an empty line instead of reaching the source.
    if (!lines_ || index >= lines_->Count()) return QString();
    return lines_->Line(index);
}

void MemoView::SetLines(std::shared_ptr<const MemoLines> lines) {
    lines_ = std::move(lines);
    contentWidth_ = lines_ ? lines_->MaxWidth(fontMetrics()) : 0;
    // Old positions may lie past the end of the new text, so the selection goes back to the start
    // and a running drag is ended.
    anchor_ = caret_ = Position{};
    dragging_ = false;
    autoScroll_.stop();
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

void MemoView::setPlainText(const QString& text) {
    // Splitting an empty text would give one empty line, so it becomes no source at all. A final
    // line break does count: "a\n" gives two lines, the second empty.
    SetLines(text.isEmpty() ? nullptr : std::make_shared<TextMemoLines>(text.split(QLatin1Char('\n'))));
}

void MemoView::clear() { SetLines(nullptr); }

QString MemoView::toPlainText() const {
    const std::size_t count = LineCount();
    if (count == 0) return QString();
    return SelectedTextBetween(Position{}, EndOfText());
}

QString MemoView::SelectedText() const {
    if (!HasSelection()) return QString();
    return SelectedTextBetween(std::min(anchor_, caret_), std::max(anchor_, caret_));
}

QString MemoView::SelectedTextBetween(Position from, Position to) const {
    QString text;
    // A guess of the size saves most reallocations on long copies.
    const std::size_t lines = to.Line - from.Line + 1;
    // 1000 lines reserve 40000 characters; the cap keeps a huge selection from asking for more
    // than 2^30 up front.
    if (lines > 1) text.reserve(static_cast<qsizetype>(std::min<std::size_t>(lines * 40, 1u << 30)));
    for (std::size_t i = from.Line; i <= to.Line; ++i) {
        const QString line = Line(i);
        const int begin = i == from.Line ? std::min<int>(from.Column, static_cast<int>(line.size())) : 0;
        const int end = i == to.Line ? std::min<int>(to.Column, static_cast<int>(line.size())) : static_cast<int>(line.size());
        // The break goes before each line but the first, so the result has no trailing one.
        if (i > from.Line) text += QLatin1Char('\n');
        text += QStringView(line).mid(begin, std::max(0, end - begin));
    }
    return text;
}

// Both ends are limited to the end of the text, but a column past the end of an inner line is
// kept; SelectedTextBetween and XOfColumn clip it when they use it. Nothing is scrolled here.
void MemoView::Select(Position anchor, Position caret) {
    const Position end = EndOfText();
    anchor_ = std::min(anchor, end);
    caret_ = std::min(caret, end);
    viewport()->update();
}

void MemoView::selectAll() { Select(Position{}, EndOfText()); }

void MemoView::copy() {
    if (!HasSelection()) return;
    // A whole table of millions of lines may not fit in memory as one text:
    // then nothing is copied (the CSV export writes it to a file instead).
    try {
        QGuiApplication::clipboard()->setText(SelectedText());
    } catch (const std::bad_alloc&) {
        QApplication::beep();
    }
}

MemoView::Position MemoView::EndOfText() const {
    const std::size_t count = LineCount();
    if (count == 0) return Position{};
    // The column is one past the last character, so a selection up to here includes it.
    return Position{count - 1, static_cast<int>(Line(count - 1).size())};
}

int MemoView::LineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int MemoView::VisibleLineCount() const {
    // Counts whole lines: 100 usable pixels at a line height of 16 give 6. The minimum of 1 keeps
    // the page step usable in a very low viewport.
    return std::max(1, (viewport()->height() - kMargin) / LineHeight());
}

std::size_t MemoView::FirstVisibleLine() const { return static_cast<std::size_t>(verticalScrollBar()->value()); }

QRect MemoView::LineRect(std::size_t line) const {
    // Signed arithmetic, because a line above the first visible one has a negative row.
    const long long row = static_cast<long long>(line) - static_cast<long long>(FirstVisibleLine());
    const long long top = kMargin + row * LineHeight();
    // Half the int range leaves room for adding the height to the top without overflow.
    const int clamped = static_cast<int>(std::clamp<long long>(top, std::numeric_limits<int>::min() / 2,
                                                               std::numeric_limits<int>::max() / 2));
    return QRect(kMargin - horizontalScrollBar()->value(), clamped, std::max(contentWidth_, 1), LineHeight());
}

void MemoView::UpdateScrollBars() {
    const std::size_t count = LineCount();
    const int visible = VisibleLineCount();
    // The last page stays full: 100 lines with 20 visible allow a top line of at most 80.
    const std::size_t maxTop = count > static_cast<std::size_t>(visible) ? count - static_cast<std::size_t>(visible) : 0;
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<std::size_t>(maxTop, std::numeric_limits<int>::max())));
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
    const int wide = contentWidth_ + 2 * kMargin;
    horizontalScrollBar()->setRange(0, std::max(0, wide - viewport()->width()));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
    horizontalScrollBar()->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 2));
}

void MemoView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The viewport size determines both the visible line count and the horizontal range.
    UpdateScrollBars();
}

void MemoView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Widths measured in the old font no longer hold.
        contentWidth_ = lines_ ? lines_->MaxWidth(fontMetrics()) : 0;
        UpdateScrollBars();
    }
}

// Repaints everything instead of shifting pixels, as paintEvent places each line from the scroll
// bar values.
void MemoView::scrollContentsBy(int, int) { viewport()->update(); }

int MemoView::XOfColumn(const QString& text, int column) const {
    // The lower limit matters: Qt takes a negative length as the whole text.
    return fontMetrics().horizontalAdvance(text, std::clamp(column, 0, static_cast<int>(text.size())));
}

// Returns the gap between characters nearest to x. For a character spanning 10 to 18 the middle is
// 14, so x = 13 gives the column before it and x = 14 the one after. Past the last character it
// gives the line's length.
int MemoView::ColumnAt(const QString& text, int x) const {
    const QFontMetrics metrics = fontMetrics();
    int left = 0;
    for (int c = 0; c < text.size(); ++c) {
        const int right = metrics.horizontalAdvance(text, c + 1);
        if (x < (left + right) / 2) return c;
        left = right;
    }
    return static_cast<int>(text.size());
}

MemoView::Position MemoView::PositionAt(const QPoint& point) const {
    const std::size_t count = LineCount();
    if (count == 0) return Position{};
    // Points above the first line need their own case, since integer division rounds towards zero:
    // -3 / 16 is 0, which would hit the first visible line. With -1 a drag upwards reaches the
    // line before it.
    const long long row = point.y() < kMargin ? -1 : (point.y() - kMargin) / LineHeight();
    const long long line = std::clamp<long long>(static_cast<long long>(FirstVisibleLine()) + row, 0,
                                                 static_cast<long long>(count - 1));
    const QString text = Line(static_cast<std::size_t>(line));
    // Undoes the shift that LineRect applies for horizontal scrolling.
    const int x = point.x() - kMargin + horizontalScrollBar()->value();
    return Position{static_cast<std::size_t>(line), ColumnAt(text, x)};
}

void MemoView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& pal = palette();
    const std::size_t count = LineCount();
    if (count == 0) return;
    const std::size_t first = FirstVisibleLine();
    // One line more than fits whole, so that a partly visible one at the bottom is drawn too.
    const std::size_t last = std::min(count, first + static_cast<std::size_t>(VisibleLineCount()) + 1);
    const Position from = std::min(anchor_, caret_);
    const Position to = std::max(anchor_, caret_);
    const int ascent = fontMetrics().ascent();
    const QColor text = pal.color(QPalette::Text);
    const QColor highlight = pal.color(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
    const QColor highlighted =
        pal.color(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::HighlightedText);
    int widest = contentWidth_;
    for (std::size_t i = first; i < last; ++i) {
        const QString line = Line(i);
        const QRect rect = LineRect(i);
        widest = std::max(widest, fontMetrics().horizontalAdvance(line));
        painter.setPen(text);
        painter.drawText(rect.left(), rect.top() + ascent, line);
        if (!HasSelection() || i < from.Line || i > to.Line) continue;
        const int begin = i == from.Line ? from.Column : 0;
        const int end = i == to.Line ? to.Column : static_cast<int>(line.size());
        int left = rect.left() + XOfColumn(line, begin);
        int right = rect.left() + XOfColumn(line, end);
        // A selected line break shows as a narrow band after the text.
        if (i != to.Line) right += fontMetrics().averageCharWidth() / 2 + 1;
        // Nothing is highlighted on the last line when the selection ends at its column 0.
        if (right <= left) continue;
        const QRect band(left, rect.top(), right - left, rect.height());
        painter.fillRect(band, highlight);
        painter.save();
        // The whole line is drawn again, clipped to the band, so the highlighted characters land
        // exactly on those of the first pass.
        painter.setClipRect(band);
        painter.setPen(highlighted);
        painter.drawText(rect.left(), rect.top() + ascent, line);
        painter.restore();
    }
    // The width of the lines is known only for those drawn so far: the
    // range grows when a wider line comes into view.
    if (widest > contentWidth_) {
        // The width just grows here, so the repaints this may cause come to an end; SetLines and a
        // font change set it afresh.
        contentWidth_ = widest;
        UpdateScrollBars();
    }
}

void MemoView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* vbar = verticalScrollBar();
    QScrollBar* hbar = horizontalScrollBar();
    // The standard shortcuts are tested before the bare keys, which ignore modifiers: otherwise
    // Ctrl+Home would be taken as Home and scroll sideways.
    if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::MoveToStartOfDocument) {
        vbar->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event == QKeySequence::MoveToEndOfDocument) {
        vbar->triggerAction(QAbstractSlider::SliderToMaximum);
    } else if (event == QKeySequence::SelectStartOfDocument) {
        // The anchor stays and the caret goes to the start; the bar is moved separately because
        // Select does not scroll.
        Select(HasSelection() ? anchor_ : caret_, Position{});
        vbar->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event == QKeySequence::SelectEndOfDocument) {
        Select(HasSelection() ? anchor_ : caret_, EndOfText());
        vbar->triggerAction(QAbstractSlider::SliderToMaximum);
    } else if (event == QKeySequence::MoveToNextPage) {
        vbar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    } else if (event == QKeySequence::MoveToPreviousPage) {
        vbar->triggerAction(QAbstractSlider::SliderPageStepSub);
    } else if (event->key() == Qt::Key_Down) {
        vbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    } else if (event->key() == Qt::Key_Up) {
        vbar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (event->key() == Qt::Key_Right) {
        hbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    } else if (event->key() == Qt::Key_Left) {
        hbar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (event->key() == Qt::Key_Home) {
        hbar->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event->key() == Qt::Key_End) {
        hbar->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
        // Esc and every other key go on to the window.
        event->ignore();
        return;
    }
    event->accept();
}

void MemoView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const Position at = PositionAt(event->position().toPoint());
    // With Shift the selection is extended from the existing anchor; a plain click collapses it to
    // the clicked position.
    if (event->modifiers() & Qt::ShiftModifier)
        Select(anchor_, at);
    else
        Select(at, at);
    dragging_ = true;
    lastDragPoint_ = event->position().toPoint();
}

// Extends the selection to the point, for mouse moves and for timer ticks alike. Scrolling comes
// first, because PositionAt reads the scroll bars and must see the new values. Each call scrolls
// one step at most per direction, so the 50 ms timer gives about 20 steps a second.
void MemoView::DragTo(const QPoint& point) {
    lastDragPoint_ = point;
    const QRect area = viewport()->rect();
    if (point.y() < 0) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (point.y() > area.bottom()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (point.x() < 0) horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (point.x() > area.right()) horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Select(anchor_, PositionAt(point));
    // Outside the viewport the selection goes on growing while the button is held.
    if (area.contains(point)) autoScroll_.stop();
    else if (!autoScroll_.isActive()) autoScroll_.start(50, this);
}

void MemoView::mouseMoveEvent(QMouseEvent* event) {
    // Moves count only after a left press in this view has set dragging_.
    if (dragging_ && (event->buttons() & Qt::LeftButton)) DragTo(event->position().toPoint());
    else QAbstractScrollArea::mouseMoveEvent(event);
}

void MemoView::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        // The timer must not go on scrolling after the button is up; the selection stays as it is.
        autoScroll_.stop();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void MemoView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || LineCount() == 0) return;
    // The field under the pointer, between the ";" around it.
    const Position at = PositionAt(event->position().toPoint());
    const QString line = Line(at.Line);
    // In "ab;cdef;g" a double click at column 5 moves begin to 3 and end to 7, which selects
    // "cdef". The start and end of the line also bound a field.
    int begin = at.Column;
    while (begin > 0 && line.at(begin - 1) != QLatin1Char(';')) --begin;
    int end = at.Column;
    while (end < line.size() && line.at(end) != QLatin1Char(';')) ++end;
    // dragging_ is not set here, so moving the mouse before the release does not change the
    // selected field.
    Select(Position{at.Line, begin}, Position{at.Line, end});
}

void MemoView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copyAction = menu.addAction(tr("&Copy"), this, &MemoView::copy);
    copyAction->setEnabled(HasSelection());
    menu.addSeparator();
    QAction* allAction = menu.addAction(tr("Select All"), this, &MemoView::selectAll);
    allAction->setEnabled(LineCount() > 0);
    // Actions added to the memo follow its own.
    if (!actions().isEmpty()) {
        menu.addSeparator();
        // The menu shows these actions without owning them, so they outlive it.
        menu.addActions(actions());
    }
    menu.exec(event->globalPos());
}

void MemoView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == autoScroll_.timerId()) {
        // A mouse held still outside the viewport sends no moves, so the last point is used again.
        if (dragging_) DragTo(lastDragPoint_);
        else autoScroll_.stop();
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}

}  // namespace vantrel::app
