#include "rr/import/tree_widgets.h"

#include "ui/list_views.h"

#include <QColor>
#include <QHash>
#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace rr::import {
namespace {

constexpr int key_role = Qt::UserRole + 1;

} // namespace

QColor qcolor(ColourRef ref)
{
    return QColor(int(ref & 0xff), int((ref >> 8) & 0xff), int((ref >> 16) & 0xff));
}

QString control_name(const char *name, int index)
{
    return QLatin1String(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QString node_key(const QTreeWidgetItem *item)
{
    return item ? item->data(0, key_role).toString() : QString();
}

QList<QTreeWidgetItem *> fill_tree(QTreeWidget &tree, const QList<Node> &nodes)
{
    const bool sorting = tree.isSortingEnabled();
    tree.setSortingEnabled(false);
    tree.setUpdatesEnabled(false);
    tree.clear();
    QList<QTreeWidgetItem *> order;
    order.reserve(nodes.size());
    QHash<QString, QTreeWidgetItem *> by_key;
    by_key.reserve(nodes.size());
    QList<QTreeWidgetItem *> roots;
    for (const Node &node : nodes) {
        QTreeWidgetItem *parent = nullptr;
        if (!node.parent.isEmpty()) {
            parent = by_key.value(node.parent);
            if (!parent)
                continue;
        }
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem();
        if (!parent)
            roots << item;
        item->setText(0, node.text);
        item->setData(0, key_role, node.key);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        if (node.back_colour) {
            item->setForeground(0, QColor(Qt::black));
            item->setBackground(0, qcolor(*node.back_colour));
        }
        by_key.insert(node.key, item);
        order << item;
    }
    tree.addTopLevelItems(roots);
    // Expansion needs the items in the tree.
    for (const Node &node : nodes) {
        if (node.expanded) {
            if (QTreeWidgetItem *item = by_key.value(node.key))
                item->setExpanded(true);
        }
    }
    // Sorting goes back on by the first column, ascending: with the indicator set first, turning
    // it on is the one sort.
    if (sorting) {
        tree.header()->setSortIndicator(0, Qt::AscendingOrder);
        tree.setSortingEnabled(true);
    }
    tree.setUpdatesEnabled(true);
    return order;
}

void check_child_nodes(QTreeWidgetItem *item, bool ticked, bool top)
{
    const Qt::CheckState state = ticked ? Qt::Checked : Qt::Unchecked;
    if (top) {
        if (item->childCount() == 0)
            return;
        item->setCheckState(0, state);
        check_child_nodes(item->child(0), ticked, false);
        return;
    }
    QTreeWidgetItem *parent = item->parent();
    const int first =
        parent ? parent->indexOfChild(item) : item->treeWidget()->indexOfTopLevelItem(item);
    const int count = parent ? parent->childCount() : item->treeWidget()->topLevelItemCount();
    for (int i = first; i < count; ++i) {
        QTreeWidgetItem *sibling = parent ? parent->child(i) : item->treeWidget()->topLevelItem(i);
        sibling->setCheckState(0, state);
        if (sibling->childCount() > 0)
            check_child_nodes(sibling->child(0), ticked, false);
    }
}

void check_all_nodes(QTreeWidget &tree, bool ticked)
{
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        (*it)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

TickCount count_ticked(const QTreeWidget &tree, const QString &key_prefix)
{
    TickCount count;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it) {
        if (!node_key(*it).startsWith(key_prefix))
            continue;
        ++count.total;
        if ((*it)->checkState(0) == Qt::Checked)
            ++count.ticked;
    }
    return count;
}

QStringList ticked_keys(const QTreeWidget &tree)
{
    QStringList keys;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it) {
        if ((*it)->checkState(0) == Qt::Checked)
            keys << node_key(*it);
    }
    return keys;
}

void expand_all(QTreeWidget &tree)
{
    tree.setUpdatesEnabled(false);
    tree.expandAll();
    tree.setUpdatesEnabled(true);
}

void collapse_all(QTreeWidget &tree)
{
    tree.setUpdatesEnabled(false);
    tree.collapseAll();
    tree.setUpdatesEnabled(true);
}

void fill_list(QTreeWidget &list, const Rows &rows)
{
    list.setUpdatesEnabled(false);
    list.clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const Row &row : rows) {
        auto *item = ui::new_row_item(row.cells);
        item->setData(0, key_role, row.key);
        items << item;
    }
    list.addTopLevelItems(items);
    list.setUpdatesEnabled(true);
}

} // namespace rr::import
