#include "grid/row_ops.h"

#include "core/dialogs.h"
#include "core/grid_look.h"
#include "grid/grid_access.h"
#include "grid/grid_growth.h"

#include <vector>

namespace grid {

namespace {

const QString click_grid_first = QStringLiteral("Please click on a grid first.");

void set_row_data(TextGrid &grid, int row, const QStringList &texts)
{
    for (int c = 1; c < grid.cols(); ++c)
        grid.set_text(row, c, c - 1 < texts.size() ? texts[c - 1] : QString());
}

QStringList row_data(const TextGrid &grid, int row)
{
    return grid.row_texts(row).mid(1);
}

// A row emptied over its whole width holds no record any more.
void empty_row(TextGrid &grid, int row)
{
    set_row_data(grid, row, {});
    grid.set_row_record(row, 0);
}

// The texts of row `from` go onto row `to` with the record they were filled from.
void move_row(TextGrid &grid, int from, int to)
{
    set_row_data(grid, to, row_data(grid, from));
    grid.set_row_record(to, grid.row_record(from));
}

void exchange_rows(TextGrid &grid, int a, int b)
{
    const QStringList first = row_data(grid, a);
    const int first_record = grid.row_record(a);
    move_row(grid, b, a);
    set_row_data(grid, b, first);
    grid.set_row_record(b, first_record);
}

} // namespace

void insert_empty_line(GridContext &ctx, TextGrid *grid, const ChangeMark &mark)
{
    if (!ctx.current_grid)
        return;
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return;
    }
    const int row = grid->row();
    const int col = grid->col();
    const int row_sel = grid->row_sel();
    const int col_sel = grid->col_sel();
    // A selection drawn upwards inserts one row per selected row at its upper end.
    const int top = std::max(grid->sel_top(), 1);
    const int count = grid->sel_bottom() - top + 1;
    if (count <= 0 || top >= grid->rows())
        return;
    // A row's number is the number its record carries: a filled row pushed past the last number
    // the grid's kind keeps would lose its record, so the insert is refused before it starts.
    const int limit = grid->data_row_limit();
    int last_filled = 0;
    for (int r = grid->rows() - 1; r >= top && last_filled == 0; --r) {
        if (!grid->text(r, 1).isEmpty())
            last_filled = r;
    }
    if (last_filled > 0 && last_filled + count > limit) {
        core::dialogs().message(
            QStringLiteral("The grid holds at most %1 rows: inserting %2 here would move the "
                           "filled row %3 to row %4.\nNothing was inserted.")
                .arg(limit)
                .arg(count == 1 ? QStringLiteral("a row") : QStringLiteral("%1 rows").arg(count))
                .arg(last_filled)
                .arg(last_filled + count));
        return;
    }
    const ChangeWatch watch(grid, mark);
    grid->set_redraw(false);
    // The grid grows by the rows inserted, but not past its limit: what falls off its end then
    // holds no record.
    grow_grid(*grid, std::min(grid->rows() + count, most_grid_rows(*grid)));
    for (int r = grid->rows() - 1; r >= top + count; --r)
        move_row(*grid, r - count, r);
    for (int r = top; r < top + count; ++r)
        empty_row(*grid, r);
    grid->select(row, col, row_sel, col_sel);
    grid->set_redraw(true);
}

void clear_selected_lines(GridContext &ctx, TextGrid *grid, const ChangeMark &mark)
{
    if (!ctx.current_grid) {
        core::dialogs().message(click_grid_first);
        return;
    }
    if (!grid)
        return;
    const ChangeWatch watch(grid, mark);
    grid->set_redraw(false);
    for (int r = std::max(grid->sel_top(), 1); r <= grid->sel_bottom(); ++r)
        empty_row(*grid, r);
    grid->set_redraw(true);
}

void clear_current_column(GridContext &ctx, TextGrid *grid, const ChangeMark &mark)
{
    if (!ctx.current_grid) {
        core::dialogs().message(click_grid_first);
        return;
    }
    if (!grid || grid->col() < 1)
        return;
    const ChangeWatch watch(grid, mark);
    grid->set_redraw(false);
    for (int r = 1; r < grid->rows(); ++r)
        grid->set_text(r, grid->col(), QString());
    grid->set_redraw(true);
}

void clear_row(GridContext &ctx, TextGrid *grid, int row, const ChangeMark &mark)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return;
    }
    if (row < 1 || row >= grid->rows())
        return;
    const ChangeWatch watch(grid, mark);
    empty_row(*grid, row);
    grid->select(row, 1, row, grid->cols() - 1);
}

void shift_row_up(GridContext &ctx, TextGrid *grid, const ChangeMark &mark)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return;
    }
    const int row = grid->row();
    if (grid->row_sel() != row || row <= 1) {
        core::dialogs().beep();
        return;
    }
    const ChangeWatch watch(grid, mark);
    grid->set_redraw(false);
    exchange_rows(*grid, row, row - 1);
    grid->set_cursor(row - 1, 1);
    grid->set_redraw(true);
}

void shift_row_down(GridContext &ctx, TextGrid *grid, const ChangeMark &mark)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return;
    }
    const int row = grid->row();
    if (grid->row_sel() != row)
        return;
    if (row + 1 >= grid->rows() || row < 1) {
        core::dialogs().beep();
        return;
    }
    const ChangeWatch watch(grid, mark);
    grid->set_redraw(false);
    exchange_rows(*grid, row, row + 1);
    grid->set_cursor(row + 1, 1);
    grid->set_redraw(true);
}

void cleanup_grid(GridContext &ctx, TextGrid *grid, const ChangeMark &mark)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return;
    }
    static const QStringList key_titles {QStringLiteral("Frequency"),
        QStringLiteral("Talkgroup ID"), QStringLiteral("Start Frequency"), QStringLiteral("SRVC"),
        QStringLiteral("Type"), QStringLiteral("Talkgroup"), QStringLiteral("Stop Frequency")};
    const ChangeWatch watch(grid, mark);
    grid->set_redraw(false);
    for (int c = 1; c < grid->cols(); ++c) {
        if (!key_titles.contains(grid->title(c), Qt::CaseSensitive))
            continue;
        for (int r = 1; r < grid->rows(); ++r) {
            if (grid->text(r, c).isEmpty())
                empty_row(*grid, r);
        }
    }
    if (grid->rows() > 1)
        grid->set_cursor(1, 1);
    grid->set_redraw(true);
}

void compact_rows(
    GridContext &ctx, TextGrid *grid, TextGrid *work_grid, bool cut, const ChangeMark &mark)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        core::dialogs().message(QStringLiteral("error1"));
        return;
    }
    if (!work_grid || work_grid == grid)
        return;
    work_grid->reset(0, grid->cols());
    work_grid->set_redraw(false);
    if (grid->rows() <= 1)
        return;

    const ChangeWatch watch(grid, mark);
    std::vector<int> kept_rows;
    for (int r = 1; r < grid->rows(); ++r) {
        if (!grid->text(r, 1).isEmpty())
            kept_rows.push_back(r);
    }
    // Rows kept that already stand first and in order (as after a sort) stay where they are:
    // only the rows behind them are emptied.
    const bool in_place = !kept_rows.empty() && kept_rows.back() == int(kept_rows.size());
    if (in_place) {
        const int kept = int(kept_rows.size());
        grid->set_redraw(false);
        for (int r = kept + 1; r < grid->rows(); ++r)
            empty_row(*grid, r);
        grid->set_cursor(1, 1);
        if (cut)
            grid->set_rows(kept + 1);
        grid->set_redraw(true);
        return;
    }
    // The redraw goes off first: a view then sees neither the grid hidden nor shown again, which
    // would cost it a layout of every row and take the focus away from it.
    grid->set_redraw(false);
    grid->set_visible(false);
    // The work grid is sized once for the rows kept, not row by row.
    work_grid->set_rows(int(kept_rows.size()));
    for (int k = 0; k < int(kept_rows.size()); ++k) {
        work_grid->set_row_texts(k, row_data(*grid, kept_rows[size_t(k)]), 1);
        work_grid->set_row_record(k, grid->row_record(kept_rows[size_t(k)]));
    }
    const int kept = work_grid->rows();
    if (kept == 0) {
        if (cut) {
            grid->set_rows(1);
            grid->set_rows(2);
        }
    } else {
        for (int r = 1; r < grid->rows(); ++r)
            empty_row(*grid, r);
        for (int k = 0; k < kept; ++k) {
            set_row_data(*grid, k + 1, work_grid->row_texts(k).mid(1));
            grid->set_row_record(k + 1, work_grid->row_record(k));
        }
        grid->set_cursor(1, 1);
        if (cut)
            grid->set_rows(kept + 1);
    }
    grid->set_visible(true);
    grid->set_redraw(true);
}

void number_rows(TextGrid &grid)
{
    // The numbers are made once: a grid is numbered again after every change of its rows.
    thread_local std::vector<QString> numbers;
    if (size_t(grid.rows()) > numbers.size()) {
        const size_t first = numbers.size();
        numbers.resize(size_t(grid.rows()));
        for (size_t r = first; r < numbers.size(); ++r)
            numbers[r] = QString::number(r);
    }
    // One change report for the numbers that moved: a sort or a paste moves them all.
    if (grid.rows() > 1)
        grid.set_column_texts(0, 1, numbers.data() + 1, grid.rows() - 1);
}

void sort_by_cursor_column(
    GridContext &ctx, TextGrid &grid, TextGrid &work_grid, const ChangeMark &mark)
{
    const int col = grid.col();
    mark_sort_column(ctx, &grid, col, col, is_text_sort_column(grid.title(col)), mark);
    compact_rows(ctx, &grid, &work_grid, false, mark);
    number_rows(grid);
}

void number_visible_data_rows(GridContext &ctx, TextGrid *grid, int first)
{
    if (!grid) {
        ctx.add_trace(trace_number_visible_rows);
        return;
    }
    grid->set_redraw(false);
    core::number_visible_rows(*grid, first);
    grid->set_redraw(true);
}

} // namespace grid
