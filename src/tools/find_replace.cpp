/*
 * Carries find and replace into the grids of the group pages. The caller's PagesOnShow and scope
 * decide which grids are taken; a grid that does not hold the loaded system comes back null and is
 * passed over. Each grid is repainted and then searched or changed, and the counts of the grids
 * are added into one outcome, which the text functions turn into status lines and a message. A
 * replace writes first and judges afterwards: the column's old texts are kept aside, the raw
 * replace runs, and each changed cell then gets either the rule's form of the new text or its old
 * text back.
 */
#include "tools/find_replace.h"

#include "core/frequency.h"
#include "core/grid_columns.h"
#include "core/grid_look.h"
#include "core/number_kinds.h"
#include "core/text_filters.h"
#include "grid/cell_rules.h"
#include "grid/grid_access.h"
#include "grid/grid_find.h"
#include "model/field_text.h"
#include "tools/find_grids.h"

#include <limits>

namespace tools {

namespace {

// True when the frequency rule kept the frequency the replaced text names: no letters dropped,
// not raised to the lowest frequency, not moved out of a band gap or onto a raster.
bool same_frequency(const QString &replaced, const QString &kept)
{
    // The limits run from 1 to the largest qint64, so that the range does not decide here and only
    // the two numbers are compared. Whether the scanner takes the frequency is asked apart from
    // this, by the caller.
    constexpr qint64 any = std::numeric_limits<qint64>::max();
    const core::NumberReading<qint64> typed = core::read_frequency(replaced, 1, any);
    const core::NumberReading<qint64> stored = core::read_frequency(kept, 1, any);
    // A text that cannot be read as a frequency never counts as the same, not even beside an equal
    // text.
    return typed && stored && *typed == *stored;
}

// The text a column keeps for a value; "" when the rule leaves nothing of it.
QString rule_result(const QString &title, const QString &value)
{
    // The titles are compared without regard to case, here and for the other two rules.
    if (title.compare(QLatin1String("Frequency"), Qt::CaseInsensitive) == 0) {
        QString text = value;
        return core::check_frequency(text);
    }
    if (title.compare(core::alpha_tag_header, Qt::CaseInsensitive) == 0)
        return grid::alpha_tag_cell_text(value);
    if (title.compare(QLatin1String("Talkgroup"), Qt::CaseInsensitive) == 0)
        return core::filter_talkgroup_text(value);
    // A column without a rule keeps the value as it is, so only the test of its characters can
    // refuse a replace there.
    return value;
}

void repaint(core::TextGrid *grid)
{
    core::apply_grid_colors(grid, false, false);
}

// The channel grids of every page that hold values, with their page, for "All Banks" and the
// closing repaint.
template<typename Work>
void each_filled_channel_grid(core::GroupPages &pages, const PagesOnShow &show, Work work)
{
    // The last page is included: a group_count of 20 asks for the 21 pages 0 to 20.
    for (int i = 0; i <= show.group_count; ++i) {
        core::TextGrid *grid = loaded_grid(pages, i, false);
        if (grid && !grid::grid_is_empty(grid))
            work(grid, i);
    }
}

} // namespace

QStringList column_choices(const PagesOnShow &show)
{
    // The channel grid decides when both indexes are set, so the list never offers Frequency and
    // Talkgroup together.
    if (show.freq_grid_index >= 0)
        return {QStringLiteral("Frequency"), core::alpha_tag_header};
    if (show.tg_grid_index >= 0)
        return {QStringLiteral("Talkgroup"), core::alpha_tag_header};
    return {};
}

FindOutcome find_in_pages(core::GroupPages &pages, grid::GridContext &ctx, const PagesOnShow &show,
    FindScope scope, const QString &title, const QString &text)
{
    FindOutcome outcome;
    // These two decide whether a page must be turned. With page 2 on show and matches on pages 4
    // and 7 only, first_marked_page stays 4 and becomes page_to_show; one match on page 2 as well
    // leaves page_to_show at -1.
    bool shown_marked = false;
    int first_marked_page = -1;
    const auto find = [&](core::TextGrid *grid, int page, bool on_show) {
        if (!grid)
            return;
        // The repaint comes before the marking, so that the marks of this search are the last
        // thing put on the grid.
        repaint(grid);
        const int marked = grid::find_text_in_column(ctx, grid, title, text);
        outcome.marked += marked;
        if (marked > 0 && on_show)
            shown_marked = true;
        if (marked > 0 && first_marked_page < 0)
            first_marked_page = page;
    };
    if (scope == FindScope::CurrentBank && show.freq_grid_index >= 0)
        find(loaded_grid(pages, show.freq_grid_index, false), show.freq_grid_index, true);
    if (scope == FindScope::AllBanks) {
        each_filled_channel_grid(pages, show, [&](core::TextGrid *grid, int page) {
            // With no channel grid on show the index is -1, which equals no page, so a match here
            // then leads to turning the page.
            find(grid, page, page == show.freq_grid_index);
        });
    }
    // The talkgroup grid on show is searched in both scopes; the loop over all banks takes channel
    // grids only.
    if (show.tg_grid_index >= 0)
        find(loaded_grid(pages, show.tg_grid_index, true), show.tg_grid_index, true);
    // A match on another page is no use unseen.
    if (!shown_marked && first_marked_page >= 0)
        outcome.page_to_show = first_marked_page;
    return outcome;
}

QString find_outcome_text(const FindOutcome &outcome)
{
    if (outcome.marked == 0)
        return QStringLiteral("No match.");
    return QStringLiteral("%1 %2 marked.")
        .arg(outcome.marked)
        .arg(QLatin1String(outcome.marked == 1 ? "cell" : "cells"));
}

ReplaceOutcome replace_in_pages(core::GroupPages &pages, grid::GridContext &ctx,
    const PagesOnShow &show, FindScope scope, const QString &title, const QString &find,
    const QString &replacement, const grid::ChangeMark &mark)
{
    ReplaceOutcome outcome;
    const auto replace = [&](core::TextGrid *grid, int page) {
        if (!grid)
            return;
        repaint(grid);
        const ReplaceOutcome in_grid =
            replace_checked_in_column(ctx, grid, title, find, replacement, mark);
        outcome.replaced += in_grid.replaced;
        // The cell is taken by value because its page is filled in here: the replace in one grid
        // does not know which page the grid belongs to.
        for (RefusedCell cell : in_grid.refused) {
            cell.page = page;
            outcome.refused << cell;
        }
    };
    if (scope == FindScope::AllBanks) {
        each_filled_channel_grid(pages, show, replace);
        // The return keeps the channel grid on show from being handled a second time below.
        return outcome;
    }
    if (show.freq_grid_index >= 0)
        replace(loaded_grid(pages, show.freq_grid_index, false), show.freq_grid_index);
    if (show.tg_grid_index >= 0)
        replace(loaded_grid(pages, show.tg_grid_index, true), show.tg_grid_index);
    return outcome;
}

QString replace_outcome_text(const ReplaceOutcome &outcome)
{
    // Refused cells are matches too: with none replaced and 3 refused the line reads "0 cells
    // replaced." and not "No match."
    if (outcome.replaced == 0 && outcome.refused.isEmpty())
        return QStringLiteral("No match.");
    return QStringLiteral("%1 %2 replaced.")
        .arg(outcome.replaced)
        .arg(QLatin1String(outcome.replaced == 1 ? "cell" : "cells"));
}

QString refused_cells_message(const QList<RefusedCell> &refused, const QString &title)
{
    QStringList lines {QStringLiteral("%1 cell(s) would not hold a valid %2 after the replace and "
                                      "keep their text:")
                           .arg(refused.size())
                           .arg(title)};
    // The message names at most 20 cells: 23 refused ones give 20 lines and "and 3 more."
    constexpr int listed = 20;
    for (int i = 0; i < refused.size() && i < listed; ++i) {
        const RefusedCell &cell = refused[i];
        // Pages count from 0 and banks from 1, hence the added 1; the row is the grid's own, whose
        // first record is row 1. The cell's text is put in last, so that a "%1" within it is not
        // filled by a later arg().
        lines << QStringLiteral("bank %1, row %2: \"%3\"")
                     .arg(cell.page + 1)
                     .arg(cell.row)
                     .arg(cell.text.left(40));
    }
    if (refused.size() > listed)
        lines << QStringLiteral("and %1 more.").arg(refused.size() - listed);
    return lines.join(QLatin1Char('\n'));
}

void repaint_pages(core::GroupPages &pages, const PagesOnShow &show)
{
    each_filled_channel_grid(pages, show, [](core::TextGrid *grid, int) { repaint(grid); });
    // The loop above passes over empty grids, so the one on show is painted here whether it holds
    // values or not.
    if (show.freq_grid_index >= 0)
        repaint(loaded_grid(pages, show.freq_grid_index, false));
    if (show.trunking_available && show.tg_grid_index >= 0)
        repaint(loaded_grid(pages, show.tg_grid_index, true));
}

ReplaceOutcome replace_checked_in_column(grid::GridContext &ctx, core::TextGrid *grid,
    const QString &title, const QString &find, const QString &replacement,
    const grid::ChangeMark &mark)
{
    if (!grid || title.isEmpty()) {
        grid::replace_text_in_column(ctx, grid, title, find, replacement, {});
        return {};
    }
    const int col = grid->column_of(title);
    if (col < 0)
        return {};
    // The old texts are the only way back for a refused cell. They start at grid row 1, so row r
    // is found at r - 1 below, which holds only while the replace adds or removes no rows.
    QStringList before;
    for (int r = 1; r < grid->rows(); ++r)
        before.append(grid->text(r, col));
    // Opened before the first write and held to the end of the function, so that the raw replace,
    // the texts put back and the rule's results all fall within it.
    const grid::ChangeWatch watch(grid, mark);
    grid->set_redraw(false);
    grid::replace_text_in_column(ctx, grid, title, find, replacement, {});
    // Set again so that redrawing is off during the checks, whatever state the call above left it
    // in.
    grid->set_redraw(false);
    ReplaceOutcome outcome;
    const bool frequency =
        grid->title(col).compare(QLatin1String("Frequency"), Qt::CaseInsensitive) == 0;
    for (int r = 1; r < grid->rows(); ++r) {
        const QString &old = before.at(r - 1);
        const QString changed = grid->text(r, col);
        if (changed == old) {
            // Replaced by itself: a match all the same.
            if (!find.isEmpty() && old.contains(find))
                ++outcome.replaced;
            continue;
        }
        const QString kept = rule_result(grid->title(col), changed);
        // Emptying a cell is a valid result: a replace that takes away the whole text is kept,
        // while a text of which the rule leaves nothing is refused.
        const bool blank = core::trim_blanks(changed).isEmpty();
        // A character the column does not take (a comma above all) is never dropped unseen. A
        // frequency is judged by its characters alone here: the rule's own form ("146.52" written
        // "146.5200") is the same frequency, asked below.
        const bool characters = frequency ? !model::is_field_text(changed)
                                          : grid::column_text(grid->title(col), changed).changed;
        // A frequency the rule had to change is no frequency the user asked for, and one the
        // scanner does not take would only be refused by the upload.
        if (characters || (kept.isEmpty() && !blank)
            || (frequency && !blank
                && (!same_frequency(changed, kept) || !core::read_frequency(kept)))) {
            // The refused text is recorded, not the old one, so that the message can show what the
            // replace would have made.
            outcome.refused << RefusedCell {-1, r, changed};
            grid->set_text(r, col, old);
        } else {
            // The rule's form is written and not the raw result, so the cell reads as the rule
            // would have it.
            grid->set_text(r, col, kept);
            ++outcome.replaced;
        }
    }
    grid->set_redraw(true);
    return outcome;
}

} // namespace tools
