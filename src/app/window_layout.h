// The layout rules of the main window in twips: where the browser pane's splitter may be dragged,
// how the pane follows it when it is released, and the size of the group editor.
#pragma once

#include <QtGlobal>

namespace app {

// Twips to the nearest pixel (15 twips a pixel), so a placement survives being stored and
// restored; positions may be negative (a window on a screen left of the first).
inline int px(int twips)
{
    return qRound(twips / 15.0);
}
inline int twips(int pixels)
{
    return pixels * 15;
}

// The splitter stays at least this far from the left edge.
inline constexpr int splitter_min_position = 1500;
// The splitter's own width; it stands inside the pane along its right edge.
inline constexpr int splitter_width = 60;

// True when a drag may put the splitter at the position: at least 1500 and less than half the
// main window's width.
bool splitter_can_move_to(int position, int window_width);

struct PaneLayout
{
    bool pane_visible = true;
    int pane_width = 0;
    bool splitter_visible = true;
    int splitter_left = 0; // within the pane
    int browser_width = 0; // the width last taken from the splitter
};
// Lays the pane out from the splitter's position: a drop at L gives a pane L - 60 wide with the
// splitter at L - 120; a splitter left of 100 hides the pane.
PaneLayout lay_out_pane(PaneLayout layout);

struct EditorSize
{
    int width = 0;
    int height = 0;
};
// The group editor fills the work area beside the pane and below the toolbar panel.
EditorSize group_editor_size(
    int window_width, int window_height, int pane_width, int toolbar_height);

} // namespace app
