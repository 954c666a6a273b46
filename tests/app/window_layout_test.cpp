/*
 * Pins the limits and offsets that tie the splitter, the pane and the group editor's size
 * together. The functions under test take and return plain values, so no window is opened. The
 * pane's layout goes in as a PaneLayout and comes back as a changed copy, which lets each case
 * start from known values.
 */
#include "app/window_layout.h"

#include <gtest/gtest.h>

TEST(WindowLayout, SplitterMovesOnlyBetween1500AndHalfTheWindow)
{
    struct Case
    {
        int position, window_width;
        bool allowed;
    };
    // The lower limit is included and the upper one is not: half of 12000 is 6000, so 5999 passes
    // and 6000 fails.
    const Case cases[] = {
        {1400, 12000, false}, {1499, 12000, false}, {1500, 12000, true}, {5999, 12000, true},
        {6000, 12000, false}, {9000, 12000, false},
        {1500, 3000, false}, // a narrow window leaves no room at all
    };
    for (const Case &c : cases)
        EXPECT_EQ(app::splitter_can_move_to(c.position, c.window_width), c.allowed)
            << c.position << " in " << c.window_width;
}

TEST(WindowLayout, ThePaneFollowsTheSplitterWhenItIsDropped)
{
    struct Case
    {
        int dropped_at;
        bool visible;
        int pane_width, splitter_left;
    };
    // The pane gets 60 less than the drop position and the splitter ends 60 below that: 4000 gives
    // 3940, then 3880. The pane shows from 100 upwards; at 99 it is hidden, yet its numbers are
    // still worked out.
    const Case cases[] = {
        {4000, true, 3940, 3880},
        {3200, true, 3140, 3080},
        {100, true, 40, -20},
        {99, false, 39, -21},
    };
    for (const Case &c : cases) {
        app::PaneLayout layout;
        layout.pane_width = 2000;
        layout.splitter_left = c.dropped_at;
        const app::PaneLayout after = app::lay_out_pane(layout);
        EXPECT_EQ(after.pane_visible, c.visible) << c.dropped_at;
        EXPECT_EQ(after.pane_width, c.pane_width) << c.dropped_at;
        EXPECT_EQ(after.splitter_left, c.splitter_left) << c.dropped_at;
        EXPECT_EQ(after.browser_width, c.dropped_at);
    }

    // A hidden splitter gives no width; a splitter at 60 or less leaves the pane's width.
    app::PaneLayout hidden;
    hidden.splitter_visible = false;
    hidden.browser_width = 3200;
    hidden.pane_width = 2000;
    // With the splitter at 50 the pane keeps its 2000, and the splitter is put back at 2000 - 60 =
    // 1940.
    hidden.splitter_left = 50;
    const app::PaneLayout after = app::lay_out_pane(hidden);
    EXPECT_EQ(after.browser_width, 3200);
    EXPECT_FALSE(after.pane_visible);
    EXPECT_EQ(after.pane_width, 2000);
    EXPECT_EQ(after.splitter_left, 1940);
}

TEST(WindowLayout, GroupEditorFillsTheWorkArea)
{
    // The pane's width and the height of 900 come off the work area, then 300 more each way, which
    // leaves 11560 by 7800.
    const app::EditorSize size = app::group_editor_size(15000, 9000, 3140, 900);
    EXPECT_EQ(size.width, 15000 - 3140 - 300);
    EXPECT_EQ(size.height, 9000 - 900 - 300);
}
