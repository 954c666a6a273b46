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

// A value the check leaves as it stands, and marks, because the scanner takes no such value: the
// upload would refuse it in these words.
struct RefusedValue
{
    int row = 0;
    QString refusal;
};

// A cell of a row that holds a record which the check wrote otherwise than it stood.
struct RewrittenCell
{
    int row = 0;
    QString title;
    QString given;
    QString written;
};

// What a check did: whether it changed a cell, the cells of records it changed, the frequencies
// it kept, and the values the upload would refuse besides them.
struct GridCheck
{
    bool changed = false;
    std::vector<RewrittenCell> rewritten;
    std::vector<KeptFrequency> kept;
    std::vector<RefusedValue> refused;
};

// Repairs the grid in place, and tells which cells of rows that hold a record (their first cell
// not empty, or emptied by the check) it changed. A grid whose first data column is empty in
// every row is left as it is. With skip_mode_repair not 0 the "Mode" column keeps invalid modes. A
// frequency the rule would turn into another number keeps its text and is marked as a wrong value
// (core::check_entered_frequency); a frequency or talkgroup the upload would refuse (by the
// rules of core::frequency_refusal and core::talkgroup_refusal, the talkgroups by the type the
// workspace's system table gives the system) is marked and named; any other loses an earlier
// mark. A pass that changes a cell marks the edit of the system. No grid: a trace line.
GridCheck validate_grid(
    GridContext &ctx, TextGrid *grid, bool skip_mode_repair, model::Workspace &ws, int system);

// The message that names the cells of records checks changed, each after the name of its grid
// ("Fire, row 3, Alpha Tag: "a=b" is written as "a_b"."), at most 20 of them; "" when there are
// none.
QString rewritten_cells_message(const std::vector<std::pair<QString, RewrittenCell>> &rewritten);
// The message that names the frequencies checks kept, each after the name of its grid
// ("Fire, row 3: The frequency ..."), at most 20 of them; "" when there are none.
QString kept_frequencies_message(const std::vector<std::pair<QString, KeptFrequency>> &kept);
// The message that names the values checks found the upload would refuse, each after the name
// of its grid ("Fire, row 3: The talkgroup "65536" is outside 1 to 65535."), at most 20 of them;
// "" when there are none.
QString refused_values_message(const std::vector<std::pair<QString, RefusedValue>> &refused);

} // namespace grid
