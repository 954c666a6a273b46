/*
 * Turns the ticked rows of ListView7 into staged one-frequency systems. add_dmr_one_freq walks the
 * rows in list order and hands each ticked one to add_dmr_channel_system, which takes a number
 * from the staging, records the system and hangs its nodes in the staging tree. Ticks are the
 * shared state: writing a group clears them on its rows, so the walk does not build the same group
 * again. A failure stops the walk, and systems staged before it stay in the staging.
 */
#include "rr/import/import_dmr.h"

#include "core/dialogs.h"
#include "core/number_text.h"
#include "model/data_tree.h"
#include "model/node_keys.h"
#include "model/records.h"

namespace rr::import {

namespace {

int dmr_group(const Row &row)
{
    return core::leading_int(row.cell(11));
}

// add_dmr1f: the system of row `at`; false when no number is free.
bool add_dmr_channel_system(ImportSelection &selection, int at, int group, const QString &gps,
    Staging &staging, QString &import_system_name)
{
    Rows &rows = selection.lists.list_view[7];
    const Row row = rows[at];
    const QString frequency = row.cell(0);
    // A ticked row without a frequency is skipped as a success, before a number is taken, so the
    // rows after it are still imported.
    if (frequency.isEmpty())
        return true;
    const QString name = row.cell(2).left(alpha_tag_length);
    // Called for its rewriting of the name texts in the options; its result is not used, because
    // the name comes from column 2.
    system_name_by_option(selection.options);
    import_system_name = name;

    const int n = staging.take_system_number();
    if (n < 1) {
        core::dialogs().message(
            QStringLiteral("Error, can not create new DMR OFT system ") + QString::number(n));
        return false;
    }
    staging.systems.append({n, QStringLiteral("8")});

    model::DataTree &tree = staging.tree;
    const QString sys = model::system_key(n);
    tree.add_top(sys,
        QStringLiteral("SIN,DMR One Freq Trunk,") + name
            + QStringLiteral(",.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400"));
    tree.add_child(sys, model::make_key(model::KeyKind::Trunk, n), model::default_trunk_line());
    tree.add_child(
        sys, model::make_key(model::KeyKind::QuickGroup, n), model::default_quick_group_line());
    QStringList site_fields = model::default_site_line(gps).split(QLatin1Char(','));
    site_fields[model::site_field::name] = name;
    const QString site = model::site_key(n, 1);
    tree.add_child(sys, site, site_fields.join(QLatin1Char(',')));
    tree.add_child(
        sys, model::make_key(model::KeyKind::BandPlan, n, 1), model::default_band_plan_line());
    tree.add_child(sys, model::make_key(model::KeyKind::Abp, n), model::default_abp_line());
    const QString group_node = model::group_key(n, 0);
    tree.add_child(sys, group_node, QStringLiteral("GIN,type,Talkgroup,.,0,") + gps);
    tree.add_child(site, model::make_key(model::KeyKind::SiteFrequency, n, 1, 1),
        QStringLiteral("TFQ,Name,") + frequency + QStringLiteral(",,,,,,") + row.cell(6));

    // A channel without a positive group number gets one talkgroup and keeps its tick; the
    // caller's walk has no need to see it cleared.
    if (group <= 0) {
        tree.add_child(group_node, model::make_key(model::KeyKind::Talkgroup, n, 0, 1),
            dmr_talkgroup_line(row, name));
        return true;
    }
    // Rows join by group number alone, ticked or not. With rows 2 and 5 both in group 3, row 2
    // makes the system with talkgroups 1 and 2, and row 5 has lost its tick when the walk gets
    // there.
    int count = 0;
    for (Row &member : rows) {
        if (dmr_group(member) != group)
            continue;
        ++count;
        tree.add_child(group_node, model::make_key(model::KeyKind::Talkgroup, n, 0, count),
            dmr_talkgroup_line(member, name));
        member.ticked = false;
    }
    return true;
}

} // namespace

QString dmr_talkgroup_line(const Row &row, const QString &name)
{
    QString talkgroup = row.cell(9);
    if (talkgroup.isEmpty() || talkgroup == QLatin1String("*"))
        talkgroup = QStringLiteral("i0");
    const QString slot = row.cell(7);
    return QStringLiteral("TID,") + talkgroup + QLatin1Char(',') + name
        + QStringLiteral(",,,,,,,Digital,,,On,")
        + (slot == QLatin1String("1") || slot == QLatin1String("2") ? slot : QStringLiteral("Any"));
}

bool add_dmr_one_freq(
    ImportSelection &selection, const QString &gps, Staging &staging, QString &import_system_name)
{
    Rows &rows = selection.lists.list_view[7];
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows[i].ticked)
            continue;
        if (!add_dmr_channel_system(
                selection, i, dmr_group(rows[i]), gps, staging, import_system_name))
            return false;
    }
    return true;
}

} // namespace rr::import
