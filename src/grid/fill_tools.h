// Tools that rewrite many cells of a grid at once: fill down, fill series, alpha tags made from
// a row's frequency or id, alignment of the alpha tags, and case changes of alpha tags.
#pragma once

#include "grid/grid_changes.h"

#include <QString>

namespace grid {

// Case modes of change_alpha_case and change_selection_case (the numbers are the documented
// modes).
enum class AlphaCase { Upper = 0, Lower = 1, Proper = 2, Mixed = 4 };
// Alignment modes of align_text.
enum AlphaAlign { align_left = 0, align_center = 1, align_right = 2 };

// The title of the alpha-tag column (core::alpha_tag_header).
QString alpha_tag_title();

// For each selected column except "Object_ID", "tindex" and "index": the first visible row of
// the selection gives its text to the visible rows below it. Hidden rows are neither read nor
// written. A selection drawn upwards or leftwards fills the same cells as one drawn downwards
// and rightwards; so do fill_series and change_selection_case. Like fill_series, it fills
// nothing, and says so, when the rows it fills would pass the room the data tree has for the
// grid's records (ctx.record_room).
void fill_down(GridContext &ctx, TextGrid *grid, const ChangeMark &mark);
// Counts on from the top cell of a one-column selection down to its end: "Fire 07" gives
// "Fire 8", "Fire 9"... An empty top cell starts at "1". The step is the difference to the
// number the cell below begins with when that is larger, else 1. A text that does not end in a
// digit fills nothing. The cursor ends on the last row filled. Nothing while no grid has the
// focus (the context's current grid). An alpha tag counted on past the tag width is held to the
// name rule (model::name_text), and a message names each such cell.
void fill_series(GridContext &ctx, TextGrid *grid, const ChangeMark &mark);
// The Fill Series command on ctx.current_grid: only in the "Alpha Tag", "Talkgroup", "NumberTag"
// and "Car#" columns; in any other it shows "Fill series only works in Alpha Tag Columns".
void fill_series_command(GridContext &ctx, const ChangeMark &mark);
// Gives every empty alpha tag a name from its row: "154.4300 MHz", "ID:1234", the start and stop
// frequencies ("851.0-869.0") or "UID:55" (the last that applies wins), held to the name rule as
// fill_series holds its tags.
void copy_id_to_alpha_tag(GridContext &ctx, TextGrid *grid, const ChangeMark &mark);
// Aligns every cell of the column (left: trimmed; centred or right-aligned in the tag width).
// An empty title stands for the alpha-tag column and is written back into the caller's text.
void align_text(GridContext &ctx, TextGrid *grid, QString &title, int mode, const ChangeMark &mark);
// Changes the case of every alpha tag of the grid.
void change_alpha_case(GridContext &ctx, TextGrid *grid, AlphaCase mode, const ChangeMark &mark);
// Changes the case of the selected alpha tags; only for a selection inside the alpha-tag column.
void change_selection_case(
    GridContext &ctx, TextGrid *grid, AlphaCase mode, const ChangeMark &mark);

// The text in the case mode; another mode leaves it as it is. Proper case starts a word at
// every letter that follows a character other than a letter, digit or apostrophe.
QString alpha_case_text(const QString &text, AlphaCase mode);

} // namespace grid
