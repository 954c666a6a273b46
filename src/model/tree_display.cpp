/*
 * Changes how a tree of nodes is shown and rewrites single fields of its record lines. Loops that
 * change many nodes run inside batched, which hides the tree meanwhile. The field tools meet in
 * transform_field, which applies a change function to field n of one line; the Workspace overloads
 * run the same tools on the data tree and then mark the system the key belongs to. Expanded state
 * travels from save_expanded_state to restore_expanded_state in a key list that the caller owns,
 * so the save has to come before the tree is rebuilt.
 */
#include "model/tree_display.h"

#include "core/alpha_tag_text.h"
#include "core/fields.h"
#include "core/latin1.h"
#include "core/text_filters.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/records.h"

#include <QHash>
#include <functional>

namespace model {

namespace {

const QColor highlight_back(0, 255, 0);
const QColor highlight_fore(0, 0, 0);

// Runs with the tree hidden, so that its view is told once.
void batched(DataTree &tree, const std::function<void()> &work)
{
    // The earlier state is put back, not simply "visible", so a tree the caller has already hidden
    // stays hidden.
    const bool was_visible = tree.visible();
    tree.set_visible(false);
    work();
    tree.set_visible(was_visible);
}

// Lowers the whole text, then raises the first character after white space. Only white space
// starts a word: "NORTH fire-EMS" becomes "North Fire-ems". A digit uses up the word start, so
// "2ND" becomes "2nd".
QString proper_case(const QString &text)
{
    QString out = core::latin1_lower(text);
    bool word_start = true;
    for (QChar &c : out) {
        if (c.isSpace()) {
            word_start = true;
        } else {
            if (word_start)
                c = core::latin1_upper(c);
            word_start = false;
        }
    }
    return out;
}

// Rewrites field n of one node's line through the change function. False when the key has no node,
// when set_field gives no line, or when the new line equals the old one.
bool transform_field(DataTree &tree, const QString &key, int n,
    const std::function<QString(const QString &)> &change)
{
    DataNode *node = tree.node(key);
    if (!node)
        return false;
    const std::optional<QString> line =
        core::set_field(node->text(), change(core::field_of(node->text(), n)), n);
    // An equal line counts as no change, so the Workspace overloads do not mark a system for an
    // edit that did nothing.
    if (!line || *line == node->text())
        return false;
    tree.set_text(node, *line);
    return true;
}

// Hands the result through, so that an overload can mark the system and return in one expression.
bool marked(Workspace &ws, const QString &key, bool changed)
{
    if (changed)
        ws.mark_changed(key_system(key));
    return changed;
}

// The key prefix alone is not enough: the node must also stand at the top level.
bool is_system_node(const DataNode &node)
{
    return !node.parent() && node.key().startsWith(QLatin1String("SYS-"));
}

} // namespace

void save_expanded_state(const DataTree &tree, std::optional<QStringList> &expanded_keys)
{
    if (tree.empty())
        return;
    QStringList keys;
    for (const DataNode *node : tree.nodes()) {
        if (node->expanded())
            keys.append(node->key());
    }
    // Blank entries pad the list to one more than the node count: a count of 5 with 2 expanded
    // nodes gives 2 keys and 4 blanks. The restore skips the blanks.
    while (keys.size() < tree.count() + 1)
        keys.append(QString());
    expanded_keys = keys;
}

void restore_expanded_state(DataTree &tree, std::optional<QStringList> &expanded_keys)
{
    // Without a list nothing was ever remembered and the tree stays as it is. A list of blanks
    // alone still collapses everything.
    if (tree.empty() || !expanded_keys)
        return;
    collapse_all(tree);
    QHash<QString, qsizetype> remembered;
    // Runs backwards because insert replaces an earlier value: a key at places 1 and 4 ends up
    // mapped to 1, its first place.
    for (qsizetype i = expanded_keys->size() - 1; i >= 0; --i) {
        if (!expanded_keys->at(i).isEmpty())
            remembered.insert(expanded_keys->at(i), i);
    }
    batched(tree, [&] {
        for (DataNode *node : tree.nodes()) {
            const auto found = remembered.constFind(node->key());
            // A blank entry here was used up by an earlier node with the same key, so a second
            // such node stays collapsed. Keys that match no node stay in the list for a later
            // restore.
            if (found == remembered.constEnd() || (*expanded_keys)[*found].isEmpty())
                continue;
            tree.set_expanded(node, true);
            (*expanded_keys)[*found].clear();
        }
    });
}

void color_node(DataTree &tree, const QString &key, const QString &back_color)
{
    DataNode *node = tree.node(key);
    if (!node)
        return;
    // The low byte is red: "255" gives red, "65280" green and "16711680" blue. Text that is no
    // number reads as 0, which is black.
    const qint64 value = back_color.trimmed().toLongLong();
    tree.set_colors(node, highlight_fore,
        QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF)));
}

void highlight_nodes(DataTree &tree, const Workspace &ws, const QString &kind)
{
    tree.set_selected(nullptr);
    const QString which = kind.toUpper();
    // Reads the field from the record in ws.tv_data under the same key, not from the node's own
    // text, so the tree being coloured may show other text than the record line.
    const auto data_field = [&ws](const DataNode &node, int n) {
        return core::field_of(get_node_text(node.key(), ws.tv_data), n);
    };
    std::function<bool(const DataNode &)> wanted;
    if (which == QLatin1String("LGROUP")) {
        wanted = [&](const DataNode &node) {
            return node.key().startsWith(QLatin1String("GRP-"))
                && data_field(node, group_field::lockout) == QLatin1String("1");
        };
    } else if (which == QLatin1String("LSYSTEM")) {
        wanted = [&](const DataNode &node) {
            return is_system_node(node)
                && data_field(node, system_field::lockout) == QLatin1String("1");
        };
    } else if (which == QLatin1String("SITES")) {
        wanted = [](const DataNode &node) { return node.key().startsWith(QLatin1String("SIT-")); };
    } else if (which == QLatin1String("GROUPS")) {
        wanted = [](const DataNode &node) { return node.key().startsWith(QLatin1String("GRP-")); };
    } else if (which == QLatin1String("SYSTEM")) {
        wanted = is_system_node;
    } else if (which == QLatin1String("CSYSTEM")) {
        wanted = [&ws](const DataNode &node) {
            return is_system_node(node) && ws.system_changed(key_system(node.key()));
        };
    } else {
        // An unknown kind colours nothing, but the selection is already cleared.
        return;
    }
    // Nodes that do not match keep the colours they have; an earlier highlight is not taken back
    // here.
    batched(tree, [&] {
        for (DataNode *node : tree.nodes()) {
            if (wanted(*node))
                tree.set_colors(node, highlight_fore, highlight_back);
        }
    });
}

void expand_all(DataTree &tree)
{
    batched(tree, [&tree] {
        for (DataNode *node : tree.nodes())
            tree.set_expanded(node, true);
    });
}

void collapse_all(DataTree &tree)
{
    batched(tree, [&tree] {
        for (DataNode *node : tree.nodes())
            tree.set_expanded(node, false);
    });
}

void sort_node_children(DataTree &tree, const QString &prefix)
{
    batched(tree, [&] {
        for (DataNode *node : tree.nodes()) {
            if (node->key().startsWith(prefix))
                tree.set_sorted(node, true);
        }
    });
}

void check_all_nodes(DataTree &tree, bool checked)
{
    batched(tree, [&] {
        for (DataNode *node : tree.nodes())
            tree.set_checked(node, checked);
    });
}

bool justify_node_field(DataTree &tree, const QString &key, int n, int mode)
{
    return transform_field(tree, key, n, [mode](const QString &field) {
        switch (mode) {
        case 0:
            return core::trim_blanks(field);
        case 1: {
            // The field is const here, so center_in_tag gets a copy of its own to work on.
            QString tag = field;
            return core::center_in_tag(tag);
        }
        case 2:
            return core::right_align_in_tag(field);
        default:
            return field;
        }
    });
}

bool justify_node_field(Workspace &ws, const QString &key, int n, int mode)
{
    return marked(ws, key, justify_node_field(ws.tv_data, key, n, mode));
}

bool change_node_field_case(DataTree &tree, const QString &key, int n, int mode)
{
    return transform_field(tree, key, n, [mode](const QString &field) {
        switch (mode) {
        case 0:
            return core::latin1_lower(field);
        case 1:
            return core::latin1_upper(field);
        case 2:
            return proper_case(field);
        case 3:
            return core::alternate_case(field);
        default:
            return field;
        }
    });
}

bool change_node_field_case(Workspace &ws, const QString &key, int n, int mode)
{
    return marked(ws, key, change_node_field_case(ws.tv_data, key, n, mode));
}

// Works from the system's node and its direct children. Having no children is tested before the
// type, so a trunked system without any still sorts by its own quick key.
QString sort_quick_key(const DataNode &system)
{
    const QString own = core::field_of(system.text(), system_field::quick_key);
    if (system.child_count() == 0
        || is_conventional_type(core::field_of(system.text(), system_field::type)))
        return own;
    // -1 means no key found yet, which lets quick key 0 win. Sites with the values 12, -1 and 3
    // give "3": the negative one is passed over.
    int lowest = -1;
    for (const DataNode *child : system.children()) {
        if (!child->key().startsWith(QLatin1String("SIT-")))
            continue;
        const int key = quick_key_value(core::field_of(child->text(), site_field::quick_key));
        if (key >= 0 && (lowest < 0 || key < lowest))
            lowest = key;
    }
    return lowest < 0 ? QString() : QString::number(lowest);
}

} // namespace model
