#include "tools/find_replace.h"

#include "core/frequency.h"
#include "core/grid_columns.h"
#include "core/grid_look.h"
#include "core/text_filters.h"
#include "grid/cell_rules.h"
#include "grid/grid_access.h"
#include "grid/grid_find.h"
#include "tools/find_grids.h"

namespace tools {

namespace {

// The text a column keeps for a value; "" when the rule leaves nothing of it.
QString rule_result(const QString &title, const QString &value)
{
    if (title.compare(QLatin1String("Frequency"), Qt::CaseInsensitive) == 0) {
        QString text = value;
        return core::check_frequency(text);
    }
    if (title.compare(core::alpha_tag_header, Qt::CaseInsensitive) == 0)
        return grid::alpha_tag_cell_text(value);
    if (title.compare(QLatin1String("Talkgroup"), Qt::CaseInsensitive) == 0)
        return core::filter_talkgroup_text(value);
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
    for (int i = 0; i <= show.group_count; ++i) {
        core::TextGrid *grid = loaded_grid(pages, i, false);
        if (grid && !grid::grid_is_empty(grid))
            work(grid, i);
    }
}

} // namespace

QStringList column_choices(const PagesOnShow &show)
{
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
    bool shown_marked = false;
    int first_marked_page = -1;
    const auto find = [&](core::TextGrid *grid, int page, bool on_show) {
        if (!grid)
            return;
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
            find(grid, page, page == show.freq_grid_index);
        });
    }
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

int replace_in_pages(core::GroupPages &pages, grid::GridContext &ctx, const PagesOnShow &show,
    FindScope scope, const QString &title, const QString &find, const QString &replacement,
    const grid::ChangeMark &mark)
{
    int refused = 0;
    const auto replace = [&](core::TextGrid *grid) {
        if (!grid)
            return;
        repaint(grid);
        refused += replace_checked_in_column(ctx, grid, title, find, replacement, mark);
    };
    if (scope == FindScope::AllBanks) {
        each_filled_channel_grid(pages, show, [&](core::TextGrid *grid, int) { replace(grid); });
        return refused;
    }
    if (show.freq_grid_index >= 0)
        replace(loaded_grid(pages, show.freq_grid_index, false));
    if (show.tg_grid_index >= 0)
        replace(loaded_grid(pages, show.tg_grid_index, true));
    return refused;
}

void repaint_pages(core::GroupPages &pages, const PagesOnShow &show)
{
    each_filled_channel_grid(pages, show, [](core::TextGrid *grid, int) { repaint(grid); });
    if (show.freq_grid_index >= 0)
        repaint(loaded_grid(pages, show.freq_grid_index, false));
    if (show.trunking_available && show.tg_grid_index >= 0)
        repaint(loaded_grid(pages, show.tg_grid_index, true));
}

int replace_checked_in_column(grid::GridContext &ctx, core::TextGrid *grid, const QString &title,
    const QString &find, const QString &replacement, const grid::ChangeMark &mark)
{
    if (!grid || title.isEmpty()) {
        grid::replace_text_in_column(ctx, grid, title, find, replacement, {});
        return 0;
    }
    const int col = grid->column_of(title);
    if (col < 0)
        return 0;
    QStringList before;
    for (int r = 1; r < grid->rows(); ++r)
        before.append(grid->text(r, col));
    const grid::ChangeWatch watch(grid, mark);
    grid->set_redraw(false);
    grid::replace_text_in_column(ctx, grid, title, find, replacement, {});
    grid->set_redraw(false);
    int refused = 0;
    for (int r = 1; r < grid->rows(); ++r) {
        const QString &old = before.at(r - 1);
        const QString changed = grid->text(r, col);
        if (changed == old)
            continue;
        const QString kept = rule_result(grid->title(col), changed);
        if (kept.isEmpty() && !core::trim_blanks(changed).isEmpty()) {
            ++refused;
            grid->set_text(r, col, old);
        } else {
            grid->set_text(r, col, kept);
        }
    }
    grid->set_redraw(true);
    return refused;
}

} // namespace tools
