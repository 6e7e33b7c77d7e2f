#pragma once
// A read-only memo that draws its lines on demand: only the lines in view
// are formatted, so a run of a million points shows at once and holds no
// strings.  The user selects with the mouse (drag, Shift+click, a double
// click selects a field between ";"), copies with Ctrl+C or Ctrl+Insert,
// selects all with Ctrl+A, and scrolls with the wheel, the scroll bars and
// the keys (arrows, Page Up/Down, Home/End, Ctrl+Home/Ctrl+End; with Shift
// the document keys extend the selection).  Its context menu offers Copy and
// Select All, followed by the actions added to the memo (addAction).

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>
#include <QStringList>
#include <compare>
#include <cstddef>
#include <memory>

class QFontMetrics;

namespace vantrel::app {

// The lines a memo shows.
class MemoLines {
public:
    virtual ~MemoLines() = default;
    virtual std::size_t Count() const = 0;
    virtual QString Line(std::size_t index) const = 0;
    // The width the memo starts with for its lines drawn with `metrics`
    // (the widest line, or an estimate when the lines are many: the memo
    // widens its range when it draws a wider one).
    virtual int MaxWidth(const QFontMetrics& metrics) const = 0;
};

// Lines held as text (a memo set from a string).
class TextMemoLines : public MemoLines {
public:
    explicit TextMemoLines(QStringList lines) : lines_(std::move(lines)) {}
    std::size_t Count() const override { return static_cast<std::size_t>(lines_.size()); }
    QString Line(std::size_t index) const override { return lines_.at(static_cast<qsizetype>(index)); }
    int MaxWidth(const QFontMetrics& metrics) const override;

private:
    QStringList lines_;
};

class MemoView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // A place in the text: a line and a character in it.
    struct Position {
        std::size_t Line = 0;
        int Column = 0;
        friend bool operator==(const Position&, const Position&) = default;
        friend auto operator<=>(const Position&, const Position&) = default;
    };

    static constexpr int kMargin = 4;

    explicit MemoView(QWidget* parent = nullptr);

    // Shows these lines from the top, with nothing selected.
    void SetLines(std::shared_ptr<const MemoLines> lines);
    std::size_t LineCount() const { return lines_ ? lines_->Count() : 0; }
    QString Line(std::size_t index) const;

    void setPlainText(const QString& text);
    void clear();
    // Every line, joined by "\n".
    QString toPlainText() const;

    bool HasSelection() const { return anchor_ != caret_; }
    QString SelectedText() const;
    void Select(Position anchor, Position caret);
    void selectAll();
    // Puts the selected text on the clipboard.
    void copy();

    // The width its lines take, margins included: the widest line known so
    // far (MemoLines::MaxWidth, widened by every wider line drawn since).
    int TextWidth() const { return contentWidth_ + 2 * kMargin; }

    // Index of the first line in view, and how many lines fit.
    std::size_t FirstVisibleLine() const;
    int VisibleLineCount() const;
    // Where a point of the viewport falls in the text.
    Position PositionAt(const QPoint& viewportPoint) const;
    // Viewport rectangle of a line, whether in view or not.
    QRect LineRect(std::size_t line) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    int LineHeight() const;
    void UpdateScrollBars();
    int ColumnAt(const QString& text, int x) const;
    int XOfColumn(const QString& text, int column) const;
    Position EndOfText() const;
    QString SelectedTextBetween(Position from, Position to) const;
    void DragTo(const QPoint& viewportPoint);

    std::shared_ptr<const MemoLines> lines_;
    int contentWidth_ = 0;
    Position anchor_;
    Position caret_;
    bool dragging_ = false;
    QPoint lastDragPoint_;
    QBasicTimer autoScroll_;
};

}  // namespace vantrel::app
