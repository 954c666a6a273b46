// The 330 family's converters: a trunked system's talkgroups or the conventional frequencies as
// the lines of its hand-over file, its system row and tree nodes, and the sites' frequencies.
#include "rr/import/other_families/family_330.h"

#include "core/dialogs.h"
#include "core/folders.h"
#include "core/number_text.h"
#include "rr/import/import_build_conv.h"
#include "rr/import/other_families/converters.h"

#include <QDir>
#include <cmath>
#include <functional>

namespace rr::import::other {

namespace {

// Slots are numbered 1 to 20 in the tables; arrays indexed by slot have 21 entries and leave entry
// 0 unused.
constexpr int group_slots = 20;
constexpr int talkgroup_limit = 500;
constexpr int short_text = 16;

const QString system_table = QStringLiteral("system_table");
const QString trunk_system_table = QStringLiteral("trunk_system_table");
const QString table_editor_cells = QStringLiteral("table_editor_cells");
const QString site_table = QStringLiteral("site_table");

// A line of the hand-over file: the bare tag, then each field in double quotes.
QString temp_line(const QString &tag, const QStringList &fields)
{
    // Tag "T" with the fields a and b gives T,"a","b". Nothing is escaped, so a double quote
    // inside a field would end it early; create_data330 and channel_description take the quotes
    // out of descriptions before they get here.
    QString line = tag;
    for (const QString &field : fields)
        line += QStringLiteral(",\"") + field + QLatin1Char('"');
    return line;
}

QStringList empty_fields(int count)
{
    // Empty fields hold places: they keep the fields after them at the position each variant's
    // line has for them.
    QStringList fields;
    for (int i = 0; i < count; ++i)
        fields << QString();
    return fields;
}

QString upper_type(const FamilyImport &f)
{
    return f.selection.trunk.type_name.toUpper();
}

bool keys_up_to_nine(const FamilyImport &f)
{
    // These two variants offer the keys 0 to 9, so their list position is one above the key;
    // quick_key_text depends on this.
    return f.model.software_code == 1230 || f.model.software_code == 1246;
}

// Combo8's quick key as the system row keeps it; the variants with keys 0..9 store key 0 as 10.
QString quick_key_text(const FamilyImport &f)
{
    // Position 0 or below means that no key is chosen and gives an empty text. On the variants
    // with keys 0 to 9, position 1 is key 0 and is stored as "10", while later positions use the
    // key text from the options. On the others the position is the key.
    const int index = f.inputs.quick_key_index;
    if (index <= 0)
        return QString();
    if (!keys_up_to_nine(f))
        return QString::number(index);
    return index == 1 ? QStringLiteral("10") : f.selection.options.quick_key;
}

void add_node(TargetFamily &target, const QString &relative, int relationship, const QString &key,
    const QString &text, int image, int selected_image)
{
    // The relative is the key of a node that is already in the tree, so a system's node has to be
    // added before its groups and sites. The system node itself passes an empty relative.
    target.call(QStringLiteral("TreeView1.Nodes.add"),
        {relative, relationship, key, text, image, selected_image});
}

void set_system_cell(FamilyImport &f, int system, int column, const QString &value)
{
    f.target.set_cell(system_table, {system, column, 0}, value);
}

// The columns the trunked and the conventional system row share: the name, the quick key and
// the family's fixed settings.
void set_system_row(FamilyImport &f, int system, const QString &name, bool conventional)
{
    // Column 10 is left alone for a trunked system: create_data330 has stored the type code there
    // before this call, and create_site330 copies it to each site it adds. A conventional system
    // gets "0" there instead.
    set_system_cell(f, system, 1, name);
    set_system_cell(f, system, 2, quick_key_text(f));
    set_system_cell(f, system, 3, QStringLiteral("0"));
    set_system_cell(f, system, 4, QStringLiteral("2"));
    set_system_cell(f, system, 5, QStringLiteral("2"));
    for (int column = 6; column <= 9; ++column)
        set_system_cell(f, system, column, QStringLiteral("0"));
    if (conventional)
        set_system_cell(f, system, 10, QStringLiteral("0"));
    set_system_cell(f, system, 11, conventional ? QStringLiteral("1") : QStringLiteral("2"));
    set_system_cell(f, system, 13, QStringLiteral("10"));
    set_system_cell(f, system, 14, QStringLiteral("1111111111"));
    if (conventional) {
        set_system_cell(f, system, 15, QString());
        set_system_cell(f, system, 16, QStringLiteral("0"));
    }
    set_system_cell(f, system, 17, QStringLiteral("8"));
}

// The group table starts every group of the system empty.
void clear_group_cells(FamilyImport &f, int system)
{
    // The five start values stand for fields 1 to 5, the same ones add_group fills. This has to
    // run before the first add_group of a system, or it would wipe the groups just added.
    static const QStringList start = {
        QString(), QStringLiteral("0"), QString(), QStringLiteral("0"), QStringLiteral("0")};
    for (int group = 1; group <= group_slots; ++group)
        for (int field = 1; field <= 5; ++field)
            f.target.set_cell(table_editor_cells, {field, group, system}, start[field - 1]);
}

void add_group(FamilyImport &f, int system, int group, const QString &name, int running)
{
    // The key has a blank after the second dash: group 5 of system 3 is "group-3- 5". Code that
    // looks up the node must build the key with the same blank.
    const QString sys = QString::number(system);
    add_node(f.target, QStringLiteral("SYSTEM") + sys, 4,
        QStringLiteral("group-") + sys + QStringLiteral("- ") + QString::number(group), name, 7, 8);
    // The running number is field 3. The trunked import passes 0 for all its groups, the
    // conventional one 1 to 10.
    const QStringList fields = {name, QStringLiteral("10"), QString::number(running),
        QStringLiteral("0"), QStringLiteral("1")};
    for (int field = 1; field <= 5; ++field)
        f.target.set_cell(table_editor_cells, {field, group, system}, fields[field - 1]);
}

// The flavors whose systems carry a fleet map.
bool fleet_map_flavor(const ShownTrunk &trunk)
{
    // The comparison is exact, capitals included, unlike the type name, which upper_type folds
    // first. Plain "Type II" does not match.
    return trunk.flavor_name == QLatin1String("Type I")
        || trunk.flavor_name == QLatin1String("Type IIi");
}

QString system_type_code(const FamilyImport &f)
{
    // Later tests overwrite earlier ones, so the order ranks them. An EDACS system on UHF goes
    // from "9" to "7", and Project 25 wins over all others. "3" remains when nothing matches.
    const ShownTrunk &trunk = f.selection.trunk;
    QString code = QStringLiteral("3");
    if (fleet_map_flavor(trunk))
        code = QStringLiteral("1");
    const QString type = upper_type(f);
    if (type == QLatin1String("LTR"))
        code = QStringLiteral("11");
    if (type == QLatin1String("EDACS"))
        code = QStringLiteral("9");
    if (trunk.band_label == QLatin1String("VHF"))
        code = QStringLiteral("6");
    if (trunk.band_label == QLatin1String("UHF"))
        code = QStringLiteral("7");
    if (type == QLatin1String("PROJECT 25"))
        code = QStringLiteral("13");
    return code;
}

std::pair<int, int> system_images(int type_code)
{
    // The pair is the node's normal and selected picture. Type codes "1", "3", "6" and "7" share
    // 12 and 13, while "9" gives 14 and 15.
    if (type_code >= 1 && type_code <= 7)
        return {12, 13};
    if (type_code >= 8 && type_code <= 10)
        return {14, 15};
    switch (type_code) {
    case 11:
        return {10, 11};
    case 12:
        return {16, 17};
    case 13:
        return {20, 21};
    default:
        return {1, 2};
    }
}

// Band plan entry k as the window's labels show it: base (Label21), spacing (Label23), offset
// (Label22); "" for an entry the system lacks.
QStringList band_plan_captions(const FamilyImport &f)
{
    // The result has nine texts in a fixed order, three per entry. create_data330 spreads them
    // over consecutive columns and create_site330 joins them into one text, so a change of order
    // here alters both.
    QStringList captions;
    for (int k = 0; k < 3; ++k) {
        const BandPlanEntry entry = f.selection.trunk.band_plan.value(k);
        captions << entry.base << entry.spacing << entry.offset;
    }
    return captions;
}

QString talkgroup_id(const FamilyImport &f, const Row &row)
{
    // The fallback to cell 5 comes before the padding, so an LTR id gets its zeros whichever cell
    // it came from: "1234" becomes "001234".
    QString id = row.cell(1);
    if (id.isEmpty() || id == QLatin1String("0"))
        id = row.cell(5);
    if (upper_type(f) == QLatin1String("LTR")) {
        if (id.size() == 4)
            id.prepend(QStringLiteral("00"));
        else if (id.size() == 5)
            id.prepend(QLatin1Char('0'));
    }
    return id;
}

QString talkgroup_tag(const FamilyImport &f, const QString &display, const QString &description)
{
    const ImportOptions &o = f.selection.options;
    const int width = f.model.alpha_tag_length;
    // With the short-tag option the display text is taken, or the description if that is empty,
    // and blanks stay. Without it the description is used, and loses its blanks when it is longer
    // than the width and the option asks for it. Both are then cut to the width.
    QString tag = display.isEmpty() ? description : display;
    if (!o.short_alpha) {
        tag = description;
        const bool keep = f.inputs.keep_short_tags && tag.size() <= width;
        if (!keep && o.remove_spaces && tag.size() > width)
            tag.remove(QLatin1Char(' '));
    }
    tag = record_field_text(tag.left(width));
    return o.upper_case ? tag.toUpper() : tag;
}

QStringList talkgroup_entry(
    const FamilyImport &f, const QString &id, const QString &tag, const QString &description)
{
    // Id and tag come first and the description last in each known layout; the empty fields
    // between them make 5 fields for 1230 and 1246, 7 for 1396 and 9 for 1996. Another variant
    // gets no fields, so its line is the bare tag "CHN".
    switch (f.model.software_code) {
    case 1230:
    case 1246:
        return QStringList {id, tag} + empty_fields(2) + QStringList {description};
    case 1396:
        return QStringList {id, tag} + empty_fields(4) + QStringList {description};
    case 1996:
        return QStringList {id, tag} + empty_fields(6) + QStringList {description};
    default:
        return {};
    }
}

// The ticked talkgroups in list order, at most 500; a pass that meets the 501st says so.
QList<const Row *> ticked_talkgroups(const Rows &rows)
{
    // The list holds pointers into `rows`, not copies, so it is valid just as long as those rows
    // are neither changed nor destroyed.
    QList<const Row *> ticked;
    for (const Row &row : rows) {
        if (!row.ticked)
            continue;
        // The test is made before adding, so exactly 500 ticked talkgroups pass without a message.
        if (ticked.size() == talkgroup_limit) {
            core::dialogs().message(QStringLiteral("TG Limit reached"));
            break;
        }
        ticked << &row;
    }
    return ticked;
}

// Words a long channel description is shortened by, in the order they are applied.
const std::array<std::pair<const char *, const char *>, 11> short_words = {
    {{"East", "E"}, {"West", "W"}, {"North", "N"}, {"South", "S"}, {"Police", "PD"}, {"Fire", "FD"},
        {"Tactical", "Tac"}, {"Channel", "Ch."}, {"Chan.", "Ch."}, {"Dispatch", "Disp."},
        {"Operations", "Ops."}}};

QString channel_description(const FamilyImport &f, const Row &row)
{
    // Double quotes are removed because the text ends up in a quoted field of the hand-over file.
    QString description = row.cell(1);
    description.remove(QLatin1Char('"'));
    // A description of up to 16 characters keeps its words. A longer one gets all the
    // replacements, even once it is short enough: "North Police Dispatch" becomes "N PD Disp.", or
    // "NPDDisp." with blanks removed. The match is case-sensitive and also hits inside words. The
    // result may still exceed 16 characters, since just the tag is cut.
    if (description.size() > short_text) {
        if (f.selection.options.remove_spaces)
            description.remove(QLatin1Char(' '));
        for (const auto &[word, shorter] : short_words)
            description.replace(QLatin1String(word), QLatin1String(shorter));
    }
    return description;
}

QString channel_tag(const FamilyImport &f, const Row &row, const QString &description)
{
    // `description` is the form channel_description has already shortened, so the cut to 16
    // characters loses less of a long name.
    QString tag = row.cell(2);
    if (tag.isEmpty() || !f.selection.options.short_alpha)
        tag = description;
    tag = tag.left(short_text);
    if (f.selection.options.upper_case)
        tag = tag.toUpper();
    return record_field_text(tag);
}

// The tone of a channel and its mode ("Analog", "Digital" or "") from the service's tone text.
std::pair<QString, QString> channel_tone(const QString &tone_text)
{
    const ToneKind kind = tone_kind(tone_text, QString());
    QString tone;
    for (const QChar c : tone_text) {
        const ushort code = c.unicode();
        // The filter drops blanks, letters and most signs, and keeps digits, the point and the
        // slash: "100.0 PL" becomes "100.0" and "023 DPL" becomes "023".
        if (!((code >= 32 && code <= 45) || (code >= 58 && code <= 128)))
            tone.append(c);
    }
    // A text without a usable number, such as "CSQ", must not reach the file as a tone.
    if (core::leading_number(tone) == 0)
        tone.clear();
    // For a P25 channel the number is dropped and just the mode is returned. A CTCSS channel
    // counts as "Analog" when a tone is left, a DCS channel in either case; other kinds get no
    // mode.
    if (kind == ToneKind::P25)
        return {QString(), QStringLiteral("Digital")};
    const bool analog = kind == ToneKind::Dcs || (kind == ToneKind::Ctcss && !tone.isEmpty());
    return {tone, analog ? QStringLiteral("Analog") : QString()};
}

QString channel_line(const FamilyImport &f, const Row &row)
{
    const QString description = channel_description(f, row);
    const QString tag = channel_tag(f, row, description);
    const auto [tone, mode] = channel_tone(row.cell(3));
    const QString freq = row.cell(0);
    // The last field joins the tag, which may be cut, and the longer description, so the full text
    // is still in the line.
    const QString both = tag + QLatin1Char('/') + description;
    const QStringList head = {freq, tag, QString(), tone};
    const QStringList autos = {QStringLiteral("Auto"), QStringLiteral("Auto"), QString()};
    QStringList fields;
    // Each variant has its own line length: 12 fields for 1230, 11 for 1246, 12 for 1396 and 14
    // for 1996. The tone is the fourth field in all of them, and 1996 alone stores the mode, just
    // before the last field. An unknown variant shows its message for each channel and still gets
    // a line with one field.
    switch (f.model.software_code) {
    case 1230:
        fields = head + empty_fields(4) + autos + QStringList {both};
        break;
    case 1246:
        fields = head + empty_fields(3) + autos + QStringList {both};
        break;
    case 1396:
        fields = head + empty_fields(7) + QStringList {both};
        break;
    case 1996:
        fields = head + empty_fields(8) + QStringList {mode, both};
        break;
    default:
        core::dialogs().message(QStringLiteral("not defined"));
        fields = QStringList {freq + both};
        break;
    }
    return temp_line(QStringLiteral("CHN"), fields);
}

QString three_digits(const QString &number)
{
    // "7" gives "007". Three is the least width, not a limit, so a number of four digits is not
    // cut.
    return QStringLiteral("%1").arg(
        static_cast<qlonglong>(std::nearbyint(core::leading_number(number))), 3, 10,
        QLatin1Char('0'));
}

bool is_control_channel(const Row &row)
{
    return row.cell(4) == QLatin1String("d") || row.cell(4) == QLatin1String("a");
}

// Control-channel mode: a control-channel option is ticked, or "Import All Control Channels"
// with at least one ticked control channel; systems of the `plain_types` always take every
// frequency.
bool control_channel_mode(const FamilyImport &f, const QStringList &plain_types)
{
    const ImportOptions &o = f.selection.options;
    // The count covers the ticked rows of the whole list, not of one site, so all sites of a
    // system are imported in the same mode even if one of them has no control channel.
    int control_channels = 0;
    for (const Row &row : f.selection.lists.list_view[2])
        if (row.ticked && is_control_channel(row))
            ++control_channels;
    const bool mode = o.primary_cc || o.alternate_cc || (control_channels > 0 && o.all_cc);
    // The types are compared with the upper-case type name, so the lists the callers pass must be
    // in capitals.
    return mode && !plain_types.contains(upper_type(f));
}

// Numbers the ticked site frequencies that `takes` accepts, in list order: in plain mode 1..99
// (the count reaching 100 ends it), in control-channel mode 1..100 and only the control channels
// the options ask for. `seen` gets each accepted row once its frequency text is made, `hand`
// each numbered one.
void number_site_frequencies(FamilyImport &f, bool cc_mode,
    const std::function<bool(const Row &)> &takes, const std::function<void()> &seen,
    const std::function<void(int number, const Row &row)> &hand)
{
    const ImportOptions &o = f.selection.options;
    // The numbering starts again with each call, so each site that create_site330 handles has its
    // own numbers from 1.
    f.state.site_freq_count = 0;
    for (const Row &row : f.selection.lists.list_view[2]) {
        if (!row.ticked || !takes(row))
            continue;
        // The state text is made anew for each accepted row. `hand` may therefore change it, as
        // create_site330 does, without harm to the next frequency.
        f.state.import_freq_text.clear();
        QString text = row.cell(2);
        f.state.import_freq_text = core::zero_pad_number(text, 8, 5);
        // `seen` runs before the zero test, so it also gets rows without a usable frequency; those
        // then use up no number.
        seen();
        if (f.state.import_freq_text == QLatin1String("0000.0000"))
            continue;
        int &count = f.state.site_freq_count;
        if (!cc_mode) {
            // The 99th frequency is the last one handed on. The next raises the count to 100 and
            // is dropped, and from then on the first test fails, so the count stays at 100.
            if (count < 100 && ++count < 100)
                hand(count, row);
            continue;
        }
        const QString use = row.cell(4);
        // Each control-channel option takes its own letter: with just the primary option ticked,
        // "d" rows are numbered and "a" rows are passed over without using a number.
        const bool asked = !o.all_cc
            && ((use == QLatin1String("d") && o.primary_cc)
                || (use == QLatin1String("a") && o.alternate_cc));
        const bool every = (!o.primary_cc && !o.alternate_cc) || o.all_cc;
        if (count < 100 && (asked || every))
            hand(++count, row);
    }
}

bool lcn_system(const FamilyImport &f)
{
    const QString type = upper_type(f);
    return type == QLatin1String("EDACS") || type == QLatin1String("LTR");
}

} // namespace

void create_data330(FamilyImport &f, int &system_index)
{
    const int n = system_index;
    const QString sys = QString::number(n);
    // The category names live in the shared state, so those of an earlier import are cleared
    // before grouping starts.
    for (int row = 0; row <= group_slots; ++row)
        f.state.category_table[size_t(row)].name.clear();

    const QString type_code = system_type_code(f);
    // The type code has to be in column 10 before sites are added, because create_site330 reads it
    // from there for each site.
    set_system_cell(f, n, 10, type_code);

    // The name is made from a copy of the options, so a change this call makes to them does not
    // reach the selection. The call near the end of this method works on the selection's own
    // options.
    ImportOptions shown_options = f.selection.options;
    const auto [image, selected_image] = system_images(type_code.toInt());
    add_node(f.target, QString(), 0, QStringLiteral("SYSTEM") + sys,
        system_name_by_option(shown_options), image, selected_image);
    const ShownTrunk &trunk = f.selection.trunk;
    if (fleet_map_flavor(trunk)) {
        f.target.set_cell(trunk_system_table, {7, n, 0}, QStringLiteral("17"));
        QString fleet_map;
        // The blocks are joined without a separator, in list order.
        for (const QString &block : trunk.fleet_map)
            fleet_map += block;
        f.target.set_cell(trunk_system_table, {8, n, 0}, fleet_map);
    }
    if (trunk.band_label == QLatin1String("VHF") || trunk.band_label == QLatin1String("UHF")) {
        const QStringList captions = band_plan_captions(f);
        // The nine captions fill columns 9 to 17, three for each entry: the spacing of the second
        // entry is caption 4 and goes to column 13.
        for (int i = 0; i < captions.size(); ++i)
            f.target.set_cell(trunk_system_table, {9 + i, n, 0}, captions[i]);
    }
    clear_group_cells(f, n);

    QStringList lines;
    // Two "T" lines open the file, each with one field per slot: first the same figure for all 20,
    // then the talkgroups counted in each slot. The "CHN" lines follow them.
    lines << temp_line(QStringLiteral("T"), QStringList(group_slots, QStringLiteral("250")));

    // Grouping: each category owns a slot; a talkgroup without a category shares one slot with
    // the others without, which no named category takes.
    const Rows &talkgroups = f.selection.lists.list_view[1];
    std::array<int, group_slots + 1> counts {};
    // A separate flag is needed because an unused slot and the slot of the talkgroups without a
    // category both have an empty name. By name alone, such a talkgroup would match a slot that no
    // one has claimed, and no group would be added for it.
    std::array<bool, group_slots + 1> taken {};
    for (const Row *row : ticked_talkgroups(talkgroups)) {
        const QString category = row->cell(4);
        int group = -1;
        // A claimed slot with the same name is looked for first, and the first unclaimed one is
        // taken just when there is none. Categories A, none, A, B thus give slots 1, 2, 1, 3 and
        // the counts 2, 1, 1. The group's node and table row are made once, when its slot is
        // claimed.
        for (int j = 1; j <= group_slots && group < 0; ++j)
            if (taken[size_t(j)] && f.state.category_table[size_t(j)].name == category)
                group = j;
        for (int j = 1; j <= group_slots && group < 0; ++j) {
            if (taken[size_t(j)])
                continue;
            group = j;
            taken[size_t(j)] = true;
            f.state.category_table[size_t(j)].name = category;
            add_group(f, n, j, category, 0);
        }
        if (group > 0)
            ++counts[size_t(group)];
    }
    QStringList count_fields;
    for (int j = 1; j <= group_slots; ++j)
        count_fields << QString::number(counts[size_t(j)]);
    lines << temp_line(QStringLiteral("T"), count_fields);

    for (const Row *row : ticked_talkgroups(talkgroups)) {
        QString description = row->cell(2);
        // Decoding the ampersand first lets a doubly encoded quote be caught by the next step. The
        // remaining double quotes become apostrophes because temp_line puts the text between
        // double quotes.
        description.replace(QLatin1String("&amp;"), QLatin1String("&"));
        description.remove(QLatin1String("&quot;"));
        description.replace(QLatin1Char('"'), QLatin1Char('\''));
        const QString tag = talkgroup_tag(f, row->cell(3), description);
        lines << temp_line(
            QStringLiteral("CHN"), talkgroup_entry(f, talkgroup_id(f, *row), tag, description));
    }
    // The lines wait in the state until write_import_temp_file puts them on disk; the system
    // number set with them names the file.
    f.state.import_temp_lines = lines;
    f.state.import_temp_system = n;

    set_system_row(f, n, system_name_by_option(f.selection.options), false);
    f.target.set_cell(trunk_system_table, {3, n, 0}, QStringLiteral("1"));
    f.target.set_cell(trunk_system_table, {4, n, 0}, QStringLiteral("0"));
    f.target.set_cell(trunk_system_table, {6, n, 0}, QStringLiteral("1"));
}

void import_conventional_330(FamilyImport &f)
{
    const int n = 0;
    // The name is cut through a reference, so the selection keeps the 16-character form as well.
    QString &name = f.selection.options.source_name;
    name = name.left(short_text);
    add_node(f.target, QString(), 0, QStringLiteral("SYSTEM0"), name, 1, 2);
    clear_group_cells(f, n);
    // The groups must have been counted into this table before the call. Names and counts are
    // taken from it here, and the channels are matched to it further down.
    const auto &groups = f.state.scanlist_category_table;
    int running = 0;
    for (int g = 1; g <= group_slots; ++g) {
        if (groups[size_t(g)].count <= 0)
            continue;
        // The number runs 1 to 10 and then starts at 1 again. Groups without frequencies are
        // passed over and use none: if groups 1 and 3 are filled, they get 1 and 2.
        running = running % 10 + 1;
        QString group_name = groups[size_t(g)].name;
        // Blanks are removed from a copy, because the channel loop below compares the categories
        // with the name as it stands in the table.
        group_name.remove(QLatin1Char(' '));
        add_group(f, n, g, group_name.left(short_text), running);
    }
    set_system_row(f, n, name, true);

    QStringList capacities, counts;
    for (int g = 1; g <= group_slots; ++g) {
        // Each slot's capacity is its count plus 5, so a group of 12 is written as 17. Empty slots
        // are written too, as 5 and 0, which keeps each figure at its slot's position.
        capacities << QString::number(groups[size_t(g)].count + 5);
        counts << QString::number(groups[size_t(g)].count);
    }
    QStringList lines;
    lines << temp_line(QStringLiteral("C"), capacities) << temp_line(QStringLiteral("C"), counts);

    // Group by group, each in list order, every frequency once and in the group that counts it:
    // a named group takes the frequencies of its category, a group without a name the next of
    // those without a category, as many as it counts.
    const Rows &frequencies = f.selection.lists.list_view[3];
    // This position carries over from one unnamed group to the next. With unnamed groups of 10 and
    // 5, the first takes the first ten ticked frequencies without a category and the second starts
    // right after the tenth.
    int next_unnamed = 0;
    for (int g = 1; g <= group_slots; ++g) {
        const CategoryRow &group = groups[size_t(g)];
        if (group.count <= 0)
            continue;
        int unnamed_left = group.name.isEmpty() ? group.count : 0;
        for (int i = group.name.isEmpty() ? next_unnamed : 0; i < frequencies.size(); ++i) {
            const Row &row = frequencies[i];
            if (!row.ticked || row.cell(4) != group.name)
                continue;
            if (group.name.isEmpty()) {
                // The check comes before the position moves on, so the frequency that finds its
                // group full is left for the next unnamed group. Named groups have no such limit
                // and take all ticked rows of their category.
                if (unnamed_left-- == 0)
                    break;
                next_unnamed = i + 1;
            }
            lines << channel_line(f, row);
        }
    }
    f.state.import_temp_lines = lines;
    f.state.import_temp_system = n;
}

QString SiteStore330::folder_anchor_key(int)
{
    return QString();
}

int SiteStore330::new_site_number(int)
{
    // Zero stands for no site: create_site330 then returns before it adds a node or writes a cell.
    return 0;
}

int SiteStore330::site_folder_flag(int)
{
    // Zero tells create_site330 that the system has no sites folder yet, so it adds one.
    return 0;
}

void SiteStore330::take_site_frequency(int, int, int, const QString &) { }

void create_site330(FamilyImport &f, int &system_index, const QString &site_name)
{
    // The plain store gives site number 0, so this form adds nothing to the tree or the tables.
    SiteStore330 none;
    create_site330(f, system_index, site_name, none);
}

void create_site330(
    FamilyImport &f, int system_index, const QString &site_name, SiteStore330 &store)
{
    const int s = system_index;
    const QString sys = QString::number(s);
    // The store is asked for the anchor, the number and the folder flag before anything is added,
    // so the answers describe the system without the new site.
    const QString anchor = store.folder_anchor_key(s);
    const int site = store.new_site_number(s);
    const int folder_flag = store.site_folder_flag(s);
    if (site == 0)
        return;

    const QString folder_key = QStringLiteral("sitetree") + sys + QLatin1Char('-');
    // The folder is added once per system, beside the anchor node if the store names one,
    // otherwise under the system node. Either way it has the same key, for example "sitetree3-",
    // which the site node below uses as its parent.
    if (folder_flag == 0) {
        if (!anchor.isEmpty())
            add_node(f.target, anchor, 3, folder_key, QStringLiteral("sites"), 1, 2);
        else
            add_node(f.target, QStringLiteral("SYSTEM") + sys, 4, folder_key,
                QStringLiteral("sites"), 1, 2);
    }
    // This key has two blanks after the second dash, where a group's key has one: site 1 of system
    // 3 is "sites-3-  1".
    add_node(f.target, folder_key, 4,
        QStringLiteral("sites-") + sys + QStringLiteral("-  ") + QString::number(site), site_name,
        23, 23);

    auto set_site = [&](int field, const QString &value) {
        f.target.set_cell(site_table, {field, site, s}, value);
    };
    // The table keeps 16 characters of the name. The node shows it whole, and the frequencies
    // below are matched by the whole name as well, so the cut form must not be used for that.
    set_site(1, site_name.left(short_text));
    set_site(0, QStringLiteral("1"));
    if (f.inputs.tag_filters)
        set_site(7, QStringLiteral("1"));
    set_site(9, QStringLiteral("8"));
    // The site starts with the system's type code; the frequency pass below may still change it,
    // for this site alone.
    set_site(10, f.target.cell(system_table, {s, 10, 0}));
    set_site(15, QStringLiteral("0"));
    if (f.inputs.bank_index > 0)
        set_site(2, QString::number(f.inputs.bank_index));
    // The text is "MBP" and nine captions with commas between them. Captions the system lacks stay
    // as empty places, so the number of commas does not change.
    f.target.set_cell(QStringLiteral("site_band_plan_table"), {1, site, s},
        (QStringList {QStringLiteral("MBP")} + band_plan_captions(f)).join(QLatin1Char(',')));
    static const QStringList conversion = {QStringLiteral("851.025"), QStringLiteral("854.000"),
        QStringLiteral("25.0"), QStringLiteral("440"), QStringLiteral("851.0125"),
        QStringLiteral("868.9875"), QStringLiteral("25.0"), QStringLiteral("0")};
    // These eight values are the same for each site and do not depend on the imported system; they
    // fill fields 1 to 8.
    for (int field = 1; field <= conversion.size(); ++field)
        f.target.set_cell(
            QStringLiteral("site_conversion_table"), {field, site, s}, conversion[field - 1]);

    const bool cc_mode = control_channel_mode(f, {QStringLiteral("EDACS"), QStringLiteral("LTR")});
    // A channel number is stored just for EDACS and LTR. control_channel_mode already refuses both
    // types, so for them this is true.
    const bool with_lcn = !cc_mode && lcn_system(f);
    number_site_frequencies(
        f, cc_mode, [&](const Row &row) { return row.cell(1) == site_name; },
        [&] {
            // Frequencies above 935 MHz need the family's 900 MHz type.
            if (core::leading_number(f.state.import_freq_text) > 935
                && f.target.cell(site_table, {10, site, s}) == QLatin1String("3"))
                set_site(10, QStringLiteral("5"));
        },
        [&](int number, const Row &row) {
            // The record is the frequency without its point, then the channel number and "000", or
            // "00000" without a channel number. With "0851.0125" and channel 7 it is
            // "08510125007000"; without a channel it is "0851012500000".
            QString record = f.state.import_freq_text;
            record.remove(QLatin1Char('.'));
            record += with_lcn ? three_digits(row.cell(3)) + QStringLiteral("000")
                               : QStringLiteral("00000");
            f.state.import_freq_text = record;
            store.take_site_frequency(s, site, number, record);
        });
}

void create_site330s(FamilyImport &f, int system_index)
{
    // NXDN is on this list but not on that of create_site330, so here an NXDN system gets all its
    // frequencies even with a control-channel option ticked.
    const bool cc_mode = control_channel_mode(
        f, {QStringLiteral("EDACS"), QStringLiteral("LTR"), QStringLiteral("NXDN")});
    const bool with_lcn = lcn_system(f);
    const QString table = QStringLiteral("site_frequency_table");
    // The frequencies of all sites are numbered in one run, as no row is refused by site.
    number_site_frequencies(
        f, cc_mode, [](const Row &) { return true; }, [] {},
        [&](int number, const Row &row) {
            f.target.set_cell(table, {1, number, system_index}, f.state.import_freq_text);
            // In control-channel mode field 3 is left as it was. Otherwise it is written each
            // time, and emptied for systems without channel numbers, so that no earlier number
            // stays.
            if (!cc_mode)
                f.target.set_cell(table, {3, number, system_index},
                    with_lcn ? three_digits(row.cell(3)) : QString());
        });
}

QString import_temp_path(const QString &app_data_folder, int system)
{
    // System 3 gives "/temp/temp3.txt" below the app-data folder.
    return app_data_folder + QStringLiteral("/temp/temp") + QString::number(system)
        + QStringLiteral(".txt");
}

core::TextFileWrite write_import_temp_file(const QString &app_data_folder, const FamilyState &state)
{
    // A negative system number means that no import has left lines to write. That is reported as
    // success, and neither the folder nor a file is touched.
    if (state.import_temp_system < 0)
        return {true, 0, QString()};
    const QString folder = app_data_folder + QStringLiteral("/temp");
    // The folder has to exist before the file can be written; if it cannot be made, the method
    // returns here with a message that names it.
    if (!core::make_folder_path(folder))
        return {false, 0,
            QStringLiteral("The folder %1 could not be created.")
                .arg(QDir::toNativeSeparators(folder))};
    // The whole text is built in memory and handed over in one call, so the lines are complete
    // before the file is opened.
    core::LineWriter writer;
    for (const QString &line : state.import_temp_lines)
        writer.add(line);
    return core::write_text_file(
        import_temp_path(app_data_folder, state.import_temp_system), writer.bytes());
}

} // namespace rr::import::other
