// Find, replace and unlock in one column of an editing grid, the column found by its title.
#pragma once

#include "grid/grid_changes.h"

#include <QColor>
#include <QString>

namespace grid {

// The background of a cell a search found.
inline const QColor found_cell_color = QColor(0, 255, 255);

// Marks every cell of the column whose text, without leading and trailing blanks and ignoring
// case, contains the search text (an empty search marks every cell that is not blank). The
// last marked cell becomes the cursor. An empty title stands for "Frequency"; a column the grid
// lacks changes nothing. Earlier marks stay: the caller recolours the grid first. The number of
// cells marked.
int find_text_in_column(
    GridContext &ctx, TextGrid *grid, const QString &title, const QString &search);
// Replaces every occurrence of the find text in each cell of the column (exact case). An empty
// find text changes nothing.
void replace_text_in_column(GridContext &ctx, TextGrid *grid, const QString &title,
    const QString &find, const QString &replacement, const ChangeMark &mark);
// Empties the "LockOut" cell of the data row and makes it the cursor cell.
void unlock_channel_row(GridContext &ctx, TextGrid *grid, int row, const ChangeMark &mark);

} // namespace grid
