// Putting a grid's cursor on a cell by the column's title, so that the cell is entered afresh,
// and reading a cell by its title: the key tests of the editing grids share them.
#pragma once

#include "core/text_grid.h"

#include <QApplication>

namespace test {

inline void go(core::TextGrid &grid, int row, const char *title)
{
    const int col = grid.column_of(QString::fromLatin1(title));
    if (grid.row() == row && grid.col() == col)
        grid.set_cursor(row == 1 ? 2 : 1, col);
    grid.set_cursor(row, col);
    QApplication::processEvents();
}

inline QString cell(const core::TextGrid &grid, int row, const char *title)
{
    return grid.text(row, grid.column_of(QString::fromLatin1(title)));
}

} // namespace test
