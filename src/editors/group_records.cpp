/*
 * Moves a group's data between the tree's comma-separated records and the panel and grid they are
 * edited in. Loading splits the group node's text into a GroupPanel and fills the grid from the
 * node's children. A commit goes the other way and depends on order: records_left_out and
 * records_kept read the stored records, so they must run before write_group_record, which removes
 * the group node with its children. write_group_rows comes last, as it needs the group node to
 * hang its rows on.
 */
#include "editors/group_records.h"

#include "core/dialogs.h"
#include "core/fields.h"
#include "core/grid_columns.h"
#include "editors/new_rows.h"
#include "grid/record_room.h"
#include "model/field_text.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/record_grids.h"
#include "model/record_limit.h"
#include "model/records.h"

#include <algorithm>
#include <functional>

namespace editors {

namespace {

// A check box takes 0, 1 and 2 (greyed); any other text leaves it as it was.
std::optional<int> check_value(const QString &field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    // " 2 " gives 2, while "3", "-1", "on" and an empty field give none.
    if (!ok || value < 0 || value > 2)
        return std::nullopt;
    return value;
}

QStringList fields_of(const QString &line)
{
    // Line ends go first so that the last field does not carry them; split keeps empty parts, so
    // "a,,b" stays three fields and each keeps its position.
    return core::strip_line_ends(line).split(QLatin1Char(','));
}

// Says which filled rows of the grid no key of the kind can number (past row 9999): the commit
// does not write them, since their keys would read as other rows.
void tell_rows_past_keys(const TextGrid &grid, model::KeyKind kind, int system, int group)
{
    int first = 0;
    int last = 0;
    // Rows without a key lie at the end, so the walk goes up from the bottom and stops at the
    // first row that has one. With rows 10000 and 10002 filled, last becomes 10002 and first
    // 10000; the message names that whole span.
    for (int r = grid.rows() - 1; r >= 1 && model::make_key(kind, system, group, r).isEmpty();
         --r) {
        if (grid.text(r, 1).isEmpty())
            continue;
        first = r;
        if (last == 0)
            last = r;
    }
    if (first == 0)
        return;
    const QString rows = first == last
        ? QStringLiteral("Row %1 of group %2 was").arg(first).arg(group)
        : QStringLiteral("Rows %1 to %2 of group %3 were").arg(first).arg(last).arg(group);
    core::dialogs().message(rows
        + QStringLiteral(" not written: a group numbers its rows 1 to %1.")
              .arg(TextGrid::record_row_limit));
}

} // namespace

const QStringList &group_quick_keys()
{
    static const QStringList keys = [] {
        QStringList k;
        for (int i = 0; i <= 9; ++i)
            k << QString::number(i);
        k << QStringLiteral("None");
        return k;
    }();
    return keys;
}

std::optional<GroupPanel> group_panel(const model::DataTree &tree, int system, int group)
{
    const model::DataNode *node = tree.node(model::group_key(system, group));
    if (!node)
        return std::nullopt;
    const QStringList f = fields_of(node->text());
    // A record may be shorter than the full field list. A missing field reads as empty, so name,
    // latitude, longitude and range become empty, while an empty flag or quick key fails its check
    // and leaves the panel's default.
    const auto field = [&f](int n) { return n < f.size() ? f.at(n) : QString(); };
    namespace group_fields = model::group_field;
    GroupPanel panel;
    panel.latitude = field(group_fields::latitude);
    panel.longitude = field(group_fields::longitude);
    panel.range = field(group_fields::range);
    if (const auto gps = check_value(field(group_fields::gps_enable)))
        panel.gps = *gps;
    if (group_quick_keys().contains(field(group_fields::quick_key)))
        panel.quick_key = field(group_fields::quick_key);
    if (const auto lockout = check_value(field(group_fields::lockout)))
        panel.lockout = *lockout;
    panel.name = field(group_fields::name);
    return panel;
}

std::optional<QString> group_record_line(const GroupPanel &panel)
{
    const QString range = panel.range.isEmpty() ? QStringLiteral("0") : panel.range;
    return model::record_line({QStringLiteral("GIN"), QStringLiteral("type"), panel.name,
        panel.quick_key, QString::number(panel.lockout), panel.latitude, panel.longitude, range,
        QString::number(panel.gps)});
}

void fill_group_grid(
    const model::DataTree &tree, int system, int group, TextGrid &grid, const QString &tag)
{
    model::fill_data_grid(tree, system, group, grid, tag);
}

// Goes over the cells twice: the first pass checks them and adds up the length, the second
// appends. A row that refused_frequency turns down gives none too, whatever its other cells hold.
std::optional<QString> row_record_line(const TextGrid &grid, int row, const QString &tag)
{
    // Built in place: a commit makes one line per row of every group, each its own list of
    // fields joined would cost a dozen copies a row.
    if (refused_frequency(grid, row))
        return std::nullopt;
    const QString number = QString::number(row);
    // The exact length, so the line is not reallocated as it grows: row 12 under FRQ starts at 3 +
    // 1 + 2 = 6, and cells "Fire" and "154.1" add 5 and 6, giving the 17 characters of
    // "FRQ:12,Fire,154.1".
    qsizetype size = tag.size() + 1 + number.size();
    for (int c = 1; c < grid.cols(); ++c) {
        const QString &text = grid.text(row, c);
        if (!model::is_field_text(text))
            return std::nullopt;
        size += 1 + text.size();
    }
    QString line;
    line.reserve(size);
    line += tag;
    line += QLatin1Char(':');
    line += number;
    for (int c = 1; c < grid.cols(); ++c) {
        line += QLatin1Char(',');
        line += grid.text(row, c);
    }
    return line;
}

RecordsLeftOut records_left_out(
    const model::DataTree &tree, int system, core::GroupPages &pages, int room)
{
    RecordsLeftOut out;
    const bool talkgroups = pages.talkgroup_pages();
    const auto grid_of = [&](int page) {
        return talkgroups ? pages.talkgroup_grid(page) : pages.channel_grid(page);
    };
    const int added = grid::uncommitted_records(pages, tree);
    // Two bounds apply and the stricter one wins: with 30 records added and room for 25, at least
    // 5 must go, and more if the tree's own limit is passed by more. Zero or less skips the loop.
    int excess = std::max(model::records_past_limit(tree, added), added - room);
    const QString &tag = talkgroups ? talkgroup_tag : channel_tag;
    const model::KeyKind kind = talkgroups ? model::KeyKind::Talkgroup : model::KeyKind::Channel;
    for (int page = core::GroupPages::page_count - 1; page >= 0 && excess > 0; --page) {
        const TextGrid *grid = grid_of(page);
        if (!pages.page_visible(page) || !grid)
            continue;
        const model::DataNode *group = tree.node(model::group_key(system, page));
        std::vector<bool> &rows = out.rows[size_t(page)];
        rows.assign(size_t(grid->rows()), false);
        const std::vector<bool> is_new =
            new_record_rows(*grid, group, [&](int r) { return row_record_line(*grid, r, tag); });
        const int marked = leave_out_new_rows(
            rows, is_new,
            [&](int r) { return group && tree.contains(model::make_key(kind, system, page, r)); },
            excess);
        excess -= marked;
        out.count += marked;
        const int new_rows = int(std::count(is_new.begin(), is_new.end(), true)) - marked;
        // A new group's own record counts too, but goes only after its last new row has gone. With
        // 3 new rows and an excess of 4, the rows bring the excess to 1 and the group to 0; with
        // an excess of 3 the group stays.
        if (!group && new_rows == 0 && excess > 0) {
            out.groups[size_t(page)] = true;
            --excess;
            ++out.count;
        }
    }
    return out;
}

void write_group_record(
    model::DataTree &tree, int system, int group, const GroupPanel &panel, bool exists)
{
    const QString key = model::group_key(system, group);
    const std::optional<QString> line = group_record_line(panel);
    // A panel no record line can hold leaves the group as it was, and says so.
    if (exists && !line && tree.contains(key)) {
        // Moves on as long as the value held is fine, so it sticks at the first bad one: name
        // "Fire", quick key "1" and latitude "4,5" end on "4,5".
        QString refused = panel.name;
        for (const QString &value :
            {panel.quick_key, panel.latitude, panel.longitude, panel.range}) {
            if (model::is_field_text(refused))
                refused = value;
        }
        core::dialogs().message(model::refused_field_message(refused,
            QStringLiteral("the record of group %1 (it keeps the one it had)").arg(group)));
        return;
    }
    // The children go with the node, so the rows have to be written again after this. For a group
    // that does not exist, the removal is the whole job.
    model::remove_node(tree, key);
    if (!exists || !line)
        return;
    if (model::DataNode *node = tree.add_child(model::system_key(system), key, *line))
        tree.set_images(node, 1, 2);
}

namespace {

model::KeyKind key_kind(const QString &tag)
{
    return tag == channel_tag ? model::KeyKind::Channel : model::KeyKind::Talkgroup;
}

// The stored record of the group by its number.
std::function<const model::DataNode *(int)> group_record(
    const model::DataTree &tree, int system, int group, const QString &tag)
{
    // The function returned refers to the tree and must not outlive it; the tag is turned into a
    // kind here and is not captured.
    return [&tree, kind = key_kind(tag), system, group](
               int record) { return tree.node(model::make_key(kind, system, group, record)); };
}

} // namespace

KeptRecords records_kept(
    const model::DataTree &tree, int system, int group, const TextGrid &grid, const QString &tag)
{
    return editors::records_kept(grid, group_record(tree, system, group, tag));
}

std::optional<QString> carried_row_line(const model::DataTree &tree, int system, int group,
    const TextGrid &grid, int row, const QString &tag)
{
    const auto stored = group_record(tree, system, group, tag);
    return refused_row_record(grid, row, [&stored](int record) -> std::optional<QString> {
        const model::DataNode *node = stored(record);
        return node ? std::optional<QString>(node->text()) : std::nullopt;
    });
}

void write_group_rows(model::DataTree &tree, int system, int group, TextGrid &grid,
    const QString &tag, RowsNotWritten &not_written, const std::vector<bool> &left_out,
    const KeptRecords &kept)
{
    const QString key = model::group_key(system, group);
    if (!tree.contains(key))
        return;
    const model::KeyKind kind = key_kind(tag);
    // Of the values alone, the alpha tag is what makes a row: a fill may leave the other columns
    // set on rows that are empty.
    note_rows_without_first_cell(grid, QStringLiteral("group %1").arg(group), not_written,
        {grid.column_of(core::alpha_tag_header)});
    // The record a refused row was filled from: taken before the group commit removed it, or
    // else still in the tree.
    const auto stored = group_record(tree, system, group, tag);
    // The kept records come first, because after write_group_record the tree no longer holds the
    // old ones; with the default empty list the tree answers.
    const auto stored_line = [&](int record) -> std::optional<QString> {
        if (const auto found = kept.constFind(record); found != kept.cend())
            return *found;
        if (const model::DataNode *node = stored(record))
            return node->text();
        return std::nullopt;
    };
    // All lines must be ready before remove_children below, since stored_line may still read the
    // nodes it deletes.
    const RowLines rows = row_lines(
        grid, [&](int r) { return row_record_line(grid, r, tag); }, stored_line,
        [group](int r) { return QStringLiteral("row %1 of group %2").arg(r).arg(group); }, left_out,
        // A kept record names its new row, as a written one does.
        [&tag](const QString &record, int r) -> QString {
            // "FRQ:3,Fire,154.1" moved to row 7 becomes "FRQ:7,Fire,154.1"; mid keeps the comma,
            // and a record without one shrinks to the tag and row.
            const qsizetype comma = record.indexOf(QLatin1Char(','));
            return tag + QLatin1Char(':') + QString::number(r)
                + (comma < 0 ? QString() : record.mid(comma));
        });
    not_written.refused << rows.refused;
    model::remove_children(key, tree);
    for (int r = 1; r < grid.rows(); ++r) {
        const std::optional<QString> &line = rows.lines[size_t(r)];
        if (!line)
            continue;
        if (model::DataNode *node =
                tree.add_child(key, model::make_key(kind, system, group, r), *line))
            tree.set_images(node, 1, 2);
    }
    // Comes after the lines are worked out, because they still depend on the record each row was
    // filled from; from here on a written row refers to its new record instead.
    number_written_rows(grid, rows.lines);
    tell_rows_past_keys(grid, kind, system, group);
}

} // namespace editors
