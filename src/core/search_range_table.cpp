#include "core/search_range_table.h"

namespace core {

SearchRangeTable search_range_table;

void default_scanner_settings()
{
    for (int row = 0; row <= 10; ++row) {
        for (int col = 0; col <= 2; ++col)
            search_range_table[row][col].clear();
    }
}

} // namespace core
