// Tree dumps for the tests: every node of a tree depth first in child order, one line each.
#pragma once

#include "model/data_tree.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace test {

// One line per node, as `line(node, depth)` writes it (depth 0 for the top level).
template<class Line>
QStringList dump_lines(const model::DataTree &tree, Line line)
{
    QStringList out;
    std::vector<std::pair<const model::DataNode *, int>> stack;
    for (auto it = tree.top_level().rbegin(); it != tree.top_level().rend(); ++it)
        stack.push_back({*it, 0});
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        out.append(line(*node, depth));
        for (auto it = node->children().rbegin(); it != node->children().rend(); ++it)
            stack.push_back({*it, depth + 1});
    }
    return out;
}

} // namespace test
