// Column widths shared between grids and kept between runs, and the common grid colours.
// Widths travel in twips through the slots of the context's width table and the settings section
// "colwidth"; the grids hold pixels.
#pragma once

#include "core/grid_look.h"
#include "core/text_grid.h"
#include "grid/grid_context.h"

namespace grid {

using core::apply_grid_colors;
using core::TextGrid;

// Stores the width of every column from 1 of the grid in the slot (0..5); a width that is not
// 0 also goes into slot 0. Another slot changes nothing.
void save_column_widths(GridContext &ctx, TextGrid *grid, int slot);
// Gives every column from 1 of the grid the width of the slot (0 hides the column).
void restore_column_widths(GridContext &ctx, TextGrid *grid, int slot);

// Writes the width in twips of every column from 1 of the grid into the settings section
// "colwidth" as prefix + column number (the set-up of the editing grids reads them back).
void save_column_width_settings(const TextGrid &grid, const QString &prefix);

} // namespace grid
