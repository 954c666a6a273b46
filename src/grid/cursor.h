// Cursor moves that the keyboard handling runs after a cell edit: up, down (growing the grid at
// its end), right, and on to the next cell. The down and right moves pass over hidden rows and
// columns. Each move switches the selection highlight off while it works and on when done.
#pragma once

#include "core/text_grid.h"
#include "grid/grid_context.h"

namespace grid {

using core::TextGrid;

// One row up; nothing on row 1. Hidden rows are not skipped.
void move_cursor_up(GridContext &ctx, TextGrid *grid);
// One visible row down. On the last row the grid gets a new row first (always, while grids grow
// on demand); a grid that grew is recoloured and renumbered. On the last row its kind keeps
// (grow_grid) it does not grow, the cursor stays and a message names the limit.
void move_cursor_down(GridContext &ctx, TextGrid *grid);
// On ctx.current_grid: to the next visible column to the right; nothing in the last one. Never
// wraps to the next row.
void move_cursor_right(GridContext &ctx);
// On ctx.current_grid: one row down in the same column, or, from the last column, one row down to
// column 1. Nothing on the last row; the grid never grows here.
void move_cursor_next_cell(GridContext &ctx);

} // namespace grid
