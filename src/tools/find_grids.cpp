/*
 * Searches the grids of the loaded group pages and returns what it finds as rows for a result
 * list. Duplicates by value are gathered through list_sets(), which the frequency and talkgroup
 * searches supply with a rule for the value to compare; the tone search sorts its entries instead.
 * A row made by grid_row() remembers its system, page, grid row and the cells it listed.
 * unlock_listed_rows() relies on that: it compares those cells with the grid again before it
 * touches a row, because the grid may have changed since the search.
 */
#include "tools/find_grids.h"

#include "core/grid_columns.h"
#include "core/number_text.h"
#include "core/text_filters.h"
#include "grid/grid_find.h"

#include <QHash>
#include <algorithm>

namespace tools {

namespace {

const QString frequency_title = QStringLiteral("Frequency");
const QString talkgroup_title = QStringLiteral("Talkgroup");

// A grid without the column gives an empty text, so callers need not test for optional columns
// such as the tone.
QString cell_under(const core::TextGrid &grid, int row, const QString &title)
{
    const int col = grid.column_of(title);
    return col < 0 ? QString() : grid.text(row, col);
}

// The key value, the tone and the alpha tag of a grid row, by their column titles.
QStringList listed_cells(const core::TextGrid &grid, int row, bool talkgroup)
{
    // The order is fixed: 0 is the key value, 1 the tone, 2 the alpha tag. The searches read the
    // cells back by these positions, and unlock_listed_rows() compares the whole list.
    return {cell_under(grid, row, talkgroup ? talkgroup_title : frequency_title),
        cell_under(grid, row, core::tone_header), cell_under(grid, row, core::alpha_tag_header)};
}

// last_page is itself included: 9 gives the ten pages 0 to 9. The shown page is not checked here;
// loaded_grid() is asked about it later.
std::vector<int> pages_in_scope(const PageSearch &search, bool all_pages)
{
    std::vector<int> pages;
    if (!all_pages)
        pages.push_back(search.shown_page);
    else
        for (int p = 0; p <= search.last_page; ++p)
            pages.push_back(p);
    return pages;
}

QString channel_number(const PageSearch &search, int row)
{
    // Grid row 1 carries the first channel number: row 5 is channel 5 when numbering starts at 1
    // and channel 4 when it starts at 0.
    return QString::number(row - 1 + search.first_channel_number);
}

// A row of a grid search with its place and listed cells filled in.
FindRow grid_row(
    core::GroupPages &pages, const core::TextGrid &grid, int page, int row, bool talkgroup)
{
    // Fills in the place alone; the key and the visible cells are left to the caller.
    FindRow out;
    out.place = {pages.loaded_system(), page, row, talkgroup, listed_cells(grid, row, talkgroup)};
    return out;
}

// The rows of equal values in scope order: each set of two or more as its first row, then the
// others. `value_of` gives the value a row is compared by, or none for a row taking no part.
template<typename ValueOf>
FindRows list_sets(core::GroupPages &pages, const PageSearch &search, bool all_groups,
    bool talkgroup, ValueOf value_of,
    const std::function<void(FindRow &, const core::TextGrid &, int, bool)> &fill)
{
    struct Member
    {
        int page;
        int row;
    };
    // The sets stand in the order their values were first met, which a hash alone would not keep.
    // The hash holds positions in this vector, and these stay valid while it grows.
    std::vector<std::vector<Member>> sets;
    QHash<QString, int> set_of;
    for (int page : pages_in_scope(search, all_groups)) {
        core::TextGrid *grid = loaded_grid(pages, page, talkgroup);
        if (!grid)
            continue;
        // Channel rows begin at 1, so row 0 takes no part.
        for (int r = 1; r < grid->rows(); ++r) {
            const std::optional<QString> value = value_of(*grid, r);
            if (!value)
                continue;
            const auto found = set_of.constFind(*value);
            if (found == set_of.constEnd()) {
                set_of.insert(*value, int(sets.size()));
                sets.push_back({{page, r}});
            } else {
                sets[size_t(*found)].push_back({page, r});
            }
        }
    }
    FindRows rows;
    for (const auto &set : sets) {
        // A value met once is no duplicate. Values A, B, A, C, B come out as A, A, B, B, and C is
        // dropped.
        if (set.size() < 2)
            continue;
        for (size_t i = 0; i < set.size(); ++i) {
            // Used without a null test because a page gets into a set only after the first pass
            // has found its grid.
            const core::TextGrid &grid = *loaded_grid(pages, set[i].page, talkgroup);
            FindRow row = grid_row(pages, grid, set[i].page, set[i].row, talkgroup);
            // The ending of the key tells the first row of a set ("-*") from the ones that repeat
            // it ("-b").
            row.key = grid_row_key(
                talkgroup, set[i].row, QLatin1String(i == 0 ? "-*" : "-b"), set[i].page);
            row.cells[ColData] = row.place.listed.value(0);
            row.cells[ColAlphaTag] = row.place.listed.value(2);
            row.cells[ColSystem] = page_label(set[i].page, search.bank_names);
            row.cells[ColGroup] = talkgroup ? talkgroup_position(set[i].row, search.talkgroup_rows)
                                            : channel_number(search, set[i].row);
            // Called after the common cells are set, so a search can add to or replace them. It is
            // given the number of rows listed before this one, which means it has to run ahead of
            // the push below.
            fill(row, grid, int(rows.size()), i == 0);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// The padded frequency the tone search compares and shows ("0154.4150").
QString padded_frequency(const QString &text)
{
    QString padded = text;
    return core::zero_pad_number(padded, 8, 5);
}

} // namespace

core::TextGrid *loaded_grid(core::GroupPages &pages, int page, bool talkgroup)
{
    // The pages hold either channels or talkgroups at a time. Asking for the other kind gives
    // null, which the searches treat as a page with nothing to list.
    if (pages.talkgroup_pages() != talkgroup)
        return nullptr;
    return talkgroup ? pages.talkgroup_grid(page) : pages.channel_grid(page);
}

FindRows find_frequency_duplicates(
    core::GroupPages &pages, const PageSearch &search, int match_kind, bool all_groups)
{
    // Kind 0 compares the frequency as a number, 1 as the text in the cell, 2 as a number together
    // with its tone. "154.415" and "154.4150" are therefore equal under 0 but different under 1.
    if (match_kind < 0 || match_kind > 2)
        return {};
    const auto value_of = [match_kind](
                              const core::TextGrid &grid, int r) -> std::optional<QString> {
        const QString &v = grid.text(r, 1);
        if (v.isEmpty())
            return std::nullopt;
        if (match_kind == 1)
            return v;
        const double number = core::leading_number(v);
        // Text that yields no number above zero takes no part under kinds 0 and 2; under kind 1 it
        // has already been returned as it stands.
        if (number <= 0)
            return std::nullopt;
        QString value = core::shortest_number_text(number);
        if (match_kind == 2) {
            // "Search" names no particular tone, so such rows are left out just like rows without
            // a tone.
            const QString tone = cell_under(grid, r, core::tone_header);
            if (tone.isEmpty() || tone == QLatin1String("Search"))
                return std::nullopt;
            // The control character keeps number and tone apart: without it 15 with "100.0" and
            // 151 with "00.0" would make the same value.
            value += QChar(0x1f) + tone;
        }
        return value;
    };
    return list_sets(pages, search, all_groups, false, value_of,
        [match_kind](FindRow &row, const core::TextGrid &, int before, bool first) {
            row.cells[ColSubtone] = row.place.listed.value(1);
            // The number is the count of rows listed before, so the first row shows 0.
            if (match_kind == 0)
                row.cells[ColNumber] = QString::number(before);
            // Marks the tag in the result row only, the first of a set with "/ori" and the others
            // with "/dupi"; the grid's own tag is not changed.
            if (match_kind == 1)
                row.cells[ColAlphaTag] += QLatin1String(first ? "/ori" : "/dupi");
        });
}

FindRows find_talkgroup_duplicates(
    core::GroupPages &pages, const PageSearch &search, int match_kind, bool all_groups)
{
    // Talkgroups are compared by their text alone, so the other kinds return an empty list.
    if (match_kind != 1)
        return {};
    const auto value_of = [](const core::TextGrid &grid, int r) -> std::optional<QString> {
        const QString &v = grid.text(r, 1);
        return v.isEmpty() ? std::nullopt : std::optional<QString>(v);
    };
    return list_sets(pages, search, all_groups, true, value_of,
        [](FindRow &, const core::TextGrid &, int, bool) {});
}

FindRows find_text_in_banks(core::GroupPages &pages, const PageSearch &search, const QString &text)
{
    FindRows rows;
    // An empty text is contained in every string and would list all rows.
    if (text.isEmpty())
        return rows;
    const QString wanted = text.toUpper();
    for (int page : pages_in_scope(search, true)) {
        core::TextGrid *grid = loaded_grid(pages, page, false);
        if (!grid)
            continue;
        for (int r = 1; r < grid->rows(); ++r) {
            // Finds the text anywhere in the first column and ignores case. The blanks are trimmed
            // from the cell but not from the wanted text, so a blank typed at its end has to match
            // too.
            if (!core::trim_blanks(grid->text(r, 1)).toUpper().contains(wanted))
                continue;
            FindRow row = grid_row(pages, *grid, page, r, false);
            row.cells[ColData] = grid->text(r, 1);
            row.cells[ColAlphaTag] = grid->text(r, 2);
            row.cells[ColSystem] = page_label(page, search.bank_names, search.bank_number_offset);
            row.cells[ColGroup] = channel_number(search, r);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

FindRows find_tone_duplicates(
    core::GroupPages &pages, const PageSearch &search, bool all_groups, bool with_tone)
{
    FindRows rows;
    const core::TextGrid *first = pages.channel_grid(0);
    // The tone column is looked up once, on page 0, and used for all pages, so their grids have to
    // share one column layout.
    const int tone_col = first ? first->column_of(core::tone_header) : -1;
    // text is what gets compared, with the tone in it when asked for; frequency is kept apart for
    // sorting and showing.
    struct Entry
    {
        QString text;
        QString frequency;
        int page;
        int row;
    };
    std::vector<Entry> entries;
    for (int page : pages_in_scope(search, all_groups)) {
        core::TextGrid *grid = loaded_grid(pages, page, false);
        if (!grid)
            continue;
        for (int r = 1; r < grid->rows(); ++r) {
            if (grid->text(r, 1).isEmpty())
                continue;
            const QString frequency = padded_frequency(grid->text(r, 1));
            QString text = frequency;
            if (with_tone) {
                const QString &tone = grid->text(r, tone_col);
                // When tones count, a row without one cannot be a duplicate. Otherwise the text
                // becomes, for example, "0154.4150-100.0".
                if (tone.isEmpty())
                    continue;
                text += QLatin1Char('-') + tone;
            }
            entries.push_back({text, frequency, page, r});
        }
    }
    // A sorted list: equal entries stand next to each other.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const int folded = a.text.compare(b.text, Qt::CaseInsensitive);
        // Texts that differ only in case are put in a fixed order. Without this "a", "A", "a"
        // could stay mixed, and the exact comparison of neighbours below would miss the pair.
        return folded != 0 ? folded < 0 : a.text < b.text;
    });
    // Points into entries, which must not grow or be reordered from here on.
    std::vector<const Entry *> listed;
    // Neighbours are added in pairs, so the middle one of three equal entries comes up twice: (0,
    // 1) and (1, 2) list 0, 1, 2, because the last entry added is not repeated.
    const auto add = [&](const Entry &e) {
        if (!listed.empty() && listed.back() == &e)
            return;
        listed.push_back(&e);
    };
    // Written as i + 1 < size because size - 1 would wrap round to a huge number for an empty
    // list.
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        if (entries[i].text != entries[i + 1].text)
            continue;
        add(entries[i]);
        add(entries[i + 1]);
    }
    std::stable_sort(listed.begin(), listed.end(), [](const Entry *a, const Entry *b) {
        // Goes back from comparison order to frequency, page and row. The frequencies are compared
        // as text, which agrees with their numeric order because they are padded with zeros.
        return std::tie(a->frequency, a->page, a->row) < std::tie(b->frequency, b->page, b->row);
    });
    for (const Entry *e : listed) {
        const core::TextGrid &grid = *loaded_grid(pages, e->page, false);
        FindRow row = grid_row(pages, grid, e->page, e->row, false);
        row.key = grid_row_key(false, e->row, QStringLiteral("-*"), e->page);
        row.cells[ColData] = e->frequency;
        row.cells[ColSubtone] = grid.text(e->row, tone_col);
        row.cells[ColAlphaTag] = grid.text(e->row, 2);
        row.cells[ColSystem] = page_label(e->page, search.bank_names, search.bank_number_offset);
        row.cells[ColGroup] = channel_number(search, e->row);
        // Appends a number of fixed length to the frequency: page 2, row 15 gives 9002015. Equal
        // frequencies so sort by page and row as plain text, as long as a page has no more than
        // 1000 rows.
        row.cells[ColChannel] = e->frequency + QString::number(9000000 + 1000 * e->page + e->row);
        rows.push_back(std::move(row));
    }
    return rows;
}

FindRows list_locked_out_channels(
    core::GroupPages &pages, const PageSearch &search, LockoutGrids which, bool all_pages)
{
    FindRows rows;
    const auto list = [&](int page, bool talkgroup) {
        // With both kinds asked for, the kind that is not loaded gives null here and adds nothing.
        core::TextGrid *grid = loaded_grid(pages, page, talkgroup);
        if (!grid)
            return;
        const int lockout = grid->column_of(QStringLiteral("LockOut"));
        // Grids without a lockout column have nothing to list, and the test keeps -1 from being
        // used as a column.
        if (lockout < 0)
            return;
        for (int r = 1; r < grid->rows(); ++r) {
            if (grid->text(r, lockout) != QLatin1String("On"))
                continue;
            FindRow row = grid_row(pages, *grid, page, r, talkgroup);
            row.key = grid_row_key(talkgroup, r, QStringLiteral("-*"), page);
            row.cells[ColData] =
                (talkgroup ? QStringLiteral("ID:") : QString()) + row.place.listed.value(0);
            row.cells[ColSubtone] = row.place.listed.value(1);
            row.cells[ColAlphaTag] = row.place.listed.value(2);
            row.cells[ColSystem] = page_label(page, search.bank_names);
            row.cells[ColGroup] = talkgroup ? talkgroup_position(r, search.talkgroup_rows)
                                            : channel_number(search, r);
            rows.push_back(std::move(row));
        }
    };
    for (int page : pages_in_scope(search, all_pages)) {
        if (which != LockoutGrids::Talkgroups)
            list(page, false);
        if (which != LockoutGrids::Channels)
            list(page, true);
    }
    return rows;
}

// Returns the number of rows it had to skip because the grid no longer matches them, so the caller
// can tell the user.
int unlock_listed_rows(core::GroupPages &pages, grid::GridContext &ctx, const FindRows &rows,
    const grid::ChangeMark &mark)
{
    int skipped = 0;
    for (const FindRow &row : rows) {
        // Keys that begin with neither letter are passed over without being counted as skipped.
        if (!row.key.startsWith(QLatin1Char('c')) && !row.key.startsWith(QLatin1Char('t')))
            continue;
        const GridPlace &place = row.place;
        // Page and row mean something only within the system that was searched; after another one
        // is loaded the same place would hold a different channel.
        core::TextGrid *grid = place.system == pages.loaded_system()
            ? loaded_grid(pages, place.page, place.talkgroup)
            : nullptr;
        // The tests run from left to right: the grid has to exist and the row be within it before
        // its cells are read. Cells that differ from the listed ones mean the row was edited or
        // moved, and it is left locked.
        if (!grid || place.row >= grid->rows()
            || listed_cells(*grid, place.row, place.talkgroup) != place.listed) {
            ++skipped;
            continue;
        }
        grid::unlock_channel_row(ctx, grid, place.row, mark);
    }
    return skipped;
}

} // namespace tools
