// The check-box trees and the visible lists of the import window: filling them from display
// nodes and rows, the tick rule, counting ticked nodes, expanding and collapsing.
#pragma once

#include "rr/import/display_nodes.h"

#include <QList>
#include <QStringList>

class QColor;
class QTreeWidget;
class QTreeWidgetItem;

namespace rr::import {

// The colour of a colour reference.
QColor qcolor(ColourRef ref);
// A control of an array by its name and index: "Label2(7)".
QString control_name(const char *name, int index);

// The node's key, kept in the item's data.
QString node_key(const QTreeWidgetItem *item);

// Empties the tree and adds the nodes, unticked, in their order; returns the items in that
// order (the order the name search walks). A node whose parent is missing is left out.
QList<QTreeWidgetItem *> fill_tree(QTreeWidget &tree, const QList<Node> &nodes);

// check_child_nodes: with `top`, gives the state to every node below `item` (not to its siblings);
// without, to `item`, its following siblings and all below them.
void check_child_nodes(QTreeWidgetItem *item, bool ticked, bool top);
// Ticks or unticks every node.
void check_all_nodes(QTreeWidget &tree, bool ticked);
// Nodes whose key begins with the prefix: how many are ticked, and how many there are.
struct TickCount
{
    int ticked = 0;
    int total = 0;
};
TickCount count_ticked(const QTreeWidget &tree, const QString &key_prefix);
// The keys of the ticked nodes.
QStringList ticked_keys(const QTreeWidget &tree);
// expand_all, collapse_all: the tree hidden meanwhile, so it is drawn once.
void expand_all(QTreeWidget &tree);
void collapse_all(QTreeWidget &tree);

// A list view's rows, replacing what it held.
void fill_list(QTreeWidget &list, const Rows &rows);

} // namespace rr::import
