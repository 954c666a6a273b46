/*
 * Steps the cursor of a grid by one row or column, staying within the data cells. The up and down
 * moves work on the grid they are handed and leave a trace when it is null; the other two take the
 * context's current grid and return silently without one. A scoped guard holds the highlight off
 * until the move returns, and only the downward move can add rows.
 */
#include "grid/cursor.h"

#include "core/grid_look.h"
#include "core/model_constants.h"
#include "grid/grid_access.h"
#include "grid/grid_growth.h"

namespace grid {

namespace {

// Selection highlighting is off while a move runs and always on afterwards.
class HighlightOff
{
public:
    explicit HighlightOff(TextGrid &grid)
        : grid_(grid)
    {
        grid_.set_highlight(0);
    }
    // Runs on each way out of a move, early returns included, and sets 1 whatever the highlight
    // was before.
    ~HighlightOff() { grid_.set_highlight(1); }

private:
    TextGrid &grid_;
};

} // namespace

void move_cursor_up(GridContext &ctx, TextGrid *grid)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return;
    }
    const HighlightOff highlight(*grid);
    // Row 0 is the title row, so row 1 is the highest the cursor goes.
    if (grid->row() >= 2)
        grid->set_cursor(grid->row() - 1, grid->col());
}

void move_cursor_down(GridContext &ctx, TextGrid *grid)
{
    if (!grid) {
        ctx.add_trace(trace_move_cursor_down);
        return;
    }
    const HighlightOff highlight(*grid);
    bool grew = false;
    // Each pass goes down one row and repeats while that row is hidden. With 5 rows and the cursor
    // on row 4, the grid is first asked to grow to 6, then the cursor moves to row 5.
    while (true) {
        if (grid->row() + 1 == grid->rows() && core::xt_constants().dynamic_memory) {
            // On the grid's last number the cursor stays where it is.
            if (!grow_grid(*grid, grid->rows() + 1))
                break;
            grew = true;
        }
        if (grid->row() + 1 >= grid->rows())
            break;
        grid->set_cursor(grid->row() + 1, grid->col());
        if (!grid->row_hidden(grid->row()))
            break;
    }
    // Recolouring waits until the loop ends, so it runs once however many rows were added.
    if (grew)
        core::apply_grid_colors(grid, true, false);
}

void move_cursor_right(GridContext &ctx)
{
    TextGrid *grid = ctx.current_grid;
    if (!grid)
        return;
    const HighlightOff highlight(*grid);
    // The cursor is set only once a visible column is found; if those to the right are all hidden,
    // it stays put.
    for (int c = grid->col() + 1; c < grid->cols(); ++c) {
        if (!grid->col_hidden(c)) {
            grid->set_cursor(grid->row(), c);
            break;
        }
    }
}

void move_cursor_next_cell(GridContext &ctx)
{
    TextGrid *grid = ctx.current_grid;
    if (!grid)
        return;
    const HighlightOff highlight(*grid);
    if (grid->row() + 1 >= grid->rows())
        return;
    // With 5 columns, column 4 leads to column 1 of the next row, while column 3 stays column 3.
    const bool last_column = grid->col() >= grid->cols() - 1;
    grid->set_cursor(grid->row() + 1, last_column ? 1 : grid->col());
}

} // namespace grid
