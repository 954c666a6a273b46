// Operations for the display trees (expanded branches kept across a rebuild, colours, expand,
// collapse, sort, check marks), the alignment tools that rewrite one field of a record line, and
// the quick key by which the browser sorts a system.
#pragma once

#include "model/data_tree.h"
#include "model/workspace.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace model {

// Remembers the keys of the expanded nodes; an empty tree keeps what was remembered before.
void save_expanded_state(const DataTree &tree, std::optional<QStringList> &expanded_keys);
// Collapses the tree and expands again the nodes whose keys were remembered (each key once).
void restore_expanded_state(DataTree &tree, std::optional<QStringList> &expanded_keys);

// Black text on the back colour given as the decimal number of a colour value (blue, green and
// red bytes from high to low).
void color_node(DataTree &tree, const QString &key, const QString &back_color);
// Clears the selection, then colours green every node of a kind (compared in upper case):
// "LGROUP" and "LSYSTEM" groups and systems locked out in the data tree, "SITES", "GROUPS",
// "SYSTEM", and "CSYSTEM" the systems with unsaved changes.
void highlight_nodes(DataTree &tree, const Workspace &ws, const QString &kind);

void expand_all(DataTree &tree);
void collapse_all(DataTree &tree);
// Every node whose key begins with the prefix keeps its children in text order.
void sort_node_children(DataTree &tree, const QString &prefix);
void check_all_nodes(DataTree &tree, bool checked);

// Field n of the node's line trimmed (mode 0), centred (1) or right-aligned (2) in the tag width.
// True when the line changed.
bool justify_node_field(DataTree &tree, const QString &key, int n, int mode);
bool justify_node_field(Workspace &ws, const QString &key, int n, int mode);
// Field n in lower case (mode 0), upper case (1), with each word capitalised (2) or in
// alternating case (3).
bool change_node_field_case(DataTree &tree, const QString &key, int n, int mode);
bool change_node_field_case(Workspace &ws, const QString &key, int n, int mode);

// The quick key a system sorts by: for a trunked system with children the lowest quick key of
// its sites as a number ("" when no site has one), otherwise the system's own quick key.
// Computed only; no record is changed.
QString sort_quick_key(const DataNode &system);

} // namespace model
