/*
 * Checks how an edit of a grid is reported as a change of the workspace. mark_system_changed
 * returns a callable that marks the workspace when it is called, and ChangeWatch calls such a mark
 * when its scope ends if the grid's data differs from what it was at the start.
 */
#include "grid/grid_changes.h"

#include "model/workspace.h"

#include <gtest/gtest.h>

TEST(GridChanges, MarksTheSystemOrAChangeOfNoSystem)
{
    // 0 and 1000 are no system to mark: the data counts as changed, but none of the systems looked
    // at below does.
    const std::pair<int, int> cases[] = {{7, 7}, {0, -1}, {1000, -1}};
    for (const auto &[system, marked] : cases) {
        SCOPED_TRACE(system);
        model::Workspace workspace;
        grid::mark_system_changed(workspace, system)();
        EXPECT_TRUE(workspace.data_changed());
        for (int s : {0, 1, 7})
            EXPECT_EQ(workspace.system_changed(s), s == marked) << s;
    }
}

TEST(GridChanges, WatchMarksOnlyChangedData)
{
    int marks = 0;
    const grid::ChangeMark mark = [&] { ++marks; };
    core::TextGrid g(3, 3);
    struct Case
    {
        const char *name;
        std::function<void()> change;
        bool marked;
    };
    // The changes add up on one grid, so their order matters: the row and the column are changed
    // after the "x" was written. Titles, row numbers and colours are not data.
    const Case cases[] = {
        {"title", [&] { g.set_title(1, QStringLiteral("Frequency")); }, false},
        {"row number", [&] { g.set_text(1, 0, QStringLiteral("5")); }, false},
        {"same text", [&] { g.set_text(2, 2, g.text(2, 2)); }, false},
        {"colour", [&] { g.set_cell_back_color(1, 1, Qt::cyan); }, false},
        {"cell", [&] { g.set_text(2, 2, QStringLiteral("x")); }, true},
        {"row added", [&] { g.set_rows(4); }, true},
        {"column dropped", [&] { g.set_cols(2); }, true},
    };
    for (const Case &c : cases) {
        marks = 0;
        {
            // The watch reports when it is destroyed, so the inner block must close before marks
            // is read.
            const grid::ChangeWatch watch(&g, mark);
            c.change();
        }
        EXPECT_EQ(marks, c.marked ? 1 : 0) << c.name;
    }
}
