// The all-systems frequency duplicate search over a tree at the node limit, a tenth of whose
// records repeat an earlier frequency. Paired with a bare pass that reads the key and field 1 of
// every node, the least any search must do (goal: at most 3 times that).
#include "paired.h"

#include "core/fields.h"
#include "model/data_tree.h"
#include "model/system_table.h"
#include "tools/find_tree.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Channel records as the menu copies them: flat, in tree order, systems of 20 groups.
void build(model::DataTree &tree, model::SystemTable &systems, model::GroupNameTable &groups)
{
    tree.reserve(model::DataTree::node_limit);
    for (int i = 0; i < model::DataTree::node_limit; ++i) {
        const int system = 1 + i / 1000;
        const int group = (i / 50) % 20;
        const int row = 1 + i % 50;
        // Every tenth record repeats the frequency of a record far before it.
        const int value = i % 10 == 9 ? i / 3 : i;
        tree.add_top(QStringLiteral("FRQ-%1-%2-%3")
                         .arg(system, 3, 10, QLatin1Char('0'))
                         .arg(group, 2, 10, QLatin1Char('0'))
                         .arg(row, 4, 10, QLatin1Char('0')),
            QStringLiteral("FRQ,%1,Channel %2,Off,67.0")
                .arg(25.0 + value * 0.0125, 0, 'f', 4)
                .arg(i));
        systems.set(system, model::SystemTable::name_col, QStringLiteral("System %1").arg(system));
        groups.set(
            system, group, model::GroupNameTable::name_col, QStringLiteral("Group %1").arg(group));
    }
}

struct Data
{
    Data() { build(tree, systems, groups); }
    model::DataTree tree;
    model::SystemTable systems;
    model::GroupNameTable groups;
};

qsizetype bare_pass(const model::DataTree &tree)
{
    qsizetype total = 0;
    for (const model::DataNode *node : tree.nodes())
        total += node->key().size() + core::field_of(node->text(), 1).size();
    return total;
}

void BM_FrequencyDuplicates(benchmark::State &state)
{
    static Data data;
    for (auto _ : state) {
        const tools::FindRows rows =
            tools::find_tree_duplicates(data.tree, {data.systems, data.groups}, -1, true);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_FrequencyDuplicates)->Unit(benchmark::kMillisecond);

void report_ratios()
{
    Data data;
    const size_t rows =
        tools::find_tree_duplicates(data.tree, {data.systems, data.groups}, -1, true).size();
    std::printf("tree: %d records, %zu rows listed\n", data.tree.count(), rows);
    const bench::PairedRatio r = bench::paired_ratio(
        15, [&] { benchmark::DoNotOptimize(bare_pass(data.tree)); },
        [&] {
            benchmark::DoNotOptimize(
                tools::find_tree_duplicates(data.tree, {data.systems, data.groups}, -1, true));
        });
    bench::print_ratio("All-systems frequency duplicates against a bare pass", r, 3);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    return bench::run_benchmarks(argc, argv, report_ratios);
}
