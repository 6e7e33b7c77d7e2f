/*
 * Lays a run's figures out as a grid beside a table of stops, with a second table for points of
 * interest below the stops. The widgets are built once in the constructor and afterwards only
 * filled, shown, hidden or resized. ShowFigures sets the base state for the left side: it hides
 * the message and the speed jump note, so ShowNoResult calls it first and ShowSpeedJumps has to
 * come after it. All three end by refitting the minimum width of the figure area. The stops reach
 * their view through StopsTableModel, whose contents are replaced as a whole.
 */
#include "app/pages/SummaryPanel.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTableView>
#include <algorithm>

#include "app/widgets/LayoutHelpers.h"
#include "app/widgets/QtText.h"
#include "results/PointsOfInterest.h"
#include "results/ResultsText.h"

namespace vantrel::app {

// ---- StopsTableModel ------------------------------------------------------------

void StopsTableModel::SetStops(const results::RunResults& results, const results::RunComparison* comparison,
                               char separator) {
    // Row and column counts can both change here, so the change is a full model reset; views drop
    // their selection and indexes with it.
    beginResetModel();
    separator_ = separator;
    stops_ = results.Stops;
    hasComparison_ = comparison != nullptr;
    compared_ = comparison != nullptr ? comparison->Stops : std::vector<results::StopComparison>{};
    // Keeps one entry per stop while there is a comparison, since data() indexes compared_ by the
    // row of the stop without a check. With 6 stops and 4 compared entries, two default entries
    // are appended.
    compared_.resize(hasComparison_ ? stops_.size() : 0);
    endResetModel();
}

// A valid parent asks for the children of a cell, and a table has none, hence 0.
int StopsTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(stops_.size());
}

int StopsTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // The arrival difference is the one column past kStopColumns, so its index equals
    // kStopColumns.size(). data() and headerData() recognise it by that.
    return static_cast<int>(results::kStopColumns.size()) + (hasComparison_ ? 1 : 0);
}

QVariant StopsTableModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the present stops because it indexes stops_ and compared_
    // directly below.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    if (role == Qt::TextAlignmentRole) {
        // Names to the left, numbers to the right.
        return QVariant::fromValue(column == 0 ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                               : Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    if (role != Qt::DisplayRole) return {};
    // StopCells formats the whole row and one cell of it is taken, so a row costs one formatting
    // per column drawn. In exchange no formatted text has to be kept in step with stops_ or
    // separator_.
    if (column < results::kStopColumns.size()) return ToQ(results::StopCells(stops_[row], separator_)[column]);
    if (hasComparison_) return ToQ(results::ArrivalDifferenceText(compared_[row], separator_));
    return {};
}

QVariant StopsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal header has texts. The bound from columnCount() also means that the last
    // return below is reached only while the difference column exists.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const auto column = static_cast<std::size_t>(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column == 0 ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                               : Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    if (role != Qt::DisplayRole) return {};
    if (column < results::kStopColumns.size()) return QString::fromLatin1(results::kStopColumns[column]);
    return QString::fromLatin1(results::kArrivalDifferenceColumn);
}

// ---- SummaryPanel -------------------------------------------------------------------

namespace {

QLabel* FigureLabel(QWidget* parent, const QString& name, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // A figure can be selected with the mouse; a right click opens the
    // figures' menu.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A label with selectable text would otherwise open its own text menu. With this policy the
    // right click passes to the parent and so reaches the actions of figureArea_.
    label->setContextMenuPolicy(Qt::NoContextMenu);
    return label;
}

}  // namespace

SummaryPanel::SummaryPanel(QWidget* parent) : QGroupBox(QStringLiteral("Summary"), parent) {
    setObjectName(QStringLiteral("GroupBoxSummary"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("SplitterSummary"));
    splitter->setHandleWidth(3);
    splitter->setChildrenCollapsible(false);

    figureArea_ = new QScrollArea(splitter);
    figureArea_->setObjectName(QStringLiteral("SummaryFigures"));
    figureArea_->setFrameShape(QFrame::NoFrame);
    figureArea_->setWidgetResizable(true);
    // As wide as the figures: no figure is ever cut; a low panel scrolls.
    figureArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // BuildFigures returns a widget without a parent; the scroll area takes ownership of it here.
    // The call also fills the label arrays and noResult_ and speedJumps_, which ShowNothing needs
    // at the end of the constructor.
    figureArea_->setWidget(BuildFigures());
    // Copy the figures (Ctrl+C while they have the focus) or save them as the
    // command-line tool's outputSummary.csv.
    figureArea_->setFocusPolicy(Qt::StrongFocus);
    actionCopySummary_ = new QAction(QStringLiteral("Copy"), figureArea_);
    actionCopySummary_->setObjectName(QStringLiteral("ActionCopySummary"));
    actionCopySummary_->setShortcut(QKeySequence::Copy);
    // Both copy actions use the same key. Limiting each to its own widget and that widget's
    // children keeps them from being ambiguous, and the focus decides which one runs.
    actionCopySummary_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    figureArea_->addAction(actionCopySummary_);
    actionSaveSummaryCsv_ = new QAction(QStringLiteral("Save as CSV…"), figureArea_);
    actionSaveSummaryCsv_->setObjectName(QStringLiteral("ActionSaveSummaryCsv"));
    figureArea_->addAction(actionSaveSummaryCsv_);
    figureArea_->setContextMenuPolicy(Qt::ActionsContextMenu);

    stops_ = new StopsTableModel(this);
    stopsTable_ = new QTableView(splitter);
    stopsTable_->setObjectName(QStringLiteral("StopsTable"));
    stopsTable_->setModel(stops_);
    stopsTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    stopsTable_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    stopsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stopsTable_->setAlternatingRowColors(true);
    stopsTable_->setWordWrap(false);
    stopsTable_->verticalHeader()->hide();
    stopsTable_->verticalHeader()->setDefaultSectionSize(stopsTable_->fontMetrics().height() + 6);
    stopsTable_->horizontalHeader()->setHighlightSections(false);
    stopsTable_->horizontalHeader()->setStretchLastSection(false);
    // Column widths from the header and the first and last rows of a long
    // timetable.
    stopsTable_->horizontalHeader()->setResizeContentsPrecision(64);
    stopsTable_->setToolTip(QStringLiteral("Double-click a stop to query its arrival on the Graphic page"));

    actionCopyStops_ = new QAction(QStringLiteral("Copy"), stopsTable_);
    actionCopyStops_->setObjectName(QStringLiteral("ActionCopyStops"));
    actionCopyStops_->setShortcut(QKeySequence::Copy);
    actionCopyStops_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    stopsTable_->addAction(actionCopyStops_);
    actionSaveStopsCsv_ = new QAction(QStringLiteral("Save as CSV…"), stopsTable_);
    actionSaveStopsCsv_->setObjectName(QStringLiteral("ActionSaveStopsCsv"));
    stopsTable_->addAction(actionSaveStopsCsv_);
    stopsTable_->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The timetable above, the points of interest of a path below it.
    auto* timetable = new QSplitter(Qt::Vertical, splitter);
    timetable->setObjectName(QStringLiteral("SplitterTimetable"));
    timetable->addWidget(stopsTable_);
    // The five columns go with the limit of 5 in ShowPoints; the two have to change together,
    // along with kPointColumns.
    points_ = new QTableWidget(0, 5, timetable);
    points_->setObjectName(QStringLiteral("PointsTable"));
    QStringList pointColumns;
    for (const char* column : results::kPointColumns) pointColumns << QString::fromUtf8(column);
    points_->setHorizontalHeaderLabels(pointColumns);
    points_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    points_->verticalHeader()->hide();
    points_->verticalHeader()->setDefaultSectionSize(points_->fontMetrics().height() + 6);
    points_->hide();
    timetable->addWidget(points_);
    // Adding a widget that is already in the splitter moves it to the end, so these two calls
    // settle the order: figures at index 0, timetable at index 1. The stretch factors below rely
    // on those indexes and give extra width to the timetable.
    splitter->addWidget(figureArea_);
    splitter->addWidget(timetable);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter);
    // Comes last because it touches the labels and the scroll area's widget, and FitStopColumns
    // needs both the model and its view.
    ShowNothing();
    FitStopColumns();
}

// Grid rows: 0 holds the headers, 1 the message that replaces the figures, 2 to 16 the fifteen
// figure rows, 17 the speed jump note, and 18 takes the spare height. Columns 0 to 3 are caption,
// value, kept value and difference; column 4 takes the spare width. All rows exist from the start,
// and ShowFigures only changes their texts and visibility.
QWidget* SummaryPanel::BuildFigures() {
    auto* figures = new QWidget();
    auto* grid = new QGridLayout(figures);
    grid->setContentsMargins(2, 2, 6, 2);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(1);
    const char* const headerNames[] = {"LabelSummaryThisRun", "LabelSummaryKeptRun", "LabelSummaryDifference"};
    const char* const headerTexts[] = {"This run", "Kept run", "Difference"};
    for (std::size_t k = 0; k < headers_.size(); ++k) {
        headers_[k] = MakeLabel(figures, headerNames[k], QString::fromLatin1(headerTexts[k]));
        headers_[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = headers_[k]->font();
        bold.setBold(true);
        headers_[k]->setFont(bold);
        grid->addWidget(headers_[k], 0, static_cast<int>(k) + 1);
    }
    noResult_ = MakeLabel(figures, "LabelSummaryNoResult", QString());
    grid->addWidget(noResult_, 1, 0, 1, 4);
    for (std::size_t i = 0; i < kFigureRows; ++i) {
        const QString n = QString::number(i);
        // The two rows above the figures shift each index by 2: figure 0 sits in grid row 2,
        // figure 14 in row 16.
        const int row = static_cast<int>(i) + 2;
        captions_[i] = FigureLabel(figures, QStringLiteral("LabelSummaryCaption") + n, Qt::AlignLeft);
        values_[i] = FigureLabel(figures, QStringLiteral("LabelSummaryValue") + n, Qt::AlignRight);
        kept_[i] = FigureLabel(figures, QStringLiteral("LabelSummaryKept") + n, Qt::AlignRight);
        differences_[i] = FigureLabel(figures, QStringLiteral("LabelSummaryDifference") + n, Qt::AlignRight);
        grid->addWidget(captions_[i], row, 0);
        grid->addWidget(values_[i], row, 1);
        grid->addWidget(kept_[i], row, 2);
        grid->addWidget(differences_[i], row, 3);
    }
    speedJumps_ = MakeLabel(figures, "LabelSummarySpeedJump", QString());
    speedJumps_->setStyleSheet(QStringLiteral("color: #b00000;"));
    // Wrapped within the figures' width rather than widening them.
    speedJumps_->setWordWrap(true);
    speedJumps_->hide();
    grid->addWidget(speedJumps_, static_cast<int>(kFigureRows) + 2, 0, 1, 4);
    grid->setRowStretch(static_cast<int>(kFigureRows) + 3, 1);
    grid->setColumnStretch(4, 1);
    return figures;
}

// Cells past the fifth are ignored. The first two columns keep the default alignment, the others
// are aligned right.
void SummaryPanel::ShowPoints(const std::vector<std::vector<std::string>>& rows) {
    points_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size() && c < 5; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one that was in the cell
            // before.
            points_->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    points_->resizeColumnsToContents();
    points_->setVisible(!rows.empty());
}

QWidget* SummaryPanel::FigureArea() const { return figureArea_; }

// Empty lists leave no figure row shown and count as no comparison, so the headers go too.
void SummaryPanel::ShowNothing() {
    ShowFigures({}, {}, {}, {});
    noResult_->hide();
}

void SummaryPanel::ShowSpeedJumps(const QString& text) {
    speedJumps_->setText(text);
    // Has to run after ShowFigures, which hides this label whatever its text.
    speedJumps_->setVisible(!text.isEmpty());
    FitFigureWidth();
}

void SummaryPanel::ShowNoResult(const QString& text) {
    // Clears the figures first, because ShowFigures hides the very label that is shown next. The
    // width is then fitted again, as the first fit was made without the message.
    ShowFigures({}, {}, {}, {});
    noResult_->setText(text);
    noResult_->show();
    FitFigureWidth();
}

// A row is shown when it has both a caption and a value; the rest are emptied and hidden, so no
// text of an earlier run stays behind. With 13 captions and values, rows 0 to 12 are shown and
// rows 13 and 14 hidden. Entries past kFigureRows are not displayed.
void SummaryPanel::ShowFigures(const QStringList& captions, const QStringList& values, const QStringList& kept,
                               const QStringList& differences) {
    noResult_->hide();
    speedJumps_->hide();
    // The kept list alone decides whether the headers and the two comparison columns appear.
    const bool compared = !kept.isEmpty();
    for (QLabel* header : headers_) header->setVisible(compared);
    for (std::size_t i = 0; i < kFigureRows; ++i) {
        const auto k = static_cast<qsizetype>(i);
        const bool shown = k < captions.size() && k < values.size();
        captions_[i]->setText(shown ? captions[k] : QString());
        values_[i]->setText(shown ? values[k] : QString());
        kept_[i]->setText(shown && k < kept.size() ? kept[k] : QString());
        differences_[i]->setText(shown && k < differences.size() ? differences[k] : QString());
        captions_[i]->setVisible(shown);
        values_[i]->setVisible(shown);
        kept_[i]->setVisible(shown && compared);
        differences_[i]->setVisible(shown && compared);
    }
    FitFigureWidth();
}

// The horizontal scroll bar is off, so the minimum width must hold the whole grid. Room for the
// vertical scroll bar is always included, so that its appearing covers no figure: a grid 300 wide
// and a bar 16 wide give 316, the frame adding 0 under NoFrame. Call it after any change to the
// texts or visibility of the labels.
void SummaryPanel::FitFigureWidth() {
    QWidget* figures = figureArea_->widget();
    figures->adjustSize();
    figureArea_->setMinimumWidth(figures->sizeHint().width() + figureArea_->verticalScrollBar()->sizeHint().width() +
                                 2 * figureArea_->frameWidth());
}

void SummaryPanel::FitStopColumns() {
    // Resizing to the contents first makes repeated calls harmless: a column fitted to 60 becomes
    // 68 each time instead of growing by 8 per call.
    stopsTable_->resizeColumnsToContents();
    // Some room beside the widest text.
    for (int c = 0; c < stops_->columnCount(); ++c)
        stopsTable_->setColumnWidth(c, stopsTable_->columnWidth(c) + 8);
}

}  // namespace vantrel::app
