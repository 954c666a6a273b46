// The whole-grid check behind the toolbar's "Check": one pass over a channel or talkgroup grid
// that repairs every column by the rule its title selects (titles compared exactly), left to
// right, so a rule sees what the columns to its left already wrote.
#pragma once

#include "core/text_grid.h"
#include "grid/grid_context.h"

namespace model {
class Workspace;
}

namespace grid {

using core::TextGrid;

// Repairs the grid in place. A grid whose first data column is empty in every row is left as it
// is. With skip_mode_repair not 0 the "Mode" column keeps invalid modes. A pass that changes a
// cell marks the edit of the system. No grid: a trace line. True when a cell
// changed.
bool validate_grid(
    GridContext &ctx, TextGrid *grid, bool skip_mode_repair, model::Workspace &ws, int system);

} // namespace grid
