// Grid access: the small operations every grid operation builds on. A column is found by its
// title in row 0, never by position; row 0 (titles) and column 0 (row numbers) are fixed, data
// cells are rows 1.. and columns 1... An operation handed no grid (nullptr) appends a trace line
// to the context's trace and returns.
#pragma once

#include "core/text_grid.h"
#include "grid/grid_changes.h"
#include "grid/grid_context.h"

#include <QString>
#include <QStringList>

namespace grid {

using core::TextGrid;

inline const QString trace_column_by_title = QStringLiteral("func g_get_colnum no_invoer");
inline const QString trace_cell_by_title = QStringLiteral("func g_get_data no_invoer");
inline const QString trace_cursor_column_title = QStringLiteral("func g_get_header no_invoer");
inline const QString trace_drop_sort_column = QStringLiteral("func g_remove_hidd no_invoer");
inline const QString trace_move_cursor_down = QStringLiteral("incr_celld no_invoer");
inline const QString trace_number_visible_rows = QStringLiteral("g_first_gol no_invoer");
// The label of the row, cursor, clipboard and width operations.
inline const QString trace_row_operation = QStringLiteral("g_r_elines no_invoer");

// g_get_colnum: the column whose title equals the text ignoring case (columns from 1, the
// leftmost), or -1. Redraw is off during the search and on again only while the context has
// redraw enabled.
int column_by_title(GridContext &ctx, TextGrid *grid, const QString &title);
// The text of the row's cell in the column of that title ("" without such a column; row 0
// gives the title). A row past the grid shows "row error in get_data" and gives "".
QString cell_by_title(GridContext &ctx, TextGrid *grid, int row, const QString &title);
// The title of the cursor's column.
QString cursor_column_title(GridContext &ctx, TextGrid *grid);
// True unless a data row has text in column 1 (only column 1 counts).
bool grid_is_empty(const TextGrid *grid);
// Copies the data cells (rows from 1; columns from 0 with numbers 1, else from 1) of source into
// target, sizing target to source. reset 1 first empties target to 1 x 1 (its titles go);
// otherwise target keeps its titles. Both end visible with redraw on.
void copy_grid(TextGrid *source, TextGrid *target, bool reset, bool with_numbers);
// Empties every data cell; titles, row numbers and row count stay; cursor to (1, 1). A grid of
// only the title row is left alone.
void clear_grid(GridContext &ctx, TextGrid *grid);
// False for the columns that sort by number ("Frequency", "Talkgroup", "LCN", "Volume
// Offset"...; exact case), true for all others.
bool is_text_sort_column(const QString &title);
// Sorts the data rows on the sort column, ascending and descending by turns (the context's sort
// mark), as text ignoring case or by number; puts the cursor on the cursor column and recolours the
// grid. A sort that moves rows calls the mark: the rows' numbers are their records' keys.
void mark_sort_column(GridContext &ctx, TextGrid *grid, int sort_column, int cursor_column,
    bool text_flag, const ChangeMark &mark = {});
// Drops the last column when it is titled "lastsort" (any case). Always true.
bool drop_sort_column(GridContext &ctx, TextGrid *grid);
// Runs when the cell editor commits a cell. New rows receive no default values: it leaves the
// grid exactly as it is.
void apply_row_defaults(TextGrid *grid, int kind, int row);

} // namespace grid
