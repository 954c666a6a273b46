// How the editing operations on a grid report that they changed its data. The caller hands a
// mark that sets the workspace's unsaved-changes state for the system whose records the grid
// holds, so that closing the program asks before those edits are lost.
#pragma once

#include "core/text_grid.h"
#include "grid/grid_context.h"

#include <QStringList>
#include <functional>

namespace model {
class Workspace;
}

namespace grid {

using core::TextGrid;

// Called once by an operation that changed grid data.
using ChangeMark = std::function<void()>;

// A mark that sets the system (1..999) changed in the workspace; with no system loaded (0 or
// outside the numbers) it records a change of no system, which still counts as unsaved.
ChangeMark mark_system_changed(model::Workspace &workspace, int system);

// Watches the data cells (rows and columns from 1) and the size of a grid for the life of
// the object and calls the mark when it ends if any of them differs.
class ChangeWatch
{
public:
    ChangeWatch(const TextGrid *grid, const ChangeMark &mark);
    ~ChangeWatch();
    ChangeWatch(const ChangeWatch &) = delete;
    ChangeWatch &operator=(const ChangeWatch &) = delete;

private:
    static QStringList data_of(const TextGrid &grid);

    const TextGrid *grid_;
    const ChangeMark &mark_;
    int rows_ = 0;
    int cols_ = 0;
    QStringList data_;
};

} // namespace grid
