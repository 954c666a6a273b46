/*
 * Exercises the helpers that look up cells by title and that copy, clear, sort and trim a
 * TextGrid. In the grids from make_grid the titles sit in row 0 from column 1 on, while column 0
 * holds "#" and row numbers that count from 0. The helpers share a GridContext with the redraw
 * switch, the trace lines and the mark of the last sort direction, so the result of one call can
 * depend on the call before it. Messages to the user are checked through the dialogs member of the
 * fixture.
 */
#include "grid/grid_access.h"

#include "core/grid_look.h"
#include "support/scripted_dialogs.h"
#include "titled_grid.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using core::TextGrid;

namespace {

using test::make_grid;

QStringList column(const TextGrid &g, int c)
{
    QStringList out;
    // Row 0 holds the titles, so data starts at row 1 and a grid with titles alone gives an empty
    // list.
    for (int r = 1; r < g.rows(); ++r)
        out << g.text(r, c);
    return out;
}

class GridAccess : public ::testing::Test
{
protected:
    test::ScriptedDialogs dialogs;
    // Built anew for each test, so a test starts with an empty trace and its first sort is
    // ascending.
    grid::GridContext ctx;
};

} // namespace

TEST_F(GridAccess, ColumnsAreFoundByTitle)
{
    // Two columns bear the same title: the lookup has to return the first one, 1 and not 4.
    TextGrid g = make_grid({"Frequency", "", "Alpha Tag", "Frequency"});
    g.set_title(0, QStringLiteral("Mode")); // column 0 is never searched
    // Case does not count in a title. A blank title is searched like any other and finds column 2,
    // whose title is blank; -1 stands for no match.
    const std::pair<QString, int> cases[] = {
        {"frequency", 1}, {"ALPHA TAG", 3}, {"", 2}, {"Mode", -1}, {"Record", -1}};
    for (const auto &[title, col] : cases) {
        EXPECT_EQ(grid::column_by_title(ctx, &g, title), col) << title.toStdString();
        EXPECT_TRUE(g.redraw());
    }
}

TEST_F(GridAccess, LookupsLeaveRedrawOffDuringBulkWork)
{
    TextGrid g = make_grid({"Frequency"}, {{"1"}});
    // A lookup leaves the grid's redraw as this switch says. If it simply turned redraw on, the
    // first lookup in a bulk change would make the grid paint again after every step.
    ctx.redraw_enabled = false;
    grid::column_by_title(ctx, &g, QStringLiteral("Frequency"));
    EXPECT_FALSE(g.redraw());
    ctx.redraw_enabled = true;
    // The grid arrives here with redraw off, so the lookup itself must have turned it on again.
    grid::cell_by_title(ctx, &g, 1, QStringLiteral("Frequency"));
    EXPECT_TRUE(g.redraw());
}

TEST_F(GridAccess, CellsAreReadByRowAndTitle)
{
    TextGrid g = make_grid({"Frequency", "Alpha Tag"}, {{"151.0", "FIRE"}, {"152.0", "EMS"}});
    EXPECT_EQ(grid::cell_by_title(ctx, &g, 2, QStringLiteral("alpha tag")), QStringLiteral("EMS"));
    // Row 0 is a valid row: it gives the title as the grid spells it, not as the caller typed it.
    EXPECT_EQ(
        grid::cell_by_title(ctx, &g, 0, QStringLiteral("alpha tag")), QStringLiteral("Alpha Tag"));
    // An unknown title gives an empty text and no message; the message below is kept for a bad
    // row.
    EXPECT_EQ(grid::cell_by_title(ctx, &g, 1, QStringLiteral("Mode")), QString());
    EXPECT_TRUE(dialogs.calls.empty());

    // The grid has rows 0 to 2, so 3 is the first row past the end.
    for (int row : {3, -1}) {
        dialogs.clear();
        EXPECT_EQ(grid::cell_by_title(ctx, &g, row, QStringLiteral("Frequency")), QString());
        EXPECT_EQ(dialogs.messages(), QStringList {"row error in get_data"}) << row;
    }

    g.set_cursor(1, 2);
    EXPECT_EQ(grid::cursor_column_title(ctx, &g), QStringLiteral("Alpha Tag"));
}

TEST_F(GridAccess, NoGridLeavesATraceLine)
{
    struct Case
    {
        // The text expected behind the time in the trace line.
        const char *label;
        std::function<void()> call;
    };
    // Each call also checks what its helper returns without a grid. Note that drop_sort_column
    // answers true, the same as when it has a grid.
    const Case cases[] = {
        {"func g_get_colnum no_invoer",
            [this] { EXPECT_EQ(grid::column_by_title(ctx, nullptr, "x"), -1); }},
        {"func g_get_data no_invoer",
            [this] { EXPECT_EQ(grid::cell_by_title(ctx, nullptr, 1, "x"), QString()); }},
        {"func g_get_header no_invoer",
            [this] { EXPECT_EQ(grid::cursor_column_title(ctx, nullptr), QString()); }},
        {"func g_remove_hidd no_invoer",
            [this] { EXPECT_TRUE(grid::drop_sort_column(ctx, nullptr)); }},
        {"g_r_elines no_invoer", [this] { grid::clear_grid(ctx, nullptr); }},
    };
    for (const Case &k : cases) {
        ctx.trace.clear();
        k.call();
        // Must be an ASSERT: the first() below needs an entry in the list.
        ASSERT_EQ(ctx.trace.size(), 1) << k.label;
        // The time as HH:MM:SS runs straight into the text without a space. The label is escaped
        // and both ends are anchored, so nothing else may stand in the line.
        const QRegularExpression line(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d")
            + QRegularExpression::escape(QString::fromUtf8(k.label)) + QLatin1Char('$'));
        EXPECT_TRUE(line.match(ctx.trace.first()).hasMatch()) << ctx.trace.first().toStdString();
    }

    // These return quietly.
    ctx.trace.clear();
    TextGrid g(2, 2);
    grid::copy_grid(nullptr, &g, 1, 1);
    grid::copy_grid(&g, nullptr, 1, 1);
    grid::mark_sort_column(ctx, nullptr, 1, 1, true);
    EXPECT_TRUE(grid::grid_is_empty(nullptr));
    EXPECT_TRUE(ctx.trace.isEmpty());

    // The list keeps only its newest lines.
    for (int i = 0; i < grid::GridContext::trace_limit + 5; ++i)
        ctx.add_trace(QString::number(i));
    // The trace was empty, and limit + 5 lines numbered 0 to limit + 4 went in, so the five oldest
    // have to be gone.
    EXPECT_EQ(ctx.trace.size(), grid::GridContext::trace_limit);
    EXPECT_TRUE(ctx.trace.last().endsWith(QString::number(grid::GridContext::trace_limit + 4)));
}

TEST_F(GridAccess, OnlyTheKeyColumnDecidesEmptiness)
{
    // Both rows have an Alpha Tag, yet the grid counts as empty because column 1 is blank in each
    // of them.
    TextGrid g = make_grid({"Frequency", "Alpha Tag"}, {{"", "FIRE"}, {"", "EMS"}});
    EXPECT_TRUE(grid::grid_is_empty(&g));
    g.set_text(2, 1, QStringLiteral("151.0"));
    EXPECT_FALSE(grid::grid_is_empty(&g));
    TextGrid titles_only = make_grid({"Frequency"});
    EXPECT_TRUE(grid::grid_is_empty(&titles_only));
}

TEST_F(GridAccess, CopyGridSizesTheTargetAndKeepsOrDropsItsTitles)
{
    const TextGrid source =
        make_grid({"Frequency", "Alpha Tag"}, {{"151.0", "FIRE"}, {"152.0", "EMS"}});
    struct Case
    {
        const char *name;
        // 1 blanks the target's titles, the "#" of column 0 included; 0 keeps them.
        int reset;
        // 1 writes row numbers from 0 into column 0; 0 leaves what the target had there, here "t1"
        // and "t2".
        int numbers;
        QStringList titles_after;
        QStringList numbers_after;
    };
    const Case cases[] = {
        {"reset, numbers", 1, 1, {"", "", ""}, {"0", "1"}},
        {"keep titles", 0, 0, {"#", "Talkgroup", "Name"}, {"t1", "t2"}},
        {"keep titles, numbers", 0, 1, {"#", "Talkgroup", "Name"}, {"0", "1"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TextGrid from = source;
        // The target starts with 4 rows and 4 columns, one more of each than the source, so the
        // copy has to shrink it; the title "Extra" goes with its column even when titles are kept.
        TextGrid to = make_grid({"Talkgroup", "Name", "Extra"}, {{"1", "a", "x"}, {"2"}, {"3"}});
        to.set_text(1, 0, QStringLiteral("t1"));
        to.set_text(2, 0, QStringLiteral("t2"));
        // The copy must also show a hidden target again.
        to.set_visible(false);
        grid::copy_grid(&from, &to, k.reset, k.numbers);
        EXPECT_EQ(to.rows(), 3);
        EXPECT_EQ(to.cols(), 3);
        EXPECT_EQ(to.row_texts(0), k.titles_after);
        EXPECT_EQ(column(to, 0), k.numbers_after);
        EXPECT_EQ(column(to, 1), QStringList({"151.0", "152.0"}));
        EXPECT_EQ(column(to, 2), QStringList({"FIRE", "EMS"}));
        EXPECT_TRUE(to.visible());
        EXPECT_TRUE(to.redraw());
    }

    // Onto itself: nothing is lost.
    TextGrid same = source;
    // With source and target the same grid, blanking or resizing the target before reading would
    // destroy the data to be copied.
    grid::copy_grid(&same, &same, 1, 1);
    EXPECT_EQ(column(same, 2), QStringList({"FIRE", "EMS"}));
}

TEST_F(GridAccess, ClearGridEmptiesDataCellsOnly)
{
    TextGrid g = make_grid({"Frequency", "Alpha Tag"}, {{"151.0", "FIRE"}, {"152.0", "EMS"}});
    g.set_cursor(2, 2);
    grid::clear_grid(ctx, &g);
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.row_texts(0), QStringList({"#", "Frequency", "Alpha Tag"}));
    EXPECT_EQ(column(g, 0), QStringList({"0", "1"}));
    EXPECT_EQ(column(g, 1), QStringList({"", ""}));
    EXPECT_EQ(column(g, 2), QStringList({"", ""}));
    // The cursor has gone from the last cell to the first data cell.
    EXPECT_EQ(std::make_pair(g.row(), g.col()), std::make_pair(1, 1));

    // Without a data row there is no row 1 to move to, so the cursor has to stay in row 0.
    TextGrid titles_only = make_grid({"Frequency"});
    titles_only.set_cursor(0, 1);
    grid::clear_grid(ctx, &titles_only);
    EXPECT_EQ(titles_only.title(1), QStringLiteral("Frequency"));
    EXPECT_EQ(titles_only.row(), 0);
}

TEST_F(GridAccess, TextSortColumns)
{
    // The titles that sort by value match in their exact case: "Frequency" is one, "frequency" is
    // not and sorts as text, as does a title outside the list such as "Alpha Tag".
    const std::pair<const char *, bool> cases[] = {
        {"Frequency", false},
        {"frequency", true},
        {"Alpha Tag", true},
        {"hitcount", true},
        {"talkgroup", true},
        {"Talkgroup", false},
        {"HitCount", false},
        {"Hitcount", false},
        {"Volume Offset", false},
        {"LCN", false},
        {"NumberTag", false},
        {"Unit ID", false},
        {"Signal", false},
        {"CTCSS/DCS", false},
        {"Delay Time", false},
        {"Scan Lists", false},
        {"Object-ID", false},
        {"SQ Code", false},
        {"Talkgroup ID", false},
        {"Start Frequency", false},
        {"Stop Frequency", false},
    };
    for (const auto &[title, text] : cases)
        EXPECT_EQ(grid::is_text_sort_column(QString::fromUtf8(title)), text) << title;
}

TEST_F(GridAccess, SortsAlternateAscendingAndDescendingAcrossGrids)
{
    TextGrid names = make_grid(
        {"Frequency", "Alpha Tag"}, {{"1", "fire"}, {"2", "EMS"}, {"3", "Dispatch"}, {"4", "ems"}});
    // An empty cell and "abc" are no numbers, and -2 lies below zero, which shows where
    // non-numbers go in a sort by value.
    TextGrid numbers = make_grid({"Talkgroup", "Alpha Tag"},
        {{"10", "a"}, {"9", "b"}, {"", "c"}, {"-2", "d"}, {"abc", "e"}});
    numbers.set_cell_back_color(1, 2, QColor(0, 255, 255));

    // The arguments after the grid are the column to sort by, the column the cursor ends in, and
    // whether to compare as text.
    grid::mark_sort_column(ctx, &names, 2, 2, true);
    EXPECT_EQ(ctx.sort_mark, QStringLiteral("^"));
    EXPECT_EQ(column(names, 1), QStringList({"3", "2", "4", "1"})); // case ignored, ties kept
    // Numbers move with their rows: the caller renumbers afterwards.
    EXPECT_EQ(column(names, 0), QStringList({"2", "1", "3", "0"}));
    EXPECT_EQ(names.col(), 2);

    // The direction is kept in the context, not in the grid: this grid has not been sorted before,
    // yet it sorts descending because the sort of the other grid was ascending.
    grid::mark_sort_column(ctx, &numbers, 1, 2, false);
    EXPECT_EQ(ctx.sort_mark, QStringLiteral("v"));
    // The talkgroups now run 10, 9, -2, "", "abc". Cells without a number rank below every number,
    // even a negative one, and keep their order among themselves.
    EXPECT_EQ(column(numbers, 2), QStringList({"a", "b", "d", "c", "e"}));
    EXPECT_EQ(numbers.col(), 2);
    // The grid is recoloured: the row that moved down has lost its mark.
    EXPECT_EQ(numbers.cell_back_color(1, 2), QColor(255, 255, 255));
    EXPECT_EQ(numbers.cell_back_color(2, 2), core::grid_band_color());

    grid::mark_sort_column(ctx, &numbers, 1, 1, false);
    EXPECT_EQ(ctx.sort_mark, QStringLiteral("^"));
    // Ascending puts the two cells without a number first, still in their old order.
    EXPECT_EQ(column(numbers, 1), QStringList({"", "abc", "-2", "9", "10"}));

    // A sort column outside the data columns sorts nothing and keeps the direction.
    for (int outside : {0, 3, -1}) {
        // The grid has columns 0 to 2: 0 holds the row numbers and 3 is one past the end. The mark
        // must stay "^", or the next real sort would run the wrong way.
        grid::mark_sort_column(ctx, &numbers, outside, 1, false);
        EXPECT_EQ(ctx.sort_mark, QStringLiteral("^"));
        EXPECT_EQ(column(numbers, 1), QStringList({"", "abc", "-2", "9", "10"}));
    }
}

TEST_F(GridAccess, FrequenciesSortByValue)
{
    // Compared as text, "1300.0000" would come before "145.5000" and "27.1850" last.
    TextGrid g = make_grid({"Frequency"}, {{"145.5000"}, {"1300.0000"}, {""}, {"27.1850"}});
    grid::mark_sort_column(ctx, &g, 1, 1, grid::is_text_sort_column(QStringLiteral("Frequency")));
    EXPECT_EQ(column(g, 1), QStringList({"", "27.1850", "145.5000", "1300.0000"}));
}

TEST_F(GridAccess, SortsThatMoveRowsMarkAChange)
{
    TextGrid g = make_grid({"Frequency", "Alpha Tag"}, {{"155.0000", "b"}, {"151.0000", "a"}});
    int marks = 0;
    const grid::ChangeMark mark = [&marks] { ++marks; };
    grid::mark_sort_column(ctx, &g, 1, 1, false, mark); // ascending: rows change places
    EXPECT_EQ(marks, 1);
    grid::mark_sort_column(ctx, &g, 3, 1, false, mark); // no such column: nothing moves
    // With the last direction set to descending, the next sort is ascending. The rows already
    // stand as 151 and 155, so nothing moves and the mark must not be called.
    ctx.sort_mark = QStringLiteral("v");
    grid::mark_sort_column(ctx, &g, 1, 1, false, mark); // ascending again: already in order
    EXPECT_EQ(marks, 1);
}

TEST_F(GridAccess, RemoveHiddDropsATrailingLastsortColumn)
{
    struct Case
    {
        QStringList titles;
        int cols_after;
    };
    // The title matches in either case, but only in the last column: from 3 columns to 2, or still
    // 3 when it stands first.
    const Case cases[] = {
        {{"Frequency", "LASTSORT"}, 2},
        {{"Frequency", "lastsort"}, 2},
        {{"lastsort", "Frequency"}, 3},
        {{"Frequency", "Alpha Tag"}, 3},
    };
    for (const Case &k : cases) {
        TextGrid g = make_grid(k.titles, {{"1", "2"}});
        EXPECT_TRUE(grid::drop_sort_column(ctx, &g));
        EXPECT_EQ(g.cols(), k.cols_after) << k.titles.join(',').toStdString();
    }
}

TEST_F(GridAccess, RowDefaultsFillNothing)
{
    // The blank cells, and a second row that is blank throughout, would show any default that was
    // filled in.
    TextGrid g = make_grid({"Frequency", "Alpha Tag", "Mode"}, {{"151.0"}, {}});
    g.set_cursor(1, 1);
    const TextGrid before = g;
    grid::apply_row_defaults(&g, 0, 1);
    for (int r = 0; r < g.rows(); ++r)
        EXPECT_EQ(g.row_texts(r), before.row_texts(r));
    EXPECT_EQ(
        std::make_tuple(g.row(), g.col(), g.row_sel(), g.col_sel()), std::make_tuple(1, 1, 1, 1));
}
