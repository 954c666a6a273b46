// A value typed into any column of the editing grids: the rule of the column stores a value that
// the same rule keeps as it is when it is committed again.
#include "grid/cell_rules.h"
#include "model/workspace.h"
#include "support/fuzz_support.h"

#include <iterator>

namespace {

const char *const titles[] = {
    "Frequency", "Alpha Tag", "Talkgroup", "P25NAC", "LCN", "NumberTag", "ColorCode", "Mode"};

} // namespace

// Input: the column, the cell or the selection, then the typed text as UTF-16.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setup();
    if (size < 2)
        return 0;
    const int count = int(std::size(titles));
    core::TextGrid grid(4, count + 1);
    for (int c = 1; c <= count; ++c)
        grid.set_title(c, QLatin1String(titles[c - 1]));
    const int col = 1 + data[0] % count;
    grid.select(1, col, 3, col);
    const grid::CellFill fill = data[1] & 1 ? grid::CellFill::Selection : grid::CellFill::Current;
    model::Workspace ws;

    QString typed = fuzz::utf16_text(data + 2, size - 2);
    grid::commit_cell_value(&grid, typed, ws, 1, fill);
    const QString stored = grid.text(1, col);
    QString again = stored;
    grid.set_text(1, col, QString());
    grid::commit_cell_value(&grid, again, ws, 1, fill);
    if (!stored.isEmpty())
        fuzz::require(grid.text(1, col) == stored, "a stored value is kept when committed again",
            QLatin1String(titles[col - 1]) + QLatin1Char(':') + stored);
    return 0;
}
