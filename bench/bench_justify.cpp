// The justify and case pass with every kind of name ticked over a tree at its 30000-node limit,
// paired with one bare walk that rewrites field 2 of every node (goal: at most 3 times as long).
#include "paired.h"

#include "core/fields.h"
#include "core/latin1.h"
#include "model/node_keys.h"
#include "model/workspace.h"
#include "tools/justify.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using model::KeyKind;
using model::make_key;

// Conventional and trunked systems by turns, with sites, groups, channels and talkgroups whose
// names every pass changes; cut off at 30000 nodes.
std::unique_ptr<model::Workspace> build()
{
    auto ws = std::make_unique<model::Workspace>();
    model::DataTree &tree = ws->tv_data;
    const int total = 30000;
    const auto add = [&](const QString &parent, const QString &key, const char *text) {
        if (tree.count() < total)
            tree.add(parent, parent.isEmpty() ? model::Relation::Last : model::Relation::Child, key,
                QString::fromLatin1(text));
    };
    for (int s = 1; tree.count() < total; ++s) {
        const QString system = model::system_key(s);
        const bool trunked = s % 2 == 0;
        add(QString(), system,
            trunked ? "SIN,Motorola,metro trunk,.,0,0" : "SIN,Conventional,county fire,.,0");
        if (trunked) {
            add(system, make_key(KeyKind::Trunk, s), "TRN,type,False,0,Ignore,False,RSV1,RSV2");
            for (int site = 1; site <= 3; ++site)
                add(system, model::site_key(s, site), "SIF,type,north site,.,0,0,AUTO,0,1,");
        }
        for (int g = 0; g < 20; ++g) {
            const QString group = model::group_key(s, g);
            add(system, group, "GIN,type,dispatch group,.,0,00000000N,000000000W,1,0");
            for (int row = 1; row <= 15; ++row)
                add(group, make_key(trunked ? KeyKind::Talkgroup : KeyKind::Channel, s, g, row),
                    trunked ? "TID:1,100,patrol one,Off,Off"
                            : "FRQ:1,154.4300,engine one,Off,Search");
        }
    }
    return ws;
}

const tools::NameKinds every_kind {true, true, true, true, true};

// One timed run on a fresh tree: the pass, or the bare walk.
double timed_pass(tools::JustifyMode mode, int option)
{
    const std::unique_ptr<model::Workspace> ws = build();
    QElapsedTimer timer;
    timer.start();
    benchmark::DoNotOptimize(tools::justify_names(*ws, every_kind, mode, option));
    return double(timer.nsecsElapsed()) / 1e6;
}

double timed_bare_walk()
{
    const std::unique_ptr<model::Workspace> ws = build();
    model::DataTree &tree = ws->tv_data;
    QElapsedTimer timer;
    timer.start();
    for (model::DataNode *node : tree.nodes()) {
        const std::optional<QString> line =
            core::set_field(node->text(), core::latin1_upper(core::field_of(node->text(), 2)), 2);
        if (line && *line != node->text())
            tree.set_text(node, *line);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

void BM_JustifyEveryKind(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(timed_pass(tools::JustifyMode(state.range(0)), 1) / 1e3);
}
BENCHMARK(BM_JustifyEveryKind)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("case")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void report_ratios()
{
    const auto bare = [] { return timed_bare_walk(); };
    bench::print_ratio("justify (centre), every kind, 30000 nodes / bare field-2 walk",
        bench::paired_ratio(15, bare, [] { return timed_pass(tools::JustifyMode::Align, 1); }), 3);
    bench::print_ratio("case (UPPER), every kind, 30000 nodes / bare field-2 walk",
        bench::paired_ratio(15, bare, [] { return timed_pass(tools::JustifyMode::Case, 1); }), 3);
}

} // namespace

int main(int argc, char **argv)
{
    return bench::run_benchmarks(argc, argv, report_ratios);
}
