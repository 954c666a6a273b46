/*
 * Moves search ranges between the stored table and editable rows, and fills rows from presets.
 * Rows are loaded by search_event_rows_of(), may take over a preset, and go back through
 * store_search_events(), which normalises them before checking the frequencies.
 */
#include "scanner/tables/search_events.h"

#include "core/frequency.h"
#include "core/number_text.h"

namespace scanner::tables {

SearchEventRows search_event_rows_of(const core::SearchRangeTable &table)
{
    SearchEventRows rows;
    for (int i = 0; i < search_event_rows; ++i)
        rows[size_t(i)] = {table[size_t(i)][0], table[size_t(i)][1], table[size_t(i)][2]};
    return rows;
}

// Presets without a positive start are left out, so each choice carries its own table index: if
// only 1 and 3 are filled, the list positions 0 and 1 hold 1 and 3.
std::vector<PresetChoice> preset_choices(const core::SearchPresetTable &presets)
{
    std::vector<PresetChoice> choices;
    for (int n = 1; n <= core::max_search_presets; ++n) {
        const core::SearchPreset &p = presets[size_t(n)];
        if (core::leading_number(p.start) > 0)
            choices.push_back(
                {p.start + QStringLiteral(" - ") + p.end + QStringLiteral(" - ") + p.name, n});
    }
    return choices;
}

void apply_preset(SearchEventRow &row, const core::SearchPreset &preset, int tag_length)
{
    row.start = preset.start;
    row.end = preset.end;
    row.tag = preset.name.left(tag_length);
}

void normalise_search_ranges(SearchEventRows &rows)
{
    for (SearchEventRow &row : rows) {
        row.start = core::shortest_number_text(core::leading_number(row.start));
        row.end = core::shortest_number_text(core::leading_number(row.end));
        // A range needs both ends. The two tests clear the other side whichever one is zero: 450
        // to 0 ends as 0000.000 on both sides.
        if (core::leading_number(row.start) == 0)
            row.end = QStringLiteral("0");
        if (core::leading_number(row.end) == 0)
            row.start = QStringLiteral("0");
        // A cleared side reads "0000.000"; the padding keeps every decimal of a frequency, which
        // is never cut before its check.
        for (QString *side : {&row.start, &row.end}) {
            if (core::leading_number(*side) == 0) {
                *side = QStringLiteral("0000.000");
                continue;
            }
            QString text = *side;
            core::zero_pad_number(text, 7, 4);
            *side = text;
        }
    }
}

// The rows come by value, so normalising here does not alter the caller's copy.
void store_search_events(SearchEventRows rows, core::SearchRangeTable &table, int tag_length)
{
    normalise_search_ranges(rows);
    for (int i = 0; i < search_event_rows; ++i) {
        SearchEventRow &row = rows[size_t(i)];
        for (QString *side : {&row.start, &row.end}) {
            // Cleared sides skip the frequency check and are stored as 0000.000.
            if (core::leading_number(*side) > 0) {
                QString value = *side;
                *side = core::check_frequency(value);
            }
        }
        table[size_t(i)][0] = row.start;
        table[size_t(i)][1] = row.end;
        table[size_t(i)][2] = row.tag.left(tag_length);
    }
}

} // namespace scanner::tables
