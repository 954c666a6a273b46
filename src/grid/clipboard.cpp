#include "grid/clipboard.h"

#include "core/dialogs.h"
#include "core/grid_look.h"
#include "core/text_filters.h"
#include "core/text_parts.h"
#include "grid/cell_rules.h"
#include "grid/grid_access.h"
#include "grid/grid_growth.h"
#include "grid/record_room.h"
#include "model/field_rules.h"
#include "model/field_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace grid {

namespace {

const QChar cr = QLatin1Char('\r');
const QChar tab = QLatin1Char('\t');

QString clipboard_text()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

// The fixed title row and number column take no cursor: a cursor or far corner left on them
// (a grid just filled keeps its cursor on the title row) stands on the nearest data cell, the one
// the view shows as current, so no clipboard command reads or writes a title or a row number.
void keep_selection_on_data(TextGrid &grid)
{
    grid.select(std::max(grid.row(), 1), std::max(grid.col(), 1), std::max(grid.row_sel(), 1),
        std::max(grid.col_sel(), 1));
}

bool protected_column(const TextGrid &grid, int col)
{
    const QString title = grid.title(col);
    return title == QLatin1String("index") || title == QLatin1String("tindex");
}

// One line of several values goes into every selected row from the selection's left column on.
void paste_values_into_rows(TextGrid &grid, const QString &line)
{
    const int top = std::max(grid.sel_top(), 1);
    const int bottom = grid.sel_bottom();
    int c = grid.sel_left();
    // Values past the last column are never split out: a line of millions of tabs costs nothing.
    core::TextParts values(line, tab);
    for (QStringView value; values.next(value);) {
        if (c >= grid.cols())
            break;
        const QString text = value.toString();
        for (int r = top; r <= bottom; ++r)
            grid.set_text(r, c, text);
        ++c;
    }
}

// One pasted value held to the characters of column `c` (column_text after the paste filter),
// added to `changed` when written otherwise than given.
QString held_to_column(const TextGrid &grid, QStringView value, int top, int bottom, bool one_line,
    int r, int c, model::ChangedTexts &changed)
{
    const QString given = value.toString();
    ColumnText held = column_text(grid.title(c), core::filter_pasted_text(given));
    if (held.text != given) {
        // Past the texts the message lists, a text is only counted: no place, no words.
        QString place;
        QString takes;
        if (!changed.listing_full()) {
            place = one_line && bottom > top
                ? QStringLiteral("Rows %1 to %2, %3").arg(top).arg(bottom).arg(grid.title(c))
                : cell_place(grid, r, c);
            takes = model::rule_takes_text(model::column_rule(grid.title(c)));
        }
        changed.add({place, given, held.text, true, takes});
    }
    return std::move(held.text);
}

// The pasted lines (CR-separated, their values TAB-separated) held to the characters of the
// columns they go into (column_text after the paste filter), from column `col`; a value past the
// last column is left out, unsplit. The lines go into rows from `top`; a single line may go into
// every row from `top` to `bottom`. Each value written otherwise than given is added to `changed`.
QString held_to_columns(const TextGrid &grid, const QString &lines, int top, int bottom, int col,
    model::ChangedTexts &changed)
{
    if (lines.isEmpty())
        return lines;
    // The text is copied only from the first value written otherwise or left out, and then in
    // stretches: a paste the columns take as it stands comes back shared.
    const QChar *const base = lines.constData();
    QString out;
    qsizetype copied = 0; // lines up to here are in `out`, as written
    const auto write = [&](qsizetype from, qsizetype to, const QString &text) {
        if (out.isNull())
            out.reserve(lines.size());
        out += QStringView(lines).sliced(copied, from - copied);
        out += text;
        copied = to;
    };
    int r = top;
    const bool one_line = !lines.contains(cr);
    core::TextParts pasted_lines(lines, cr);
    for (QStringView line; pasted_lines.next(line);) {
        int c = col;
        core::TextParts values(line, tab);
        for (QStringView value; values.next(value);) {
            const qsizetype at = value.data() - base;
            if (c >= grid.cols()) {
                // The rest of the line goes, from the TAB before this value.
                write(at - 1, line.data() + line.size() - base, QString());
                break;
            }
            // An empty value stays empty in every column: no filter adds a character.
            if (!value.isEmpty()) {
                const QString held =
                    held_to_column(grid, value, top, bottom, one_line, r, c, changed);
                if (held != value)
                    write(at, at + value.size(), held);
            }
            ++c;
        }
        ++r;
    }
    if (out.isNull())
        return lines;
    out += QStringView(lines).sliced(copied);
    return out;
}

// The first `count` lines of CR-separated text.
QString first_lines(const QString &text, int count)
{
    qsizetype end = -1;
    for (int i = 0; i < count; ++i) {
        end = text.indexOf(cr, end + 1);
        if (end < 0)
            return text;
    }
    return text.left(end);
}

} // namespace

QString clipboard_lines(const QString &text)
{
    // One pass: CR LF and LF become CR.
    QString lines(text.size(), Qt::Uninitialized);
    QChar *out = lines.data();
    const QChar *const end = text.constEnd();
    for (const QChar *c = text.constBegin(); c != end; ++c) {
        if (*c == cr && c + 1 != end && c[1] == QLatin1Char('\n'))
            continue;
        *out++ = *c == QLatin1Char('\n') ? cr : *c;
    }
    lines.truncate(out - lines.constData());
    if (lines.endsWith(cr))
        lines.chop(1);
    return lines;
}

int count_clipboard_rows(GridContext &ctx, const QString &text)
{
    // The line breaks of clipboard_lines, counted without building it.
    qsizetype breaks = 0;
    const QChar *const end = text.constEnd();
    const QChar *last = nullptr;
    for (const QChar *c = text.constBegin(); c != end; ++c) {
        if (*c == cr && c + 1 != end && c[1] == QLatin1Char('\n'))
            continue;
        if (*c == cr || *c == QLatin1Char('\n')) {
            ++breaks;
            last = c;
        }
    }
    if (breaks > 0 && last == end - 1)
        --breaks;
    ctx.clipboard_rows = int(std::min<qsizetype>(breaks, std::numeric_limits<int>::max()));
    return ctx.clipboard_rows;
}

int count_clipboard_columns(GridContext &ctx, const QString &text)
{
    // Counted in one pass: a clipboard of millions of short lines is never split into a list.
    int most = 0;
    int tabs = 0;
    for (const QChar c : text) {
        if (c == tab) {
            most = std::max(most, ++tabs);
        } else if (c == cr || c == QLatin1Char('\n')) {
            tabs = 0;
        }
    }
    ctx.clipboard_columns = most;
    return ctx.clipboard_columns;
}

void copy_selection(GridContext &ctx, TextGrid *grid)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return;
    }
    keep_selection_on_data(*grid);
    QString text = grid->clip();
    if (text.isEmpty())
        return;
    text.replace(cr, QStringLiteral("\r\n"));
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
}

void cut_selection(GridContext &ctx, TextGrid *grid, const ChangeMark &mark)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return;
    }
    copy_selection(ctx, grid);
    const ChangeWatch watch(grid, mark);
    if (grid->rows() > 1 && grid->cols() > 1)
        grid->fill_selection(QString());
}

namespace {

void paste_into(GridContext &ctx, TextGrid *grid, const ChangeMark &mark, const QString &text,
    model::ChangedTexts &changed)
{
    changed = {};
    if (mark)
        mark();
    if (grid->cols() < 2)
        return;
    // A grid of only its title row gets a data row to take the text.
    if (!text.isEmpty())
        grow_grid(*grid, 2);
    keep_selection_on_data(*grid);
    // The paste starts at the selection's top left cell, whichever corner it was drawn from, so
    // that a selection drawn upwards or leftwards takes the text into the same cells as one drawn
    // the other way. One line keeps the cursor where it was.
    const int cursor_row = grid->row();
    const int cursor_col = grid->col();
    const int row = grid->sel_top();
    const int col = grid->sel_left();
    const int lines = count_clipboard_rows(ctx, text);
    const int values = count_clipboard_columns(ctx, text);
    QString pasted = clipboard_lines(text);

    const int last_col = std::min(col + values, grid->cols() - 1);
    const int last_row = most_grid_rows(*grid) - 1;
    grid->set_redraw(false);
    if (lines == 0) {
        // One value fills the selected rows of the selection's left column; one line of several
        // values goes into every selected row.
        const int top = row;
        const int bottom = grid->sel_bottom();
        const bool given = !pasted.isEmpty();
        pasted = held_to_columns(*grid, pasted, top, bottom, col, changed);
        // A value its column holds as "" is written so, as the message about it says.
        if (given) {
            if (values == 0) {
                grid->select(top, col, bottom, col);
                grid->fill_selection(pasted);
                grid->set_tag(pasted);
            } else {
                paste_values_into_rows(*grid, pasted);
            }
        }
        grid->set_cursor(cursor_row, cursor_col);
    } else {
        // The grid grows up to the rows its kind can hold; the lines below that are left out.
        const int breaks = std::min(lines, last_row - row);
        const int left_out = lines - breaks;
        if (left_out > 0)
            pasted = first_lines(pasted, breaks + 1);
        pasted = held_to_columns(*grid, pasted, row, row, col, changed);
        grow_grid(*grid, row + lines + 1,
            left_out == 1 ? QStringLiteral("the last line of the clipboard was not pasted.")
                          : QStringLiteral("the last %1 lines of the clipboard were not pasted.")
                                .arg(left_out));
        grid->select(row, col, row + breaks, last_col);
        if (!pasted.isEmpty()) {
            grid->set_clip(pasted);
            grid->set_tag(pasted);
        }
    }
    core::apply_grid_colors(grid, true, false);
}

} // namespace

void paste_selection(GridContext &ctx, TextGrid *grid, const ChangeMark &mark)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return;
    }
    const QString text = clipboard_text();
    // The rows a paste writes: its lines from the cursor row, or one line over the selected rows.
    const int most_rows = std::max(
        count_clipboard_rows(ctx, text) + 1, grid->sel_bottom() - std::max(grid->sel_top(), 1) + 1);
    model::ChangedTexts changed;
    const bool pasted = change_within_room(
        ctx.record_room, *grid, mark, QStringLiteral("pasted"),
        [&ctx, &text, &changed](TextGrid &target, const ChangeMark &target_mark) {
            paste_into(ctx, &target, target_mark, text, changed);
        },
        most_rows);
    if (pasted && changed.count > 0)
        core::dialogs().message(model::changed_texts_message(changed));
}

void delete_selection(GridContext &ctx, TextGrid *grid, const ChangeMark &mark)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return;
    }
    if (!ctx.current_grid)
        return;
    const ChangeWatch watch(grid, mark);
    const int top = std::max(grid->sel_top(), 1);
    const int bottom = grid->sel_bottom();
    auto empty_column = [&](int c) {
        for (int r = top; r <= bottom; ++r)
            grid->set_text(r, c, QString());
    };
    if (grid->col_sel() == grid->col()) {
        if (grid->col() != 0 && !protected_column(*grid, grid->col()))
            empty_column(grid->col());
        return;
    }
    if (grid->col() == 0)
        return;
    for (int c = std::max(grid->sel_left(), 1); c <= grid->sel_right(); ++c) {
        if (!grid->col_hidden(c) && !protected_column(*grid, c))
            empty_column(c);
    }
}

void select_all_cells(GridContext &ctx, TextGrid *grid)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return;
    }
    grid->select(1, 1, grid->rows() - 1, grid->cols() - 1);
}

void select_whole_rows(TextGrid *grid)
{
    if (!grid)
        return;
    grid->select(grid->row(), 1, grid->row_sel(), grid->cols() - 1);
}

namespace {

// The titles of columns 1.. of the grid.
QStringList data_titles(const TextGrid &grid)
{
    QStringList titles;
    for (int c = 1; c < grid.cols(); ++c)
        titles << grid.title(c);
    return titles;
}

// The selected rows (whole, after select_whole_rows) as the grid holds them; with `cut`, the line
// each row takes along (GridContext::carried_line). The clipboard text is added once the rows are
// on it.
GridContext::LineClip selected_lines(const GridContext &ctx, TextGrid &grid, bool cut)
{
    keep_selection_on_data(grid);
    GridContext::LineClip clip;
    clip.titles = data_titles(grid);
    for (int r = grid.sel_top(); r <= grid.sel_bottom(); ++r) {
        clip.rows.push_back(grid.row_texts(r).mid(1));
        if (cut)
            clip.records.push_back(
                ctx.carried_line ? ctx.carried_line(grid, r) : std::optional<QString>());
    }
    return clip;
}

// Keeps the rows just put on the clipboard; rows without a text put nothing there, and nothing is
// kept.
void keep_lines(GridContext &ctx, GridContext::LineClip clip)
{
    const bool any_text = std::any_of(clip.rows.begin(), clip.rows.end(),
        [](const QStringList &row) { return !row.join(QString()).isEmpty(); });
    clip.text = clipboard_text();
    ctx.line_clip = any_text ? std::move(clip) : GridContext::LineClip {};
}

// Where each column of `grid` takes a kept row's value from: the index among `titles` of the
// column of its own title, or -1 where the rows came from a grid without one. A value goes only
// into the column of its title: a talkgroup never becomes a frequency, a name never an LCN.
std::vector<int> kept_columns(const QStringList &titles, const TextGrid &grid)
{
    std::vector<int> from(size_t(grid.cols()), -1);
    for (int c = 1; c < grid.cols(); ++c)
        from[size_t(c)] = int(titles.indexOf(grid.title(c)));
    return from;
}

// The values kept rows brought for columns the grid they were pasted into has none of.
struct ValuesLeftOut
{
    QStringList listed; // the first model::ChangedTexts::listed_limit, each as a message line
    qsizetype count = 0;

    void add(int row, const QString &title, const QString &value)
    {
        if (listed.size() < model::ChangedTexts::listed_limit)
            listed
                << QStringLiteral("Row %1: %2 %3.").arg(row).arg(title, model::quoted_text(value));
        ++count;
    }
    QString message() const
    {
        QStringList lines {QStringLiteral("These values were not pasted: the grid has no column "
                                          "of their title, and a value goes only into the column "
                                          "of its own title.")};
        lines << listed;
        if (count > listed.size())
            lines << QStringLiteral("and %1 more.").arg(count - listed.size());
        return lines.join(QLatin1Char('\n'));
    }
};

// Puts the kept rows back from the cursor row on, the grid growing to hold them. Into a grid of
// the columns they came from they go as they stood, and the rows of a cut bring the lines of their
// records; into a grid of other columns each value goes into the column of its title, held to it
// as a pasted one is, a column of no title of theirs is left empty, a value of a title the grid
// lacks is named and left out, and the rows are new rows there. One message tells of both.
void paste_kept_lines(GridContext &ctx, TextGrid &grid, const ChangeMark &mark)
{
    GridContext::LineClip &clip = ctx.line_clip;
    const int count = int(clip.rows.size());
    const bool same_columns = clip.titles == data_titles(grid);
    const std::vector<int> from = kept_columns(clip.titles, grid);
    std::vector<bool> taken(size_t(clip.titles.size()), same_columns);
    for (const int k : from) {
        if (k >= 0)
            taken[size_t(k)] = true;
    }
    const int top = std::max(grid.sel_top(), 1);
    model::ChangedTexts changed;
    ValuesLeftOut left_out;
    const bool pasted = change_within_room(
        ctx.record_room, grid, mark, QStringLiteral("pasted"),
        [&](TextGrid &target, const ChangeMark &target_mark) {
            changed = {};
            left_out = {};
            if (target_mark)
                target_mark();
            target.set_redraw(false);
            const int lines_left_out = std::max(top + count - most_grid_rows(target), 0);
            grow_grid(target, top + count,
                lines_left_out == 1
                    ? QStringLiteral("the last line of the clipboard was not pasted.")
                    : QStringLiteral("the last %1 lines of the clipboard were not pasted.")
                          .arg(lines_left_out));
            for (int k = 0; k < count && top + k < target.rows(); ++k) {
                const int r = top + k;
                const QStringList &texts = clip.rows[size_t(k)];
                for (int c = 1; c < target.cols(); ++c) {
                    const QString value = same_columns ? texts.value(c - 1)
                        : from[size_t(c)] >= 0         ? texts.value(from[size_t(c)])
                                                       : QString();
                    target.set_text(r, c,
                        same_columns || value.isEmpty()
                            ? value
                            : held_to_column(target, value, r, r, false, r, c, changed));
                }
                for (qsizetype t = 0; t < clip.titles.size(); ++t) {
                    if (!taken[size_t(t)] && !texts.value(t).isEmpty())
                        left_out.add(r, clip.titles[t], texts[t]);
                }
                const std::optional<QString> *line = same_columns && size_t(k) < clip.records.size()
                    ? &clip.records[size_t(k)]
                    : nullptr;
                target.set_row_record(r, line && *line ? target.carried_record(**line) : 0);
            }
            target.select(top, 1, std::min(top + count, target.rows()) - 1, target.cols() - 1);
            core::apply_grid_colors(&target, true, false);
        },
        count);
    if (!pasted)
        return;
    // A cut row's record goes with the one row pasted first; a copy of it is a new row.
    clip.records.clear();
    QStringList told;
    if (left_out.count > 0)
        told << left_out.message();
    if (changed.count > 0)
        told << model::changed_texts_message(changed);
    if (!told.isEmpty())
        core::dialogs().message(told.join(QStringLiteral("\n\n")));
}

} // namespace

void copy_line(GridContext &ctx, TextGrid *grid)
{
    select_whole_rows(grid);
    if (!grid) {
        copy_selection(ctx, grid);
        return;
    }
    GridContext::LineClip clip = selected_lines(ctx, *grid, false);
    copy_selection(ctx, grid);
    keep_lines(ctx, std::move(clip));
}

void cut_line(GridContext &ctx, TextGrid *grid, const ChangeMark &mark)
{
    select_whole_rows(grid);
    if (!grid) {
        cut_selection(ctx, grid, mark);
        return;
    }
    GridContext::LineClip clip = selected_lines(ctx, *grid, true);
    cut_selection(ctx, grid, mark);
    keep_lines(ctx, std::move(clip));
    // The rows cut hold no record any more: their records went with them to the clipboard.
    for (int r = grid->sel_top(); r <= grid->sel_bottom(); ++r)
        grid->set_row_record(r, 0);
}

void paste_line(GridContext &ctx, TextGrid *grid, const ChangeMark &mark)
{
    select_whole_rows(grid);
    const GridContext::LineClip &clip = ctx.line_clip;
    if (grid && !clip.rows.empty() && clipboard_text() == clip.text) {
        paste_kept_lines(ctx, *grid, mark);
        return;
    }
    paste_selection(ctx, grid, mark);
}

} // namespace grid
