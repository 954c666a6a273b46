// Which rows of an editing grid a commit adds to the data tree as new records, and which of those
// it leaves out when the tree has no room for all: the last guard of the group and site editors.
#pragma once

#include "core/text_grid.h"
#include "model/data_tree.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace editors {

// By row number: true for a row the commit writes as a record that `held` (the node the rows are
// written under; none for a node still to be made) does not hold yet. A row is known by its
// record, not by its row: each record held marks one row like it as no new one, wherever a sort
// moved it. A row without text in column 1, or whose record no line can hold (`line_of` gives
// none), is written as no new record.
std::vector<bool> new_record_rows(const core::TextGrid &grid, const model::DataNode *held,
    const std::function<std::optional<QString>(int row)> &line_of);

// Marks up to `count` of the new rows in `left_out` (by row number, as large as `is_new`), the
// newest first: from the last row back, the rows whose key held no record before those whose key
// did (`key_held`). The number marked.
int leave_out_new_rows(std::vector<bool> &left_out, const std::vector<bool> &is_new,
    const std::function<bool(int row)> &key_held, int count);

} // namespace editors
