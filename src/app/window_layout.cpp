/*
 * Decides in twips where the splitter may stand and what sizes the pane and the group editor get.
 */
#include "app/window_layout.h"

namespace app {

bool splitter_can_move_to(int position, int window_width)
{
    return position >= splitter_min_position && position < window_width / 2.0;
}

PaneLayout lay_out_pane(PaneLayout layout)
{
    if (layout.splitter_visible)
        layout.browser_width = layout.splitter_left;
    layout.pane_visible = layout.splitter_left >= 100;
    // At 60 or less the old pane width stays, as the subtraction would leave nothing; 3000 gives a
    // pane 2940 wide and the splitter at 2880.
    if (layout.splitter_left > splitter_width)
        layout.pane_width = layout.splitter_left - splitter_width;
    layout.splitter_left = layout.pane_width - splitter_width;
    return layout;
}

EditorSize group_editor_size(
    int window_width, int window_height, int pane_width, int toolbar_height)
{
    return {window_width - pane_width - 300, window_height - toolbar_height - 300};
}

} // namespace app
