// Keyboard and cell-editor rules of the editing grids, apart from any widget: which editor serves
// a column, which first keys open it, the key filters of the edit boxes, the value keys of the
// grids, the type-ahead of the tone list and the code texts of NXDN trunk frequencies. Keys are
// the character codes 0..255 and the virtual key codes of the keyboard (letters 65..90, keypad
// digits 96..105, F2 113), as the grids' key handlers pass them.
#pragma once

#include "core/code_tables.h"
#include "core/text_grid.h"
#include "grid/grid_changes.h"
#include "grid/grid_context.h"

#include <QString>
#include <QStringList>

class QKeyEvent;

namespace editors {

using core::TextGrid;

// Virtual key codes used by the handlers.
namespace vk {
inline constexpr int backspace = 8, tab = 9, enter = 13, escape = 27, space = 32, up = 38,
                     down = 40, insert = 45, del = 46, keypad_0 = 96, keypad_1 = 97, keypad_9 = 105,
                     keypad_minus = 109, f2 = 113, minus = 189;
}

// The virtual key code of a key event (0 for keys no handler looks at).
int virtual_key(const QKeyEvent &event);
// The character code of a key event's text (0..255; 0 without text, 63 "?" above 255).
int character_code(const QKeyEvent &event);

enum class CellEditor { None, Text, List, Tone, OnOff };
// The editor of a column, by its title.
CellEditor cell_editor(const QString &title);
// The most characters the text editor takes in the column; 0 for a column without one.
int text_editor_limit(const QString &title);

// "" -> "On", "On"/"ON" -> "Off", "Off"/"OFF" -> "On"; any other text stays.
QString cycled_on_off(const QString &text);

// The first key typed on a cell of a text column: whether the column takes it.
bool grid_key_accepted(const QString &title, int key);

// Whether Backspace on a cell of the column edits its text (drops its last character).
bool takes_backspace(const QString &title);

// What the first key typed on a grid cell does.
enum class GridKeyAction { Pass, Cancel, MoveDown, OpenEditor };
struct GridKeyResult
{
    GridKeyAction action = GridKeyAction::Pass;
    QString editor_text; // what the text editor opens with
};
// Enter moves down; a refused key is cancelled; Backspace on a filled cell drops its last
// character; another accepted key becomes the whole new text. The cell is not written here.
GridKeyResult grid_keypress(const TextGrid &grid, int key);

// The key filters: true accepts the key.
bool key_filter_by_column(const QString &title, int key);
bool key_filter_name(int key);
bool key_filter_digits(int key);
bool key_filter_hex(int key);
bool key_filter_number(int key);
bool key_filter_coordinate(int key);

// The value keys of a grid (Ctrl+U and Ctrl+D move the row, Space switches On and Off, and the
// letters and digits of the short-list columns write their values into every selected cell).
// The mark runs once when the grid's data changed.
void grid_keydown(grid::GridContext &ctx, TextGrid *grid, int key, bool ctrl, bool alt,
    const grid::ChangeMark &mark);

// A drop-down's editable text during type-ahead.
struct ComboText
{
    QString text;
    int caret = 0;
    int selection = 0; // characters selected from the caret on
};
// Types the key into the text in capitals (or Backspace) and completes it from the items: the
// first item from the second on, then the first, that begins with the text ignoring case; a
// typed character that leads to no item is refused.
void combo_type_ahead(ComboText &box, const QStringList &items, int key);

// The text of the code an NXDN trunk frequency carries.
using core::nxdn_code_text;

// The items of the tone editor: "Search", the CTCSS tones, the DCS codes, "", "CC 0".."CC 15",
// "", "RAN 0".."RAN 63", "IDAS 0", "IDAS 1".
QStringList tone_list_items();

} // namespace editors
