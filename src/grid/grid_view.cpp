#include "grid/grid_view.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

namespace grid {

namespace {

// Draws the grid's cursor cell with the focus frame and without the selection colour, as the
// one cell the next keystroke goes to; no other cell gets the frame.
class CursorCellDelegate : public QStyledItemDelegate
{
public:
    explicit CursorCellDelegate(GridView *view)
        : QStyledItemDelegate(view)
        , view_(view)
    { }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index == view_->cursor_index()) {
            option->state &= ~QStyle::State_Selected;
            if (view_->hasFocus())
                option->state |= QStyle::State_HasFocus;
        } else {
            option->state &= ~QStyle::State_HasFocus;
        }
    }

private:
    GridView *view_;
};

QString css(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

// The ends of a selected span in one direction: the cursor at one end, the far corner (the
// view's current index) at the other. A span the current index does not end, or one across the
// whole grid (a click on a title), runs from its first to its last row or column.
std::pair<int, int> span_ends(int current, int first, int last, int count)
{
    const bool whole = first == 0 && last == count - 1 && count > 1;
    if (whole || (current != first && current != last))
        return {first, last};
    return {current == first ? last : first, current};
}

} // namespace

GridView::GridView(QWidget *parent)
    : GridView(new TextGridModel, parent)
{ }

GridView::GridView(TextGridModel *model, QWidget *parent)
    : QTableView(parent)
    , model_(model)
{
    model_->setParent(this);
    setModel(model_);
    setItemDelegate(new CursorCellDelegate(this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);

    QHeaderView *across = horizontalHeader();
    across->setSectionResizeMode(QHeaderView::Interactive);
    across->setMinimumSectionSize(1);
    across->setHighlightSections(false);
    across->setStretchLastSection(false);
    QHeaderView *down = verticalHeader();
    down->setSectionResizeMode(QHeaderView::Fixed);
    down->setMinimumSectionSize(1);
    // A reset gives every row the header's default height: the grid's, so that a long grid's
    // rows need no height of their own.
    down->setDefaultSectionSize(core::TextGrid::default_row_height);
    down->setHighlightSections(false);

    corner_ = findChild<QAbstractButton *>();
    if (corner_)
        corner_->installEventFilter(this);

    connect(model_, &TextGridModel::grid_state_changed, this, &GridView::sync_from_grid);
    connect(model_, &QAbstractItemModel::headerDataChanged, this, [this] {
        if (corner_)
            corner_->update();
    });
    connect(
        selectionModel(), &QItemSelectionModel::currentChanged, this, &GridView::selection_to_grid);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &GridView::selection_to_grid);
    connect(across, &QHeaderView::sectionResized, this, &GridView::column_resized);
    if (model_->grid())
        sync_from_grid();
}

GridView::~GridView()
{
    Q_EMIT going();
}

void GridView::set_grid(core::TextGrid *grid)
{
    model_->set_grid(grid);
}

void GridView::sync_from_grid()
{
    if (syncing_)
        return;
    syncing_ = true;
    sync_sizes();
    sync_look();
    sync_selection();
    const core::TextGrid *g = grid();
    if (g && !isWindow() && (shown_ && g->visible()) == isHidden())
        setVisible(shown_ && g->visible());
    if (corner_)
        corner_->update();
    syncing_ = false;
}

void GridView::set_shown(bool shown)
{
    shown_ = shown;
    const core::TextGrid *g = grid();
    setVisible(shown_ && (!g || g->visible()));
}

void GridView::sync_sizes()
{
    const core::TextGrid *g = grid();
    if (!g)
        return;
    // Only what differs is set: each size set costs the header a pass over all its sections, and
    // the grid's state is synced after every change.
    const QHeaderView *across = horizontalHeader();
    for (int c = 0; c < model_->columnCount(); ++c) {
        const int width = g->col_width(c + 1);
        if (isColumnHidden(c) != (width == 0))
            setColumnHidden(c, width == 0);
        if (width > 0 && across->sectionSize(c) != width)
            setColumnWidth(c, width);
    }
    const QHeaderView *down = verticalHeader();
    for (int r = 0; r < model_->rowCount(); ++r) {
        const int height = g->row_height(r + 1);
        if (isRowHidden(r) != (height == 0))
            setRowHidden(r, height == 0);
        if (height > 0 && down->sectionSize(r) != height)
            setRowHeight(r, height);
    }
    const int title_height = g->row_height(0);
    horizontalHeader()->setVisible(title_height > 0);
    if (title_height > 0)
        horizontalHeader()->setFixedHeight(title_height);
    const int number_width = g->col_width(0);
    verticalHeader()->setVisible(number_width > 0);
    if (number_width > 0)
        verticalHeader()->setFixedWidth(number_width);
}

void GridView::sync_look()
{
    const core::TextGrid *g = grid();
    if (!g)
        return;
    const core::GridColors &k = g->colors();
    const QString fixed = QStringLiteral("background-color: %1; color: %2; border: none; "
                                         "border-right: 1px solid %3; "
                                         "border-bottom: 1px solid %3; padding: 0px 2px;")
                              .arg(css(k.back_fixed), css(k.fore_fixed), css(k.grid_line_fixed));
    QString sheet = QStringLiteral("QTableView { gridline-color: %1; background-color: %2; }"
                                   "QHeaderView::section { %3 }"
                                   "QTableCornerButton::section { %3 }")
                        .arg(css(k.grid_line), css(k.back), fixed);
    // HighLight 0: a selection is not shown.
    if (g->highlight() == 0) {
        sheet += QStringLiteral("QTableView { selection-background-color: transparent; "
                                "selection-color: %1; }")
                     .arg(css(k.fore));
    }
    if (sheet != style_sheet_) {
        style_sheet_ = sheet;
        setStyleSheet(sheet);
    }
}

QModelIndex GridView::cursor_index() const
{
    const core::TextGrid *g = grid();
    const int rows = model_->rowCount();
    const int cols = model_->columnCount();
    if (!g || rows == 0 || cols == 0)
        return {};
    // The fixed row and column take no cursor in the view: the nearest data cell stands in.
    return model_->index(
        std::clamp(g->row() - 1, 0, rows - 1), std::clamp(g->col() - 1, 0, cols - 1));
}

void GridView::sync_selection()
{
    const core::TextGrid *g = grid();
    QItemSelectionModel *selection = selectionModel();
    const int rows = model_->rowCount();
    const int cols = model_->columnCount();
    if (!g || rows == 0 || cols == 0) {
        selection->clear();
        return;
    }
    const QModelIndex cursor = cursor_index();
    const QModelIndex far = model_->index(
        std::clamp(g->row_sel() - 1, 0, rows - 1), std::clamp(g->col_sel() - 1, 0, cols - 1));
    const QModelIndex top_left =
        model_->index(std::min(cursor.row(), far.row()), std::min(cursor.column(), far.column()));
    const QModelIndex bottom_right =
        model_->index(std::max(cursor.row(), far.row()), std::max(cursor.column(), far.column()));
    const QItemSelection wanted(top_left, bottom_right);
    if (selection->currentIndex() == far && selection->selection() == wanted)
        return;
    // The cursor becomes the view's anchor, so that extending the selection by keyboard or
    // shift-click goes on from it as it does from the grid's cursor.
    setCurrentIndex(cursor);
    selection->select(wanted, QItemSelectionModel::ClearAndSelect);
    selection->setCurrentIndex(far, QItemSelectionModel::NoUpdate);
    viewport()->update();
}

void GridView::selection_to_grid()
{
    core::TextGrid *g = grid();
    if (syncing_ || !g)
        return;
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    int top = current.row();
    int bottom = top;
    int left = current.column();
    int right = left;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        left = std::min(left, range.left());
        right = std::max(right, range.right());
    }
    const auto [row, row_sel] = span_ends(current.row(), top, bottom, model_->rowCount());
    const auto [col, col_sel] = span_ends(current.column(), left, right, model_->columnCount());
    syncing_ = true;
    g->select(row + 1, col + 1, row_sel + 1, col_sel + 1);
    syncing_ = false;
    viewport()->update();
}

void GridView::column_resized(int section, int old_size, int new_size)
{
    Q_UNUSED(old_size);
    core::TextGrid *g = grid();
    if (syncing_ || !g)
        return;
    syncing_ = true;
    g->set_col_width(section + 1, new_size);
    syncing_ = false;
}

// The view's current cell and the grid's cursor differ while the cursor stands on a fixed cell (a
// fresh grid's stands on the title row and the view frames the first cell for it): a click on the
// view's current cell changes nothing in the view, yet it must put the cursor on that cell.
void GridView::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        selection_to_grid();
}

bool GridView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == corner_ && event->type() == QEvent::Paint) {
        paint_corner();
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

// The corner shows the title of the number column ("#").
void GridView::paint_corner()
{
    QStyleOptionHeader option;
    option.initFrom(corner_);
    option.state = QStyle::State_None;
    if (corner_->isEnabled())
        option.state |= QStyle::State_Enabled;
    if (corner_->isDown())
        option.state |= QStyle::State_Sunken;
    option.rect = corner_->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = grid() ? grid()->text(0, 0) : QString();
    option.textAlignment = Qt::AlignCenter;
    QPainter painter(corner_);
    corner_->style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
}

} // namespace grid
