/*
 * Turns the ticked rows of the conventional frequency list into a new system in the staging tree.
 * build_conventional_system() adds the system node and its fixed children first, then walks the
 * rows once: the first row of a subcategory makes its group, and each row becomes a channel line
 * below a group. The tone text of a row is read in two steps, tone_kind() for its sort and
 * tone_number() for its value, which channel_line() puts into the fields of the record.
 */
#include "rr/import/import_build_conv.h"

#include "core/code_tables.h"
#include "core/dialogs.h"
#include "core/number_text.h"
#include "core/text_filters.h"
#include "model/data_tree.h"
#include "model/node_keys.h"
#include "model/records.h"

namespace rr::import {

namespace {

// Compares as text, so a number counts only when spelled exactly as in the CTCSS or DCS table. The
// CTCSS search starts at entry 1 and is bounded by both the count and the list's real size.
bool is_tone_value(const QString &number)
{
    if (number.isEmpty())
        return false;
    const QStringList &tones = core::ctcss_list();
    for (int i = 1; i <= core::ctcss_count() && i < tones.size(); ++i) {
        if (tones[i] == number)
            return true;
    }
    return core::dcs_list().contains(number);
}

} // namespace

// Later tests override earlier ones, so their order is the precedence, and the mode beats any
// text: "100.0 PL" is Ctcss, but with mode "6" it is Dmr. The leading space in " PL" matters, as
// without it a " DPL" text would match too.
ToneKind tone_kind(const QString &tone_text, const QString &mode)
{
    ToneKind kind = ToneKind::None;
    if (tone_text.contains(QLatin1String("CSQ")))
        kind = ToneKind::Search;
    if (tone_text.contains(QLatin1String(" PL")))
        kind = ToneKind::Ctcss;
    if (tone_text.contains(QLatin1String(" DPL")))
        kind = ToneKind::Dcs;
    if (tone_text.contains(QLatin1String(" NAC")))
        kind = ToneKind::P25;
    if (tone_text.contains(QLatin1String(" RAN")))
        kind = ToneKind::Ran;
    if (mode == QLatin1String("6"))
        kind = ToneKind::Dmr;
    if (mode == QLatin1String("7"))
        kind = ToneKind::Ran;
    return kind;
}

QString tone_number(const QString &tone_text, ToneKind kind)
{
    QString s = tone_text;
    // The suffixes must go before the character filter, which lets A to F through: "023 DPL" would
    // otherwise end up as "023D".
    for (const char *suffix : {" PL", " NAC", " DPL", " CC", " DMR", " RAN"})
        s.remove(QLatin1String(suffix));
    QString kept;
    for (const QChar c : s) {
        const ushort u = c.unicode();
        // Keeps the codes 46 to 70: the point, the slash, the digits, a few signs up to "@", and A
        // to F for hexadecimal NACs. Lower-case letters are dropped.
        if (u > 45 && u < 71)
            kept.append(c);
    }
    // A NAC may start with a letter, as "F7E" does, so P25 is spared the test for a number; for
    // the other kinds a value of zero means no tone.
    if (kind != ToneKind::P25 && core::leading_number(kept) == 0)
        return QString();
    return kept;
}

// The fields are positional, so the runs of commas must stay as they are. With 100.0 in the CTCSS
// table, 155.5 tagged Fire with "100.0 PL" and an analog mode gives
// "FRQ,155.5,Fire,,100.0,,,Auto,,,,,,Analog,,,0,On".
QString channel_line(const QString &frequency, const QString &tag, const QString &tone_text,
    const QString &mode, const QString &colour_code)
{
    const ToneKind kind = tone_kind(tone_text, mode);
    const QString number = tone_number(tone_text, kind);
    // Only the CTCSS, DCS and None cases use this checked value; a number in neither table leaves
    // their tone empty. NAC and RAN take the number unchecked.
    const QString value = is_tone_value(number) ? number : QString();
    QString tone;
    QString audio = QStringLiteral("Digital");
    QString nac;
    switch (kind) {
    case ToneKind::Ctcss:
    case ToneKind::Dcs:
        tone = value;
        audio = QStringLiteral("Analog");
        break;
    case ToneKind::Search:
        tone = QStringLiteral("Search");
        audio = QStringLiteral("Analog");
        break;
    case ToneKind::P25:
        nac = number;
        break;
    case ToneKind::Dmr:
        tone =
            colour_code.isEmpty() ? QStringLiteral("Search") : QStringLiteral("CC ") + colour_code;
        break;
    case ToneKind::Ran:
        tone = QStringLiteral("RAN ") + number;
        break;
    case ToneKind::None:
        tone = value;
        audio = QStringLiteral("All");
        break;
    }
    return QStringLiteral("FRQ,") + frequency + QLatin1Char(',') + tag + QStringLiteral(",,") + tone
        + QStringLiteral(",,,Auto,,,,,,") + audio + QLatin1Char(',') + nac
        + QStringLiteral(",,0,On");
}

// Takes the first source that gives a location: the subcategory's own "a,b,c" text, then the
// county's three fields, then the GPS text as it stands. Missing parts of the text read as empty
// strings.
QString conv_group_location(const QString &subcategory_location,
    const std::array<QString, 3> &county_location, const QString &gps)
{
    const QStringList parts = subcategory_location.split(QLatin1Char(','));
    return location_fields(parts.value(0), parts.value(1), parts.value(2))
        .value_or(location_fields(county_location[0], county_location[1], county_location[2])
                      .value_or(gps));
}

// Returns the number of the new system, or -1 when none could be had, in which case the tree is
// untouched. The names in selection.options are shortened and cleaned in place either way.
int build_conventional_system(ImportSelection &selection, const QString &gps, Staging &staging)
{
    ImportOptions &o = selection.options;
    o.source_name = o.source_name.left(alpha_tag_length);
    if (o.name_option == SystemNameOption::AgencyOrCounty) {
        o.source_name.remove(QLatin1Char(' '));
        // The name becomes one field of comma-separated records, where a comma would shift the
        // fields after it.
        o.source_name.replace(QLatin1Char(','), QLatin1Char(';'));
        o.source_name = o.source_name.left(alpha_tag_length);
    } else if (o.name_option == SystemNameOption::Custom) {
        o.custom_name = core::filter_tag_text(o.custom_name).left(alpha_tag_length);
    }

    const int n = staging.take_system_number();
    if (n < 1) {
        core::dialogs().message(
            QStringLiteral("Error, can not create new system: ") + QString::number(n));
        return -1;
    }
    QString name = QStringLiteral("New System: ") + QString::number(n);
    if (o.name_option == SystemNameOption::AgencyOrCounty)
        name = o.source_name;
    else if (o.name_option == SystemNameOption::Custom)
        name = o.custom_name;

    model::DataTree &tree = staging.tree;
    const QString sys = model::system_key(n);
    // The system node comes first, since the trunk, quick group and group nodes are added under
    // its key.
    tree.add_top(sys,
        QStringLiteral("SIN,Conventional,") + name + QLatin1Char(',') + o.quick_key
            + QStringLiteral(",0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400"));
    staging.systems.append({n, QString()});
    tree.add_child(sys, model::make_key(model::KeyKind::Trunk, n), model::default_trunk_line());
    tree.add_child(
        sys, model::make_key(model::KeyKind::QuickGroup, n), model::default_quick_group_line());

    GroupSlots group_slots;
    std::array<int, GroupSlots::count> slot_channels {};
    int count = 0;
    int past_last_row = 0;
    for (const Row &row : selection.lists.list_view[3]) {
        if (!row.ticked)
            continue;
        // Counts ticked rows only, and serves as the channel number when groups are off.
        ++count;
        const QString description = row.cell(1);
        const QString subcategory = row.cell(6);
        // Used only if this row opens a group, so a group keeps the location of its first ticked
        // row.
        const QString location = conv_group_location(row.cell(8), selection.county_location, gps);

        int slot = group_slots.find(subcategory);
        if (slot < 0) {
            slot = group_slots.take(subcategory);
            // Without groups every channel joins group 00, named after the first row; so does
            // a 21st subcategory, which finds that group made already.
            if (o.conv_groups && slot >= 0) {
                tree.add_child(sys, model::group_key(n, slot),
                    QStringLiteral("GIN,type,") + subcategory.left(alpha_tag_length)
                        + QStringLiteral(",1,0,") + location);
            } else {
                tree.add_child(sys, model::group_key(n, 0),
                    QStringLiteral("GIN,type,") + o.source_name + QStringLiteral(",1,0,")
                        + location);
            }
            // With groups on, rows of a subcategory that got no slot go into the last slot's group
            // and carry on its channel numbers.
            if (slot < 0)
                slot = GroupSlots::count - 1;
        }

        const QString tag = channel_alpha_tag(description, row.cell(2), o);

        const QString line = channel_line(row.cell(0), tag, row.cell(3), row.cell(7), row.cell(10));
        // If the third ticked row is the first of its subcategory, it becomes channel 3 of group 0
        // without groups, and channel 1 of its own group with them.
        int group = 0;
        int channel = count;
        if (o.conv_groups) {
            group = slot;
            channel = ++slot_channels[size_t(slot)];
        }
        // A row past the last a key can number (9999) is not imported: its key would read as
        // another row.
        const QString key = model::make_key(model::KeyKind::Channel, n, group, channel);
        if (key.isEmpty()) {
            ++past_last_row;
            continue;
        }
        tree.add_child(model::group_key(n, group), key, line);
    }
    // Reported once after the loop rather than per row; the system stays, with the rows that did
    // fit.
    if (past_last_row > 0)
        core::dialogs().message(
            QStringLiteral("A group holds rows 1 to 9999: %1 frequencies past row 9999 were not "
                           "imported.")
                .arg(past_last_row));
    return n;
}

} // namespace rr::import
