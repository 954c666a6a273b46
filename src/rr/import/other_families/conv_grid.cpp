// Conventional channels into the bank grids of a bank-based family: each ticked frequency takes
// the next free channel row from the chosen bank and start channel on, with its name and the
// mode, squelch and tone columns the grid has, in the family's own texts.
#include "core/code_tables.h"
#include "core/number_text.h"
#include "rr/import/other_families/converters.h"

#include <array>
#include <climits>
#include <cmath>

namespace rr::import::other {

namespace {

// The columns found by title, in the order they are looked up.
enum Column {
    // Each value indexes both column_titles and Columns, so a new column goes at the same place in
    // the title list and before column_count.
    PlDpl,
    Mode,
    Tone,
    Tsql,
    Dtcs,
    Ctcss,
    Dcs,
    SqMode,
    P25Nac,
    DmrColor,
    Nxdn,
    DmrSlot,
    SqCode,
    LockOut,
    column_count
};
const char *const column_titles[column_count] = {"PL/DPL", "Mode", "Tone", "TSQL", "DTCS", "CTCSS",
    "DCS", "SQ Mode", "P25NAC", "DMR Color", "NXDN", "DMR Slot", "SQ Code", "LockOut"};
using Columns = std::array<int, column_count>;

// g_get_colnum over the titles of a grid's row 0: the first column from 1 on whose title equals
// the text, case ignored; -1 when none.
Columns find_columns(const QStringList &titles)
{
    Columns columns;
    for (int k = 0; k < column_count; ++k) {
        columns[size_t(k)] = -1;
        for (int c = 1; c < titles.size(); ++c) {
            if (titles[c].compare(QLatin1String(column_titles[k]), Qt::CaseInsensitive) == 0) {
                columns[size_t(k)] = c;
                break;
            }
        }
    }
    return columns;
}

// One channel row of a bank grid; a column the grid lacks, or a grid the target lacks, takes
// nothing and reads "".
class Cells
{
public:
    Cells(core::TextGrid *grid, int row, const Columns &columns)
        : grid_(grid)
        , row_(row)
        , columns_(columns)
    { }
    bool has(Column c) const { return columns_[size_t(c)] > 0; }
    QString get(Column c) const
    {
        return has(c) && grid_ ? grid_->text(row_, columns_[size_t(c)]) : QString();
    }
    void set(Column c, const QString &text)
    {
        if (has(c) && grid_)
            grid_->set_text(row_, columns_[size_t(c)], text);
    }

private:
    core::TextGrid *grid_;
    int row_;
    // Held by reference: the Columns must outlive the Cells, as the one in
    // import_conventional_into_banks() does for the length of the import.
    const Columns &columns_;
};

// Text9 normalised (written back) and read as the row before the first one to fill.
int start_row(FamilyImport &f)
{
    QString &start_text = f.inputs.start_channel;
    const int per_bank = f.model.channels_per_group;
    const int first = f.inputs.first_channel_number;
    if (core::leading_number(start_text) < 0)
        start_text = QString::number(first);
    const double whole = std::nearbyint(core::leading_number(start_text));
    // The range test keeps the cast to int defined, and the zero test the remainder. With 50
    // channels per bank, "120" becomes "20" and "50" becomes "0", so the search starts at row 21
    // or row 1.
    if (per_bank != 0 && whole >= double(INT_MIN) && whole <= double(INT_MAX))
        start_text = QString::number(int(whole) % per_bank);
    // For a positive per_bank the remainder above cannot exceed this limit, so the cap takes
    // effect where that step was skipped, as for a number beyond int.
    if (core::leading_number(start_text) > per_bank - 1)
        start_text = QString::number(per_bank - 1 + first);
    return core::leading_int(start_text);
}

// A row is free when its frequency, column 1, reads as 0. A missing grid counts as free too, which
// ends the search in import_conventional_into_banks() once it is past the last bank.
bool free_row(const core::TextGrid *grid, int row)
{
    return !grid || core::leading_number(grid->text(row, 1)) == 0;
}

QString channel_name(const FamilyImport &f, const Row &item)
{
    const ImportOptions &o = f.selection.options;
    const int length = f.model.alpha_tag_length;
    QString description = item.cell(1);
    // Blanks go only when the description is too long. At a length of 16, "County Fire Dispatch"
    // has 20 characters, becomes "CountyFireDispatch" with 18 and is then cut to
    // "CountyFireDispat".
    if (o.remove_spaces && description.size() > length)
        description.remove(QLatin1Char(' '));
    QString name = item.cell(2);
    if (name.isEmpty() || !o.short_alpha)
        name = description;
    name = name.left(length);
    if (o.upper_case)
        name = name.toUpper();
    return record_field_text(name);
}

// The family's own text for a RadioReference mode code, "" when it has none.
QString family_mode(int model_code, const QString &mode)
{
    struct Entry
    {
        int code;
        const char *mode;
        const char *text;
    };
    static const Entry entries[] = {{101, "2", "P-25"}, {101, "6", "AUTO/FM"}, {101, "7", "D-CR"},
        {101, "8", "DSTR"}, {101, "9", "USB"}, {101, "10", "LSB"}, {101, "11", "YAES"},
        {1030, "2", "P25"}, {1030, "4", "FM-N"}, {1030, "7", "NXDN-VN"}, {1030, "8", "D-STAR"},
        {1030, "9", "USB"}, {1030, "10", "LSB"}, {260, "6", "AUTO"}, {260, "7", "AUTO"}};
    for (const Entry &e : entries) {
        if (e.code == model_code && mode == QLatin1String(e.mode))
            return QLatin1String(e.text);
    }
    return {};
}

// Later writes replace earlier ones: the plain FM text, then AM or NFM where the model has them,
// then the family's own text. For model 1030, mode "4" with NFM available passes through "FM" and
// "NFM" and ends as "FM-N".
void fill_mode(const FamilyImport &f, Cells &cells, const QString &mode)
{
    if (!cells.has(Mode))
        return;
    const int code = f.model.model_code;
    cells.set(Mode, code == 101 ? QStringLiteral("AUTO/FM") : QStringLiteral("FM"));
    if (mode == QLatin1String("3") && f.model.am_mode_available)
        cells.set(Mode, QStringLiteral("AM"));
    if (mode == QLatin1String("4") && f.model.nfm_mode_available)
        cells.set(Mode, QStringLiteral("NFM"));
    const QString own = family_mode(code, mode);
    if (own.isEmpty())
        return;
    cells.set(Mode, own);
    if (code == 260) {
        cells.set(SqMode, QStringLiteral("Digital"));
        cells.set(SqCode, QStringLiteral("Search"));
    }
}

struct ToneText
{
    QString kind; // "", "SEARCH", "CTCSS", "DCS", "P25", "DMR" or "NXDN"
    QString text; // without its markers and blanks
};

ToneText tone_text(QString text)
{
    // The leading blank keeps " PL" from matching inside " DPL". "100.0 PL" gives kind "CTCSS"
    // with text "100.0", and "023 DPL" gives "DCS" with "023".
    static const std::pair<const char *, const char *> markers[] = {{"CSQ", "SEARCH"},
        {" PL", "CTCSS"}, {" DPL", "DCS"}, {" NAC", "P25"}, {" DMR", "DMR"}, {" CC", "DMR"},
        {" RAN", "NXDN"}};
    ToneText tone;
    // The last marker found wins.
    for (const auto &[marker, kind] : markers) {
        if (text.contains(QLatin1String(marker)))
            tone.kind = QLatin1String(kind);
    }
    // "CSQ" is not in this list, so such a tone keeps it as its text, with a kind that sets no
    // squelch mode in fill_squelch().
    for (const char *marker : {" PL", " NAC", " DPL", " CC", " DMR", " RAN"})
        text.remove(QLatin1String(marker));
    text.removeIf([](QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; });
    tone.text = text;
    return tone;
}

// The callers search from entry 1, and the size test lets last exceed the list. Empty text is
// refused first, so a blank entry cannot count as a match.
bool in_entries(const QStringList &list, int first, int last, const QString &text)
{
    if (text.isEmpty())
        return false;
    for (int i = first; i <= last && i < list.size(); ++i) {
        if (list[i] == text)
            return true;
    }
    return false;
}

void fill_squelch(const FamilyImport &f, Cells &cells, const ToneText &tone)
{
    const int code = f.model.model_code;
    if (code != 1030 && code != 260 && code != 1031)
        return;
    // The mode and its code are written as a pair or not at all. A kind the model has no case for,
    // such as "P25" on 260, leaves mode empty and both cells untouched here.
    if (cells.has(SqMode) && cells.has(SqCode) && !tone.text.isEmpty()) {
        QString mode;
        if (tone.kind == QLatin1String("CTCSS") || tone.kind == QLatin1String("DCS"))
            mode = tone.kind;
        else if (tone.kind == QLatin1String("P25") && code == 1030)
            mode = QStringLiteral("P25");
        else if (tone.kind == QLatin1String("NXDN") && code != 1031)
            mode = QStringLiteral("RAN");
        else if (tone.kind == QLatin1String("DMR") && code == 260)
            mode = QStringLiteral("DMR");
        if (!mode.isEmpty()) {
            cells.set(SqMode, mode);
            cells.set(SqCode, tone.text);
        }
    }
    if (cells.get(SqMode).isEmpty())
        cells.set(SqMode, QStringLiteral("All"));
}

// Runs after fill_mode() and fill_squelch(), so its writes win. The blocks are not exclusive: each
// tests for its own columns, and a grid with several of them can be filled by more than one.
void fill_tones(const FamilyImport &f, Cells &cells, const Row &item, const ToneText &tone)
{
    const QString mode = item.cell(7);
    const QString colour = item.cell(10);
    const QString slot = item.cell(11);
    const QString &text = tone.text;
    const bool ctcss = in_entries(core::ctcss_list(), 1, core::ctcss_count(), text);
    // All 104 codes, "754" in entry 104 among them.
    const bool dcs = in_entries(core::dcs_list(), 1, 104, text);
    const bool kind_ctcss = tone.kind == QLatin1String("CTCSS");
    const bool kind_dcs = tone.kind == QLatin1String("DCS");
    const QString colour_or_search = colour.isEmpty() ? QStringLiteral("Search") : colour;

    if (cells.has(Ctcss) && kind_ctcss && ctcss) {
        cells.set(Ctcss, text);
        cells.set(SqMode, QStringLiteral("CTCSS"));
    }
    if (cells.has(Dcs) && kind_dcs && dcs) {
        cells.set(Dcs, text);
        cells.set(SqMode, QStringLiteral("DCS"));
    }
    if (cells.has(Nxdn) && tone.kind == QLatin1String("NXDN"))
        cells.set(Nxdn, text);
    if (cells.has(DmrColor) && mode == QLatin1String("6")) {
        cells.set(SqMode, QStringLiteral("All"));
        cells.set(DmrColor, colour_or_search);
        if (slot == QLatin1String("1") || slot == QLatin1String("2"))
            cells.set(DmrSlot, slot);
    }
    // Replaces what fill_squelch() wrote. Model 1030 gets "All" and an empty code; the others get
    // "DMR" and the colour, or "Search" when none is given.
    if (cells.has(SqCode) && mode == QLatin1String("6") && f.inputs.numeric_tone_codes) {
        const bool model1030 = f.model.model_code == 1030;
        cells.set(SqMode, model1030 ? QStringLiteral("All") : QStringLiteral("DMR"));
        cells.set(SqCode, model1030 ? QString() : colour_or_search);
    }
    if (cells.has(P25Nac) && tone.kind == QLatin1String("P25"))
        cells.set(P25Nac, text);
    if (cells.has(PlDpl)) {
        // The PL/DPL column goes by the code lists alone, so a listed tone without a marker counts
        // as well, unlike in the SQ Mode block below, which also needs the kind.
        if (ctcss) {
            cells.set(PlDpl, text);
            if (f.model.ctcss_type_available)
                cells.set(Mode, QStringLiteral("CTCSS"));
        }
        if (dcs) {
            cells.set(PlDpl, text);
            if (f.model.dcs_type_available)
                cells.set(Mode, QStringLiteral("DCS"));
        }
    }
    if (cells.has(SqMode)) {
        if (kind_ctcss && ctcss) {
            // The code is written even when the model lacks the type; just the mode depends on the
            // flag.
            cells.set(SqCode, text);
            if (f.model.ctcss_type_available)
                cells.set(SqMode, QStringLiteral("CTCSS"));
        }
        if (kind_dcs && dcs) {
            cells.set(SqCode, text);
            if (f.model.dcs_type_available)
                cells.set(SqMode, QStringLiteral("DCS"));
        }
    }
    if (cells.has(Tone) && cells.has(Tsql)) {
        if (ctcss) {
            cells.set(Tsql, text);
            if (f.model.ctcss_type_available)
                cells.set(Tone, QStringLiteral("TSQL"));
        }
        if (dcs) {
            cells.set(Dtcs, text);
            if (f.model.dcs_type_available)
                cells.set(Tone, QStringLiteral("DTCS"));
        }
    }
}

void fill_channel(
    FamilyImport &f, core::TextGrid *grid, int row, const Columns &columns, const Row &item)
{
    Cells cells(grid, row, columns);
    const QString name = channel_name(f, item);
    if (grid) {
        // Writing the frequency is what marks the row as taken for free_row().
        grid->set_text(row, 1, item.cell(0));
        // The 75 family's bank editor names its channels itself.
        if (f.model.model_code != 75)
            grid->set_text(row, 2, name);
    }
    fill_mode(f, cells, item.cell(7));
    const ToneText tone = tone_text(item.cell(3));
    // Whatever differs from "0" counts as encrypted, an empty cell included.
    if (f.inputs.lock_encrypted && item.cell(13) != QLatin1String("0"))
        cells.set(LockOut, QStringLiteral("On"));
    fill_squelch(f, cells, tone);
    fill_tones(f, cells, item, tone);
}

} // namespace

void import_conventional_into_banks(FamilyImport &f)
{
    const QString bank_grid = QStringLiteral("convgrid");
    const Columns columns = find_columns(f.inputs.channel_grid_titles);
    // This bank number moves on as banks fill, while bank_index stays the chosen bank for the
    // steps at the end.
    f.state.import_bank = f.inputs.bank_index;
    int row = start_row(f);
    const int per_bank = f.model.channels_per_group;
    const Rows &items = f.selection.lists.list_view[3];
    const qsizetype count = items.size();
    bool full = false;
    for (qsizetype i = 0; i < count && !full; ++i) {
        if (!items[i].ticked)
            continue;
        core::TextGrid *grid = nullptr;
        do {
            // Raised before the test, since start_row() gives the row before the first. With 50
            // rows per bank, the step after row 50 makes 51 and, with multiple banks on, goes on
            // at row 1 of the next bank.
            ++row;
            if (row > per_bank) {
                if (!f.inputs.multiple_banks) {
                    // The break leaves the inner loop; the flag then skips the fill and ends the
                    // outer loop, so the remaining ticked channels are not placed.
                    full = true;
                    break;
                }
                ++f.state.import_bank;
                row = 1;
            }
            // A bank past the target's last grid takes the rest: nothing more is placed.
            grid = f.target.grid(bank_grid, f.state.import_bank);
        } while (!free_row(grid, row));
        if (!full)
            fill_channel(f, grid, row, columns, items[i]);
    }

    bank_names_96(f);
    // The chosen bank is refreshed and shown, not the one where the import stopped; the calls
    // after this block run even without a grid.
    const int bank = f.inputs.bank_index;
    if (f.target.grid(bank_grid, bank)) {
        f.target.call(QStringLiteral("convgrid.Refresh"), {bank});
        f.target.set_member(QStringLiteral("convgrid.Visible"), bank, true);
    }
    f.target.call(QStringLiteral("leeg_status"));
    f.target.call(QStringLiteral("apply_bnames"));
}

} // namespace rr::import::other
