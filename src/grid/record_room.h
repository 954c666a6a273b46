// The room the data tree has left for the records the editing grids become. The rows of a group's
// channel or talkgroup grid and of a site's frequency grid turn into records when the editors are
// committed, each row whose first cell holds text; an operation that may fill rows keeps what it
// did only when those records still fit the tree's node limit.
#pragma once

#include "core/group_pages.h"
#include "grid/grid_changes.h"
#include "grid/grid_context.h"
#include "model/data_tree.h"

#include <QString>
#include <functional>
#include <optional>

namespace grid {

// The rows a commit writes as records: those whose first cell holds text.
int record_rows(const TextGrid &grid);

// True for a grid of the pages whose rows a commit writes: a grid of the pages' kind (talkgroups
// of a trunked system, channels of a conventional one) on a visible page of the loaded system.
bool page_holds_records(core::GroupPages &pages, const TextGrid &grid);

// The records the pages hold beyond those of the data tree: rows filled since the last commit
// less rows emptied, and the group records the commit adds or drops with their pages.
int uncommitted_records(core::GroupPages &pages, const model::DataTree &tree);

// The room for the records of the pages' grids (the room of a visible page's grid of their kind);
// nothing when no page's rows become records.
std::optional<int> pages_room(const RecordRoom &room, core::GroupPages &pages);

// The records a write of one value into the rows top..bottom from column `left` on adds: the
// rows whose first cell is empty, when the write takes in the first column and the value is not
// empty; 0 otherwise.
int records_added_by_write(
    const TextGrid &grid, int top, int bottom, int left, const QString &value);

// True when the data tree has room for `added` more records from the grid's rows (always for a
// grid whose rows become no records); otherwise the refusal names what the change would add and
// "Nothing was <done>.", and the caller changes nothing.
bool room_for_records(const RecordRoom &room, const TextGrid &grid, int added, const QString &done);

// Runs a change that may fill rows of the grid. When the room the grid has could be too small for
// what the change may add (`most_added` rows, by default the rows the grid may still grow to), the
// change runs on a copy first, which replaces the grid only when the records it adds fit; else the
// grid stays as it was, the mark is not called and the refusal tells why. False when refused.
bool change_within_room(const RecordRoom &room, TextGrid &grid, const ChangeMark &mark,
    const QString &done, const std::function<void(TextGrid &, const ChangeMark &)> &change,
    int most_added = -1);

} // namespace grid
