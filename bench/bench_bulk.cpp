// The Super Site Editor's "All Groups/Sites" choice on a data tree of 30000 nodes (the rows read
// from the tree and put into the GPS list), paired with filling a bare QTreeWidget with the same
// rows' texts, measured by turns in the same run.
#include "bulk/multi_site_editor.h"
#include "model/node_keys.h"
#include "model/workspace.h"
#include "paired.h"

#include <QApplication>
#include <QTreeWidget>

namespace {

// Each system makes 1 + 179 + 20 + 20 * 5 = 300 nodes, so 100 systems give 30000; a change to one
// count needs another to make up for it.
constexpr int systems = 100;
constexpr int sites = 179;
constexpr int groups = 20;
constexpr int channels_per_group = 5; // brings the tree to 30000 nodes

// Adds each parent before its children, since a child is placed by its parent's key. Groups count
// from 0 (0 to 19), while systems, sites and rows count from 1.
void build(model::Workspace &ws)
{
    for (int s = 1; s <= systems; ++s) {
        const QString system = model::system_key(s);
        ws.tv_data.add_top(system, QStringLiteral("SIN,Motorola,System %1,None").arg(s));
        for (int t = 1; t <= sites; ++t)
            ws.tv_data.add_child(system, model::site_key(s, t),
                QStringLiteral("SIF,type,Site %1,None,0,0,AUTO,0,0,rsv,rsv,None,40123456N,"
                               "074123456W,5,1,rsv,800/900 Standard,Wide(standard),400,")
                    .arg(t));
        for (int g = 0; g < groups; ++g) {
            const QString group = model::group_key(s, g);
            ws.tv_data.add_child(system, group,
                QStringLiteral("GIN,type,Group %1,None,0,33520768S,151123348E,10,1").arg(g));
            for (int r = 1; r <= channels_per_group; ++r)
                ws.tv_data.add_child(group, model::make_key(model::KeyKind::Talkgroup, s, g, r),
                    QStringLiteral("TID:%1,%2,Talk").arg(r).arg(r * 100));
        }
    }
}

void report_ratios()
{
    // Declared before the window, so it outlives the window whose context points to it.
    model::Workspace ws;
    build(ws);
    std::printf("tree: %d nodes\n", ws.tv_data.count());
    bulk::SuperEditContext context;
    context.ws = &ws;
    bulk::MultiSiteEditor window(context, bulk::BulkMode::GpsBulk);
    window.show();
    // Taken once, outside the timed work, so the bare side pays for making and inserting items but
    // not for gathering rows.
    const std::vector<bulk::BulkRow> rows = window.gps_rows();
    std::printf("rows: %zu\n", rows.size());

    QTreeWidget bare;
    bare.setColumnCount(9);
    bare.show();
    const bench::PairedRatio r = bench::paired_ratio(
        9,
        [&] {
            // Deletes the items of the repetition before, so from the second fill on that teardown
            // counts in the baseline's time.
            bare.clear();
            QList<QTreeWidgetItem *> items;
            items.reserve(qsizetype(rows.size()));
            for (const bulk::BulkRow &row : rows)
                items.append(new QTreeWidgetItem(row.cells));
            // The widget takes ownership of the items here, inserted as one batch.
            bare.addTopLevelItems(items);
        },
        [&] { window.choose(bulk::choice_code::all_groups_and_sites); });
    bench::print_ratio("All Groups/Sites choice against a bare list fill", r, 3);
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform plugin when constructed; a
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return bench::run_benchmarks(argc, argv, report_ratios);
}
