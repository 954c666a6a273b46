// Helpers of the legacy import tests: memory files written line by line, and the nodes of a
// system as "key text" lines, children indented under their parents.
#pragma once

#include "files/legacy_import.h"
#include "files/legacy_memory_file.h"
#include "model/data_tree.h"
#include "support/tree_dump.h"

#include <QStringList>
#include <vector>

namespace test {

// A memory file: the format line, the head lines padded to line 24, the channel-count line and
// the lines after it.
inline QStringList memory_file(const QStringList &head, const QList<int> &counts = {},
    const QStringList &rest = {}, const QString &format = QStringLiteral("ZOR246 MEM V1.00"))
{
    QStringList lines {format};
    lines += head;
    while (lines.size() < 24)
        lines << QStringLiteral("; reserved");
    QString count_line = QStringLiteral("CHCOUNT");
    for (int g = 0; g < 20; ++g)
        count_line += QLatin1Char(',') + QString::number(counts.value(g));
    lines << count_line;
    lines += rest;
    return lines;
}

// One line per node, two blanks per level before "key text".
inline QStringList node_lines(const std::vector<files::LegacyNode> &nodes)
{
    QStringList out;
    std::vector<QString> parents; // the keys of the open levels
    for (const files::LegacyNode &node : nodes) {
        while (!parents.empty() && parents.back() != node.parent)
            parents.pop_back();
        out << QString(int(parents.size()) * 2, QLatin1Char(' ')) + node.key + QLatin1Char(' ')
                + node.text;
        parents.push_back(node.key);
    }
    return out;
}

// The same lines of the systems in a data tree.
inline QStringList tree_lines(const model::DataTree &tree)
{
    return dump_lines(tree, [](const model::DataNode &node, int depth) -> QString {
        return QString(depth * 2, QLatin1Char(' ')) + node.key() + QLatin1Char(' ') + node.text();
    });
}

} // namespace test
