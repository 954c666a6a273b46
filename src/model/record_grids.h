// The record grids through which channels and talkgroups travel to and from system files. On the
// way out a group's rows stand in a per-group grid of the editing layout (`tempgridc`,
// `tempgridt`, columns found by title) and are copied into an exchange grid of fixed column
// numbers (`savegrid`, `tsavegrid`) whose rows become the file's lines; on the way in the lines
// fill `opengrid` or `topengrid`, which is copied back into the group's grid and from there into
// the group's records of the data tree.
#pragma once

#include "core/model_constants.h"
#include "core/text_grid.h"
#include "model/data_tree.h"

#include <QString>
#include <array>
#include <vector>

namespace model {

// A title of an editing grid and the exchange column that holds its cells.
struct SaveColumn
{
    QString title;
    int record_col;
};
// The 17 channel titles with their columns of `savegrid`/`opengrid` (31 columns, 0..30), and the
// 13 talkgroup titles with their columns of `tsavegrid`/`topengrid` (19 columns, 0..18). The name,
// tone and lockout titles are the header texts of the column sets.
std::vector<SaveColumn> channel_save_columns();
std::vector<SaveColumn> talkgroup_save_columns();

// The last exchange column a line of the file carries: 30 for a channel, 18 for a talkgroup.
inline constexpr int channel_record_cols = 30;
inline constexpr int talkgroup_record_cols = 18;
// Row numbers a line of the file may carry: the last four digits of a record's key.
inline constexpr int first_record_row = 1;
inline constexpr int last_record_row = 9999;

class RecordGrids
{
public:
    static constexpr int group_grid_count = 20;

    RecordGrids();
    RecordGrids(const RecordGrids &) = delete;
    RecordGrids &operator=(const RecordGrids &) = delete;

    // Lays the grids out as the start-up does: the exchange layouts with `channels_per_group`
    // and `talkgroup_rows` x `talkgroup_lists` data rows, the per-group grids with the channel and
    // talkgroup column sets, channel rows numbered from first_channel_number.
    void setup(const core::ModelConstants &constants, int first_channel_number);

    core::TextGrid savegrid;
    core::TextGrid tsavegrid;
    core::TextGrid opengrid;
    core::TextGrid topengrid;
    std::array<core::TextGrid, group_grid_count> channel_layout_grids;
    std::array<core::TextGrid, group_grid_count> talkgroup_layout_grids;
};

// Fills `savegrid` from one channel grid: emptied (titles too), then, unless no row has a
// frequency, sized to the grid's rows; each grid column goes to the exchange column of its title
// (exact text), for the rows that have a frequency only. A title the table lacks shows
// "grid save error:" + the title and its column is skipped. False (nothing touched) without a
// grid.
bool save_grid_to_savegrid(const core::TextGrid *grid, core::TextGrid &savegrid);
// Fills `tsavegrid` from one talkgroup grid: emptied, sized to the grid's rows, and every row of
// each title the grid has (found ignoring case) copied, empty rows included. False without a grid.
bool save_talkgroups_to_tsavegrid(const core::TextGrid *grid, core::TextGrid &tsavegrid);

// The way back: the grid's data cells are emptied, then each title of the table that the grid
// has (ignoring case) receives rows 1..rows-1 of its exchange column. The grid's titles, row
// labels and row count stay; the caller has sized it to the exchange grid. False without a grid.
bool load_opengrid_into_grid(core::TextGrid *grid, const core::TextGrid &opengrid);
bool copy_topengrid_to_talkgroups(core::TextGrid *grid, const core::TextGrid &topengrid);

// The same in two steps, for a reader that loads many grids of one layout: the (grid column,
// exchange column) pairs of the table's titles that the grid has, then the copy by those pairs.
using ColumnPairs = std::vector<std::pair<int, int>>;
ColumnPairs exchange_column_pairs(const core::TextGrid &grid, const std::vector<SaveColumn> &table);
void load_exchange_rows(
    core::TextGrid &grid, const core::TextGrid &exchange, const ColumnPairs &pairs);

// Fills a per-group grid from the data tree: 10 empty numbered rows, then for each child of the
// group node whose record begins with the kind ("FRQ" or "TID") fields 1.. of its record in
// columns 1.. of the row its key names, the grid growing to hold the highest row; then gives it
// the common look. Each such row carries its record's number (TextGrid::row_record), every other
// row none.
void fill_data_grid(
    const DataTree &tree, int system, int group, core::TextGrid &grid, const QString &kind);
// The same texts without the look, for a grid no one sees (a save's): its rows are not numbered
// and its cells keep the colours they had.
void fill_record_rows(
    const DataTree &tree, int system, int group, core::TextGrid &grid, const QString &kind);

// Writes the value at `at` as a line of a file stores it, a comma as ";" (a comma would add a
// field) and without line ends; returns the end of what it wrote, at most the value's size on.
QChar *write_stored_value(QChar *at, const QString &value);

// The record line of a grid row: the tag, ":" and the row number, then the cells of columns 1 to
// the last joined by ","; a comma inside a cell is stored as ";" so that no field is added.
QString grid_row_record(const core::TextGrid &grid, int row, const QString &tag);

// Drops the last column when it is titled "lastsort" (any case), the helper column a sort leaves.
void remove_sort_column(core::TextGrid &grid);

} // namespace model
