// The twenty rows of the group setup dialog apart from its window: filling them from the group
// editor's pages, writing them back on Ok, and the name, quick-key and column tools.
#pragma once

#include "core/group_pages.h"

#include <QString>
#include <QStringList>
#include <array>

namespace bulk {

// One row: group index k of the system on show. Positions are decimal-degree texts.
struct GroupRow
{
    bool active = false;
    QString name;
    QString quick_key = QStringLiteral("None"); // "None", "1".."9", "0"
    bool lockout = false;
    bool gps = false;
    QString latitude;
    QString longitude;
    QString range;

    bool operator==(const GroupRow &) const = default;
};

using GroupRows = std::array<GroupRow, core::GroupPages::page_count>;

// The quick-key list of every row: "None", "1" .. "9", "0".
const QStringList &group_row_quick_keys();

// fill_group_rows: the rows from the pages; a hidden page without a name is named "Group: k".
GroupRows fill_group_rows(const core::GroupPages &pages);

// Ok: names cut to the name width; with no row active row 0 becomes active and the result is
// false (the caller shows "At least one group must be selected"); an active row without a name
// gets three blanks; then every page takes its row. Positions pass their limits and become
// record texts.
bool write_group_rows(GroupRows &rows, core::GroupPages &pages, int name_width);

// EasyFill "Go": every name becomes the text, or with `series` the text's trailing number
// counted up from row 0 (nothing changes when the text does not end in a digit).
void easy_fill(GroupRows &rows, const QString &text, bool series);
// "Justify Left": cut to the width, outer blanks removed.
void justify_names_left(GroupRows &rows, int name_width);
// "Center": as Justify Left, then blanks in front to centre it within the width.
void center_names(GroupRows &rows, int name_width);
// "Clear All" of the names.
void clear_names(GroupRows &rows);
// "Default": "Group: k" in every row, all rows active.
void default_names(GroupRows &rows);
// "Save Current As Default": every name that is not empty under "defgroups<k>" of section
// "groupnames".
void save_default_names(const GroupRows &rows);
// "Clear All" of the quick keys: every key "None".
void clear_quick_keys(GroupRows &rows);
// "Copy In Name": a row with a key puts it in front of its name unless the name starts with it.
void copy_quick_key_into_name(GroupRows &rows);
// The columns a header double-click ticks in every row.
enum class GroupColumn { Active, Gps, Lockout };
void tick_column(GroupRows &rows, GroupColumn column, bool ticked = true);
// "All": rows 2..20 take row 1's position and GPS tick.
void copy_first_position(GroupRows &rows);

} // namespace bulk
