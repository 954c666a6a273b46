/*
 * Measures how many data tree records the editing grids will become and holds changes back when
 * the tree lacks room for them. A data row counts as soon as its column 1 holds text, and the
 * other functions build on that count. Those that guard a change ask the RecordRoom callback how
 * many more records fit; without a callback, or with no number from it, the change goes ahead
 * unlimited.
 */
#include "grid/record_room.h"

#include "model/node_keys.h"
#include "model/record_limit.h"

#include <algorithm>

namespace grid {

namespace {

// The grid of a page whose rows the commit writes.
TextGrid *record_grid(core::GroupPages &pages, int page)
{
    return pages.talkgroup_pages() ? pages.talkgroup_grid(page) : pages.channel_grid(page);
}

} // namespace

int record_rows(const TextGrid &grid)
{
    int rows = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        if (!grid.text(r, 1).isEmpty())
            ++rows;
    }
    return rows;
}

bool page_holds_records(core::GroupPages &pages, const TextGrid &grid)
{
    if (pages.loaded_system() <= 0)
        return false;
    for (int page = 0; page < core::GroupPages::page_count; ++page) {
        if (record_grid(pages, page) == &grid)
            return pages.page_visible(page);
    }
    return false;
}

int uncommitted_records(core::GroupPages &pages, const model::DataTree &tree)
{
    const int system = pages.loaded_system();
    if (system <= 0)
        return 0;
    int records = 0;
    for (int page = 0; page < core::GroupPages::page_count; ++page) {
        // The group is a record besides its children. With 10 children in the tree (11 held) and
        // 12 filled rows on a visible page (13 shown) the page adds 2; hidden, it would add -11,
        // so the sum can be negative.
        const model::DataNode *group = tree.node(model::group_key(system, page));
        const int held = group ? 1 + group->child_count() : 0;
        const TextGrid *grid = record_grid(pages, page);
        const int shown = pages.page_visible(page) ? 1 + (grid ? record_rows(*grid) : 0) : 0;
        records += shown - held;
    }
    return records;
}

std::optional<int> pages_room(const RecordRoom &room, core::GroupPages &pages)
{
    if (!room || pages.loaded_system() <= 0)
        return std::nullopt;
    for (int page = 0; page < core::GroupPages::page_count; ++page) {
        if (!pages.page_visible(page))
            continue;
        if (const TextGrid *grid = record_grid(pages, page))
            return room(*grid);
    }
    return std::nullopt;
}

int records_added_by_write(
    const TextGrid &grid, int top, int bottom, int left, const QString &value)
{
    if (left > 1 || value.isEmpty())
        return 0;
    int added = 0;
    // Filled rows are records already and the title row is none: rows 0..4 with only row 2 filled
    // add 3.
    for (int r = std::max(top, 1); r <= bottom && r < grid.rows(); ++r) {
        if (grid.text(r, 1).isEmpty())
            ++added;
    }
    return added;
}

bool room_for_records(const RecordRoom &room, const TextGrid &grid, int added, const QString &done)
{
    if (added <= 0 || !room)
        return true;
    const std::optional<int> left = room(grid);
    return !left || model::admit_records(added, *left, done);
}

bool change_within_room(const RecordRoom &room, TextGrid &grid, const ChangeMark &mark,
    const QString &done, const std::function<void(TextGrid &, const ChangeMark &)> &change,
    int most_added)
{
    const std::optional<int> left = room ? room(grid) : std::nullopt;
    const int before = left ? record_rows(grid) : 0;
    // The worst case: with 200 rows allowed and 50 filled, 150 may be added, and room for 150
    // spares the copy.
    if (most_added < 0)
        most_added = std::max(grid.data_row_limit(), grid.rows() - 1) - before;
    if (!left || most_added <= *left) {
        change(grid, mark);
        return true;
    }
    // What the change fills is counted on a copy, so that a refused change leaves the grid and
    // its view untouched.
    TextGrid trial(grid);
    bool marked = false;
    // The change must work on the grid it is handed, which here is the copy. Its mark is only
    // noted, so that the real one is called once the grid holds the result.
    change(trial, [&marked] { marked = true; });
    if (!model::admit_records(record_rows(trial) - before, *left, done))
        return false;
    grid = trial;
    if (marked && mark)
        mark();
    return true;
}

} // namespace grid
