/*
 * Rewrites many cells of a grid in one call: it copies a value down, counts a series on, builds
 * alpha tags from other columns, and aligns or recases texts. The two fills hand their work to
 * change_within_room as a callback, with the number of rows they may write; the other tools write
 * directly. Every tool holds a ChangeWatch while it writes, so the caller's mark is called only
 * when the data differ at the end. Values made by the series and by the tag builder pass through
 * held_value, which collects its alterations for one closing message.
 */
#include "grid/fill_tools.h"

#include "core/alpha_tag_text.h"
#include "core/dialogs.h"
#include "core/grid_columns.h"
#include "core/latin1.h"
#include "core/number_text.h"
#include "core/text_filters.h"
#include "grid/cell_rules.h"
#include "grid/grid_access.h"
#include "grid/record_room.h"
#include "model/field_rules.h"
#include "model/field_text.h"

namespace grid {

namespace {

// Compares with exact case, unlike column_by_title, so a column titled "Index" would be filled.
bool never_filled_down(const QString &title)
{
    return title == QLatin1String("Object_ID") || title == QLatin1String("tindex")
        || title == QLatin1String("index");
}

bool is_digit(QChar ch)
{
    // Takes ASCII digits only, whereas QChar::isDigit also accepts digits of other scripts.
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

QString trim_trailing_blanks(const QString &text)
{
    int end = int(text.size());
    // Only spaces go, and only from the end; a text of nothing but spaces becomes empty, which
    // fill_series_in tests for.
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString aligned(const QString &text, int mode)
{
    switch (mode) {
    case align_left:
        return core::trim_blanks(text);
    case align_center: {
        // The text is const here, so the centring is given a copy of its own to work on.
        QString copy = text;
        return core::center_in_tag(copy);
    }
    case align_right:
        return core::right_align_in_tag(text);
    default:
        // An unknown mode hands the text back unchanged, so align_text then leaves the data as
        // they were.
        return text;
    }
}

QString proper_case_text(const QString &text)
{
    QString out = text;
    // True while the next letter would begin a word. "o'brien 2nd st" becomes "O'brien 2nd St":
    // the apostrophe and the digit clear the flag, the spaces set it.
    bool word_start = true;
    for (QChar &ch : out) {
        if (ch.isLetter()) {
            ch = word_start ? core::latin1_upper(ch) : core::latin1_lower(ch);
            word_start = false;
        } else {
            word_start = !(ch.isDigit() || ch == QLatin1Char('\''));
        }
    }
    return out;
}

} // namespace

QString alpha_tag_title()
{
    return core::alpha_tag_header;
}

QString alpha_case_text(const QString &text, AlphaCase mode)
{
    switch (mode) {
    case AlphaCase::Upper:
        return core::latin1_upper(text);
    case AlphaCase::Lower:
        return core::latin1_lower(text);
    case AlphaCase::Proper:
        return proper_case_text(text);
    case AlphaCase::Mixed:
        return core::alternate_case(text);
    }
    // Reached only by a value that is no enumerator, such as 3 cast to AlphaCase.
    return text;
}

namespace {

// The most rows a fill of the selection writes.
int selected_rows(const TextGrid &grid)
{
    // Counts the title row out: a selection of rows 0 to 5 gives 5, and one of row 0 alone gives
    // 0. Hidden rows are counted too, so a fill down may write fewer.
    return std::max(grid.sel_bottom() - std::max(grid.sel_top(), 1) + 1, 0);
}

// The fills work on the rectangle the selection covers, whichever corner it was drawn from: a
// selection drawn upwards or leftwards fills the same cells as one drawn the other way.
void fill_down_in(TextGrid *grid, const ChangeMark &mark)
{
    const ChangeWatch watch(grid, mark);
    const int first_row = std::max(grid->sel_top(), 1);
    const int last_row = grid->sel_bottom();
    // Starting at column 1 keeps the row numbers in column 0 out of the fill.
    for (int c = std::max(grid->sel_left(), 1); c <= grid->sel_right(); ++c) {
        if (never_filled_down(grid->title(c)))
            continue;
        // The source row is searched from the top again for each column. If every selected row is
        // hidden, source runs past last_row and nothing is written.
        int source = first_row;
        while (source <= last_row && grid->row_hidden(source))
            ++source;
        if (source > last_row)
            continue;
        const QString value = grid->text(source, c);
        // Visible rows from first_row + 1 on get the value. When the top row is hidden this
        // includes the source row itself, which merely receives its own text again.
        for (int r = first_row + 1; r <= last_row; ++r) {
            if (!grid->row_hidden(r))
                grid->set_text(r, c, value);
        }
    }
}

// A value a tool makes for a cell, held to its column: a tag to the name rule (a number counted
// on past the tag width, an id behind its label), any other value to what its column keeps (a
// number tag counted on past 999); one written otherwise is added to `changed`.
QString held_value(const TextGrid &grid, int row, int col, const QString &text, bool tag,
    model::ChangedTexts &changed)
{
    const QString title = grid.title(col);
    // The column's own title chooses the rule for a value that is no tag, so the caller must pass
    // the column it is about to write.
    QString written = tag ? model::name_text(text) : column_text(title, text).text;
    if (written != text) {
        // Once the listing is full, the place and the rule text are no longer worked out, but the
        // change is still added.
        const bool listed = !changed.listing_full();
        changed.add({listed ? cell_place(grid, row, col) : QString(), text, written, true,
            listed ? model::rule_takes_text(model::column_rule(title)) : QString()});
    }
    return written;
}

void tell_changed_values(const model::ChangedTexts &changed)
{
    // Shows one message for the whole operation, and none when no value was altered.
    if (changed.count > 0)
        core::dialogs().message(model::changed_texts_message(changed));
}

void fill_series_in(TextGrid *grid, const ChangeMark &mark, model::ChangedTexts &changed)
{
    const ChangeWatch watch(grid, mark);
    // Column and bounds are read before the loop moves the cursor, so the loop does not depend on
    // what a cursor move does to the selection. The caller has already made sure that the top row
    // is a data row.
    const int col = grid->col();
    const int first = grid->sel_top();
    const int last = grid->sel_bottom();
    grid->set_redraw(false);
    // The "1" is written before the numbers are read, so it serves as the start of the series. The
    // watch above was made earlier and sees this write as a change too.
    if (grid->text(first, col).isEmpty())
        grid->set_text(first, col, QStringLiteral("1"));

    const double a = core::leading_number(grid->text(first, col));
    const double b = core::leading_number(grid->text(first + 1, col));
    // The cell below is read here because the loop overwrites it. Cells "10" and "20" give step 10
    // and go on with 30, 40; "10" and "4" give step 1, and the 4 becomes 11.
    const double step = b > a ? b - a : 1;

    const QString text = trim_trailing_blanks(grid->text(first, col));
    // Leaving early must switch redraw back on, as it was switched off above.
    if (text.isEmpty() || !is_digit(text.back())) {
        grid->set_redraw(true);
        grid->set_visible(true);
        return;
    }
    // Counts the digits at the end, six at most: "Fire 07" splits into "Fire " and 7, "1234567"
    // into "1" and 234567. The check above guarantees at least one.
    int digits = 0;
    while (digits < 6 && digits < text.size()) {
        if (!is_digit(text[text.size() - 1 - digits]))
            break;
        ++digits;
    }
    const QString head = text.left(text.size() - digits);
    const double start = text.right(digits).toDouble();

    grid->set_visible(false);
    const bool tags = is_alpha_tag_column(grid->title(col));
    double offset = 0;
    for (int r = first + 1; r <= last; ++r) {
        grid->set_cursor(r, col);
        offset += step;
        // Each value is reckoned from the start number and not from the cell above, so a value
        // that held_value altered does not disturb the ones after it. The number is written anew,
        // which drops leading zeros: 7 + 1 after "Fire 07" gives "Fire 8".
        const QString value = head + core::shortest_number_text(start + offset);
        grid->set_text(r, col, held_value(*grid, r, col, value, tags, changed));
    }
    grid->set_visible(true);
    grid->set_redraw(true);
}

} // namespace

void fill_down(GridContext &ctx, TextGrid *grid, const ChangeMark &mark)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return;
    }
    change_within_room(
        ctx.record_room, *grid, mark, QStringLiteral("filled"),
        [](TextGrid &target, const ChangeMark &target_mark) { fill_down_in(&target, target_mark); },
        selected_rows(*grid));
}

void fill_series(GridContext &ctx, TextGrid *grid, const ChangeMark &mark)
{
    // The current grid only has to exist; the fill works on the grid that was passed.
    if (!ctx.current_grid || !grid)
        return;
    // Requires a selection one column wide, right of the row numbers and below the titles.
    if (grid->col_sel() != grid->col() || grid->col() < 1 || grid->sel_top() < 1)
        return;
    // Filled by reference inside the callback. If the fill does not run it stays empty, and no
    // message about altered values follows.
    model::ChangedTexts changed;
    change_within_room(
        ctx.record_room, *grid, mark, QStringLiteral("filled"),
        [&changed](TextGrid &target, const ChangeMark &target_mark) {
            fill_series_in(&target, target_mark, changed);
        },
        selected_rows(*grid));
    tell_changed_values(changed);
}

void fill_series_command(GridContext &ctx, const ChangeMark &mark)
{
    TextGrid *grid = ctx.current_grid;
    if (!grid)
        return;
    static const QStringList series_columns {QStringLiteral("Alpha Tag"),
        QStringLiteral("Talkgroup"), QStringLiteral("NumberTag"), QStringLiteral("Car#")};
    // The titles are matched with exact case against the column the cursor is in.
    if (!series_columns.contains(cursor_column_title(ctx, grid))) {
        core::dialogs().message(QStringLiteral("Fill series only works in Alpha Tag Columns"));
        return;
    }
    fill_series(ctx, grid, mark);
}

void copy_id_to_alpha_tag(GridContext &ctx, TextGrid *grid, const ChangeMark &mark)
{
    if (!grid) {
        ctx.add_trace(QStringLiteral("g_copy_alpha no_invoer"));
        return;
    }
    const int tag = column_by_title(ctx, grid, alpha_tag_title());
    if (tag < 0)
        return;
    const int frequency = column_by_title(ctx, grid, QStringLiteral("Frequency"));
    const int talkgroup = column_by_title(ctx, grid, QStringLiteral("Talkgroup"));
    const int start = column_by_title(ctx, grid, QStringLiteral("Start Frequency"));
    const int stop = column_by_title(ctx, grid, QStringLiteral("Stop Frequency"));
    const int unit = column_by_title(ctx, grid, QStringLiteral("Unit ID"));
    // A "Stop Frequency" column alone does not count, since it only completes a name begun by the
    // start. Redraw is switched on here because the lookups leave it off while the context has
    // redraw disabled.
    if (frequency < 0 && talkgroup < 0 && start < 0 && unit < 0) {
        grid->set_redraw(true);
        return;
    }
    model::ChangedTexts changed;
    const ChangeWatch watch(grid, mark);
    grid->set_redraw(false);
    for (int r = 1; r < grid->rows(); ++r) {
        if (!grid->text(r, tag).isEmpty())
            continue;
        // Later sources replace earlier ones: a row with frequency "154.4300" and talkgroup "1234"
        // ends as "ID:1234". A row with none of them keeps an empty name.
        QString name;
        if (frequency >= 0 && !grid->text(r, frequency).isEmpty())
            name = grid->text(r, frequency) + QStringLiteral(" MHz");
        if (talkgroup >= 0 && !grid->text(r, talkgroup).isEmpty())
            name = QStringLiteral("ID:") + grid->text(r, talkgroup);
        // Five characters of each are kept, so "851.0125" and "869.0125" give "851.0-869.0".
        // Without a stop column the name ends at the hyphen.
        if (start >= 0 && !grid->text(r, start).isEmpty())
            name = grid->text(r, start).left(5) + QLatin1Char('-')
                + (stop >= 0 ? grid->text(r, stop).left(5) : QString());
        if (unit >= 0 && !grid->text(r, unit).isEmpty())
            name = QStringLiteral("UID:") + grid->text(r, unit);
        grid->set_text(r, tag, held_value(*grid, r, tag, name, true, changed));
    }
    grid->set_redraw(true);
    tell_changed_values(changed);
}

void align_text(GridContext &ctx, TextGrid *grid, QString &title, int mode, const ChangeMark &mark)
{
    if (!grid) {
        ctx.add_trace(QStringLiteral("g_align_text no_invoer"));
        return;
    }
    // Must come before the lookup, which needs the real title.
    if (title.isEmpty())
        title = alpha_tag_title();
    const int col = column_by_title(ctx, grid, title);
    if (col < 0)
        return;
    const ChangeWatch watch(grid, mark);
    grid->set_redraw(false);
    for (int r = 1; r < grid->rows(); ++r)
        grid->set_text(r, col, aligned(grid->text(r, col), mode));
    grid->set_redraw(true);
}

void change_alpha_case(GridContext &ctx, TextGrid *grid, AlphaCase mode, const ChangeMark &mark)
{
    if (!grid)
        return;
    const int col = column_by_title(ctx, grid, alpha_tag_title());
    if (col < 0)
        return;
    // Taken before the first write; tags already in the wanted case leave the data equal, and the
    // mark is not called.
    const ChangeWatch watch(grid, mark);
    for (int r = 1; r < grid->rows(); ++r)
        grid->set_text(r, col, alpha_case_text(grid->text(r, col), mode));
}

void change_selection_case(GridContext &ctx, TextGrid *grid, AlphaCase mode, const ChangeMark &mark)
{
    if (!grid)
        return;
    const int col = column_by_title(ctx, grid, alpha_tag_title());
    // Both ends of the selection must lie in the tag column, so a wider selection changes nothing.
    if (col < 0 || grid->col() != col || grid->col_sel() != col)
        return;
    const ChangeWatch watch(grid, mark);
    for (int r = std::max(grid->sel_top(), 1); r <= grid->sel_bottom(); ++r)
        grid->set_text(r, col, alpha_case_text(grid->text(r, col), mode));
    grid->set_redraw(true);
}

} // namespace grid
