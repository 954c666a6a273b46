#include "rr/import/tree_widgets.h"

#include <QColor>
#include <QHash>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <optional>

namespace rr::import {
namespace {

constexpr int key_role = Qt::UserRole + 1;

// A shown node or row that keeps what it was made with (its texts, key, back colour and first
// tick) as plain members: a large system makes thousands of them, each without a variant per
// role, and sorting compares the texts themselves. It reads and sorts exactly as an item given
// the same values by setText, setData and setCheckState; a value set later goes to the base
// class, which reports it as usual.
class ShownItem : public QTreeWidgetItem
{
public:
    // A tree node: one text, unticked.
    explicit ShownItem(const Node &node)
        : text_(node.text)
        , key_(node.key)
        , back_(node.back_colour)
        , check_(Qt::Unchecked)
    { }
    // A list row: a text per column, no tick.
    explicit ShownItem(const Row &row)
        : cells_(row.cells)
        , key_(row.key)
        , row_(true)
    { }

    QVariant data(int column, int role) const override
    {
        if (const std::optional<QVariant> own = own_data(column, role))
            return *own;
        return QTreeWidgetItem::data(column, role);
    }

    void setData(int column, int role, const QVariant &value) override
    {
        const std::optional<QVariant> own = own_data(column, role);
        if (own) {
            if (*own == value)
                return;
            release(role);
        }
        QTreeWidgetItem::setData(column, role, value);
    }

    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const auto *shown = dynamic_cast<const ShownItem *>(&other);
        if (shown && own_texts_ && shown->own_texts_ && column >= 0 && column < text_count()
            && column < shown->text_count())
            return text_at(column) < shown->text_at(column);
        return QTreeWidgetItem::operator<(other);
    }

private:
    int text_count() const { return row_ ? int(cells_.size()) : 1; }
    const QString &text_at(int column) const { return row_ ? cells_.at(column) : text_; }

    // What the item holds itself for the column and role; none: the base class has it.
    std::optional<QVariant> own_data(int column, int role) const
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (own_texts_ && column >= 0 && column < text_count())
                return QVariant(text_at(column));
            break;
        case key_role:
            if (own_key_ && column == 0)
                return QVariant(key_);
            break;
        case Qt::BackgroundRole:
            if (own_back_ && back_ && column == 0)
                return QVariant(QBrush(qcolor(*back_)));
            break;
        case Qt::ForegroundRole:
            if (own_fore_ && back_ && column == 0)
                return QVariant(QBrush(QColor(Qt::black)));
            break;
        case Qt::CheckStateRole:
            // An automatic tristate parent reads its children, as the base class does.
            if (own_check_ && check_ && column == 0
                && !(childCount() > 0 && (flags() & Qt::ItemIsAutoTristate))) {
                const QVariant state = *check_; // as setCheckState passes it
                return state;
            }
            break;
        default:
            break;
        }
        return std::nullopt;
    }

    // Hands a role over to the base class before its first change. The texts go over all
    // together and unreported: they were shown already.
    void release(int role)
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            QAbstractItemModel *model = treeWidget() ? treeWidget()->model() : nullptr;
            const QSignalBlocker quiet(model);
            own_texts_ = false;
            for (int c = text_count() - 1; c >= 0; --c)
                QTreeWidgetItem::setData(c, Qt::DisplayRole, text_at(c));
            break;
        }
        case key_role:
            own_key_ = false;
            break;
        case Qt::BackgroundRole:
            own_back_ = false;
            break;
        case Qt::ForegroundRole:
            own_fore_ = false;
            break;
        case Qt::CheckStateRole:
            own_check_ = false;
            break;
        default:
            break;
        }
    }

    QStringList cells_;
    QString text_;
    QString key_;
    std::optional<ColourRef> back_;
    std::optional<Qt::CheckState> check_;
    bool row_ = false;
    bool own_texts_ = true;
    bool own_key_ = true;
    bool own_back_ = true;
    bool own_fore_ = true;
    bool own_check_ = true;
};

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
    // Siblings come one after another: the parent found for the last node is looked up once.
    const QString *last_parent_key = nullptr;
    QTreeWidgetItem *last_parent = nullptr;
    for (const Node &node : nodes) {
        QTreeWidgetItem *parent = nullptr;
        if (!node.parent.isEmpty()) {
            if (!last_parent_key || node.parent != *last_parent_key) {
                last_parent = by_key.value(node.parent);
                last_parent_key = last_parent ? &node.parent : nullptr;
            }
            parent = last_parent;
            if (!parent)
                continue;
        }
        auto *item = new ShownItem(node);
        if (parent)
            parent->addChild(item);
        else
            roots << item;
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
    for (const Row &row : rows)
        items << new ShownItem(row);
    list.addTopLevelItems(items);
    list.setUpdatesEnabled(true);
}

} // namespace rr::import
