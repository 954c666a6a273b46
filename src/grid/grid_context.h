// The state the grid operations of one editor share: the grid that last had the focus, the switch
// that keeps redraw off during a bulk operation, the direction of the last sort, the trace lines,
// the counts of the last clipboard text and the shared column widths. The editor owns one and
// hands it to the operations.
#pragma once

#include "core/grid_look.h"
#include "core/text_grid.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace grid {

using core::TextGrid;

// How many more records the data tree takes from a grid's rows at the next commit of the editors;
// nothing for a grid whose rows become no records.
using RecordRoom = std::function<std::optional<int>(const TextGrid &grid)>;

// The stored line of the record a row of the grid was filled from, for a row no record line can
// hold (its cells are not its record); none for any other row, or a grid whose rows become no
// records.
using CarriedLine = std::function<std::optional<QString>(const TextGrid &grid, int row)>;

struct GridContext
{
    // Only the newest `trace_limit` trace lines are kept.
    static constexpr int trace_limit = 1000;

    // The grid that last had the focus; the Edit, Options and pop-up commands act on it.
    TextGrid *current_grid = nullptr;
    // False while a bulk operation runs: the lookups then leave a grid's redraw off.
    bool redraw_enabled = true;
    // Direction of the last sort, "^" or "v" (empty before the first); one for all the grids.
    QString sort_mark;
    // The trace lines: the time as hh:mm:ss followed at once by the operation's label.
    QStringList trace;
    // The line breaks and the cells per line (less one) of the last clipboard text counted.
    int clipboard_rows = 0;
    int clipboard_columns = 0;
    // The rows Copy Line or Cut Line last put on the clipboard, cells as cells: while the clipboard
    // still holds their text, a Paste Line into any grid puts them back whole (no character of a
    // cell read as a cell or line break), however often the grids were filled meanwhile. The rows
    // of a cut bring, once, the stored lines of the records they were filled from.
    struct LineClip
    {
        QString text; // as the clipboard holds it
        QStringList titles; // of columns 1.. of the grid the rows came from
        std::vector<QStringList> rows; // the texts of columns 1.. of each row
        // By row, for a cut: the stored line the row takes along (carried_line); none for a copy,
        // and none once a paste placed them.
        std::vector<std::optional<QString>> records;
    };
    LineClip line_clip;
    // The column widths the editing grids share, by slot.
    core::ColumnWidthTable column_widths {};
    // The room for records of the editing grids, set by the window that owns them; unset, no
    // grid's rows become records.
    RecordRoom record_room;
    // The stored line of the record a row of an editing grid was filled from, which the row takes
    // along when Cut Line lifts it out, set by the window that owns the grids; unset, no row takes
    // one.
    CarriedLine carried_line;

    void add_trace(const QString &label);
};

} // namespace grid
