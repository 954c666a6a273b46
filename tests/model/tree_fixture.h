// Helpers of the model tests: building a data tree from record lines and reading it back.
#pragma once

#include "model/data_tree.h"
#include "model/node_keys.h"
#include "support/tree_dump.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace test {

using Lines = std::vector<std::pair<const char *, const char *>>;

// Adds each (key, line) under the parent its key names, in order.
inline void add_lines(model::DataTree &tree, const Lines &lines)
{
    for (const auto &[key, text] : lines) {
        const QString k = QString::fromLatin1(key);
        const QString parent = model::parent_key(k);
        ASSERT_TRUE(
            tree.add(parent, parent.isEmpty() ? model::Relation::Last : model::Relation::Child, k,
                QString::fromLatin1(text)))
            << key;
    }
}

// Adds a trunked system 900 of talkgroups, group after group, until the tree holds `count`
// nodes: a tree near (or past) its node limit without thousands of lines.
inline void fill_tree_to(model::DataTree &tree, int count)
{
    const QString system = model::system_key(900);
    if (tree.count() < count)
        tree.add_top(system, QStringLiteral("SIN,Motorola,Filler"));
    for (int group = 0; tree.count() < count; ++group) {
        const QString key = model::group_key(900, group);
        model::DataNode *node = tree.add_child(system, key, QStringLiteral("GIN,type,Filler"));
        for (int row = 1; row <= 9999 && tree.count() < count; ++row)
            tree.add_child(node, model::make_key(model::KeyKind::Talkgroup, 900, group, row),
                QStringLiteral("TID:%1,%1,Filler").arg(row));
    }
}

// Every node depth first in child order as "parent>key=text" ("" parent for the top level).
inline QStringList dump(const model::DataTree &tree)
{
    return dump_lines(tree, [](const model::DataNode &node, int) -> QString {
        return (node.parent() ? node.parent()->key() : QString()) + QLatin1Char('>') + node.key()
            + QLatin1Char('=') + node.text();
    });
}

// The keys of the nodes in index order.
inline QStringList keys_by_index(const model::DataTree &tree)
{
    QStringList keys;
    for (const model::DataNode *node : tree.nodes())
        keys.append(node->key());
    return keys;
}

inline QStringList list(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *text : texts)
        out.append(QString::fromLatin1(text));
    return out;
}

// Fills the tree with `total` nodes: systems 1 and 2 with one group each, the rest talkgroups of
// system 2, 9999 a group (the most a group numbers), in as many groups as they take.
inline void fill_nodes(model::DataTree &tree, int total)
{
    for (int s = 1; s <= 2; ++s) {
        tree.add_top(model::system_key(s), QStringLiteral("SIN,Motorola,S"));
        tree.add_child(model::system_key(s), model::group_key(s, 0), QStringLiteral("GIN,type,G"));
    }
    for (int i = 0; tree.count() < total; ++i) {
        const int group = i / 9999;
        const int row = i % 9999 + 1;
        if (row == 1 && group > 0)
            tree.add_child(model::system_key(2), model::group_key(2, group),
                QStringLiteral("GIN,type,G"));
        tree.add_child(model::group_key(2, group),
            model::make_key(model::KeyKind::Talkgroup, 2, group, row), QStringLiteral("TID:1,100"));
    }
}

} // namespace test
