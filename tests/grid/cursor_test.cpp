/*
 * Checks where each cursor move lands, and when moving down adds a row. A table of cases places
 * the cursor in a fresh grid of 10 data rows, hides some rows or columns, makes one move through
 * run() and compares the selection and the row count. Further tests cover the renumbering that
 * comes with a new row, and calls made without a grid.
 */
#include "grid/cursor.h"

#include "grid_ops_support.h"

using namespace gridtest;

namespace {

class Cursor : public GridOps
{
};

enum Move { up, down, right, next_cell };

void run(grid::GridContext &ctx, Move move, TextGrid &g)
{
    // Moving right and to the next cell take no grid argument and work on ctx.current_grid, so it
    // must be set before the move.
    ctx.current_grid = &g;
    switch (move) {
    case up:
        grid::move_cursor_up(ctx, &g);
        break;
    case down:
        grid::move_cursor_down(ctx, &g);
        break;
    case right:
        grid::move_cursor_right(ctx);
        break;
    case next_cell:
        grid::move_cursor_next_cell(ctx);
        break;
    }
}

} // namespace

TEST_F(Cursor, MovesSkipHiddenRowsAndColumnsAndGrowAtTheEnd)
{
    struct Case
    {
        const char *name;
        Move move;
        int row, col;
        QList<int> hidden_rows, hidden_cols;
        int to_row, to_col;
        int data_rows; // after the move (10 before)
    };
    // Hidden rows are not treated alike: down passes over them, while up and next cell stop on
    // them. From row 4 with rows 5 and 6 hidden, down lands on 7. With no visible row left below,
    // down appends row 11, whereas next cell stays on the last row. Next cell goes down a row, and
    // from the last column also returns to column 1.
    const Case cases[] = {
        {"up on row 1", up, 1, 2, {}, {}, 1, 2, 10},
        {"up", up, 5, 2, {}, {}, 4, 2, 10},
        {"up into a hidden row", up, 5, 2, {4}, {}, 4, 2, 10},
        {"down", down, 4, 3, {}, {}, 5, 3, 10},
        {"down over hidden rows", down, 4, 3, {5, 6}, {}, 7, 3, 10},
        {"down on the last row", down, 10, 3, {}, {}, 11, 3, 11},
        {"down with hidden rows to the end", down, 7, 3, {8, 9, 10}, {}, 11, 3, 11},
        {"right", right, 3, 2, {}, {}, 3, 3, 10},
        {"right over a hidden column", right, 3, 2, {}, {3}, 3, 4, 10},
        {"right in the last column", right, 3, 5, {}, {}, 3, 5, 10},
        {"right on the last row", right, 10, 1, {}, {}, 10, 2, 10},
        {"right before hidden columns only", right, 3, 3, {}, {4, 5}, 3, 3, 10},
        {"next cell", next_cell, 3, 2, {}, {}, 4, 2, 10},
        {"next cell from the last column", next_cell, 3, 5, {}, {}, 4, 1, 10},
        {"next cell on the last row", next_cell, 10, 2, {}, {}, 10, 2, 10},
        {"next cell into a hidden row", next_cell, 3, 2, {4}, {}, 4, 2, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid g = lettered_grid(10, 5);
        for (int r : c.hidden_rows)
            g.set_row_height(r, 0);
        for (int col : c.hidden_cols)
            g.set_col_width(col, 0);
        g.set_cursor(c.row, c.col);
        run(ctx, c.move, g);
        EXPECT_EQ(selection_of(g), (Selection {c.to_row, c.to_col, c.to_row, c.to_col}));
        // Row 0 holds the titles, so it is taken off the count.
        EXPECT_EQ(g.rows() - 1, c.data_rows);
        EXPECT_EQ(g.highlight(), 1);
    }
}

TEST_F(Cursor, GrowingDownRecoloursAndRenumbers)
{
    TextGrid g = lettered_grid(10, 2);
    // Numbering starts at 0 here so that renumbering from 1 shows even in the rows that were
    // already there.
    for (int r = 1; r <= 10; ++r)
        g.set_text(r, 0, QString::number(r - 1));
    g.set_cursor(10, 1);
    grid::move_cursor_down(ctx, &g);
    EXPECT_EQ(column(g, 0).first(), QStringLiteral("1"));
    EXPECT_EQ(column(g, 0).last(), QStringLiteral("11"));
    EXPECT_EQ(data_row(g, 11), QStringList({"", ""}));
    EXPECT_EQ(g.cell_back_color(11, 1), QColor(255, 255, 255));

    // A move that does not grow leaves the numbers alone.
    g.set_text(1, 0, QStringLiteral("x"));
    g.set_cursor(2, 1);
    grid::move_cursor_down(ctx, &g);
    EXPECT_EQ(g.text(1, 0), QStringLiteral("x"));
}

TEST_F(Cursor, MissingGrids)
{
    grid::move_cursor_up(ctx, nullptr);
    grid::move_cursor_down(ctx, nullptr);
    grid::move_cursor_right(ctx);
    grid::move_cursor_next_cell(ctx);
    // The four calls together leave just these two labels, so a missing grid is not reported once
    // per call.
    EXPECT_EQ(trace_labels(), QStringList({"g_r_elines no_invoer", "incr_celld no_invoer"}));
}
