// The data tree at its size limit: building it, looking up every key, and the free-number search
// of each kind. The search must grow about linearly with the node count: searching 30000 nodes
// is paired with searching 3000, and the ratio should stay near 10 (goal: at most 15).
#include "paired.h"

#include "model/data_tree.h"
#include "model/node_keys.h"
#include "model/node_ops.h"

#include <benchmark/benchmark.h>
#include <string>
#include <utility>

namespace {

using model::DataTree;
using model::KeyKind;
using model::make_key;

// Systems as the program builds them: trunk, quick-group and ABP records, five sites with band
// plan and ten frequencies each, twenty groups of twenty talkgroups; cut off at `total` nodes.
void build(DataTree &tree, int total)
{
    const auto add = [&](const QString &parent, const QString &key, const char *text) {
        if (tree.count() < total)
            tree.add(parent, parent.isEmpty() ? model::Relation::Last : model::Relation::Child, key,
                QString::fromLatin1(text));
    };
    for (int s = 1; tree.count() < total; ++s) {
        const QString system = model::system_key(s);
        add(QString(), system,
            "SIN,Motorola,New System,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400");
        add(system, make_key(KeyKind::Trunk, s), "TRN,type,False,0,Ignore,False,RSV1,RSV2");
        add(system, make_key(KeyKind::QuickGroup, s), "QGL,type,1111111111");
        add(system, make_key(KeyKind::Abp, s), "ABP,type,");
        for (int site = 1; site <= 5; ++site) {
            const QString site_key = model::site_key(s, site);
            add(system, site_key, "SIF,type,Site,.,0,0,AUTO,0,1,rsv,rsv,None");
            add(system, make_key(KeyKind::BandPlan, s, site), "MCP,type,851.0250,854.0000");
            for (int f = 1; f <= 10; ++f)
                add(site_key, make_key(KeyKind::SiteFrequency, s, site, f), "TFQ,type,851.0125");
        }
        for (int g = 0; g < 20; ++g) {
            const QString group = model::group_key(s, g);
            add(system, group, "GIN,type,Group,.,0,00000000N,000000000W,1,0");
            for (int row = 1; row <= 20; ++row)
                add(group, make_key(KeyKind::Talkgroup, s, g, row), "TID:1,100,Dispatch,Off");
        }
    }
}

void BM_BuildTree(benchmark::State &state)
{
    for (auto _ : state) {
        DataTree tree;
        build(tree, int(state.range(0)));
        benchmark::DoNotOptimize(tree.count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildTree)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LookupEveryKey(benchmark::State &state)
{
    DataTree tree;
    build(tree, int(state.range(0)));
    QStringList keys;
    for (const model::DataNode *node : tree.nodes())
        keys.append(node->key());
    for (auto _ : state) {
        int found = 0;
        for (const QString &key : keys)
            found += tree.node(key) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LookupEveryKey)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond)->Complexity();

// One free-number search per kind on a tree of range(1) nodes; range(0) picks the kind.
void BM_FreeNumber(benchmark::State &state)
{
    static const char *kinds[] = {"system", "group", "site", "channel"};
    const model::FreeKind kind = model::FreeKind(state.range(0));
    DataTree tree;
    build(tree, int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(model::free_number(kind, tree, 1));
    state.SetLabel(kinds[state.range(0)]);
}
BENCHMARK(BM_FreeNumber)
    ->ArgsProduct({{0, 1, 2, 3}, {3000, 30000}})
    ->ArgNames({"kind", "nodes"})
    ->Unit(benchmark::kMicrosecond);

void report_ratios()
{
    const std::pair<const char *, model::FreeKind> kinds[] = {{"system", model::FreeKind::System},
        {"group", model::FreeKind::Group}, {"site", model::FreeKind::Site},
        {"channel", model::FreeKind::Channel}};
    DataTree small;
    build(small, 3000);
    DataTree full;
    build(full, 30000);
    for (const auto &entry : kinds) {
        const char *kind = entry.first;
        const model::FreeKind free_kind = entry.second;
        // One search is short: each side repeats it enough to be timed.
        const auto search = [&](DataTree &tree) {
            for (int i = 0; i < 20; ++i)
                benchmark::DoNotOptimize(model::free_number(free_kind, tree, 1));
        };
        const std::string name =
            std::string("free-number search, ") + kind + ": 30000 nodes / 3000 nodes (linear: 10)";
        bench::print_ratio(name.c_str(),
            bench::paired_ratio(
                15, [&] { search(small); }, [&] { search(full); }),
            15);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return bench::run_benchmarks(argc, argv, report_ratios);
}
