// Paste and Paste Line with any clipboard text into the channel, talkgroup and site-frequency
// grids, from any cursor and selection: the grid never passes the rows its kind can hold, keeps
// its columns and its title row.
#include "core/grid_columns.h"
#include "grid/clipboard.h"
#include "support/fuzz_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <array>

namespace {

std::array<core::TextGrid, 3> &layouts()
{
    static std::array<core::TextGrid, 3> grids;
    return grids;
}

// The grid of each layout is kept and given its layout back after every input: the room a paste
// grew it to stays, and is not taken and given back for every input; the texts a paste wrote go
// with the input, so an input leaves nothing behind that looks to the leak check like a leak (an
// input that keeps more than it frees is run once more).
std::array<core::TextGrid, 3> &grids()
{
    static std::array<core::TextGrid, 3> grids;
    return grids;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::setup();
    const core::ModelConstants &constants = core::xt_constants();
    core::setup_grid(&layouts()[0], constants, 0);
    core::setup_talkgroup_grid(&layouts()[1], constants);
    core::setup_site_frequency_grid(&layouts()[2], constants, 0);
    grids() = layouts();
    return 0;
}

// Input: the grid (0..2), cursor row and column, far corner row and column, Paste or Paste Line,
// then the clipboard text as UTF-16.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setup();
    if (size < 6)
        return 0;
    core::TextGrid &grid = grids()[data[0] % 3];
    const QStringList titles = grid.row_texts(0);
    const int cols = grid.cols();
    const int last_row = std::max(grid.data_row_limit(), grid.rows() - 1);
    grid.select(data[1] % (grid.rows() + 1), data[2] % (cols + 1), data[3] % (grid.rows() + 1),
        data[4] % (cols + 1));
    QGuiApplication::clipboard()->setText(fuzz::utf16_text(data + 6, size - 6));
    int marks = 0;
    grid::GridContext ctx;
    const grid::ChangeMark mark = [&marks] { ++marks; };
    if (data[5] & 1)
        grid::paste_line(ctx, &grid, mark);
    else
        grid::paste_selection(ctx, &grid, mark);

    fuzz::require(grid.rows() - 1 <= last_row, "a paste stays within the grid's rows",
        QString::number(grid.rows()));
    fuzz::require(grid.cols() == cols, "a paste keeps the columns");
    fuzz::require(grid.row_texts(0) == titles, "a paste leaves the titles");
    fuzz::require(marks == 1, "a paste counts as one change");
    grid = layouts()[data[0] % 3];
    QGuiApplication::clipboard()->clear();
    return 0;
}
