// The one road by which an editing grid gains rows. A grid row is the row its record carries, and
// a record's key holds its row in a fixed number of digits (a group's rows 1..9999, a site's
// frequencies 1..999): a grid never grows past the data rows its kind keeps
// (TextGrid::data_row_limit), so no command makes a row whose record would read as another row.
#pragma once

#include "core/text_grid.h"

#include <QString>

namespace grid {

using core::TextGrid;

// The most rows (the title row included) the grid may have: its data-row limit and the title
// row, or the rows it has when it holds more already.
int most_grid_rows(const TextGrid &grid);

// Gives the grid `rows` rows (the title row included) when it has fewer, never past
// most_grid_rows; a grid that has as many keeps its size. When the rows asked for pass the limit,
// the grid grows up to it and a message names the limit and what was left out: `left_out`, by
// default "row <n> was not added." for the first row past the limit. True when the grid has every
// row asked for.
bool grow_grid(TextGrid &grid, int rows, const QString &left_out = QString());

// The message grow_grid shows: the most data rows (most_grid_rows), then what was left out.
QString grid_limit_message(const TextGrid &grid, const QString &left_out);

} // namespace grid
