// The browser rebuilt from a data tree at its size limit (30000 nodes), against a baseline that
// builds the same number of plain QTreeWidgetItems into a tree widget without any of the
// program's logic. Two profiles: systems full of channel records (few browser nodes), and
// systems made of sites and groups only (a browser node for nearly every record). Goal: within 3x
// of the plain items, as a paired ratio.
#include "paired.h"

#include "browser/browser.h"
#include "browser/browser_view.h"
#include "model/node_keys.h"
#include "model/workspace.h"

#include <QApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <string>

namespace {

using model::DataTree;
using model::KeyKind;
using model::make_key;

constexpr int limit = DataTree::node_limit;

void add(DataTree &tree, const QString &parent, const QString &key, const char *text)
{
    if (tree.count() < limit)
        tree.add(parent, parent.isEmpty() ? model::Relation::Last : model::Relation::Child, key,
            QString::fromLatin1(text));
}

// Profile 0: trunk records, five sites with band plan and ten frequencies, twenty groups of
// twenty talkgroups per system. Profile 1: twenty groups and thirty-nine sites per system.
void build(DataTree &tree, int profile)
{
    for (int s = 1; tree.count() < limit; ++s) {
        const QString system = model::system_key(s);
        add(tree, QString(), system,
            "SIN,Motorola,New System,7,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400");
        const int sites = profile == 0 ? 5 : 39;
        for (int site = 1; site <= sites; ++site) {
            const QString site_key = model::site_key(s, site);
            add(tree, system, site_key, "SIF,type,Site,3,0,0,AUTO,0,1,rsv,rsv,None");
            if (profile == 0) {
                add(tree, system, make_key(KeyKind::BandPlan, s, site), "MCP,type,851.0250");
                for (int f = 1; f <= 10; ++f)
                    add(tree, site_key, make_key(KeyKind::SiteFrequency, s, site, f),
                        "TFQ,type,851.0125");
            }
        }
        for (int g = 0; g < 20; ++g) {
            const QString group = model::group_key(s, g);
            add(tree, system, group, "GIN,type,Group,.,0,00000000N,000000000W,1,0");
            if (profile == 0) {
                for (int row = 1; row <= 20; ++row)
                    add(tree, group, make_key(KeyKind::Talkgroup, s, g, row),
                        "TID:1,100,Dispatch,Off");
            }
        }
    }
}

class NoWindows : public browser::BrowserHost
{
public:
    void hide_editors() override { }
    void show_editor(core::EditorWindow) override { }
    void clear_status_labels() override { }
    void clear_system_status() override { }
    void clear_current_grid() override { }
};

struct Fixture
{
    explicit Fixture(int profile)
    {
        build(ws.tv_data, profile);
        view.set_tree(&browser.nodes());
        browser.set_view_hooks(
            {[this] { view.nodes_about_to_change(); }, [this] { view.sync_selection(); }});
    }
    model::Workspace ws;
    NoWindows host;
    browser::Browser browser {ws, {}, host};
    browser::BrowserView view;
};

// The same shape as the browser's nodes, as plain items with their texts.
void build_plain(QTreeWidget &widget, const DataTree &nodes)
{
    widget.clear();
    QList<QTreeWidgetItem *> roots;
    for (const model::DataNode *root : nodes.top_level()) {
        auto *item = new QTreeWidgetItem(QStringList(root->text()));
        for (const model::DataNode *level : root->children()) {
            auto *level_item = new QTreeWidgetItem(item, QStringList(level->text()));
            for (const model::DataNode *child : level->children())
                new QTreeWidgetItem(level_item, QStringList(child->text()));
        }
        roots.append(item);
    }
    widget.addTopLevelItems(roots);
}

void BM_RebuildBrowser(benchmark::State &state)
{
    Fixture fixture(int(state.range(0)));
    for (auto _ : state)
        fixture.browser.create_browser_tree();
    state.counters["browser_nodes"] = fixture.browser.nodes().count();
}
BENCHMARK(BM_RebuildBrowser)->Arg(0)->Arg(1)->ArgName("profile")->Unit(benchmark::kMillisecond);

void BM_PlainItems(benchmark::State &state)
{
    Fixture fixture(int(state.range(0)));
    fixture.browser.create_browser_tree();
    QTreeWidget widget;
    for (auto _ : state)
        build_plain(widget, fixture.browser.nodes());
    state.counters["items"] = fixture.browser.nodes().count();
}
BENCHMARK(BM_PlainItems)->Arg(0)->Arg(1)->ArgName("profile")->Unit(benchmark::kMillisecond);

void report_ratios()
{
    for (int profile = 0; profile < 2; ++profile) {
        Fixture fixture(profile);
        fixture.browser.create_browser_tree();
        QTreeWidget widget;
        const std::string name = "browser rebuild (profile " + std::to_string(profile) + ", "
            + std::to_string(fixture.ws.tv_data.count()) + " data nodes, "
            + std::to_string(fixture.browser.nodes().count()) + " browser nodes) / plain items";
        bench::print_ratio(name.c_str(),
            bench::paired_ratio(
                15, [&] { build_plain(widget, fixture.browser.nodes()); },
                [&] { fixture.browser.create_browser_tree(); }),
            3);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return bench::run_benchmarks(argc, argv, report_ratios);
}
