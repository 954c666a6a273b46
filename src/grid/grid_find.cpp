/*
 * Searches, replaces or clears cells in a single column, which column_by_title looks up anew on
 * each call. A null grid leaves only a trace line, and a negative column index means there is
 * nothing to do. Redraw is off while cells change and back on before returning.
 */
#include "grid/grid_find.h"
#include "core/text_filters.h"

#include "grid/fill_tools.h"
#include "grid/grid_access.h"

namespace grid {

int find_text_in_column(
    GridContext &ctx, TextGrid *grid, const QString &title, const QString &search)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return 0;
    }
    const int col =
        column_by_title(ctx, grid, title.isEmpty() ? QStringLiteral("Frequency") : title);
    if (col < 0)
        return 0;
    int marked = 0;
    grid->set_redraw(false);
    grid->set_visible(false);
    const QString wanted = search.toUpper();
    for (int r = 1; r < grid->rows(); ++r) {
        const QString cell = core::trim_blanks(grid->text(r, col)).toUpper();
        // Every text contains the empty string, so an empty search needs its own test to pass over
        // blank cells.
        const bool found = wanted.isEmpty() ? !cell.isEmpty() : cell.contains(wanted);
        if (!found)
            continue;
        grid->set_cursor(r, col);
        grid->set_cell_back_color(r, col, found_cell_color);
        ++marked;
    }
    grid->set_visible(true);
    grid->set_redraw(true);
    return marked;
}

void replace_text_in_column(GridContext &ctx, TextGrid *grid, const QString &title,
    const QString &find, const QString &replacement, const ChangeMark &mark)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return;
    }
    const int col = column_by_title(ctx, grid, title);
    if (col < 0 || find.isEmpty())
        return;
    const ChangeWatch watch(grid, mark);
    grid->set_redraw(false);
    for (int r = 1; r < grid->rows(); ++r) {
        QString text = grid->text(r, col);
        // Replaced text is not searched again: "a" to "aa" turns "bab" into "baab".
        grid->set_text(r, col, text.replace(find, replacement, Qt::CaseSensitive));
    }
    grid->set_redraw(true);
}

void unlock_channel_row(GridContext &ctx, TextGrid *grid, int row, const ChangeMark &mark)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return;
    }
    const ChangeWatch watch(grid, mark);
    grid->set_redraw(false);
    const int col = column_by_title(ctx, grid, QStringLiteral("LockOut"));
    // Row 0 is the title row, so it is refused like a row past the end; the cursor then stays
    // where it was.
    if (col >= 0 && row >= 1 && row < grid->rows()) {
        grid->set_cursor(row, col);
        grid->set_text(row, col, QString());
    }
    grid->set_redraw(true);
}

} // namespace grid
