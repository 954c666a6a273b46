// The table editor's work apart from its window: the table kinds (on this product only the trunk
// frequency table, kind 0), its layout, the placing of toolbar items, which titles open the edit
// box, the keys typed on the table and in the edit box, Tab from cell to cell, Paste Frequencies
// and the window's layout on resize. Sizes are in twips.
#pragma once

#include "core/text_grid.h"

#include <QString>
#include <QStringList>

namespace tools {

// table_editor_kind: the table the window lays out; nothing ever chooses another.
inline constexpr int trunk_frequency_table = 0;

// setup_grid: empties the grid and lays it out for the kind; gives the window's caption and size.
struct TableWindow
{
    QString caption;
    int width = 0;
    int height = 0;
};
TableWindow setup_table_grid(core::TextGrid &grid, int kind);

// The running state of `addtoolbar` over one window's life.
struct ToolbarState
{
    int item_count = 0;
    int left = -150; // toolbar_left
    int left_row2 = -150; // toolbar_left_row2
    bool gap = false; // toolbar_gap_flag: the last item of row 1 was a separator
    bool gap_row2 = false;
};
// One placed item: a separator (image 0), a button, or nothing (a negative image).
struct ToolbarItem
{
    enum Kind { Separator, Button, Nothing };
    Kind kind = Nothing;
    int image = 0;
    int left = 0;
    int top = 0;
};
// addtoolbar: where the next item of row 1 or 2 goes; `left` > 0 places it there.
ToolbarItem place_toolbar_item(ToolbarState &state, int row, int image, int left);
// The key ("K5") and tool tip ("Cut") of the toolbar picture at a list position; the tool tip is
// "" for a picture that has none.
QString toolbar_picture_key(int image);
QString toolbar_picture_tip(int image);

// showie: the titles whose cells are edited in the edit box.
bool opens_edit_box(const QString &title);

// A key typed on the table (not in the edit box), as a character code.
struct TableKey
{
    enum Action {
        Nothing, // the key has no effect
        MoveDown, // Enter: one row down, growing the table on its last row
        Edit, // the cell and the edit box take `text`, and the box opens
    };
    Action action = Nothing;
    QString text;
};
TableKey table_key(const QString &title, const QString &cell, int code);

// Whether a key passes into the edit box of a cell with that title (Tab and Enter pass here and
// are dealt with by the box).
bool edit_box_key_passes(const QString &title, int code);
// The cell while Backspace deletes in the edit box: it loses the character before the caret, if
// it has one at that place.
QString cell_after_backspace(const QString &cell, int caret);

// Tab and Shift+Tab on the table: to the next (previous) cell, wrapping into the next (previous)
// row, never past the last cell (before the first).
void tab_to_next_cell(core::TextGrid &grid);
void tab_to_previous_cell(core::TextGrid &grid);

// Paste Frequencies: the most frequencies the table takes at once.
inline constexpr int paste_frequency_limit = 32;
// Writes the first frequencies of the list into column 1 of rows 1, 2, ...; the number written.
int paste_frequency_list(core::TextGrid &grid, const QStringList &frequencies);

// Where the panels and buttons go for a window of outer size w x h.
struct TableWindowLayout
{
    int panel_width = 0; // Picture1, Picture2 and Picture3
    int panel_height = 0; // Picture1
    int strip_top = 0; // Picture3
    int ok_left = 0; // Command1
    int cancel_left = 0; // Command2
    int grid_width = 0;
    int grid_height = 0;
};
TableWindowLayout table_window_layout(int w, int h);
// The designed heights of the toolbar strip and the button strip.
inline constexpr int toolbar_strip_height = 555;
inline constexpr int button_strip_height = 615;

} // namespace tools
