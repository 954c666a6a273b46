/*
 * Builds a new trunked system in a staging tree from the rows the user ticked. create_data396
 * picks the trunk type from the type id, flavor and band label, then takes a free system number
 * that keys everything it adds. The system, trunk-settings and quick-key records go in first; the
 * talkgroups follow in one pass, a group being added when its category first turns up. Sites are
 * left to the caller, who adds them under the returned number, but room for them is reserved here.
 */
#include "rr/import/import_build_trunk.h"

#include "core/code_tables.h"
#include "core/dialogs.h"
#include "core/number_text.h"
#include "model/data_tree.h"
#include "model/node_keys.h"
#include "model/records.h"

#include <algorithm>
#include <array>

namespace rr::import {

namespace {

const QString conventional_networked = QStringLiteral("Conventional Networked");
constexpr int talkgroup_limit = 500;
// How many rows ahead the talkgroup loop asks for the texts of a row (and twice as far for its
// cells).
constexpr qsizetype texts_ahead = 8;

QString system_line(const QString &type_text, const QString &name, const QString &quick_key)
{
    return QStringLiteral("SIN,") + type_text + QLatin1Char(',') + name + QLatin1Char(',')
        + quick_key + QStringLiteral(",0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400");
}

} // namespace

QString clean_description(QString text)
{
    // Most descriptions need none of it: one look over them spares four searches.
    const auto special = [](QChar c) {
        return c == QLatin1Char('&') || c == QLatin1Char(',') || c == QLatin1Char('"');
    };
    if (std::none_of(text.cbegin(), text.cend(), special))
        return text;
    // &amp; is decoded first, so a doubly encoded &amp;quot; turns into &quot; and the next step
    // removes it. A comma would split the record's field, hence the semicolon: 'Fire,
    // &quot;A&quot; &amp; B' becomes 'Fire; A & B'.
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    text.remove(QLatin1String("&quot;"));
    text.replace(QLatin1Char(','), QLatin1Char(';'));
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    return text;
}

QString audio_type(const QString &mode)
{
    // A text that is not exactly one character long becomes the null character and so ends at
    // "All". Case does not matter: "d" and "T" both give "Digital".
    const char32_t m = mode.size() == 1 ? QChar::toUpper(mode.front().unicode()) : U'\0';
    if (m == u'A')
        return QStringLiteral("Analog");
    if (m == u'D' || m == u'T')
        return QStringLiteral("Digital");
    return QStringLiteral("All");
}

// A later rule overrides an earlier one, so their order matters. Those that assign c.type alone
// leave the tag-filter choice as it stands: Project 25 with band label "VHF" goes Mot800,
// MotVhfUhf, P25Auto and keeps tag filters on. Networked DMR is first Mototrbo, then Dmr, with
// them off.
TrunkTypeChoice trunk_type_rules(const ShownTrunk &trunk)
{
    const int id = trunk.type_id;
    const bool networked = trunk.flavor_name == conventional_networked;
    TrunkTypeChoice c {TrunkType::Mot800, true};
    if (id == rr_type::ltr)
        c = {TrunkType::Ltr, false};
    if (id == rr_type::edacs) {
        const bool narrow = trunk.flavor_id == 10 || trunk.flavor_id == 11;
        c = {narrow ? TrunkType::EdacsNarrow : TrunkType::EdacsStandard, false};
    }
    if (id == rr_type::dmr)
        c = {TrunkType::Mototrbo, false};
    if (id == rr_type::nxdn)
        c = {TrunkType::Nxdn, false};
    if (trunk.band_label == QLatin1String("VHF") || trunk.band_label == QLatin1String("UHF"))
        c.type = TrunkType::MotVhfUhf;
    if (id == rr_type::project25)
        c.type = TrunkType::P25Auto;
    if (id == rr_type::dmr && networked)
        c = {TrunkType::Dmr, false};
    if (id == rr_type::nxdn && networked)
        c = {TrunkType::NxdnOneFrequency, false};
    return c;
}

SystemTypeOfTrunk system_type_of(TrunkType type)
{
    switch (type) {
    case TrunkType::Mot800:
    case TrunkType::MotVhfUhf:
        return {QStringLiteral("Motorola"), QStringLiteral("1")};
    case TrunkType::EdacsNarrow:
    case TrunkType::EdacsStandard:
        return {QStringLiteral("Edacs Narrow/Wide"), QStringLiteral("2")};
    case TrunkType::Ltr:
        return {QStringLiteral("LTR"), QStringLiteral("4")};
    case TrunkType::P25Auto:
        return {QStringLiteral("P25 Standard"), QStringLiteral("5")};
    case TrunkType::Mototrbo:
        return {QStringLiteral("Mototrbo"), QStringLiteral("7")};
    case TrunkType::Dmr:
        return {QStringLiteral("DMR One Freq Trunk"), QStringLiteral("8")};
    case TrunkType::Nxdn:
        return {QStringLiteral("NXDN"), QStringLiteral("9")};
    case TrunkType::NxdnOneFrequency:
        return {QStringLiteral("NXDN One Freq Trunk"), QStringLiteral("10")};
    }
    // Each enumerator returns inside the switch, which has no default, so compilers can warn about
    // a new one left out. This line answers a value outside the enum.
    return {QStringLiteral("Motorola"), QStringLiteral("1")};
}

QString fleet_map_field(const ShownTrunk &trunk)
{
    const QString flavor = trunk.flavor_name.toUpper();
    if (flavor != QLatin1String("TYPE I") && flavor != QLatin1String("TYPE III HYBRID"))
        return QStringLiteral("00000000");
    QString map;
    // A code must lie in 0 to 15 to give one digit: "0", "14" and "" make "0E0", while "16" would
    // add the two digits "10" and shift the blocks after it.
    for (const QString &code : trunk.fleet_map)
        map += QString::number(core::leading_int(code), 16).toUpper();
    return map;
}

int create_data396(const ImportSelection &selection, const QString &name, const QString &gps,
    Staging &staging, TrunkBuildEffects &effects)
{
    const ShownTrunk &trunk = selection.trunk;
    const ImportOptions &o = selection.options;
    const TrunkTypeChoice choice = trunk_type_rules(trunk);
    // Set before a number is taken, so the caller gets this choice even when the build returns -1.
    effects.tag_filters = choice.tag_filters;

    const int n = staging.take_system_number();
    if (n < 1) {
        core::dialogs().message(
            QStringLiteral("Error, can not create new system: ") + QString::number(n));
        return -1;
    }
    const SystemTypeOfTrunk type = system_type_of(choice.type);
    model::DataTree &tree = staging.tree;
    // Room for every node the system may get (records, groups, talkgroups, sites with their
    // band plans and frequencies), so the index is not regrown on the way.
    const auto &lists = selection.lists.list_view;
    const int sites = count_checked(lists[4]);
    // The 3 covers the system, trunk and quick-key records, and a site counts twice for its band
    // plan. With 20 group slots, 100 talkgroups, 2 sites and 30 frequencies this makes room for 3
    // + 20 + 100 + 4 + 30 = 157 more nodes.
    tree.reserve(tree.count() + 3 + GroupSlots::count + count_checked(lists[1]) + 2 * sites
        + count_checked(lists[2]));
    const QString sys = model::system_key(n);
    if (model::DataNode *top =
            tree.add_top(sys, system_line(type.type_text, name, QStringLiteral("."))))
        tree.reserve_children(top, 2 + GroupSlots::count + 2 * sites);
    staging.systems.append({n, type.code});

    QString trunk_line = model::default_trunk_line();
    const QString map = fleet_map_field(trunk);
    if (map != QLatin1String("00000000")) {
        effects.fleet_map_zeros = std::any_of(trunk.fleet_map.cbegin(), trunk.fleet_map.cend(),
            [](const QString &code) { return code.isEmpty(); });
        QStringList fields = trunk_line.split(QLatin1Char(','));
        fields[model::trunk_field::custom_fleet_map] = map;
        trunk_line = fields.join(QLatin1Char(','));
    }
    tree.add_child(sys, model::make_key(model::KeyKind::Trunk, n), trunk_line);
    tree.add_child(
        sys, model::make_key(model::KeyKind::QuickGroup, n), model::default_quick_group_line());

    const bool ltr = trunk.type_id == rr_type::ltr;
    const bool edacs = trunk.type_id == rr_type::edacs;
    GroupSlots group_slots;
    std::array<int, GroupSlots::count> slot_rows {};
    // The groups at hand, so that talkgroups need no look-up of their group by key.
    std::array<model::DataNode *, GroupSlots::count> group_nodes {};
    int count = 0;
    const Rows &rows = selection.lists.list_view[1];
    const auto at = [&rows](qsizetype i) { return i >= 0 && i < rows.size() ? &rows[i] : nullptr; };
    prefetch_first_rows(at, texts_ahead, 1, 7, {1, 2, 3, 4});
    for (qsizetype i = 0; i < rows.size(); ++i) {
        prefetch_row_cells(at(i + 2 * texts_ahead), at(i + texts_ahead), 1, 7, {1, 2, 3, 4});
        const Row &row = rows[i];
        if (!row.ticked)
            continue;
        // Unticked rows do not count. The 501st ticked row brings the message and ends the loop;
        // the 500 before it stay and the build still succeeds.
        if (++count > talkgroup_limit) {
            core::dialogs().message(QStringLiteral("TG Limit reached"));
            break;
        }
        QString id = row.cell(1);
        if (id.isEmpty() || id == QLatin1String("0"))
            id = row.cell(5);
        // LTR ids of four or five characters are padded to six, "1234" to "001234" and "12345" to
        // "012345"; other lengths pass unchanged.
        if (ltr && id.size() == 4)
            id.prepend(QStringLiteral("00"));
        else if (ltr && id.size() == 5)
            id.prepend(QLatin1Char('0'));

        QString description = clean_description(row.cell(2));
        // Spaces go before the cut below, so more of a long description fits in the tag; one that
        // fits already keeps them.
        if (o.remove_spaces && description.size() > alpha_tag_length)
            description.remove(QLatin1Char(' '));

        const QString &category = row.cell(4);
        int slot = group_slots.find(category);
        if (slot < 0) {
            slot = group_slots.take(category);
            // With the slots used up, a new category shares the last one: talkgroups of a 21st
            // category join group 19 and are numbered on from the rows there.
            if (slot < 0)
                slot = GroupSlots::count - 1;
            // Slot 19 taken again keeps the group it has.
            if (model::DataNode *group = tree.add_child(sys, model::group_key(n, slot),
                    QStringLiteral("GIN,type,") + group_slots.names[size_t(slot)]
                        + QStringLiteral(",.,0,") + gps))
                group_nodes[size_t(slot)] = group;
        }
        const int tg_row = ++slot_rows[size_t(slot)];
        // The key's place in the index is fetched while the line is put together.
        model::DataNode *group = group_nodes[size_t(slot)];
        QString key = model::make_key(model::KeyKind::Talkgroup, n, slot, tg_row);
        model::DataTree::PreparedKey prepared;
        // The key is moved away only when the group node is at hand; otherwise it must stay intact
        // for the add by key at the end of the loop.
        if (group)
            prepared = tree.prepare_key(std::move(key));

        const QString &short_tag = row.cell(3);
        const QStringView cut =
            QStringView(short_tag.isEmpty() || !o.short_alpha ? description : short_tag)
                .left(alpha_tag_length);
        // Most tags are fit for the record as they stand: they go into the line as they are.
        QStringView tag = cut;
        QString filtered;
        // cut and tag are views into the description, the row or filtered, so those texts must
        // stay unchanged until the line is built. Upper case needs a copy even for a tag that is
        // fit as it stands.
        if (o.upper_case || !keeps_record_field_text(cut)) {
            filtered = record_field_text(cut.toString());
            if (o.upper_case)
                filtered = filtered.toUpper();
            tag = filtered;
        }

        QString line;
        // EDACS lines end after the audio type in both branches; other systems get four more
        // fields, the last one "Any".
        if (edacs && o.edacs_afs) {
            line = QStringLiteral("TID,") + core::format_afs_id(core::leading_int(id))
                + QLatin1Char(',') + tag + QStringLiteral(",,,,,,,") + audio_type(row.cell(7));
        } else {
            // One allocation for the whole line.
            line = QStringLiteral("TID,") + id + QLatin1Char(',') + tag + QStringLiteral(",,,,,,,")
                + audio_type(row.cell(7)) + (edacs ? QLatin1String() : QLatin1String(",,,,Any"));
        }
        if (group)
            tree.add_child(group, std::move(prepared), std::move(line));
        else
            tree.add_child(model::group_key(n, slot), key, line);
    }
    return n;
}

} // namespace rr::import
