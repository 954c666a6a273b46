// Showing a large trunked system in the import window's trees: the display built from the
// records and put into the two check-box trees and the recent list, which the window emptied of
// the system shown before while the answers were awaited, against creating as many plain tree
// items in fresh trees.
#include "paired.h"
#include "rr/client/name_tables.h"
#include "rr/import/tree_widgets.h"
#include "rr/import/trs_display.h"

#include <QApplication>
#include <QTreeWidget>

namespace {

constexpr int talkgroup_count = 5000;
constexpr int category_count = 40;
constexpr int site_count = 30;
constexpr int freqs_per_site = 8;
const QDate today(2024, 6, 15);

struct System
{
    QList<rr::Site> sites;
    QList<rr::TalkgroupCat> cats;
    QList<QList<rr::Talkgroup>> talkgroups;
};

System make_system()
{
    System s;
    for (int i = 0; i < site_count; ++i) {
        rr::Site site;
        site.siteDescr = QStringLiteral("Site %1, North").arg(i);
        site.lat = 40 + i / 100.0;
        site.lon = -89;
        for (int f = 0; f < freqs_per_site; ++f)
            site.siteFreqs << rr::SiteFreq {qint16(f + 1), 851.0125 + f, f ? "a" : "d", "1", ""};
        s.sites << site;
    }
    for (int c = 0; c < category_count; ++c) {
        rr::TalkgroupCat cat;
        cat.tgCid = c + 1;
        cat.tgCname = QStringLiteral("Category %1").arg(c);
        s.cats << cat;
        QList<rr::Talkgroup> list;
        for (int t = c; t < talkgroup_count; t += category_count) {
            rr::Talkgroup tg;
            tg.tgDec = 1000 + t;
            tg.tgCid = c + 1;
            tg.tgAlpha = QStringLiteral("TG %1").arg(t);
            tg.tgDescr = QStringLiteral("Talkgroup, number \"%1\"").arg(t);
            tg.tgMode = QStringLiteral("D");
            tg.enc = t % 7 ? QStringLiteral("0") : QStringLiteral("1");
            tg.tags << rr::TagRef {t % 30 + 1, {}};
            tg.tgDate = today.addDays(-(t % 200)).toString(QStringLiteral("yyyy-MM-dd"));
            list << tg;
        }
        s.talkgroups << list;
    }
    return s;
}

struct Trees
{
    QTreeWidget frequency_tree, talkgroup_tree, recent;
    Trees()
    {
        for (QTreeWidget *t : {&frequency_tree, &talkgroup_tree}) {
            t->setSortingEnabled(true);
            t->setUniformRowHeights(true);
        }
    }
};

// A copy of the records that shares no list with them, as the window's own records share none:
// the display's cleaning writes into them without copying a list first.
System own_copy(const System &records)
{
    System s = records;
    s.sites.detach();
    s.talkgroups.detach();
    for (QList<rr::Talkgroup> &list : s.talkgroups)
        list.detach();
    return s;
}

// Returns its own time, leaving out the copy of the records. The trees are the window's: each
// show replaces the system the last one put there, as a user picking systems one after another.
// The window empties them while the next system's answers are awaited, so the show goes into
// empty trees; `clear_inside` times their emptying too, as the window did before.
double show_system(
    Trees &trees, const System &records, const QStringList &tag_names, bool clear_inside = false)
{
    System s = own_copy(records);
    const auto clear = [&trees] {
        for (QTreeWidget *t : {&trees.frequency_tree, &trees.talkgroup_tree, &trees.recent})
            t->clear();
    };
    if (!clear_inside)
        clear();
    QElapsedTimer timer;
    timer.start();
    if (clear_inside)
        clear();
    const rr::import::TrsDisplay d =
        rr::import::show_county_trs(s.sites, s.cats, s.talkgroups, 1, tag_names, {}, today);
    rr::import::fill_tree(trees.frequency_tree, d.frequency_tree);
    rr::import::fill_tree(trees.talkgroup_tree, d.talkgroup_tree);
    rr::import::fill_list(trees.recent, d.recent_rows);
    return double(timer.nsecsElapsed()) / 1e6;
}

// As many plain items as the display adds to the trees and the list, with their texts.
double plain_items(int count)
{
    Trees trees;
    QElapsedTimer timer;
    timer.start();
    QList<QTreeWidgetItem *> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items << new QTreeWidgetItem(QStringList {QStringLiteral("Item %1").arg(i)});
    trees.frequency_tree.addTopLevelItems(items);
    return double(timer.nsecsElapsed()) / 1e6;
}

void report()
{
    const System s = make_system();
    const QStringList tag_names = rr::rr_service_tag_names().service_tag_names;
    System copy = s;
    const rr::import::TrsDisplay d = rr::import::show_county_trs(
        copy.sites, copy.cats, copy.talkgroups, 1, tag_names, {}, today);
    const int items = int(d.frequency_tree.size() + d.talkgroup_tree.size() + d.recent_rows.size());
    Trees trees;
    const bench::PairedRatio r = bench::paired_ratio(
        11, [items] { return plain_items(items); },
        [&] { return show_system(trees, s, tag_names); });
    std::printf("show a system of %d talkgroups, %d categories, %d sites (%d items) in the "
                "window's trees, emptied while its answers were awaited, against as many plain "
                "tree items in fresh trees: ",
        talkgroup_count, category_count, site_count, items);
    bench::print_ratio("", r, 3);
    // The earlier pairing timed the emptying of the last system's items on one side only.
    const bench::PairedRatio old = bench::paired_ratio(
        11, [items] { return plain_items(items); },
        [&] { return show_system(trees, s, tag_names, true); });
    bench::print_ratio("  old pairing, the show emptying the trees in its time while the plain "
                       "items went into fresh trees (work the baseline did not do)",
        old, 0);
}

void BM_ShowSystem(benchmark::State &state)
{
    const System s = make_system();
    const QStringList tag_names = rr::rr_service_tag_names().service_tag_names;
    Trees trees;
    for (auto _ : state)
        benchmark::DoNotOptimize(show_system(trees, s, tag_names));
}
BENCHMARK(BM_ShowSystem)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::run_benchmarks(argc, argv, report);
}
