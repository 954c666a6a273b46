/*
 * Exercises the commands that insert, clear, shift, compact, sort, clean up and number the rows of
 * a grid. In the lettered grids a key such as "a3" names the row it started in, so column 1 alone
 * tells where each row went; column 0 belongs to the position and stays behind when rows move.
 * Inserting and clearing by selection or cursor act only once ctx.current_grid is set, while
 * shifts, cleanup and compaction work without it. Compaction and sort also take a scratch grid
 * from the caller.
 */
#include "grid/row_ops.h"
#include "grid/text_grid_model.h"

#include "core/grid_columns.h"
#include "grid_ops_support.h"

#include <QHash>
#include <QSignalSpy>
#include <functional>

using namespace gridtest;
using test::DialogCall;

namespace {

class RowOps : public GridOps
{
};

} // namespace

TEST_F(RowOps, InsertEmptyLineGrowsTheGridAndMovesRowsDown)
{
    struct Case
    {
        int row, row_sel;
        QStringList keys;
    };
    // As many rows go in as the selection spans, at its upper row: with 3 to 5 selected, three
    // blanks take rows 3 to 5 and "a3" moves to row 6.
    const Case cases[] = {
        {3, 3, {"a1", "a2", "", "a3", "a4", "a5"}},
        {3, 5, {"a1", "a2", "", "", "", "a3", "a4", "a5"}},
        // Drawn upwards: one row per selected row, at the upper end.
        {5, 3, {"a1", "a2", "", "", "", "a3", "a4", "a5"}},
        {5, 5, {"a1", "a2", "a3", "a4", "", "a5"}},
        {1, 1, {"", "a1", "a2", "a3", "a4", "a5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << ".." << c.row_sel);
        TextGrid g = lettered_grid(5, 3);
        ctx.current_grid = &g;
        g.select(c.row, 2, c.row_sel, 3);
        marks = 0;
        grid::insert_empty_line(ctx, &g, mark);
        EXPECT_EQ(column(g, 1), c.keys);
        EXPECT_EQ(data_row(g, g.rows() - 1), QStringList({"a5", "b5", "c5"}));
        // The selection stays on the same positions, direction included, and so covers the new
        // blank rows afterwards.
        EXPECT_EQ(selection_of(g), (Selection {c.row, 2, c.row_sel, 3}));
        // Row numbers stay where they were; new rows have none until the caller renumbers.
        EXPECT_EQ(column(g, 0).mid(0, 5), QStringList({"1", "2", "3", "4", "5"}));
        EXPECT_EQ(marks, 1);
    }
}

// A row's number is its record's number, and a grid's kind keeps numbers up to its limit (9999 in
// a group, 999 in a site): an insert that would push a filled row past it changes nothing.
TEST_F(RowOps, InsertEmptyLineMovesNoFilledRowPastTheGridsLimit)
{
    // The chained arg calls fill %1 to %4 in order. The target row is the filled row plus the rows
    // inserted: 9997 with three rows gives 10000, one past the limit of 9999.
    const auto refusal = [](int limit, const char *inserted, int from, int to) {
        return QStringLiteral("The grid holds at most %1 rows: inserting %2 here would move the "
                              "filled row %3 to row %4.\nNothing was inserted.")
            .arg(limit)
            .arg(QLatin1String(inserted))
            .arg(from)
            .arg(to);
    };
    struct Case
    {
        int limit;
        int rows; // data rows of the grid
        QList<int> filled; // rows with a key
        int top, bottom; // the selection
        QList<int> after; // where the filled rows stand after the insert; empty when refused
        int rows_after;
        QString message;
    };
    // Only a filled row, one with a key in column 1, blocks the insert. With 9999 rows, a key in
    // row 9998 moves to 9999 and fits, while one in row 9999 would need row 10000. Rows above the
    // selection do not move: with row 6 selected, the key in row 5 stays.
    const Case cases[] = {
        {9999, 9999, {999, 9999}, 1, 1, {}, 9999, refusal(9999, "a row", 9999, 10000)},
        {9999, 9999, {999, 9998}, 1, 1, {1000, 9999}, 9999, ""},
        {9999, 9997, {999, 9997}, 5, 7, {}, 9997, refusal(9999, "3 rows", 9997, 10000)},
        {9999, 9996, {999, 9996}, 5, 7, {1002, 9999}, 9999, ""},
        {9999, 9999, {999, 9999}, 9999, 9999, {}, 9999, refusal(9999, "a row", 9999, 10000)},
        {999, 999, {5, 999}, 6, 6, {}, 999, refusal(999, "a row", 999, 1000)},
        {999, 999, {5, 998}, 6, 6, {5, 999}, 999, ""},
        // The grid grows up to its limit; what falls off its end is a row without a record.
        {999, 999, {5}, 1, 1, {6}, 999, ""},
        {999, 10, {5}, 1, 1, {6}, 11, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.limit << ": " << c.top << ".." << c.bottom);
        TextGrid g(c.rows + 1, 3);
        g.set_data_row_limit(c.limit);
        for (int r : c.filled) {
            // The key needs only to be non-empty, so its digits may repeat; the tag carries the
            // row the record started in and is matched after the insert.
            g.set_text(r, 1, QStringLiteral("15%1.0000").arg(r % 10));
            g.set_text(r, 2, QStringLiteral("tag %1").arg(r));
        }
        // Its text must not count: a row without a key may fall off the end even when another cell
        // holds something.
        g.set_text(c.rows, 3, QStringLiteral("All")); // a last row without a key
        const TextGrid before(g);
        ctx.current_grid = &g;
        g.select(c.top, 1, c.bottom, 2);
        marks = 0;
        dialogs.calls.clear();
        grid::insert_empty_line(ctx, &g, mark);
        EXPECT_EQ(g.rows() - 1, c.rows_after);
        if (c.after.isEmpty()) {
            EXPECT_EQ(dialogs.messages(), QStringList {c.message});
            EXPECT_EQ(marks, 0);
            // The title row is compared too. ASSERT stops at the first row that differs instead of
            // reporting up to ten thousand.
            for (int r = 0; r < before.rows(); ++r)
                ASSERT_EQ(data_row(g, r), data_row(before, r)) << r;
            continue;
        }
        EXPECT_TRUE(dialogs.calls.empty());
        EXPECT_EQ(marks, 1);
        QList<int> filled;
        for (int r = 1; r < g.rows(); ++r) {
            if (!g.text(r, 1).isEmpty())
                filled << r;
        }
        EXPECT_EQ(filled, c.after);
        for (int i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(g.text(c.after[i], 2), QStringLiteral("tag %1").arg(c.filled[i]));
    }
}

TEST_F(RowOps, InsertEmptyLineNeedsAFocusedGrid)
{
    TextGrid g = lettered_grid(3, 2);
    g.set_cursor(2, 1);
    grid::insert_empty_line(ctx, &g, mark); // no grid has had the focus: nothing, silently
    EXPECT_EQ(g.rows(), 4);
    EXPECT_TRUE(ctx.trace.isEmpty());

    // With a focused grid but none passed in, the command leaves a trace instead; neither way is
    // the user told.
    ctx.current_grid = &g;
    grid::insert_empty_line(ctx, nullptr, mark);
    EXPECT_EQ(trace_labels(), QStringList({"g_r_elines no_invoer"}));
    EXPECT_EQ(marks, 0);
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(RowOps, ClearSelectedLinesEmptiesWholeRows)
{
    TextGrid g = lettered_grid(4, 3);
    g.select(3, 2, 2, 2); // one column, drawn upwards
    // Unlike the insert, clearing without a focused grid tells the user, and the texts stay.
    grid::clear_selected_lines(ctx, &g, mark);
    EXPECT_EQ(dialogs.messages(), QStringList({"Please click on a grid first."}));
    EXPECT_EQ(data_row(g, 2), QStringList({"a2", "b2", "c2"}));

    ctx.current_grid = &g;
    grid::clear_selected_lines(ctx, &g, mark);
    // The selection covers column 2 only, yet columns 1 and 3 are emptied too: it decides the
    // rows, not the cells.
    EXPECT_EQ(column(g, 1), QStringList({"a1", "", "", "a4"}));
    EXPECT_EQ(column(g, 3), QStringList({"c1", "", "", "c4"}));
    EXPECT_EQ(column(g, 0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(selection_of(g), (Selection {3, 2, 2, 2}));
    EXPECT_EQ(marks, 1);
}

TEST_F(RowOps, ClearCurrentColumnEmptiesItInEveryRow)
{
    TextGrid g = lettered_grid(3, 3);
    g.set_cursor(2, 2);
    grid::clear_current_column(ctx, &g, mark);
    EXPECT_EQ(dialogs.messages(), QStringList({"Please click on a grid first."}));

    ctx.current_grid = &g;
    grid::clear_current_column(ctx, &g, mark);
    // Every data row loses the cursor's column, whatever row the cursor is in; the title row is
    // left out.
    EXPECT_EQ(column(g, 2), QStringList({"", "", ""}));
    EXPECT_EQ(column(g, 1), QStringList({"a1", "a2", "a3"}));
    EXPECT_EQ(g.title(2), QStringLiteral("T2"));
    EXPECT_EQ(marks, 1);
}

TEST_F(RowOps, ClearRowSelectsTheEmptiedRow)
{
    TextGrid g = lettered_grid(3, 3);
    // The row comes as an argument, so neither the cursor nor a focused grid is needed. Afterwards
    // the selection runs over the whole width, from (2, 1) to (2, 3).
    grid::clear_row(ctx, &g, 2, mark);
    EXPECT_EQ(column(g, 1), QStringList({"a1", "", "a3"}));
    EXPECT_EQ(data_row(g, 2), QStringList({"", "", ""}));
    EXPECT_EQ(selection_of(g), (Selection {2, 1, 2, 3}));
    EXPECT_EQ(marks, 1);

    grid::clear_row(ctx, nullptr, 2, mark);
    EXPECT_EQ(trace_labels(), QStringList({"g_r_elines no_invoer"}));
}

TEST_F(RowOps, ShiftsExchangeRowsOrRefuse)
{
    enum Op { up, down };
    struct Case
    {
        Op op;
        int row, row_sel;
        QStringList keys;
        Selection after;
        int beeps;
    };
    const QStringList unchanged {"a1", "a2", "a3", "a4"};
    // A shift swaps one row with its neighbour and the cursor follows it, going from column 3 to
    // column 1. At the edge of the grid it beeps and changes nothing. Several selected rows are
    // refused both ways, but only the shift up beeps then.
    const Case cases[] = {
        {up, 3, 3, {"a1", "a3", "a2", "a4"}, {2, 1, 2, 1}, 0},
        {up, 1, 1, unchanged, {1, 3, 1, 3}, 1}, {up, 2, 3, unchanged, {2, 3, 3, 3}, 1},
        {down, 2, 2, {"a1", "a3", "a2", "a4"}, {3, 1, 3, 1}, 0},
        {down, 4, 4, unchanged, {4, 3, 4, 3}, 1},
        {down, 2, 3, unchanged, {2, 3, 3, 3}, 0}, // several rows: silently nothing
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.op == up ? "up " : "down ") << c.row);
        TextGrid g = lettered_grid(4, 3);
        g.select(c.row, 3, c.row_sel, 3);
        dialogs.clear();
        marks = 0;
        (c.op == up ? grid::shift_row_up : grid::shift_row_down)(ctx, &g, mark);
        EXPECT_EQ(column(g, 1), c.keys);
        EXPECT_EQ(column(g, 0), QStringList({"1", "2", "3", "4"}));
        EXPECT_EQ(selection_of(g), c.after);
        EXPECT_EQ(dialogs.count(DialogCall::Beep), c.beeps);
        EXPECT_EQ(marks, c.keys == unchanged ? 0 : 1);
    }
    grid::shift_row_up(ctx, nullptr, mark);
    grid::shift_row_down(ctx, nullptr, mark);
    EXPECT_EQ(trace_labels(), QStringList({"g_r_elines no_invoer", "g_r_elines no_invoer"}));
}

TEST_F(RowOps, CleanupEmptiesRowsWithoutAKey)
{
    struct Case
    {
        QStringList titles;
        QList<QStringList> rows;
        QList<QStringList> expected;
    };
    // The lower-case "frequency" column is no key: in the second case row 1 survives with it
    // blank, and row 2 is emptied for its missing stop frequency although that column holds "1".
    const Case cases[] = {
        // A channel row with an alpha tag but no frequency goes completely.
        {{"Frequency", "Alpha Tag", "Mode"},
            {{"151.0000", "FIRE", "FM"}, {"", "EMS", "AM"}, {"152.0000", "", ""}},
            {{"151.0000", "FIRE", "FM"}, {"", "", ""}, {"152.0000", "", ""}}},
        // Any empty key column empties the row; titles compare with case.
        {{"Start Frequency", "Alpha Tag", "Stop Frequency", "frequency"},
            {{"25.0", "A", "30.0", ""}, {"25.0", "B", "", "1"}, {"", "C", "30.0", "1"}},
            {{"25.0", "A", "30.0", ""}, {"", "", "", ""}, {"", "", "", ""}}},
        {{"Talkgroup", "Alpha Tag"}, {{"", "X"}, {"100", "Y"}}, {{"", ""}, {"100", "Y"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.titles.join(',').toStdString());
        TextGrid g = make_grid(c.titles, c.rows);
        g.set_cursor(2, 2);
        grid::cleanup_grid(ctx, &g, mark);
        // Cleanup empties rows in place, so the row count stays as it was; the cursor goes to the
        // first cell.
        EXPECT_EQ(g.rows(), int(c.rows.size()) + 1);
        for (int r = 0; r < c.expected.size(); ++r)
            EXPECT_EQ(data_row(g, r + 1), c.expected[r]) << r + 1;
        EXPECT_EQ(selection_of(g), (Selection {1, 1, 1, 1}));
    }
    // The count runs on over the loop: one mark for each of the three cases.
    EXPECT_EQ(marks, 3);
    grid::cleanup_grid(ctx, nullptr, mark);
    EXPECT_EQ(trace_labels(), QStringList({"g_r_elines no_invoer"}));
}

TEST_F(RowOps, RemoveEmptyLinesCompactsTheFilledRows)
{
    struct Case
    {
        QList<QStringList> rows;
        int remove;
        QList<QStringList> expected;
    };
    const QList<QStringList> mixed {{"A", "1"}, {"", "lost"}, {"B", "2"}, {"", ""}};
    const QList<QStringList> none {{"", "x"}, {"", ""}};
    // Column 1 decides: "lost" goes with its row because the key is blank. With remove 1 the grid
    // shrinks to its filled rows, but keeps one blank data row when there are none. With 0 it
    // keeps its size and the blanks go to the end; a grid without any key is then left untouched,
    // "x" included.
    const Case cases[] = {
        {mixed, 1, {{"A", "1"}, {"B", "2"}}},
        {mixed, 0, {{"A", "1"}, {"B", "2"}, {"", ""}, {"", ""}}},
        {none, 1, {{"", ""}}},
        {none, 0, none},
        {{{"A", "1"}, {"B", "2"}}, 1, {{"A", "1"}, {"B", "2"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "rows " << c.rows.size() << " remove " << c.remove);
        TextGrid g = make_grid({"Frequency", "Alpha Tag"}, c.rows);
        TextGrid work;
        g.set_cursor(3, 2);
        marks = 0;
        grid::compact_rows(ctx, &g, &work, c.remove, mark);
        ASSERT_EQ(g.rows(), int(c.expected.size()) + 1);
        for (int r = 0; r < c.expected.size(); ++r)
            EXPECT_EQ(data_row(g, r + 1), c.expected[r]) << r + 1;
        EXPECT_TRUE(g.visible());
        EXPECT_EQ(g.title(2), QStringLiteral("Alpha Tag"));
        // A mark is due only when texts or row count change; filled rows already in place give
        // none.
        EXPECT_EQ(marks, c.rows == c.expected ? 0 : 1);
    }
}

TEST_F(RowOps, RemoveEmptyLinesKeepsRowNumbersByPosition)
{
    TextGrid g = make_grid({"Frequency"}, {{""}, {"B"}, {"C"}});
    TextGrid work;
    grid::compact_rows(ctx, &g, &work, 0, mark);
    EXPECT_EQ(column(g, 1), QStringList({"B", "C", ""}));
    EXPECT_EQ(column(g, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(selection_of(g), (Selection {1, 1, 1, 1}));
    // The scratch grid keeps the rows of the last compaction.
    EXPECT_EQ(work.rows(), 2);
    EXPECT_EQ(work.text(1, 1), QStringLiteral("C"));
}

TEST_F(RowOps, RemoveEmptyLinesRefusals)
{
    TextGrid g = make_grid({"Frequency"}, {{""}, {"B"}});
    grid::compact_rows(ctx, &g, nullptr, 1, mark); // no scratch grid: nothing
    EXPECT_EQ(column(g, 1), QStringList({"", "B"}));

    TextGrid titles_only = make_grid({"Frequency"});
    TextGrid work;
    grid::compact_rows(ctx, &titles_only, &work, 1, mark);
    EXPECT_EQ(titles_only.rows(), 1);
    // Checked here so that the message below can only come from the missing grid: a missing
    // scratch grid and a grid of titles alone stay silent.
    EXPECT_TRUE(dialogs.calls.empty());

    grid::compact_rows(ctx, nullptr, &work, 1, mark);
    EXPECT_EQ(trace_labels(), QStringList({"g_r_elines no_invoer"}));
    EXPECT_EQ(dialogs.messages(), QStringList({"error1"}));
    EXPECT_EQ(marks, 0);
}

TEST_F(RowOps, NumberingSkipsHiddenRows)
{
    TextGrid g = lettered_grid(4, 1);
    g.set_text(2, 0, QStringLiteral("old"));
    // A height of 0 hides the row: it keeps its text and uses up no number. From 0 the visible
    // rows read 0, 1, 2; from 5 they read 5, 6, 7.
    g.set_row_height(2, 0);
    grid::number_visible_data_rows(ctx, &g, 0);
    EXPECT_EQ(column(g, 0), QStringList({"0", "old", "1", "2"}));
    grid::number_visible_data_rows(ctx, &g, 5);
    EXPECT_EQ(column(g, 0), QStringList({"5", "old", "6", "7"}));
    EXPECT_TRUE(g.redraw());

    grid::number_visible_data_rows(ctx, nullptr, 0);
    EXPECT_EQ(trace_labels(), QStringList({"g_first_gol no_invoer"}));
}

// Numbering again after a sort tells a view of the numbers that moved at once: a report a row
// would make its header lay itself out two thousand times.
TEST_F(RowOps, NumberingTellsTheViewOnceOfTheNumbersThatMoved)
{
    TextGrid g = lettered_grid(2000, 1);
    grid::number_rows(g);
    // Row r gets 2001 - r, so row 1 reads 2000 and row 2000 reads 1, and no row holds its own
    // number. Row 1 is then put right by hand, which makes row 2 the first that has to change.
    for (int r = 1; r < g.rows(); ++r)
        g.set_text(r, 0, QString::number(g.rows() - r)); // as a sort leaves them
    g.set_text(1, 0, QStringLiteral("1"));
    grid::TextGridModel model;
    // The model is attached after the numbers are scrambled, so the spies hear only the
    // renumbering.
    model.set_grid(&g);
    QSignalSpy titles(&model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy cells(&model, &QAbstractItemModel::dataChanged);
    grid::number_rows(g);
    QStringList numbers;
    for (int r = 1; r <= 2000; ++r)
        numbers << QString::number(r);
    EXPECT_EQ(column(g, 0), numbers);
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles.first().at(0).value<Qt::Orientation>(), Qt::Vertical);
    EXPECT_EQ(titles.first().at(1).toInt(), 1); // row 2, the first that changed
    EXPECT_EQ(titles.first().at(2).toInt(), 1999);
    EXPECT_LE(cells.size(), 1);
    // Numbers in place: nothing to tell.
    grid::number_rows(g);
    EXPECT_EQ(titles.size(), 1);
}

// A row carries the record it was filled from wherever a row command moves its texts; a row
// emptied over its width holds none.
TEST_F(RowOps, EveryRowCommandMovesARowsRecordWithItsTexts)
{
    struct Case
    {
        const char *command;
        std::function<void(TextGrid &)> run;
        QStringList keys; // column 1 after the command
    };
    // One scratch grid serves both the compaction and the sort, so neither may count on finding it
    // empty.
    TextGrid work;
    const Case cases[] = {
        {"insert above",
            [&](TextGrid &g) {
                // The blank goes in at row 2 and pushes "a" to row 3 and "b" to row 5, each with
                // its record.
                g.set_cursor(2, 1);
                grid::insert_empty_line(ctx, &g, mark);
            },
            {"c", "", "a", "", "b"}},
        {"shift up",
            [&](TextGrid &g) {
                g.set_cursor(2, 1);
                grid::shift_row_up(ctx, &g, mark);
            },
            {"a", "c", "", "b"}},
        {"shift down",
            [&](TextGrid &g) {
                g.set_cursor(1, 1);
                grid::shift_row_down(ctx, &g, mark);
            },
            {"a", "c", "", "b"}},
        {"clear line, remove empty lines",
            [&](TextGrid &g) {
                // Row 1 loses its record along with its texts, then the compaction carries records
                // 2 and 4 up to rows 1 and 2.
                g.set_cursor(1, 1);
                grid::clear_selected_lines(ctx, &g, mark);
                grid::compact_rows(ctx, &g, &work, true, mark);
            },
            {"a", "b"}},
        {"sort",
            [&](TextGrid &g) {
                // The tags run 3, 1, blank, 2, so the rows come out as a, b, c with the blank one
                // last.
                g.set_cursor(1, 2); // the alpha tags, in text order
                grid::sort_by_cursor_column(ctx, g, work, mark);
            },
            {"a", "b", "c", ""}},
        {"cleanup",
            [&](TextGrid &g) {
                // Without this text row 3 would already be blank and the cleanup would have
                // nothing to empty.
                g.set_text(3, 2, "x");
                grid::cleanup_grid(ctx, &g, mark);
            },
            {"c", "a", "", "b"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        // Rows "c", "a", "", "b" filled from the records numbered 1, 2, none and 4.
        TextGrid g =
            make_grid({"Frequency", "Alpha Tag"}, {{"c", "3"}, {"a", "1"}, {"", ""}, {"b", "2"}});
        ctx.current_grid = &g;
        for (const int r : {1, 2, 4})
            g.set_row_record(r, r);
        // The record is looked up by key, which is unique here, so the check holds wherever a row
        // ended; a blank key expects 0, no record.
        const QHash<QString, int> record_of {{"c", 1}, {"a", 2}, {"b", 4}, {"", 0}};
        c.run(g);
        EXPECT_EQ(column(g, 1), c.keys);
        for (int r = 1; r < g.rows(); ++r)
            EXPECT_EQ(g.row_record(r), record_of.value(g.text(r, 1))) << r;
    }
}
