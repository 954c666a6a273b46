// Row commands of the editing grids: inserting empty rows at the cursor, emptying rows or a
// column, moving a row up or down, emptying the rows without a key, compacting a grid so its
// filled rows stand together at the top, and numbering the row-number column. Row 0 (titles)
// and column 0 (row numbers) are never moved; callers renumber where they want to.
#pragma once

#include "grid/grid_changes.h"

namespace grid {

// Inserts as many empty rows as the selection spans at its upper row; the grid grows first, so
// no row falls off its end, and the selection ends on the new rows. Nothing while no grid has
// the focus (the context's current grid).
void insert_empty_line(GridContext &ctx, TextGrid *grid, const ChangeMark &mark);
// Empties the selected rows over their whole width. "Please click on a grid first." while no
// grid has the focus.
void clear_selected_lines(GridContext &ctx, TextGrid *grid, const ChangeMark &mark);
// Empties the cursor's column in every data row; the same message without a focused grid.
void clear_current_column(GridContext &ctx, TextGrid *grid, const ChangeMark &mark);
// Empties one data row and selects it across its width, cursor in column 1.
void clear_row(GridContext &ctx, TextGrid *grid, int row, const ChangeMark &mark);
// Exchanges the cursor row with the row above (below); the cursor follows the moved row into
// column 1. A selection of several rows, or the first (last) row, refuses with a beep; only
// Shift Down refuses a selection of several rows silently.
void shift_row_up(GridContext &ctx, TextGrid *grid, const ChangeMark &mark);
void shift_row_down(GridContext &ctx, TextGrid *grid, const ChangeMark &mark);
// Empties every row in which one of the key columns ("Frequency", "Talkgroup ID", "Start
// Frequency", "SRVC", "Type", "Talkgroup", "Stop Frequency") is empty; the row count stays.
void cleanup_grid(GridContext &ctx, TextGrid *grid, const ChangeMark &mark);
// g_r_elines: moves the rows whose column 1 is filled together at the top, in their order, and
// drops the rest with all they hold. `work_grid` is the scratch grid that keeps the moved rows (the
// main window's); without one nothing happens. `cut` also cuts the grid to the kept rows (at least
// one data row stays). No grid: trace line and the message "error1".
void compact_rows(
    GridContext &ctx, TextGrid *grid, TextGrid *work_grid, bool cut, const ChangeMark &mark);
// g_first_gol: numbers the visible data rows first, first + 1, ...; hidden rows keep their
// number.
void number_visible_data_rows(GridContext &ctx, TextGrid *grid, int first);
// Column 0 of every data row holds the row's own number, 1 for the first row: the number its
// record carries in a file. Rows already numbered so are left alone.
void number_rows(TextGrid &grid);
// A double click on a column title: the rows sorted by the cursor's column (text or number order
// as the title gives, ascending and descending by turns), the filled rows first, numbered from 1.
void sort_by_cursor_column(
    GridContext &ctx, TextGrid &grid, TextGrid &work_grid, const ChangeMark &mark);

} // namespace grid
