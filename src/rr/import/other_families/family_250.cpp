// Families 250 and 433: a trunked system into one bank of the bank tables (kind, band plan,
// talkgroups, site channel rows), and conventional frequencies into a bank's free channel rows.
#include "rr/import/other_families/family_250.h"

#include "core/code_tables.h"
#include "core/dialogs.h"
#include "core/number_text.h"
#include "core/text_filters.h"
#include "rr/import/other_families/converters.h"

#include <cmath>

namespace rr::import::other {

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int whole_number(double value)
{
    constexpr double bound = 1e9;
    // Both bounds are tested in negated form so that NaN, which fails each comparison, leaves here
    // with the lower bound and does not reach the cast to int, where it would be undefined.
    if (!(value > -bound))
        return -int(bound);
    if (!(value < bound))
        return int(bound);
    return int(std::nearbyint(value));
}

int ticked_control_channels(const Rows &sites)
{
    int count = 0;
    for (const Row &row : sites)
        if (row.ticked && (row.cell(4) == QLatin1String("d") || row.cell(4) == QLatin1String("a")))
            ++count;
    return count;
}

QString talkgroup_id(const Row &row)
{
    // Digits other than a plain "0" count as an id, so "00" is returned as it stands and does not
    // fall back to cell 5.
    const QString id = row.cell(1);
    return id.isEmpty() || id == QLatin1String("0") ? row.cell(5) : id;
}

QString ltr_id(const QString &id)
{
    // "1234" becomes "001234" and "12345" becomes "012345"; "123" is returned as it is.
    if (id.size() == 4)
        return QStringLiteral("00") + id;
    if (id.size() == 5)
        return QStringLiteral("0") + id;
    return id;
}

QString talkgroup_description(const QString &text)
{
    QString s = text;
    // The ampersand is decoded first, so a doubly encoded "&amp;quot;" turns into "&quot;" and is
    // dropped by the next step.
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    s.remove(QLatin1String("&quot;"));
    s.replace(QLatin1Char('"'), QLatin1Char('\''));
    return s;
}

bool type_name_is(const QString &type_name, const char *name)
{
    // Just the type name is put in upper case, so a caller must pass `name` in capitals or it can
    // never match.
    return type_name.toUpper() == QLatin1String(name);
}

void set_bank_member(TargetFamily &target, const QString &member, int index, const QVariant &value)
{
    if (index >= 0)
        target.set_member(member, index, value);
}

namespace {

const QString enable_table = QStringLiteral("bank_enable_table");
const QString channel_table = QStringLiteral("bank_channel_table");
const QString talkgroup_table = QStringLiteral("bank_talkgroup_table");
const QString band_plan_table = QStringLiteral("bank_band_plan_table");
const QString settings_table = QStringLiteral("bank_settings_table");
const QString option_table = QStringLiteral("bank_option_table");

constexpr int variant_1008 = 1008;
constexpr int variant_1250 = 1250;
constexpr int variant_1433 = 1433;

// A channel row is free while its frequency field reads as no number.
bool row_is_free(const TargetFamily &target, int row, int bank)
{
    // The settings and option tables are indexed field, row, bank, while the enable, channel,
    // talkgroup and band plan tables take the bank first.
    return core::leading_number(target.cell(settings_table, {1, row, bank})) == 0;
}

QString without_blanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

// One site frequency into a channel row of the bank.
void write_site_row(FamilyImport &f, int row, bool option_code)
{
    // The frequency comes from the import state, not from a parameter, so the caller has to set
    // import_freq_text before the call. Field 2, where fill_free_rows keeps a tag, is emptied so
    // that no earlier channel's tag stays beside the new frequency.
    const int bank = f.inputs.bank_index;
    f.target.set_cell(settings_table, {1, row, bank}, f.state.import_freq_text);
    f.target.set_cell(settings_table, {2, row, bank}, QString());
    f.target.set_cell(settings_table, {3, row, bank}, QStringLiteral("1"));
    if (option_code)
        f.target.set_cell(option_table, {12, row, bank}, QStringLiteral("7"));
    if (f.model.software_code == variant_1433) {
        f.target.set_cell(settings_table, {6, row, bank}, QStringLiteral("1"));
        f.target.set_cell(option_table, {8, row, bank}, QStringLiteral("1"));
    }
}

// The bank's kind code by the system's type, flavour, band and the program variant.
QString system_kind_code(const FamilyImport &f)
{
    // The tests below run from weak to strong and each match overwrites the one before, so their
    // order is the rule. An EDACS system whose band label is "UHF" first gets "6" and ends as "4";
    // a Project 25 system ends as "1" whatever its band, flavour or rebanding.
    const ShownTrunk &trunk = f.selection.trunk;
    const int variant = f.model.software_code;
    const QString flavor = trunk.flavor_name.toUpper();
    const bool ltr = type_name_is(trunk.type_name, "LTR");
    const bool edacs = type_name_is(trunk.type_name, "EDACS");
    QString kind = QStringLiteral("1");
    if (f.inputs.site_rebanded && (variant == variant_1250 || variant == variant_1008))
        kind = QStringLiteral("10");
    if (flavor == QLatin1String("TYPE I") || flavor == QLatin1String("TYPE III HYBRID"))
        kind = QStringLiteral("2");
    if (ltr)
        kind = variant == variant_1008 || variant == variant_1250 ? QStringLiteral("8")
                                                                  : QStringLiteral("7");
    if (edacs)
        kind = flavor == QLatin1String("NARROWBAND") ? QStringLiteral("7") : QStringLiteral("6");
    if (trunk.band_label == QLatin1String("VHF"))
        kind = QStringLiteral("5");
    if (trunk.band_label == QLatin1String("UHF"))
        kind = QStringLiteral("4");
    if (type_name_is(trunk.type_name, "PROJECT 25"))
        kind = QStringLiteral("1");
    return kind;
}

// A talkgroup's tag by the tag options.
QString talkgroup_tag(const FamilyImport &f, const Row &row)
{
    // The short tag of cell 3 is used when the option asks for it and the cell has text; otherwise
    // the tag starts from the cleaned description.
    const ImportOptions &o = f.selection.options;
    const int width = f.model.alpha_tag_length;
    const QString description = talkgroup_description(row.cell(2));
    QString tag = row.cell(3);
    if (tag.isEmpty() || !o.short_alpha)
        tag = description;
    // Blanks are given up just for a tag that would not fit, and before the cut, so that more
    // letters survive. With a width of 12, "Fire Dispatch" has 13 characters and becomes
    // "FireDispatch", which fits whole; a tag of 12 or fewer keeps its blanks.
    const bool keep_blanks = f.inputs.keep_short_tags && tag.size() <= width;
    if (!keep_blanks && o.remove_spaces && tag.size() > width)
        tag = without_blanks(tag);
    tag = core::filter_tag_text(tag.left(width));
    if (o.upper_case)
        tag = tag.toUpper();
    return record_field_text(tag);
}

// A tone code of the bank's option table from a subtone text: 1..38 for a CTCSS tone, 40..143
// for a DCS code, "" for none, a search or a NAC.
QString tone_code(const QString &subtone)
{
    // Of the four kinds just "P25" changes the result, since a NAC has no code here. For the
    // others the number that is left decides which list matches.
    QString kind;
    if (subtone.contains(QLatin1String("CSQ")))
        kind = QStringLiteral("SEARCH");
    if (subtone.contains(QLatin1String(" PL")))
        kind = QStringLiteral("CTCSS");
    if (subtone.contains(QLatin1String(" DPL")))
        kind = QStringLiteral("DCS");
    if (subtone.contains(QLatin1String(" NAC")))
        kind = QStringLiteral("P25");

    // The unit words go first, then each character with code 1..45 or 71..128. Digits, the point,
    // the slash and the letters A to F are among those that stay: "100.0 PL" becomes "100.0", and
    // "CSQ" leaves a lone "C", which holds no number.
    QString value = subtone;
    value.remove(QLatin1String(" PL"));
    value.remove(QLatin1String(" NAC"));
    value.remove(QLatin1String(" DPL"));
    QString kept;
    for (const QChar c : value) {
        const char16_t code = c.unicode();
        if ((code >= 1 && code <= 45) || (code >= 71 && code <= 128))
            continue;
        kept.append(c);
    }
    if (kind == QLatin1String("P25") || core::leading_number(kept) == 0)
        return {};

    // Both lists are searched from entry 1 by exact text, and a DCS match found later replaces a
    // CTCSS one. DCS entry 1 gives 40 and entry 104 gives 143. A number in neither list leaves the
    // code empty. If a list were shorter, value() would return an empty text, which cannot match
    // because `kept` holds a number by now.
    QString code;
    const QStringList &ctcss = core::ctcss_list();
    for (int i = 1; i <= 38; ++i)
        if (kept == ctcss.value(i))
            code = QString::number(i);
    // All 104 codes, "754" at entry 104 included.
    const QStringList &dcs = core::dcs_list();
    for (int i = 1; i <= 104; ++i)
        if (kept == dcs.value(i))
            code = QString::number(39 + i);
    return code;
}

// How a conventional converter makes a row's tag and whether it stores a tone.
struct ConventionalRows
{
    // A value of 0 makes row 1 the first candidate.
    int first_counter = 0; // the counter is raised before the first row is tried
    QString (*tag)(const FamilyImport &f, const Row &row) = nullptr;
    bool tones = false;
};

// Each ticked frequency into the next free channel row of the bank, up to the target's last row.
void fill_free_rows(FamilyImport &f, const ConventionalRows &how)
{
    // The counter runs on from row to row and does not go back, so two frequencies of one import
    // cannot take the same channel row, even if the first one's text reads as no number and its
    // row still looks free.
    const int bank = f.inputs.bank_index;
    const int limit = f.target.member(QStringLiteral("bank_row_limit")).toInt();
    int counter = how.first_counter;
    for (const Row &row : f.selection.lists.list_view[3]) {
        if (!row.ticked || counter >= limit)
            continue;
        // Occupied rows are stepped over. With rows 1 and 2 taken and a counter of 0, the search
        // stops at 3. When no free row is left it stops at limit + 1, which skips this frequency
        // below and the later ones at the top of the loop.
        do
            ++counter;
        while (counter <= limit && !row_is_free(f.target, counter, bank));
        const QString tag = how.tag(f, row);
        if (counter > limit)
            continue;
        f.target.set_cell(settings_table, {2, counter, bank}, tag);
        f.target.set_cell(settings_table, {1, counter, bank}, row.cell(0));
        f.target.set_cell(option_table, {12, counter, bank}, QStringLiteral("7"));
        if (how.tones)
            f.target.set_cell(option_table, {8, counter, bank}, tone_code(row.cell(3)));
    }
}

QString conventional_tag_250(const FamilyImport &f, const Row &row)
{
    // The width of 16 decides whether blanks go, but the cut uses the model's own tag length. A
    // short tag from cell 2 is not stripped of blanks, as the removal works on the description
    // before the choice between the two.
    const ImportOptions &o = f.selection.options;
    QString description = row.cell(1);
    if (o.remove_spaces && description.size() > 16)
        description = without_blanks(description);
    QString tag = row.cell(2);
    if (tag.isEmpty() || !o.short_alpha)
        tag = description;
    tag = tag.left(f.model.alpha_tag_length);
    if (o.upper_case)
        tag = tag.toUpper();
    return record_field_text(tag);
}

QString conventional_tag_433(const FamilyImport &f, const Row &row)
{
    // This form takes its tag from the description alone and ignores both the short tag and the
    // upper-case option; the width is a fixed 16 whatever the model's tag length.
    QString tag = row.cell(1);
    const bool keep_blanks = f.inputs.keep_short_tags && tag.size() <= 16;
    if (!keep_blanks && f.selection.options.remove_spaces && tag.size() > 16)
        tag = without_blanks(tag);
    return record_field_text(tag.left(16));
}

void start_bank_timer(TargetFamily &target)
{
    target.set_member(QStringLiteral("Timer1"), 0, true);
}

} // namespace

void create_site250(FamilyImport &f)
{
    const Rows &sites = f.selection.lists.list_view[2];
    const ImportOptions &o = f.selection.options;
    const ShownTrunk &trunk = f.selection.trunk;
    const int bank = f.inputs.bank_index;
    const int control_count = ticked_control_channels(sites);
    const bool lcn_rows =
        type_name_is(trunk.type_name, "EDACS") || type_name_is(trunk.type_name, "LTR");
    // The alternate option counts just when a ticked control channel exists; without one the
    // import falls back to all frequencies. The primary option has no such fallback, so with no
    // ticked "d" row and no alternate match nothing is written.
    bool control_only = o.primary_cc || (o.alternate_cc && control_count > 0);
    if (lcn_rows || trunk.band_label == QLatin1String("UHF")
        || trunk.band_label == QLatin1String("VHF"))
        control_only = false;

    // The count lives in the shared state and is not reset here, so a second call goes on from
    // where the first one stopped.
    int &count = f.state.site_freq_count;
    for (const Row &row : sites) {
        if (!row.ticked)
            continue;
        // write_site_row reads this text later in the same pass.
        f.state.import_freq_text = row.cell(2);
        const double mhz = core::leading_number(f.state.import_freq_text);

        // An 800 MHz frequency makes a UHF bank a Motorola one; above 935 MHz it is a 900 MHz one.
        QString kind = f.target.cell(enable_table, {bank, 0, 0});
        // The kind is read back from the table for each frequency because an earlier one may have
        // changed it. create_data250 writes the same cell from the system's type, so running it
        // after this method would undo the change. The test comes before the row limits, so a
        // frequency that gets no row can still change the kind.
        if (kind == QLatin1String("4") && mhz > 800 && mhz < 900) {
            kind = QStringLiteral("1");
            f.target.set_cell(enable_table, {bank, 0, 0}, kind);
        }
        if (kind == QLatin1String("1") && mhz > 935)
            f.target.set_cell(enable_table, {bank, 0, 0}, QStringLiteral("3"));

        // All frequencies are counted up to 100, but just counts 1 to 49 are written: the 50th
        // raises the count and is skipped.
        if (!control_only) {
            if (count >= 100)
                continue;
            ++count;
            if (count >= 50)
                continue;
            // Here the row is the frequency's channel number from cell 3, not its position in the
            // list: number 7 goes to row 7 even when it is the first ticked one. The count then
            // serves as the limit alone.
            if (lcn_rows)
                write_site_row(f, whole_number(core::leading_number(row.cell(3))),
                    f.model.software_code != variant_1008);
            else
                write_site_row(f, count, true);
            continue;
        }
        if (count >= 50)
            continue;
        const QString use = row.cell(4);
        // With both options ticked, "d" and "a" rows are both taken, in list order. Rows already
        // in use are stepped over, so this mode adds to the bank's channels, while the mode above
        // writes over them.
        if ((use == QLatin1String("d") && o.primary_cc)
            || (use == QLatin1String("a") && o.alternate_cc)) {
            do
                ++count;
            while (!row_is_free(f.target, count, bank) && count <= 100);
            // A search that ran past row 100 found no free row: the taken one keeps its channel.
            if (row_is_free(f.target, count, bank))
                write_site_row(f, count, true);
        }
    }
}

void create_data250(FamilyImport &f)
{
    bank_names_250(f);
    const ShownTrunk &trunk = f.selection.trunk;
    const int bank = f.inputs.bank_index;

    // The code is kept in a local because the channel settings at the end depend on it as well as
    // the enable table.
    const QString kind = system_kind_code(f);
    f.target.set_cell(enable_table, {bank, 0, 0}, kind);

    if (trunk.band_label == QLatin1String("UHF") || trunk.band_label == QLatin1String("VHF")) {
        // The third index picks the part: 0 base, 1 spacing, 2 offset. All three entries are
        // written even if the system has fewer; value() then gives an empty entry, which clears
        // what the bank held.
        for (int k = 0; k < 3; ++k)
            f.target.set_cell(band_plan_table, {bank, k, 0}, trunk.band_plan.value(k).base);
        for (int k = 0; k < 3; ++k)
            f.target.set_cell(band_plan_table, {bank, k, 1}, trunk.band_plan.value(k).spacing);
        for (int k = 0; k < 3; ++k)
            f.target.set_cell(band_plan_table, {bank, k, 2}, trunk.band_plan.value(k).offset);
    }

    const bool ltr = type_name_is(trunk.type_name, "LTR");
    int n = 0;
    for (const Row &row : f.selection.lists.list_view[1]) {
        if (!row.ticked)
            continue;
        // The test comes before the count is raised, so the message appears once, at the 101st
        // ticked talkgroup; it does not end the loop.
        if (n == 100)
            core::dialogs().message(
                QStringLiteral("WARNING: You are importing more than 100 trunk id's but your "
                               "scanner can only store 100 TG id's per system!"));
        ++n;
        const QString id = talkgroup_id(row);
        // Talkgroup rows start at 1, since the count is raised first. The zeros in front are for
        // LTR ids alone; in other systems a four-digit id stays as it is.
        f.target.set_cell(talkgroup_table, {bank, n, 0}, ltr ? ltr_id(id) : id);
        f.target.set_cell(talkgroup_table, {bank, n, 1}, talkgroup_tag(f, row));
    }

    const bool type_i = kind == QLatin1String("2");
    // A tag filter needs kind "1" exactly, so a rebanded system with kind "10" does not get it.
    const bool tag_filtered = f.inputs.tag_filters && kind == QLatin1String("1");
    f.target.set_cell(channel_table, {bank, 0, 0},
        type_i || tag_filtered ? QStringLiteral("1") : QStringLiteral("0"));
    if (type_i)
        f.target.set_cell(channel_table, {bank, 7, 0}, QStringLiteral("0"));
}

void import_conventional_250(FamilyImport &f)
{
    // The name is cut in the selection itself, so bank_names_250 and later readers of the
    // selection meet the short form.
    f.selection.options.source_name = f.selection.options.source_name.left(16);
    fill_free_rows(f,
        {whole_number(core::leading_number(f.inputs.start_channel)), conventional_tag_250, true});
    bank_names_250(f);
    start_bank_timer(f.target);
}

void import_conventional_433(FamilyImport &f)
{
    f.selection.options.source_name = f.selection.options.source_name.left(16);
    // The default is written back to the inputs, so they hold "1" from here on. One is taken off
    // because fill_free_rows raises its counter before the first try: start channel "5" gives 4,
    // and row 5 is tried first.
    if (f.inputs.start_channel.isEmpty())
        f.inputs.start_channel = QStringLiteral("1");
    fill_free_rows(f,
        {whole_number(core::leading_number(f.inputs.start_channel)) - 1, conventional_tag_433,
            false});
    start_bank_timer(f.target);
    bank_names_250(f);
    // This call comes last, after the channel rows, the timer and the names have been set.
    f.target.call(QStringLiteral("apply_bn_Click"));
}

} // namespace rr::import::other
