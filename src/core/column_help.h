// One-line hints for the columns of the editing grids, shown in the status bar when the cursor
// enters a cell: what the column holds and which keys edit it.
#pragma once

#include <QString>

namespace core {

// The hint for a column title (compared whole and case-sensitively); "N/A " followed by the title
// for a title without a hint.
QString column_help_text(const QString &title);

} // namespace core
