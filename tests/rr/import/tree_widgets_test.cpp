// The check-box trees and lists as the window fills them: every item reads, sorts and reports its
// changes as a plain item given the same values one by one does.
#include "rr/import/text_layout.h"
#include "rr/import/tree_widgets.h"

#include <QBrush>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

using namespace rr::import;

namespace {

// Fills two QTreeWidgets from the same nodes or rows, one through fill_tree or fill_list and one
// with ordinary QTreeWidgetItems, and compares text dumps of both. The dump taken by seen() is the
// measure throughout: after the fill, after a sort and after later changes. key_role has to be the
// role the fill functions keep the key under, or the dumps differ.
constexpr int key_role = Qt::UserRole + 1;

// What a plain item given the values by setText, setData and the rest holds.
QTreeWidgetItem *plain_node(const Node &node)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, node.text);
    item->setData(0, key_role, node.key);
    // Even an unticked state has to be set: without a value under Qt::CheckStateRole the item has
    // no box and the role reads as an invalid variant.
    item->setCheckState(0, Qt::Unchecked);
    if (node.back_colour) {
        item->setForeground(0, QColor(Qt::black));
        item->setBackground(0, qcolor(*node.back_colour));
    }
    return item;
}

void fill_plain(QTreeWidget &tree, const QList<Node> &nodes)
{
    // Maps a key to its item so that children find their parent. A parent has to stand before its
    // children in the list: a missing key gives a null pointer here, which addChild is then called
    // on.
    QHash<QString, QTreeWidgetItem *> by_key;
    for (const Node &node : nodes) {
        QTreeWidgetItem *item = plain_node(node);
        if (node.parent.isEmpty())
            tree.addTopLevelItem(item);
        else
            by_key.value(node.parent)->addChild(item);
        by_key.insert(node.key, item);
    }
}

// Every item in view order with what each role gives.
QStringList seen(QTreeWidget &tree)
{
    QStringList out;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        QStringList line;
        for (int c = 0; c < tree.columnCount(); ++c) {
            for (int role :
                {int(Qt::DisplayRole), int(Qt::EditRole), key_role, int(Qt::CheckStateRole),
                    int(Qt::BackgroundRole), int(Qt::ForegroundRole), int(Qt::FontRole)}) {
                const QVariant v = (*it)->data(c, role);
                // The type name keeps an absent value apart from an empty string: the first gives
                // "=", the second "QString=".
                QString text = QString::fromLatin1(v.typeName()) + QLatin1Char('=');
                if (v.userType() == QMetaType::QBrush)
                    text += v.value<QBrush>().color().name();
                else
                    text += v.toString();
                line << text;
            }
        }
        out << line.join(QLatin1Char(' '));
    }
    return out;
}

} // namespace

TEST(TreeWidgets, ShownNodesReadSortAndChangeAsPlainItems)
{
    QList<Node> nodes {{"c2", "", "TalkGroups: 6", std::nullopt, true}};
    const QStringList texts {"b", "B", "a", "A10", "A9", "", QStringLiteral("\u00e9"), "Z"};
    for (int i = 0; i < texts.size(); ++i)
        nodes << Node {"tgr-c2s1d" + QString::number(i), "c2", texts[i],
            i % 3 ? std::optional<ColourRef>(colour_7_days) : std::nullopt};
    nodes << Node {"tgr-c2s1d1x", "tgr-c2s1d1", "child", std::nullopt};

    QTreeWidget shown, plain;
    for (QTreeWidget *tree : {&shown, &plain})
        tree->setSortingEnabled(true);
    fill_tree(shown, nodes);
    fill_plain(plain, nodes);
    // fill_tree has to leave its tree in ascending order by itself; the plain tree is sorted here.
    plain.sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(seen(shown), seen(plain));
    EXPECT_EQ(shown.topLevelItem(0)->child(0)->text(0), "");

    // Later changes: the same signals, the same order after the tree sorts again.
    QSignalSpy shown_spy(&shown, &QTreeWidget::itemChanged);
    QSignalSpy plain_spy(&plain, &QTreeWidget::itemChanged);
    for (QTreeWidget *tree : {&shown, &plain}) {
        // Sorted by character code the children run "", A10, A9, B, Z, a, b, é, so this is "B",
        // the one with a child of its own.
        QTreeWidgetItem *item = tree->topLevelItem(0)->child(3);
        item->setCheckState(0, Qt::Unchecked); // unchanged
        item->setCheckState(0, Qt::Checked);
        item->setText(0, item->text(0));
        // The digit sorts before the letters, so the item moves from place 3 to place 1; "a" stays
        // at place 5 for the change below.
        item->setText(0, "0 first");
        item->setBackground(0, QColor(Qt::red));
        item->setData(0, key_role, "new key");
        tree->topLevelItem(0)->child(5)->setForeground(0, QColor(Qt::blue));
    }
    EXPECT_EQ(shown_spy.count(), plain_spy.count());
    EXPECT_EQ(seen(shown), seen(plain));
    EXPECT_EQ(ticked_keys(shown), QStringList {"new key"});
}

TEST(TreeWidgets, ShownRowsReadAndSortAsPlainItems)
{
    Rows rows;
    const QStringList dates {"20240102", "", "20231231", "20240315", "2024"};
    for (int i = 0; i < dates.size(); ++i) {
        Row row = make_row("k" + QString::number(i), QString::number(100 - i), 3);
        row.cells[1] = i % 2 ? "x" : "X";
        row.cells[2] = dates[i];
        rows << row;
    }
    // One cell for three columns: the absent cells have to read and sort like those of a plain
    // item.
    rows << make_row("short", "1", 1);

    QTreeWidget shown, plain;
    for (QTreeWidget *list : {&shown, &plain})
        list->setColumnCount(3);
    fill_list(shown, rows);
    for (const Row &row : rows) {
        auto *item = new QTreeWidgetItem(row.cells);
        item->setData(0, key_role, row.key);
        plain.addTopLevelItem(item);
    }
    EXPECT_EQ(seen(shown), seen(plain));
    // Column 1 has equal cells, whose order comes from the sort before, so both trees have to go
    // through the same sorts in the same order.
    for (int column : {2, 1, 0}) {
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            shown.sortItems(column, order);
            plain.sortItems(column, order);
            EXPECT_EQ(seen(shown), seen(plain)) << column << order;
        }
    }
    shown.topLevelItem(1)->setText(1, "changed");
    plain.topLevelItem(1)->setText(1, "changed");
    EXPECT_EQ(seen(shown), seen(plain));
}
