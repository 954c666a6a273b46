// Family 96 (also 160 and 300): a trunked system into one bank of the bank editor (type, fleet
// map, band plan, talkgroup grid) and its site frequencies into the bank's channel grid.
#include "rr/import/other_families/family_96.h"

#include "core/code_tables.h"
#include "core/dialogs.h"
#include "core/number_text.h"
#include "rr/import/other_families/converters.h"
#include "rr/import/other_families/family_250.h"

namespace rr::import::other {

namespace {

const QString model_table = QStringLiteral("model_table");

constexpr int model_96 = 96;
// Bank numbers run from 0 to 20 inclusive, so the table holds plans for 21 banks.
// clear_model_table walks that range and load_reband refuses a bank outside it.
constexpr int last_plan_bank = 20;
constexpr int talkgroup_limit = 150;

// Fields of a `model_table` band plan entry.
enum PlanField { lo_chan = 1, hi_chan, offset_field, base_field, step_field };

// clear_model_table: every text of the shared band plans emptied.
void clear_model_table(TargetFamily &target)
{
    // All 21 banks are emptied, not just the one being imported into, so anything that must stay
    // in the table has to be written after this.
    for (int bank = 0; bank <= last_plan_bank; ++bank)
        for (int entry = 0; entry <= 16; ++entry)
            for (int field = 0; field <= 6; ++field)
                if (!target.cell(model_table, {bank, entry, field}).isEmpty())
                    target.set_cell(model_table, {bank, entry, field}, QString());
}

// The last channel of a band plan entry: one before the next entry's first channel when that
// lies within the 800 MHz channel range, else the range's last channel.
QString last_channel(const QString &next_offset)
{
    // Both bounds are exclusive: a next offset of 440 gives 439, while 380, 759 or an empty text
    // gives 759.
    const double next = core::leading_number(next_offset);
    if (!next_offset.isEmpty() && next > 380 && next < 759)
        return core::shortest_number_text(next - 1);
    return QStringLiteral("759");
}

// The bank editor's boxes of band plan entry r from the system's band plan.
void set_plan_boxes(FamilyImport &f, int bank, int r)
{
    // QList::value returns a default-made entry when r is past the end, so a short plan causes no
    // out-of-range read. The boxes of all banks share one numbering, ten per bank: entry 2 of bank
    // 3 is box 32.
    const BandPlanEntry entry = f.selection.trunk.band_plan.value(r);
    set_bank_member(f.target, QStringLiteral("txt_fr"), 10 * bank + r, entry.base);
    set_bank_member(f.target, QStringLiteral("txt_off"), 10 * bank + r, entry.offset);
    set_bank_member(f.target, QStringLiteral("cm_step"), 10 * bank + r,
        whole_number(core::leading_number(core::get_step_code(entry.spacing))));
}

// Offset, base and step of `model_table` entry r + 1 from band plan entry r.
void set_plan_values(FamilyImport &f, int bank, int r)
{
    // Plan entries count from 0 and the table entries filled here from 1, so plan entry 0 fills
    // table entry 1. The channel range is left to import_band_plan, because a last channel depends
    // on the following entry.
    const BandPlanEntry entry = f.selection.trunk.band_plan.value(r);
    f.target.set_cell(model_table, {bank, r + 1, offset_field}, entry.offset);
    f.target.set_cell(model_table, {bank, r + 1, base_field}, entry.base);
    f.target.set_cell(model_table, {bank, r + 1, step_field}, entry.spacing);
}

void set_options(FamilyImport &f, const char *member, int index)
{
    set_bank_member(f.target, QLatin1String(member), index, true);
}

// The system's first three band plan entries into `model_table` and the bank's boxes.
void import_band_plan(FamilyImport &f, int bank)
{
    // Needs at least one plan entry, which create_data96 checks, since table entry 1 is written
    // without a test. Offsets of 380, 440 and 520 give the ranges 380..439, 440..519 and 520..759.
    const QList<BandPlanEntry> &plan = f.selection.trunk.band_plan;
    const auto offset = [&](int r) { return plan.value(r).offset; };
    clear_model_table(f.target);
    set_options(f, "opt_3600", 10 * bank);
    set_options(f, "opt_9600", 10 * bank);

    f.target.set_cell(model_table, {bank, 1, lo_chan}, offset(0));
    f.target.set_cell(model_table, {bank, 1, hi_chan}, last_channel(offset(1)));
    set_options(f, "opt_3600", 10 * bank + 2);
    set_options(f, "opt_9600", 10 * bank + 1);
    set_plan_values(f, bank, 0);
    set_plan_boxes(f, bank, 0);
    if (plan.size() >= 2) {
        set_options(f, "opt_3600", 10 * bank + 3);
        set_options(f, "opt_9600", 10 * bank + 2);
        f.target.set_cell(model_table, {bank, 2, lo_chan}, offset(1));
        f.target.set_cell(model_table, {bank, 2, hi_chan}, last_channel(offset(2)));
        set_plan_boxes(f, bank, 1);
        set_plan_values(f, bank, 1);
    }
    // A third entry changes no option and its range runs to the end of the channels, so a fourth
    // or later plan entry is not used.
    if (plan.size() >= 3) {
        f.target.set_cell(model_table, {bank, 3, lo_chan}, offset(2));
        f.target.set_cell(model_table, {bank, 3, hi_chan}, QStringLiteral("759"));
        set_plan_boxes(f, bank, 2);
        set_plan_values(f, bank, 2);
    }
}

// With short tags wanted, cell 3 is used and the description stands in when it is empty; otherwise
// the description is used even if a tag exists. At a width of 16 with space removal on, "Fire
// Dispatch North" (19 characters) becomes "FireDispatchNorth" and is cut to "FireDispatchNort".
QString talkgroup_tag_96(const FamilyImport &f, const Row &row)
{
    const ImportOptions &o = f.selection.options;
    const int width = f.model.alpha_tag_length;
    const QString description = talkgroup_description(row.cell(2));
    QString tag = row.cell(3);
    if (tag.isEmpty())
        tag = description;
    if (!o.short_alpha) {
        tag = description;
        const bool keep_blanks = f.inputs.keep_short_tags && tag.size() <= width;
        if (!keep_blanks && o.remove_spaces && tag.size() > width)
            tag.remove(QLatin1Char(' '));
    }
    tag = record_field_text(tag.left(width));
    return o.upper_case ? tag.toUpper() : tag;
}

// Ticked rows are numbered by n, so unticked ones leave no gaps in the grid. A negative bank has
// no grid: the loop still runs and can report the limit, but writes no talkgroup text.
void import_talkgroups(FamilyImport &f, int bank, bool ltr, bool edacs)
{
    core::TextGrid *grid = bank >= 0 ? f.target.grid(QStringLiteral("trunkgrid"), bank) : nullptr;
    int n = 0;
    for (const Row &row : f.selection.lists.list_view[1]) {
        if (!row.ticked)
            continue;
        // The count goes up before the test, so 150 talkgroups are taken and the 151st shows the
        // message and ends the list; those already written stay.
        if (++n > talkgroup_limit) {
            core::dialogs().message(QStringLiteral("TG Limit reached"));
            return;
        }
        QString id = talkgroup_id(row);
        if (ltr)
            id = ltr_id(id);
        const QString tag = talkgroup_tag_96(f, row);
        // Only model 96 keeps the row offset; for others it becomes 0 in the shared inputs and
        // stays so after this call. With an offset of 60 the first ticked talkgroup lands in row
        // 61.
        if (f.model.model_code != model_96)
            f.inputs.tg_row_offset = 0;
        const int grid_row = f.inputs.tg_row_offset + n;
        // Replaces the 1 that create_data96 put into cm_afs, so the option decides as soon as one
        // talkgroup is ticked.
        if (edacs) {
            const bool afs = f.selection.options.edacs_afs;
            set_bank_member(f.target, QStringLiteral("cm_afs"), bank, afs ? 1 : 0);
            const double value = core::leading_number(id);
            id = afs ? core::format_afs_id(whole_number(value)) : core::shortest_number_text(value);
        }
        if (grid) {
            grid->set_text(grid_row, 1, id);
            grid->set_text(grid_row, 2, tag);
        }
    }
}

} // namespace

void load_reband(TargetFamily &target, int bank)
{
    if (bank < 0 || bank > last_plan_bank)
        return;
    // The columns follow the order of PlanField, so the enum and this table must change together.
    static const char *const plan[6][5] = {
        {"440", "559", "440", "851.025", "25.0"},
        {"0", "719", "0", "851.0125", "25.0"},
        {"720", "759", "0", "848.000", "25.0"},
        {"815", "831", "0", "846.625", "25.0"},
        {"958", "958", "958", "868.975", "25.0"},
        {"961", "1022", "0", "843.4", "25.0"},
    };
    // Fields and entries both start at 1, hence the subtractions: base_field of entry 3 reads
    // plan[2][3], which is 848.000.
    for (int field = lo_chan; field <= step_field; ++field)
        for (int entry = 1; entry <= 6; ++entry)
            target.set_cell(model_table, {bank, entry, field},
                QString::fromLatin1(plan[entry - 1][field - lo_chan]));
}

void create_data96(FamilyImport &f)
{
    const ShownTrunk &trunk = f.selection.trunk;
    const int bank = f.inputs.bank_index;
    const QString flavor = trunk.flavor_name.toUpper();
    const bool ltr = type_name_is(trunk.type_name, "LTR");
    const bool edacs = type_name_is(trunk.type_name, "EDACS");

    // Tested before the first write, so a refused LTR system changes nothing in the bank.
    if (ltr && f.model.model_code == model_96) {
        core::dialogs().message(QStringLiteral("Scanner does not support this system type"));
        return;
    }

    set_bank_member(f.target, QStringLiteral("cmb_type"), bank, ltr ? 3 : edacs ? 2 : 1);
    if (edacs)
        set_bank_member(f.target, QStringLiteral("cm_afs"), bank, 1);
    // All eight block boxes go to 0 first, so a fleet map from an earlier import does not linger
    // when the new system's flavor has none.
    const auto block = [](int n) { return QStringLiteral("cm_b%1").arg(n); };
    for (int n = 0; n < 8; ++n)
        set_bank_member(f.target, block(n), bank, 0);
    set_options(f, "opt_3600", 10 * bank);
    set_options(f, "opt_9600", 10 * bank);
    set_options(f, "opt_splint", 10 * bank);
    if (flavor == QLatin1String("TYPE I") || flavor == QLatin1String("TYPE III HYBRID"))
        for (int n = 0; n < 8; ++n)
            set_bank_member(f.target, block(n), bank,
                whole_number(core::leading_number(trunk.fleet_map[size_t(n)])));

    if (!trunk.band_plan.isEmpty())
        import_band_plan(f, bank);

    // Must follow import_band_plan, which clears the whole table; in the other order the rebanded
    // entries would be lost.
    if (f.inputs.site_rebanded && type_name_is(trunk.type_name, "MOTOROLA")) {
        set_options(f, "opt_3600", 10 * bank + 3);
        set_options(f, "opt_splint", 10 * bank + 2);
        load_reband(f.target, bank);
    }

    import_talkgroups(f, bank, ltr, edacs);
    bank_names_96(f);
}

void create_site96(FamilyImport &f)
{
    const Rows &sites = f.selection.lists.list_view[2];
    const ImportOptions &o = f.selection.options;
    const ShownTrunk &trunk = f.selection.trunk;
    const int bank = f.inputs.bank_index;
    core::TextGrid *grid = bank >= 0 ? f.target.grid(QStringLiteral("convgrid"), bank) : nullptr;

    const int control_count = ticked_control_channels(sites);
    const bool edacs = type_name_is(trunk.type_name, "EDACS");
    const bool lcn_rows = edacs || type_name_is(trunk.type_name, "LTR");
    // EDACS and LTR never take the control-channel path, because their rows are placed by LCN. For
    // other types the primary option alone is enough, while the alternate option also needs a
    // ticked control channel.
    const bool control_only = ((control_count > 0 && o.alternate_cc) || o.primary_cc) && !lcn_rows;
    const bool duplicate_check = !(f.model.model_code == model_96 && f.inputs.no_duplicate_check);
    const QString system_name = f.selection.system_box_text.left(f.model.alpha_tag_length);

    // A reference, so both lambdas below see the frequency of the row being handled once the loop
    // has stored it.
    const QString &frequency = f.state.import_freq_text;
    const auto in_grid = [&] {
        if (!duplicate_check || !grid)
            return false;
        for (int r = 1; r < grid->rows(); ++r)
            if (grid->text(r, 1) == frequency)
                return true;
        return false;
    };
    const auto write = [&](int row, const QString &name, const QString &kind) {
        if (!grid)
            return;
        grid->set_text(row, 1, frequency);
        grid->set_text(row, 2, name);
        grid->set_text(row, 3, kind);
    };
    const QString mot = QStringLiteral("MOT");

    // Also a reference: the count lives in the import's state, so a further site in the same
    // import continues after the rows of the previous one.
    int &count = f.state.site_freq_count;
    for (const Row &row : sites) {
        if (!row.ticked)
            continue;
        f.state.import_freq_text = row.cell(2);
        if (!control_only) {
            if (count >= 100)
                continue;
            if (in_grid()) {
                ++count;
                continue;
            }
            // The count rises before the test, so row 49 is the last one filled by count on this
            // path; the control-channel path below fills up to row 50.
            if (++count >= 50)
                continue;
            // The row comes from the LCN, not the count: LCN 4 goes to row 5. The count then only
            // limits how many frequencies are taken.
            if (lcn_rows)
                write(whole_number(core::leading_number(row.cell(3))) + 1, QString(),
                    edacs ? QStringLiteral("EDACS") : QStringLiteral("LTR"));
            else
                write(count, system_name, mot);
            continue;
        }
        if (count >= 50)
            continue;
        const QString use = row.cell(4);
        if ((!o.primary_cc && !o.alternate_cc) || o.all_cc) {
            ++count;
            write(count, QString(), mot);
        } else if ((use == QLatin1String("d") && o.primary_cc)
            || (use == QLatin1String("a") && o.alternate_cc)) {
            if (in_grid())
                continue;
            ++count;
            write(count, system_name, mot);
        } else {
            continue;
        }
        // Reached only when a control channel took a number; duplicates and rows of another use
        // have already moved on.
        set_bank_member(f.target, QStringLiteral("chk_cc"), bank, 1);
    }
    f.target.call(QStringLiteral("leeg_status"));
}

} // namespace rr::import::other
