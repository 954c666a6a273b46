/*
 * Clears 33 cells of the caller's table in place: 11 rows by 3 columns.
 */
#include "core/search_range_table.h"

namespace core {

void default_scanner_settings(SearchRangeTable &table)
{
    for (int row = 0; row <= 10; ++row) {
        for (int col = 0; col <= 2; ++col)
            table[row][col].clear();
    }
}

} // namespace core
