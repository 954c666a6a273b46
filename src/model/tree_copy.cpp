/*
 * Copies and renumbers parts of the data tree by rewriting the numbers inside node keys. The cuts
 * rely on fixed positions: a four-character head, three digits of system, a dash, then two digits
 * of group or three of site, and last the number of the row below it. Each copy finds its source,
 * takes a free number, checks that there is room for all new nodes and only then adds them and
 * marks the target system changed; a copy that cannot be made returns -1.
 */
#include "model/tree_copy.h"

#include "core/dialogs.h"
#include "core/fields.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/records.h"

#include <QSet>
#include <functional>
#include <vector>

namespace model {

namespace {

// Pads with zeros, so digits(7, 3) is "007"; a longer number is not cut, and would shift the
// positions that the key cuts rely on.
QString digits(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

bool has_prefix(const QString &key, std::initializer_list<const char *> prefixes)
{
    for (const char *prefix : prefixes) {
        if (key.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

// Adds a copy of `source` as `new_key` under `parent` and copies of its children, each keyed by
// `child_key`.
bool copy_one_level(DataTree &tree, const DataNode &source, const QString &parent,
    const QString &new_key, const std::function<QString(const QString &)> &child_key)
{
    // The text and the child list are copied before the first add, so that adding nodes cannot
    // change what is being read.
    const QString text = source.text();
    const std::vector<DataNode *> children = source.children();
    if (!tree.add_child(parent, new_key, text))
        return false;
    for (const DataNode *child : children)
        tree.add_child(new_key, child_key(child->key()), child->text());
    return true;
}

} // namespace

void report_copied_source_gone(KeyKind kind)
{
    const char *what = kind == KeyKind::Group ? "group" : kind == KeyKind::Site ? "site" : "system";
    core::dialogs().message(
        QStringLiteral("The copied %1 no longer exists.").arg(QLatin1String(what)));
}

int copy_system(Workspace &ws, int source_system)
{
    if (source_system < 1) {
        core::dialogs().beep();
        return -1;
    }
    DataTree &tree = ws.tv_data;
    const DataNode *source = tree.node(system_key(source_system));
    if (!source) {
        report_copied_source_gone(KeyKind::System);
        return -1;
    }
    const int target = free_number(FreeKind::System, ws, 0);
    if (target < 1)
        return -1;

    // The system's records, then the records under its sites and groups, so that every parent
    // is copied before its children.
    const QString from = digits(source_system, 3);
    std::vector<const DataNode *> second;
    std::vector<const DataNode *> third;
    // One pass sorts the system's nodes by depth. The system node itself matches the number too
    // but is in neither list; it is added on its own below.
    for (const DataNode *node : tree.nodes()) {
        const QString &key = node->key();
        if (key.mid(4, 3) != from)
            continue;
        if (has_prefix(key, {"SIT-", "MCP-", "GRP-", "TRN-", "QGL-", "ABP-"}))
            second.push_back(node);
        else if (has_prefix(key, {"FRQ-", "TID-", "TFQ-"}))
            third.push_back(node);
    }
    // The 1 is the system node. Asking for the whole count before the first add avoids a copy that
    // stops halfway.
    if (!room_for_nodes(tree, int(1 + second.size() + third.size())))
        return -1;

    ws.system_table.set(target, SystemTable::used_col, QStringLiteral("1"));
    clear_tree(ws.scratch_tree);

    const QString to = digits(target, 3);
    // Swaps the three system digits and keeps the rest: for target 45, "GRP-012-03" becomes
    // "GRP-045-03".
    const auto rekey = [&to](
                           const QString &key) -> QString { return key.left(4) + to + key.mid(7); };
    const QString system = system_key(target);
    tree.add_top(system, source->text());
    for (const DataNode *node : second)
        tree.add_child(system, rekey(node->key()), node->text());
    for (const DataNode *node : third) {
        const QString &key = node->key();
        // The parent's key is read out of the child's: with target 45, "TFQ-012-004-001" goes
        // under "SIT-045-004" and "FRQ-012-03-0005" under "GRP-045-03".
        const QString parent = key.startsWith(QLatin1String("TFQ-"))
            ? QStringLiteral("SIT-") + to + QLatin1Char('-') + key.mid(8, 3)
            : QStringLiteral("GRP-") + to + QLatin1Char('-') + key.mid(8, 2);
        tree.add_child(parent, rekey(key), node->text());
    }
    ws.mark_changed(target);
    return target;
}

int copy_group(Workspace &ws, int source_system, int target_system, int group)
{
    if (source_system < 1 || group < 0 || group > 19)
        return -1;
    const DataNode *source = ws.tv_data.node(group_key(source_system, group));
    if (!source) {
        report_copied_source_gone(KeyKind::Group);
        return -1;
    }
    const int created = free_number(FreeKind::Group, ws, target_system);
    const QString parent = system_key(target_system);
    if (created < 0 || created > 19 || !ws.tv_data.contains(parent)
        || !room_for_nodes(ws.tv_data, 1 + source->child_count()))
        return -1;
    // The controls for a new highest group are loaded before the group exists in the tree. The
    // hook may be unset; the highest number is raised either way.
    if (created > ws.max_loaded_group) {
        if (ws.load_group_controls)
            ws.load_group_controls(created);
        ws.max_loaded_group = created;
    }
    const QString middle = digits(target_system, 3) + QLatin1Char('-') + digits(created, 2);
    // Keeps the head and the four-digit row: copied to group 5 of system 45, "TID-012-03-0007"
    // becomes "TID-045-05-0007".
    const auto child_key = [&middle](const QString &key) -> QString {
        return key.left(4) + middle + QLatin1Char('-') + key.right(4);
    };
    if (!copy_one_level(ws.tv_data, *source, parent, group_key(target_system, created), child_key))
        return -1;
    ws.mark_changed(target_system);
    return created;
}

int copy_site(Workspace &ws, int source_system, int target_system, int site)
{
    if (source_system < 1 || site < 1)
        return -1;
    const DataNode *source = ws.tv_data.node(site_key(source_system, site));
    if (!source) {
        report_copied_source_gone(KeyKind::Site);
        return -1;
    }
    const int created = free_number(FreeKind::Site, ws, target_system);
    const QString parent = system_key(target_system);
    if (created < 1 || created > 999 || !ws.tv_data.contains(parent))
        return -1;
    // The band plan hangs under the system beside its site; a site without one would show empty
    // plan rows, which its editor would then write as its plan. A source without a plan gives the
    // copy the plan a new site starts with.
    const QString plan_key = make_key(KeyKind::BandPlan, target_system, created);
    const DataNode *source_plan = ws.tv_data.node(make_key(KeyKind::BandPlan, source_system, site));
    const QString plan = source_plan ? source_plan->text() : default_band_plan_line();
    // A plan node may already sit under the new site's key. Its text is then replaced instead of
    // adding a second node with that key, and it needs no extra room: a site with 8 children takes
    // 10 new nodes without such a plan, 9 with it.
    DataNode *stale_plan = ws.tv_data.node(plan_key);
    if (!room_for_nodes(ws.tv_data, 1 + source->child_count() + (stale_plan ? 0 : 1)))
        return -1;
    const QString middle = digits(target_system, 3) + QLatin1Char('-') + digits(created, 3);
    const auto child_key = [&middle](const QString &key) -> QString {
        // Whatever its old head, a site's child is keyed as "TFQ-" with its last three characters
        // kept.
        return QStringLiteral("TFQ-") + middle + QLatin1Char('-') + key.right(3);
    };
    if (!copy_one_level(ws.tv_data, *source, parent, site_key(target_system, created), child_key))
        return -1;
    if (stale_plan)
        ws.tv_data.set_text(stale_plan, plan);
    else
        ws.tv_data.add_child(parent, plan_key, plan);
    ws.mark_changed(target_system);
    return created;
}

bool move_group(Workspace &ws, int system, int group, bool up)
{
    // Up means towards the higher number: group 3 moves to 4, and what was 4 becomes 3. Group 19
    // cannot go up, nor group 0 down.
    const int target = up ? group + 1 : group - 1;
    if (group < 0 || group > 19 || target < 0 || target > 19)
        return false;
    DataTree &tree = ws.tv_data;

    struct Rename
    {
        DataNode *node;
        QString key;
    };
    std::vector<Rename> renames;
    // Lists the new keys for one group and its rows without changing anything yet. A number with
    // no group adds nothing, so a move into a free number is a plain renumbering.
    const auto collect = [&](int from, int to) {
        DataNode *node = tree.node(group_key(system, from));
        if (!node)
            return;
        const QString head = digits(system, 3) + QLatin1Char('-') + digits(to, 2);
        renames.push_back({node, QStringLiteral("GRP-") + head});
        for (DataNode *child : node->children()) {
            // Position 10 is the dash after the group digits: from group 3 to 4, "FRQ-012-03-0005"
            // becomes "FRQ-", "012-04" and "-0005" joined.
            if (has_prefix(child->key(), {"FRQ-", "TID-"}))
                renames.push_back({child, child->key().left(4) + head + child->key().mid(10)});
        }
    };
    collect(group, target);
    collect(target, group);
    if (renames.empty())
        return false;

    // Keys stay unique: no node outside the two groups may hold a key they are moving to.
    QSet<const DataNode *> moving;
    for (const Rename &rename : renames)
        moving.insert(rename.node);
    for (const Rename &rename : renames) {
        const DataNode *holder = tree.node(rename.key);
        if (holder && !moving.contains(holder))
            return false;
    }
    // The two groups trade keys, so renaming straight away would run into keys the other still
    // holds. All of them first step aside under a "~" prefix, then take their final keys.
    for (const Rename &rename : renames)
        tree.set_key(rename.node, QLatin1Char('~') + rename.node->key());
    for (const Rename &rename : renames)
        tree.set_key(rename.node, rename.key);
    ws.mark_changed(system);
    return true;
}

void copy_nodes_by_prefix(const DataTree &source, DataTree &target, const QString &prefix)
{
    // The target is emptied first, so it must not be the source tree. Matches are added at top
    // level, whatever their depth in the source.
    clear_tree(target);
    for (const DataNode *node : source.nodes()) {
        if (node->key().startsWith(prefix))
            target.add_top(node->key(), node->text());
    }
}

int add_icall_talkgroups(Workspace &ws)
{
    DataTree &tree = ws.tv_data;
    struct Addition
    {
        QString group;
        QString key;
        int system;
    };
    // Gathered first and added afterwards, so that the child lists are not changed while they are
    // walked and the room is checked for all additions together.
    std::vector<Addition> additions;
    for (const DataNode *root : tree.top_level()) {
        if (!root->key().startsWith(QLatin1String("SYS-")) || root->child_count() == 0
            || is_conventional_type(core::field_of(root->text(), system_field::type)))
            continue;
        for (const DataNode *child : root->children()) {
            if (!child->key().startsWith(QLatin1String("GRP-")))
                continue;
            // Row 999 both for the grid (the last four characters) and for the row search.
            const QString key =
                QStringLiteral("TID-") + child->key().mid(4) + QStringLiteral("-0999");
            if (!tree.contains(key))
                additions.push_back({child->key(), key, key_system(root->key())});
            // Just the first group of a system is looked at; a row 999 in a later group does not
            // prevent the addition.
            break;
        }
    }
    if (!room_for_nodes(tree, int(additions.size())))
        return 0;
    for (const Addition &addition : additions) {
        tree.add_child(addition.group, addition.key, QStringLiteral("TID:999,i0"));
        ws.mark_changed(addition.system);
    }
    return int(additions.size());
}

} // namespace model
