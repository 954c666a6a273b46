/*
 * Finds columns and cells by title, and copies, empties, sorts and tests whole grids. Lookups
 * switch redraw off and leave it to the context's redraw_enabled whether it comes back on, so a
 * bulk operation can make many lookups without repainting. Sorting alone takes a change mark here;
 * it also keeps its direction in the context, so each sort depends on the one before.
 */
#include "grid/grid_access.h"

#include "core/dialogs.h"
#include "core/grid_look.h"
#include "core/number_text.h"
#include "model/record_grids.h"

#include <QTime>
#include <optional>

namespace grid {

namespace {

// Switches redraw back on after a lookup, unless a bulk operation asked to keep it off.
void end_lookup(GridContext &ctx, TextGrid *grid)
{
    if (ctx.redraw_enabled)
        grid->set_redraw(true);
}

// Texts without a number rank below every number; among themselves they keep their order.
bool number_less(const QString &a, const QString &b)
{
    const std::optional<double> x = core::leading_number_if_any(a);
    const std::optional<double> y = core::leading_number_if_any(b);
    // Testing y first makes two texts without a number equal, as a sort comparison needs: neither
    // is less than the other. Ascending, "abc", "10", "2" become "abc", "2", "10".
    if (!y)
        return false;
    if (!x)
        return true;
    return *x < *y;
}

bool text_less(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

int column_by_title(GridContext &ctx, TextGrid *grid, const QString &title)
{
    if (!grid) {
        ctx.add_trace(trace_column_by_title);
        return -1;
    }
    grid->set_redraw(false);
    const int col = grid->column_of(title);
    end_lookup(ctx, grid);
    return col;
}

QString cell_by_title(GridContext &ctx, TextGrid *grid, int row, const QString &title)
{
    if (!grid) {
        ctx.add_trace(trace_cell_by_title);
        return QString();
    }
    // Row 0 is allowed and yields the title. A grid of 5 rows accepts 0 to 4.
    if (row < 0 || row >= grid->rows()) {
        core::dialogs().message(QStringLiteral("row error in get_data"));
        return QString();
    }
    grid->set_redraw(false);
    const int col = grid->column_of(title);
    // The text is taken into a local so that redraw can be restored before returning.
    const QString text = col >= 0 ? grid->text(row, col) : QString();
    end_lookup(ctx, grid);
    return text;
}

QString cursor_column_title(GridContext &ctx, TextGrid *grid)
{
    if (!grid) {
        ctx.add_trace(trace_cursor_column_title);
        return QString();
    }
    return grid->title(grid->col());
}

bool grid_is_empty(const TextGrid *grid)
{
    if (!grid)
        return true;
    // Row 0 is skipped, so a grid with titles only counts as empty.
    for (int r = 1; r < grid->rows(); ++r) {
        if (!grid->text(r, 1).isEmpty())
            return false;
    }
    return true;
}

void copy_grid(TextGrid *source, TextGrid *target, bool reset, bool with_numbers)
{
    if (!source || !target)
        return;
    // Copying a grid onto itself would first empty it (reset) and copy nothing back.
    if (source != target) {
        source->set_redraw(false);
        target->set_redraw(false);
        // The reset comes before the sizing, which then builds the target up from a single cell.
        // Row 0 is never copied, so the caller has to set the titles again afterwards.
        if (reset)
            target->reset(1, 1);
        target->set_size(source->rows(), source->cols());
        for (int c = with_numbers ? 0 : 1; c < source->cols(); ++c) {
            for (int r = 1; r < source->rows(); ++r)
                target->set_text(r, c, source->text(r, c));
        }
    }
    // Runs even when both are the same grid, which is then just shown.
    source->set_redraw(true);
    target->set_redraw(true);
    source->set_visible(true);
    target->set_visible(true);
}

void clear_grid(GridContext &ctx, TextGrid *grid)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return;
    }
    // Without a data row there is no cell (1, 1) for the cursor to go to.
    if (grid->rows() <= 1)
        return;
    grid->set_redraw(false);
    for (int r = 1; r < grid->rows(); ++r) {
        for (int c = 1; c < grid->cols(); ++c)
            grid->set_text(r, c, QString());
    }
    grid->set_cursor(1, 1);
    grid->set_redraw(true);
}

bool is_text_sort_column(const QString &title)
{
    // Matching is by exact case, which is why "Hitcount" and "HitCount" both stand here. A title
    // missing from the list sorts as text, where "10" comes before "9".
    static const QStringList numeric_columns {QStringLiteral("Unit ID"), QStringLiteral("Signal"),
        QStringLiteral("Hitcount"), QStringLiteral("Volume Offset"), QStringLiteral("LCN"),
        QStringLiteral("NumberTag"), QStringLiteral("Talkgroup"), QStringLiteral("CTCSS/DCS"),
        QStringLiteral("HitCount"), QStringLiteral("Delay Time"), QStringLiteral("Scan Lists"),
        QStringLiteral("Object-ID"), QStringLiteral("SQ Code"), QStringLiteral("Talkgroup ID"),
        QStringLiteral("Start Frequency"), QStringLiteral("Stop Frequency"),
        QStringLiteral("Frequency")};
    return !numeric_columns.contains(title, Qt::CaseSensitive);
}

void mark_sort_column(GridContext &ctx, TextGrid *grid, int sort_column, int cursor_column,
    bool text_flag, const ChangeMark &mark)
{
    if (!grid)
        return;
    // A cursor column the grid does not have ends the operation.
    if (cursor_column < 0 || cursor_column >= grid->cols())
        return;
    grid->set_col(cursor_column);
    grid->set_redraw(false);
    // A sort column outside the data columns skips the sort and leaves the direction as it was;
    // the cursor move and the colouring still happen.
    if (sort_column >= 1 && sort_column < grid->cols()) {
        // Lives only in this block, so the mark is called before the colouring begins.
        const ChangeWatch watch(grid, mark);
        // A mark of "^" means the last sort was ascending, so this one descends and leaves "v".
        // Other values, an unset mark included, sort ascending. The mark belongs to the context
        // and not to a column, so changing columns goes on alternating.
        const bool descending = ctx.sort_mark == QLatin1String("^");
        ctx.sort_mark = descending ? QStringLiteral("v") : QStringLiteral("^");
        grid->sort_rows(sort_column, text_flag ? text_less : number_less, descending);
    }
    // The colouring switches the redraw on at its end: a view hears of the sort once.
    core::apply_grid_colors(grid, false, false);
}

bool drop_sort_column(GridContext &ctx, TextGrid *grid)
{
    if (!grid) {
        ctx.add_trace(trace_drop_sort_column);
        return true;
    }
    // The result is true either way and does not tell whether a column was removed.
    model::remove_sort_column(*grid);
    return true;
}

void apply_row_defaults(TextGrid *grid, int kind, int row)
{
    Q_UNUSED(grid);
    Q_UNUSED(kind);
    Q_UNUSED(row);
}

} // namespace grid
