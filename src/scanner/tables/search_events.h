// The ten custom search ranges the search-events window edits (rows 0..9 of the profile's
// search-range table), with the presets of "SRC.TXT" offered beside each row.
#pragma once

#include "core/search_presets.h"
#include "core/search_range_table.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace scanner::tables {

inline constexpr int search_event_rows = 10;

struct SearchEventRow
{
    QString start;
    QString end;
    QString tag;
};
using SearchEventRows = std::array<SearchEventRow, search_event_rows>;

// Rows 0..9 of the table.
SearchEventRows search_event_rows_of(const core::SearchRangeTable &table);

// The preset choices: the text shown and the preset row (1..200) it stands for; presets whose
// start is not above 0 are not offered.
struct PresetChoice
{
    QString text; // start " - " end " - " name
    int preset = 0;
};
std::vector<PresetChoice> preset_choices(const core::SearchPresetTable &presets);
// Choosing a preset: its start, end and name (cut to the tag width) fill the row.
void apply_preset(SearchEventRow &row, const core::SearchPreset &preset, int tag_length);

// normalise_search_ranges: each side written as its number; a range with either side 0 is cleared
// on both sides; both sides padded to the fixed form "0000.000".
void normalise_search_ranges(SearchEventRows &rows);
// Ok: normalised, each side above 0 checked as a frequency, stored with the tag cut to the width.
void store_search_events(SearchEventRows rows, core::SearchRangeTable &table, int tag_length);

} // namespace scanner::tables
