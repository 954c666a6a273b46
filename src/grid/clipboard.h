// Copy, cut, paste and delete of grid cells through the system clipboard, and the two selection
// commands. The clipboard carries plain text: the cells of a row separated by TAB, rows by line
// breaks, so cells move between the grids and any spreadsheet or text editor.
#pragma once

#include "grid/grid_changes.h"
#include "grid/grid_context.h"

#include <QString>

namespace grid {

// Clipboard text as a paste reads it: CR LF, a lone LF and a lone CR each end a line, and one
// line end at the very end of the text closes its last line rather than opening an empty one.
// The result separates lines by CR alone.
QString clipboard_lines(const QString &text);
// The number of line breaks between the lines of the text (lines less one); sets
// ctx.clipboard_rows.
int count_clipboard_rows(GridContext &ctx, const QString &text);
// The most TABs on one line of the text (cells of the widest line less one); sets
// ctx.clipboard_columns.
int count_clipboard_columns(GridContext &ctx, const QString &text);

// Puts the selection's text on the clipboard (cells joined by TAB, rows by CR LF, no line end
// after the last row). An empty text (one empty cell) leaves the clipboard as it was.
void copy_selection(GridContext &ctx, TextGrid *grid);
// Copies, then empties every selected cell.
void cut_selection(GridContext &ctx, TextGrid *grid, const ChangeMark &mark);
// Pastes the clipboard text at the cursor, each value cleaned by core::filter_pasted_text and
// held to the characters of its column (column_text: never a comma); a message names every value
// written otherwise than it was pasted. One value fills
// the cursor column over the selected rows; one line of several values goes into every selected
// row from the cursor column on; several lines go into rows from the cursor row on, the grid
// growing when they run past its end, and stay selected. The grid grows to its data-row limit at
// most (TextGrid::data_row_limit); the lines below it are left out and a message counts them.
// Values right of the last column are dropped. The grid is recoloured and renumbered. The grid's
// tag keeps the pasted text (not after one line of several values), which Esc in the cell editor
// puts back. Every paste counts as a change. A paste whose filled rows would pass the room the
// data tree has for the grid's records (ctx.record_room) pastes nothing and says so.
void paste_selection(GridContext &ctx, TextGrid *grid, const ChangeMark &mark);
// Empties the selected cells except in columns titled "index" or "tindex"; a selection of
// several columns also leaves its hidden columns alone. Nothing while no grid has the focus.
void delete_selection(GridContext &ctx, TextGrid *grid, const ChangeMark &mark);
// Selects every data cell.
void select_all_cells(GridContext &ctx, TextGrid *grid);
// Widens the selection to whole rows: cursor column 1, far column the last one.
void select_whole_rows(TextGrid *grid);

// Copy Line, Cut Line, Paste Line: the same on whole rows. A Paste Line of the rows Copy Line or
// Cut Line last put on the clipboard puts them back whole from the cursor row, into any grid and
// however often the grids were filled meanwhile: a cell's own TAB or line break is read as none.
// Into a grid of the columns they came from they go as they stood, and rows cut bring the stored
// lines of the records they were filled from (GridContext::carried_line) to the first place they
// are pasted. Into a grid of other columns they are new rows, each value in the column of its own
// title (a talkgroup row's name into a channel's "Alpha Tag", a site frequency into a channel's
// "Frequency") and held to it as a pasted one is; a column whose title the rows lack is left
// empty, and a value whose title the grid lacks (a talkgroup in a channel grid) is left out. One
// message names the values left out and those written otherwise than they stood.
void copy_line(GridContext &ctx, TextGrid *grid);
void cut_line(GridContext &ctx, TextGrid *grid, const ChangeMark &mark);
void paste_line(GridContext &ctx, TextGrid *grid, const ChangeMark &mark);

} // namespace grid
