// Find and replace in one column of the group pages: the page on show ("Current Bank") or the
// channel grids of every page ("All Banks"). Find marks the matching cells after a repaint; Replace
// keeps each changed cell only when its column's value rule accepts the result.
#pragma once

#include "core/group_pages.h"
#include "grid/grid_changes.h"
#include "grid/grid_context.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tools {

enum class FindScope { CurrentBank, AllBanks };

// Which grids are on show (`freq_grid_index`, `tg_grid_index`: -1 for none) and the page range.
struct PagesOnShow
{
    int freq_grid_index = -1;
    int tg_grid_index = -1;
    int group_count = 20; // pages 0..group_count, those that exist
    bool trunking_available = true;
};

// init_combo: "Frequency" or "Talkgroup" by the page on show, and the alpha-tag column; none when
// no grid is on show.
QStringList column_choices(const PagesOnShow &show);

// What a find marked: the number of cells, and the page to turn to so that a match shows (the
// first page with one when the grids on show hold none; -1 when no page needs turning).
struct FindOutcome
{
    int marked = 0;
    int page_to_show = -1;
};
FindOutcome find_in_pages(core::GroupPages &pages, grid::GridContext &ctx, const PagesOnShow &show,
    FindScope scope, const QString &title, const QString &text);
// "No match." or how many cells a find marked, for the status line.
QString find_outcome_text(const FindOutcome &outcome);
// A cell that keeps its text because its column's rule refused what the replace made of it.
struct RefusedCell
{
    int page = -1; // the group page (bank) from 0
    int row = 0;
    QString text; // what the replace would have written
};
// What a replace did: the cells it changed, and those whose result the column's rule refused
// (they keep their text).
struct ReplaceOutcome
{
    int replaced = 0;
    QList<RefusedCell> refused;
};
ReplaceOutcome replace_in_pages(core::GroupPages &pages, grid::GridContext &ctx,
    const PagesOnShow &show, FindScope scope, const QString &title, const QString &find,
    const QString &replacement, const grid::ChangeMark &mark);
// "No match." or how many cells a replace changed, for the status line.
QString replace_outcome_text(const ReplaceOutcome &outcome);
// The message that counts and names them, in the column named by `title`.
QString refused_cells_message(const QList<RefusedCell> &refused, const QString &title);
// The repaint when the dialog closes: every channel grid that holds values and the grids on show.
void repaint_pages(core::GroupPages &pages, const PagesOnShow &show);

// replace_in_column with the value rules: "Frequency" check_frequency, the alpha tag its filter
// and width, "Talkgroup" its characters. A result holding a character its column does not take
// (grid::column_text: a comma above all) keeps the old text, as does a result the rule leaves
// nothing of, a frequency the rule had to change (letters dropped, raised to 25 MHz, moved out of
// a band gap or onto a raster) and one the scanner does not take (core::read_frequency, as the
// upload reads it). The cells changed, and those refused with their page left -1.
ReplaceOutcome replace_checked_in_column(grid::GridContext &ctx, core::TextGrid *grid,
    const QString &title, const QString &find, const QString &replacement,
    const grid::ChangeMark &mark);

} // namespace tools
