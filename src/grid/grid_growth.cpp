/*
 * Caps how far a grid can grow and tells the user when rows were left out.
 */
#include "grid/grid_growth.h"

#include "core/dialogs.h"

#include <algorithm>

namespace grid {

int most_grid_rows(const TextGrid &grid)
{
    return std::max(grid.data_row_limit() + 1, grid.rows());
}

QString grid_limit_message(const TextGrid &grid, const QString &left_out)
{
    return QStringLiteral("The grid holds at most %1 rows: %2")
        .arg(most_grid_rows(grid) - 1)
        .arg(left_out);
}

bool grow_grid(TextGrid &grid, int rows, const QString &left_out)
{
    if (rows <= grid.rows())
        return true;
    // With a limit of 999, most is 1000 including the title row: asking a smaller grid for 1005
    // gives 1000, and by default row 1000 is named.
    const int most = most_grid_rows(grid);
    grid.set_rows(std::min(rows, most));
    if (rows <= most)
        return true;
    core::dialogs().message(grid_limit_message(
        grid, left_out.isEmpty() ? QStringLiteral("row %1 was not added.").arg(most) : left_out));
    return false;
}

} // namespace grid
