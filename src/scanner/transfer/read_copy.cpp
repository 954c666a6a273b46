#include "scanner/transfer/read_copy.h"

#include "core/fields.h"
#include "model/field_text.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/record_grids.h"
#include "model/records.h"
#include "model/table_rebuild.h"
#include "model/workspace.h"

#include <algorithm>

namespace scanner {

namespace {

bool begins(const model::DataNode *node, const char *prefix)
{
    return node->key().startsWith(QLatin1String(prefix));
}

// The sites, band plans and site frequencies of one read system under data-tree system n.
void copy_site(const model::DataNode &site, int system, int number, model::DataTree &out)
{
    const QString system_key = model::system_key(system);
    const QString site_key = model::site_key(system, number);
    out.add_child(system_key, site_key, site.text());
    int frequency = 0;
    for (const model::DataNode *child : site.children()) {
        if (begins(child, "TFQ")) {
            out.add_child(site_key,
                model::make_key(model::KeyKind::SiteFrequency, system, number, ++frequency),
                child->text());
        } else if (begins(child, "MCP")) {
            // A band plan belongs to its site but stands beside it, under the system.
            out.add_child(system_key, model::make_key(model::KeyKind::BandPlan, system, number),
                child->text());
        }
    }
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// `nac_channels` takes a name for each copied channel whose NAC field the record does not carry.
void copy_group(const model::DataNode &group, int system, int number, model::DataTree &out,
    const NacsLeftOut &nacs_left_out, const QString &system_name, QStringList &nac_channels)
{
    const QString group_key = model::group_key(system, number);
    out.add_child(model::system_key(system), group_key, group.text());
    int row = 0;
    for (const model::DataNode *child : group.children()) {
        // Channels and talkgroups share the rows of the group's grid.
        if (begins(child, "CHAN")) {
            out.add_child(group_key,
                model::make_key(model::KeyKind::Channel, system, number, ++row), child->text());
            const auto nac = nacs_left_out.constFind(child->key());
            if (nac != nacs_left_out.cend())
                nac_channels << QStringLiteral("%1 / %2 / %3 (%4, NAC %5)")
                                    .arg(quoted(system_name),
                                        quoted(
                                            core::field_of(group.text(), model::group_field::name)),
                                        quoted(core::field_of(child->text(), 2)),
                                        core::field_of(child->text(), 1), *nac);
        } else if (begins(child, "TGR-")) {
            out.add_child(group_key,
                model::make_key(model::KeyKind::Talkgroup, system, number, ++row), child->text());
        }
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
    model::DataTree &out, int group_room, const NacsLeftOut &nacs_left_out)
{
    model::clear_tree(out);
    ReadCopy copy;
    QStringList left_out;
    QStringList nac_channels;
    model::ChangedTexts names;
    int system = 0;
    for (const model::DataNode *node : read_tree.nodes()) {
        // Only a system listed in full (with its trunk and quick-group nodes) is taken.
        if (!begins(node, "SYS-") || node->child_count() < 2 || !ticked.contains(node->key()))
            continue;
        ++system;
        const QString suffix = node->key().mid(4, 5);
        const QString key = model::system_key(system);
        out.add_top(key, node->text());
        out.add_child(key, model::make_key(model::KeyKind::Trunk, system),
            model::get_node_text(QStringLiteral("TRN-") + suffix, read_tree));
        out.add_child(key, model::make_key(model::KeyKind::QuickGroup, system),
            model::get_node_text(QStringLiteral("QGL-") + suffix, read_tree));
        const QString name = core::field_of(node->text(), model::system_field::name);
        int site = 0;
        int group = -1;
        std::vector<const model::DataNode *> no_room;
        for (const model::DataNode *child : node->children()) {
            if (begins(child, "SITE-"))
                copy_site(*child, system, ++site, out);
            else if (begins(child, "GRP-") && group + 1 >= group_room)
                no_room.push_back(child);
            else if (begins(child, "GRP-"))
                copy_group(*child, system, ++group, out, nacs_left_out, name, nac_channels);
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
        if (in_scanner.locked_out_ids || !in_scanner.groups.isEmpty())
            copy.left_in_scanner.insert(system, in_scanner);
        // A name as the scanner gave it that no record keeps (a control character, more
        // characters than a name holds) is copied as a name holds it.
        model::fit_system_names(out, system, names);
    }
    if (!nac_channels.isEmpty())
        left_out << nacs_left_out_text(nac_channels);
    if (names.count > 0)
        left_out << model::fitted_names_message(QStringLiteral("The scanner"), names);
    copy.systems = system;
    copy.left_out = left_out.join(QLatin1Char('\n'));
    return copy;
}

ReadCopy replace_with_read_systems(model::Workspace &ws, const model::DataTree &read_tree,
    const QStringList &ticked, const NacsLeftOut &nacs_left_out)
{
    ReadCopy copy;
    int copied = 0;
    // As many groups as a system file keeps.
    const int group_room =
        std::clamp(ws.constants().group_count, 0, model::RecordGrids::group_grid_count);
    ws.apply(
        [&]() -> std::optional<model::Edit> {
            copy = copy_read_tree(read_tree, ticked, ws.tv_data, group_room, nacs_left_out);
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
