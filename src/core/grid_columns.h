// The column sets of the grids. Code everywhere finds a column by its title in row 0, so these
// titles are the field names of the program: the editing grids of channels, talkgroups and site
// frequencies, and the hidden exchange grids through which rows travel to and from system files.
#pragma once

#include "core/grid_look.h"
#include "core/model_constants.h"
#include "core/settings.h"
#include "core/text_grid.h"

#include <QString>
#include <QStringList>
#include <array>

namespace core {

// A title set: entry 0 stays empty, the titles stand in 1..n without gaps, the rest is empty.
// A grid built from a set has n + 1 columns, column i showing title i.
inline constexpr int column_set_size = 31;
using ColumnSet = std::array<QString, column_set_size>;

extern const ColumnSet channel_grid_columns; // 17 titles
extern const ColumnSet talkgroup_grid_columns; // 13 titles
extern const ColumnSet site_frequency_grid_columns; // 8 titles

// Titles by which the name, tone and lockout columns are found.
inline const QString alpha_tag_header = QStringLiteral("Alpha Tag");
inline const QString tone_header = QStringLiteral("PL/DPL");
inline const QString lockout_header = QStringLiteral("LockOut");

// Saved widths of the editing grids: section "colwidth", value name prefix + column number,
// width in twips as decimal text.
inline const QString column_width_section = QStringLiteral("colwidth");
inline const QString channel_width_prefix = QStringLiteral("ccol_width");
inline const QString talkgroup_width_prefix = QStringLiteral("tcol_width");
inline const QString site_frequency_width_prefix = QStringLiteral("fcol_width");
// The saved width of a column in twips: a stored number above 100, otherwise 1200.
int saved_column_width(const QString &prefix, int column);
int saved_column_width(const SettingsReader &store, const QString &prefix, int column);

// Lay out an editing grid from its title set (the set above unless another is given): "#" and
// the titles in row 0, the row labels in column 0, the saved widths (also recorded in slot 0 of
// the width table when one is given), the common colours. A set without titles shows "setup_grid
// error" (or "setup_tgrid error", "setup_fgrid error"); the site-frequency grid is then left
// untouched, the others keep only the fixed column. Channel grid: channels_per_group rows labelled
// from the first channel number (every page alike).
void setup_grid(TextGrid *grid, const ModelConstants &constants, int first_channel_number,
    ColumnWidthTable *widths = nullptr, const ColumnSet &titles = channel_grid_columns);
// Talkgroup grid: talkgroup_rows x talkgroup_lists rows labelled "0-00", "0-01", ...
void setup_talkgroup_grid(TextGrid *grid, const ModelConstants &constants,
    ColumnWidthTable *widths = nullptr, const ColumnSet &titles = talkgroup_grid_columns);
// Site-frequency grid: trunk_frequency_rows rows labelled from the first channel number; it grows
// to at most site_frequency_row_limit rows. The channel and talkgroup grids grow to 9999.
inline constexpr int site_frequency_row_limit = 999;
void setup_site_frequency_grid(TextGrid *grid, const ModelConstants &constants,
    int first_channel_number, ColumnWidthTable *widths = nullptr,
    const ColumnSet &titles = site_frequency_grid_columns);

// The exchange layouts: 31 columns ("freq" .. "channel") or 19 ("tgid" .. "comments"), every
// column from 1 on 500 twips wide, `rows` data rows numbered from 0.
inline constexpr int channel_exchange_cols = 31;
inline constexpr int talkgroup_exchange_cols = 19;
void setup_channel_exchange_grid(int rows, TextGrid *grid);
void setup_talkgroup_exchange_grid(int rows, TextGrid *grid);

} // namespace core
