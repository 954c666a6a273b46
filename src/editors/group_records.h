// The records of the group pages: how a group record fills a page's panel and a group's channel
// or talkgroup records fill its grid, and how the panels and grid rows are written back as group,
// channel and talkgroup records under the system's node. No widgets.
#pragma once

#include "core/group_pages.h"
#include "core/text_grid.h"
#include "editors/refused_rows.h"
#include "model/data_tree.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <vector>

namespace editors {

using core::GroupPanel;
using core::TextGrid;

inline const QString channel_tag = QStringLiteral("FRQ");
inline const QString talkgroup_tag = QStringLiteral("TID");

// The quick keys a group may carry: "0".."9" and "None".
const QStringList &group_quick_keys();

// The panel of the group record of the system, or none when the group has no node. A field the
// panel cannot hold (a quick key outside the list, a lockout or GPS flag other than 0, 1, 2)
// keeps the empty panel's value.
std::optional<GroupPanel> group_panel(const model::DataTree &tree, int system, int group);

// "GIN,type,name,quick key,lockout,latitude,longitude,range,gps"; an empty range is "0". None when
// a value holds a comma, CR or LF, which would split the record.
std::optional<QString> group_record_line(const GroupPanel &panel);

// Fills the grid with the group's child records of the tag ("FRQ" or "TID"): ten empty rows at
// least, each record on the row its key names (a row above the last enlarges the grid, a key
// without a row of 1 or more is skipped), column c holding field c; rows numbered in column 0.
void fill_group_grid(
    const model::DataTree &tree, int system, int group, TextGrid &grid, const QString &tag);

// tag + ":" + row, then "," + the text of every column from 1; none when a cell holds a comma,
// CR or LF, which would split the record.
std::optional<QString> row_record_line(const TextGrid &grid, int row, const QString &tag);

// The new records a commit of the pages into the system leaves out because all of them would not
// fit the room the tree has for them (`room`, and never past the tree's limit): the newest first,
// from the last row of the last page back, and the group record of a new page only with all its
// rows. A row is new when the group's node holds no record like it, wherever a sort moved it;
// what the tree holds already is always written back.
struct RecordsLeftOut
{
    std::array<std::vector<bool>, core::GroupPages::page_count> rows; // by row number
    std::array<bool, core::GroupPages::page_count> groups {};
    int count = 0;
};
RecordsLeftOut records_left_out(
    const model::DataTree &tree, int system, core::GroupPages &pages, int room);

// Replaces the group node of the system (with all its children) by one holding the panel's
// record when the group exists; otherwise the group and its records are gone. A panel no record
// line can hold (group_record_line) leaves the group node as it was, and a message says so.
void write_group_record(
    model::DataTree &tree, int system, int group, const GroupPanel &panel, bool exists);

// The stored records the rows of the group whose cells no record line can hold (row_record_line)
// keep: each the record its row was filled from, wherever a road moved the row. Taken before the
// group commit, which removes the group's records with its node.
KeptRecords records_kept(
    const model::DataTree &tree, int system, int group, const TextGrid &grid, const QString &tag);

// The stored line a row of the group's grid takes along into another grid or place
// (refused_row_record): for a row no record line can hold, the group's record it was filled from.
std::optional<QString> carried_row_line(const model::DataTree &tree, int system, int group,
    const TextGrid &grid, int row, const QString &tag);

// Replaces the children of the group node by one record per grid row whose column 1 is filled,
// keyed by the row number, except the rows marked in `left_out`. A row whose cells no record line
// can hold (row_record_line) keeps the record it was filled from (from `kept`, or else from the
// tree), under its row's number, and is added to `not_written`, as is a row without a first cell
// that holds an alpha tag or was filled from a record. A row past the last number a key holds
// (9999) is not written, since its key would read as another row, and a message names it. Each row
// written then carries its new record. Nothing when the group node is missing.
void write_group_rows(model::DataTree &tree, int system, int group, TextGrid &grid,
    const QString &tag, RowsNotWritten &not_written, const std::vector<bool> &left_out = {},
    const KeptRecords &kept = {});

} // namespace editors
