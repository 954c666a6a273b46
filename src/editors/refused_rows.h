// The rows of an editing grid that no record line can hold, for every grid whose rows a commit
// writes as records (a group's channels or talkgroups, a site's frequencies). A file written
// elsewhere can hold a control character that no record of ours holds; the row showing it is told,
// never split, and keeps the record it was filled from (TextGrid::row_record), wherever a sort,
// an insert, a move or a paste of lines put the row.
#pragma once

#include "core/text_grid.h"
#include "model/data_tree.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace editors {

// Whether the row's frequency (a grid whose first column is "Frequency") is a text no record
// keeps as a frequency: one typing could not read stays in its cell, marked, for the user to
// mend, and no record is written of it.
bool refused_frequency(const core::TextGrid &grid, int row);
// The first cell of the row that no field may hold, or its frequency where no record keeps it;
// none when a record line can hold the row.
std::optional<QString> refused_cell(const core::TextGrid &grid, int row);

// The stored record lines the refused rows of a grid keep, by the number of the record each was
// filled from; `stored` finds the record of a number. Taken before the commit removes them.
using KeptRecords = QHash<int, QString>;
KeptRecords records_kept(
    const core::TextGrid &grid, const std::function<const model::DataNode *(int record)> &stored);

// What the rows of a grid take along into another grid, where the numbers of their records name
// other records or none: by row, the stored line each refused row was filled from (its record's,
// `stored_line` of its number, or the line it brought from another grid), a record once, for the
// first row that carries it; none for every other row, whose cells are its record.
using CarriedRecords = std::vector<std::optional<QString>>;
CarriedRecords refused_row_records(const core::TextGrid &grid,
    const std::function<std::optional<QString>(int record)> &stored_line);
// The same for one row.
std::optional<QString> refused_row_record(const core::TextGrid &grid, int row,
    const std::function<std::optional<QString>(int record)> &stored_line);
// The rows of `grid` came from another group's grid: each carries the line `carried` gives its
// row (TextGrid::carried_record), every other row no record.
void carry_row_records(core::TextGrid &grid, const CarriedRecords &carried);

// A row no record line can hold, as the message names it.
struct RefusedRow
{
    QString place; // "row 3 of group 0"
    QString text; // its first cell no field may hold
    bool kept = false; // it keeps the record it was filled from
};

// What the commit writes under each row's number (by row): the row's own line (`line_of`), or for
// a row no line can hold the stored record it was filled from (`stored_line` of its number, or
// the line it brought from another grid), worded for its row by `for_row`; or nothing: a row
// without a first cell, one marked in `left_out`, a refused row without a record. A record is kept
// once, by the first row that carries it. Each refused row is added to `refused`, named by `place`.
struct RowLines
{
    std::vector<std::optional<QString>> lines;
    QList<RefusedRow> refused;
};
RowLines row_lines(const core::TextGrid &grid,
    const std::function<std::optional<QString>(int row)> &line_of,
    const std::function<std::optional<QString>(int record)> &stored_line,
    const std::function<QString(int row)> &place, const std::vector<bool> &left_out = {},
    const std::function<QString(const QString &record, int row)> &for_row = {});

// After the commit wrote the lines: each row written carries the record written under its
// number, every other row none.
void number_written_rows(core::TextGrid &grid, const std::vector<std::optional<QString>> &lines);

// Names the refused rows, what each holds and whether it kept its record: one sentence a row, the
// first 20 of them.
QString refused_rows_message(const QList<RefusedRow> &rows);

// The rows a commit did not write, for the one message that names them.
struct RowsNotWritten
{
    QList<RefusedRow> refused;
    // Rows without a first cell (a frequency or talkgroup) that held something, by the grid they
    // stand in ("group 0", "site 1 of system 4"), in the order the grids were committed.
    QList<std::pair<QString, QList<int>>> without_first_cell;
    bool empty() const { return refused.isEmpty() && without_first_cell.isEmpty(); }
};

// A commit writes no row without its first cell. Adds to `rows`, under `place`, each such row of
// the grid that holds a value in one of `columns` (every column when none is given) or carries the
// record it was filled from (one the scanner answered without a frequency or ID, for a protected
// system): it is named, never dropped in silence. Taken before the commit numbers the rows anew.
void note_rows_without_first_cell(const core::TextGrid &grid, const QString &place,
    RowsNotWritten &rows, const QList<int> &columns = {});

// Names the rows and says why they were not written; `first_cell` names the first cell
// ("frequency", "talkgroup").
QString rows_not_written_message(const RowsNotWritten &rows, const QString &first_cell);

} // namespace editors
