// The common look of the grids: white and band-coloured rows, silver grid lines, black text and
// optional row numbers; the table of column widths the editing grids share.
#pragma once

#include "core/band_color.h"
#include "core/text_grid.h"

#include <QColor>
#include <array>

namespace core {

// Widths and heights are kept in twips in the settings store and the width table, in pixels
// in a TextGrid. A width above 0 never becomes 0 pixels (that would hide the column).
int twips_to_pixels(int twips);
int pixels_to_twips(int pixels);

// Saved column widths in twips by slot (0..5) and column (0..30); all 0 at start. The grid
// set-up writes slot 0; the group editor shares widths between its grids through it. The grid
// context of the main window holds the table.
inline constexpr int column_width_slots = 6;
inline constexpr int column_width_columns = 31;
using ColumnWidthTable = std::array<std::array<qint16, column_width_columns>, column_width_slots>;
// A width in twips as the table holds it (clamped to its 16-bit range).
qint16 column_width_entry(int twips);

// Gives every data row of the grid its colours (odd rows white, even rows the band colour,
// which also becomes the colour of the fixed cells), grid lines silver, text black; a cell of the
// "Frequency" column that keeps a text as it stands (entered_frequency_kept) is marked with
// wrong_value_color instead. With `number_rows` writes 1, 2, 3... into column 0. The grid ends
// visible with redraw on and its cursor and selection where they were; its cell events stay quiet
// meanwhile. Nothing with skip or without a grid.
void apply_grid_colors(TextGrid *grid, bool number_rows, bool skip);

// The colour apply_grid_colors gives the data cells of a row: white, every second row the band.
QColor row_back_color(int row);

// The mark of a cell that keeps a text its column cannot take (a frequency that is no number):
// light red, the colour a number box shows a value out of its range in.
inline const QColor wrong_value_color = QColor(255, 192, 192);
// Marks the cell, or takes its mark off: an unmarked cell has its row's colour again (another
// colour of its own, such as a search mark, stays).
void mark_wrong_value(TextGrid &grid, int row, int col, bool wrong);

// Writes first, first + 1, ... into column 0 of the rows from 1 whose height is not 0; hidden
// rows keep their number.
void number_visible_rows(TextGrid &grid, int first);

} // namespace core
