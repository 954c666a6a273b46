// Cell rules: how a value typed for a cell of an editing grid is brought into the form its column
// keeps (frequencies, alpha tags, talkgroup ids, NAC codes, limited numbers) and stored.
#pragma once

#include "core/number_kinds.h"
#include "core/text_grid.h"
#include "grid/grid_context.h"

#include <QString>
#include <optional>

namespace model {
class Workspace;
}

namespace grid {

using core::TextGrid;

// The number a cell holds: the decimal number at the start of its text (blanks, tabs and line
// feeds ignored, "." as the point, an exponent read, "12abc" is 12, no number is 0); "&H" or
// "&O" in front starts a hexadecimal or octal number ("&H10" is 16).
double cell_number(const QString &text);

// The name column is found by the alpha-tag header; an alpha tag is kept filtered and held to the
// name rule (model::name_text: field characters, cut to the tag width).
bool is_alpha_tag_column(const QString &title);
QString alpha_tag_cell_text(const QString &text);

// What a road other than the typing of a cell (a paste, a replace, a fill, the edit bar) writes
// into a cell of the column: the text with the characters typing gives the column, and never a
// comma, which would split the cell's record. A "Frequency" holding a comma is what the
// frequency rule makes of it ("145,5" is 1455.0000, as typing it without the comma gives), or,
// when that is no frequency, the text without its commas; an alpha tag takes the tag filter ('"'
// and "=" become "_", "[", "\" and "]" go) and the name rule (no comma, at most the tag width of
// characters: alpha_tag_cell_text); a "Talkgroup" keeps its
// talkgroup characters; any other column keeps what its record's field keeps
// (model::column_rule). `changed` when the text
// written differs from the text given.
struct ColumnText
{
    QString text;
    bool changed = false;
};
ColumnText column_text(const QString &title, const QString &text);
// The place of a cell in a message: "Row 3, Alpha Tag".
QString cell_place(const TextGrid &grid, int row, int col);

// Where a committed value lands: the cursor cell, or every selected cell (the free-text box
// fills the selection).
enum class CellFill { Current, Selection };

// Normalises the text by the rule of the cursor column's title and writes it:
// "Frequency" check_entered_frequency: check_frequency, except that a text it would turn into
// another number is written as it stands and the cell marked as holding a wrong value;
// "Alpha Tag" filtered and cut to the tag width; "Talkgroup" the talkgroup characters; "P25NAC"
// the hexadecimal characters in upper case; "LCN" (0..4094), "NumberTag" (0..999) and
// "ColorCode" (0..15) the number held to its limits, an empty text writing nothing. Every such
// commit marks the edit of the system. Any other title shows "define table cgrid " and the
// title, writes nothing and marks nothing. A value that would fill first cells past the `room`
// the data tree has for the grid's records is refused with a message, writes nothing and marks
// nothing. A text pasted into the cell's editor is first held to the column's characters
// (column_text), so no comma is ever written; `changed` tells what was written instead of a value
// given otherwise.
struct CellCommit
{
    bool written = true; // false when refused for want of room
    core::NumberFault kept = core::NumberFault::None; // of a frequency written as it stands
    // The text written, when it is not the value given: the column's characters or its limits
    // changed it ("1e3" is 999 in a number tag, "2g5" is 25 in a NAC); a number in another form of
    // the same value ("007", "12.0") is no change.
    std::optional<QString> changed;
    QString takes; // what the column takes, where that is a range ("none or 0 to 999")
};
CellCommit commit_cell_value(TextGrid *grid, QString &text, model::Workspace &ws, int system,
    CellFill fill = CellFill::Current, const RecordRoom &room = {});

// The line that tells of a frequency a cell keeps as it stands, after the place it stands in:
// "Row 3: The frequency "1e308" is not a number from 25 to 1300 MHz."
QString kept_frequency_line(const QString &place, const QString &text, core::NumberFault fault);
// What the user is told when a commit left such a frequency in rows top..bottom.
QString kept_frequency_message(int top, int bottom, const QString &text, core::NumberFault fault);
// A "Frequency" cell that keeps a text as it stands (core::entered_frequency_kept) is marked, any
// other is not; a cell of another column is left alone.
void mark_frequency_cell(TextGrid &grid, int row, int col);

} // namespace grid
