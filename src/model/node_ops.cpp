/*
 * Works on a data tree whose nodes are found by key and hold one line of comma-separated fields.
 * Free numbers are found by scanning the keys present, with no counter kept, so the number of a
 * removed node is given out again. The tree-level functions report whether anything changed, and
 * the Workspace overloads of the line writers use that answer to mark the key's system only after
 * a real change. Adding a system, site or group follows one order: pick a number, check the room,
 * add the nodes, mark the system.
 */
#include "model/node_ops.h"

#include "core/dialogs.h"
#include "core/fields.h"
#include "core/model_constants.h"
#include "core/text_filters.h"
#include "model/field_text.h"
#include "model/node_keys.h"
#include "model/records.h"

#include <vector>

namespace model {

namespace {

// The lowest number first..last not marked in `used` (indexed from first), or -1.
int lowest_free(const std::vector<bool> &used, int first)
{
    // An empty vector, which comes from an empty range, skips the loop and gives -1, the same
    // answer as a full range.
    for (size_t i = 0; i < used.size(); ++i) {
        if (!used[i])
            return first + int(i);
    }
    return -1;
}

// Numbers outside the range are dropped, including the -1 a key reader gives for a key without
// digits, so no key can write beyond the vector. With first 0 and 20 slots, 19 marks the last slot
// and 20 is ignored.
void mark_used(std::vector<bool> &used, int first, int number)
{
    if (number >= first && number - first < int(used.size()))
        used[size_t(number - first)] = true;
}

} // namespace

int free_number(FreeKind which, DataTree &tree, int system, const core::ModelConstants &constants,
    SystemTable *table)
{
    // A tree exactly at the limit still gets a number here; the callers that add nodes ask
    // room_for_nodes afterwards.
    if (tree.count() > DataTree::node_limit) {
        core::dialogs().message(QStringLiteral("ERROR: Out of storage space"));
        tree.set_visible(true);
        return -1;
    }

    if (which == FreeKind::System) {
        if (tree.empty()) {
            if (table)
                table->set(1, SystemTable::used_col, QStringLiteral("1"));
            return 1;
        }
        // Slot 0 stands for system 1. The clamp keeps a negative maximum from becoming a huge
        // unsigned size.
        std::vector<bool> used(size_t(std::max(constants.max_system_index, 0)));
        for (const DataNode *root : tree.top_level()) {
            if (root->key().startsWith(QLatin1String("SYS-")))
                mark_used(used, 1, key_system(root->key()));
        }
        return lowest_free(used, 1);
    }

    if (tree.empty()) {
        // Nothing to inspect: the lowest number of the range.
        return which == FreeKind::Group ? 0 : 1;
    }
    // Tested after the empty-tree answer, so an empty tree gives a number even for system 0. A
    // returned number therefore does not prove that the system exists.
    if (system < 1) {
        core::dialogs().message(which == FreeKind::Group
                ? QStringLiteral("error: please click on a system first")
                : QStringLiteral("error: set sys index!"));
        return -1;
    }

    // These defaults serve Channel. The key start compared below holds no group number, so a
    // talkgroup row used in one group of the system counts as used for all its groups.
    int first = 1;
    int last = 999;
    QLatin1String prefix("TID-");
    int (*number_of)(const QString &) = key_row;
    // Group numbers have two digits and stop below max_group_index (20 groups, 0..19); site
    // numbers have three.
    if (which == FreeKind::Group) {
        first = 0;
        last = constants.max_group_index - 1;
        prefix = QLatin1String("GRP-");
        number_of = key_group;
    } else if (which == FreeKind::Site) {
        // Without the cap a larger maximum could yield a number for which make_key returns an
        // empty key.
        last = std::min(constants.max_site_index, 999);
        prefix = QLatin1String("SIT-");
        number_of = key_site;
    }
    // One slot per number: groups 0..19 need 19 - 0 + 1 = 20. With GRP-007-00 and GRP-007-02 in
    // the tree, slots 0 and 2 are marked and system 7 is offered group 1.
    std::vector<bool> used(size_t(std::max(last - first + 1, 0)));
    // A key carries the system in three digits; a larger number has no nodes. Every node is
    // looked at once, by the packed start of its key ("GRP-007"): only those of the kind and
    // system have their text read.
    if (system <= 999) {
        const quint64 head = key_head_of(
            QString(prefix + QStringLiteral("%1").arg(system, 3, 10, QLatin1Char('0'))));
        // The loop relies on heads and nodes sharing one order: entry i of both must describe the
        // same node.
        const std::vector<quint64> &heads = tree.key_heads();
        for (size_t i = 0; i < heads.size(); ++i) {
            if (heads[i] == head)
                mark_used(used, first, number_of(tree.nodes()[i]->key()));
        }
    }
    return lowest_free(used, first);
}

bool room_for_nodes(const DataTree &tree, int n)
{
    if (tree.has_room_for(n))
        return true;
    core::dialogs().message(QStringLiteral("ERROR: Out of storage space"));
    return false;
}

QString get_node_text(const QString &key, const DataTree &tree)
{
    const DataNode *node = tree.node(key);
    return node ? node->text() : QString();
}

bool set_node_field(DataTree &tree, const QString &key, const QString &text, int n)
{
    DataNode *node = tree.node(key);
    if (!node)
        return false;
    // The last guard of every road: a comma would split the field and move those after it.
    if (!is_field_text(text)) {
        core::dialogs().message(refused_field_message(text, QStringLiteral("the field")));
        return false;
    }
    const std::optional<QString> line = core::set_field(node->text(), core::trim_blanks(text), n);
    // Writing the value a field already has counts as no change, even if the new text has extra
    // blanks that the trim removes, so the Workspace overload leaves the system unmarked.
    if (!line || *line == node->text())
        return false;
    tree.set_text(node, *line);
    return true;
}

bool set_node_field(Workspace &ws, const QString &key, const QString &text, int n)
{
    if (!set_node_field(ws.tv_data, key, text, n))
        return false;
    ws.mark_changed(key_system(key));
    return true;
}

// An existing node of any kind has its whole line replaced; the "TRN-" prefix matters only when a
// node must be created.
bool add_trn_node(const QString &key, const QString &text, DataTree &tree)
{
    if (DataNode *node = tree.node(key)) {
        if (node->text() == text)
            return false;
        tree.set_text(node, text);
        return true;
    }
    if (!key.startsWith(QLatin1String("TRN-")))
        return false;
    // The digits after the prefix are reused for the parent: TRN-012 hangs under SYS-012.
    return tree.add_child(QStringLiteral("SYS-") + key.mid(4), key, text) != nullptr;
}

bool add_trn_node(Workspace &ws, const QString &key, const QString &text)
{
    if (!add_trn_node(key, text, ws.tv_data))
        return false;
    ws.mark_changed(key_system(key));
    return true;
}

// The node is removed with its branch and added again, so pointers to the old node must not be
// used afterwards. A node without children returns early and keeps its place among its siblings.
void remove_children(const QString &key, DataTree &tree)
{
    DataNode *node = tree.node(key);
    if (!node || node->child_count() == 0)
        return;
    const bool was_visible = tree.visible();
    tree.set_visible(false);
    // Everything needed to rebuild the node is copied before the removal, after which it can no
    // longer be read.
    const QString text = node->text();
    const QString parent = node->parent() ? node->parent()->key() : QString();
    const int image = node->image();
    const int selected_image = node->selected_image();
    tree.remove(node);
    tree.add(parent, parent.isEmpty() ? Relation::Last : Relation::Child, key, text, image,
        selected_image);
    tree.set_visible(was_visible);
}

void remove_node(DataTree &tree, const QString &key)
{
    if (key.size() < 3)
        return;
    tree.remove(tree.node(key));
}

bool remove_site(DataTree &tree, int system, int site)
{
    DataNode *const found = tree.node(site_key(system, site));
    tree.remove(found);
    // Looked up after the site went, in case a file hung the plan under it.
    DataNode *const plan = tree.node(make_key(KeyKind::BandPlan, system, site));
    tree.remove(plan);
    // Both pointers refer to removed nodes by now and are only tested for null.
    return found || plan;
}

void select_node(DataTree &tree, const QString &key)
{
    if (DataNode *node = tree.node(key))
        tree.set_selected(node);
}

bool node_exists(const DataTree &tree, const QString &key)
{
    return tree.contains(key);
}

void clear_tree(DataTree &tree)
{
    const bool was_visible = tree.visible();
    tree.set_visible(false);
    // The selection is dropped while its node still exists.
    tree.set_selected(nullptr);
    tree.clear();
    tree.set_visible(was_visible);
}

namespace {

// Adds a node before its children, because each child names its parent by key in the target.
void copy_branch(const DataNode *node, const QString &parent, DataTree &target)
{
    target.add(parent, parent.isEmpty() ? Relation::Last : Relation::Child, node->key(),
        node->text(), node->image(), node->selected_image());
    for (const DataNode *child : node->children())
        copy_branch(child, node->key(), target);
}

} // namespace

void copy_tree(const DataTree &source, DataTree &target)
{
    for (const DataNode *root : source.top_level())
        copy_branch(root, QString(), target);
}

int add_new_system(Workspace &ws, const QString &caption)
{
    const NewSystemKind *kind = find_new_system_kind(caption);
    if (!kind)
        return -1;
    const int system = free_number(FreeKind::System, ws, 0);
    if (system < 1)
        return -1;
    // The lines are built before the room check because their number decides it.
    const std::vector<NodeLine> lines = new_system_nodes(*kind, system, ws.gps_settings_text);
    if (!room_for_nodes(ws.tv_data, int(lines.size())))
        return -1;
    for (const NodeLine &line : lines)
        ws.tv_data.add(line.parent, line.parent.isEmpty() ? Relation::Last : Relation::Child,
            line.key, line.text, 1, line.parent.isEmpty() ? 1 : 2);
    ws.system_table.set(
        system, SystemTable::type_col, QString::number(system_type_code(kind->type_text)));
    ws.mark_changed(system);
    return system;
}

int add_new_site(Workspace &ws, int system)
{
    const QString parent = system_key(system);
    const QString type = core::field_of(get_node_text(parent, ws.tv_data), system_field::type);
    if (is_conventional_type(type)) {
        core::dialogs().message(QStringLiteral("error, not a trunk system."));
        return -1;
    }
    // Can return a number for a system that is not in the tree, so the next test also looks for
    // the parent.
    const int site = free_number(FreeKind::Site, ws, system);
    // Site numbers have three digits.
    if (site < 1 || site > 999 || !ws.tv_data.contains(parent))
        return -1;
    const QString plan = make_key(KeyKind::BandPlan, system, site);
    // A band plan already present needs no room, leaving one node to add instead of two.
    if (!room_for_nodes(ws.tv_data, ws.tv_data.contains(plan) ? 1 : 2))
        return -1;
    ws.tv_data.add_child(parent, site_key(system, site), default_site_line(ws.gps_settings_text));
    ws.tv_data.add_child(parent, plan, default_band_plan_line());
    ws.mark_changed(system);
    return site;
}

int add_new_group(Workspace &ws, int system)
{
    const int group = free_number(FreeKind::Group, ws, system);
    const QString parent = system_key(system);
    // Group 0 is valid, so only a negative number means failure. The room check stands last
    // because it shows a message, which a missing system should not trigger.
    if (group < 0 || group > 19 || !ws.tv_data.contains(parent) || !room_for_nodes(ws.tv_data, 1))
        return -1;
    ws.tv_data.add_child(
        parent, group_key(system, group), default_group_line(group, ws.gps_settings_text));
    ws.mark_changed(system);
    return group;
}

} // namespace model
