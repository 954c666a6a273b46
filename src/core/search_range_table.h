// The profile's custom search ranges: 41 rows of 6 texts; column 0 holds start frequencies,
// column 1 end frequencies, column 2 alpha tags. The search-events window edits rows 0..9.
#pragma once

#include <QString>
#include <array>

namespace core {

inline constexpr int search_range_rows = 41;
inline constexpr int search_range_cols = 6;
using SearchRangeTable = std::array<std::array<QString, search_range_cols>, search_range_rows>;

// Indexed [row][column]; the workspace holds the profile's.

// The start-up state: rows 0..10 of columns 0..2 emptied; the rest keeps its contents.
void default_scanner_settings(SearchRangeTable &table);

} // namespace core
