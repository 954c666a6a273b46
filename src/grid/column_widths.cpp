#include "grid/column_widths.h"

#include "core/grid_columns.h"
#include "core/settings.h"
#include "grid/grid_access.h"

namespace grid {

namespace {

// Whether the width work may go on: no grid leaves a trace line, a slot outside the table
// does nothing.
bool may_work(GridContext &ctx, TextGrid *grid, int slot)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return false;
    }
    return slot >= 0 && slot < core::column_width_slots;
}

// The columns from 1 that the width table has room for.
int last_table_column(const TextGrid &grid)
{
    return std::min(grid.cols() - 1, core::column_width_columns - 1);
}

} // namespace

void save_column_widths(GridContext &ctx, TextGrid *grid, int slot)
{
    if (!may_work(ctx, grid, slot))
        return;
    grid->set_redraw(false);
    for (int c = 1; c <= last_table_column(*grid); ++c) {
        const qint16 width = core::column_width_entry(core::pixels_to_twips(grid->col_width(c)));
        ctx.column_widths[slot][c] = width;
        if (width != 0)
            ctx.column_widths[0][c] = width;
    }
    grid->set_redraw(true);
}

void restore_column_widths(GridContext &ctx, TextGrid *grid, int slot)
{
    if (!may_work(ctx, grid, slot))
        return;
    grid->set_redraw(false);
    for (int c = 1; c <= last_table_column(*grid); ++c)
        grid->set_col_width(c, core::twips_to_pixels(ctx.column_widths[slot][c]));
    grid->set_redraw(true);
}

void save_column_width_settings(const TextGrid &grid, const QString &prefix)
{
    core::SettingsWriter store;
    for (int c = 1; c < grid.cols(); ++c) {
        store.save(prefix + QString::number(c),
            QString::number(core::pixels_to_twips(grid.col_width(c))), core::column_width_section);
    }
}

} // namespace grid
