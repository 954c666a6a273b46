// Family 500 (model code 0): a trunked system becomes a new system of the family's trunk editor
// (its system row, its talkgroup rows, its band plans in model_table and its trunk frequencies in
// site_frequency_table); conventional frequencies become rows of the family's channel grid.
#include "rr/import/other_families/family_500.h"
#include "core/code_tables.h"
#include "core/dialogs.h"
#include "core/grid_look.h"
#include "core/number_text.h"
#include "rr/import/other_families/converters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace rr::import::other {

namespace {

const QString model_table = QStringLiteral("model_table");
const QString site_frequency_table = QStringLiteral("site_frequency_table");
const QString t_tables_title = QStringLiteral("T-Tables");
const QString no_frequency = QStringLiteral("0000.0000");

constexpr int tag_length = 16;
constexpr int last_slot = 32; // trunk frequency slots 1..32 (slot 0 exists too)
constexpr int cc_list_last = 200; // cc_frequency_list keeps entries 0..200
// The family's model that has no P25 tones and no P25 system type.
constexpr int model_without_p25 = 310;

QString upper_type(const FamilyImport &f)
{
    return f.selection.trunk.type_name.toUpper();
}

bool edacs_or_ltr(const FamilyImport &f)
{
    const QString type = upper_type(f);
    return type == QLatin1String("EDACS") || type == QLatin1String("LTR");
}

// A frequency in the family's NNNN.NNNN form.
QString frequency_text(const QString &megahertz)
{
    QString text = megahertz;
    return core::zero_pad_number(text, 8, 5);
}

// g_r_elines with mode 1: the rows with text in column 1 move up, in order, and the grid is cut
// to them; a grid keeps at least one data row, and one of only its title row stays as it is.
void compact_rows(core::TextGrid *grid)
{
    if (grid == nullptr || grid->rows() <= 1)
        return;
    std::vector<QStringList> kept; // tempgrid
    for (int r = 1; r < grid->rows(); ++r)
        if (!grid->text(r, 1).isEmpty())
            kept.push_back(grid->row_texts(r));
    grid->set_rows(std::max(int(kept.size()) + 1, 2));
    for (int r = 1; r < grid->rows(); ++r)
        grid->set_row_texts(
            r, r <= int(kept.size()) ? kept[size_t(r - 1)] : QStringList(grid->cols(), QString()));
}

// apply_grid_colors(grid, 0, 0), then g_first_gol(grid, 1, 0); the grid ends with redraw on.
void finish_grid(core::TextGrid *grid)
{
    if (grid == nullptr)
        return;
    core::apply_grid_colors(grid, false, false);
    core::number_visible_rows(*grid, 1);
    grid->set_redraw(true);
}

// A new last row of the grid, with redraw off while rows are added.
int append_row(core::TextGrid &grid)
{
    grid.set_redraw(false);
    grid.set_rows(grid.rows() + 1);
    return grid.rows() - 1;
}

// "Do not modify tags smaller than 16 characters" keeps a short text; otherwise "Automatically
// Remove Spaces from Tags" takes the spaces out of a long one.
QString shaped_tag_text(const FamilyImport &f, QString text)
{
    if (f.inputs.keep_short_tags && text.size() <= tag_length)
        return text;
    if (f.selection.options.remove_spaces && text.size() > tag_length)
        text.remove(QLatin1Char(' '));
    return text;
}

// The scan-list cell of a new row by the option2 choice; nothing when it names no list. `name_of`
// gives the category of list 1..20; with "Rename Scanlists ZOR500" the first list of the
// category is renamed after it and switched on, otherwise `last_match` takes the last equal list.
std::optional<QString> scanlist_text(FamilyImport &f, const QString &category,
    const std::function<QString(int)> &name_of, bool last_match)
{
    switch (f.inputs.scanlist_option) {
    case 0:
        return f.inputs.scanlist_text;
    case 1: {
        std::optional<QString> text;
        for (int i = 1; i <= 20; ++i) {
            if (name_of(i) != category)
                continue;
            text = QStringLiteral("-%1").arg(i);
            if (f.inputs.rename_scanlists) {
                f.target.set_member(QStringLiteral("qtext"), i + 9, category);
                f.target.set_member(QStringLiteral("Check2"), i - 1, 1);
                f.target.call(QStringLiteral("Command11_Click"), {4});
                break;
            }
            if (!last_match)
                break;
        }
        return text;
    }
    case 2:
        return QStringLiteral("-%1").arg(f.inputs.bank_index + 1);
    default:
        return std::nullopt;
    }
}

// ---- the trunk system

QString system_type_text(FamilyImport &f)
{
    const ShownTrunk &t = f.selection.trunk;
    const QString type = upper_type(f);
    QString text = QStringLiteral("MOT 800/900");
    if (type == QLatin1String("LTR")) {
        text = QStringLiteral("LTR");
        f.inputs.tag_filters = false;
    }
    if (type == QLatin1String("EDACS")) {
        text = t.flavor_name.toUpper() == QLatin1String("NARROWBAND")
            ? QStringLiteral("EDACS NARROW")
            : QStringLiteral("EDACS STANDARD");
        f.inputs.tag_filters = false;
    }
    if (type == QLatin1String("PROJECT 25") && f.model.model_variant != model_without_p25)
        text = QStringLiteral("P25 AUTO");
    if (t.band_label == QLatin1String("VHF") || t.band_label == QLatin1String("UHF"))
        text = QStringLiteral("MOT VHF/UHF");
    return text;
}

// One band plan entry: "Lo Chan:", "Hi Chan:", "Offset:", "Base:", "Step:" (fields 1..5).
void write_plan_entry(FamilyImport &f, int entry, const std::array<QString, 5> &fields)
{
    for (int k = 0; k < 5; ++k)
        f.target.set_cell(
            model_table, {f.state.target_system_number, entry, k + 1}, fields[size_t(k)]);
}

void write_rebanded_plan(FamilyImport &f)
{
    static const std::array<std::array<const char *, 5>, 6> plan {{
        {"440", "559", "440", "851.025", "25.0"},
        {"0", "719", "0", "851.0125", "25.0"},
        {"720", "759", "0", "848.000", "25.0"},
        {"815", "831", "0", "846.625", "25.0"},
        {"958", "958", "958", "868.975", "25.0"},
        {"961", "1022", "0", "843.400", "25.0"},
    }};
    for (size_t e = 0; e < plan.size(); ++e) {
        std::array<QString, 5> fields;
        for (size_t k = 0; k < 5; ++k)
            fields[k] = QString::fromLatin1(plan[e][k]);
        write_plan_entry(f, int(e) + 1, fields);
    }
}

// The VHF/UHF system's own first three band plan entries. An entry's last channel is one below
// the next entry's first when that lies above 380 and below 759, else 759.
void write_own_plan(FamilyImport &f)
{
    const QList<BandPlanEntry> &plan = f.selection.trunk.band_plan;
    const auto last_channel = [](const QString &next_offset) {
        const double next = core::leading_number(next_offset);
        if (!next_offset.isEmpty() && next > 380 && next < 759)
            return core::shortest_number_text(next - 1);
        return QStringLiteral("759");
    };
    for (int e = 0; e < 3; ++e) {
        const BandPlanEntry entry = plan.value(e);
        if (e > 0 && entry.offset.isEmpty())
            continue;
        const QString last = e < 2 ? last_channel(plan.value(e + 1).offset) : QStringLiteral("759");
        write_plan_entry(f, e + 1, {entry.offset, last, entry.offset, entry.base, entry.spacing});
    }
}

// The new row of tsgrid(0); its number, or -1 without the grid.
int add_system_row(FamilyImport &f, const QString &type_text, bool rebanded)
{
    core::TextGrid *grid = f.target.grid(QStringLiteral("tsgrid"), 0);
    if (grid == nullptr)
        return -1;
    const QString number = QString::number(f.state.target_system_number);
    const std::array<std::pair<const char *, QString>, 11> cells {{
        {"System Type", type_text},
        {"Alpha Tag", f.state.new_system_name},
        {"Frequencies", QStringLiteral("double click")},
        {"Digital AGC", QStringLiteral("On")},
        {"SuperTrack", QStringLiteral("On")},
        {"Dwell", QStringLiteral("0")},
        {"Multi-Site", QStringLiteral("Roam")},
        {"Edit TTables", QStringLiteral("double click")},
        {"index", number},
        {"Threshold High", QStringLiteral("95")},
        {"Threshold Low", QStringLiteral("75")},
    }};
    grid->set_rows(grid->rows() + 1);
    const int row = grid->rows() - 1;
    for (int col = 1; col < grid->cols(); ++col) {
        const QString title = grid->text(0, col);
        for (const auto &[name, text] : cells)
            if (title == QLatin1String(name))
                grid->set_text(row, col, text);
        if (title != t_tables_title)
            continue;
        grid->set_text(row, col, QStringLiteral("Default"));
        if (rebanded) {
            grid->set_text(row, col, QStringLiteral("Custom"));
            write_rebanded_plan(f);
        }
    }
    finish_grid(grid);
    return row;
}

// The id as the family's grid takes it: LTR ids of 4 and 5 digits are brought to 6.
QString talkgroup_id(const FamilyImport &f, const Row &row)
{
    QString id = row.cell(1);
    if (id.isEmpty() || id == QLatin1String("0"))
        id = row.cell(5);
    const QString type = upper_type(f);
    if (type == QLatin1String("LTR")) {
        if (id.size() == 4)
            id = QStringLiteral("00") + id;
        else if (id.size() == 5)
            id = QStringLiteral("0") + id;
    }
    if (type == QLatin1String("EDACS"))
        return core::format_afs_id(core::leading_int(id));
    return id;
}

QString talkgroup_tag(const FamilyImport &f, const Row &row)
{
    QString description = row.cell(2);
    description.replace(QLatin1String("&amp;"), QLatin1String("&"));
    description.remove(QLatin1String("&quot;"));
    description.replace(QLatin1Char('"'), QLatin1Char('\''));
    QString tag = row.cell(3);
    if (tag.isEmpty())
        tag = description;
    if (!f.selection.options.short_alpha)
        tag = shaped_tag_text(f, description);
    tag = record_field_text(tag.left(tag_length));
    return f.selection.options.upper_case ? tag.toUpper() : tag;
}

void add_talkgroup_rows(FamilyImport &f)
{
    core::TextGrid *grid = f.target.grid(QStringLiteral("tgrid1"), 0);
    compact_rows(grid);
    const QString number = QString::number(f.state.target_system_number);
    const auto checked_category = [&f](int k) { return f.state.checked_category_names[size_t(k)]; };
    for (const Row &row : f.selection.lists.list_view[1]) {
        if (!row.ticked || grid == nullptr || grid->rows() >= f.model.talkgroup_grid_rows())
            continue;
        const QString id = talkgroup_id(f, row);
        const QString tag = talkgroup_tag(f, row);
        const int r = append_row(*grid);
        grid->set_text(r, 1, id);
        grid->set_text(r, 2, tag);
        if (const auto text = scanlist_text(f, row.cell(4), checked_category, false))
            grid->set_text(r, 3, *text);
        grid->set_text(r, 4, f.state.new_system_name);
        grid->set_text(r, 5, QStringLiteral("Group"));
        grid->set_text(r, 15, QStringLiteral("On"));
        grid->set_text(r, 16, QStringLiteral("20"));
        grid->set_text(r, 21, number);
        grid->set_text(r, 22, number);
        // apply_row_defaults gives new rows no values in this program.
    }
    f.target.call(QStringLiteral("maak_tscombo"));
    finish_grid(grid);
}

// ---- trunk frequencies

QString slot_text(const FamilyImport &f, int slot)
{
    return f.target.cell(site_frequency_table, {slot, f.state.target_system_number, 0});
}

void write_slot(FamilyImport &f, int slot, const QString &frequency)
{
    if (slot >= 0 && slot <= last_slot)
        f.target.set_cell(site_frequency_table, {slot, f.state.target_system_number, 0}, frequency);
}

// site_freq_count moves on to the next free slot (at least one step); true when it found one.
bool advance_to_free_slot(FamilyImport &f)
{
    int &count = f.state.site_freq_count;
    do
        ++count;
    while (count >= 0 && count <= last_slot && core::leading_number(slot_text(f, count)) != 0);
    return count <= last_slot;
}

int lcn_slot(const Row &row)
{
    return int(std::nearbyint(core::leading_number(row.cell(3))));
}

bool control_channel(const Row &row)
{
    const QString use = row.cell(4);
    return use == QLatin1String("d") || use == QLatin1String("a");
}

// A system that was not created takes no frequencies: they would land on another system's slots.
bool system_made(const FamilyImport &f)
{
    return f.state.target_system_number > 0;
}

// ---- conventional channels

struct Tone
{
    QString kind; // "SEARCH", "CTCSS", "DCS", "P25" or ""
    QString value;
};

Tone conventional_tone(const FamilyImport &f, const QString &subtone)
{
    static const std::array<std::pair<const char *, const char *>, 4> kinds {{
        {"CSQ", "SEARCH"},
        {" PL", "CTCSS"},
        {" DPL", "DCS"},
        {" NAC", "P25"},
    }};
    Tone tone;
    for (const auto &[mark, kind] : kinds)
        if (subtone.contains(QLatin1String(mark)))
            tone.kind = QString::fromLatin1(kind);
    QString value = subtone;
    value.remove(QLatin1String(" PL"));
    value.remove(QLatin1String(" DPL"));
    value.remove(QLatin1String(" NAC"));
    // Control characters, the point, the slash, the digits, ":" to "@" and "A" to "F" stay.
    for (const QChar c : std::as_const(value))
        if (c.unicode() < 32 || (c.unicode() >= 46 && c.unicode() <= 70))
            tone.value.append(c);
    if (core::leading_number(tone.value) == 0)
        tone.value.clear();
    if (tone.kind == QLatin1String("P25") && f.model.model_variant == model_without_p25)
        tone = Tone();
    return tone;
}

QString conventional_mode(const QString &code)
{
    if (code == QLatin1String("1"))
        return QStringLiteral("FM");
    if (code == QLatin1String("3"))
        return QStringLiteral("AM");
    if (code == QLatin1String("4"))
        return QStringLiteral("NFM");
    return QStringLiteral("AUTO");
}

} // namespace

void create_data500(FamilyImport &f, bool rebanded)
{
    ++f.state.target_system_copy;
    // The family's trunk editor makes the system and shows its number.
    f.target.call(QStringLiteral("new_trunk_system"));
    f.state.target_system_number =
        core::leading_int(f.target.member(QStringLiteral("new_trunk_system")).toString());
    if (!system_made(f)) {
        core::dialogs().message(QStringLiteral("Failed to create new trunk system"));
        return;
    }
    const QString type_text = system_type_text(f);
    const int system_row = add_system_row(f, type_text, rebanded);
    add_talkgroup_rows(f);

    const QString band = f.selection.trunk.band_label;
    if (band != QLatin1String("VHF") && band != QLatin1String("UHF"))
        return;
    write_own_plan(f);
    if (core::TextGrid *grid = f.target.grid(QStringLiteral("tsgrid"), 0); grid && system_row > 0)
        for (int col = 1; col < grid->cols(); ++col)
            if (grid->text(0, col) == t_tables_title)
                grid->set_text(system_row, col, QStringLiteral("Custom"));
}

void count_cc_500(FamilyImport &f)
{
    QStringList &list = f.state.cc_frequency_list;
    list = QStringList(cc_list_last + 1, QString());
    f.state.cc_last_index = -1;
    for (const Row &row : f.selection.lists.list_view[2]) {
        if (!row.ticked || !control_channel(row))
            continue;
        const QString frequency = frequency_text(row.cell(2));
        if (frequency != no_frequency && list.contains(frequency))
            continue;
        if (++f.state.cc_last_index <= cc_list_last)
            list[f.state.cc_last_index] = frequency;
    }
}

void create_site500(FamilyImport &f, int, int, const QString &)
{
    if (!system_made(f))
        return;
    if (!edacs_or_ltr(f)) {
        // Each copy of the system takes its own 32 control channels, whatever number of sites
        // it has: copy k entries 32k..32k+31, written once.
        const int first = std::max(f.state.target_system_copy, 0) * last_slot;
        if (f.state.site_freq_count >= first + last_slot - 1)
            return;
        for (int slot = 1; slot <= last_slot; ++slot) {
            f.state.site_freq_count = first + slot - 1;
            const QString entry = f.state.cc_frequency_list.value(f.state.site_freq_count);
            if (!entry.isEmpty() && entry != no_frequency)
                write_slot(f, slot, entry);
        }
        return;
    }
    for (const Row &row : f.selection.lists.list_view[2]) {
        if (!row.ticked || f.state.site_freq_count >= last_slot)
            continue;
        const QString frequency = frequency_text(row.cell(2));
        if (advance_to_free_slot(f))
            write_slot(f, lcn_slot(row), frequency);
    }
}

// Not reached by any road: every checked frequency in turn, chosen by the control-channel options,
// none twice in one system.
void create_site500_backup(FamilyImport &f, int, int, const QString &)
{
    if (!system_made(f))
        return;
    const ImportOptions &o = f.selection.options;
    const Rows &rows = f.selection.lists.list_view[2];
    const bool by_lcn = edacs_or_ltr(f);
    const bool any_control_channel = std::any_of(rows.cbegin(), rows.cend(),
        [](const Row &row) { return row.ticked && control_channel(row); });
    const bool cc_mode = !by_lcn && (o.primary_cc || (o.alternate_cc && any_control_channel));
    for (const Row &row : rows) {
        if (!row.ticked || f.state.site_freq_count >= last_slot)
            continue;
        const QString frequency = frequency_text(row.cell(2));
        if (!cc_mode) {
            if (advance_to_free_slot(f))
                write_slot(f, by_lcn ? lcn_slot(row) : f.state.site_freq_count, frequency);
            continue;
        }
        const QString use = row.cell(4);
        const bool taken = (!o.primary_cc && !o.alternate_cc) || o.all_cc
            || (use == QLatin1String("d") && o.primary_cc)
            || (use == QLatin1String("a") && o.alternate_cc);
        if (!taken)
            continue;
        // Slot 0 too: the count starts below it, so the first frequency may stand there.
        bool present = false;
        for (int slot = 0; slot <= last_slot && !present; ++slot)
            present = frequency != no_frequency && frequency_text(slot_text(f, slot)) == frequency;
        if (!present && advance_to_free_slot(f))
            write_slot(f, f.state.site_freq_count, frequency);
    }
}

void import_conventional_500(FamilyImport &f)
{
    core::TextGrid *grid = f.target.grid(QStringLiteral("grid1"), 0);
    compact_rows(grid);
    const auto category_row = [&f](int i) {
        return f.state.scanlist_category_table[size_t(i)].name;
    };
    for (const Row &row : f.selection.lists.list_view[3]) {
        if (!row.ticked)
            continue;
        const QString description = shaped_tag_text(f, row.cell(1));
        QString tag = row.cell(2);
        if (tag.isEmpty() || !f.selection.options.short_alpha)
            tag = description;
        tag = tag.left(tag_length);
        if (f.selection.options.upper_case)
            tag = tag.toUpper();
        tag = record_field_text(tag);
        const Tone tone = conventional_tone(f, row.cell(3));
        if (grid == nullptr || grid->rows() >= f.model.talkgroup_grid_rows())
            continue;
        const int r = append_row(*grid);
        grid->set_text(r, 1, row.cell(0));
        grid->set_text(r, 2, tag);
        grid->set_text(r, 15, conventional_mode(row.cell(7)));
        if (const auto text = scanlist_text(f, row.cell(4), category_row, true))
            grid->set_text(r, 3, *text);
        if ((!tone.value.isEmpty() && !tone.kind.isEmpty())
            || tone.kind == QLatin1String("SEARCH")) {
            grid->set_text(r, 4, tone.kind);
            grid->set_text(r, 5, tone.value);
        }
        // apply_row_defaults gives new rows no values in this program.
    }
    finish_grid(grid);
    f.target.call(QStringLiteral("count_objects"));
}

} // namespace rr::import::other
