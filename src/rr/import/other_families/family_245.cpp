/*
 * Turns the shown radio system, trunked or conventional, into comma-separated records staged in a
 * data tree, plus the lines of one member file per group. create_data245 opens a trunked system
 * and leaves its number in the import state, where create_site245 picks it up, so sites come after
 * the data step. import_conventional_245 takes a number of its own and does not touch that state.
 * Nothing reaches the workspace or the disk until add_staged_245 runs. The county functions at the
 * end gather positions that create_site245 falls back on, so their results must be in the inputs
 * before sites are converted.
 */
#include "rr/import/other_families/family_245.h"

#include "core/code_tables.h"
#include "core/dialogs.h"
#include "core/folders.h"
#include "core/number_text.h"
#include "core/text_files.h"
#include "core/text_filters.h"
#include "model/workspace.h"
#include "rr/client/text_helpers.h"
#include "rr/import/fetch_job.h"
#include "rr/import/import_build_site.h"
#include "rr/import/import_build_trunk.h"
#include "rr/import/import_command.h"
#include "rr/import/other_families/converters.h"

#include <algorithm>
#include <bitset>

namespace rr::import::other {

namespace {

// The row numbers handed out below this limit also index the import state's category table, which
// has 400 entries, so the two sizes must stay equal.
constexpr int category_rows = 400;
constexpr int member_tag_length = alpha_tag_length;
constexpr int site_frequency_limit = 100;
// rr_import_counter: the Import command sets it to 0 before every import and nothing changes it.
constexpr int import_counter = 0;

// Shown by add_staged_245 when the staged tree holds more nodes than the workspace has room for.
const QString storage_message =
    QStringLiteral("Out of storage space, reached storage limit (30000 objects).");
// Starts with a comma because it is appended straight after a group name; after "Off" come
// latitude, longitude and range, the same order group_position uses.
const QString no_position = QStringLiteral(",Off,0.000000,-00.000000,0.0");
// Written for a rebanded site, and also for a system plan whose first two bases are 851.025 and
// 851.0125.
const QString default_band_plan =
    QStringLiteral("MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,0,,,,,,,,,,,,,,,,,");

// Pads to at least three digits: 7 gives "007". A larger number is not cut, so 1000 stays "1000".
QString three_digits(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// System 7 gives "SYS-007". Groups, sites and band plans are hung under this key, so the system's
// node has to be added first.
QString system_key(int system)
{
    return QStringLiteral("SYS-") + three_digits(system);
}

// Site 2 of system 7 gives "SIT-007-002"; the site's frequency records are attached to this key.
QString site_key(int system, int site)
{
    return QStringLiteral("SIT-") + three_digits(system) + QLatin1Char('-') + three_digits(site);
}

// Group rows by category or subcategory name. An empty name owns a row of its own, like any
// other name, so later names never share its row.
class CategoryRows
{
public:
    // The row the name owns, else the first free row, now the name's (`fresh` tells which);
    // -1 when every row is taken.
    int row_of(const QString &name, bool &fresh)
    {
        fresh = false;
        // The whole table is searched for the name before a free row is taken, so one name cannot
        // end up with two rows. The taken bit is tested as well, because an unused row holds an
        // empty name and would otherwise match an empty category.
        for (int r = 0; r < category_rows; ++r)
            if (taken_[size_t(r)] && names_[size_t(r)] == name)
                return r;
        // Rows are never given back, so they are handed out in order: 0, 1, 2 and so on.
        for (int r = 0; r < category_rows; ++r) {
            if (!taken_[size_t(r)]) {
                taken_[size_t(r)] = true;
                names_[size_t(r)] = name;
                fresh = true;
                return r;
            }
        }
        // `fresh` is still false here, so a caller that tests it first does not create a group for
        // row -1.
        return -1;
    }

private:
    std::bitset<category_rows> taken_;
    std::array<QString, category_rows> names_;
};

// A new system: its number from the staging, stopping with the message when none is free.
int take_number(Staged245 &staged)
{
    // Numbers start at 1; anything lower is a failure code, which the message shows and the
    // callers receive as -1.
    const int n = staged.staging.take_system_number();
    if (n < 1) {
        core::dialogs().message(
            QStringLiteral("Error, can not create new system: ") + QString::number(n));
        return -1;
    }
    // Listing the system here is what makes add_staged_245 do any work: with an empty list it
    // returns without writing.
    staged.staging.systems.append({n, QString()});
    return n;
}

// The family's own settings of a new system (new_system_settings).
void write_new_system_settings(FamilyImport &f)
{
    f.target.set_cell(QStringLiteral("new_system_settings"), {0, 0, 0}, QStringLiteral("1"));
    f.target.set_cell(
        QStringLiteral("new_system_settings"), {2, 0, 0}, QStringLiteral("RR import"));
    f.target.set_cell(QStringLiteral("new_system_settings"), {5, 0, 0},
        f.inputs.default_gps_on ? QStringLiteral("1") : QStringLiteral("0"));
}

// A group node under the system with a fresh member file; the family's editor page for a row
// above the highest one loaded.
void add_group(FamilyImport &f, int system, int row, const QString &line)
{
    // Must run once per row and before the row's first append_member_line, which finds the file by
    // this same key plus ".tmp".
    Staged245 &staged = *f.staged245;
    const QString key = member_group_key(system, row);
    staged.tree.add(system_key(system), model::Relation::Child, key, line, 1, 2);
    staged.member_files.append({key + QStringLiteral(".tmp"), {}});
    // Rows arrive in rising order, so the highest loaded page is enough to tell whether the editor
    // page exists. Raising the mark afterwards keeps a later import from loading the same page
    // again.
    if (row > f.target.member(QStringLiteral("max_loaded_group")).toInt()) {
        f.target.call(QStringLiteral("load_group_controls"), {row, 0});
        f.target.set_member(QStringLiteral("max_loaded_group"), 0, row);
    }
}

void append_member_line(Staged245 &staged, int system, int row, const QString &line)
{
    // The name has to be built exactly as add_group built it; a line whose file is not found is
    // dropped without a message.
    const QString name = member_group_key(system, row) + QStringLiteral(".tmp");
    for (MemberFile &file : staged.member_files) {
        if (file.name == name) {
            file.lines << line;
            return;
        }
    }
}

QString quick_key_text(int row, bool assign)
{
    // With keys switched on, the group's row is its key, capped at 99: row 12 gives "12" and row
    // 120 gives "99". Switched off, the field stays empty.
    if (!assign)
        return QString();
    return row > 99 ? QStringLiteral("99") : QString::number(row);
}

// The position part of a group line: none, the county's centre, or the (sub)category's own.
QString group_position(const ImportSelection &s, const QString &own, bool conventional)
{
    // The choices run from weakest to strongest, each replacing the one before: no position, the
    // county's centre if both its coordinates are filled, then the category's own.
    QString position = no_position;
    if (!s.county_location[0].isEmpty() && !s.county_location[1].isEmpty())
        position = QStringLiteral(",Off,") + s.county_location[0] + QLatin1Char(',')
            + s.county_location[1] + QLatin1Char(',') + s.county_location[2];
    // An own position of "0,0,0" counts as missing. Conventional rows may also carry just the two
    // commas of an empty position, which must not replace the county's centre.
    const bool none = own.isEmpty() || own == QLatin1String("0,0,0")
        || (conventional && own == QLatin1String(",,"));
    if (!none)
        position = QStringLiteral(",Off,") + own;
    return position;
}

// The service tag of a row, or the "Untagged Data:" choice for a tag without a name.
int service_tag(const FamilyInputs &in, int tag_id, int untagged)
{
    // `untagged` picks which of the user's choices applies: 1 for talkgroups, 0 for conventional
    // channels. An id missing from the names reads as an empty name, so it is replaced too, but
    // only when a choice above 0 was made.
    if (in.service_tag_names.value(tag_id).isEmpty() && in.untagged[size_t(untagged)].tag_id > 0)
        return in.untagged[size_t(untagged)].tag_id;
    return tag_id;
}

// The prefix and the family word go into two different fields of the system's SIN record, while
// the code goes into the target's system table.
struct SystemType
{
    QString prefix;
    QString family_word;
    QString code; // the family's system type code
};

// Expects the exact texts type_rules produces, including their case. EDACS is matched by its start
// because both the narrow and the standard text occur; the "MOT" texts match nothing and fall
// through to the last line.
SystemType system_type(const QString &type_text)
{
    if (type_text.startsWith(QLatin1String("EDACS")))
        return {QStringLiteral("Edacs Narrow/Wide"), QStringLiteral("Edacs Narrow/Wide"),
            QStringLiteral("2")};
    if (type_text == QLatin1String("LTR"))
        return {QStringLiteral("LTR"), QStringLiteral("Motorola"), QStringLiteral("4")};
    if (type_text == QLatin1String("P25 AUTO"))
        return {
            QStringLiteral("P25 Standard"), QStringLiteral("P25 Standard"), QStringLiteral("5")};
    if (type_text == QLatin1String("P25 X2"))
        return {QStringLiteral("P25 X2 TDMA"), QStringLiteral("P25 X2 TDMA"), QStringLiteral("7")};
    if (type_text == QLatin1String("DMR") || type_text == QLatin1String("MotoTRBO"))
        return {QStringLiteral("MotoTRBO"), QStringLiteral("DMR"), QStringLiteral("8")};
    if (type_text == QLatin1String("DMR One Frequency"))
        return {type_text, QStringLiteral("DMR"), QStringLiteral("9")};
    if (type_text == QLatin1String("Nxdn"))
        return {type_text, type_text, QStringLiteral("10")};
    if (type_text == QLatin1String("Nxdn One Frequency"))
        return {type_text, QStringLiteral("Nxdn"), QStringLiteral("11")};
    return {QStringLiteral("Motorola"), QStringLiteral("Motorola"), QStringLiteral("1")};
}

// The type text of the shown system; `tag_filters` as the rules leave Check2.
QString type_rules(const ShownTrunk &t, bool &tag_filters)
{
    // Rules are tried in order and a later match overwrites an earlier one, so moving a rule can
    // change the result. The type is compared in upper case, so "Project 25" and "PROJECT 25" are
    // equal.
    const QString type = t.type_name.toUpper();
    const QString networked = QStringLiteral("Conventional Networked");
    QString text = QStringLiteral("MOT 800/900");
    tag_filters = true;
    // A rule can only switch the tag filters off. Passing true leaves them as they are, so a later
    // rule cannot undo an earlier false.
    const auto take = [&](const QString &chosen, bool filters) {
        text = chosen;
        if (!filters)
            tag_filters = false;
    };
    if (type == QLatin1String("LTR"))
        take(QStringLiteral("LTR"), false);
    if (type == QLatin1String("EDACS"))
        take(t.flavor_id == 10 || t.flavor_id == 11 ? QStringLiteral("EDACS NARROW")
                                                    : QStringLiteral("EDACS STANDARD"),
            false);
    if (type == QLatin1String("DMR"))
        take(QStringLiteral("MotoTRBO"), false);
    if (type == QLatin1String("NXDN"))
        take(QStringLiteral("Nxdn"), false);
    // Has to stand before the Project 25 rule: a Project 25 system labelled UHF first becomes "MOT
    // VHF/UHF" here and then "P25 AUTO" or "P25 X2" below.
    if (t.band_label == QLatin1String("VHF") || t.band_label == QLatin1String("UHF"))
        take(QStringLiteral("MOT VHF/UHF"), true);
    if (type == QLatin1String("PROJECT 25"))
        take(t.flavor_id == 33 ? QStringLiteral("P25 X2") : QStringLiteral("P25 AUTO"), true);
    // The networked flavor is a special case of DMR and NXDN, so these two rules come last and
    // replace the general text.
    if (type == QLatin1String("DMR") && t.flavor_name == networked)
        take(QStringLiteral("DMR One Frequency"), false);
    if (type == QLatin1String("NXDN") && t.flavor_name == networked)
        take(QStringLiteral("Nxdn One Frequency"), false);
    return text;
}

QString talkgroup_id(const Row &row, const QString &type, int flavor_id)
{
    // The id comes from cell 1, or from cell 5 when cell 1 is empty or "0".
    QString id = row.cell(1);
    if (id.isEmpty() || id == QLatin1String("0"))
        id = row.cell(5);
    // LTR ids are filled up to six characters: "1234" becomes "001234" and "12345" becomes
    // "012345".
    if (type == QLatin1String("LTR") && id.size() == 4)
        id.prepend(QStringLiteral("00"));
    else if (type == QLatin1String("LTR") && id.size() == 5)
        id.prepend(QLatin1Char('0'));
    // Flavor 36 is written as two digits, a dash and four digits: "12345" becomes "01-2345" and
    // "123456" becomes "12-3456". Ids of other lengths pass unchanged.
    if (flavor_id == 36 && id.size() == 5)
        id = QLatin1Char('0') + id.left(1) + QLatin1Char('-') + id.mid(1, 4);
    else if (flavor_id == 36 && id.size() == 6)
        id = id.left(2) + QLatin1Char('-') + id.mid(2, 4);
    return id;
}

QString talkgroup_name(
    const Row &row, const QString &description, const ImportOptions &o, bool keep_short)
{
    // With short_alpha the service's own tag is used and the description only fills in for an
    // empty one; without it the description always wins.
    QString name = row.cell(3);
    if (name.isEmpty())
        name = description;
    if (!o.short_alpha) {
        name = description;
        // A description that fits keeps its spaces; only one over the limit may lose them, so that
        // more of its text survives the cut below.
        if (keep_short && name.size() <= member_tag_length) {
        } else if (o.remove_spaces && name.size() > member_tag_length) {
            name.remove(QLatin1Char(' '));
        }
    }
    name = record_field_text(name.left(member_tag_length));
    return o.upper_case ? name.toUpper() : name;
}

// The first enabled LED row of the service tag sets fields `colour_field` and the one after.
QString with_first_led(
    const QString &text, const FamilyInputs &in, const QString &tag_name, int colour_field)
{
    // The text must already have at least colour_field + 2 fields, and a comma inside an earlier
    // field would shift the target. Disabled rows are passed over; without a match the text comes
    // back unchanged.
    for (const LedRow &led : in.led_rows) {
        if (!led.enabled || led.tag_name != tag_name)
            continue;
        QStringList fields = text.split(QLatin1Char(','));
        fields[colour_field] = led.colour;
        fields[colour_field + 1] = led.pattern;
        return fields.join(QLatin1Char(','));
    }
    return text;
}

QString site_frequency_line(
    const QString &freq, const QString &lcn, const QString &colour, const QString &ran)
{
    return QStringLiteral("TFQ,") + freq + QLatin1Char(',') + lcn + QLatin1Char(',') + colour
        + QLatin1Char(',') + ran;
}

// The conventional channel's type word and tone from the service's tone text.
std::pair<QString, QString> channel_tone(
    QString tone, const QString &mode_id, const QString &colour)
{
    // The marks are tried in order and the last one found decides. "023 DPL" gives DCS with tone
    // "023", since " PL" with its leading space does not occur in it; "293 NAC" gives P25 with
    // "293".
    QString word;
    const std::pair<const char *, const char *> marks[] = {{"CSQ", "SEARCH"}, {" PL", "CTCSS"},
        {" DPL", "DCS"}, {" NAC", "P25"}, {" DMR", "DMR"}, {" CC", "DMR"}, {" RAN", "RAN"}};
    for (const auto &[mark, w] : marks)
        if (tone.contains(QLatin1String(mark)))
            word = QLatin1String(w);
    for (const char *mark : {" PL", " NAC", " DPL", " CC", " DMR", " RAN"})
        tone.remove(QLatin1String(mark));
    // Mode id 6 makes the channel DMR whatever the tone text says. DMR then takes its second value
    // from the colour code, not from the tone.
    if (mode_id == QLatin1String("6"))
        word = QStringLiteral("DMR");
    if (word == QLatin1String("DMR"))
        return {word, colour.isEmpty() ? QStringLiteral("Search") : colour};
    if (word == QLatin1String("CTCSS") || word == QLatin1String("DCS")
        || word == QLatin1String("P25"))
        return {word, tone};
    if (word == QLatin1String("NXDN") || word == QLatin1String("RAN"))
        return {word, core::shortest_number_text(core::leading_number(tone))};
    // Carrier squelch ("CSQ") and texts without a known mark both end here.
    return {QStringLiteral("All"), QStringLiteral("Search")};
}

} // namespace

// The staging gets the numbers already used in the loaded tree, so that take_number can hand out
// others.
Staged245::Staged245(const model::DataTree &tv_data, int max_system)
    : staging(tree, used_system_numbers(tv_data, max_system))
{ }

// Row 12 of system 7 gives "GRP-999-007-012". The key names both the tree node and, with ".tmp"
// added, the member file, so changing its form affects both.
QString member_group_key(int system, int row)
{
    return QStringLiteral("GRP-999-") + three_digits(system) + QLatin1Char('-') + three_digits(row);
}

// Stages one trunked system: its SIN and UID records, then a group per category and a member line
// per ticked talkgroup, in list order.
void create_data245(FamilyImport &f, int dmr_one_freq)
{
    if (!f.staged245)
        return;
    Staged245 &staged = *f.staged245;
    const ImportSelection &s = f.selection;
    FamilyInputs &in = f.inputs;
    std::array<CategoryRow, 400> &categories = f.state.category_table;
    // The table lives in the import state, so counts from an earlier import would otherwise carry
    // on into this one.
    categories.fill({});

    write_new_system_settings(f);
    QString type_text = type_rules(s.trunk, in.tag_filters);

    // Leaving here does not change new_system_index. create_site245 recognises a missing system
    // only by -1, so that value must be set before this call.
    const int n = take_number(staged);
    if (n < 0)
        return;
    if (in.last_updated.isEmpty())
        in.last_updated = QStringLiteral("10-10-2001 10:10:10");
    // -1 is the flag for a one-frequency DMR system. It overrides the type text only; the tag
    // filters stay as type_rules set them.
    if (dmr_one_freq == -1)
        type_text = QStringLiteral("DMR One Frequency");
    const SystemType type = system_type(type_text);
    f.target.set_cell(QStringLiteral("system_table"), {n, 10, 0}, type.code);
    f.state.new_system_index = n;

    const QString sys = system_key(n);
    // Fields are read by position: the 16 commas leave 15 empty fields between the family word and
    // the import counter.
    staged.tree.add(QString(), model::Relation::Last, sys,
        QStringLiteral("SIN,") + type.prefix + QLatin1Char(',') + QString::number(in.rr_system_id)
            + QStringLiteral(",StateId=0,") + f.state.new_system_name + QStringLiteral(",Off,")
            + in.last_updated + QLatin1Char(',') + type.family_word + QString(16, QLatin1Char(','))
            + QString::number(import_counter),
        1, 1);
    staged.tree.add(sys, model::Relation::Child,
        QStringLiteral("UID-") + three_digits(n) + QLatin1String("-001"),
        QStringLiteral("UID,UID Editor"), 1, 2);

    const QString type_name = s.trunk.type_name.toUpper();
    const bool edacs = type_name == QLatin1String("EDACS");
    const ImportOptions &o = s.options;
    CategoryRows rows;
    int converted = 0;
    for (const Row &row : s.lists.list_view[1]) {
        if (!row.ticked)
            continue;
        // Counted before the table can turn the row away, so the placeholder group below appears
        // only when no talkgroup was ticked at all.
        ++converted;
        QString id = talkgroup_id(row, type_name, s.trunk.flavor_id);
        const QString category = row.cell(4);
        const int tag = service_tag(in, core::leading_int(row.cell(6)), 1);

        bool fresh = false;
        const int r = rows.row_of(category, fresh);
        // Once all 400 rows are taken, talkgroups of a new category are left out, while those of
        // known categories still go in.
        if (r < 0)
            continue;
        CategoryRow &slot = categories[size_t(r)];
        // The category's first ticked talkgroup supplies the group's position; later rows only add
        // members.
        if (fresh) {
            slot.name = category;
            add_group(f, n, r,
                QStringLiteral("GIN,C-Group,CGroupId=0,AgencyId=0,") + category
                    + group_position(s, row.cell(9), false) + QStringLiteral(",,")
                    + quick_key_text(r, in.auto_quick_keys[2]) + QLatin1Char(','));
        }
        // Members are numbered from 1 within their group, and the number leads the member line.
        ++slot.count;

        const QString description = clean_description(row.cell(2));
        const QString name = talkgroup_name(row, description, o, in.keep_short_tags);
        if (edacs && o.edacs_afs)
            id = core::format_afs_id(core::leading_int(id));
        const QString tag_name = in.service_tag_names.value(tag);
        // EDACS leaves the last field empty, other types write "Any" there.
        QString text = id + QLatin1Char(',') + name + QStringLiteral(",Off,")
            + audio_type(row.cell(7)) + QLatin1Char(',') + tag_name
            + (edacs ? QStringLiteral(",2,0,Off,Auto,,,,,")
                     : QStringLiteral(",2,0,Off,Auto,,,,,Any"));
        // Counted from 0 with the id first, fields 9 and 10 are the LED colour and pattern. The
        // member number is put in front only afterwards; adding it earlier would move them to 10
        // and 11.
        text = with_first_led(text, in, tag_name, 9);
        append_member_line(staged, n, r, QString::number(slot.count) + QLatin1Char(',') + text);
    }
    // An import without talkgroups still gets one group. It is added directly, not through
    // add_group, so it has no member file.
    if (converted == 0)
        staged.tree.add(sys, model::Relation::Child, member_group_key(n, 0),
            QStringLiteral("GIN,C-Group,CGroupId=0,AgencyId=0,Department: 1 ") + no_position
                + QStringLiteral(",,,"),
            1, 2);
}

// site_row counts from 1, while the lists and the position text in the frequency rows count from
// 0. The SIF record comes first, then an optional band plan, then the frequencies.
void create_site245(
    FamilyImport &f, int site_row, const QString &site_name, bool rebanded, bool splinter)
{
    if (!f.staged245)
        return;
    const int n = f.state.new_system_index;
    if (n == -1) {
        core::dialogs().message(QStringLiteral("error , can not add site."));
        return;
    }
    Staged245 &staged = *f.staged245;
    ImportSelection &s = f.selection;
    const FamilyInputs &in = f.inputs;
    const ImportOptions &o = s.options;
    Rows &sites = s.lists.list_view[4];
    const Rows &freqs = s.lists.list_view[2];

    // Sub-item 11: the position of the first List2 entry with the site's description.
    for (Row &site : sites) {
        // Done for the whole list before the wanted site is copied out, because its sub-item 11
        // becomes the quick key. Sites without a match keep what they had.
        const int at = in.site_names.indexOf(site.cell(1));
        if (at < 0)
            continue;
        while (site.cells.size() <= 11)
            site.cells << QString();
        site.cells[11] = QString::number(at);
    }
    // `value` gives an empty row when site_row lies outside the list.
    const Row site = sites.value(site_row - 1);
    QString lat = site.cell(6);
    QString lon = site.cell(7);
    QString range = site.cell(8);
    QString quick_key = site.cell(11);
    if (core::leading_number(quick_key) > 99)
        quick_key = QStringLiteral("99");
    if (!in.auto_quick_keys[1])
        quick_key.clear();
    const int county = core::leading_int(site.cell(9));
    // The county's centre stands in only when both coordinates are exactly "0" and its record was
    // fetched, the same test county_ids_to_fetch uses for choosing ids.
    if (lat == QLatin1String("0") && lon == QLatin1String("0") && county > 0
        && in.counties.contains(county)) {
        const CountyRecord c = in.counties.value(county);
        lat = core::shortest_number_text(c.lat);
        lon = core::shortest_number_text(c.lon);
        range = core::shortest_number_text(c.range);
    }
    // Covers an empty range as well as "0", whether it came from the site or the county.
    if (core::leading_number(range) == 0)
        range = QStringLiteral("25");
    const QString name = core::filter_tag_text(site_name).left(64);

    // The site's frequencies are the ticked rows of its position in the service's list.
    const QString position = QString::number(site_row - 1);
    const auto own = [&](const Row &row) { return row.ticked && row.cell(6) == position; };
    const QString custom = QStringLiteral(",AUTO,Custom/Rebanded,Wide,Circle,0,,,,,,,,,,,,");
    const QList<BandPlanEntry> &system_plan = s.trunk.band_plan;
    const QList<BandPlanEntry> own_plan =
        site_row >= 1 ? s.trunk.site_band_plans.value(site_row - 1) : QList<BandPlanEntry>();
    // The tail is settled by a chain in which later rules win: a band plan, Project 25, rebanded,
    // splinter, and last the narrow EDACS flavors. The custom, splinter and narrow tails carry no
    // quick key.
    QString tail =
        QStringLiteral(",AUTO,Standard,Wide,Circle,0,,,,") + quick_key + QStringLiteral(",,,,,,,,");
    if (!system_plan.isEmpty() || !own_plan.isEmpty())
        tail = custom;
    if (s.trunk.type_name == QLatin1String("Project 25")) {
        QString nac;
        // The last ticked frequency of this site decides the NAC, and its trailing letter is
        // dropped: "293H" becomes "293".
        for (const Row &row : freqs)
            if (own(row))
                nac = row.cell(11);
        nac.remove(QLatin1Char('H'));
        tail = QStringLiteral(",AUTO,Standard,Wide,Circle,0,,,,") + quick_key + QLatin1Char(',')
            + nac + QStringLiteral(",,,,,,,");
    }
    if (rebanded) {
        // Rebanding excludes splinter; without this the next test would overwrite the custom tail.
        splinter = false;
        tail = custom;
    }
    if (splinter)
        tail = QStringLiteral(",AUTO,Splinter,Wide,Circle,0,,,,,,,,,,,,");
    if (s.trunk.flavor_id == 10 || s.trunk.flavor_id == 11)
        tail = QStringLiteral(",AUTO,Standard,Narrow,Circle,0,,,,,,,,,,,,");

    const QString sys = system_key(n);
    const QString sit = site_key(n, site_row);
    staged.tree.add(sys, model::Relation::Child, sit,
        QStringLiteral("SIF,Site,SiteId=") + QString::number(site_row) + QStringLiteral(",TrunkId=")
            + QString::number(in.rr_system_id) + QLatin1Char(',') + name + QStringLiteral(",Off,")
            + lat + QLatin1Char(',') + lon + QLatin1Char(',') + range + tail,
        1, 2);

    QString plan_line;
    // A rebanded site ignores supplied plans; otherwise the site's own plan goes before the
    // system's. The record hangs under the system, and only its key names the site.
    if (rebanded) {
        plan_line = default_band_plan;
    } else if (!own_plan.isEmpty()) {
        plan_line = band_plan_line(own_plan);
    } else if (!system_plan.isEmpty()) {
        const bool standard = system_plan.value(0).base == QLatin1String("851.025")
            && system_plan.value(1).base == QLatin1String("851.0125");
        plan_line = standard ? default_band_plan : band_plan_line(system_plan);
    }
    if (!plan_line.isEmpty())
        staged.tree.add(sys, model::Relation::Child,
            QStringLiteral("MCP-") + three_digits(n) + QLatin1Char('-') + three_digits(site_row),
            plan_line, 1, 2);

    // Counts the ticked control channels of the whole list, not just this site's.
    const int control_channels = int(std::count_if(freqs.cbegin(), freqs.cend(), [](const Row &r) {
        return r.ticked && (r.cell(4) == QLatin1String("d") || r.cell(4) == QLatin1String("a"));
    }));
    int &count = f.state.site_freq_count;
    count = 0;
    const QString type = s.trunk.type_name.toUpper();
    const QString &flavor = s.trunk.flavor_name;
    const bool plain_type = type == QLatin1String("EDACS") || type == QLatin1String("LTR")
        || type == QLatin1String("NXDN") || type == QLatin1String("DMR");
    // In control mode the frequencies are chosen by their use and keep the service's channel
    // number. The two tests below switch it off for Project 25 without control channels, for
    // networked systems and for the types that always list every frequency.
    bool control_mode = (control_channels > 0 && o.all_cc) || o.primary_cc || o.alternate_cc;
    if (control_channels == 0 && s.trunk.type_name == QLatin1String("Project 25"))
        control_mode = false;
    if (flavor == QLatin1String("Conventional Networked") || plain_type)
        control_mode = false;
    const bool lcn_is_channel_id = type == QLatin1String("NXDN")
        || (type == QLatin1String("DMR")
            && (flavor == QLatin1String("Tier 3 Standard")
                || flavor == QLatin1String("Tier 3 Capacity Max")));
    const bool idas =
        flavor == QLatin1String("Icom IDAS Type D") || flavor == QLatin1String("Icom IDAS Type C");

    for (const Row &row : freqs) {
        if (!own(row) || count >= site_frequency_limit)
            continue;
        const QString freq = rr_number_text(core::leading_number(row.cell(2)));
        QString lcn = row.cell(3);
        const QString use = row.cell(4);
        const QString colour = row.cell(7);
        const QString channel_id = row.cell(8);
        QString ran = row.cell(9);
        // All three spellings of 99 become "Srch". This has to precede the change of "RAN=" to
        // "Area=" below, after which they would no longer match.
        if (ran == QLatin1String("RAN=99") || ran == QLatin1String("99")
            || ran == QLatin1String("RAN>99"))
            ran = QStringLiteral("Srch");
        if (lcn_is_channel_id)
            lcn = channel_id;
        if (idas) {
            if (channel_id.isEmpty())
                lcn = row.cell(6);
            ran.replace(QLatin1String("RAN="), QLatin1String("Area="));
        }
        QString line;
        if (!control_mode) {
            // Here the count rises before the test, so this branch writes at most 99 records.
            // Plain types keep their channel number; others get the running count, so the third
            // frequency gets 3.
            if (++count >= site_frequency_limit)
                continue;
            line =
                site_frequency_line(freq, plain_type ? lcn : QString::number(count), colour, ran);
        } else if (o.all_cc || (!o.primary_cc && !o.alternate_cc)
            || (use == QLatin1String("d") && o.primary_cc)
            || (use == QLatin1String("a") && o.alternate_cc)) {
            // Raised only for a frequency that is written, so the numbers in the record keys have
            // no gaps.
            ++count;
            line = site_frequency_line(freq, lcn, colour, ran);
        } else {
            continue;
        }
        staged.tree.add(sit, model::Relation::Child,
            QStringLiteral("TFQ-") + three_digits(n) + QLatin1Char('-') + three_digits(site_row)
                + QLatin1Char('-') + three_digits(count),
            line, 1, 2);
    }
}

// Stages one conventional system with a group per subcategory and a member line per ticked
// channel.
void import_conventional_245(FamilyImport &f)
{
    if (!f.staged245)
        return;
    Staged245 &staged = *f.staged245;
    const ImportSelection &s = f.selection;
    const FamilyInputs &in = f.inputs;
    ImportOptions &o = f.selection.options;
    // These edits change the selection's own options, so later steps of the import see the
    // shortened names.
    o.source_name = o.source_name.left(alpha_tag_length);
    if (o.name_option == SystemNameOption::AgencyOrCounty) {
        o.source_name.remove(QLatin1Char(' '));
        // A comma would split the name into two fields of the SIN record.
        o.source_name.replace(QLatin1Char(','), QLatin1Char(';'));
        o.source_name = o.source_name.left(alpha_tag_length);
    } else if (o.name_option == SystemNameOption::Custom) {
        o.custom_name = core::filter_tag_text(o.custom_name).left(alpha_tag_length);
    }

    const int n = take_number(staged);
    if (n < 0)
        return;
    QString line = QStringLiteral("SIN,Conventional,0,StateId=0,New System,Off,01/01/2010 "
                                  "10:00:00,Conventional");
    // Custom uses the typed name; each other choice except Default uses the source name.
    if (o.name_option != SystemNameOption::Default)
        line = QStringLiteral("SIN,Conventional,0,StateId=0,")
            + (o.name_option == SystemNameOption::Custom ? o.custom_name : o.source_name)
            + QStringLiteral(",Off,01/01/2010 10:00:00,Conventional")
            + QString(16, QLatin1Char(',')) + QString::number(import_counter);
    staged.tree.add(QString(), model::Relation::Last, system_key(n), line, 1, 1);
    write_new_system_settings(f);

    CategoryRows rows;
    // Running channel numbers per group row, starting from 1 like those of the talkgroups.
    std::array<int, category_rows> channels {};
    for (const Row &row : s.lists.list_view[3]) {
        if (!row.ticked)
            continue;
        const QString description = row.cell(1);
        const QString group = row.cell(6);
        const int tag = service_tag(in, core::leading_int(row.cell(5)), 0);
        const QString freq = rr_number_text(core::leading_number(row.cell(0)));

        bool fresh = false;
        const int r = rows.row_of(group, fresh);
        if (fresh)
            add_group(f, n, r,
                QStringLiteral("GIN,C-Group,CGroupId=0,AgencyId=0,") + group.left(64)
                    + group_position(s, row.cell(8), true) + QStringLiteral(",Circle,")
                    + quick_key_text(r, in.auto_quick_keys[0]));
        if (r < 0)
            continue;

        // A short tag keeps its spaces anyway: only one too long to fit loses them.
        const QString name = channel_alpha_tag(description, row.cell(2), o);

        const auto [word, tone] = channel_tone(row.cell(3), row.cell(7), row.cell(10));
        const QString tag_name = in.service_tag_names.value(tag);
        QString text = freq + QLatin1Char(',') + name + QStringLiteral(",Off,AUTO,") + word
            + QLatin1Char(',') + tone + QLatin1Char(',') + tag_name
            + QStringLiteral(",Off,2,0,Off,Auto");
        // Unlike with_first_led, this appends two more fields for every enabled row that matches
        // the tag.
        for (const LedRow &led : in.led_rows)
            if (led.enabled && led.tag_name == tag_name)
                text += QLatin1Char(',') + led.colour + QLatin1Char(',') + led.pattern;
        const int count = ++channels[size_t(r)];
        append_member_line(staged, n, r, QString::number(count) + QLatin1Char(',') + text);
    }
}

bool add_staged_245(model::Workspace &ws, Staged245 &staged, const QString &folder)
{
    // Tested before anything is changed, so a refused import leaves both the workspace and the
    // folder as they were.
    if (staged.tree.count() > ws.record_room()) {
        core::dialogs().message(storage_message);
        return false;
    }
    if (staged.staging.systems.isEmpty())
        return true;
    add_staged_systems(ws, staged.staging);
    core::make_folder_path(folder);
    for (const MemberFile &file : staged.member_files) {
        core::LineWriter writer;
        for (const QString &line : file.lines)
            writer.add(line);
        const QString path = folder + QLatin1Char('/') + file.name;
        // A file that fails is reported and the loop goes on; the result is still true, because
        // the systems are already in the workspace.
        const core::TextFileWrite written = core::write_text_file(path, writer.bytes());
        if (!written.ok)
            core::dialogs().message(QStringLiteral("Could not write ") + core::shown_path(path)
                + QStringLiteral(": ") + written.error);
    }
    return true;
}

// Lists each county once, and only for ticked sites without coordinates, so that no needless
// request is made.
QList<int> county_ids_to_fetch(const ImportSelection &selection)
{
    QList<int> ids;
    for (const Row &site : selection.lists.list_view[4]) {
        const int county = core::leading_int(site.cell(9));
        if (site.ticked && site.cell(6) == QLatin1String("0") && site.cell(7) == QLatin1String("0")
            && county > 0 && !ids.contains(county))
            ids << county;
    }
    return ids;
}

void add_county_fetch_steps(
    FetchJob &job, const QList<int> &county_ids, std::shared_ptr<QMap<int, CountyRecord>> counties)
{
    for (const int id : county_ids) {
        // The steps run later, so the id and the shared pointer are captured by value; the pointer
        // keeps the map alive until the last step is done.
        FetchJob::Step &step = job.add_step(QStringLiteral("Wait retrieving data from database..."),
            [id](Client &client) { return client.rr_get_county_info(id); });
        step.after = [id, counties](FetchJob &done) {
            // A reply without a county adds no entry, and create_site245 then keeps the site's "0"
            // coordinates.
            if (done.results.county)
                counties->insert(id, *done.results.county);
        };
    }
}

} // namespace rr::import::other
