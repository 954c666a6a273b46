#include "scanner/transfer/read_copy.h"

#include "core/fields.h"
#include "core/grid_columns.h"
#include "core/text_grid.h"
#include "model/field_rules.h"
#include "model/field_text.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/record_grids.h"
#include "model/records.h"
#include "model/table_rebuild.h"
#include "model/workspace.h"

#include <algorithm>
#include <vector>

namespace scanner {

namespace {

bool begins(const model::DataNode *node, const char *prefix)
{
    return node->key().startsWith(QLatin1String(prefix));
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// How a message names a row of the scanner: a channel by its frequency and name, a talkgroup by
// its ID and name, a site frequency by its frequency.
QString row_name(const model::DataNode &row)
{
    const QString &line = row.text();
    if (begins(&row, "TFQ"))
        return core::field_of(line, 2) + QStringLiteral(" MHz");
    return core::field_of(line, 1).trimmed() + QLatin1Char(' ') + quoted(core::field_of(line, 2));
}

bool is_row(const model::DataNode *node)
{
    return begins(node, "CHAN") || begins(node, "TGR-") || begins(node, "TFQ");
}

int rows_under(const model::DataNode &node)
{
    int rows = 0;
    for (const model::DataNode *child : node.children())
        rows += is_row(child) ? 1 : 0;
    return rows;
}

// The rows of one group or site that the copy left out, and why.
struct RowsLeftOut
{
    QString owner; // "the group "Big"", "the site "North""
    QString kind; // "channel(s)", "talkgroup(s)", "frequencies"
    QStringList names; // every row left out
    int held = 0; // the rows the scanner holds there
    bool past_key = false; // past the rows a group or site keeps; else past the record limit
    bool whole = false; // the group or site itself found no room
};

// "2 channel(s) of the group "Big": 155.0000 "A", 156.0000 "B"": the first ten named, the rest
// counted.
QString rows_phrase(const RowsLeftOut &rows)
{
    constexpr int names_shown = 10;
    QStringList shown = rows.names.mid(0, names_shown);
    if (rows.names.size() > names_shown)
        shown << QStringLiteral("%1 more").arg(rows.names.size() - names_shown);
    const QString listed =
        shown.isEmpty() ? QString() : QStringLiteral(": ") + shown.join(QStringLiteral(", "));
    if (rows.whole)
        return QStringLiteral("%1 with its %2 %3%4")
            .arg(rows.owner)
            .arg(rows.names.size())
            .arg(rows.kind, listed);
    return QStringLiteral("%1 %2 of %3%4")
        .arg(rows.names.size())
        .arg(rows.kind, rows.owner, listed);
}

// The copy of one read system: the data tree it fills, the records it has room for, and what it
// left out for want of a key or of room.
struct Copier
{
    model::DataTree &out;
    int room; // records the data tree takes yet
    int row_room; // the rows of a group (the widest row number of a key)
    int frequency_room; // the frequencies of a site
    const NacsLeftOut &nacs_left_out;
    QString system_name;
    QStringList nac_channels;
    std::vector<RowsLeftOut> rows_left_out;
    int records_left_out = 0;

    bool take(int records)
    {
        if (room < records) {
            records_left_out += records;
            return false;
        }
        room -= records;
        return true;
    }
    RowsLeftOut &left_out(
        const QString &owner, const QString &kind, int held, bool past_key, bool whole = false)
    {
        if (whole || rows_left_out.empty() || rows_left_out.back().owner != owner
            || rows_left_out.back().past_key != past_key)
            rows_left_out.push_back({owner, kind, {}, held, past_key, whole});
        return rows_left_out.back();
    }
    // The group or site left out with every row it holds.
    void left_out_whole(
        const QString &owner, const QString &kind, const model::DataNode &node, int held)
    {
        RowsLeftOut &rows = left_out(owner, kind, held, false, true);
        for (const model::DataNode *child : node.children())
            if (is_row(child))
                rows.names << row_name(*child);
    }
};

// The sites, band plans and site frequencies of one read system under data-tree system n.
void copy_site(const model::DataNode &site, int system, int number, Copier &c)
{
    const QString owner =
        QStringLiteral("the site ") + quoted(core::field_of(site.text(), model::site_field::name));
    const QString system_key = model::system_key(system);
    const QString site_key = model::site_key(system, number);
    int plans = 0;
    for (const model::DataNode *child : site.children())
        plans += begins(child, "MCP") ? 1 : 0;
    const int held = rows_under(site);
    // A site takes its band plan beside it, or none of the two goes in.
    if (site_key.isEmpty() || !c.take(1 + plans)) {
        c.left_out_whole(owner, QStringLiteral("frequencies"), site, held);
        return;
    }
    c.out.add_child(system_key, site_key, site.text());
    int frequency = 0;
    for (const model::DataNode *child : site.children()) {
        if (begins(child, "TFQ")) {
            const bool past_key = frequency >= c.frequency_room;
            if (past_key || !c.take(1)) {
                c.left_out(owner, QStringLiteral("frequencies"), held, past_key).names
                    << row_name(*child);
                continue;
            }
            c.out.add_child(site_key,
                model::make_key(model::KeyKind::SiteFrequency, system, number, ++frequency),
                child->text());
        } else if (begins(child, "MCP")) {
            // A band plan belongs to its site but stands beside it, under the system.
            c.out.add_child(system_key, model::make_key(model::KeyKind::BandPlan, system, number),
                child->text());
        }
    }
}

// A group with its channels and talkgroups; the channels whose NAC field the record does not
// carry are named.
void copy_group(const model::DataNode &group, int system, int number, Copier &c)
{
    const QString group_name = core::field_of(group.text(), model::group_field::name);
    const QString owner = QStringLiteral("the group ") + quoted(group_name);
    const int held = rows_under(group);
    int talkgroups = 0;
    for (const model::DataNode *child : group.children())
        talkgroups += begins(child, "TGR-") ? 1 : 0;
    const QString kind =
        talkgroups * 2 > held ? QStringLiteral("talkgroup(s)") : QStringLiteral("channel(s)");
    const QString group_key = model::group_key(system, number);
    if (!c.take(1)) {
        c.left_out_whole(owner, kind, group, held);
        return;
    }
    c.out.add_child(model::system_key(system), group_key, group.text());
    int row = 0;
    for (const model::DataNode *child : group.children()) {
        // Channels and talkgroups share the rows of the group's grid.
        const bool channel = begins(child, "CHAN");
        if (!channel && !begins(child, "TGR-"))
            continue;
        const bool past_key = row >= c.row_room;
        if (past_key || !c.take(1)) {
            c.left_out(owner, kind, held, past_key).names << row_name(*child);
            continue;
        }
        c.out.add_child(group_key,
            model::make_key(channel ? model::KeyKind::Channel : model::KeyKind::Talkgroup, system,
                number, ++row),
            child->text());
        if (!channel)
            continue;
        const auto nac = c.nacs_left_out.constFind(child->key());
        if (nac != c.nacs_left_out.cend())
            c.nac_channels << QStringLiteral("%1 / %2 / %3 (%4, NAC %5)")
                                  .arg(quoted(c.system_name), quoted(group_name),
                                      quoted(core::field_of(child->text(), 2)),
                                      core::field_of(child->text(), 1), *nac);
    }
}

int system_groups(const model::DataNode &system)
{
    int groups = 0;
    for (const model::DataNode *child : system.children())
        groups += begins(child, "GRP-") ? 1 : 0;
    return groups;
}

// The groups of a read system that found no room, with their entries: "the group(s) "A" and
// "B", with their 12 channel(s)".
QString groups_phrase(
    const model::DataNode &system, const std::vector<const model::DataNode *> &groups)
{
    constexpr int names_shown = 10;
    QStringList names;
    int entries = 0;
    for (const model::DataNode *group : groups) {
        if (names.size() < names_shown)
            names << quoted(core::field_of(group->text(), model::group_field::name));
        for (const model::DataNode *child : group->children())
            entries += begins(child, "CHAN") || begins(child, "TGR-") ? 1 : 0;
    }
    if (groups.size() > size_t(names_shown))
        names << QStringLiteral("%1 more").arg(groups.size() - size_t(names_shown));
    const QString last = names.takeLast();
    const QString listed =
        names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    const bool conventional =
        model::is_conventional_type(core::field_of(system.text(), model::system_field::type));
    return QStringLiteral("the group(s) %1, with their %2 %3")
        .arg(listed)
        .arg(entries)
        .arg(conventional ? QStringLiteral("channel(s)") : QStringLiteral("talkgroup(s)"));
}

// The sentence that names the groups of a read system that found no room.
QString groups_left_out(const model::DataNode &system, const QString &groups, int group_room)
{
    return QStringLiteral("The system \"%1\" holds %2 groups, and a system here keeps %3: the read "
                          "left out %4. They are still in the scanner.")
        .arg(core::field_of(system.text(), model::system_field::name))
        .arg(system_groups(system))
        .arg(group_room)
        .arg(groups);
}

// The sentence that names the rows past those a group or site keeps.
QString rows_left_out_text(const RowsLeftOut &rows, const QString &system)
{
    return QStringLiteral("%1 of the system %2 holds %3 %4, and one here keeps %5: the read left "
                          "out %6. They are still in the scanner.")
        .arg(rows.owner.left(1).toUpper() + rows.owner.mid(1), quoted(system))
        .arg(rows.held)
        .arg(rows.kind)
        .arg(rows.kind == QLatin1String("frequencies") ? core::site_frequency_row_limit
                                                       : core::TextGrid::record_row_limit)
        .arg(rows_phrase(rows));
}

// The sentence that names what found no room within the data tree's record limit.
QString records_left_out_text(int records, const QStringList &parts)
{
    return QStringLiteral("The data tree holds at most %1 records: the read left out the %2 "
                          "records past them (%3). They are still in the scanner.")
        .arg(model::DataTree::node_limit)
        .arg(records)
        .arg(parts.join(QStringLiteral("; ")));
}

// The sentence that names the protected systems, whose settings the scanner answered blank.
QString protected_systems_text(const QStringList &names)
{
    return QStringLiteral("The scanner keeps the settings, frequencies and IDs of the protected "
                          "system(s) %1 to itself: it answered them blank, and the read took them "
                          "so. They are still in the scanner.")
        .arg(names.join(QStringLiteral(", ")));
}

// The sentence that names the systems of a type the program does not take.
QString other_type_systems_text(const QList<ReadNotes::PassedOver> &systems)
{
    QStringList named;
    for (const ReadNotes::PassedOver &system : systems)
        named << QStringLiteral("%1 (type code %2)")
                     .arg(quoted(system.name), quoted(system.type_code));
    return QStringLiteral("The scanner holds %1 system(s) of a type this program does not take: "
                          "%2. The read passed over them; they are still in the scanner.")
        .arg(systems.size())
        .arg(named.join(QStringLiteral(", ")));
}

// The sentence that names the channels copied without the NAC the scanner holds for them.
QString nacs_left_out_text(const QStringList &channels)
{
    return QStringLiteral("The scanner holds a NAC for these %1 channel(s) that their records "
                          "cannot keep without changing what an upload sends (a NAC on a channel "
                          "without a tone sends it as digital); the read left it out: %2.")
        .arg(channels.size())
        .arg(channels.join(QStringLiteral("; ")));
}

} // namespace

ReadCopy copy_read_tree(const model::DataTree &read_tree, const QStringList &ticked,
    model::DataTree &out, int group_room, const ReadNotes &notes, int record_room)
{
    model::clear_tree(out);
    ReadCopy copy;
    QStringList left_out;
    model::ChangedTexts names;
    QStringList rows_details;
    Copier c {out, record_room, core::TextGrid::record_row_limit, core::site_frequency_row_limit,
        notes.nacs_left_out, {}, {}, {}, 0};
    QStringList systems_left_out;
    QStringList protected_names;
    QStringList past_records; // what found no room within the record limit
    int system = 0;
    for (const model::DataNode *node : read_tree.nodes()) {
        // Only a system listed in full (with its trunk and quick-group nodes) is taken.
        if (!begins(node, "SYS-") || node->child_count() < 2 || !ticked.contains(node->key()))
            continue;
        const QString name = core::field_of(node->text(), model::system_field::name);
        // A system takes its trunk and quick-group records with it, or stays out whole.
        if (!c.take(3)) {
            int rows = 0;
            for (const model::DataNode *child : node->children())
                rows += rows_under(*child);
            systems_left_out << QStringLiteral("the system %1 with its %2 channels, talkgroups "
                                               "and site frequencies")
                                    .arg(quoted(name))
                                    .arg(rows);
            continue;
        }
        ++system;
        const QString suffix = node->key().mid(4, 5);
        const QString key = model::system_key(system);
        out.add_top(key, node->text());
        out.add_child(key, model::make_key(model::KeyKind::Trunk, system),
            model::get_node_text(QStringLiteral("TRN-") + suffix, read_tree));
        out.add_child(key, model::make_key(model::KeyKind::QuickGroup, system),
            model::get_node_text(QStringLiteral("QGL-") + suffix, read_tree));
        c.system_name = name;
        c.rows_left_out.clear();
        int site = 0;
        int group = -1;
        std::vector<const model::DataNode *> no_room;
        for (const model::DataNode *child : node->children()) {
            if (begins(child, "SITE-"))
                copy_site(*child, system, ++site, c);
            else if (begins(child, "GRP-") && group + 1 >= group_room)
                no_room.push_back(child);
            else if (begins(child, "GRP-"))
                copy_group(*child, system, ++group, c);
        }
        model::ReadLeftOut in_scanner;
        in_scanner.system = name;
        in_scanner.scanner_key = node->key();
        // The read takes no locked-out IDs: a trunked system's ID search keeps them.
        in_scanner.locked_out_ids =
            !model::is_conventional_type(core::field_of(node->text(), model::system_field::type));
        if (!no_room.empty()) {
            in_scanner.groups = groups_phrase(*node, no_room);
            left_out << groups_left_out(*node, in_scanner.groups, group_room);
        }
        QStringList rows;
        for (const RowsLeftOut &r : c.rows_left_out) {
            rows << rows_phrase(r);
            rows_details << quoted(name) + QStringLiteral(", ") + r.owner + QStringLiteral(": ")
                    + r.names.join(QStringLiteral(", "));
            if (r.past_key)
                left_out << rows_left_out_text(r, name);
            else
                past_records << quoted(name) + QStringLiteral(": ") + rows_phrase(r);
        }
        in_scanner.rows = rows.join(QStringLiteral("; "));
        in_scanner.protected_settings = notes.protected_systems.contains(node->key());
        if (in_scanner.protected_settings)
            protected_names << quoted(name);
        if (in_scanner.locked_out_ids || !in_scanner.groups.isEmpty() || !rows.isEmpty()
            || in_scanner.protected_settings)
            copy.left_in_scanner.insert(system, in_scanner);
        // A value as the scanner gave it that no record keeps (a control character, a character
        // past ASCII, more characters than a name holds) is copied as its field keeps it.
        model::fit_system_records(out, system, names);
    }
    if (c.records_left_out > 0)
        left_out << records_left_out_text(c.records_left_out, past_records + systems_left_out);
    if (!protected_names.isEmpty())
        left_out << protected_systems_text(protected_names);
    if (!notes.other_type_systems.isEmpty())
        left_out << other_type_systems_text(notes.other_type_systems);
    if (!c.nac_channels.isEmpty())
        left_out << nacs_left_out_text(c.nac_channels);
    if (names.count > 0)
        left_out << model::fitted_values_message(QStringLiteral("The scanner"), names);
    copy.systems = system;
    copy.left_out = left_out.join(QLatin1Char('\n'));
    copy.rows_details = rows_details.join(QLatin1Char('\n'));
    return copy;
}

ReadCopy replace_with_read_systems(model::Workspace &ws, const model::DataTree &read_tree,
    const QStringList &ticked, const ReadNotes &notes)
{
    ReadCopy copy;
    int copied = 0;
    // As many groups as a system file keeps.
    const int group_room =
        std::clamp(ws.constants().group_count, 0, model::RecordGrids::group_grid_count);
    ws.apply(
        [&]() -> std::optional<model::Edit> {
            // The read replaces every record: the whole limit is its room.
            copy = copy_read_tree(
                read_tree, ticked, ws.tv_data, group_room, notes, model::DataTree::node_limit);
            copied = copy.systems;
            ws.read_left_out = copy.left_in_scanner;
            model::clear_system_table(ws);
            for (int n = 1; n <= copied; ++n)
                ws.system_table.set(n, model::SystemTable::used_col, QStringLiteral("1"));
            model::rebuild_tables(ws);
            model::count_quick_keys(ws);
            // The read systems come from no file; only they hold unsaved changes.
            for (QString &path : ws.system_file_paths)
                path.clear();
            ws.clear_all_changes();
            model::Edit edit;
            edit.refresh = model::EditRefresh::Reset;
            for (int n = 1; n <= copied; ++n)
                edit.systems.push_back(n);
            return edit;
        },
        model::EditCommit::None);
    return copy;
}

} // namespace scanner
