#include "tools/easy_fill.h"

#include "core/code_tables.h"
#include "core/dialogs.h"
#include "core/frequency.h"
#include "core/grid_columns.h"
#include "core/grid_look.h"
#include "core/number_text.h"
#include "core/text_filters.h"
#include "grid/cell_rules.h"
#include "grid/grid_changes.h"
#include "grid/grid_growth.h"
#include "grid/record_room.h"
#include "model/field_text.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

constexpr double units_per_mhz = 100000; // the running frequency counts in 10 Hz
constexpr int frequency_col = 1;
constexpr int tag_col = 2;

// A box's number as a row number.
int row_number(const QString &text)
{
    return int(std::clamp(std::round(core::leading_number(text)), -32768.0, 32767.0));
}

// The step in 10 Hz; the "8.33" entry stands for a third of 25 kHz.
double step_units(const QString &step)
{
    const double units = core::leading_number(step) * 100;
    return std::abs(units - 833) < 1e-6 ? 833.333333333333 : units;
}

void normalise_range(EasyFill &f, int first_channel_number)
{
    if (core::leading_number(f.to) < core::leading_number(f.from))
        std::swap(f.from, f.to);
    if (core::leading_number(f.from) < first_channel_number)
        f.from = QString::number(first_channel_number);
    if (core::leading_number(f.to) > easy_fill_last_row)
        f.to = QString::number(easy_fill_last_row);
}

void normalise_frequencies(EasyFill &f)
{
    f.start = easy_fill_start_text(f.start);
    if (core::leading_number(f.stop) > 0) {
        QString stop = f.stop;
        f.stop = core::check_frequency(stop);
    } else {
        f.stop_on = false;
    }
}

// The frequency text of a running frequency in units of 10 Hz: "0406.01250".
QString frequency_text(double units)
{
    QString mhz = core::shortest_number_text(units / units_per_mhz);
    return core::zero_pad_number(mhz, 9, 5);
}

// The tags of a range as given: the box's text on every row, or for a series (a text that ends
// in digits, or is empty) a head and the number the first row counts on from.
struct RangeTags
{
    QString text;
    bool series = false;
    QString head;
    qint64 number = 0;

    QString at(int offset) const { return series ? head + QString::number(number + offset) : text; }
};

RangeTags range_tags(const QString &text, bool series)
{
    QString t = text;
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (!series || (!t.isEmpty() && !digit(t.back())))
        return {text, false, {}, 0};
    const bool all_digits = std::all_of(t.begin(), t.end(), digit);
    int count = 0;
    while (count < t.size() && digit(t.at(t.size() - 1 - count)) && (!all_digits || count < 6))
        ++count;
    // The tag box holds 17 characters, so the number fits 64 bits.
    return {text, true, t.left(t.size() - count), t.right(count).toLongLong()};
}

// Every existing row of the range gets its tag as a name holds it (the tag column's characters,
// at most a name's length: a comma costs no character). What that changes is added to `changed`:
// the box's text once, as the box names it, or a series' tag for each row it writes.
void tag_pass(
    const EasyFill &f, core::TextGrid &grid, int first, int last, model::ChangedTexts &changed)
{
    const RangeTags tags = range_tags(f.tag, f.series);
    bool box_told = false;
    for (int row = first; row <= last && row < grid.rows(); ++row) {
        const QString given = tags.at(row - first);
        const QString written = grid::alpha_tag_cell_text(given);
        grid.set_text(row, tag_col, written);
        if (written == given || box_told)
            continue;
        if (tags.series) {
            changed.add({changed.listing_full() ? QString() : grid::cell_place(grid, row, tag_col),
                given, written});
        } else {
            changed.add({QStringLiteral("The alpha tag"), given, written});
            box_told = true;
        }
    }
}

void frequency_pass(EasyFill &f, core::TextGrid &grid, int first, int last)
{
    double running = core::leading_number(f.start) * units_per_mhz;
    const double step = step_units(f.step);
    const double stop = core::leading_number(f.stop) * units_per_mhz;
    for (int row = first; row <= last; ++row) {
        if (f.stop_on && running > stop)
            return;
        // A range that begins past the grid's end grows the grid to reach it, up to the rows
        // its kind keeps.
        if (!grid::grow_grid(grid, row + 1))
            return;
        const QString text = frequency_text(running);
        grid.set_text(row, frequency_col, text);
        if (f.frequency_as_tag) {
            f.alpha_tag = false;
            grid.set_text(row, tag_col, text + QStringLiteral(" MHz"));
        }
        running += step;
    }
}

// Every existing row of the range gets the value of its offset into the range, held to the
// characters of its column: a fill never puts into a cell what would split its record.
template<typename Value>
void column_pass(core::TextGrid &grid, int col, int first, int last, Value value)
{
    if (col < 0)
        return;
    const QString title = grid.title(col);
    for (int row = first; row <= last && row < grid.rows(); ++row)
        grid.set_text(row, col, grid::column_text(title, value(row - first)).text);
}

FrequencyPass fill_range(
    EasyFill &f, core::TextGrid *grid, int first_channel_number, model::ChangedTexts &changed)
{
    normalise_range(f, first_channel_number);
    // Row 0 holds the titles.
    const int first = std::max(row_number(f.from), 1);
    const int last = row_number(f.to);
    normalise_frequencies(f);
    const bool refused =
        f.frequency && (f.start.isEmpty() || !in_scanner_bands(core::leading_number(f.start)));
    if (!grid)
        return refused ? FrequencyPass::Refused : FrequencyPass::Done;

    if (f.frequency && !refused)
        frequency_pass(f, *grid, first, last);
    if (f.alpha_tag && !f.frequency_as_tag)
        tag_pass(f, *grid, first, last, changed);
    if (f.tone) {
        column_pass(*grid, grid->column_of(core::tone_header), first, last, [&](int offset) {
            const int index = f.tone_index + (f.tone_auto ? offset : 0);
            return f.tones.value(index);
        });
    }
    if (f.mode)
        column_pass(*grid, grid->column_of(QStringLiteral("Mode")), first, last,
            [&](int) { return f.mode_value; });
    if (f.attenuator)
        column_pass(*grid, grid->column_of(QStringLiteral("Attenuator")), first, last,
            [&](int) { return f.attenuator_value; });
    if (f.lockout)
        column_pass(*grid, grid->column_of(QStringLiteral("LockOut")), first, last,
            [&](int) { return f.lockout_value; });
    core::apply_grid_colors(grid, true, false);
    return refused ? FrequencyPass::Refused : FrequencyPass::Done;
}

} // namespace

const QStringList &easy_fill_steps()
{
    static const QStringList steps {"2.5", "3.125", "5.0", "6.25", "7.5", "8.33", "10.0", "12.5",
        "15.0", "20.0", "25.0", "30.0", "50.0", "100.0"};
    return steps;
}

QStringList easy_fill_tones()
{
    QStringList tones {QStringLiteral("Search")};
    tones += core::ctcss_list().mid(1, core::ctcss_count());
    tones += core::dcs_list().mid(1, 112);
    return tones;
}

bool in_scanner_bands(double mhz)
{
    // The receiver covers 25 to 1300 MHz, less the two gaps the frequency rule moves out of.
    return mhz >= 25 && mhz <= 1300 && !(mhz > 54 && mhz < 108) && !(mhz > 512 && mhz < 764);
}

QString easy_fill_start_text(const QString &text)
{
    const double mhz = core::leading_number(text);
    if (mhz != 0 && !in_scanner_bands(mhz))
        return text;
    QString value = text;
    return core::check_frequency(value);
}

FrequencyPass easy_fill_page(
    EasyFill &fill, core::GroupPages &pages, model::Workspace &ws, const grid::RecordRoom &room)
{
    core::TextGrid *grid =
        pages.talkgroup_pages() ? nullptr : pages.channel_grid(pages.shown_page());
    model::ChangedTexts changed;
    if (!grid)
        return fill_range(fill, nullptr, ws.first_channel_number, changed);
    FrequencyPass pass = FrequencyPass::Done;
    const bool filled =
        grid::change_within_room(room, *grid, grid::mark_system_changed(ws, pages.loaded_system()),
            QStringLiteral("filled"), [&](core::TextGrid &target, const grid::ChangeMark &mark) {
                const grid::ChangeWatch watch(&target, mark);
                pass = fill_range(fill, &target, ws.first_channel_number, changed);
            });
    if (filled && changed.count > 0)
        core::dialogs().message(model::changed_texts_message(changed));
    return pass;
}

} // namespace tools
