#include "scanner/transfer/read_copy.h"

#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/table_rebuild.h"
#include "model/workspace.h"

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

void copy_group(const model::DataNode &group, int system, int number, model::DataTree &out)
{
    const QString group_key = model::group_key(system, number);
    out.add_child(model::system_key(system), group_key, group.text());
    int row = 0;
    for (const model::DataNode *child : group.children()) {
        // Channels and talkgroups share the rows of the group's grid.
        if (begins(child, "CHAN")) {
            out.add_child(group_key,
                model::make_key(model::KeyKind::Channel, system, number, ++row), child->text());
        } else if (begins(child, "TGR-")) {
            out.add_child(group_key,
                model::make_key(model::KeyKind::Talkgroup, system, number, ++row), child->text());
        }
    }
}

} // namespace

int copy_read_tree(
    const model::DataTree &read_tree, const QStringList &ticked, model::DataTree &out)
{
    model::clear_tree(out);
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
        int site = 0;
        int group = -1;
        for (const model::DataNode *child : node->children()) {
            if (begins(child, "SITE-"))
                copy_site(*child, system, ++site, out);
            else if (begins(child, "GRP-"))
                copy_group(*child, system, ++group, out);
        }
    }
    return system;
}

int replace_with_read_systems(
    model::Workspace &ws, const model::DataTree &read_tree, const QStringList &ticked)
{
    int copied = 0;
    ws.apply(
        [&]() -> std::optional<model::Edit> {
            copied = copy_read_tree(read_tree, ticked, ws.tv_data);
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
    return copied;
}

} // namespace scanner
