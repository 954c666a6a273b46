// The whole-grid check behind the toolbar's "Check": one pass over a channel or talkgroup grid
// that repairs every column by the rule its title selects (titles compared exactly), left to
// right, so a rule sees what the columns to its left already wrote.
#pragma once

#include "core/number_kinds.h"
#include "core/text_grid.h"
#include "grid/grid_context.h"

#include <QString>
#include <utility>
#include <vector>

namespace model {
class Workspace;
}

namespace grid {

using core::TextGrid;

// A frequency the check left as it stands, and marked, because the frequency rule would have
// turned it into another number.
struct KeptFrequency
{
    int row = 0;
    QString text;
    core::NumberFault fault = core::NumberFault::None;
};

// What a check did: whether it changed a cell, and the frequencies it kept.
struct GridCheck
{
    bool changed = false;
    std::vector<KeptFrequency> kept;
};

// Repairs the grid in place. A grid whose first data column is empty in every row is left as it
// is. With skip_mode_repair not 0 the "Mode" column keeps invalid modes. A frequency the rule
// would turn into another number keeps its text and is marked as a wrong value
// (core::check_entered_frequency); any other loses an earlier mark. A pass that changes a cell
// marks the edit of the system. No grid: a trace line.
GridCheck validate_grid(
    GridContext &ctx, TextGrid *grid, bool skip_mode_repair, model::Workspace &ws, int system);

// The message that names the frequencies checks kept, each after the name of its grid
// ("Fire, row 3: The frequency ..."), at most 20 of them; "" when there are none.
QString kept_frequencies_message(const std::vector<std::pair<QString, KeptFrequency>> &kept);

} // namespace grid
